import type { Entidad } from '../Entidad';

/**
 * Fills a record from data keeping only the given defaults: the editable organisation records built from
 * the server's data carry the fields the data has, and no others.
 */
export function rellenarSinDefectos<T extends Entidad>(
  registro: T,
  datos: object,
  defectos: readonly string[] = [],
): T {
  const campos = registro as unknown as Record<string, unknown>;
  for (const campo of Object.keys(campos)) if (!defectos.includes(campo)) delete campos[campo];
  return registro.update(datos);
}
