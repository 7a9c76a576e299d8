import type { Entidad } from '../../server/registros/Entidad';

/** The record with every field that is absent or null taken from the empty record of its screen. */
export function completarConDefecto<T extends Entidad>(entidad: T, porDefecto: T): T {
  const campos = entidad as unknown as Record<string, unknown>;
  for (const [campo, valor] of Object.entries(porDefecto.obj()))
    if (campos[campo] === undefined || campos[campo] === null) campos[campo] = valor;
  return entidad;
}
