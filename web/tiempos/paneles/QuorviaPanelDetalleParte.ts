import { css, html, LitElement, nothing } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaCalendario } from '../../organizacion/LogicaCalendario';
import { ServicioOrganizacion } from '../../organizacion/ServicioOrganizacion';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { selectConfiguracionOrganizacion } from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { Formato } from '../../server/preferencias/Formato';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { ParteTiempo } from '../entidades/ParteTiempo';
import { LogicaTiempos } from '../LogicaTiempos';
import { copiaParte, MINUTOS_DIA } from '../LogicaRejillaPartes';
import './QuorviaInputTiempo';
import './QuorviaJustificanteParte';

const LARGO_DESCRIPCION = 2048;

/** What the detail gives back: the confirmed entry (nothing when cancelled). */
export interface ResultadoDetalleParte {
  parte?: ParteTiempo;
  ausenciasEditadas: boolean;
}

/**
 * The detail of one entry: its date and line, its normal and extra minutes within the day's limit, its
 * description and, with absences in use, the kind of day with the person's absence editor for it.
 * Confirming gives the entry back for the cell to save.
 */
export class QuorviaPanelDetalleParte extends LitElement implements KeloIGeneralPanel {
  static override properties = { parte: { state: true }, tipoJornada: { state: true } };

  static override styles = [
    keloDialogStyles,
    css`
      .campos {
        display: grid;
        grid-template-columns: max-content 1fr;
        gap: 0.5rem 1rem;
        align-items: center;
        color: var(--kelo-text);
      }
      .etiqueta {
        color: var(--kelo-textSecondary, inherit);
      }
      .tiempos {
        display: flex;
        flex-wrap: wrap;
        gap: 1rem;
        align-items: center;
      }
      .tiempos label {
        display: inline-flex;
        gap: 0.5rem;
        align-items: center;
      }
      .tipo-jornada {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
        align-items: center;
      }
      textarea {
        box-sizing: border-box;
        width: 100%;
        min-height: 6rem;
        flex: 1;
        font: inherit;
        color: var(--kelo-text);
        background: var(--kelo-controlBackground);
        border: 1px solid var(--kelo-controlBorder);
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
        padding: 0.25rem;
        resize: vertical;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  parte!: ParteTiempo;
  private original!: ParteTiempo;
  private limite = MINUTOS_DIA;
  private laborable = true;
  private confirmado = false;
  /** The kind of day as shown; nothing until read. */
  tipoJornada: string | undefined;
  /** The absence editor was opened from here. */
  ausenciasEditadas = false;
  private lecturaTipoJornada = 0;

  /** Shows the detail of the entry with the day's limit of minutes (1440 when none; below 0 counts as 0). */
  static async show(
    parte: ParteTiempo,
    limite: number | undefined,
    laborable: boolean,
    owner?: KeloWindow,
  ): Promise<ResultadoDetalleParte> {
    const panel = new QuorviaPanelDetalleParte();
    panel.parte = copiaParte(parte);
    panel.original = copiaParte(parte);
    panel.limite = Math.max(0, limite ?? MINUTOS_DIA);
    panel.laborable = laborable;
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    const confirmada = ventana.result as ParteTiempo | undefined;
    return { parte: confirmada, ausenciasEditadas: panel.ausenciasEditadas };
  }

  private get conAusencias(): boolean {
    return !!selectConfiguracionOrganizacion(store.getState())?.habilitarAusencias;
  }

  /** One's own absences, those of anyone with the absence permission, or of a person one administers. */
  private get puedeEditarAusencias(): boolean {
    const id = this.parte.idPersonal;
    return (
      AbsLogicaSesion.esUsuarioSesion(id) ||
      AbsLogicaSesion.tienePermiso(Permiso.ORG_AUSENCIA) ||
      AbsLogicaSesion.getPuedeAdministrar(id)
    );
  }

  /**
   * The kind of the entry's day: the type of the person's first absence that day (empty when it has
   * none), else a working or a non-working day. A read overtaken by a later one is dropped.
   */
  async leerTipoJornada(): Promise<void> {
    const lectura = ++this.lecturaTipoJornada;
    const { idPersonal, fecha } = this.parte;
    const ausencias = await ServicioOrganizacion.getAusencias(idPersonal, fecha, fecha, this.owner).catch(
      () => undefined,
    );
    if (lectura !== this.lecturaTipoJornada || !ausencias) return;
    const primera = ausencias[0];
    if (primera) this.tipoJornada = LogicaCalendario.getNombreTipoAusencia(primera.idTipoAusencia ?? 0);
    else this.tipoJornada = translate(this.laborable ? 'NORMAL' : 'NO_LABORAL');
  }

  /** The person's absence editor on the entry's day; afterwards the kind of day is read again. */
  private async editarAusencias(): Promise<void> {
    const { QuorviaPanelAusencia } = await import('../../organizacion/paneles/QuorviaPanelAusencia');
    await QuorviaPanelAusencia.show(this.parte.idPersonal, this.parte.fecha, this.owner);
    this.ausenciasEditadas = true;
    await this.leerTipoJornada();
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_jornada, '1rem');
  }

  getTitle(): string {
    return translate('DETALLE_DEL_PARTE_DE_TIEMPO');
  }

  getMinSize(): KeloSize {
    return { width: '31rem', height: '24rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '45rem', height: '34rem' };
  }

  private get redondeo(): number {
    return LogicaTiempos.getConfiguracionTiempos().redondeo;
  }

  private get ocultarExtra(): boolean {
    return LogicaTiempos.getConfiguracionTiempos().ocultarHorasExtra;
  }

  /** The entry as it would be confirmed: rounded times, the description trimmed. */
  private construir(): ParteTiempo {
    const parte = copiaParte(this.parte);
    parte.duracion = Formato.redondearPartes(parte.duracion, this.redondeo);
    parte.duracionExtra = this.ocultarExtra
      ? this.original.duracionExtra
      : Formato.redondearPartes(parte.duracionExtra, this.redondeo);
    parte.descripcion = parte.descripcion.trim();
    return parte;
  }

  /** Edits not yet confirmed or dropped. */
  existenCambios(): boolean {
    if (this.confirmado) return false;
    const p = this.construir();
    return (
      p.duracion !== this.original.duracion ||
      p.duracionExtra !== this.original.duracionExtra ||
      p.descripcion !== this.original.descripcion.trim()
    );
  }

  private avisarLimite(): Promise<unknown> {
    return getMessageBox().showWarning(
      translate('ATENCION'),
      translate('HA_SUPERADO_LAS_HORAS_PERMITIDAS_PARA_ESTE_DIA'),
      this.owner,
    );
  }

  /** Takes the entry as confirmed when it fits the day's limit; false (with the warning) when not. */
  async guardar(): Promise<boolean> {
    const parte = this.construir();
    if (parte.duracion + parte.duracionExtra > this.limite) {
      await this.avisarLimite();
      return false;
    }
    this.confirmado = true;
    if (this.owner) this.owner.result = parte;
    return true;
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  private async aceptar(): Promise<void> {
    if (await this.guardar()) this.owner?.requestClose();
  }

  private cancelar(): void {
    this.confirmado = true;
    if (this.owner) this.owner.result = undefined;
    this.owner?.requestClose();
  }

  /** A committed time: rounded; over the day's limit it returns to its last valid value. */
  private async cambiarTiempo(campo: 'duracion' | 'duracionExtra', evento: CustomEvent<{ value: number }>) {
    evento.stopPropagation();
    const caja = evento.currentTarget as HTMLElement & { minutos: number };
    const minutos = Formato.redondearPartes(evento.detail.value, this.redondeo);
    const otro = campo === 'duracion' ? this.parte.duracionExtra : this.parte.duracion;
    if (minutos + otro > this.limite) {
      caja.minutos = this.parte[campo];
      await this.avisarLimite();
      return;
    }
    const parte = copiaParte(this.parte);
    parte[campo] = minutos;
    this.parte = parte;
    caja.minutos = minutos;
  }

  private cambiarDescripcion(evento: Event): void {
    const parte = copiaParte(this.parte);
    parte.descripcion = (evento.currentTarget as HTMLTextAreaElement).value;
    this.parte = parte;
  }

  protected override firstUpdated(): void {
    this.renderRoot.querySelector('textarea')?.focus();
    if (this.conAusencias) void this.leerTipoJornada();
  }

  private renderTipoJornada() {
    if (!this.conAusencias) return nothing;
    return html`<span class="etiqueta">${translate('TIPO_DE_JORNADA')}</span>
      <span class="tipo-jornada"
        ><span class="texto-tipo-jornada">${this.tipoJornada ?? ''}</span>${
          this.puedeEditarAusencias
            ? html`<kelo-button
                class="icon editar-ausencias"
                .tooltip=${translate('EDITAR')}
                @click=${() => void this.editarAusencias()}
                >${IconosApp.icots_editar}</kelo-button
              >`
            : nothing
        }</span
      >`;
  }

  protected override render() {
    const p = this.parte;
    const T = LogicaTiempos;
    const configuracion = T.getConfiguracionTiempos();
    const centro = T.getCentroCoste(p.idCentroCoste);
    const actividad = T.getActividad(p.idActividad);
    const etiqueta = p.idEtiqueta ? T.getEtiqueta(p.idEtiqueta) : undefined;
    const fila = (etiquetaCampo: string, valor: unknown) =>
      html`<span class="etiqueta">${etiquetaCampo}</span><span>${valor}</span>`;
    return html`<div class="campos">
        ${fila(translate('FECHA'), Formato.fecha(p.fecha))}
        ${fila(T.NombreCentroCoste, centro ? T.getNombreCentroCosteConCliente(centro) : '')}
        ${fila(T.NombreActividad, actividad?.nombre ?? '')}
        ${configuracion.usarEtiquetas || p.idEtiqueta ? fila(T.NombreEtiqueta, etiqueta?.nombre ?? '') : nothing}
        ${this.renderTipoJornada()}
      </div>
      <div class="tiempos">
        <label
          >${translate('HORAS')}
          <quorvia-input_tiempo
            class="duracion"
            .minutos=${p.duracion}
            @kelo-change=${(e: CustomEvent<{ value: number }>) => void this.cambiarTiempo('duracion', e)}
          ></quorvia-input_tiempo
        ></label>
        ${
          this.ocultarExtra
            ? nothing
            : html`<label
                  >${translate('H__EXTRA')}
                  <quorvia-input_tiempo
                    class="extra"
                    .minutos=${p.duracionExtra}
                    @kelo-change=${(e: CustomEvent<{ value: number }>) =>
                      void this.cambiarTiempo('duracionExtra', e)}
                  ></quorvia-input_tiempo
                ></label>
                <label
                  >${translate('H__TOTALES')}
                  <quorvia-input_tiempo
                    class="total"
                    disabled
                    .minutos=${p.duracion + p.duracionExtra}
                  ></quorvia-input_tiempo
                ></label>`
        }
      </div>
      <span class="etiqueta">${translate('DESCRIPCION')}</span>
      <textarea
        maxlength=${LARGO_DESCRIPCION}
        .value=${p.descripcion}
        @input=${(e: Event) => this.cambiarDescripcion(e)}
      ></textarea>
      ${
        LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.JUSTIFICANTES)
          ? html`<quorvia-justificante_parte
              .idParteTiempo=${p.idParteTiempo}
              .owner=${this.owner}
            ></quorvia-justificante_parte>`
          : nothing
      }
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => void this.aceptar()}>${translate('ACEPTAR')}</kelo-button>
        <kelo-button class="cancel" @click=${() => this.cancelar()}>${translate('CANCELAR')}</kelo-button>
      </div>`;
  }
}

defineElement('quorvia-panel_detalle_parte', QuorviaPanelDetalleParte);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_detalle_parte': QuorviaPanelDetalleParte;
  }
}
