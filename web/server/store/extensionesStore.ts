import type { Ausencia } from '../registros/organizacion/Ausencia';
import type { Calendario } from '../registros/organizacion/Calendario';
import type { CentroTrabajo } from '../registros/organizacion/CentroTrabajo';
import type { ConfiguracionOrganizacion } from '../registros/organizacion/ConfiguracionOrganizacion';
import type { Datos } from '../registros/organizacion/Datos';
import type { Departamento } from '../registros/organizacion/Departamento';
import type { Fiesta } from '../registros/organizacion/Fiesta';
import type { Horario } from '../registros/organizacion/Horario';
import type { Perfil } from '../registros/organizacion/Perfil';
import type { TipoAusencia } from '../registros/organizacion/TipoAusencia';
import type { TipoTrabajo } from '../registros/organizacion/TipoTrabajo';
import type { PropietarioRest } from '../rest/PeticionRest';

// What the store's loads need from the features that build on the store. Each feature's module
// description puts its part here when the application starts; the store never imports a feature.

type P = PropietarioRest;
type L = boolean | undefined;
type Lectura<T> = (owner?: P, lanzar?: L) => Promise<T | undefined>;
type LecturaCerrados<T> = (incluirCerrados: boolean, owner?: P, lanzar?: L) => Promise<T | undefined>;

/** The organisation service's reads of the store's load, of its calendar reload and of the notices. */
export interface ServicioOrganizacionStore {
  getConfiguracionOrganizacion: Lectura<Datos<ConfiguracionOrganizacion>>;
  getCentrosTrabajoEmpresa: Lectura<Datos<CentroTrabajo>[]>;
  getDepartamentosEmpresa: Lectura<Datos<Departamento>[]>;
  getPerfilesEmpresa: Lectura<Datos<Perfil>[]>;
  getTiposTrabajoEmpresa: Lectura<Datos<TipoTrabajo>[]>;
  getTipoAusencia: Lectura<Datos<TipoAusencia>[]>;
  getCalendarioPersonal(
    idPersonal: number,
    periodo: number,
    owner?: P,
    lanzar?: L,
  ): Promise<Datos<Calendario> | undefined>;
  getCalendarioAsignadoAEmpresa(
    periodo: number,
    owner?: P,
    lanzar?: L,
  ): Promise<Datos<Calendario> | undefined>;
  getFiestas(idCalendario: number, owner?: P, lanzar?: L): Promise<Datos<Fiesta>[] | undefined>;
  getHorarios(idCalendario: number, owner?: P, lanzar?: L): Promise<Datos<Horario>[] | undefined>;
  getAusencias(
    idPersonal: number,
    desde: string,
    hasta: string,
    owner?: P,
    lanzar?: L,
  ): Promise<Datos<Ausencia>[] | undefined>;
}

/** The time-sheet service's operations that the store loads and the organisation service forwards. */
export interface ServicioTiemposStore {
  getConfiguracionTiempos: Lectura<unknown>;
  getGruposEmpresa: Lectura<unknown[]>;
  getClientes: Lectura<unknown[]>;
  getClientesVisibles: Lectura<number[]>;
  getClientesAsignados: Lectura<number[]>;
  getCentrosCoste: LecturaCerrados<unknown[]>;
  getCentrosCosteVisibles: LecturaCerrados<number[]>;
  getCentrosCosteAsignados: LecturaCerrados<number[]>;
  getActividades(marca: boolean, owner?: P, lanzar?: L): Promise<unknown[] | undefined>;
  getGruposActividad: Lectura<unknown[]>;
  /** Department id (as key) to the ids of its activities. */
  getActividadesDepartamento: Lectura<Record<string, number[]>>;
  getEtiquetas: Lectura<unknown[]>;
  getGruposEtiqueta: Lectura<unknown[]>;
  // Method signatures, so that the service's own record types are accepted for `unknown`.
  newGrupo(grupo: unknown, owner?: P, lanzar?: L): Promise<unknown>;
  setGrupo(grupo: unknown, owner?: P, lanzar?: L): Promise<boolean | undefined>;
  delGrupo(idGrupo: number, owner?: P, lanzar?: L): Promise<boolean | undefined>;
  newCliente(cliente: unknown, owner?: P, lanzar?: L): Promise<unknown>;
  setCliente(cliente: unknown, owner?: P, lanzar?: L): Promise<boolean | undefined>;
  delCliente(idCliente: number, owner?: P, lanzar?: L): Promise<boolean | undefined>;
}

/** The clock-in service's reads of the store's load. */
export interface ServicioFichajeStore {
  getConfiguracionPersonalFichaje(idPersonal: number, owner?: P, lanzar?: L): Promise<unknown>;
  getMiConfiguracionGrupoFichaje: Lectura<unknown>;
  getUbicaciones: Lectura<unknown[]>;
  getMisPasosValidacionAsignados: Lectura<unknown[]>;
  getConfiguracionesGrupoFichaje: Lectura<unknown[]>;
  getConfiguracionesPersonalFichaje: Lectura<unknown[]>;
}

/** The pending expense tasks of the session user. */
export interface TareasGastosPendientes {
  notasPendientesUsuario?: number;
  notasPendientesResponsable?: number;
  [campo: string]: unknown;
}

/** The expense service's reads of the store's load. */
export interface ServicioGastosStore {
  getConfiguracionNotasGastos: Lectura<unknown>;
  /** The approval chain as its plain record, or nothing. */
  getEquipoNotaGastos: Lectura<unknown>;
  getConfiguracionTiposGasto: Lectura<unknown[]>;
  getTareasGastosPendientes: Lectura<TareasGastosPendientes>;
  /** The expenses booked on a budget, passed on to the client or not; the budget editor shows them. */
  getGastosPresupuesto?(
    idPresupuesto: number,
    repercutibles: boolean,
    owner?: P,
    lanzar?: L,
  ): Promise<number | undefined>;
}

/**
 * The calendar logic's caches in the store: the session user's absences, loaded with the organisation,
 * and the company's calendars of the notices.
 */
export interface LogicaCalendarioStore {
  getAusencias(desde: string, hasta: string): Promise<unknown[]>;
  getCalendarioEmpresa(periodo: number, forzar?: boolean): Promise<unknown>;
}

/** The time-sheet logic: whether closed cost centres are cached, and its update messages. */
export interface LogicaTiemposStore {
  readonly IncluirCerradosCache: boolean;
  update(accion: string): unknown;
}

export interface ExtensionesStore {
  servicioOrganizacion?: ServicioOrganizacionStore;
  servicioTiempos?: ServicioTiemposStore;
  servicioFichaje?: ServicioFichajeStore;
  servicioGastos?: ServicioGastosStore;
  logicaTiempos?: LogicaTiemposStore;
  logicaCalendario?: LogicaCalendarioStore;
  /** Applies the `preferencias` slice to the framework after each full load; the preferences logic's by default. */
  aplicarPreferencias?: () => unknown;
}

export const extensionesStore: ExtensionesStore = {};

/** Puts a feature's parts in place (the application's start does it for every feature). */
export function registrarExtensionesStore(extensiones: Partial<ExtensionesStore>): void {
  Object.assign(extensionesStore, extensiones);
}
