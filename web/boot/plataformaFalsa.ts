import type { PlatformOptions } from './Platform';
import { crearPuenteFalso } from './puenteFalso';

const OPCIONES: PlatformOptions = { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true };

/**
 * For unit tests of the application's helpers: a fresh module graph (call `vi.resetModules` first)
 * whose platform is built over a fake bridge answering `respuestas`, plus what building it asks for
 * (the notification state, and no leftover downloads). Answers the fake bridge and `getPlatform`.
 */
export async function iniciarPlataformaFalsa(respuestas: Record<string, unknown> = {}, opciones = OPCIONES) {
  const falso = crearPuenteFalso({
    'notification|permission_state': 'default',
    'path|resolve_directory': '/tmp',
    'fs|exists': false,
    ...respuestas,
  });
  const { initPlatform, getPlatform } = await import('./plataforma');
  await initPlatform(opciones, falso.puente);
  // The clean-up of old downloads runs in the background; it is over after one turn of the loop.
  await new Promise((resolver) => setTimeout(resolver, 0));
  falso.llamadas.length = 0;
  return { ...falso, getPlatform };
}
