/** A small JSON key-value store over the web view's local storage. */
export class LocalStorageStore {
  constructor(private readonly almacen: Storage = globalThis.localStorage) {}

  /** The parsed value; null when the key is absent or empty. A text that is not JSON throws. */
  get<T = unknown>(key: string): T | null {
    const texto = this.almacen.getItem(key);
    return texto ? (JSON.parse(texto) as T) : null;
  }

  set(key: string, value: unknown): void {
    this.almacen.setItem(key, JSON.stringify(value));
  }

  remove(key: string): void {
    this.almacen.removeItem(key);
  }
}
