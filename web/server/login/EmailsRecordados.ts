import type { LocalStorageStore } from '../../boot/LocalStorageStore';

type Almacen = Pick<LocalStorageStore, 'get' | 'set'>;

const igual = (a: string, b: string) => a.toLowerCase() === b.toLowerCase();

/**
 * The e-mails that signed in on this device: the last one, and a list of up to `maximo`, the most recent
 * first, each once whatever its case. They live in the web view's local storage.
 */
export class EmailsRecordados {
  constructor(
    private readonly almacen: () => Almacen,
    private readonly claveUltimo: string,
    private readonly claveLista: string,
    private readonly maximo: number,
  ) {}

  getUltimoEmail(): string {
    const valor = this.leer(this.claveUltimo);
    return typeof valor === 'string' ? valor : '';
  }

  /** An unreadable or non-array value counts as empty; entries that are not texts are dropped. */
  getUltimosEmails(): string[] {
    const valor = this.leer(this.claveLista);
    return Array.isArray(valor) ? valor.filter((e): e is string => typeof e === 'string') : [];
  }

  /** Keeps the e-mail as the last one (an empty one too) and, when not empty, first in the list. */
  setUltimoEmail(email: string): void {
    const texto = email.trim();
    const almacen = this.almacen();
    almacen.set(this.claveUltimo, texto);
    if (!texto) return;
    const lista = [texto, ...this.getUltimosEmails().filter((e) => !igual(e, texto))];
    almacen.set(this.claveLista, lista.slice(0, this.maximo));
  }

  /**
   * The remembered e-mail that completes the typed text: the first that starts with it, whatever the
   * case. With `siguiente`, when that one is already the typed text, the one after it (the last wraps to
   * the first), so that repeating the request walks the list. Empty when nothing matches.
   */
  proponerEmail(tecleado: string, siguiente: boolean): string {
    if (!tecleado && !siguiente) return '';
    const lista = this.getUltimosEmails();
    const inicio = tecleado.toLowerCase();
    const indice = lista.findIndex((e) => e.toLowerCase().startsWith(inicio));
    if (indice < 0) return '';
    if (siguiente && igual(lista[indice], tecleado)) return lista[(indice + 1) % lista.length];
    return lista[indice];
  }

  private leer(clave: string): unknown {
    try {
      return this.almacen().get(clave);
    } catch {
      return undefined;
    }
  }
}
