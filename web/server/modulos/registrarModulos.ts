import { KeloI18n } from '../../kelo/i18n/KeloI18n';
import { cargadorIdiomas } from '../../recursos/textos/cargadoresIdiomas';
import { setQuorviaLanguage } from '../preferencias/idiomas';
import { servicioCoreRegistry, servicioOrganizacionRegistry } from '../registros/registros';
import { registrarEnlacesSesion } from '../sesion/EnlacesSesion';
import { registrarExtensionesStore } from '../store/extensionesStore';
import type { ModuloAplicacion, RegistrosModulo } from './ModuloAplicacion';

function registrar(registros: RegistrosModulo): void {
  if (registros.servicios?.core) servicioCoreRegistry.register(registros.servicios.core);
  if (registros.servicios?.organizacion)
    servicioOrganizacionRegistry.register(registros.servicios.organizacion);
  if (registros.extensionesStore) registrarExtensionesStore(registros.extensionesStore);
  if (registros.enlacesSesion) registrarEnlacesSesion(registros.enlacesSesion);
  if (registros.textos) cargadorIdiomas.agregar(registros.textos);
  registros.registrar?.();
}

/** The parts registered at start, whose session parts `registrarModulosDeSesion` fetches. */
let registrados: readonly ModuloAplicacion[] = [];

/** Registers the parts of the application at start, in their order: a later part's registration wins. */
export function registrarModulos(modulos: readonly ModuloAplicacion[]): void {
  registrados = [...registrados, ...modulos];
  for (const modulo of modulos) registrar(modulo);
}

let generales: Promise<void> | undefined;

/**
 * Adds the general texts, which the start leaves out; only the first call fetches them, and a failed
 * fetch is tried again by the next.
 */
function agregarTextosGenerales(): Promise<void> {
  generales ??= import('../../recursos/textos/textos')
    .then(({ textosGenerales }) => cargadorIdiomas.agregar(textosGenerales))
    .catch((error: unknown) => {
      generales = undefined;
      throw error;
    });
  return generales;
}

/** The general texts added once the login shows, and the language shown again with them. */
export async function registrarTextosGenerales(): Promise<void> {
  await agregarTextosGenerales();
  await setQuorviaLanguage(KeloI18n.getLoadedLanguage());
}

let deSesion: Promise<void> | undefined;

/**
 * Fetches and registers what the registered parts register once a session starts, in their order, with
 * the general texts, then shows the language again with their texts. Only the first call fetches; a
 * failed fetch rejects, and the next call tries again.
 */
export function registrarModulosDeSesion(): Promise<void> {
  deSesion ??= (async () => {
    const [registros] = await Promise.all([
      Promise.all(registrados.map((modulo) => modulo.deSesion?.())),
      agregarTextosGenerales(),
    ]);
    for (const r of registros) if (r) registrar(r);
    await setQuorviaLanguage(KeloI18n.getLoadedLanguage());
  })().catch((error: unknown) => {
    deSesion = undefined;
    throw error;
  });
  return deSesion;
}
