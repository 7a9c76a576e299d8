import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import type { DatosPersona } from '../../server/registros/StoreCompartido';

export const TITULO_APLICACION = 'Quorvia';

/** The native window's title: the product alone while nobody is signed in, else the server and the user. */
export function tituloVentana(
  usuario: Pick<DatosPersona, 'nombre' | 'apellido1' | 'apellido2' | 'email'> | null | undefined,
  descripcionServidor: string,
): string {
  if (!usuario) return TITULO_APLICACION;
  const nombre = AbsLogicaCore.getNombreNatural(usuario);
  return `${TITULO_APLICACION} ${descripcionServidor} - ${nombre} - ${usuario.email ?? ''}`;
}
