import { KeloI18n } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';

type Nombres = Record<string, string>;

// Generated modules (tools/generar_nombres_regiones.mjs), each its own chunk: nothing is fetched before
// a screen asks for region names.
const propios = () => import('./regiones/nombres').then((m) => m.nombres);
const porIdioma = import.meta.glob<Record<string, Nombres | undefined>>('./regiones/nombres-*.ts');

const logger = new KeloLogger('logic.preferencias.regiones');

let nombres: Nombres | undefined;
const traducidos = new Map<string, Nombres>();
const cargas = new Map<string, Promise<void>>();

const idiomaActual = () => KeloI18n.getLoadedLanguage().toLowerCase();

async function cargar(idioma: string): Promise<void> {
  const importar = porIdioma[`./regiones/nombres-${idioma}.ts`];
  const [base, modulo] = await Promise.all([nombres ?? propios(), importar?.()]);
  nombres = base;
  traducidos.set(idioma, modulo?.[`nombres_${idioma}`] ?? {});
}

/**
 * Loads the region names for the current language (once; a failed load is logged and tried again on the
 * next call). Screens that list regions wait for it before asking for names.
 */
export function cargarNombresRegiones(idioma = idiomaActual()): Promise<void> {
  if (nombres && traducidos.has(idioma)) return Promise.resolve();
  let carga = cargas.get(idioma);
  if (!carga) {
    carga = cargar(idioma)
      .catch((error: unknown) => logger.error('No se han podido cargar los nombres de las regiones', error))
      .finally(() => cargas.delete(idioma));
    cargas.set(idioma, carga);
  }
  return carga;
}

/**
 * The name of an ISO 3166-2 subdivision ("ES-CT") in the current language where its translation names
 * it, else in the region's own language; the code itself when there is no entry or nothing is loaded.
 */
export function getRegionName(codigo: string): string {
  const clave = (codigo ?? '').trim().toUpperCase();
  return traducidos.get(idiomaActual())?.[clave] ?? nombres?.[clave] ?? codigo;
}

/** The country part of a subdivision code ("ES" of "ES-CT"). */
export function getRegionCountry(codigo: string): string {
  return (codigo ?? '').split('-')[0];
}
