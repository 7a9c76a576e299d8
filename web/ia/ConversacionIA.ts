import type { GraficoRespuestaIA, MensajeStreamIA, TablaRespuestaIA } from './entidades/MensajeStreamIA';
import { LineasStreamIA } from './lecturaStream';

export type MensajeConversacion =
  | { id: number; tipo: 'question'; texto: string; files: File[] }
  | { id: number; tipo: 'answer'; markdown: string }
  | { id: number; tipo: 'table'; tabla: TablaRespuestaIA }
  | { id: number; tipo: 'chart'; grafico: GraficoRespuestaIA };

/** The status line while the service works: its text and when it appeared. */
export interface LineaEstado {
  texto: string;
  inicio: number;
}

/** What the conversation tells its view. */
export interface AvisosConversacion {
  /** An error to show. */
  error(texto: string): void;
  /** A line that is not a message: the parser's error. */
  lineaRota(error: string): void;
  /** The input is held (a status or text is coming) or released (an error ended the answer). */
  entrada(activa: boolean): void;
}

const ES_CONSULTA = /^consultando datos/;

/** The time a status line has been shown: minutes and two-digit seconds, from an hour on with the hours. */
export function tiempoEstado(ms: number): string {
  const segundos = Math.max(0, Math.floor(ms / 1000));
  const dos = (n: number) => String(n).padStart(2, '0');
  const [h, m, s] = [Math.floor(segundos / 3600), Math.floor(segundos / 60) % 60, segundos % 60];
  return h ? `${h}:${dos(m)}:${dos(s)}` : `${m}:${dos(s)}`;
}

/**
 * The conversation of the chat: the questions and answers in order, and the reading of an answer stream
 * into it. Text pieces grow the open answer; a break, a table or a chart closes it; a status line shows
 * while the service works and goes with the next message of any other kind.
 */
export class ConversacionIA {
  mensajes: MensajeConversacion[] = [];
  estado: LineaEstado | undefined;
  private ultimoId = 0;
  private abierta: Extract<MensajeConversacion, { tipo: 'answer' }> | undefined;
  private readonly lineas: LineasStreamIA;

  constructor(
    private readonly avisos: AvisosConversacion,
    private readonly ahora: () => number = Date.now,
  ) {
    this.lineas = new LineasStreamIA((error) => avisos.lineaRota(error));
  }

  get activa(): boolean {
    return this.mensajes.length > 0;
  }

  vaciar(): void {
    this.mensajes = [];
    this.estado = undefined;
    this.abierta = undefined;
    this.lineas.vaciar();
  }

  preguntar(texto: string, files: File[]): void {
    this.abierta = undefined;
    this.mensajes = [...this.mensajes, { id: ++this.ultimoId, tipo: 'question', texto, files }];
  }

  /** A new stream starts: what a cut one left half-read is dropped. */
  empezarStream(estado: string): void {
    this.lineas.vaciar();
    this.abierta = undefined;
    this.mostrarEstado(estado);
  }

  /**
   * One decoded piece of the stream. True when it showed a status, so that the caller lets it be painted
   * before reading on.
   */
  leer(trozo: string): boolean {
    let conEstado = false;
    for (const mensaje of this.lineas.agregar(trozo)) conEstado = this.aplicar(mensaje) || conEstado;
    return conEstado;
  }

  /** The end of the stream, or its failure: no status stays. */
  terminarStream(): void {
    this.estado = undefined;
    this.abierta = undefined;
  }

  private mostrarEstado(texto: string): void {
    if (this.estado) this.estado = { ...this.estado, texto };
    else this.estado = { texto, inicio: this.ahora() };
  }

  private agregar(mensaje: MensajeConversacion): void {
    this.mensajes = [...this.mensajes, mensaje];
  }

  /** Applies one message; true when it shows a status. */
  private aplicar(m: MensajeStreamIA): boolean {
    const texto = typeof m.mensaje === 'string' ? m.mensaje : '';
    switch (m.tipo) {
      case 'estado':
        this.mostrarEstado(texto);
        this.avisos.entrada(false);
        return true;
      case 'info':
        if (ES_CONSULTA.test(texto.toLowerCase())) {
          this.mostrarEstado(texto);
          this.avisos.entrada(false);
          return true;
        }
        this.agregarTexto(texto);
        return false;
      case 'texto':
        this.agregarTexto(texto);
        return false;
      case 'break':
        this.estado = undefined;
        this.abierta = undefined;
        return false;
      case 'token':
        this.estado = undefined;
        return false;
      case 'tabla':
        if (!esTabla(m.tabla)) return false;
        this.estado = undefined;
        this.abierta = undefined;
        this.agregar({ id: ++this.ultimoId, tipo: 'table', tabla: m.tabla });
        return false;
      case 'grafico':
        if (!esGrafico(m.grafico)) return false;
        this.estado = undefined;
        this.abierta = undefined;
        this.agregar({ id: ++this.ultimoId, tipo: 'chart', grafico: m.grafico });
        return false;
      case 'error':
        this.estado = undefined;
        this.avisos.error(texto);
        this.avisos.entrada(true);
        return false;
      default:
        return false;
    }
  }

  private agregarTexto(texto: string): void {
    this.estado = undefined;
    this.avisos.entrada(false);
    if (this.abierta) {
      const abierta = { ...this.abierta, markdown: this.abierta.markdown + texto };
      this.mensajes = this.mensajes.map((m) => (m === this.abierta ? abierta : m));
      this.abierta = abierta;
      return;
    }
    this.abierta = { id: ++this.ultimoId, tipo: 'answer', markdown: texto };
    this.agregar(this.abierta);
  }
}

const esObjeto = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/** A table the view can show: its columns and rows are lists. */
function esTabla(v: unknown): v is TablaRespuestaIA {
  return esObjeto(v) && Array.isArray(v.columnas) && Array.isArray(v.filas);
}

function esGrafico(v: unknown): v is GraficoRespuestaIA {
  return esObjeto(v) && esObjeto(v.chart);
}
