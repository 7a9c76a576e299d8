// The time-sheet grid in a real browser over the store loaded from the service simulator
// (`__fetchSimulador`, run in Node with a cookie jar): the principal panel in a window filling the page,
// with the message box the cells and lines warn through.
import { MODULOS } from '../../../web/app/modulos';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import type { DesktopNotifications } from '../../../web/boot/DesktopNotifications';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import type { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { tiemposSlice } from '../../../web/server/store/slices/tiemposSlice';
import { store } from '../../../web/server/store/store';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
// the time-sheet options come with the shell's toolbar in the program
import '../../../web/shell/escritorio/QuorviaOpcionesUsuarioTiempos';

import { QuorviaPanelConfiguracionTiempos } from '../../../web/tiempos/paneles/QuorviaPanelConfiguracionTiempos';

import { QuorviaPanelActividad } from '../../../web/tiempos/paneles/QuorviaPanelActividad';
import { QuorviaPanelAsignacionCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelAsignacionCentroCoste';
import { QuorviaPanelAsignacionActividad } from '../../../web/tiempos/paneles/QuorviaPanelAsignacionActividad';
import { QuorviaPanelCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelCentroCoste';
import { QuorviaPanelCentroCosteIcac } from '../../../web/tiempos/paneles/QuorviaPanelCentroCosteIcac';
import { CentroCosteICAC } from '../../../web/tiempos/entidades/CentroCosteICAC';
import { QuorviaPanelCliente } from '../../../web/tiempos/paneles/QuorviaPanelCliente';
import { QuorviaPanelEquipoCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelEquipoCentroCoste';
import { QuorviaPanelGruposActividad } from '../../../web/tiempos/paneles/QuorviaPanelGruposActividad';
import { QuorviaPanelGrupo } from '../../../web/tiempos/paneles/QuorviaPanelGrupo';
import { QuorviaPanelEtiqueta } from '../../../web/tiempos/paneles/QuorviaPanelEtiqueta';
import { QuorviaPanelSeleccionCentroCoste } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionCentroCoste';
import { QuorviaPanelSeleccionActividad } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionActividad';
import { QuorviaPanelSeleccionCliente } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionCliente';
import { QuorviaPanelSeleccionEtiqueta } from '../../../web/tiempos/paneles/QuorviaPanelSeleccionEtiqueta';
import { Actividad } from '../../../web/tiempos/entidades/Actividad';
import { Etiqueta } from '../../../web/tiempos/entidades/Etiqueta';
import type { RolEquipo } from '../../../web/tiempos/entidades/MiembroEquipo';
import { QuorviaPanelTiempos } from '../../../web/tiempos/paneles/QuorviaPanelTiempos';
import { QuorviaPanelDetalleParte } from '../../../web/tiempos/paneles/QuorviaPanelDetalleParte';
import { ParteTiempo } from '../../../web/tiempos/entidades/ParteTiempo';
import { ServicioTiempos } from '../../../web/tiempos/ServicioTiempos';
import { ServicioOrganizacion } from '../../../web/organizacion/ServicioOrganizacion';

import { QuorviaPanelPresupuesto } from '../../../web/tiempos/paneles/QuorviaPanelPresupuesto';
import { QuorviaPanelMoverPartes } from '../../../web/tiempos/paneles/QuorviaPanelMoverPartes';
import { QuorviaPanelEtiquetarPartes } from '../../../web/tiempos/paneles/QuorviaPanelEtiquetarPartes';
import { httpSimulador } from './fetchSimulador';

registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
cargarTextosEs();
// The host's desktop: a notification server is there, and start at login is off until switched on.
let arranqueActivo = false;
const anfitrion = crearPuenteFalso({
  'notification|permission_state': 'granted',
  'notification|show': null,
  is_autostart_enabled: () => arranqueActivo,
  set_autostart_enabled: (args: unknown) => {
    arranqueActivo = (args as { enabled: boolean }).enabled;
    return null;
  },
  get_autostart_warnings: [],
});
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, anfitrion.puente);
getPlatform().http = httpSimulador();
InfoServidorApp.guardarInfoServidor({
  entorno: 'PRODUCCION',
  urlBase: 'http://localhost:8020',
  debug: false,
});

const escritorio = KeloDesktopRaw.get();
escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
document.body.append(escritorio);
await escritorio.updateComplete;

/** The store's full load for the session the test opened, on the simulator's day. */
async function iniciar(reloj: string): Promise<void> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
}

/** The company's configuration with some fields changed, as if the server had sent it. */
function configurar(cambios: Record<string, unknown>): void {
  const actual = store.getState().tiempos.configuracionTiempos ?? {};
  store.dispatch(tiemposSlice.actions.setConfiguracionTiempos({ ...actual, ...cambios }));
}

/** A cost centre of the cache with some fields changed. */
function cambiarCentroCoste(id: number, cambios: Record<string, unknown>): void {
  store.dispatch(tiemposSlice.actions.updateCentroCoste({ idCentroCoste: id, ...cambios }));
}

/** Changes one of ana's entries of the day, found by "cc|activity|tag", on the server. */
async function cambiarParte(fecha: string, combinacion: string, cambios: Record<string, unknown>) {
  const [cc, act, tag] = combinacion.split('|').map(Number);
  const parte = (await ServicioTiempos.getPartes(2, fecha, fecha))!.find(
    (e) => e.idCentroCoste === cc && e.idActividad === act && e.idEtiqueta === tag,
  );
  await ServicioTiempos.setPartes([{ ...parte, ...cambios }]);
}

/** Opens the panel maximised, with the route state given; answers it once its first load is done. */
async function abrirTiempos(estado?: string): Promise<QuorviaPanelTiempos> {
  const ventana = QuorviaPanelTiempos.getVentanaPrincipal();
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  const panel = ventana.getPanel() as QuorviaPanelTiempos;
  await panel.updateComplete;
  if (estado !== undefined) panel.setEstadoRuta(estado);
  return panel;
}

/** Opens the company's time-sheet configuration maximised; answers it once it shows the store's. */
async function abrirConfiguracion(): Promise<QuorviaPanelConfiguracionTiempos> {
  const ventana = QuorviaPanelConfiguracionTiempos.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel() as QuorviaPanelConfiguracionTiempos;
  await panel.updateComplete;
  return panel;
}

/** Opens an editor maximised; answers it once its list is filled. */
async function abrirEditor(Clase: { getWindow(): KeloWindow }): Promise<void> {
  const ventana = Clase.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  const panel = ventana.getPanel() as QuorviaPanelCentroCoste;
  while (!panel.lista?.getData().length) await new Promise((r) => setTimeout(r, 20));
  await panel.updateComplete;
}

/** The grid's lines as the user reads them: choices and the minutes of each cell. */
function leerRejilla() {
  const rejilla = document.querySelector('quorvia-panel_tiempos')!.rejilla!;
  return rejilla.getLineas().map((l) => ({
    clave: l.clave,
    ...l.seleccion,
    minutos: l.celdas.map((p) => p.duracion + p.duracionExtra),
    ids: l.celdas.map((p) => p.idParteTiempo),
  }));
}

/** Where the focus is among the lines' controls: [line, control], or nothing when outside them. */
function foco(): [number, number] | undefined {
  const rejilla = document.querySelector('quorvia-panel_tiempos')!.rejilla!;
  const filas = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
  let activo = document.activeElement;
  while (activo?.shadowRoot?.activeElement) activo = activo.shadowRoot.activeElement;
  for (const [linea, fila] of filas.entries()) {
    const control = fila.controles().findIndex((c) => c === activo || c.contains(activo));
    if (control >= 0) return [linea, control];
  }
  return undefined;
}

/** A picker's answer, kept in `eleccion` once it closes. */
function guardarEleccion(eleccion: Promise<number | undefined>): void {
  (window as unknown as { prueba: Record<string, unknown> }).prueba.eleccion = eleccion;
}

Object.assign(window, {
  prueba: {
    ServicioTiempos,
    ServicioCore,
    ServicioOrganizacion,
    /** The day's place among the grid's columns. */
    indiceDia: (fecha: string) =>
      document.querySelector('quorvia-panel_tiempos')!.rejilla!.getDias().indexOf(fecha),
    iniciar,
    panel: () => document.querySelector('quorvia-panel_tiempos')!,
    cambiarParte,
    abrirTiempos,
    abrirConfiguracion,

    abrirCentrosCoste: () => abrirEditor(QuorviaPanelCentroCoste),
    abrirClientes: () => abrirEditor(QuorviaPanelCliente),
    abrirActividades: () => abrirEditor(QuorviaPanelActividad),
    abrirGruposActividad: () => abrirEditor(QuorviaPanelGruposActividad),
    abrirGruposClientes: () => abrirEditor(QuorviaPanelGrupo),
    abrirEtiquetas: () => abrirEditor(QuorviaPanelEtiqueta),
    abrirAsignacionActividad: async () => {
      const ventana = QuorviaPanelAsignacionActividad.getWindow();
      await KeloCurrentDesktop.addWindow(ventana);
      ventana.maximize();
    },
    /** Another administrator's change of a department's activities, as its push reaches the store. */
    cambiarActividadesDepartamento: (idDepartamento: number, ids: number[]) =>
      store.dispatch(
        tiemposSlice.actions.setActividadesDepartamento({
          ...store.getState().tiempos.actividadesDepartamento,
          [idDepartamento]: ids,
        }),
      ),
    /** Another administrator's change of an activity group: on the server, then in the store as its push does. */
    cambiarGrupoActividad: async (id: number, idActividades: number[]) => {
      const grupo = store.getState().tiempos.gruposActividad.find((g) => g.idGrupoActividad === id);
      await ServicioTiempos.setGrupoActividad({ ...grupo, idActividades });
      store.dispatch(tiemposSlice.actions.updateGrupoActividad({ ...grupo, idActividades }));
    },
    /** Opens a cost centre's ICAC data as its form does; `cerrada` resolves once the dialog closes. */
    abrirIcac: async (id: number, cerrado: boolean) => {
      const datos = new CentroCosteICAC(await ServicioTiempos.getCentroCosteICAC(id));
      const prueba = (window as unknown as { prueba: Record<string, unknown> }).prueba;
      prueba.cerrada = QuorviaPanelCentroCosteIcac.show(datos, cerrado);
    },
    abrirAsignacion: async () => {
      const ventana = QuorviaPanelAsignacionCentroCoste.getWindow();
      await KeloCurrentDesktop.addWindow(ventana);
      ventana.maximize();
    },
    centrosCoste: () => document.querySelector('quorvia-panel_centro_coste')!,
    /** Opens a cost centre's team as its form does; `cerrada` resolves once the dialog closes. */
    abrirEquipo: (id: number) => {
      const prueba = (window as unknown as { prueba: Record<string, unknown> }).prueba;
      prueba.cerrada = QuorviaPanelEquipoCentroCoste.show(id);
    },
    /** Another administrator's change of a team: on the server, then the push that tells the store. */
    cambiarEquipo: async (id: number, miembros: { idPersonal: number; rol: string }[]) => {
      await ServicioTiempos.setEquipo(
        id,
        miembros.map((m) => ({ ...m, idCentroCoste: id, rol: m.rol as RolEquipo })),
        false,
      );
      store.dispatch(tiemposSlice.actions.refreshEquipos());
    },
    /** Opens the cost-centre picker; its answer is kept in `eleccion` once it closes. */
    elegirCentroCoste: (idPersonal: number, idSeleccionado: number) =>
      guardarEleccion(QuorviaPanelSeleccionCentroCoste.show(idPersonal, idSeleccionado)),
    elegirCliente: (idPersonal: number, idSeleccionado: number) =>
      guardarEleccion(QuorviaPanelSeleccionCliente.show(idPersonal, idSeleccionado)),
    /** The activity picker over the given records, or the whole tree without them. */
    elegirActividad: (fijas: Record<string, unknown>[] | undefined, idSeleccionado: number) =>
      guardarEleccion(
        QuorviaPanelSeleccionActividad.show(
          fijas?.map((a) => new Actividad(a)),
          idSeleccionado,
        ),
      ),
    elegirEtiqueta: (fijas: Record<string, unknown>[] | undefined, idSeleccionado: number) =>
      guardarEleccion(
        QuorviaPanelSeleccionEtiqueta.show(
          fijas?.map((e) => new Etiqueta(e)),
          idSeleccionado,
        ),
      ),
    configurar,
    cambiarCentroCoste,
    leerRejilla,
    foco,
    /** The value of one of the user's options as the server keeps it. */
    opcionServidor: async (codigo: string) => (await ServicioCore.getOpcionUsuario(codigo))?.valor,
    /** What the server's push of changed entries does to the store. */
    avisarCambioPartes: () => store.dispatch(tiemposSlice.actions.refreshPartesTiempo()),
    escritorio,
    store,
    /** The stand-in host's answers, to change what it reports. */
    anfitrion: anfitrion.respuestas,
    /** The detail of an entry of the person on the day, as a cell opens it on a working day. */
    detalleDe: (idPersonal: number, fecha: string) =>
      void QuorviaPanelDetalleParte.show(
        new ParteTiempo({ idPersonal, fecha, idCentroCoste: 1, idActividad: 3 }),
        undefined,
        true,
      ),
    /** Reads again whether the host can show notifications. */
    leerPermisoAvisos: () => (getPlatform().notifications as DesktopNotifications).refrescar(),
  },
});
// Budgets: the editor of a cost centre, and what the page hands to the downloader.
const descargas: { filename?: string; content: string; url?: string }[] = [];
getPlatform().fileDownloader = {
  download: async (r) =>
    void descargas.push({ filename: r.filename, content: String(r.content), url: r.url }),
  cleanupTempDownloads: async () => {},
};
Object.assign((window as unknown as { prueba: object }).prueba, {
  descargas,
  abrirPresupuestos: async (idCentroCoste: number) => {
    const ventana = QuorviaPanelPresupuesto.getWindowWithId(idCentroCoste);
    await KeloCurrentDesktop.addWindow(ventana);
    ventana.maximize();
    const panel = ventana.getPanel() as QuorviaPanelPresupuesto;
    while (!panel.lista?.getData().length) await new Promise((r) => setTimeout(r, 20));
    await panel.updateComplete;
  },
  presupuestos: () => document.querySelector('quorvia-panel_presupuesto')!,
  abrirMoverPartes: () => void QuorviaPanelMoverPartes.show(),
  abrirEtiquetarPartes: () => void QuorviaPanelEtiquetarPartes.show(),
});
document.body.dataset.listo = 'si';
