import { css, html, LitElement } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloResult } from '../../kelo/result/KeloResult';
import { KeloPosition } from '../../kelo/util/KeloPosition';
import { leerEstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { TipoDia } from '../../organizacion/entidades/TipoDia';
import type { FormatoTiempo } from '../entidades/FormatoTiempo';
import { ParteTiempo } from '../entidades/ParteTiempo';
import { avisarFalloGuardado, guardarParte } from '../GuardadoPartes';
import { LogicaTiempos } from '../LogicaTiempos';
import { cambioCelda, copiaParte, MINUTOS_DIA, totalParte } from '../LogicaRejillaPartes';
import './QuorviaInputTiempo';
import type { QuorviaInputTiempo } from './QuorviaInputTiempo';

const FONDOS: Partial<Record<TipoDia, string>> = {
  [TipoDia.FIN_SEMANA]: '#E8ECF0',
  [TipoDia.FESTIVO]: '#FCA5A5',
  [TipoDia.AUSENCIA]: '#FED7AA',
  [TipoDia.AUSENCIA_PARCIAL]: '#FFF3CD',
  [TipoDia.FUERA_CALENDARIO]: '#C0E2FD',
};
const FONDO_DESHABILITADO = '#C0E2FD';

/**
 * One cell of the time-sheet grid: the minutes of one entry, saved as soon as they are committed. The
 * cell owns its entry; "kelo-change" {parte} tells the line and the grid what is stored now. A
 * double-click or Enter opens the entry's detail.
 */
export class QuorviaParteTiempo extends LitElement {
  static override properties = {
    parte: { attribute: false },
    tipoDia: {},
    disabled: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: block;
      width: 3.5rem;
      isolation: isolate;
    }
    quorvia-input_tiempo {
      width: 100%;
      min-width: 0;
      --kelo-controlBackground: var(--fondo-celda);
    }
    :host([descripcion]) quorvia-input_tiempo {
      font-weight: 700;
    }
    :host([extra]) quorvia-input_tiempo {
      --kelo-text: var(--kelo-warningText, #b91c1c);
    }
    :host([coloreada]:not([extra])) quorvia-input_tiempo {
      --kelo-text: #1f2937;
    }
  `;

  parte = new ParteTiempo();
  tipoDia: TipoDia = TipoDia.NORMAL;
  disabled = false;
  owner: KeloWindow | undefined;
  /** The minutes of the same day in the other lines. */
  minutosRestoDia: () => number = () => 0;
  /** Whether the line may hold entries (it has its cost centre and activity). */
  conSeleccion: () => boolean = () => true;
  private guardando: Promise<void> | undefined;
  /** An Enter that has just committed a changed value does not open the detail. */
  private enterConfirmo = false;

  get input(): QuorviaInputTiempo | null {
    return this.renderRoot.querySelector('quorvia-input_tiempo');
  }

  /** The box holds typed text not yet committed. */
  get tieneTextoSinConfirmar(): boolean {
    return !!this.input?.tieneTextoSinConfirmar;
  }

  /** Resolves once the save under way, if any, has answered. */
  get guardado(): Promise<void> {
    return this.guardando ?? Promise.resolve();
  }

  override focus(): void {
    this.input?.getInput()?.focus();
  }

  private volver(): void {
    const input = this.input;
    if (input) {
      input.minutos = totalParte(this.parte);
      input.requestUpdate();
      const caja = input.getInput();
      if (caja) caja.value = input.textoMinutos;
    }
  }

  private async alCambiarTiempo(evento: CustomEvent<{ value: number }>): Promise<void> {
    evento.stopPropagation();
    // the Enter being handled committed this value; later keys are not affected
    this.enterConfirmo = true;
    queueMicrotask(() => (this.enterConfirmo = false));
    const redondeo = LogicaTiempos.getConfiguracionTiempos().redondeo;
    const cambio = cambioCelda(
      evento.detail.value,
      redondeo,
      this.minutosRestoDia(),
      this.parte,
      this.conSeleccion(),
    );
    if (cambio.tipo === 'excede') {
      this.volver();
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('HA_SUPERADO_LAS_HORAS_PERMITIDAS_PARA_ESTE_DIA'),
        this.owner,
      );
      return;
    }
    if (cambio.tipo === 'sinSeleccion') return this.volver();
    if (cambio.tipo === 'igual') {
      if (this.input) this.input.minutos = cambio.minutos;
      return this.volver();
    }
    // a grid cell always books normal time
    const parte = copiaParte(this.parte);
    parte.duracion = cambio.minutos;
    parte.duracionExtra = 0;
    await this.guardar(parte);
  }

  /**
   * Stores the entry given in place of the cell's one; the cell shows what is stored afterwards. The
   * save counts as answered before a refusal is shown, so that nothing waiting for it waits for the
   * user to close the warning.
   */
  async guardar(parte: ParteTiempo): Promise<boolean> {
    let listo!: () => void;
    const anterior = this.guardando;
    this.guardando = new Promise((r) => (listo = r));
    await anterior;
    let r: Awaited<ReturnType<typeof guardarParte>>;
    try {
      r = await guardarParte(parte, this.parte, this.owner);
      this.parte = r.parte;
      await this.updateComplete;
      this.volver();
      if (!r.enviado) return false;
      KeloResult.show(r.ok, this, KeloPosition.INNER_EAST, '1rem');
      if (r.ok)
        this.dispatchEvent(
          new CustomEvent('kelo-change', { detail: { parte: this.parte }, bubbles: true, composed: true }),
        );
    } finally {
      listo();
    }
    if (!r.ok) await avisarFalloGuardado(r.error, this.owner);
    return r.ok;
  }

  private alPulsar(evento: KeyboardEvent): void {
    if (evento.key !== 'Enter') return;
    const confirmo = this.enterConfirmo;
    this.enterConfirmo = false;
    if (!evento.repeat && !confirmo && !this.tieneTextoSinConfirmar) void this.abrirDetalle();
  }

  /** The entry's detail, for a copy of the entry; what comes back changed is saved. */
  async abrirDetalle(): Promise<void> {
    if (this.disabled) return;
    const { QuorviaPanelDetalleParte } = await import('./QuorviaPanelDetalleParte');
    const limite = MINUTOS_DIA - this.minutosRestoDia();
    const r = await QuorviaPanelDetalleParte.show(
      copiaParte(this.parte),
      limite,
      this.tipoDia === TipoDia.NORMAL,
      this.owner,
    );
    const cambiado =
      r.parte &&
      (r.parte.duracion !== this.parte.duracion ||
        r.parte.duracionExtra !== this.parte.duracionExtra ||
        r.parte.descripcion !== this.parte.descripcion);
    const guardado = !!(cambiado && r.parte && (await this.guardar(r.parte)));
    if (!r.ausenciasEditadas) return;
    // the day's kind and scheduled minutes may have changed: the grid reads its calendar again
    this.dispatchEvent(new CustomEvent('quorvia-ausencias_editadas', { bubbles: true, composed: true }));
    if (!guardado)
      this.dispatchEvent(
        new CustomEvent('kelo-change', { detail: { parte: this.parte }, bubbles: true, composed: true }),
      );
  }

  protected override updated(): void {
    const p = this.parte;
    this.toggleAttribute('descripcion', !!p.descripcion?.trim());
    this.toggleAttribute('extra', p.duracionExtra > 0);
    const fondo = this.disabled ? FONDO_DESHABILITADO : FONDOS[this.tipoDia];
    this.toggleAttribute('coloreada', !!fondo);
    // a custom property set again, even to its value, restyles the cell's whole subtree
    if ((fondo ?? '') === this.style.getPropertyValue('--fondo-celda')) return;
    if (fondo) this.style.setProperty('--fondo-celda', fondo);
    else this.style.removeProperty('--fondo-celda');
  }

  protected override render() {
    // the format given, not read by the box, so that a drawn cell shows a change of it
    const formato = leerEstadoPreferencias()?.tiempos.formato_tiempo as FormatoTiempo | undefined;
    return html`<quorvia-input_tiempo
      .minutos=${totalParte(this.parte)}
      .formato=${formato}
      ?disabled=${this.disabled}
      title=${this.parte.descripcion || ''}
      @kelo-change=${(e: CustomEvent<{ value: number }>) => void this.alCambiarTiempo(e)}
      @keydown=${(e: KeyboardEvent) => this.alPulsar(e)}
      @dblclick=${() => void this.abrirDetalle()}
    ></quorvia-input_tiempo>`;
  }
}

defineElement('quorvia-parte_tiempo', QuorviaParteTiempo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-parte_tiempo': QuorviaParteTiempo;
  }
}
