import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/button/KeloLabel';
import { defineElement } from '../../kelo/element/defineElement';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { Formato } from '../../server/preferencias/Formato';
import type { ResumenJornada } from '../entidades/ResumenJornada';

/**
 * The totals of one day of the history: the incident icon, the state icon (a toggle when the summary says
 * so), worked and foreseen time and the difference as a badge. Hidden when the summary is not visible. A
 * toggle asks the grid to change the day's state with "quorvia-estado_jornada_cambiado".
 */
export class QuorviaHistorialTotalJornada extends LitElement {
  static override properties = {
    resumen: { attribute: false },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 0.125rem;
      padding: 0.25rem 0;
      font-variant-numeric: tabular-nums;
    }
    .iconos {
      display: flex;
      gap: 0.25rem;
      align-items: center;
      min-height: 1.75rem;
    }
    .iconos svg {
      width: 1.25rem;
      height: 1.25rem;
    }
    kelo-button.estado {
      padding: 0.125rem;
    }
    .linea {
      min-height: 1.5rem;
      line-height: 1.5rem;
    }
    .badge {
      padding: 0 0.4rem;
      border-radius: 0.75rem;
      background: var(--kelo-controlBorder);
    }
    .badge.positivo {
      background: var(--quorvia-presente, #16a34a);
      color: #fff;
    }
    .badge.negativo {
      background: var(--quorvia-ausente, #dc2626);
      color: #fff;
    }
    .oculto {
      visibility: hidden;
    }
  `;

  resumen: ResumenJornada | undefined;

  private conmutar(): void {
    this.dispatchEvent(new CustomEvent('quorvia-conmutar_estado', { bubbles: true, composed: true }));
  }

  protected override render() {
    const r = this.resumen;
    if (!r?.estadoVisible)
      return html`<div class="iconos"></div>
        <div class="linea"></div>
        <div class="linea"></div>
        <div class="linea"></div>`;
    const icono = r.imgEstado ? IconosApp[r.imgEstado] : nothing;
    const estado = r.btnEstadoVisible
      ? html`<kelo-button class="icon estado" .tooltip=${r.infoEstado} @click=${() => this.conmutar()}
          >${icono}</kelo-button
        >`
      : html`<kelo-label class="estado" .tooltip=${r.infoEstado}>${icono}</kelo-label>`;
    const signo = r.tiempoDiferencia > 0 ? 'positivo' : r.tiempoDiferencia < 0 ? 'negativo' : '';
    const diferencia = `${r.tiempoDiferencia > 0 ? '+' : r.tiempoDiferencia < 0 ? '-' : ''}${Formato.tiempo(Math.abs(r.tiempoDiferencia))}`;
    return html`<div class="iconos">
        ${
          r.incidencia
            ? html`<kelo-label class="incidencia" .tooltip=${r.incidencia}
                >${IconosApp.icots_estadoIncidencia}</kelo-label
              >`
            : nothing
        }${estado}
      </div>
      <div class="linea jornada">${Formato.tiempo(r.tiempoJornada)}</div>
      <div class="linea horario">${Formato.tiempo(r.tiempoHorario)}</div>
      <div class="linea"><span class="badge diferencia ${signo}">${diferencia}</span></div>`;
  }
}

defineElement('quorvia-historial_total_jornada', QuorviaHistorialTotalJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-historial_total_jornada': QuorviaHistorialTotalJornada;
  }
}
