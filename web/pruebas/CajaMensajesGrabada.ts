import {
  KeloMessageBoxRegistry,
  type KeloMessageBoxApi,
  type KeloMessageText,
} from '../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult, type KeloMessageAnswer } from '../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../kelo/window/KeloWindow';

/** A box that was shown: which kind, its title and text, over which window. */
export interface CajaMostrada {
  tipo: 'aviso' | 'pregunta';
  titulo: string;
  texto: string;
  owner?: KeloWindow;
  /** Whether the box is still open. */
  abierta: boolean;
}

/** A box's text as the user reads it: a template's markup dropped, its line breaks kept. */
function comoTexto(texto: unknown): string {
  if (Array.isArray(texto)) return texto.map(comoTexto).join('');
  if (texto && typeof texto === 'object' && 'strings' in texto && 'values' in texto) {
    const { strings, values } = texto as { strings: readonly string[]; values: readonly unknown[] };
    return strings
      .map(
        (trozo, i) =>
          trozo.replace(/<br\s*\/?>/g, '\n').replace(/<[^>]*>/g, '') +
          (i < values.length ? comoTexto(values[i]) : ''),
      )
      .join('');
  }
  return texto === undefined || texto === null ? '' : String(texto);
}

interface CajaAbierta extends CajaMostrada {
  cerrar(respuesta: KeloMessageAnswer): void;
}

/**
 * The desktop message box for tests: records every box and answers by `contestar` (warnings close at
 * once with OK; questions get `respuestaPregunta`, or stay open when it is "abierta"). An abort signal
 * closes a question with its reason, as the real box does.
 */
export class CajaMensajesGrabada implements KeloMessageBoxApi {
  readonly cajas: CajaAbierta[] = [];
  respuestaPregunta: KeloMessageAnswer | 'abierta' = KeloMessageResult.NO;

  static instalar(): CajaMensajesGrabada {
    const caja = new CajaMensajesGrabada();
    KeloMessageBoxRegistry.register('desktop', caja);
    return caja;
  }

  /** The boxes shown, as "aviso: text" or "pregunta: text". */
  get resumen(): string[] {
    return this.cajas.map((caja) => `${caja.tipo}: ${caja.texto}`);
  }

  /** Answers the oldest open question. */
  contestar(respuesta: KeloMessageAnswer): void {
    const abierta = this.cajas.find((caja) => caja.abierta);
    if (!abierta) throw new Error('no box is open');
    abierta.cerrar(respuesta);
  }

  private mostrar(
    tipo: CajaMostrada['tipo'],
    titulo: string,
    texto: KeloMessageText,
    owner: KeloWindow | undefined,
    respuesta: KeloMessageAnswer | 'abierta',
    signal?: AbortSignal,
  ): Promise<KeloMessageAnswer> {
    return new Promise((resolver) => {
      const caja: CajaAbierta = {
        tipo,
        titulo,
        texto: comoTexto(texto),
        owner,
        abierta: true,
        cerrar: (valor) => {
          if (!caja.abierta) return;
          caja.abierta = false;
          resolver(valor);
        },
      };
      this.cajas.push(caja);
      if (signal?.aborted) caja.cerrar(signal.reason as KeloMessageAnswer);
      signal?.addEventListener('abort', () => caja.cerrar(signal.reason as KeloMessageAnswer));
      if (respuesta !== 'abierta') caja.cerrar(respuesta);
    });
  }

  showInfo(titulo: string, texto: KeloMessageText, owner?: KeloWindow) {
    return this.mostrar('aviso', titulo, texto, owner, KeloMessageResult.OK);
  }

  showWarning(titulo: string, texto: KeloMessageText, owner?: KeloWindow) {
    return this.mostrar('aviso', titulo, texto, owner, KeloMessageResult.OK);
  }

  showQuestionYesNo(
    titulo: string,
    texto: KeloMessageText,
    owner?: KeloWindow,
    _defecto?: KeloMessageResult,
    _encima?: boolean,
    signal?: AbortSignal,
  ) {
    return this.mostrar('pregunta', titulo, texto, owner, this.respuestaPregunta, signal);
  }

  showQuestionYesNoCancel(titulo: string, texto: KeloMessageText, owner?: KeloWindow) {
    return this.mostrar('pregunta', titulo, texto, owner, this.respuestaPregunta);
  }

  showQuestionOkCancel(titulo: string, texto: KeloMessageText, owner?: KeloWindow) {
    return this.mostrar('pregunta', titulo, texto, owner, this.respuestaPregunta);
  }
}
