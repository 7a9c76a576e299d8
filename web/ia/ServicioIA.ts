import { getPlatform } from '../boot/plataforma';
import { InfoServidorApp } from '../boot/InfoServidor';
import { translate } from '../kelo/i18n/KeloI18n';
import { cabecerasRest, noCacheHeaders } from '../server/rest/CabecerasRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import { ContextoIA } from './entidades/ContextoIA';
import { leerStream, type AlTrozo } from './lecturaStream';

const { JSON: J, BOOL } = TipoRespuestaRest;

export type ParametrosIA = Record<string, unknown> | unknown[] | string;

/** The parameters as the form field carries them: JSON text, unless given as text already. */
const textoParametros = (parametros: ParametrosIA) =>
  typeof parametros === 'string' ? parametros : JSON.stringify(parametros);

function formulario(campos: Record<string, string>, archivos: readonly File[] = []): FormData {
  const datos = new FormData();
  for (const [campo, valor] of Object.entries(campos)) datos.append(campo, valor);
  for (const archivo of archivos) datos.append('files', archivo, archivo.name);
  return datos;
}

/** The error of an unsuccessful stream answer, from what its body says. */
async function errorDeRespuesta(respuesta: Response): Promise<ResultadoRest> {
  const texto = (await respuesta.text().catch(() => '')).trim();
  let valor: unknown;
  try {
    valor = JSON.parse(texto);
  } catch {
    valor = undefined;
  }
  const detalle =
    typeof valor === 'object' && valor !== null ? (valor as { detail?: unknown }).detail : undefined;
  const resultado =
    detalle !== undefined && detalle !== null
      ? new ResultadoRest(typeof detalle === 'string' ? detalle : JSON.stringify(detalle))
      : valor !== undefined
        ? new ResultadoRest(valor)
        : new ResultadoRest(texto || `Error HTTP ${respuesta.status}`);
  resultado.status = respuesta.status;
  return resultado;
}

/** The assistant's output of a one-piece answer, parsed; {"data": x} alone stands for x. */
export function salidaJson(respuesta: unknown): unknown {
  const mensaje = (respuesta as { mensaje?: unknown } | null | undefined)?.mensaje;
  if (typeof mensaje !== 'string' || !mensaje.trim()) {
    throw new ResultadoRest().set(
      undefined,
      translate('LA_RESPUESTA_DE_VARNOK_IA_NO_CONTIENE_UN_MENSAJE_JSON'),
    );
  }
  let valor: unknown;
  try {
    valor = JSON.parse(mensaje);
  } catch {
    throw new ResultadoRest().set(
      undefined,
      translate('NO_SE_HA_PODIDO_INTERPRETAR_LA_RESPUESTA_JSON_DE_VARNOK_IA'),
    );
  }
  if (typeof valor === 'object' && valor !== null && !Array.isArray(valor)) {
    const claves = Object.keys(valor);
    if (claves.length === 1 && claves[0] === 'data') return (valor as { data: unknown }).data;
  }
  return valor;
}

/**
 * The client of the server's AI service: one operation per endpoint, no state (the AI session lives on
 * the server, tied to the user's session by its cookies). Answers come whole as JSON, or as a stream of
 * newline-delimited JSON messages handed piece by piece to the caller.
 */
export class ServicioIA extends ServicioRest {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/yq_varnokia`;
  }

  static override interceptor = ResponseInterceptor;

  static async getContextos(): Promise<ContextoIA[]> {
    const lista = await this.pedir<Partial<ContextoIA>[]>('GET', '/contextos', J, undefined, undefined);
    return (Array.isArray(lista) ? lista : []).map((datos) => new ContextoIA(datos));
  }

  static async getContexto(codigo: string): Promise<ContextoIA> {
    const datos = await this.pedir<Partial<ContextoIA>>(
      'GET',
      `/contextos/${segmento(codigo)}`,
      J,
      undefined,
      undefined,
    );
    return new ContextoIA(datos);
  }

  static async abrirSesion(): Promise<boolean> {
    return (
      (await this.pedir<boolean>('POST', '/abrirSesion', BOOL, undefined, undefined, { conjunto: null })) ===
      true
    );
  }

  static setSesionContexto(codigo: string, parametros: ParametrosIA = {}): Promise<unknown> {
    return this.pedir('POST', '/setSesionContexto', J, undefined, undefined, {
      conjunto: null,
      cuerpo: formulario({ codigoContexto: codigo, parametros: textoParametros(parametros) }),
    });
  }

  /** A self-contained question to a context, answered in one piece: the assistant's output parsed. */
  static async preguntarConContextoJson(
    codigo: string,
    mensaje: string | undefined,
    parametros: ParametrosIA = {},
    archivos: readonly File[] = [],
  ): Promise<unknown> {
    const respuesta = await this.pedir('POST', '/preguntar_con_contexto', J, undefined, undefined, {
      conjunto: null,
      cuerpo: formulario(
        { codigoContexto: codigo, parametros: textoParametros(parametros), mensaje: mensaje ?? '' },
        archivos,
      ),
    });
    return salidaJson(respuesta);
  }

  /** Selects the session's context and streams its opening answer. */
  static setSesionContextoStream(
    codigo: string,
    parametros: ParametrosIA,
    alTrozo: AlTrozo,
    alFin: () => unknown,
  ): Promise<void> {
    const cuerpo = formulario({ codigoContexto: codigo, parametros: textoParametros(parametros) });
    return this.stream('/setSesionContextoStream', cuerpo, alTrozo, alFin);
  }

  /** Streams the answer to a question in the session's current context. */
  static preguntarStream(
    mensaje: string | undefined,
    alTrozo: AlTrozo,
    alFin: () => unknown,
    archivos: readonly File[] = [],
  ): Promise<void> {
    return this.stream('/preguntarStream', formulario({ mensaje: mensaje ?? '' }, archivos), alTrozo, alFin);
  }

  private static async stream(
    ruta: string,
    cuerpo: FormData,
    alTrozo: AlTrozo,
    alFin: () => unknown,
  ): Promise<void> {
    let respuesta: Response;
    try {
      respuesta = await getPlatform().http.fetch(this.getUrlEndpoint(ruta), {
        method: 'POST',
        headers: cabecerasRest(noCacheHeaders),
        body: cuerpo,
      });
    } catch (error) {
      throw new ResultadoRest().set(undefined, error instanceof Error ? error.message : String(error), 0);
    }
    if (!respuesta.ok) throw await errorDeRespuesta(respuesta);
    await leerStream(respuesta, alTrozo, alFin);
  }
}
