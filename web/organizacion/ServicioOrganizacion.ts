import { InfoServidorApp } from '../boot/InfoServidor';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { cuerpoJson } from '../server/core/AbsServicioCore';
import { AbsServicioOrganizacion, fechaORuta } from '../server/registros/AbsServicioOrganizacion';
import { Entidad } from '../server/registros/Entidad';
import { formHeaders } from '../server/rest/CabecerasRest';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { formulario, segmento } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import { extensionesStore, type ServicioTiemposStore } from '../server/store/extensionesStore';
import type { AsignacionCalendario } from './entidades/AsignacionCalendario';
import type { Ausencia } from '../server/registros/organizacion/Ausencia';
import type { Calendario } from '../server/registros/organizacion/Calendario';
import type { CentroTrabajo } from '../server/registros/organizacion/CentroTrabajo';
import type { ConfiguracionOrganizacion } from '../server/registros/organizacion/ConfiguracionOrganizacion';
import type { Datos } from '../server/registros/organizacion/Datos';
import type { Departamento } from '../server/registros/organizacion/Departamento';
import type { DetalleHoraHorario } from './entidades/DetalleHoraHorario';
import type { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import type { EstadoVacaciones } from './entidades/EstadoVacaciones';
import type { FestivoImportable } from './entidades/FestivoImportable';
import type { Fiesta } from '../server/registros/organizacion/Fiesta';
import type { HoraHorario } from './entidades/HoraHorario';
import type { Horario } from '../server/registros/organizacion/Horario';
import type { JustificanteAusencia } from './entidades/JustificanteAusencia';
import type { Perfil } from '../server/registros/organizacion/Perfil';
import type { TipoAusencia } from '../server/registros/organizacion/TipoAusencia';
import type { TipoTrabajo } from '../server/registros/organizacion/TipoTrabajo';

const { JSON: J, STRING, BOOL } = TipoRespuestaRest;

type P = PropietarioRest;
type L = boolean | undefined;
type Id = number | string;

/** A record or a list of them as the JSON body: each record by its `obj`. */
function cuerpo(valor: unknown): string {
  return cuerpoJson(
    Array.isArray(valor) ? valor.map((e: unknown) => (e instanceof Entidad ? e.obj() : e)) : valor,
  );
}

/** The ids of the listed records as one path element, joined by commas. */
function ids(lista: readonly Entidad[]): string {
  return lista.map((e) => segmento(e.getId())).join(',');
}

function servicioTiempos(): ServicioTiemposStore {
  const servicio = extensionesStore.servicioTiempos;
  if (!servicio) throw new Error('ServicioTiempos no registrado.');
  return servicio;
}

/**
 * The client of the organisation service. The company's clients and client groups live in the time-sheet
 * service: those operations are forwarded to it.
 */
export class ServicioOrganizacion extends AbsServicioOrganizacion {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/org`;
  }

  static override interceptor = ResponseInterceptor;

  // Organisation configuration

  static getConfiguracionOrganizacion(owner?: P, lanzar?: L) {
    return this.pedir<Datos<ConfiguracionOrganizacion>>('GET', '/configuracionOrg', J, owner, lanzar);
  }

  static setConfiguracionOrganizacion(conf: ConfiguracionOrganizacion, owner?: P, lanzar?: L) {
    return this.pedir<Datos<ConfiguracionOrganizacion>>('POST', '/configuracionOrg', J, owner, lanzar, {
      cuerpo: cuerpo(conf),
    });
  }

  // Work centres

  static getCentrosTrabajoEmpresa(owner?: P, lanzar?: L) {
    return this.pedir<Datos<CentroTrabajo>[]>('GET', '/centroTrabajo', J, owner, lanzar);
  }

  static setCentroTrabajo(ct: CentroTrabajo, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/centroTrabajo', BOOL, owner, lanzar, { cuerpo: cuerpo(ct) });
  }

  static delCentroTrabajo(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/centroTrabajo/${segmento(id)}`, BOOL, owner, lanzar, {
      conjunto: null,
    });
  }

  static newCentroTrabajo(ct: CentroTrabajo, owner?: P, lanzar?: L) {
    return this.pedir<Datos<CentroTrabajo>>('POST', '/centroTrabajo', J, owner, lanzar, {
      cuerpo: cuerpo(ct),
    });
  }

  // Departments

  static getDepartamentosEmpresa(owner?: P, lanzar?: L) {
    return this.pedir<Datos<Departamento>[]>('GET', '/departamento', J, owner, lanzar);
  }

  static setDepartamento(d: Departamento, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/departamento', BOOL, owner, lanzar, { cuerpo: cuerpo(d) });
  }

  static delDepartamento(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/departamento/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static newDepartamento(d: Departamento, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Departamento>>('POST', '/departamento', J, owner, lanzar, { cuerpo: cuerpo(d) });
  }

  // Work types

  static getTiposTrabajoEmpresa(owner?: P, lanzar?: L) {
    return this.pedir<Datos<TipoTrabajo>[]>('GET', '/tipoTrabajo', J, owner, lanzar);
  }

  static setTipoTrabajo(t: TipoTrabajo, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/tipoTrabajo', BOOL, owner, lanzar, { cuerpo: cuerpo(t) });
  }

  static delTipoTrabajo(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/tipoTrabajo/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static newTipoTrabajo(t: TipoTrabajo, owner?: P, lanzar?: L) {
    return this.pedir<Datos<TipoTrabajo>>('POST', '/tipoTrabajo', J, owner, lanzar, { cuerpo: cuerpo(t) });
  }

  // Profiles and their rate history

  static getPerfilesEmpresa(owner?: P, lanzar?: L) {
    return this.pedir<Datos<Perfil>[]>('GET', '/perfil', J, owner, lanzar);
  }

  /** A changed rate applies from `fechaEfecto`. */
  static setPerfil(p: Perfil, fechaEfecto?: KeloDateInput, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', `/perfil/${fechaORuta(fechaEfecto)}`, BOOL, owner, lanzar, {
      cuerpo: cuerpo(p),
    });
  }

  static delPerfil(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/perfil/${segmento(id)}`, BOOL, owner, lanzar, { conjunto: null });
  }

  static newPerfil(p: Perfil, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Perfil>>('POST', '/perfil', J, owner, lanzar, { cuerpo: cuerpo(p) });
  }

  static getHistoricoTarifasPerfil<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T[]>('GET', `/perfil/historicoTarifas/${segmento(id)}`, J, owner, lanzar);
  }

  // Department delegates

  static getDelegadosDepartamento(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<number[]>('GET', `/departamento/delegado/${segmento(id)}`, J, owner, lanzar);
  }

  static newDelegadoDepartamento(id: Id, idPersonal: Id, owner?: P, lanzar?: L) {
    const ruta = `/departamento/delegado/${segmento(id)}/${segmento(idPersonal)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar);
  }

  static delDelegadoDepartamento(id: Id, idPersonal: Id, owner?: P, lanzar?: L) {
    const ruta = `/departamento/delegado/${segmento(id)}/${segmento(idPersonal)}`;
    return this.pedir<boolean>('DELETE', ruta, BOOL, owner, lanzar);
  }

  // Client groups and clients, kept by the time-sheet service

  static getGruposEmpresa(owner?: P, lanzar?: L) {
    return servicioTiempos().getGruposEmpresa(owner, lanzar);
  }

  static newGrupo(grupo: unknown, owner?: P, lanzar?: L) {
    return servicioTiempos().newGrupo(grupo, owner, lanzar);
  }

  static setGrupo(grupo: unknown, owner?: P, lanzar?: L) {
    return servicioTiempos().setGrupo(grupo, owner, lanzar);
  }

  static delGrupo(idGrupo: number, owner?: P, lanzar?: L) {
    return servicioTiempos().delGrupo(idGrupo, owner, lanzar);
  }

  static getClientes(owner?: P, lanzar?: L) {
    return servicioTiempos().getClientes(owner, lanzar);
  }

  static getClientesVisibles(owner?: P, lanzar?: L) {
    return servicioTiempos().getClientesVisibles(owner, lanzar);
  }

  static getClientesAsignados(owner?: P, lanzar?: L) {
    return servicioTiempos().getClientesAsignados(owner, lanzar);
  }

  static newCliente(cliente: unknown, owner?: P, lanzar?: L) {
    return servicioTiempos().newCliente(cliente, owner, lanzar);
  }

  static setCliente(cliente: unknown, owner?: P, lanzar?: L) {
    return servicioTiempos().setCliente(cliente, owner, lanzar);
  }

  static delCliente(idCliente: number, owner?: P, lanzar?: L) {
    return servicioTiempos().delCliente(idCliente, owner, lanzar);
  }

  // Calendars

  static getCalendariosEmpresa(periodos: readonly number[], owner?: P, lanzar?: L) {
    const ruta = `/calendario/empresa/${periodos.map(segmento).join(',')}`;
    return this.pedir<Datos<Calendario>[]>('GET', ruta, J, owner, lanzar);
  }

  static setCalendario(c: Calendario, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/calendario', BOOL, owner, lanzar, { cuerpo: cuerpo(c) });
  }

  static delCalendario(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/calendario/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static newCalendario(c: Calendario, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Calendario>>('POST', '/calendario', J, owner, lanzar, { cuerpo: cuerpo(c) });
  }

  // Holidays

  static getFiestas(idCalendario: Id, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Fiesta>[]>('GET', `/fiestas/${segmento(idCalendario)}`, J, owner, lanzar);
  }

  /** The iCalendar text of the calendar's holidays. */
  static exportarFiestas(idCalendario: Id, owner?: P, lanzar?: L) {
    return this.pedir<string>('GET', `/fiestas/${segmento(idCalendario)}/exportar`, STRING, owner, lanzar, {
      conjunto: null,
      cabeceras: { Accept: 'text/calendar' },
    });
  }

  /** The server mails the iCalendar file to the person. */
  static enviarExportacionFiestas(idCalendario: Id, idPersonal: Id, owner?: P, lanzar?: L) {
    const ruta = `/fiestas/${segmento(idCalendario)}/exportar/email/${segmento(idPersonal)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar);
  }

  static setFiestas(lista: readonly Fiesta[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/fiestas', BOOL, owner, lanzar, { cuerpo: cuerpo(lista) });
  }

  /** One request for all of them: only their ids travel. */
  static delFiestas(lista: readonly Fiesta[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/fiestas/${ids(lista)}`, BOOL, owner, lanzar);
  }

  /** The saved holidays, in the order sent. */
  static newFiestas(lista: readonly Fiesta[], owner?: P, lanzar?: L) {
    return this.pedir<Datos<Fiesta>[]>('POST', '/fiestas', J, owner, lanzar, { cuerpo: cuerpo(lista) });
  }

  static getFestivosImportables(anio: number, region: string, owner?: P, lanzar?: L) {
    const ruta = `/festivos/importables/${segmento(anio)}/${segmento(region)}`;
    return this.pedir<Partial<FestivoImportable>[]>('GET', ruta, J, owner, lanzar);
  }

  // Schedules and schedule hours

  static getHorarios(idCalendario: Id, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Horario>[]>('GET', `/horarios/${segmento(idCalendario)}`, J, owner, lanzar);
  }

  static setHorarios(lista: readonly Horario[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/horarios', BOOL, owner, lanzar, { cuerpo: cuerpo(lista) });
  }

  static delHorarios(lista: readonly Horario[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/horarios/${ids(lista)}`, BOOL, owner, lanzar);
  }

  static newHorarios(lista: readonly Horario[], owner?: P, lanzar?: L) {
    return this.pedir<Datos<Horario>[]>('POST', '/horarios', J, owner, lanzar, { cuerpo: cuerpo(lista) });
  }

  /** The sets of a calendar and the shared ones; all of them without a calendar. */
  static getHoraHorarios(idCalendario?: number, owner?: P, lanzar?: L) {
    const consulta = idCalendario && idCalendario > 0 ? `?idCalendario=${segmento(idCalendario)}` : '';
    return this.pedir<Datos<HoraHorario>[]>('GET', `/horaHorarios${consulta}`, J, owner, lanzar);
  }

  static newHoraHorario(h: HoraHorario, owner?: P, lanzar?: L) {
    return this.pedir<Datos<HoraHorario>>('POST', '/horaHorarios', J, owner, lanzar, { cuerpo: cuerpo(h) });
  }

  static setHoraHorario(h: HoraHorario, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/horaHorarios', BOOL, owner, lanzar, { cuerpo: cuerpo(h) });
  }

  static delHoraHorario(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/horaHorarios/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static getDetalleHoraHorarios(idHoraHorario: Id, owner?: P, lanzar?: L) {
    const ruta = `/horaHorariosDetalle/${segmento(idHoraHorario)}`;
    return this.pedir<Datos<DetalleHoraHorario>[]>('GET', ruta, J, owner, lanzar);
  }

  /** The lines replace the old ones; the answer is what was stored. */
  static setDetalleHoraHorario(
    idHoraHorario: Id,
    lineas: readonly DetalleHoraHorario[],
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/horaHorariosDetalle/${segmento(idHoraHorario)}`;
    return this.pedir<Datos<DetalleHoraHorario>[]>('PUT', ruta, J, owner, lanzar, { cuerpo: cuerpo(lineas) });
  }

  // Calendar assignments

  static getAsignacionesCalendario(idCalendario: Id, owner?: P, lanzar?: L) {
    const ruta = `/asignacionesCalendario/${segmento(idCalendario)}`;
    return this.pedir<Datos<AsignacionCalendario>>('GET', ruta, J, owner, lanzar);
  }

  static getCalendarioAsignadoAEmpresa(periodo: number, owner?: P, lanzar?: L) {
    const ruta = `/asignacionesCalendario/empresa/${segmento(periodo)}`;
    return this.pedir<Datos<Calendario>>('GET', ruta, J, owner, lanzar);
  }

  /** The year comes first here, but the work centre is the first path element. */
  static getCalendarioAsignadoACentroTrabajo(periodo: number, idCentroTrabajo: Id, owner?: P, lanzar?: L) {
    const ruta = `/asignacionesCalendario/centroTrabajo/${segmento(idCentroTrabajo)}/${segmento(periodo)}`;
    return this.pedir<Datos<Calendario>>('GET', ruta, J, owner, lanzar);
  }

  /** The calendar assigned to the person directly. */
  static getCalendarioAsignadoAPersonal(idPersonal: Id, periodo: number, owner?: P, lanzar?: L) {
    const ruta = `/asignacionesCalendario/personal/${segmento(idPersonal)}/${segmento(periodo)}`;
    return this.pedir<Datos<Calendario>>('GET', ruta, J, owner, lanzar);
  }

  /** The calendar that applies to the person that year, direct or inherited. */
  static getCalendarioPersonal(idPersonal: Id, periodo: number, owner?: P, lanzar?: L) {
    const ruta = `/calendarioPersonal/${segmento(idPersonal)}/${segmento(periodo)}`;
    return this.pedir<Datos<Calendario>>('GET', ruta, J, owner, lanzar);
  }

  static setCalendarioAsignado(
    aEmpresa: boolean,
    idCentroTrabajo: number,
    idPersonal: number,
    idCalendario: number,
    owner?: P,
    lanzar?: L,
  ) {
    return this.pedir<unknown>('POST', '/asignacionesCalendario', J, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ aEmpresa, idCentroTrabajo, idPersonal, idCalendario }),
    });
  }

  static delCalendarioAsignado(
    aEmpresa: boolean,
    idCentroTrabajo: number,
    idPersonal: number,
    periodo: number,
    owner?: P,
    lanzar?: L,
  ) {
    return this.pedir<boolean>('DELETE', '/asignacionesCalendario', BOOL, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ aEmpresa, idCentroTrabajo, idPersonal, periodo }),
    });
  }

  // Absence types

  static getTipoAusencia(owner?: P, lanzar?: L) {
    return this.pedir<Datos<TipoAusencia>[]>('GET', '/tipoAusencia', J, owner, lanzar);
  }

  static newTipoAusencia(t: TipoAusencia, owner?: P, lanzar?: L) {
    return this.pedir<Datos<TipoAusencia>>('POST', '/tipoAusencia', J, owner, lanzar, { cuerpo: cuerpo(t) });
  }

  static delTipoAusencia(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/tipoAusencia/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static setTipoAusencia(t: TipoAusencia, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/tipoAusencia', BOOL, owner, lanzar, { cuerpo: cuerpo(t) });
  }

  // Absences

  /** The person's absences that overlap the range. */
  static getAusencias(idPersonal: Id, desde: KeloDateInput, hasta: KeloDateInput, owner?: P, lanzar?: L) {
    const ruta = `/ausencias/${segmento(idPersonal)}/${fechaORuta(desde)}/${fechaORuta(hasta)}`;
    return this.pedir<Datos<Ausencia>[]>('GET', ruta, J, owner, lanzar);
  }

  /** With `forzar` the server removes or trims what conflicts with the absence instead of refusing. */
  static newAusencia(a: Ausencia, forzar: boolean, owner?: P, lanzar?: L) {
    const ruta = `/ausencias/${segmento(a.idPersonal)}/${segmento(forzar)}`;
    return this.pedir<Datos<Ausencia>>('POST', ruta, J, owner, lanzar, { cuerpo: cuerpo(a) });
  }

  static setAusencia(a: Ausencia, forzar: boolean, owner?: P, lanzar?: L) {
    const ruta = `/ausencias/${segmento(a.idPersonal)}/${segmento(forzar)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: cuerpo(a) });
  }

  static delAusencia(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/ausencias/${segmento(id)}`, BOOL, owner, lanzar);
  }

  /** The reason travels as a JSON value: a string, or null. */
  static setEstadoAusencia(
    idAusencia: Id,
    estado: EstadoAusencia,
    motivo: string | null | undefined,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/ausencia/${segmento(idAusencia)}/estado/${segmento(estado)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: JSON.stringify(motivo ?? null) });
  }

  static getEstadoVacaciones(idPersonal: Id, periodo: number, owner?: P, lanzar?: L) {
    const ruta = `/estadoVacaciones/${segmento(idPersonal)}/${segmento(periodo)}`;
    return this.pedir<Datos<EstadoVacaciones>>('GET', ruta, J, owner, lanzar);
  }

  static getAusenciasValidacion(
    idsPersonal: readonly Id[],
    desde: KeloDateInput,
    hasta: KeloDateInput,
    owner?: P,
    lanzar?: L,
  ) {
    const personas = idsPersonal.map(segmento).join(',');
    const ruta = `/ausencias/validacion/${personas}/${fechaORuta(desde)}/${fechaORuta(hasta)}`;
    return this.pedir<Datos<Ausencia>[]>('GET', ruta, J, owner, lanzar);
  }

  // Absence documents

  static getJustificantesAusencia(idAusencia: Id, owner?: P, lanzar?: L) {
    const ruta = `/ausencia/justificante/${segmento(idAusencia)}`;
    return this.pedir<JustificanteAusencia[]>('GET', ruta, J, owner, lanzar);
  }

  static eliminarJustificanteAusencia(idJustificante: Id, owner?: P, lanzar?: L) {
    const ruta = `/ausencia/justificante/${segmento(idJustificante)}`;
    return this.pedir<boolean>('DELETE', ruta, BOOL, owner, lanzar);
  }

  /** The new file name travels as the body, as it is. */
  static setNombreJustificanteAusencia(idJustificante: Id, nombre: string, owner?: P, lanzar?: L) {
    const ruta = `/ausencia/justificante/${segmento(idJustificante)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: nombre });
  }
}
