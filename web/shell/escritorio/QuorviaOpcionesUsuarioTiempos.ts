import { css, html, nothing, type TemplateResult } from 'lit';
import { live } from 'lit/directives/live.js';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { ActividadPropuesta } from '../../organizacion/entidades/ActividadPropuesta';
import type { EstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { store } from '../../server/store/store';
import { FormatoTiempo } from '../../tiempos/entidades/FormatoTiempo';
import { LogicaAlarma } from '../../tiempos/LogicaAlarma';
import { LogicaTiempos } from '../../tiempos/LogicaTiempos';
import { QuorviaOpcionesUsuario } from './QuorviaOpcionesUsuario';

const LARGO_MENSAJE = 200;

/** The formats offered, with their names. */
const formatos = (): [string, string][] => [
  [FormatoTiempo.HORAS, translate('HORAS')],
  [FormatoTiempo.HORAS_Y_MINUTOS, translate('HORAS_Y_MINUTOS')],
  [FormatoTiempo.MINUTOS, translate('MINUTOS')],
];

/** "HH:mm" of a minute of the day. */
const hhmm = (minutos: number) =>
  `${String(Math.floor(minutos / 60)).padStart(2, '0')}:${String(minutos % 60).padStart(2, '0')}`;

/**
 * The time-sheet page of the user options: the first day of the week, the format of the time sheets,
 * which activities are offered, the client filter, the start at login, the daily reminder to log one's
 * hours and the AI assistant.
 */
export class QuorviaOpcionesUsuarioTiempos extends QuorviaOpcionesUsuario {
  static override styles = [
    ...QuorviaOpcionesUsuario.styles,
    css`
      .recordatorio {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem;
      }
      input[type='time'] {
        font: inherit;
        color: var(--kelo-text);
        background: var(--kelo-controlBackground);
        border: 1px solid var(--kelo-controlBorder);
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
        padding: 0.125rem 0.25rem;
      }
      input[type='time']:disabled {
        opacity: 0.6;
      }
    `,
  ];

  protected override alCambiarPreferencias(_preferencias: EstadoPreferencias): void {
    this.requestUpdate();
  }

  private select(
    clase: string,
    etiqueta: string,
    opciones: [string, string][],
    valor: string,
    alCambiar: (v: string) => unknown,
  ) {
    return html`<label class="campo"
      ><span class="etiqueta">${etiqueta}</span>
      <quorvia-desplegable
        ><select
          class=${clase}
          @change=${(e: Event) => void alCambiar((e.target as HTMLSelectElement).value)}
        >
          ${opciones.map(
            ([v, texto]) => html`<option value=${v} .selected=${live(v === valor)}>${texto}</option>`,
          )}
        </select></quorvia-desplegable
      ></label
    >`;
  }

  private async alCambiarRecordatorio(evento: Event): Promise<void> {
    const interruptor = evento.target as HTMLInputElement;
    const activado = interruptor.checked;
    if (!(await LogicaAlarma.activar(activado, this.owner))) interruptor.checked = false;
    this.requestUpdate();
  }

  private alCambiarHora(evento: Event): void {
    const [horas, minutos] = (evento.target as HTMLInputElement).value.split(':').map(Number);
    if (Number.isInteger(horas) && Number.isInteger(minutos))
      LogicaPreferencias.cambiarAlarmaHora(horas! * 60 + minutos!, this.owner);
  }

  private async editarMensaje(): Promise<void> {
    const texto = await KeloTextBox.show(
      translate('TEXTO_DEL_RECORDATORIO'),
      translate('INDIQUE_EL_TEXTO_DEL_RECORDATORIO_PARA_APUNTAR_SUS_PARTES'),
      translate('ACEPTAR'),
      LogicaAlarma.Mensaje,
      LARGO_MENSAJE,
      this.owner,
    );
    if (texto !== undefined) LogicaAlarma.cambiarMensaje(texto, this.owner);
  }

  private renderRecordatorio(): TemplateResult {
    const motivo = LogicaAlarma.getMotivoNoDisponible();
    const { hora } = store.getState().preferencias.tiempos.alarma;
    // The hour and text follow the switch as shown: the stored option may be on while this device shows
    // no notifications (no notification server), and then the switch is off here.
    const activa = LogicaAlarma.ActivaEnEsteDispositivo;
    const usable = !motivo && activa;
    return html`<div class="recordatorio">
      <label class="kelo-switch-label recordatorio" title=${motivo ?? nothing}>
        <input
          class="kelo-switch"
          type="checkbox"
          role="switch"
          .checked=${live(activa)}
          ?disabled=${!!motivo}
          @change=${(e: Event) => void this.alCambiarRecordatorio(e)}
        />
        <span>${translate('RECORDARME_APUNTAR_MIS_PARTES')}</span>
      </label>
      <input
        class="hora-recordatorio"
        type="time"
        aria-label=${translate('RECORDARME_APUNTAR_MIS_PARTES')}
        .value=${live(hhmm(hora))}
        ?disabled=${!usable}
        @change=${(e: Event) => this.alCambiarHora(e)}
      />
      <kelo-button
        class="texto-recordatorio"
        .tooltip=${translate('TEXTO_DEL_RECORDATORIO')}
        ?disabled=${!usable}
        @click=${() => void this.editarMensaje()}
        >${translate('TEXTO_DEL_RECORDATORIO')}</kelo-button
      >
    </div>`;
  }

  protected override renderPreferenciasPanel(): TemplateResult {
    const { formato_tiempo, actividad } = store.getState().preferencias.tiempos;
    const actividades = LogicaTiempos.NombreActividades.toLowerCase();
    const centro = LogicaTiempos.NombreCentroCoste.toLowerCase();
    return html`${this.renderPrimerDiaSemana()}
    ${this.select('formato', translate('FORMATO_DE_LOS_PARTES'), formatos(), formato_tiempo, (v) =>
      LogicaPreferencias.cambiarFormatoTiempo(v, this.owner),
    )}
    ${this.select(
      'actividades',
      translate('LAS_X_SERAN_ASIGNADAS___', actividades),
      [
        [ActividadPropuesta.A_DEPARTAMENTO_DE_USUARIO, translate('AL_DEPARTAMENTO_DEL_USUARIO')],
        [ActividadPropuesta.A_DEPARTAMENTO_DE_CENTRO_DE_COSTE, translate('AL_DEPARTAMENTO_DEL_X', centro)],
        [
          ActividadPropuesta.A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE,
          translate('ASOCIADAS_AL_DEPARTAMENTO_DEL_USUARIO_Y_DEL_X', centro),
        ],
      ],
      actividad.propuesta,
      (v) => LogicaPreferencias.cambiarActividadesPropuestas(v, this.owner),
    )}
    ${this.renderMostrarCliente()}
    ${this.renderArranqueConSesion(() => void LogicaAlarma.actualizarArranque().then(() => this.requestUpdate()))}
    ${this.renderRecordatorio()} ${this.renderAsistenteIa()}`;
  }
}

defineElement('quorvia-opciones_usuario_tiempos', QuorviaOpcionesUsuarioTiempos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_usuario_tiempos': QuorviaOpcionesUsuarioTiempos;
  }
}
