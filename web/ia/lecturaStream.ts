import { translate } from '../kelo/i18n/KeloI18n';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import type { MensajeStreamIA } from './entidades/MensajeStreamIA';

export type AlTrozo = (trozo: string) => unknown;

/** The error of an answer stream that could not be read to its end. */
export function errorLecturaStream(motivo: unknown): ResultadoRest {
  const texto = motivo instanceof Error ? motivo.message : String(motivo);
  return new ResultadoRest().set(undefined, translate('NO_SE_HA_PODIDO_LEER_LA_RESPUESTA_X', texto));
}

/**
 * Reads a body piece by piece as it arrives, decoded as UTF-8 across pieces, awaiting `alTrozo` for each
 * before reading on; `alFin` is called when the body ends. A body that cannot be read in pieces, or
 * whose reading fails, throws: the caller must not wait for an end that will never come.
 */
export async function leerStream(respuesta: Response, alTrozo: AlTrozo, alFin: () => unknown): Promise<void> {
  const lector = respuesta.body?.getReader();
  if (!lector) throw errorLecturaStream(translate('LA_RESPUESTA_NO_SE_PUEDE_LEER_POR_PARTES'));
  const decodificador = new TextDecoder('utf-8');
  try {
    for (;;) {
      const { value, done } = await lector.read();
      if (done) break;
      const texto = decodificador.decode(value, { stream: true });
      if (texto) await alTrozo(texto);
    }
  } catch (error) {
    throw error instanceof ResultadoRest ? error : errorLecturaStream(error);
  } finally {
    lector.releaseLock();
  }
  // A character left incomplete at the end comes out as a replacement character.
  const resto = decodificador.decode();
  if (resto) await alTrozo(resto);
  await alFin();
}

/**
 * Splits the decoded pieces of a stream into its messages: one JSON object per line, ended by a line
 * feed. A line that is not a JSON object is reported to `alFallo` (the parser's error) and skipped; the text after the last line
 * feed waits for the next piece.
 */
export class LineasStreamIA {
  private pendiente = '';

  constructor(private readonly alFallo: (texto: string) => void) {}

  agregar(trozo: string): MensajeStreamIA[] {
    this.pendiente += trozo;
    const mensajes: MensajeStreamIA[] = [];
    let fin = this.pendiente.indexOf('\n');
    while (fin >= 0) {
      const linea = this.pendiente.slice(0, fin).trim();
      this.pendiente = this.pendiente.slice(fin + 1);
      if (linea) {
        const mensaje = this.interpretar(linea);
        if (mensaje) mensajes.push(mensaje);
      }
      fin = this.pendiente.indexOf('\n');
    }
    return mensajes;
  }

  /** Forgets a line left incomplete: a new stream starts clean. */
  vaciar(): void {
    this.pendiente = '';
  }

  private interpretar(linea: string): MensajeStreamIA | undefined {
    try {
      const valor: unknown = JSON.parse(linea);
      if (typeof valor !== 'object' || valor === null || Array.isArray(valor))
        throw new SyntaxError(JSON.stringify(linea.slice(0, 80)));
      return valor as MensajeStreamIA;
    } catch (error) {
      this.alFallo(error instanceof Error ? error.message : String(error));
      return undefined;
    }
  }
}
