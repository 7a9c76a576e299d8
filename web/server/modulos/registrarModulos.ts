import { cargadorIdiomas } from '../../recursos/textos/cargadoresIdiomas';
import { servicioCoreRegistry, servicioOrganizacionRegistry } from '../registros/registros';
import { registrarEnlacesSesion } from '../sesion/EnlacesSesion';
import { registrarExtensionesStore } from '../store/extensionesStore';
import type { ModuloAplicacion } from './ModuloAplicacion';

/** Registers the parts of the application, in their order: a later part's registration wins. */
export function registrarModulos(modulos: readonly ModuloAplicacion[]): void {
  for (const modulo of modulos) {
    if (modulo.servicios?.core) servicioCoreRegistry.register(modulo.servicios.core);
    if (modulo.servicios?.organizacion) servicioOrganizacionRegistry.register(modulo.servicios.organizacion);
    if (modulo.extensionesStore) registrarExtensionesStore(modulo.extensionesStore);
    if (modulo.enlacesSesion) registrarEnlacesSesion(modulo.enlacesSesion);
    if (modulo.textos) cargadorIdiomas.agregar(modulo.textos);
    modulo.registrar?.();
  }
}
