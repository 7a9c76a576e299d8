import { registrosOrganizacion } from '../organizacion/registrosOrganizacion';
import { moduloServidor } from '../server/moduloServidor';
import { registrarModulos } from '../server/modulos/registrarModulos';
import { registrosSesionServidor } from '../server/registrosSesionServidor';

/**
 * Registers the server layer and the organisation as the start and the session's start do (their
 * services, the store, the session's links), for tests of the code that reaches them through the
 * registries.
 */
export function registrarModulosServidor(): void {
  registrarModulos([
    moduloServidor,
    { nombre: 'servidor, con la sesión', ...registrosSesionServidor },
    { nombre: 'organizacion, con la sesión', ...registrosOrganizacion },
  ]);
}
