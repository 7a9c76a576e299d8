/** Member ids as a group keeps them: each once, none of 0 or below, and only those that exist. */
export function miembrosValidos(ids: readonly number[], existe: (id: number) => boolean): number[] {
  return [...new Set(ids)].filter((id) => id > 0 && existe(id));
}

/**
 * The members a form shows when the stored group changed while the user edited it: the new stored
 * members, with the user's additions and removals (the form against the members it was filled with)
 * made again on them.
 */
export function reproducirMiembros(
  formulario: readonly number[],
  anterior: readonly number[],
  nueva: readonly number[],
): number[] {
  const antes = new Set(anterior);
  const ahora = new Set(formulario);
  const quitados = new Set(anterior.filter((id) => !ahora.has(id)));
  const puestos = formulario.filter((id) => !antes.has(id));
  return [...new Set([...nueva.filter((id) => !quitados.has(id)), ...puestos])];
}
