import { invocar, type PuenteAnfitrion } from './puente';

export const EVENTO_ENLACE_NUEVO = 'deep-link://new-url';

/** What the host hands over as links: a list of texts, or null when there are none. */
function enlacesDe(carga: unknown): string[] {
  if (carga === null || carga === undefined) return [];
  if (!Array.isArray(carga)) throw new Error('The host sent links that are not a list.');
  return carga.filter((enlace): enlace is string => typeof enlace === 'string');
}

/** The page side of the host's deep-link service. */
export class ServicioDeepLinks {
  constructor(private readonly puente: PuenteAnfitrion) {}

  /** The links the program started with, or the last ones handed over; reading does not consume them. */
  async getCurrent(): Promise<string[]> {
    return enlacesDe(await invocar(this.puente, 'deep-link|get_current'));
  }

  /** Calls `alRecibir` with every list of links handed over from now on; answers the unsubscribe. */
  async onOpenUrl(alRecibir: (enlaces: string[]) => void): Promise<() => void> {
    return this.puente.listen(EVENTO_ENLACE_NUEVO, (carga) => alRecibir(enlacesDe(carga)));
  }
}
