import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult, type KeloMessageAnswer } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloClock } from '../../kelo/util/KeloClock';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Modulo } from '../../server/acceso/Modulo';
import { ServicioCore } from '../../server/core/ServicioCore';
import { storeRegistry } from '../../server/registros/registros';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { RepeticionConsejo, type Consejo, type DetalleConsejo } from './Consejo';
import {
  IDIOMA_POR_DEFECTO,
  esDocumentoConsejo,
  idiomaDocumento,
  leerDetalleConsejo,
} from './documentoConsejo';
import { YqPanelConsejo } from './YqPanelConsejo';

/** What the tips read of the store. */
interface EstadoConsejos {
  core?: { consejosPendientes?: readonly Consejo[]; consejosCancelados?: Readonly<Record<string, string>> };
  preferencias?: { locale?: { idioma?: string } };
}

/** The instant a repeating tip closed without acknowledgement comes back. */
const VUELTA: Partial<Record<string, (cancelado: Date) => Date>> = {
  [RepeticionConsejo.DIARIO]: (d) => KeloDate.addDays(d, 1),
  [RepeticionConsejo.SEMANA]: (d) => KeloDate.addDays(d, 7),
  [RepeticionConsejo.MENSUAL]: (d) => KeloDate.addMonths(d, 1),
  [RepeticionConsejo.ANUAL]: (d) => KeloDate.addYears(d, 1),
};

const estado = () => storeRegistry.get()?.getState() as EstadoConsejos | undefined;
const despachar = (accion: { type: string; payload?: unknown }) => storeRegistry.get()?.dispatch(accion);

/** Whether a press landed on the message box of the question (its window or its panel). */
function enLaPregunta(evento: Event): boolean {
  return evento
    .composedPath()
    .some(
      (nodo) =>
        nodo instanceof Element &&
        (nodo.localName === 'kelo-messagebox_panel' ||
          (nodo.localName === 'kelo-window' && !!nodo.querySelector(':scope > kelo-messagebox_panel'))),
    );
}

/**
 * "Show next time?" after a tip was closed. A press anywhere else closes the question unanswered, so
 * that the page goes on with what was pressed and the tip stays pending.
 */
async function preguntarMostrarOtraVez(): Promise<KeloMessageAnswer> {
  const fuera = new AbortController();
  const alPulsar = (evento: Event) => {
    if (!enLaPregunta(evento)) fuera.abort();
  };
  document.addEventListener('pointerdown', alPulsar, true);
  try {
    return await getMessageBox().showQuestionYesNo(
      translate('MOSTRAR'),
      translate('MOSTRAR_LA_PROXIMA_VEZ'),
      undefined,
      undefined,
      false,
      fuera.signal,
    );
  } finally {
    document.removeEventListener('pointerdown', alPulsar, true);
  }
}

/**
 * The server's tips: the first applicable pending tip of a screen when it opens or comes to the front,
 * acknowledged or postponed by the user, and the guided tours of the help menu. One at a time.
 */
export class LogicaConsejos {
  /** A tip or tour is on screen, or about to be. */
  static mostrandoConsejo = false;
  static readonly IDIOMA_ALTERNATIVO = 'en';
  private static readonly escritorios = new WeakSet<KeloDesktop>();

  /** The pending tips into the store; without an answer the list stays as it was. */
  static async precargar(): Promise<void> {
    try {
      const consejos = await ServicioCore.getConsejos<Consejo>(undefined, true);
      despachar(coreSlice.actions.setConsejos(consejos ?? []));
    } catch {
      // No tips this time: nothing the user needs to hear about.
    }
  }

  /** Shows the tip of every window that opens or comes to the front and whose panel class owns one. */
  static escucharVentanas(desktop: KeloDesktop): void {
    if (LogicaConsejos.escritorios.has(desktop)) return;
    LogicaConsejos.escritorios.add(desktop);
    const alVentana = (evento: Event) => {
      const dialogo = LogicaConsejos.dialogoDe((evento as CustomEvent<KeloWindow>).detail);
      if (dialogo) void LogicaConsejos.mostrarConsejo(dialogo);
    };
    desktop.addEventListener('kelo-newWindow', alVentana);
    desktop.addEventListener('kelo-activateWindow', alVentana);
  }

  /** The `dialogoConsejo` that the class of the window's panel declares. */
  private static dialogoDe(ventana: KeloWindow | undefined): string | undefined {
    const clase = ventana?.getPanel()?.constructor as { dialogoConsejo?: unknown } | undefined;
    return typeof clase?.dialogoConsejo === 'string' ? clase.dialogoConsejo : undefined;
  }

  static getPrimerConsejo(dialogo: string): Consejo | undefined {
    const core = estado()?.core;
    const cancelados = core?.consejosCancelados ?? {};
    return core?.consejosPendientes?.find(
      (consejo) => consejo.dialogo === dialogo && this.sePuedeRepetir(consejo, cancelados[consejo.codigo]),
    );
  }

  /**
   * A tip never dismissed may show; a dismissed one once its repetition period has passed since the
   * dismissal. A tip that does not repeat never shows again.
   */
  static sePuedeRepetir(consejo: Pick<Consejo, 'repeticionNoEnterado'>, fechaCancelado?: string): boolean {
    if (!fechaCancelado) return true;
    const cancelado = new Date(fechaCancelado);
    if (!KeloDate.isValidDate(cancelado)) return true;
    const vuelta = VUELTA[consejo.repeticionNoEnterado];
    return vuelta !== undefined && vuelta(cancelado).getTime() <= KeloClock.millis();
  }

  /**
   * Shows the first applicable tip of the screen; answers, without waiting for the user, whether one is
   * shown. The screen is claimed before its tip is read, so two windows opening together show one tip.
   */
  static async mostrarConsejo(dialogo: string): Promise<boolean> {
    if (this.mostrandoConsejo) return false;
    const consejo = this.getPrimerConsejo(dialogo);
    if (!consejo) return false;
    this.mostrandoConsejo = true;
    const detalle = await this.getDetalleConsejo(consejo.codigo).catch(() => undefined);
    if (!detalle) {
      this.mostrandoConsejo = false;
      return false;
    }
    void YqPanelConsejo.show(consejo.codigo, detalle.paginas, detalle.vinculo)
      .then((enterado) => (enterado ? this.enterado(consejo.codigo) : this.cerrado(consejo)))
      .finally(() => (this.mostrandoConsejo = false));
    return true;
  }

  /** The guided tour of the code, with nothing to acknowledge; answers whether it is shown. */
  static async mostrarTutorial(codigo: string): Promise<boolean> {
    if (this.mostrandoConsejo) return false;
    this.mostrandoConsejo = true;
    const detalle = await this.getDetalleConsejo(codigo).catch(() => undefined);
    if (!detalle) {
      this.mostrandoConsejo = false;
      return false;
    }
    void YqPanelConsejo.show(codigo, detalle.paginas, detalle.vinculo).finally(
      () => (this.mostrandoConsejo = false),
    );
    return true;
  }

  /** The user's language: the one of their preferences, lower case. */
  static getIdiomaUsuario(): string {
    return estado()?.preferencias?.locale?.idioma?.trim().toLowerCase() || IDIOMA_POR_DEFECTO;
  }

  /**
   * The pages and link of a tip in the user's language, else in English. A document counts only in the
   * language asked for.
   */
  static async getDetalleConsejo(codigo: string): Promise<DetalleConsejo | undefined> {
    const idioma = this.getIdiomaUsuario();
    let documento = await this.getXmlConsejo(codigo, idioma);
    if (!documento && idioma !== this.IDIOMA_ALTERNATIVO)
      documento = await this.getXmlConsejo(codigo, this.IDIOMA_ALTERNATIVO);
    if (!documento) return undefined;
    return leerDetalleConsejo(documento, {
      imagenVisible: (imagen) => this.imagenVisible(imagen),
      urlImagen: (imagen, idiomaImagen) => ServicioCore.getUrlRecursoPublico(imagen, idiomaImagen),
    });
  }

  /** The tip's document in that language, only when it is one and says it is in that language. */
  static async getXmlConsejo(codigo: string, idioma: string): Promise<Document | undefined> {
    const documento = await ServicioCore.getXmlConsejo(codigo, idioma).catch(() => undefined);
    return esDocumentoConsejo(documento) && this.getIdioma(documento) === idioma ? documento : undefined;
  }

  static getIdioma(documento: Document): string {
    return idiomaDocumento(documento);
  }

  /** A picture for a module the user lacks, or for a role above theirs, is not shown. */
  static imagenVisible(imagen: Element): boolean {
    const modulo = imagen.getAttribute('modulo')?.trim();
    const rol = imagen.getAttribute('rol')?.trim();
    if (modulo && !AbsLogicaSesion.moduloActivadoUsuario(modulo as Modulo)) return false;
    return !rol || AbsLogicaSesion.cumpleRol(rol);
  }

  /** Acknowledged: off the pending list here and on the server. */
  static async enterado(codigo: string): Promise<void> {
    despachar(coreSlice.actions.consejoEnterado(codigo));
    await ServicioCore.setConsejoEnterado(codigo, undefined, true).catch(() => undefined);
  }

  /**
   * Closed without acknowledging: a repeating tip asks whether to show it next time (no acknowledges it,
   * yes postpones it for its period); a tip that does not repeat is acknowledged.
   */
  static async cerrado(consejo: Consejo): Promise<void> {
    if (consejo.repeticionNoEnterado === RepeticionConsejo.NO_REPETIR) {
      await this.enterado(consejo.codigo);
      return;
    }
    const respuesta = await preguntarMostrarOtraVez();
    if (respuesta === KeloMessageResult.NO) await this.enterado(consejo.codigo);
    else if (respuesta === KeloMessageResult.YES)
      despachar(
        coreSlice.actions.consejoCancelado({ codigo: consejo.codigo, fecha: KeloClock.now().toISOString() }),
      );
  }
}
