import type { EstadoSliceFichaje } from '../server/store/slices/fichajeSlice';

// The two questions the router asks from the start, over the plain slice: kept apart from the records so
// that the start path carries nothing more of clock-in.

/** The user's own settings name a group. */
export function fichajeConfigurado(fichaje: EstadoSliceFichaje): boolean {
  return Number(fichaje.configuracionPersonalFichaje?.idGrupo ?? 0) > 0;
}

/** The user has validation steps assigned. */
export function tieneValidaciones(fichaje: EstadoSliceFichaje): boolean {
  return (fichaje.misValidaciones ?? []).length > 0;
}
