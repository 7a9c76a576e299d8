/** Whether files may be attached to a question of a context. */
export const ArchivosContextoIA = { NO: 'NO', UNO: 'UNO', VARIOS: 'VARIOS' } as const;
export type ArchivosContextoIA = (typeof ArchivosContextoIA)[keyof typeof ArchivosContextoIA];

export type ModoContextoIA = 'chat_completions' | 'assistants' | 'responses';
/** An empty text means unset. */
export type HistorialContextoIA = '' | 'NO' | 'GESTIONADO' | 'AUTOMATICO';

/** A named assistant of the AI service, as the service describes it; absent fields take the defaults. */
export class ContextoIA {
  id = 0;
  nombre = '';
  /** The code by which the client asks for it. */
  codigo = '';
  descripcion = '';
  parametros: unknown[] = [];
  mensajes: unknown[] = [];
  publicado = false;
  publico = false;
  chat = false;
  codigoAsistente?: string = undefined;
  codigoModelo?: string = undefined;
  archivos: ArchivosContextoIA = 'NO';
  /** Accepted file types, as a file chooser's accept list. */
  extensiones = '';
  modo: ModoContextoIA = 'chat_completions';
  formatoSalida = 'texto';
  esquemaSalida?: unknown = undefined;
  herramientas = '';
  historial: HistorialContextoIA = '';
  /** A document-reading context: not offered in the chat. */
  ocr = false;
  consumeTokens = true;
  razonamiento = '';
  vectorStorage = '';

  constructor(datos?: Partial<ContextoIA> | null) {
    if (datos) this.actualizar(datos);
  }

  /** Takes the given fields; null and absent ones keep what the context has. */
  actualizar(datos: Partial<ContextoIA>): this {
    for (const [campo, valor] of Object.entries(datos)) {
      if (valor !== null && valor !== undefined && campo in this) {
        (this as Record<string, unknown>)[campo] = valor;
      }
    }
    if (!Object.values(ArchivosContextoIA).includes(this.archivos)) this.archivos = 'NO';
    return this;
  }

  aObjeto(): Record<string, unknown> {
    return structuredClone({ ...this }) as unknown as Record<string, unknown>;
  }

  esIgual(otro: ContextoIA): boolean {
    return igualesEnProfundidad(this.aObjeto(), otro.aObjeto());
  }
}

function igualesEnProfundidad(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) return false;
  if (Array.isArray(a) !== Array.isArray(b)) return false;
  const claves = Object.keys(a);
  if (claves.length !== Object.keys(b).length) return false;
  return claves.every((k) =>
    igualesEnProfundidad((a as Record<string, unknown>)[k], (b as Record<string, unknown>)[k]),
  );
}
