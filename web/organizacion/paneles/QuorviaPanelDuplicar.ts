import { css, html, LitElement, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_calendario } from '../../recursos/iconos/iconosAplicacion';
import type { Calendario } from '../../server/registros/organizacion/Calendario';

/**
 * The holidays of the copy: this calendar's ("MANTENER"), another calendar's of the new year (its id), or,
 * for another year, new ones chosen in the holiday importer.
 */
export const MANTENER = 0;
export const GENERAR_NUEVAS_FIESTAS = -1;

/** What the copy is asked for: its name, its year, whether its assignments go with it, its holidays. */
export interface EleccionDuplicado {
  nombre: string;
  anio: number;
  copiarAsignaciones: boolean;
  idCalendarioFiestas: number;
}

/** The name, year, assignments and holidays of a calendar's copy. */
export class QuorviaPanelDuplicar extends LitElement implements KeloIGeneralPanel {
  static override properties = { anio: { state: true }, copiarAsignaciones: { state: true } };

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
    .botones {
      display: flex;
      justify-content: flex-end;
      gap: 0.375rem;
    }
  `;

  owner: KeloWindow | undefined;
  origen!: Calendario;
  /** The company's calendars, whose holidays the copy may take. */
  calendarios: readonly Calendario[] = [];
  protected anio = 0;
  protected copiarAsignaciones = false;
  private nombre = '';
  private idFiestas = MANTENER;
  private anioActual = new Date().getFullYear();

  /** Resolves what was chosen, or nothing when cancelled. */
  static async show(
    origen: Calendario,
    nombre: string,
    calendarios: readonly Calendario[],
    anioActual: number,
    owner?: KeloWindow,
  ): Promise<EleccionDuplicado | undefined> {
    const panel = new QuorviaPanelDuplicar();
    Object.assign(panel, { origen, nombre, calendarios, anioActual, anio: origen.periodo });
    const ventana = createDialogWindow(panel, owner, false);
    panel.owner = ventana;
    await showDialogWindow(ventana);
    return (ventana.result as EleccionDuplicado | undefined) ?? undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_calendario, '1rem');
  }

  getTitle(): string {
    return `${translate('DUPLICAR')} ${translate('CALENDARIO')}`;
  }

  getDefaultSize(): KeloSize {
    return { width: '30rem', height: '15rem' };
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getNombre(): string {
    return this.nombre.trim();
  }

  getAnio(): number {
    return this.anio;
  }

  getCopiarAsignaciones(): boolean {
    return this.anio !== this.origen.periodo && this.copiarAsignaciones;
  }

  getIdCalendarioFiestas(): number {
    return this.idFiestas;
  }

  getGenerarNuevasFiestas(): boolean {
    return this.idFiestas === GENERAR_NUEVAS_FIESTAS;
  }

  private opcionesFiestas() {
    const otroAnio = this.anio !== this.origen.periodo;
    return [
      ...(otroAnio ? [{ value: GENERAR_NUEVAS_FIESTAS, name: translate('GENERAR_NUEVAS_FIESTAS') }] : []),
      { value: MANTENER, name: translate('MANTENER') },
      ...this.calendarios
        .filter((c) => c.periodo === this.anio && c.idCalendario !== this.origen.idCalendario)
        .map((c) => ({ value: c.idCalendario, name: c.nombre })),
    ];
  }

  private async aceptar(): Promise<void> {
    if (!this.getNombre()) {
      await getMessageBox().showWarning(
        translate('DUPLICAR'),
        translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
        this.owner,
      );
      return;
    }
    if (!this.owner) return;
    const eleccion: EleccionDuplicado = {
      nombre: this.getNombre(),
      anio: this.getAnio(),
      copiarAsignaciones: this.getCopiarAsignaciones(),
      idCalendarioFiestas: this.getIdCalendarioFiestas(),
    };
    this.owner.result = eleccion;
    this.owner.requestClose();
  }

  protected override updated(cambios: PropertyValues): void {
    const select = (id: string) => this.renderRoot.querySelector<KeloSelect>(`#${id}`);
    if (cambios.has('anio')) {
      select('anio')?.setValue(this.anio, true);
      // Another year starts from new holidays, the same year from this calendar's.
      this.idFiestas = this.anio !== this.origen.periodo ? GENERAR_NUEVAS_FIESTAS : MANTENER;
      select('fiestas')?.setValue(this.idFiestas, true);
    }
  }

  protected override render(): TemplateResult {
    const anios = [];
    for (let a = this.origen.periodo - 1; a <= this.anioActual + 1; a++)
      anios.push({ value: a, name: String(a) });
    const otroAnio = this.anio !== this.origen.periodo;
    return html`<div class="campos">
        <label for="nombre">${translate('NOMBRE')}</label>
        <kelo-input_text
          id="nombre"
          maxlength="50"
          .value=${this.nombre}
          @input=${(e: Event) => (this.nombre = (e.currentTarget as KeloInputText).value)}
        ></kelo-input_text>
        <label for="anio">${translate('ANIO')}</label>
        <kelo-select
          id="anio"
          .data=${anios}
          @kelo-change=${(e: Event) => (this.anio = (e.currentTarget as KeloSelect).getNumValue(this.anio))}
        ></kelo-select>
        <label for="copiarAsignaciones">${translate('COPIAR_ASIGNACIONES')}</label>
        <kelo-switch
          id="copiarAsignaciones"
          ?disabled=${!otroAnio}
          .checked=${otroAnio && this.copiarAsignaciones}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.copiarAsignaciones = e.detail.checked)}
        ></kelo-switch>
        <label for="fiestas">${translate('FIESTAS')}</label>
        <kelo-select
          id="fiestas"
          .data=${this.opcionesFiestas()}
          @kelo-change=${(e: Event) => (this.idFiestas = (e.currentTarget as KeloSelect).getNumValue(MANTENER))}
        ></kelo-select>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_duplicar', QuorviaPanelDuplicar);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_duplicar': QuorviaPanelDuplicar;
  }
}
