import type { UnknownAction } from '@reduxjs/toolkit';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloDate } from '../../kelo/util/KeloDate';
import { Modulo } from '../acceso/Modulo';
import { ServicioCore } from '../core/ServicioCore';
import { AbsLogicaCore } from '../registros/AbsLogicaCore';
import type { AccionStore } from '../registros/StoreCompartido';
import { aplicarLote } from './aplicarLote';
import { AbsLogicaSesion } from '../sesion/AbsLogicaSesion';
import { enlacesSesion } from '../sesion/EnlacesSesion';
import { extensionesStore, type ServicioOrganizacionStore } from './extensionesStore';
import { RecargaCoalescida } from './RecargaCoalescida';
import { coreSlice, type DatosCalendario } from './slices/coreSlice';
import { fichajeSlice } from './slices/fichajeSlice';
import { gastosSlice } from './slices/gastosSlice';
import { organizacionSlice } from './slices/organizacionSlice';
import { preferenciasSlice } from './slices/preferenciasSlice';
import { sesionSlice, type UsuarioSesion } from './slices/sesionSlice';
import { tiemposSlice } from './slices/tiemposSlice';
import { store } from './store';
import { eliminarStoreGuardado, guardarStore, leerStoreGuardado } from './storeGuardado';

const logger = new KeloLogger('logic.store.SincronizacionStore');

const core = coreSlice.actions;
const org = organizacionSlice.actions;
const tiempos = tiemposSlice.actions;
const fichaje = fichajeSlice.actions;
const gastos = gastosSlice.actions;
const sesion = sesionSlice.actions;

/** An action of the server's change log, or one pushed over the WebSocket, as the store applies it. */
export interface AccionSincronizacion extends AccionStore {
  scope?: string;
}

/** The bare notices: they only bump a counter, so that open screens reload. */
const AVISOS = [
  'tiempos/refreshPartesTiempo',
  'tiempos/refreshPresupuestos',
  'tiempos/refreshEquipos',
  'fichaje/refreshJornadas',
  'gastos/refreshNotasGastos',
  'core/refreshAusenciasSupervisadas',
  'core/refreshLogo',
] as const;

const TAREAS_PENDIENTES = 'gastos/refreshTareasPendientes';

/** The texts of the follow-ups that have their own. */
const ERRORES: Record<string, string> = {
  'core/refreshPersonalAdministrar': 'No se ha podido actualizar el personal administrable.',
  'tiempos/refreshDatosUsuario': 'No se han podido actualizar los datos privados de tiempos.',
  'tiempos/refreshClientesVisibles': 'No se han podido actualizar los clientes visibles.',
  'tiempos/refreshCentrosCosteVisibles': 'No se han podido actualizar los centros de coste visibles.',
  [TAREAS_PENDIENTES]: 'No se han podido actualizar las tareas de notas de gastos pendientes.',
};

const dispatch = (accion: AccionStore) => store.dispatch(accion as UnknownAction);
const estado = () => store.getState();
const conModulo = (modulo: Modulo) => AbsLogicaSesion.moduloActivadoUsuario(modulo, estado());
const anioActual = () => KeloDate.today().getFullYear();

function usuarioSesion(): UsuarioSesion {
  const usuario = estado().sesion.usuario;
  if (!usuario) throw new Error('No hay usuario de sesión.');
  return usuario;
}

/** The preferences logic, loaded when the first full load applies the preferences. */
const aplicarPreferenciasApp = () =>
  import('../preferencias/LogicaPreferencias').then(({ LogicaPreferencias }) =>
    LogicaPreferencias.aplicarPreferencias(),
  );

/** The organisation service; only the organisation load runs without it (and then loads nothing). */
function servicioOrganizacion(): ServicioOrganizacionStore {
  const servicio = extensionesStore.servicioOrganizacion;
  if (!servicio) throw new Error('Servicio de organización no registrado.');
  return servicio;
}

/** Closed cost centres are part of the cached lists once the time-sheet logic has loaded them. */
const incluirCerrados = () => extensionesStore.logicaTiempos?.IncluirCerradosCache ?? false;

/**
 * Fills the application store from the server and keeps it current: the full load at the start of a
 * session, the incremental load from the server's change log, the actions pushed over the WebSocket with
 * the reloads some of them ask for (coalesced per kind), and the bare notices.
 */
export class SincronizacionStore {
  /** The load under way; one at a time. */
  private static carga: Promise<boolean> | undefined;
  private static readonly recargas = new Map<string, RecargaCoalescida>();

  // Loads

  /** The full load, or the incremental one when an action id is known and `completo` is false. */
  static loadStore(completo = false): Promise<boolean> {
    const anterior = this.carga ?? Promise.resolve(true);
    const carga = anterior
      .catch(() => false)
      .then(() =>
        completo || estado().sesion.idAccion === undefined ? this.cargaCompleta() : this.cargaIncremental(),
      );
    this.carga = carga;
    const fin = () => {
      if (this.carga === carga) this.carga = undefined;
    };
    carga.then(fin, fin);
    return carga;
  }

  /** The incremental load, unless a load is already under way. */
  static sincronizarStore(): Promise<boolean> {
    return this.carga ? Promise.resolve(true) : this.loadStore(false);
  }

  /**
   * The last action id is read before the data: a change made on the server while the load runs has a
   * later id, so the next incremental load applies it instead of losing it. Applying again a change the
   * data already has is harmless: keyed actions are idempotent.
   */
  private static async cargaCompleta(): Promise<boolean> {
    const idAccion = await ServicioCore.getIdUltimaAccion();
    const [usuario, modoSoporte, empresa, permisos, personal, administrar, modulos, opciones] =
      await Promise.all([
        ServicioCore.getUsuario<UsuarioSesion>(),
        ServicioCore.getModoSoporte(),
        ServicioCore.getEmpresa<Parameters<typeof core.setEmpresa>[0]>(),
        ServicioCore.getPermisos(0),
        ServicioCore.getPersonalEmpresa<Parameters<typeof core.addPersonal>[0]>(),
        ServicioCore.getPersonalAdministrar(),
        ServicioCore.getModulosSesion(),
        ServicioCore.getOpcionesUsuario(),
      ]);
    dispatch(sesion.setUsuario(usuario));
    dispatch(sesion.setModoSoporte(modoSoporte === true));
    dispatch(core.setEmpresa(empresa));
    dispatch(core.setPermisos(permisos));
    dispatch(core.setPersonal(personal ?? []));
    dispatch(core.setPersonalAdministrar(administrar));
    dispatch(core.setModulos(modulos));
    dispatch(preferenciasSlice.actions.setOpcionesUsuario(opciones));
    await (extensionesStore.aplicarPreferencias ?? aplicarPreferenciasApp)();

    const idPersonal = usuarioSesion().idPersonal;
    await Promise.all([
      this.cargarModuloOrganizacion(idPersonal),
      conModulo(Modulo.PARTE_TIEMPOS) ? this.cargarModuloTiempos() : undefined,
      conModulo(Modulo.FICHAJE) ? this.cargarModuloFichaje(idPersonal) : undefined,
      conModulo(Modulo.NOTA_GASTOS) ? this.cargarModuloGastos() : undefined,
    ]);
    dispatch(sesion.setIdAccion(Number.isFinite(idAccion) ? idAccion : undefined));
    return true;
  }

  /** The server's actions since the last one applied; any failure falls back to the full load. */
  private static async cargaIncremental(): Promise<boolean> {
    try {
      const acciones = (await ServicioCore.getAcciones(estado().sesion.idAccion ?? 0)) ?? [];
      this.aplicarAccionesSincronizacion(
        acciones.map(({ accion, payload }) => ({ type: accion, payload, scope: 'SINCRONIZACION' })),
        acciones[acciones.length - 1]?.idAccion,
      );
      await this.recargarDatosSesion();
      return true;
    } catch (error) {
      logger.error('No se ha podido sincronizar el store de forma incremental; se carga completo.', error);
      return this.cargaCompleta();
    }
  }

  /** Reloads the user, the permissions and the modules; answers whether the modules changed. */
  private static async recargarDatosSesion(): Promise<boolean> {
    const [usuario, permisos, modulos] = await Promise.all([
      ServicioCore.getUsuario<UsuarioSesion>(),
      ServicioCore.getPermisos(0),
      ServicioCore.getModulosSesion(),
    ]);
    const cambiados = JSON.stringify(modulos ?? []) !== JSON.stringify(estado().core.modulos);
    dispatch(sesion.setUsuario(usuario));
    dispatch(core.setPermisos(permisos));
    dispatch(core.setModulos(modulos));
    return cambiados;
  }

  /** The extra-field definitions again, then everything. */
  static async recargarCacheCompleta(): Promise<boolean> {
    await AbsLogicaCore.cargarCamposExtra(true);
    return this.loadStore(true);
  }

  // Modules

  static async cargarModuloOrganizacion(idPersonal: number): Promise<void> {
    const S = extensionesStore.servicioOrganizacion;
    if (!S) return logger.info('Sin servicio de organización: no se cargan sus datos.');
    const anio = anioActual();
    const [centros, departamentos, perfiles, tiposTrabajo, tiposAusencia, actual, anterior, configuracion] =
      await Promise.all([
        S.getCentrosTrabajoEmpresa(),
        S.getDepartamentosEmpresa(),
        S.getPerfilesEmpresa(),
        S.getTiposTrabajoEmpresa(),
        S.getTipoAusencia(),
        S.getCalendarioPersonal(idPersonal, anio),
        S.getCalendarioPersonal(idPersonal, anio - 1),
        S.getConfiguracionOrganizacion(),
      ]);
    dispatch(org.setCentrosTrabajo(centros as Parameters<typeof org.setCentrosTrabajo>[0]));
    dispatch(org.setDepartamentos(departamentos as Parameters<typeof org.setDepartamentos>[0]));
    dispatch(org.setPerfiles(perfiles as Parameters<typeof org.setPerfiles>[0]));
    dispatch(org.setTipoTrabajos(tiposTrabajo as Parameters<typeof org.setTipoTrabajos>[0]));
    dispatch(org.setTiposAusencia(tiposAusencia as Parameters<typeof org.setTiposAusencia>[0]));
    const calendarios = [actual, anterior].filter((c): c is DatosCalendario => !!c);
    for (const calendario of calendarios) dispatch(core.addCalendario(calendario));
    dispatch(org.setConfiguracionOrganizacion(configuracion));
    await Promise.all([
      this.cargarPartesCalendarios(calendarios),
      configuracion?.habilitarAusencias ? this.cargarAusencias() : undefined,
    ]);
  }

  /** The holidays and schedules of each calendar, stored under its id. */
  private static async cargarPartesCalendarios(calendarios: readonly DatosCalendario[]): Promise<void> {
    const ids = [...new Set(calendarios.map((c) => Number(c.idCalendario)).filter((id) => id > 0))];
    const S = servicioOrganizacion();
    const partes = await Promise.all(ids.map((id) => Promise.all([S.getFiestas(id), S.getHorarios(id)])));
    ids.forEach((idCalenario, i) => {
      const [fiestas, horarios] = partes[i];
      dispatch(core.setFiestas({ idCalenario, fiestas: fiestas ?? [] }));
      dispatch(core.setHorarios({ idCalenario, horarios: horarios ?? [] }));
    });
  }

  /** The session user's absences from two years ago to a year ahead, into the calendar logic's cache. */
  private static async cargarAusencias(): Promise<void> {
    const logica = extensionesStore.logicaCalendario;
    if (!logica) return logger.info('Sin lógica de calendarios: no se cargan las ausencias.');
    const hoy = KeloDate.today();
    await logica.getAusencias(
      KeloDate.toString(KeloDate.subtractYears(hoy, 2)),
      KeloDate.toString(KeloDate.addYears(hoy, 1)),
    );
  }

  static async cargarModuloTiempos(): Promise<void> {
    const S = extensionesStore.servicioTiempos;
    if (!S) return logger.info('Sin servicio de tiempos: no se cargan sus datos.');
    const cerrados = incluirCerrados();
    const [
      configuracion,
      grupos,
      clientes,
      clientesVisibles,
      clientesAsignados,
      centrosCoste,
      centrosCosteVisibles,
      centrosCosteAsignados,
      actividades,
      gruposActividad,
      actividadesDepartamento,
      etiquetas,
      gruposEtiqueta,
    ] = await Promise.all([
      S.getConfiguracionTiempos(),
      S.getGruposEmpresa(),
      S.getClientes(),
      S.getClientesVisibles(),
      S.getClientesAsignados(),
      S.getCentrosCoste(cerrados),
      S.getCentrosCosteVisibles(cerrados),
      S.getCentrosCosteAsignados(cerrados),
      S.getActividades(false),
      S.getGruposActividad(),
      S.getActividadesDepartamento(),
      S.getEtiquetas(),
      S.getGruposEtiqueta(),
    ]);
    type R = Parameters<typeof tiempos.setGrupos>[0];
    dispatch(tiempos.setConfiguracionTiempos(configuracion as Record<string, unknown> | undefined));
    dispatch(tiempos.setGrupos(grupos as R));
    dispatch(tiempos.setClientes(clientes as R));
    dispatch(tiempos.setClientesVisibles(clientesVisibles));
    dispatch(tiempos.setClientesAsignados(clientesAsignados));
    // The records before the id lists, so that no listed id looks missing.
    dispatch(tiempos.setCentrosCoste(centrosCoste as R));
    dispatch(tiempos.setCentrosCosteVisibles(centrosCosteVisibles));
    dispatch(tiempos.setCentrosCosteAsignados(centrosCosteAsignados));
    dispatch(tiempos.setActividades(actividades as R));
    dispatch(tiempos.setGruposActividad(gruposActividad as R));
    dispatch(tiempos.setActividadesDepartamento(actividadesDepartamento));
    dispatch(tiempos.setEtiquetas(etiquetas as R));
    dispatch(tiempos.setGruposEtiqueta(gruposEtiqueta as R));
  }

  static async cargarModuloFichaje(idPersonal: number): Promise<void> {
    const S = extensionesStore.servicioFichaje;
    if (!S) return logger.info('Sin servicio de fichaje: no se cargan sus datos.');
    const [personal, grupo, ubicaciones, validaciones] = await Promise.all([
      S.getConfiguracionPersonalFichaje(idPersonal),
      S.getMiConfiguracionGrupoFichaje(),
      S.getUbicaciones(),
      S.getMisPasosValidacionAsignados(),
    ]);
    type R = Parameters<typeof fichaje.setUbicaciones>[0];
    dispatch(fichaje.setConfiguracionPersonalFichaje(personal as R[number] | undefined));
    dispatch(fichaje.setConfiguracionGrupoFichaje(grupo as R[number] | undefined));
    dispatch(fichaje.setUbicaciones(ubicaciones as R));
    dispatch(fichaje.setMisValidaciones(validaciones as R));
    const [grupos, personas] = validaciones?.length
      ? await Promise.all([S.getConfiguracionesGrupoFichaje(), S.getConfiguracionesPersonalFichaje()])
      : [[], []];
    dispatch(fichaje.setConfiguracionesGruposFichaje(grupos as R));
    dispatch(fichaje.setConfiguracionesPersonalFichaje(personas as R));
  }

  static async cargarModuloGastos(): Promise<void> {
    const S = extensionesStore.servicioGastos;
    if (!S) return logger.info('Sin servicio de notas de gastos: no se cargan sus datos.');
    const [configuracion, equipo, tipos, tareas] = await Promise.all([
      S.getConfiguracionNotasGastos(),
      S.getEquipoNotaGastos(),
      S.getConfiguracionTiposGasto(),
      S.getTareasGastosPendientes(),
    ]);
    type R = Record<string, unknown>;
    if (configuracion) dispatch(gastos.setConfiguracionGastos(configuracion as R));
    if (equipo) dispatch(gastos.setEquipoGastos({ ...(equipo as R) }));
    dispatch(gastos.setTiposGasto((tipos ?? []) as R[]));
    dispatch(gastos.setTareasPendientes(tareas));
  }

  // Actions and notices

  /**
   * Applies an action of the server (an unknown kind changes nothing), records its id, then starts the
   * reload it asks for without waiting for it.
   */
  static aplicarAccionSincronizacion(accion: AccionSincronizacion, idAccion?: number): void {
    dispatch(accion);
    if (idAccion !== undefined && idAccion !== null) dispatch(sesion.setIdAccion(idAccion));
    const seguimiento = this.seguimiento(accion.type);
    if (seguimiento) void this.recarga(accion.type, seguimiento).solicitar();
  }

  /**
   * The actions of the change log, in order, as `aplicarAccionSincronizacion` would apply them one by one,
   * but in one state change; then the id of the last, and the reloads they ask for.
   */
  private static aplicarAccionesSincronizacion(acciones: AccionSincronizacion[], idAccion?: number): void {
    if (!acciones.length) return;
    dispatch(aplicarLote(acciones as UnknownAction[]));
    if (idAccion !== undefined && idAccion !== null) dispatch(sesion.setIdAccion(idAccion));
    for (const tipo of new Set(acciones.map((a) => a.type))) {
      const seguimiento = this.seguimiento(tipo);
      if (seguimiento) void this.recarga(tipo, seguimiento).solicitar();
    }
  }

  /** A bare notice: one of the seven counters bumps; anything else is ignored. */
  static aplicarAviso(tipo: string): void {
    if (!(AVISOS as readonly string[]).includes(tipo)) return;
    dispatch({ type: tipo });
    if (tipo === 'fichaje/refreshJornadas') void enlacesSesion.actualizarEstadoFichaje();
  }

  /** What may have been missed while disconnected. */
  static aplicarAvisosTrasReconectar(): void {
    for (const tipo of AVISOS) this.aplicarAviso(tipo);
  }

  private static recarga(clave: string, recargar: () => Promise<unknown>): RecargaCoalescida {
    let recarga = this.recargas.get(clave);
    if (!recarga) {
      const texto = ERRORES[clave] ?? `No se ha podido atender el aviso de sincronización '${clave}'.`;
      recarga = new RecargaCoalescida(recargar, logger, texto);
      this.recargas.set(clave, recarga);
    }
    return recarga;
  }

  /** The reload an action asks for, if any. */
  private static seguimiento(tipo: string): (() => Promise<unknown>) | undefined {
    const conTiempos = (f: () => Promise<unknown>) => () =>
      conModulo(Modulo.PARTE_TIEMPOS) && extensionesStore.servicioTiempos ? f() : Promise.resolve();
    const tareas = () =>
      void this.recarga(TAREAS_PENDIENTES, () => this.recargarTareasPendientes()).solicitar();
    switch (tipo) {
      case 'core/refreshPersonalAdministrar':
        return async () => {
          tareas();
          dispatch(core.setPersonalAdministrar(await ServicioCore.getPersonalAdministrar()));
        };
      case 'tiempos/refreshDatosUsuario':
        return conTiempos(async () => {
          tareas();
          await Promise.all([this.recargarClientesVisibles(), this.recargarCentrosCoste()]);
        });
      case 'tiempos/refreshClientesVisibles':
        return conTiempos(() => this.recargarClientesVisibles(false));
      case 'tiempos/refreshCentrosCosteVisibles':
        return conTiempos(async () => {
          tareas();
          await this.recargarCentrosCoste(false);
        });
      case TAREAS_PENDIENTES:
        return () => this.recargarTareasPendientes();
      case 'tiempos/refreshActividadesDepartamento':
        return conTiempos(async () =>
          dispatch(
            tiempos.setActividadesDepartamento(
              await extensionesStore.servicioTiempos?.getActividadesDepartamento(),
            ),
          ),
        );
      case 'tiempos/refreshConfiguracionTiempos':
        return conTiempos(async () =>
          dispatch(
            tiempos.setConfiguracionTiempos(
              (await extensionesStore.servicioTiempos?.getConfiguracionTiempos()) as Record<string, unknown>,
            ),
          ),
        );
      case 'fichaje/refreshConfiguracionFichaje':
        return async () => {
          if (conModulo(Modulo.FICHAJE)) await this.cargarModuloFichaje(usuarioSesion().idPersonal);
        };
      case 'gastos/refreshConfiguracionGastos':
        return async () => {
          if (conModulo(Modulo.NOTA_GASTOS)) await this.cargarModuloGastos();
        };
      case 'core/refreshCalendarios':
        return () => this.recargarCalendarios();
      case 'core/refreshDatosSesion':
        return async () => {
          if (await this.recargarDatosSesion()) await this.loadStore(true);
        };
      case 'core/refreshCache':
        return () => this.recargarCacheCompleta();
      default:
        return undefined;
    }
  }

  /** The visible clients, and also the assigned ones unless only the visible are asked for. */
  private static async recargarClientesVisibles(conAsignados = true): Promise<void> {
    const S = extensionesStore.servicioTiempos;
    if (!S) return;
    const [visibles, asignados] = await Promise.all([
      S.getClientesVisibles(),
      conAsignados ? S.getClientesAsignados() : undefined,
    ]);
    dispatch(tiempos.setClientesVisibles(visibles));
    if (conAsignados) dispatch(tiempos.setClientesAsignados(asignados));
  }

  /** The visible cost centres, and also the assigned ones unless only the visible are asked for. */
  private static async recargarCentrosCoste(conAsignados = true): Promise<void> {
    const S = extensionesStore.servicioTiempos;
    if (!S) return;
    const cerrados = incluirCerrados();
    const [visibles, asignados] = await Promise.all([
      S.getCentrosCosteVisibles(cerrados),
      conAsignados ? S.getCentrosCosteAsignados(cerrados) : undefined,
    ]);
    dispatch(tiempos.setCentrosCosteVisibles(visibles));
    if (conAsignados) dispatch(tiempos.setCentrosCosteAsignados(asignados));
  }

  private static async recargarTareasPendientes(): Promise<void> {
    const S = extensionesStore.servicioGastos;
    if (!S || !conModulo(Modulo.NOTA_GASTOS)) return;
    dispatch(gastos.setTareasPendientes(await S.getTareasGastosPendientes()));
  }

  /**
   * The user's calendars of this year, last year and every year already loaded, and the company's of every
   * period already asked for, all read again with their holidays and schedules; the parts of calendars that
   * are gone are dropped.
   */
  static async recargarCalendarios(): Promise<void> {
    const idPersonal = usuarioSesion().idPersonal;
    const { calendarios, calendariosEmpresa, fiestas, horarios } = estado().core;
    const anio = anioActual();
    const anios = [...new Set([anio, anio - 1, ...Object.keys(calendarios).map(Number)])];
    const periodos = Object.keys(calendariosEmpresa).map(Number);
    const S = servicioOrganizacion();
    const [propios, deEmpresa] = await Promise.all([
      Promise.all(anios.map((a) => S.getCalendarioPersonal(idPersonal, a))),
      Promise.all(periodos.map((p) => S.getCalendarioAsignadoAEmpresa(p))),
    ]);
    const presentes = [...propios, ...deEmpresa].filter((c): c is DatosCalendario => !!c);
    const ids = new Set(presentes.map((c) => Number(c.idCalendario)));
    for (const id of new Set([...Object.keys(fiestas), ...Object.keys(horarios)].map(Number))) {
      if (ids.has(id)) continue;
      dispatch(core.removeFiestas(id));
      dispatch(core.removeHorarios(id));
    }
    await this.cargarPartesCalendarios(presentes);
    dispatch(core.setCalendarios(propios.filter((c): c is DatosCalendario => !!c)));
    periodos.forEach((periodo, i) =>
      dispatch(core.setCalendarioEmpresa({ periodo, calendario: deEmpresa[i] })),
    );
    dispatch(core.calendariosRecargados());
    await enlacesSesion.actualizarEstadoFichaje();
  }

  // Saved store

  /** Writes the whole state with its version; nothing in this edition calls it. */
  static saveStore(): void {
    guardarStore(estado());
  }

  static getSavedStore(): Record<string, unknown> | undefined {
    return leerStoreGuardado();
  }

  static removeCache(): void {
    eliminarStoreGuardado();
  }
}
