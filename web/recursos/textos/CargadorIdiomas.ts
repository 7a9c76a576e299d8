import type { KeloTranslation } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import type { CargadorTabla, TablaMensajes, TextosModulo } from './TextosModulo';

export type { CargadorTabla, TablaMensajes } from './TextosModulo';

/** Languages whose missing texts fall back to Spanish; every other language falls back to English. */
export const RESPALDO_ESPANOL: readonly string[] = ['es', 'ca', 'eu'];

const logger = new KeloLogger('logic.textos.CargadorIdiomas');

/** The framework's own tables, in Spanish and in English; they hold the same keys. */
export type CargadoresMarco = Readonly<Record<'es' | 'en', CargadorTabla>>;

/**
 * The framework table a language falls back to, under the code it is kept by: one of the two is enough
 * for any language, so only that one is fetched.
 */
const codigoMarco = (codigo: string) => (RESPALDO_ESPANOL.includes(codigo) ? 'marco-es' : 'marco-en');

/** One language's table: the tables of every part that has one, merged. */
function cargarTodas(cargadores: readonly CargadorTabla[]): Promise<TablaMensajes> {
  if (cargadores.length === 1) return cargadores[0]();
  return Promise.all(cargadores.map((cargar) => cargar())).then((tablas) => Object.assign({}, ...tablas));
}

/**
 * Loads the translation tables on demand and builds a language's translation from them and the
 * framework's tables. Each table is loaded at most once at a time; a failed load leaves the
 * language unloaded, so asking again retries it.
 */
export class CargadorIdiomas {
  /** Language code to the loaders of its tables, one for each part of the application. */
  private readonly cargadores = new Map<string, CargadorTabla[]>();
  private readonly cargados = new Map<string, TablaMensajes>();
  private readonly cargando = new Map<string, Promise<void>>();

  constructor(
    tablaEspanola: TablaMensajes,
    cargadores: Readonly<Record<string, CargadorTabla>>,
    marco: CargadoresMarco,
  ) {
    this.cargados.set('es', tablaEspanola);
    this.agregarCargadores(cargadores);
    this.agregarCargadores({ 'marco-es': marco.es, 'marco-en': marco.en });
  }

  /**
   * Adds a part's texts: its Spanish table over the built-in one, and its translations to the tables
   * of their languages. A language already loaded loads again, with the part's table, when next asked.
   */
  agregar({ es, traducciones }: TextosModulo): void {
    this.cargados.set('es', { ...this.cargados.get('es'), ...es });
    this.agregarCargadores(traducciones);
    for (const idioma of Object.keys(traducciones)) this.cargados.delete(idioma.toLowerCase());
  }

  private agregarCargadores(cargadores: Readonly<Record<string, CargadorTabla>>): void {
    for (const [idioma, cargar] of Object.entries(cargadores)) {
      const codigo = idioma.toLowerCase();
      this.cargadores.set(codigo, [...(this.cargadores.get(codigo) ?? []), cargar]);
    }
  }

  getIdiomasNecesarios(idioma: string): string[] {
    const codigo = idioma.toLowerCase();
    if (RESPALDO_ESPANOL.includes(codigo) || codigo === 'en') return [codigo];
    return ['en', codigo];
  }

  /** The tables a language is shown with: its own and its fallbacks, the framework's among them. */
  private tablasNecesarias(idioma: string): string[] {
    return [...this.getIdiomasNecesarios(idioma), codigoMarco(idioma.toLowerCase())];
  }

  estaCargado(idioma: string): boolean {
    return this.tablasNecesarias(idioma).every(
      (codigo) => this.cargados.has(codigo) || !this.cargadores.has(codigo),
    );
  }

  async cargar(idioma: string): Promise<void> {
    await Promise.all(this.tablasNecesarias(idioma).map((codigo) => this.cargarUno(codigo)));
  }

  /** Starts the single load of a language, or joins the one under way; never rejects. */
  cargarUno(idioma: string): Promise<void> {
    const codigo = idioma.toLowerCase();
    const cargadores = this.cargadores.get(codigo);
    if (this.cargados.has(codigo) || !cargadores) return Promise.resolve();
    let carga = this.cargando.get(codigo);
    if (!carga) {
      carga = cargarTodas(cargadores)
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
    const marco = this.cargados.get(codigoMarco(codigo));
    const capas = RESPALDO_ESPANOL.includes(codigo)
      ? [marco, this.cargados.get('es'), this.cargados.get(codigo)]
      : [this.cargados.get('es'), marco, this.cargados.get('en'), this.cargados.get(codigo)];
    return { language: codigo.toUpperCase(), messages: Object.assign({}, ...capas) };
  }
}
