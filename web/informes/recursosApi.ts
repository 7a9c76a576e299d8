import { getPlatform } from '../boot/plataforma';
import { KeloDate } from '../kelo/util/KeloDate';
import { ServicioCore } from '../server/core/ServicioCore';
import { noCacheHeaders } from '../server/rest/CabecerasRest';

/** The server resources of the API screens, by their keys. */
export const RecursoApi = {
  INFO: 'QUORVIA_INFO_API',
  CONECTOR: 'QUORVIA_CONNECTOR',
  PLANTILLA: 'QUORVIA_POWERBI_TEMPLATE',
  GUIA_OAUTH2: 'QUORVIA_OAUTH2_API',
} as const;

export const urlRecursoApi = (clave: (typeof RecursoApi)[keyof typeof RecursoApi]) =>
  ServicioCore.getUrlRecurso(clave);

/** The dates of the connector and of the template. */
export interface FechasPowerBi {
  conector?: Date;
  plantilla?: Date;
}

/** A "yyyy-MM-dd" date or "yyyy-MM-dd HH:mm:ss" timestamp of the document; nothing when absent or unreadable. */
function fechaDe(documento: Document, elemento: string): Date | undefined {
  const texto = documento.querySelector(`info_api > ${elemento} > fecha`)?.textContent?.trim() ?? '';
  return KeloDate.parseDateTime(texto, 'yyyy-MM-dd HH:mm:ss') ?? KeloDate.parseDate(texto, 'yyyy-MM-dd');
}

/** The dates the server's information document gives; none when it cannot be read. */
export async function leerFechasPowerBi(): Promise<FechasPowerBi> {
  try {
    const respuesta = await getPlatform().http.fetch(urlRecursoApi(RecursoApi.INFO), {
      method: 'GET',
      headers: { ...noCacheHeaders },
    });
    if (!respuesta.ok) return {};
    const documento = new DOMParser().parseFromString(await respuesta.text(), 'application/xml');
    return {
      conector: fechaDe(documento, 'conector_power_bi'),
      plantilla: fechaDe(documento, 'plantilla_power_bi'),
    };
  } catch {
    return {};
  }
}
