import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/input/KeloInputTime';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import {
  icots_aviso,
  icots_eliminar,
  icots_entrada,
  icots_mapa,
  icots_salida,
} from '../../recursos/iconos/iconosAplicacion';
import type { ConfiguracionGrupoFichaje } from '../entidades/ConfiguracionGrupoFichaje';
import type { Ficha } from '../entidades/Ficha';
import { incidenciasFicha, momentoRegistrado } from '../incidenciasJornada';

/** The last hour a box takes: 23:59 of the next day. */
const HORA_MAXIMA = 2879;

/**
 * One mark of the workday editor: its kind, the hour box and, for clocked workdays, the time the server
 * registered with a button to the marks map, and the mark's incidents. The row tells the editor of a
 * deletion ("quorvia-borrar_ficha"), a new hour ("kelo-change") and the details asked for
 * ("quorvia-mostrar_detalle_ficha"), each with the mark.
 */
export class QuorviaFichaJornada extends LitElement {
  static override properties = {
    ficha: { attribute: false },
    caja: { type: Number },
    modoLectura: { type: Boolean, reflect: true },
    modoFichaje: { type: Boolean },
    cfgGrupo: { attribute: false },
    fechaJornada: { attribute: false },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      min-height: 2rem;
      color: var(--kelo-text);
    }
    .icono {
      display: inline-flex;
      width: 1.25rem;
    }
    .registrada {
      min-width: 4rem;
      color: var(--kelo-textSecondary);
      font-variant-numeric: tabular-nums;
    }
    .incidencia {
      display: inline-flex;
      color: var(--quorvia-incidencia, #d97706);
    }
    .hueco {
      width: 1.9rem;
    }
  `;

  ficha: Ficha | undefined;
  /** The box's value: -1 when blank. */
  caja = -1;
  modoLectura = false;
  /** The workday is clocked, not a typed register. */
  modoFichaje = false;
  cfgGrupo: ConfiguracionGrupoFichaje | undefined;
  fechaJornada = '';
  /** The window the delete question opens over. */
  ventana: KeloWindow | undefined;

  /** The hour the row stands for: the box's, or the mark's own when the box is blank. */
  get horaFila(): number {
    return this.caja >= 0 ? this.caja : (this.ficha?.hora ?? -1);
  }

  /** The mark's own time on its workday's axis, or -1 when it has none. */
  private get horaRegistrada(): string {
    const momento = this.ficha ? momentoRegistrado(this.ficha) : undefined;
    return momento ? KeloFormat.formatTime(momento.minuto) : '';
  }

  private get incidencias(): string[] {
    if (!this.ficha || !this.modoFichaje) return [];
    return incidenciasFicha(this.ficha, this.horaFila, this.fechaJornada, this.cfgGrupo);
  }

  private avisar(tipo: string, ficha: Ficha): void {
    this.dispatchEvent(new CustomEvent(tipo, { detail: ficha, bubbles: true, composed: true }));
  }

  /** A stored clocked mark carries data that cannot be made again: its deletion is asked first. */
  async borrar(): Promise<void> {
    const ficha = this.ficha;
    if (!ficha) return;
    if (this.modoFichaje && ficha.idFicha > 0) {
      const texto =
        `${translate('CADA_FICHA_TIENE_INFORMACION_UNICA_COMO_LA_HUELLA_DE_TIEMPO_DE_CUANDO_SE_GENERO')}. ` +
        `${translate('SE_VA_A_ELIMINAR_LA_FICHA_Y_ESTE_CAMBIO_NO_SE_PODRA_DESHACER')}.\n` +
        translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_');
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('FICHAJE_PRESENCIAL'),
        texto,
        this.ventana,
        KeloMessageResult.YES,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    this.avisar('quorvia-borrar_ficha', ficha);
  }

  private cambiarHora(valor: number): void {
    const ficha = this.ficha;
    if (!ficha || valor === this.caja) return;
    this.caja = valor;
    this.dispatchEvent(
      new CustomEvent('kelo-change', { detail: { ficha, caja: valor }, bubbles: true, composed: true }),
    );
  }

  protected override render() {
    const ficha = this.ficha;
    if (!ficha) return nothing;
    const horaBloqueada = this.modoLectura || (this.modoFichaje && this.cfgGrupo?.ajustarFichas === false);
    const incidencias = this.incidencias;
    const propia = ficha.hora >= 0 ? KeloFormat.formatTime(ficha.hora) : '';
    return html`${
        this.modoLectura
          ? html`<span class="hueco"></span>`
          : html`<kelo-button
              class="icon borrar"
              .tooltip=${translate('ELIMINAR')}
              @click=${() => void this.borrar()}
              >${icots_eliminar}</kelo-button
            >`
      }
      <span class="icono" title=${translate(ficha.esEntrada ? 'ENTRADA' : 'SALIDA')}
        >${ficha.esEntrada ? icots_entrada : icots_salida}</span
      >
      <kelo-input_time
        class="hora"
        .value=${this.caja}
        .blanckValue=${-1}
        .min=${-1}
        .max=${HORA_MAXIMA}
        .placeholder=${this.caja >= 0 ? '' : propia}
        ?readonly=${horaBloqueada}
        @kelo-change=${(e: CustomEvent<{ value: number }>) => {
          e.stopPropagation();
          this.cambiarHora(Number(e.detail.value));
        }}
      ></kelo-input_time>
      ${
        this.modoFichaje
          ? html`<span class="registrada">${this.horaRegistrada}</span>
              <kelo-button
                class="icon detalle"
                .tooltip=${translate('DETALLE_DE_FICHAS_DE_JORNADA')}
                @click=${() => this.avisar('quorvia-mostrar_detalle_ficha', ficha)}
                >${icots_mapa}</kelo-button
              >`
          : nothing
      }
      ${
        incidencias.length
          ? html`<span class="incidencia" title=${incidencias.join('\n')}>${icots_aviso}</span>`
          : nothing
      }`;
  }
}

defineElement('quorvia-ficha_jornada', QuorviaFichaJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-ficha_jornada': QuorviaFichaJornada;
  }
}
