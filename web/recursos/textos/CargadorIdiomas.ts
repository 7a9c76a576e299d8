import type { KeloTranslation } from '../../kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { KeloLogger } from '../../kelo/logger/KeloLogger';

export type TablaMensajes = Record<string, string>;
export type CargadorTabla = () => Promise<TablaMensajes>;

/** Languages whose missing texts fall back to Spanish; every other language falls back to English. */
export const RESPALDO_ESPANOL: readonly string[] = ['es', 'ca', 'eu'];

const logger = new KeloLogger('logic.textos.CargadorIdiomas');

/**
 * Loads the translation tables on demand and builds a language's translation from them and the
 * framework's tables. Each table is loaded at most once at a time; a failed load leaves the
 * language unloaded, so asking again retries it.
 */
export class CargadorIdiomas {
  private readonly cargadores: ReadonlyMap<string, CargadorTabla>;
  private readonly cargados = new Map<string, TablaMensajes>();
  private readonly cargando = new Map<string, Promise<void>>();

  constructor(tablaEspanola: TablaMensajes, cargadores: Record<string, CargadorTabla>) {
    this.cargadores = new Map(
      Object.entries(cargadores).map(([idioma, cargar]) => [idioma.toLowerCase(), cargar]),
    );
    this.cargados.set('es', tablaEspanola);
  }

  getIdiomasNecesarios(idioma: string): string[] {
    const codigo = idioma.toLowerCase();
    if (RESPALDO_ESPANOL.includes(codigo) || codigo === 'en') return [codigo];
    return ['en', codigo];
  }

  estaCargado(idioma: string): boolean {
    return this.getIdiomasNecesarios(idioma).every(
      (codigo) => this.cargados.has(codigo) || !this.cargadores.has(codigo),
    );
  }

  async cargar(idioma: string): Promise<void> {
    await Promise.all(this.getIdiomasNecesarios(idioma).map((codigo) => this.cargarUno(codigo)));
  }

  /** Starts the single load of a language, or joins the one under way; never rejects. */
  cargarUno(idioma: string): Promise<void> {
    const codigo = idioma.toLowerCase();
    const cargar = this.cargadores.get(codigo);
    if (this.cargados.has(codigo) || !cargar) return Promise.resolve();
    let carga = this.cargando.get(codigo);
    if (!carga) {
      carga = cargar()
        .then((tabla) => this.registrar(codigo, tabla))
        .catch((error: unknown) =>
          logger.error(`No se ha podido cargar el idioma '${codigo}': ${String(error)}`),
        )
        .finally(() => this.cargando.delete(codigo));
      this.cargando.set(codigo, carga);
    }
    return carga;
  }

  registrar(idioma: string, tabla: TablaMensajes): void {
    this.cargados.set(idioma.toLowerCase(), tabla);
  }

  /** The language's texts merged over its fallbacks; tables not loaded yet are left out. */
  getTraduccion(idioma: string): KeloTranslation | undefined {
    if (!idioma) return undefined;
    const codigo = idioma.toLowerCase();
    const capas = RESPALDO_ESPANOL.includes(codigo)
      ? [keloMessagesEs, this.cargados.get('es'), this.cargados.get(codigo)]
      : [
          keloMessagesEs,
          this.cargados.get('es'),
          keloMessagesEn,
          this.cargados.get('en'),
          this.cargados.get(codigo),
        ];
    return { language: codigo.toUpperCase(), messages: Object.assign({}, ...capas) };
  }
}
