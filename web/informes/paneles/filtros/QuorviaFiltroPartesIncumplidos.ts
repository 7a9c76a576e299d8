import { css, html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/slider/KeloSlider';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';
import { estilosFiltro } from './estilosFiltro';

/**
 * Which incomplete time sheets the report lists: those not filled in at all (0) or those that lack
 * hours (100), on a two-position slider whose labels also move it.
 */
export class QuorviaFiltroPartesIncumplidos extends AbsFiltroInforme {
  static override styles = [
    estilosFiltro,
    css`
      .deslizador {
        grid-column: 1 / -1;
        display: flex;
        align-items: center;
        gap: 0.75rem;
      }
      .deslizador button {
        background: none;
        border: none;
        color: var(--kelo-text);
        font: inherit;
        cursor: pointer;
        padding: 0.25rem;
      }
      .deslizador button[aria-pressed='true'] {
        font-weight: bold;
      }
      kelo-slider {
        width: 4rem;
      }
    `,
  ];

  porcentaje: 0 | 100 = 0;

  protected cabecera(): string {
    return translate('FILTRO_PARTES_INCOMPLETOS');
  }

  getFiltro(): ParFiltro[] {
    return [{ nombre: 'filtroPartesIncompletos', valor: String(this.porcentaje) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const v = valorPar(pares, 'filtroPartesIncompletos');
    if (v === '0' || v === '100') this.porcentaje = v === '0' ? 0 : 100;
    this.requestUpdate();
  }

  private poner(valor: number): void {
    const nuevo = valor >= 50 ? 100 : 0;
    if (nuevo === this.porcentaje) return;
    this.porcentaje = nuevo;
    this.cambio();
  }

  protected campos() {
    return html`<div class="deslizador">
      <button
        id="sinRellenar"
        aria-pressed=${this.porcentaje === 0 ? 'true' : 'false'}
        @click=${() => this.poner(0)}
      >
        ${translate('SIN_RELLENAR')}
      </button>
      <kelo-slider
        id="porcentaje"
        min="0"
        max="100"
        step="100"
        .value=${this.porcentaje}
        @kelo-change=${(e: CustomEvent<{ value: number }>) => {
          e.stopPropagation();
          this.poner(e.detail.value);
        }}
        @kelo-value_change=${(e: CustomEvent<{ value: number }>) => {
          e.stopPropagation();
          this.poner(e.detail.value);
        }}
      ></kelo-slider>
      <button
        id="faltanHoras"
        aria-pressed=${this.porcentaje === 100 ? 'true' : 'false'}
        @click=${() => this.poner(100)}
      >
        ${translate('FALTAN_HORAS')}
      </button>
    </div>`;
  }
}

defineElement('quorvia-filtro_partes_incumplidos', QuorviaFiltroPartesIncumplidos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_partes_incumplidos': QuorviaFiltroPartesIncumplidos;
  }
}
