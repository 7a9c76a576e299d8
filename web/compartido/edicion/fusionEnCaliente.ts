import { KeloObject } from '../../kelo/util/KeloObject';

/**
 * The record a form shows when a new version of its record arrives while the user edits it: the new
 * version, except that every field whose form value differs from the version the form was filled with
 * (the user's pending edit) keeps the form value. Fields the user did not touch take the new values.
 */
export function fusionEnCaliente<T extends object>(formulario: T, anterior: T, nueva: T): T {
  const fusion = { ...nueva } as Record<string, unknown>;
  const enFormulario = formulario as Record<string, unknown>;
  const enAnterior = anterior as Record<string, unknown>;
  for (const campo of Object.keys(enFormulario)) {
    const valor = enFormulario[campo];
    if (typeof valor === 'function') continue;
    if (!KeloObject.deepEqual(valor, enAnterior[campo])) fusion[campo] = KeloObject.deepClone(valor);
  }
  return fusion as T;
}
