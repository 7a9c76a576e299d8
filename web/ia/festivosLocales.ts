import type { FestivoLocalIA } from '../compartido/ia/usosIA';
import { fechaReal } from './fechaReal';
import { ServicioIA } from './ServicioIA';

export const CONTEXTO_FESTIVOS = 'IMPORTAR_FESTIVOS';
/** As long as a holiday's description may be. */
export const LONGITUD_NOMBRE_FESTIVO = 50;

/** The question for a town's holidays, as the holiday context expects it. */
export const preguntaFestivos = (lugar: string, pais: string, anio: number) =>
  `Indica los festivos locales de ${lugar} en el páís con código ${pais} para el año ${anio}.`;

function elementosDe(respuesta: unknown): unknown[] {
  if (Array.isArray(respuesta)) return respuesta;
  const festivos = (respuesta as { festivos?: unknown } | null | undefined)?.festivos;
  return Array.isArray(festivos) ? festivos : [];
}

/**
 * The local holidays the AI proposes for a town in a year, as importable holidays of that country. Only
 * real dates of the year asked for are taken, and names are cut to what a holiday's description holds:
 * an answer is a proposal to check, not data to store as it comes.
 */
export async function getFestivosLocalesImportables(
  anio: number,
  pais: string,
  lugar: string,
): Promise<FestivoLocalIA[]> {
  const sitio = (lugar ?? '').trim();
  if (!sitio || !pais || !(anio > 0)) return [];
  const respuesta = await ServicioIA.preguntarConContextoJson(
    CONTEXTO_FESTIVOS,
    preguntaFestivos(sitio, pais, anio),
    {},
  );
  return elementosDe(respuesta).flatMap((e) => {
    const { fecha, nombre } = (e ?? {}) as { fecha?: unknown; nombre?: unknown };
    if (typeof fecha !== 'string' || typeof nombre !== 'string') return [];
    const texto = nombre.trim().slice(0, LONGITUD_NOMBRE_FESTIVO).trim();
    if (!texto || !fechaReal(fecha, anio)) return [];
    return [{ periodo: anio, fecha, nombre: texto, nacional: false, local: true, pais, region: undefined }];
  });
}
