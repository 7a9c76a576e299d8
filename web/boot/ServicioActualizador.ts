import { invocar, type PuenteAnfitrion } from './puente';

/** An update the host offers; the page holds it only by its handle `rid`. */
export interface ActualizacionDisponible {
  rid: number;
  version: string;
  currentVersion: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
}

/** The download's progress as the host reports it. */
export type EventoDescarga =
  | { event: 'Started'; data: { contentLength?: number } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished' };

const texto = (valor: unknown) => typeof valor === 'string';
const textoONulo = (valor: unknown) => valor === null || valor === undefined || texto(valor);
const cantidad = (valor: unknown): valor is number =>
  typeof valor === 'number' && Number.isFinite(valor) && valor >= 0;

function leerActualizacion(respuesta: unknown): ActualizacionDisponible | null {
  if (respuesta === null) return null;
  const r = respuesta as Partial<Record<keyof ActualizacionDisponible, unknown>> | undefined;
  if (
    typeof r !== 'object' ||
    !Number.isInteger(r.rid) ||
    !texto(r.version) ||
    !texto(r.currentVersion) ||
    !textoONulo(r.date) ||
    !textoONulo(r.body)
  ) {
    throw new Error('The host answered the update check with something that is not an update.');
  }
  return {
    rid: r.rid as number,
    version: r.version as string,
    currentVersion: r.currentVersion as string,
    date: (r.date as string | undefined) ?? null,
    body: (r.body as string | undefined) ?? null,
    rawJson: r.rawJson,
  };
}

/** A well-formed event, or undefined for anything else (which the download then ignores). */
function leerEvento(carga: unknown): EventoDescarga | undefined {
  const e = carga as { event?: unknown; data?: Record<string, unknown> } | null;
  if (typeof e !== 'object' || e === null) return undefined;
  if (e.event === 'Finished') return { event: 'Finished' };
  if (e.event === 'Started') {
    const longitud = e.data?.contentLength;
    return { event: 'Started', data: cantidad(longitud) ? { contentLength: longitud } : {} };
  }
  if (e.event === 'Progress' && cantidad(e.data?.chunkLength)) {
    return { event: 'Progress', data: { chunkLength: e.data.chunkLength } };
  }
  return undefined;
}

let descargas = 0;

/** The page side of the host's updater service. */
export class ServicioActualizador {
  constructor(private readonly puente: PuenteAnfitrion) {}

  /** The update on offer, or null when the installed version is the newest. */
  async comprobar(plazoMs: number): Promise<ActualizacionDisponible | null> {
    return leerActualizacion(await invocar(this.puente, 'updater|check', { timeout: plazoMs }));
  }

  /**
   * Downloads, verifies and installs the update, reporting its progress to `alEvento`. The host ends
   * the program once the installation is under way, so on success this may never settle.
   */
  async descargarEInstalar(rid: number, alEvento: (evento: EventoDescarga) => void): Promise<void> {
    const canal = `updater://download/${++descargas}`;
    const dejar = this.puente.listen(canal, (carga) => {
      const evento = leerEvento(carga);
      if (evento) alEvento(evento);
    });
    try {
      await invocar(this.puente, 'updater|download_and_install', { rid, onEvent: canal });
    } finally {
      dejar();
    }
  }
}
