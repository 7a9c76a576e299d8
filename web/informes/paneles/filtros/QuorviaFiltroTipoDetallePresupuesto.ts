import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import '../../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../../kelo/tooltip/KeloTooltip';
import { TipoDetallePresupuesto } from '../../../tiempos/entidades/Presupuesto';
import { LogicaTiempos } from '../../../tiempos/LogicaTiempos';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The budget-detail record inside the report's filter. */
export interface FiltroTipoDetallePresupuesto {
  tipoDetalle: TipoDetallePresupuesto;
  usaPerfiles: boolean;
  mostrarTodos: boolean;
}

/**
 * The detail level of a budget report's hours: by activity, by person or profile, or both; whether
 * profiles stand for the people (never by activity alone), and whether budgets of another detail
 * level are included.
 */
export class QuorviaFiltroTipoDetallePresupuesto extends AbsFiltroInforme {
  filtro: FiltroTipoDetallePresupuesto = {
    tipoDetalle: TipoDetallePresupuesto.SIN_DETALLE,
    usaPerfiles: false,
    mostrarTodos: false,
  };

  protected cabecera(): string {
    return translate('FILTRO_TIPO_DETALLE');
  }

  getFiltro(): ParFiltro[] {
    return [{ nombre: 'filtroTipoDetallePresupuesto', valor: JSON.stringify(this.filtro) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const texto = valorPar(pares, 'filtroTipoDetallePresupuesto');
    if (!texto) return;
    try {
      const leido = JSON.parse(texto) as Partial<FiltroTipoDetallePresupuesto>;
      const tipo = Object.values(TipoDetallePresupuesto).find((t) => t === leido.tipoDetalle);
      this.filtro = {
        tipoDetalle: tipo ?? TipoDetallePresupuesto.SIN_DETALLE,
        usaPerfiles: leido.usaPerfiles === true && tipo !== TipoDetallePresupuesto.POR_ACTIVIDAD,
        mostrarTodos: leido.mostrarTodos === true,
      };
    } catch {
      // A filter that is not the record leaves the element as it was.
    }
    this.requestUpdate();
  }

  /** No detail level is chosen. */
  get sinTipo(): boolean {
    return this.filtro.tipoDetalle === TipoDetallePresupuesto.SIN_DETALLE;
  }

  focusTipo(): void {
    this.renderRoot.querySelector<HTMLElement>('#tipo')?.focus();
  }

  private cambiar(campos: Partial<FiltroTipoDetallePresupuesto>): void {
    const filtro = { ...this.filtro, ...campos };
    if (filtro.tipoDetalle === TipoDetallePresupuesto.POR_ACTIVIDAD) filtro.usaPerfiles = false;
    this.filtro = filtro;
    this.cambio();
  }

  protected override updated(): void {
    this.renderRoot
      .querySelector<KeloSelect>('#tipo')
      ?.setValue(this.sinTipo ? undefined : this.filtro.tipoDetalle, true);
  }

  protected campos() {
    const actividad = LogicaTiempos.NombreActividad.toLowerCase();
    const perfiles = this.filtro.usaPerfiles;
    const opciones = [
      { value: TipoDetallePresupuesto.POR_ACTIVIDAD, name: translate('POR_X', actividad) },
      { value: TipoDetallePresupuesto.POR_PERSONA, name: translate(perfiles ? 'POR_PERFIL' : 'POR_PERSONA') },
      {
        value: TipoDetallePresupuesto.POR_ACTIVIDAD_Y_PERSONA,
        name: translate(perfiles ? 'POR_PERFIL_Y_X' : 'POR_PERSONA_Y_X', actividad),
      },
    ];
    return html`<label for="tipo">${translate('DETALLE_DE_LAS_HORAS')}</label>
      <kelo-select
        id="tipo"
        .data=${opciones}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          const v = (e.currentTarget as KeloSelect).getValue() as TipoDetallePresupuesto;
          this.cambiar({ tipoDetalle: v || TipoDetallePresupuesto.SIN_DETALLE });
        }}
      ></kelo-select>
      <span class="fila ancho">
        <kelo-switch
          id="perfiles"
          .checked=${perfiles}
          ?disabled=${this.filtro.tipoDetalle === TipoDetallePresupuesto.POR_ACTIVIDAD}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
            e.stopPropagation();
            this.cambiar({ usaPerfiles: e.detail.checked });
          }}
          >${translate('USAR_PERFILES')}</kelo-switch
        >
        <kelo-switch
          id="todos"
          .checked=${this.filtro.mostrarTodos}
          ${keloTooltip(translate('INCLUIR_LOS_PRESUPUESTOS_CON_DISTINTO_NIVEL_DE_DETALLE_QUE_EL_INFORME'))}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
            e.stopPropagation();
            this.cambiar({ mostrarTodos: e.detail.checked });
          }}
          >${translate('MOSTRAR_TODOS')}</kelo-switch
        >
      </span>`;
  }
}

defineElement('quorvia-filtro_tipo_detalle_presupuesto', QuorviaFiltroTipoDetallePresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_tipo_detalle_presupuesto': QuorviaFiltroTipoDetallePresupuesto;
  }
}
