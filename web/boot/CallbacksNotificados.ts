const CLAVE = 'oauthCallbacksNotificados';

type Almacen = Pick<Storage, 'getItem' | 'setItem'>;

/** The window's session storage: it outlives reloads and ends with the window, that is with the run. */
function almacenDeSesion(): Almacen | undefined {
  try {
    return globalThis.sessionStorage ?? undefined;
  } catch {
    return undefined;
  }
}

async function huella(texto: string): Promise<string> {
  const resumen = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(texto));
  return Array.from(new Uint8Array(resumen), (b) => b.toString(16).padStart(2, '0')).join('');
}

/**
 * The sign-on callbacks already reported in this window. The host keeps handing out the link the program
 * started with, so without this a reload (signing out reloads the page) would sign the user in again.
 * Links carry the remember-me token: only their SHA-256 is kept.
 */
export class CallbacksNotificados {
  private readonly huellas = new Set<string>();

  constructor(private readonly almacen: Almacen | undefined = almacenDeSesion()) {
    for (const h of this.leer()) this.huellas.add(h);
  }

  /** True the first time a link is seen in this window; the link is remembered from then on. */
  async primeraVez(enlace: string): Promise<boolean> {
    const h = await huella(enlace);
    if (this.huellas.has(h)) return false;
    this.huellas.add(h);
    try {
      this.almacen?.setItem(CLAVE, JSON.stringify([...this.huellas]));
    } catch {
      // Storage full or refused: this page still remembers it.
    }
    return true;
  }

  private leer(): string[] {
    try {
      const lista: unknown = JSON.parse(this.almacen?.getItem(CLAVE) ?? '[]');
      return Array.isArray(lista) ? lista.filter((h): h is string => typeof h === 'string') : [];
    } catch {
      return [];
    }
  }
}
