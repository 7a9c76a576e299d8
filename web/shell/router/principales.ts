import { Modulo } from '../../server/acceso/Modulo';
import { enlacesRouter } from './EnlacesRouter';
import { moduloRutaPrincipal } from './tablaRutas';

// Which principal panels the user has: asked by the toolbar and the switch before any panel's code loads.

/** A principal route whose module the user has; false for any other code. */
export function principalDisponible(codigo: string): boolean {
  const modulo = moduloRutaPrincipal(codigo);
  return modulo !== undefined && enlacesRouter.moduloActivadoUsuario(modulo);
}

/** The workday register has something to show: the user's own clock-in, or validations. */
export function jornadaDisponible(): boolean {
  return (
    enlacesRouter.moduloActivadoUsuario(Modulo.FICHAJE) &&
    (enlacesRouter.fichajeConfigurado() || enlacesRouter.tengoAsignadasValidaciones())
  );
}
