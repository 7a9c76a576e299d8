import type { Datos } from '../server/registros/organizacion/Datos';
import type { Fiesta } from '../server/registros/organizacion/Fiesta';
import { FestivoImportable } from './entidades/FestivoImportable';

/** The country and region the importer starts from: the calendar's first stored code, else the locale's country. */
export function paisYRegionIniciales(
  region: string | null | undefined,
  paisLocale: string,
): { pais: string; region: string } {
  const primera = (region ?? '').split(';')[0]?.trim().toUpperCase() ?? '';
  if (!primera) return { pais: paisLocale.toUpperCase(), region: '' };
  const [pais = ''] = primera.split('-');
  return { pais, region: primera.includes('-') ? primera : '' };
}

/** The region codes the holidays name, and the preselected one, each once and sorted. */
export function regionesDe(festivos: readonly FestivoImportable[], preseleccionada = ''): string[] {
  const codigos = new Set(festivos.flatMap((f) => f.region ?? []));
  if (preseleccionada) codigos.add(preseleccionada);
  return [...codigos].sort();
}

/** The holidays of the whole country and those whose regions include the chosen one, by date. */
export function festivosDeRegion(
  festivos: readonly FestivoImportable[],
  region: string,
): FestivoImportable[] {
  return festivos
    .filter((f) => !f.region?.length || (!!region && f.region.includes(region)))
    .sort((a, b) => a.fecha.localeCompare(b.fecha));
}

/** The chosen holidays as holidays of the calendar, without a date it already has or one chosen twice. */
export function fiestasAImportar(
  elegidos: readonly FestivoImportable[],
  existentes: readonly Datos<Fiesta>[],
  idCalendario: number,
): Fiesta[] {
  const fechas = new Set(existentes.map((f) => f.fechaInicio));
  const resultado: Fiesta[] = [];
  for (const f of elegidos) {
    if (!f.fecha || fechas.has(f.fecha)) continue;
    fechas.add(f.fecha);
    resultado.push(new FestivoImportable(f).toFiesta(idCalendario));
  }
  return resultado;
}
