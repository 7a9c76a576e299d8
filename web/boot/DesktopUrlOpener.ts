import { invocar, type PuenteAnfitrion } from './puente';

export type DestinoUrl = 'auto' | 'internal' | 'external';

const CON_ESQUEMA = /^[a-z][a-z0-9+.-]*:/i;

/** Opens links: in the page itself for "internal", otherwise in the system's browser. */
export class DesktopUrlOpener {
  constructor(
    private readonly puente: PuenteAnfitrion,
    private readonly navegar: (url: string) => void = (url) => globalThis.location.assign(url),
  ) {}

  async openUrl({ url, target = 'auto' }: { url: string; target?: DestinoUrl }): Promise<void> {
    if (target === 'internal') {
      this.navegar(url);
      return;
    }
    await invocar(this.puente, 'opener|open_url', { url: this.normalizarUrl(url) });
  }

  /** A link as the system's browser needs it: a protocol-relative or bare address gets https. */
  normalizarUrl(url: string): string {
    const texto = url.trim();
    if (!texto) return '';
    if (texto.startsWith('//')) return `https:${texto}`;
    if (CON_ESQUEMA.test(texto)) return texto;
    return `https://${texto}`;
  }
}
