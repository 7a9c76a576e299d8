import { CallbacksNotificados } from './CallbacksNotificados';
import type { OAuthCallback, PlatformOAuthCallbackListener } from './Platform';
import type { ServicioDeepLinks } from './ServicioDeepLinks';

const PREFIJO = '[oauth]';

/** A link as it may be logged: its query and fragment carry the tokens. */
function sinConsulta(enlace: string): string {
  return enlace.replace(/[?#][\s\S]*$/, '');
}

/**
 * The sign-on callback of a link ("<protocolo>//auth/callback?…"), or undefined for any other link.
 * `protocolo` is the scheme with its colon, as URLs give it ("quorvia:").
 */
export function leerOAuthCallback(enlace: string, protocolo: string): OAuthCallback | undefined {
  let url: URL;
  try {
    url = new URL(enlace);
  } catch (error) {
    // The engine's message may quote the whole link; its kind is enough to tell what went wrong.
    console.error(
      `${PREFIJO} URL deep link no válida:`,
      sinConsulta(enlace),
      (error as Error)?.name ?? error,
    );
    return undefined;
  }
  if (url.protocol !== protocolo.toLowerCase() || url.host !== 'auth' || url.pathname !== '/callback')
    return undefined;
  const parametro = (nombre: string) => url.searchParams.get(nombre) ?? undefined;
  return {
    originalUrl: enlace,
    uri: parametro('uri'),
    yqid: parametro('yqid'),
    rmt: parametro('rmt'),
    error: parametro('error'),
    errorDescription: parametro('error_description'),
    search: parametro('search'),
  };
}

/**
 * Reports the end of a single sign-on: every sign-on callback link the program received or receives, each
 * at most once per run of the program (a reload of the page does not report it again).
 */
export class DesktopOAuthCallbackListener implements PlatformOAuthCallbackListener {
  constructor(
    private readonly protocolo: string,
    private readonly enlaces: ServicioDeepLinks,
    private readonly notificados: CallbacksNotificados = new CallbacksNotificados(),
  ) {}

  async startListening(callback: (callback: OAuthCallback) => void): Promise<() => void> {
    // Links are handled one list after another, so that the same link delivered twice is reported once.
    let cola = Promise.resolve();
    const atender = (lista: readonly string[]) =>
      (cola = cola
        .then(() => this.notificar(lista, callback))
        .catch((error) => console.error(`${PREFIJO} Error al atender un enlace:`, error)));

    try {
      await atender(await this.enlaces.getCurrent());
    } catch (error) {
      console.error(`${PREFIJO} Error en getCurrent()`, error);
    }
    try {
      return await this.enlaces.onOpenUrl((lista) => void atender(lista));
    } catch (error) {
      console.error(`${PREFIJO} Error en onOpenUrl()`, error);
      return () => {};
    }
  }

  private async notificar(lista: readonly string[], callback: (callback: OAuthCallback) => void) {
    for (const enlace of lista) {
      const leido = leerOAuthCallback(enlace, this.protocolo);
      if (leido && (await this.notificados.primeraVez(enlace))) callback(leido);
    }
  }
}
