import { moduloOrganizacion } from '../organizacion/moduloOrganizacion';
import { moduloServidor } from '../server/moduloServidor';
import { registrarModulos } from '../server/modulos/registrarModulos';

/**
 * Registers the server layer and the organisation as the start does (their services, the store, the
 * session's links), for tests of the code that reaches them through the registries.
 */
export function registrarModulosServidor(): void {
  registrarModulos([moduloServidor, moduloOrganizacion]);
}
