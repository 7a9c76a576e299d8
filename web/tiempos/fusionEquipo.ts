import type { MiembroEquipo } from './entidades/MiembroEquipo';

/**
 * The team a screen shows when the stored team changed while the user edited it, person by person:
 * where the user's entry differs from the one loaded (added, removed or with another role) the user's
 * stands, elsewhere the stored one. Members keep the order of the user's list, new stored ones after.
 */
export function fusionarEquipo(
  usuario: readonly MiembroEquipo[],
  cargado: readonly MiembroEquipo[],
  servidor: readonly MiembroEquipo[],
): MiembroEquipo[] {
  const porPersona = (lista: readonly MiembroEquipo[]) => new Map(lista.map((m) => [m.idPersonal, m]));
  const deUsuario = porPersona(usuario);
  const deCargado = porPersona(cargado);
  const deServidor = porPersona(servidor);
  const editado = (id: number) => deUsuario.get(id)?.rol !== deCargado.get(id)?.rol;
  const personas = new Set([...deUsuario.keys(), ...deServidor.keys()]);
  return [...personas]
    .map((id) => (editado(id) ? deUsuario.get(id) : deServidor.get(id)))
    .filter((m): m is MiembroEquipo => !!m)
    .map((m) => ({ ...m }));
}
