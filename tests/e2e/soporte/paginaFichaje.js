// The page side of clock-in, bundled from the sources (as `paginaFichaje`) for tests that run it over the
// real bridge in a document of the program's origin where the shipped entry does not run: the platform,
// the Spanish texts, the server layer with the organisation and clock-in modules, the application store,
// the login service, and the clock-in logic with the application's clock, which the tests set.
import { initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { registrosFichaje } from '../../../web/fichaje/registrosFichaje';
import { LogicaEstadoFichaje } from '../../../web/fichaje/LogicaEstadoFichaje';
import { LogicaFichaje } from '../../../web/fichaje/LogicaFichaje';
import { ServicioAuth } from '../../../web/server/login/ServicioAuth';
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulosServidor } from '../../../web/pruebas/modulosServidor';
import { lectorGastos, lectorTiempos } from '../../../web/pruebas/LectoresModulosPrueba';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { store } from '../../../web/server/store/store';

export { KeloClock, LogicaEstadoFichaje, LogicaFichaje, store };

let iniciada = false;

/** Once a page: the platform, the texts, the modules and the development server (the simulator). */
export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  cargarTextosEs();
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
  registrarModulosServidor();
  registrarModulos([{ nombre: 'fichaje, con la sesión', ...registrosFichaje }]);
  InfoServidorApp.setEntorno('DESARROLLO');
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioGastos: lectorGastos,
  });
}

/** Signs in and loads the store as the start does; answers the session user's id. */
export async function entrar(email) {
  await ServicioAuth.identificarse(email, 'demo', 'es_ES', false);
  if (!(await SincronizacionStore.loadStore(true))) throw new Error('No se ha cargado el store');
  return store.getState().sesion.usuario.idPersonal;
}

/** The current workday as the store holds it: date, presence, state and marks. */
export function actual() {
  const { fechaJornadaActual, presente, jornada, fichas } = store.getState().estadoFichaje;
  return {
    fecha: fechaJornadaActual,
    presente,
    estado: jornada?.estado,
    fichas: fichas.map((f) => `${f.esEntrada ? 'E' : 'S'}${f.hora}`),
  };
}

/** The result of an operation, or the text of its failure. */
export async function resultado(operacion) {
  try {
    return { ok: await operacion() };
  } catch (error) {
    return { error: error?.mensaje ?? String(error) };
  }
}
