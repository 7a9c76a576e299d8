import { css, html, LitElement, svg } from 'lit';
import '../../kelo/button/KeloChoiceButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { navegacion } from '../../compartido/navegacion/navegacion';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { Formato } from '../../server/preferencias/Formato';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { EstadoJornada } from '../entidades/EstadoJornada';
import type { Ficha } from '../entidades/Ficha';
import { LogicaEstadoFichaje as E } from '../LogicaEstadoFichaje';
import { LogicaFichaje } from '../LogicaFichaje';
import { textoError } from '../textoError';
import { abrirEditorJornada } from './abrirEditorJornada';
import { COLOR_AUSENTE, COLOR_PRESENTE } from './coloresFichaje';

const RUTA_REGISTRO = 'fich';

/** A menu entry: its key for tests, its text, icon, tooltip and action. */
interface Entrada {
  clave: string;
  texto: string;
  icono?: unknown;
  tooltip?: string;
  accion?: () => unknown;
  negrita?: boolean;
}

/** The small timeline of a mark: an entry's dot in the present colour, an exit's red, a dashed tail for an open entry. */
function lineaTiempo(ficha: Ficha, abierta: boolean) {
  const color = ficha.esEntrada ? COLOR_PRESENTE : COLOR_AUSENTE;
  return svg`<svg viewBox="0 0 16 16" width="16" height="16" aria-hidden="true">
    ${abierta ? svg`<path d="M8 9v7" stroke=${COLOR_PRESENTE} stroke-width="2" stroke-dasharray="2 2" />` : ''}
    <circle cx="8" cy="6" r="4" fill=${color} />
  </svg>`;
}

const hora = (minuto: number) => (minuto >= 0 ? Formato.tiempo(minuto) : '--:--');

/**
 * The clock button of the main toolbar and of the workday register: clocks in or out at once, or with the
 * workday editor; undoes the last mark; opens the history, the validation and the team activity; and lists
 * the current workday's marks. It follows the clock-in state.
 */
export class QuorviaBotonFichaje extends LitElement {
  static override properties = {
    deshabilitarHistorial: { type: Boolean, reflect: true, attribute: 'deshabilitar-historial' },
    deshabilitarValidacion: { type: Boolean, reflect: true, attribute: 'deshabilitar-validacion' },
    value: { type: Number },
    colorBoton: { attribute: 'color-boton' },
    ocupado: { state: true },
  };

  static override styles = css`
    :host {
      display: inline-flex;
    }
    :host([hidden]) {
      display: none;
    }
    kelo-choice_button {
      background: var(--quorvia-boton-fichaje, var(--kelo-buttonBackground));
      min-height: 2.25rem;
    }
  `;

  deshabilitarHistorial = false;
  deshabilitarValidacion = false;
  value = 1;
  colorBoton = '';
  owner: KeloWindow | undefined;
  private ocupado = false;
  private dejarDeObservar: (() => void) | undefined;

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(
      (estado) => estado.estadoFichaje,
      () => this.requestUpdate(),
    );
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  /** The menu's entries as the clock-in state and the button's switches have them now. */
  get entradas(): Entrada[] {
    const entradas: Entrada[] = [
      { clave: 'cabecera', texto: translate('REGISTRO_DE_JORNADA'), negrita: true },
    ];
    if (E.OpcionesFichajePresencialVisible) {
      entradas.push(
        {
          clave: 'rapido',
          texto: E.TextoSiguienteAccionRapida,
          icono: IconosApp[E.ImgSiguienteAccion],
          tooltip: E.ToolTipSiguienteAccionRapida,
          accion: () => this.fichajeRapido(),
        },
        {
          clave: 'editar',
          texto: E.TextoSiguienteAccion,
          tooltip: E.ToolTipSiguienteAccion,
          accion: () => this.ficharYEditar(),
        },
      );
    }
    if (E.DeshacerFichajeVisible)
      entradas.push({ clave: 'deshacer', texto: E.TextoDeshacerAccion, accion: () => this.deshacer() });
    if (!this.deshabilitarHistorial && E.VerHistorialVisible)
      entradas.push({
        clave: 'historial',
        texto: translate('HISTORIAL'),
        icono: IconosApp.icots_historial,
        tooltip: translate('VER_HISTORIAL'),
        accion: () => navegacion.irAPrincipal(RUTA_REGISTRO),
      });
    if (!this.deshabilitarValidacion && E.OpcionValidacionVisible)
      entradas.push({
        clave: 'validar',
        texto: translate('VALIDAR'),
        icono: IconosApp.icots_validar,
        tooltip: translate('VALIDAR_FICHAJES'),
        accion: () => navegacion.irAPrincipal(RUTA_REGISTRO, 'v'),
      });
    entradas.push({
      clave: 'equipo',
      texto: translate('ACTIVIDAD_DEL_EQUIPO'),
      icono: IconosApp.icots_actividadEquipo,
      accion: () => this.avisar('quorvia-actividad_equipo'),
    });
    return [...entradas, ...this.entradasJornada()];
  }

  /** The separator, the current workday's date and state, and its marks. */
  private entradasJornada(): Entrada[] {
    const fecha = E.FechaJornadaActual;
    const cabecera: Entrada = {
      clave: 'jornada',
      texto: `${fecha ? E.TxtFechaJornadaActual : ''} (${E.Estado})`,
      negrita: true,
    };
    const fichas = E.Fichas;
    if (!fichas.length)
      return [
        { clave: '-', texto: '-' },
        cabecera,
        { clave: 'sin_fichas', texto: translate('AUN_NO_SE_HA_INICIADO_LA_JORNADA') },
      ];
    return [
      { clave: '-', texto: '-' },
      cabecera,
      ...fichas.map((ficha, i) => ({
        clave: 'ficha',
        texto: `${hora(ficha.hora)} ${translate(ficha.esEntrada ? 'ENTRADA' : 'SALIDA')}`,
        icono: lineaTiempo(ficha, ficha.esEntrada && i === fichas.length - 1),
      })),
    ];
  }

  private avisar(tipo: string): void {
    this.dispatchEvent(new CustomEvent(tipo, { bubbles: true, composed: true }));
  }

  private async esperando(operacion: () => Promise<unknown>): Promise<void> {
    this.avisar('quorvia-inicio_espera');
    try {
      await operacion();
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    } finally {
      this.avisar('quorvia-fin_espera');
    }
  }

  /** Clocks now, unless the workday was rejected or already has a mark at this time: then the editor. */
  async fichajeRapido(): Promise<void> {
    if (this.ocupado) return;
    this.ocupado = true;
    try {
      const jornada = E.Jornada;
      if (jornada?.estado === EstadoJornada.RECHAZADA) {
        await getMessageBox().showWarning(
          translate('VALIDACION_DE_JORNADA_RECHAZADA'),
          textoRechazo(jornada.motivoRechazo),
          this.owner,
        );
        await this.abrirEditor();
      } else if (await LogicaFichaje.fichaRepetida()) {
        // A mark now would not come after the last one: the editor offers it, and the user places it.
        await this.abrirEditor(true);
      } else {
        await this.esperando(() => LogicaFichaje.fichajeRapido());
        this.avisar('kelo-change');
      }
      await E.actualziarEstadoFichaje().catch(() => undefined);
    } finally {
      this.ocupado = false;
    }
  }

  /** Clocks now, then opens the workday in the editor to add its details. */
  async ficharYEditar(): Promise<void> {
    await this.esperando(() => LogicaFichaje.fichajeRapido());
    await this.abrirEditor();
  }

  private async abrirEditor(nuevoFichaje = false): Promise<void> {
    await abrirEditorJornada(E.FechaJornadaActual, { nuevoFichaje });
    await E.actualziarEstadoFichaje().catch(() => undefined);
    this.avisar('kelo-change');
  }

  async deshacer(): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR'),
      html`${translate('NO_SE_PODRA_RECUPERAR_LA_FICHA')}.<br />${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}.`,
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await this.esperando(() => LogicaFichaje.deshacerUltimoFichaje());
    this.avisar('kelo-change');
  }

  private elemento(entrada: Entrada): KeloContextMenuItem {
    if (entrada.clave === '-') return new KeloContextMenuItem('-');
    const icono =
      entrada.icono !== undefined ? new KeloIcon(entrada.icono as KeloIcon['src'], '1.25rem') : undefined;
    const item = new KeloContextMenuItem(
      entrada.texto,
      icono,
      [],
      entrada.accion && (() => void entrada.accion?.()),
    );
    item.dataset.entrada = entrada.clave;
    if (entrada.tooltip) item.setTooltip(entrada.tooltip);
    // The menu shows copies of the items: only their own fields travel, so bold lines are headers.
    item.header = entrada.negrita === true;
    if (!entrada.accion) item.inertItem = true;
    return item;
  }

  protected override render() {
    const entradas = this.entradas;
    // The team activity entry is always there, so the button always has a menu.
    const elementos = entradas.map((entrada) => this.elemento(entrada));
    const color = this.colorBoton ? `--quorvia-boton-fichaje: ${this.colorBoton}` : '';
    return html`<kelo-choice_button
      style=${color}
      .value=${this.value}
      icon-width="1.5rem"
      ?disabled=${this.ocupado}
      >${elementos}</kelo-choice_button
    >`;
  }
}

function textoRechazo(motivo: string | null | undefined) {
  const razon = motivo?.trim();
  return html`${translate('EL_INTENTO_DE_VALIDACION_DE_JORNADA_HA_SIDO_RECHAZADO_POR_EL_SUPERVISOR')}
    ${razon ? html`.<br />${translate('MOTIVO')}: ${razon}.` : ''}<br />${translate('CORRIJA_LOS_DATOS_DE_JORNADA')}`;
}

defineElement('quorvia-boton_fichaje', QuorviaBotonFichaje);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-boton_fichaje': QuorviaBotonFichaje;
  }
}
