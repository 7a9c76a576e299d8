import { CodigoResultado } from './CodigoResultado';

/** A non-zero number, from a number or a numeric text. */
function codigoDe(valor: unknown): number | undefined {
  if (typeof valor !== 'number' && typeof valor !== 'string') return undefined;
  if (typeof valor === 'string' && valor.trim() === '') return undefined;
  const numero = Number(valor);
  return Number.isFinite(numero) && numero !== 0 ? numero : undefined;
}

function comoJson(texto: string): unknown {
  try {
    return JSON.parse(texto);
  } catch {
    return texto;
  }
}

function comoTexto(valor: unknown): string {
  if (typeof valor === 'string') return valor;
  if (valor instanceof Error) return valor.message;
  if (typeof valor === 'object') {
    try {
      return JSON.stringify(valor);
    } catch {
      return String(valor);
    }
  }
  return String(valor);
}

/**
 * The error and result record of the REST layer: the server's error record {codigo, mensaje}, or one the
 * client made itself from an HTTP status (then `status` is set).
 */
export class ResultadoRest {
  codigo: number;
  mensaje: string;
  /** The HTTP status, only when the client made the record. */
  status?: number;

  /**
   * From a server answer: a text is read as JSON when it is JSON; a value with a non-zero `codigo` gives
   * its code and message, anything else is a generic error whose message is the value as text. Without a
   * value the record is a success with an empty message.
   */
  constructor(valor?: unknown) {
    if (valor === undefined || valor === null) {
      this.codigo = CodigoResultado.OK;
      this.mensaje = '';
      return;
    }
    const leido = typeof valor === 'string' ? comoJson(valor) : valor;
    const codigo =
      typeof leido === 'object' && leido !== null
        ? codigoDe((leido as { codigo?: unknown }).codigo)
        : undefined;
    if (codigo !== undefined) {
      const mensaje = (leido as { mensaje?: unknown }).mensaje;
      this.codigo = codigo;
      this.mensaje = mensaje === undefined || mensaje === null ? '' : comoTexto(mensaje);
    } else {
      this.codigo = CodigoResultado.ERROR;
      this.mensaje = comoTexto(valor);
    }
  }

  /** Sets the record; a missing or zero code becomes a generic error for statuses from 300, else a success. */
  set(codigo: number | string | undefined, mensaje?: string, status?: number): this {
    this.codigo =
      codigoDe(codigo) ??
      (status !== undefined && status >= 300 ? CodigoResultado.ERROR : CodigoResultado.OK);
    this.mensaje = mensaje ?? '';
    this.status = status;
    return this;
  }

  ok(): boolean {
    return this.codigo >= 100 && this.codigo < 200;
  }

  toString(): string {
    const status = this.status === undefined ? '' : `[Status ${this.status}] `;
    return `${this.codigo}: ${status}${this.mensaje}`;
  }
}
