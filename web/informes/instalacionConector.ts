import { bytesABase64 } from '../boot/http/base64';
import { nombreDeDisposicion } from '../boot/descargas/nombresArchivo';
import { invocar, type PuenteAnfitrion } from '../boot/puente';
import { noCacheHeaders } from '../server/rest/CabecerasRest';

/** Where the BI desktop program looks for custom connectors, below the user's documents. */
export const CARPETA_CONECTORES = ['Power BI Desktop', 'Custom Connectors'] as const;
export const NOMBRE_CONECTOR = 'Quorvia.mez';

const EXTENSION_CONECTOR = /\.(?:mez|pqx)$/i;
const CONTROL = /\p{Cc}/u;

/**
 * The name the connector may be written under: the base name of what the server named, when it is a
 * connector file (".mez" or ".pqx"). Anything else is refused, so that no answer can write outside the
 * connector folder or leave a file of another kind there.
 */
export function nombreConectorAdmitido(nombre: string): string | undefined {
  const base = nombre.split(/[/\\]/).pop()?.trim() ?? '';
  if (CONTROL.test(base) || !EXTENSION_CONECTOR.test(base) || /^\.+[^.]*$/.test(base)) return undefined;
  return base;
}

/** What the installation needs of the platform. */
export interface EntornoInstalacion {
  puente: PuenteAnfitrion;
  /** The platform's `http.fetch`, which carries the session's cookies. */
  fetch: (url: string, init: RequestInit) => Promise<Response>;
}

/**
 * Downloads the connector and writes it into the connector folder of the user's documents, which is made
 * with its parents; answers the installed file's path. Rejects on any failure, and writes nothing when the
 * server's answer fails or names a file that is not a connector.
 */
export async function instalarConector(url: string, entorno: EntornoInstalacion): Promise<string> {
  const respuesta = await entorno.fetch(url, { method: 'GET', headers: { ...noCacheHeaders } });
  if (respuesta.status < 200 || respuesta.status > 299) throw new Error(`HTTP ${respuesta.status}`);
  const pedido = nombreDeDisposicion(respuesta.headers.get('content-disposition')) || NOMBRE_CONECTOR;
  const nombre = nombreConectorAdmitido(pedido);
  if (!nombre)
    throw new Error(`El servidor ha dado un nombre de conector no admitido: ${JSON.stringify(pedido)}`);
  const datos = new Uint8Array(await respuesta.arrayBuffer());
  const llamar = (comando: string, args: object) => invocar(entorno.puente, comando, args);
  const documentos = await llamar('path|resolve_directory', { directory: '$DOCUMENT' });
  if (typeof documentos !== 'string' || !documentos) throw new Error('No se conoce la carpeta de documentos');
  const carpeta = (await llamar('path|join', { paths: [documentos, ...CARPETA_CONECTORES] })) as string;
  await llamar('fs|mkdir', { path: carpeta, recursive: true });
  const ruta = (await llamar('path|join', { paths: [documentos, ...CARPETA_CONECTORES, nombre] })) as string;
  await llamar('fs|write_file', { path: ruta, data: bytesABase64(datos) });
  return ruta;
}
