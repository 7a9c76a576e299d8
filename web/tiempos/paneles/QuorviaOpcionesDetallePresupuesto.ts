import { css, html, LitElement, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/toggle/KeloSwitch';
import type { Presupuesto } from '../entidades/Presupuesto';
import { LogicaTiempos } from '../LogicaTiempos';

/** How a budget rates the hours booked outside its lines. */
export type OpcionesNoPresupuestados = Pick<
  Presupuesto,
  'buscarTarifa' | 'usarTarifaMediaNoPresupuestados' | 'tarifaNoPresupuestados'
>;

/**
 * The floating box of the budget lines' options: whether to look for a rate in the activity, person
 * or profile first, and else the lines' average rate or a fixed one. "quorvia-cambio_opciones" carries
 * the new options on each change by the user.
 */
export class QuorviaOpcionesDetallePresupuesto extends LitElement {
  static override properties = {
    opciones: { attribute: false },
    disabled: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      max-width: min(34rem, 90vw);
      padding: 0.75rem;
      border: 1px solid var(--kelo-windowBorder);
      border-radius: 0.5rem;
      background: var(--kelo-windowBackground1);
      color: var(--kelo-text);
      box-shadow: var(--kelo-floatingShadow);
    }
    h4 {
      margin: 0;
      font-size: 1rem;
    }
    .fila {
      display: flex;
      align-items: center;
      gap: 0.5rem;
    }
    .texto {
      white-space: pre-line;
    }
    kelo-input_number {
      width: 7rem;
    }
  `;

  opciones: OpcionesNoPresupuestados = {
    buscarTarifa: false,
    usarTarifaMediaNoPresupuestados: true,
    tarifaNoPresupuestados: 0,
  };
  disabled = false;

  private cambiar(cambios: Partial<OpcionesNoPresupuestados>): void {
    const nuevas = { ...this.opciones, ...cambios };
    const igual = (Object.keys(cambios) as (keyof OpcionesNoPresupuestados)[]).every(
      (k) => nuevas[k] === this.opciones[k],
    );
    // the switch also reports the state it is given
    if (igual) return;
    this.opciones = nuevas;
    this.dispatchEvent(
      new CustomEvent('quorvia-cambio_opciones', { detail: nuevas, bubbles: true, composed: true }),
    );
  }

  private textoBusqueda(): string {
    if (!this.opciones.buscarTarifa) return `${translate('NO_BUSCAR_ALTERNATIVAS_Y_APLICAR')}:`;
    const nombre = LogicaTiempos.NombreActividad.toLocaleLowerCase();
    return `${translate('BUSCAR_UNA_TARIFA_ALTERNATIVA_EN_LAS_FICHAS_DE_X_PERSONA_O_PERFIL', nombre)}.\n${translate('Y_SI_NO_ESTA_INDICADA_LA_TARIFA_EN_LA_FICHA')}:`;
  }

  private eleccion(id: string, media: boolean, texto: string): TemplateResult {
    return html`<label class="fila"
      ><input
        type="radio"
        name="tarifaNoPresupuestados"
        id=${id}
        ?disabled=${this.disabled}
        .checked=${this.opciones.usarTarifaMediaNoPresupuestados === media}
        @change=${() => this.cambiar({ usarTarifaMediaNoPresupuestados: media })}
      />${texto}</label
    >`;
  }

  protected override render(): TemplateResult {
    const o = this.opciones;
    return html`<h4>${translate('TARIFA_PARA_HORAS_NO_PRESUPUESTADAS')}</h4>
      <div class="fila">
        <kelo-switch
          id="buscarTarifa"
          aria-label=${translate('TARIFA_PARA_HORAS_NO_PRESUPUESTADAS')}
          ?disabled=${this.disabled}
          .checked=${o.buscarTarifa}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.cambiar({ buscarTarifa: e.detail.checked })}
        ></kelo-switch>
        <span class="texto" id="textoBusqueda">${this.textoBusqueda()}</span>
      </div>
      ${this.eleccion('usarMedia', true, translate('USAR_LA_MEDIA_DE_TARIFAS_DE_LOS_DETALLES_DEL_PRESUPUESTO'))}
      <div class="fila">
        ${this.eleccion('usarFija', false, translate('USAR_UNA_TARIFA_FIJA'))}
        <kelo-input_number
          id="tarifaFija"
          aria-label=${translate('USAR_UNA_TARIFA_FIJA')}
          .min=${0}
          .step=${0.01}
          fixed-decimals
          ?disabled=${this.disabled || o.usarTarifaMediaNoPresupuestados}
          .value=${o.tarifaNoPresupuestados}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.cambiar({ tarifaNoPresupuestados: Math.max(0, Number(e.detail.value) || 0) })}
        ></kelo-input_number>
      </div>`;
  }
}

defineElement('quorvia-opciones_detalle_presupuesto', QuorviaOpcionesDetallePresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_detalle_presupuesto': QuorviaOpcionesDetallePresupuesto;
  }
}
