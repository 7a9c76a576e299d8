import { css, html, LitElement, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_vacaciones } from '../../recursos/iconos/iconosAplicacion';
import { Calendario } from '../../server/registros/organizacion/Calendario';
import { TipoVacaciones } from '../../server/registros/organizacion/TipoVacaciones';
import { LogicaCalendario } from '../LogicaCalendario';
import { diaMesCaducidad, fechaCaducidadVacaciones } from '../LogicaEditorCalendario';

/** A calendar's vacation days, how they count and the last day for the previous year's remainder. */
export class QuorviaPanelConfiguracionVacaciones extends LitElement implements KeloIGeneralPanel {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.75rem;
      padding: 0.75rem;
      box-sizing: border-box;
      color: var(--kelo-text);
    }
    .campos {
      display: grid;
      grid-template-columns: max-content minmax(0, 1fr);
      gap: 0.5rem 0.75rem;
      align-items: center;
    }
    .caducidad {
      display: grid;
      grid-template-columns: max-content 5rem max-content minmax(0, 1fr);
      gap: 0.375rem;
      align-items: center;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      gap: 0.375rem;
    }
  `;

  calendario = new Calendario();
  owner: KeloWindow | undefined;
  private dias = 0;
  private tipo: TipoVacaciones = TipoVacaciones.LABORABLES;
  private dia = 1;
  private mes = 1;

  /** Resolves the calendar with the new values, or nothing when cancelled. */
  static async show(calendario: Calendario, owner?: KeloWindow): Promise<Calendario | undefined> {
    const panel = new QuorviaPanelConfiguracionVacaciones();
    panel.calendario = calendario;
    panel.dias = calendario.diasVacaciones;
    panel.tipo = calendario.tipoVacaciones;
    ({ dia: panel.dia, mes: panel.mes } = diaMesCaducidad(calendario.fechaVacaciones));
    const ventana = createDialogWindow(panel, owner, false);
    panel.owner = ventana;
    await showDialogWindow(ventana);
    return ventana.result instanceof Calendario ? ventana.result : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_vacaciones, '1rem');
  }

  getTitle(): string {
    return translate('CONFIGURACION_DE_VACACIONES');
  }

  getDefaultSize(): KeloSize {
    return { width: '36rem', height: '19rem' };
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  private aceptar(): void {
    const resultado = new Calendario(this.calendario);
    resultado.diasVacaciones = Math.max(0, Math.trunc(this.dias));
    resultado.tipoVacaciones = this.tipo;
    resultado.fechaVacaciones = fechaCaducidadVacaciones(this.calendario.periodo, this.dia, this.mes);
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    const poner = (id: string, valor: unknown) =>
      this.renderRoot.querySelector<KeloSelect>(`#${id}`)?.setValue(valor, true);
    poner('tipo', this.tipo);
    poner('dia', this.dia);
    poner('mes', this.mes);
  }

  protected override render(): TemplateResult {
    const siguiente = this.calendario.periodo + 1;
    const tipos = [
      { value: TipoVacaciones.LABORABLES, name: translate('DIAS_LABORABLES') },
      { value: TipoVacaciones.NATURALES, name: translate('DIAS_NATURALES') },
    ];
    const dias = Array.from({ length: 31 }, (_, i) => ({ value: i + 1, name: String(i + 1) }));
    const meses = Array.from({ length: 12 }, (_, i) => ({
      value: i + 1,
      name: `${LogicaCalendario.getNombreMesPorNumero(i + 1)} ${siguiente}`,
    }));
    const numero = (e: Event) => (e.currentTarget as KeloSelect).getNumValue(1);
    return html`<div class="campos">
        <label for="diasVacaciones">${translate('DIAS_DE_VACACIONES')}</label>
        <kelo-input_number
          id="diasVacaciones"
          .min=${0}
          .max=${366}
          .value=${this.dias}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => (this.dias = Number(e.detail.value) || 0)}
        ></kelo-input_number>
        <label for="tipo">${translate('TIPO')}</label>
        <kelo-select
          id="tipo"
          .data=${tipos}
          @kelo-change=${(e: Event) =>
            (this.tipo = ((e.currentTarget as KeloSelect).getValue() as TipoVacaciones) || this.tipo)}
        ></kelo-select>
        <label for="dia">${translate('CADUCIDAD')}</label>
        <span class="caducidad">
          <span>${translate('DIA')}</span>
          <kelo-select
            id="dia"
            .data=${dias}
            @kelo-change=${(e: Event) => (this.dia = numero(e))}
          ></kelo-select>
          <span>${translate('MES')}</span>
          <kelo-select
            id="mes"
            .data=${meses}
            @kelo-change=${(e: Event) => (this.mes = numero(e))}
          ></kelo-select>
        </span>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_configuracion_vacaciones', QuorviaPanelConfiguracionVacaciones);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_configuracion_vacaciones': QuorviaPanelConfiguracionVacaciones;
  }
}
