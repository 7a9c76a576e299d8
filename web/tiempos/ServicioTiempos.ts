import { InfoServidorApp } from '../boot/InfoServidor';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { cuerpoJson } from '../server/core/AbsServicioCore';
import { Entidad } from '../server/registros/Entidad';
import type { Datos } from '../server/registros/organizacion/Datos';
import type { PersonalICAC } from '../organizacion/entidades/PersonalICAC';
import { jsonHeaders } from '../server/rest/CabecerasRest';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseFileDownloader } from '../server/rest/ResponseFileDownloader';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import type { Actividad } from './entidades/Actividad';
import type { CentroCoste } from './entidades/CentroCoste';
import type { CentroCosteICAC } from './entidades/CentroCosteICAC';
import type { Cliente } from './entidades/Cliente';
import type { ConfiguracionPersonalTiempos } from './entidades/ConfiguracionPersonalTiempos';
import type { ConfiguracionTiempos } from './entidades/ConfiguracionTiempos';
import type { DetallePresupuesto } from './entidades/DetallePresupuesto';
import type { Etiqueta } from './entidades/Etiqueta';
import type { GrupoActividad } from './entidades/GrupoActividad';
import type { GrupoClientes } from './entidades/GrupoClientes';
import type { GrupoEtiqueta } from './entidades/GrupoEtiqueta';
import type { JustificanteParteTiempo } from './entidades/JustificanteParteTiempo';
import type { MiembroEquipo, RolEquipo } from './entidades/MiembroEquipo';
import type { ParteTiempo } from './entidades/ParteTiempo';
import type { Presupuesto } from './entidades/Presupuesto';
import type { TextoAlternativo } from './entidades/TextoAlternativo';

const { JSON: J, BOOL } = TipoRespuestaRest;

type P = PropietarioRest;
type L = boolean | undefined;
type Id = number | string;
/** A record to send: the record itself, or its plain data. */
type Envio<T> = T | Datos<T>;

/** Moving the entries of one cost centre to another (the fields left out are not set). */
export interface DatosMovimiento {
  idCCOrigen: number;
  idCCDestino: number;
  fechaInicio?: string;
  fechaFin?: string;
  /** Empty: every person. */
  idsUsuario: number[];
  /** Delete the source at the end when it has no entries left. */
  eliminarCC: boolean;
}

/** Setting the tag of a cost centre's entries (the fields left out are not set). */
export interface DatosEtiquetado {
  idCC: number;
  /** 0 removes the tag. */
  idEtiqueta: number;
  fechaInicio?: string;
  fechaFin?: string;
  /** Only entries without a tag yet. */
  sinEtiquetar: boolean;
  /** 0: every department. */
  idDepartamento: number;
  /** 0: every person. */
  idPersonal: number;
}

const fecha = (valor: KeloDateInput) => segmento(KeloDate.formatDateWS(valor));
/** An optional date of a path: "null" when there is none. */
const fechaOpcional = (valor?: KeloDateInput | null) => (valor ? fecha(valor) : 'null');
/** A list of records as the server reads it. */
const lista = (registros: readonly unknown[]) =>
  JSON.stringify(registros.map((r) => (r instanceof Entidad ? r.obj() : r)));
const conCuerpo = (valor: unknown) => ({ cuerpo: cuerpoJson(valor) });

/**
 * The client of the server's time-sheet service "pts": one operation per endpoint, no state. Answers are
 * the server's plain data; the time-sheet logic builds the records.
 */
export class ServicioTiempos extends ServicioRest {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/pts`;
  }

  static override interceptor = ResponseInterceptor;

  private static leer<T>(ruta: string, owner: P, lanzar: L) {
    return this.pedir<T>('GET', ruta, J, owner, lanzar);
  }

  private static crear<T>(ruta: string, registro: unknown, owner: P, lanzar: L) {
    return this.pedir<Datos<T>>('POST', ruta, J, owner, lanzar, conCuerpo(registro));
  }

  private static cambiar(ruta: string, registro: unknown, owner: P, lanzar: L, metodo = 'PUT') {
    return this.pedir<boolean>(metodo, ruta, BOOL, owner, lanzar, conCuerpo(registro));
  }

  private static borrar(ruta: string, owner: P, lanzar: L) {
    return this.pedir<boolean>('DELETE', ruta, BOOL, owner, lanzar);
  }

  /** A result record of a mass change: 100 clean, 101 to 199 done with warnings, 200 and up refused. */
  private static async resultado(ruta: string, datos: object, owner: P, lanzar: L) {
    const respuesta = await this.pedir<unknown>('POST', ruta, J, owner, lanzar, conCuerpo(datos));
    return respuesta === undefined ? undefined : new ResultadoRest(respuesta);
  }

  // Configuration and alternative texts

  static getConfiguracionTiempos(owner?: P, lanzar?: L) {
    return this.leer<Datos<ConfiguracionTiempos>>('/configuracionTiempos', owner, lanzar);
  }

  static setConfiguracionTiempos(config: Envio<ConfiguracionTiempos>, owner?: P, lanzar?: L) {
    return this.cambiar('/configuracionTiempos', config, owner, lanzar);
  }

  /** Every language's texts. */
  static getTextosAlternativos(owner?: P, lanzar?: L) {
    return this.leer<Datos<TextoAlternativo>[]>('/textosAlternativos', owner, lanzar);
  }

  static setTextosAlternativos(
    idioma: string,
    textos: readonly Envio<TextoAlternativo>[],
    owner?: P,
    lanzar?: L,
  ) {
    return this.pedir<boolean>('PUT', `/textosAlternativos/${segmento(idioma)}`, BOOL, owner, lanzar, {
      cuerpo: lista(textos),
    });
  }

  static delTextosAlternativos(idioma: string, owner?: P, lanzar?: L) {
    return this.borrar(`/textosAlternativos/${segmento(idioma)}`, owner, lanzar);
  }

  // Client groups and clients

  static getGruposEmpresa(owner?: P, lanzar?: L) {
    return this.leer<Datos<GrupoClientes>[]>('/grupo', owner, lanzar);
  }

  static newGrupo(grupo: Envio<GrupoClientes>, owner?: P, lanzar?: L) {
    return this.crear<GrupoClientes>('/grupo', grupo, owner, lanzar);
  }

  static setGrupo(grupo: Envio<GrupoClientes>, owner?: P, lanzar?: L) {
    return this.cambiar('/grupo', grupo, owner, lanzar);
  }

  static delGrupo(idGrupo: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/grupo/${segmento(idGrupo)}`, owner, lanzar);
  }

  static getClientes(owner?: P, lanzar?: L) {
    return this.leer<Datos<Cliente>[]>('/cliente', owner, lanzar);
  }

  /** Ids of the clients the user may see. */
  static getClientesVisibles(owner?: P, lanzar?: L) {
    return this.leer<number[]>('/clienteVisible', owner, lanzar);
  }

  /** Ids of the clients of the user's cost centres. */
  static getClientesAsignados(owner?: P, lanzar?: L) {
    return this.leer<number[]>('/clienteAsignado', owner, lanzar);
  }

  static getClientesAsignadosDe(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<Cliente>[]>(`/clienteAsignado/personal/${segmento(idPersonal)}`, owner, lanzar);
  }

  static newCliente(cliente: Envio<Cliente>, owner?: P, lanzar?: L) {
    return this.crear<Cliente>('/cliente', cliente, owner, lanzar);
  }

  static setCliente(cliente: Envio<Cliente>, owner?: P, lanzar?: L) {
    return this.cambiar('/cliente', cliente, owner, lanzar);
  }

  static delCliente(idCliente: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/cliente/${segmento(idCliente)}`, owner, lanzar);
  }

  // Cost centres

  static getCentrosCoste(incluirCerrados: boolean, owner?: P, lanzar?: L) {
    return this.leer<Datos<CentroCoste>[]>(`/centrocoste/${segmento(incluirCerrados)}`, owner, lanzar);
  }

  static getCentroCoste(idCentroCoste: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<CentroCoste>>(`/centrocoste/id/${segmento(idCentroCoste)}`, owner, lanzar);
  }

  static getCentrosCostePorIds(ids: readonly number[], owner?: P, lanzar?: L) {
    return this.pedir<Datos<CentroCoste>[]>('POST', '/centrocoste/ids', J, owner, lanzar, {
      cuerpo: JSON.stringify(ids),
    });
  }

  /** Ids of the cost centres the user may see. */
  static getCentrosCosteVisibles(incluirCerrados: boolean, owner?: P, lanzar?: L) {
    return this.leer<number[]>(`/centrocosteVisible/${segmento(incluirCerrados)}`, owner, lanzar);
  }

  /** Ids of the cost centres of the user's teams. */
  static getCentrosCosteAsignados(incluirCerrados: boolean, owner?: P, lanzar?: L) {
    return this.leer<number[]>(`/centrocosteAsignado/${segmento(incluirCerrados)}`, owner, lanzar);
  }

  static getCentrosCosteAsignadosDe(idPersonal: Id, owner?: P, lanzar?: L) {
    const ruta = `/centrocosteAsignado/personal/${segmento(idPersonal)}`;
    return this.leer<Datos<CentroCoste>[]>(ruta, owner, lanzar);
  }

  /** The cost centres without entries since the date: id to the date of its last entry (empty or null: none). */
  static getCentrosCosteSinPartesDesde(desde: KeloDateInput, owner?: P, lanzar?: L) {
    return this.leer<Record<string, string | null>>(`/centrocosteSinPartes/${fecha(desde)}`, owner, lanzar);
  }

  /** The answer carries the stored code. */
  static newCentroCoste(centro: Envio<CentroCoste>, owner?: P, lanzar?: L) {
    return this.crear<CentroCoste>('/centrocoste', centro, owner, lanzar);
  }

  /** A null `codigo` asks for a new automatic code. */
  static setCentroCoste(centro: Envio<CentroCoste>, owner?: P, lanzar?: L) {
    return this.cambiar('/centrocoste', centro, owner, lanzar);
  }

  static delCentroCoste(idCentroCoste: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/centrocoste/${segmento(idCentroCoste)}`, owner, lanzar);
  }

  // Teams

  /** `marca` is true only when the team is copied to a duplicated cost centre. */
  static getEquipo(idCentroCoste: Id, marca: boolean, owner?: P, lanzar?: L) {
    const ruta = `/equipo/${segmento(idCentroCoste)}/${segmento(marca)}`;
    return this.leer<MiembroEquipo[]>(ruta, owner, lanzar);
  }

  /** The whole team replaces the stored one. */
  static setEquipo(
    idCentroCoste: Id,
    equipo: readonly MiembroEquipo[],
    notificar: boolean,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/equipo/${segmento(idCentroCoste)}/${segmento(notificar)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar, { cuerpo: lista(equipo) });
  }

  /** Whether the cost centre has at least one member. */
  static equipoExiste(idCentroCoste: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('GET', `/equipo/${segmento(idCentroCoste)}/existe`, BOOL, owner, lanzar);
  }

  static setRolEnEquipo(idCentroCoste: Id, idPersonal: Id, rol: RolEquipo, owner?: P, lanzar?: L) {
    const ruta = `/equipo/${segmento(idCentroCoste)}/rol/${segmento(idPersonal)}/${segmento(rol)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar);
  }

  /** A person's memberships. */
  static getEquiposAsignados(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.leer<MiembroEquipo[]>(
      `/getEquiposAsignados?idPersonal=${segmento(idPersonal)}`,
      owner,
      lanzar,
    );
  }

  static actualizarEquiposAsignados(
    idPersonal: Id,
    nuevos: readonly MiembroEquipo[],
    idsQuitados: readonly number[],
    notificar: boolean,
    owner?: P,
    lanzar?: L,
  ) {
    const quitados = idsQuitados.length ? idsQuitados.map(segmento).join(',') : 'null';
    const ruta = `/actualizarEquiposAsignados/${segmento(idPersonal)}/${segmento(notificar)}/${quitados}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar, { cuerpo: lista(nuevos) });
  }

  // Activities, tags and their groups

  /** The store and the screens send false. */
  static getActividades(marca: boolean, owner?: P, lanzar?: L) {
    return this.leer<Datos<Actividad>[]>(`/actividad/${segmento(marca)}`, owner, lanzar);
  }

  static newActividad(actividad: Envio<Actividad>, owner?: P, lanzar?: L) {
    return this.crear<Actividad>('/actividad', actividad, owner, lanzar);
  }

  static setActividad(actividad: Envio<Actividad>, owner?: P, lanzar?: L) {
    return this.cambiar('/actividad', actividad, owner, lanzar);
  }

  static delActividad(idActividad: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/actividad/${segmento(idActividad)}`, owner, lanzar);
  }

  /** Department id (as key) to the ids of its activities. */
  static getActividadesDepartamento(owner?: P, lanzar?: L) {
    return this.leer<Record<string, number[]>>('/actividadDepartamento', owner, lanzar);
  }

  /** The department's NORMAL activities replace its stored ones. */
  static setActividadesDepartamento(
    idDepartamento: Id,
    actividades: readonly Envio<Actividad>[],
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/actividadDepartamento/${segmento(idDepartamento)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: lista(actividades) });
  }

  static getEtiquetas(owner?: P, lanzar?: L) {
    return this.leer<Datos<Etiqueta>[]>('/etiqueta', owner, lanzar);
  }

  static newEtiqueta(etiqueta: Envio<Etiqueta>, owner?: P, lanzar?: L) {
    return this.crear<Etiqueta>('/etiqueta', etiqueta, owner, lanzar);
  }

  static setEtiqueta(etiqueta: Envio<Etiqueta>, owner?: P, lanzar?: L) {
    return this.cambiar('/etiqueta', etiqueta, owner, lanzar);
  }

  static delEtiqueta(idEtiqueta: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/etiqueta/${segmento(idEtiqueta)}`, owner, lanzar);
  }

  static getGruposActividad(owner?: P, lanzar?: L) {
    return this.leer<Datos<GrupoActividad>[]>('/grupoActividad', owner, lanzar);
  }

  static newGrupoActividad(grupo: Envio<GrupoActividad>, owner?: P, lanzar?: L) {
    return this.crear<GrupoActividad>('/grupoActividad', grupo, owner, lanzar);
  }

  static setGrupoActividad(grupo: Envio<GrupoActividad>, owner?: P, lanzar?: L) {
    return this.cambiar('/grupoActividad', grupo, owner, lanzar);
  }

  static delGrupoActividad(idGrupoActividad: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/grupoActividad/${segmento(idGrupoActividad)}`, owner, lanzar);
  }

  static getGruposEtiqueta(owner?: P, lanzar?: L) {
    return this.leer<Datos<GrupoEtiqueta>[]>('/grupoEtiqueta', owner, lanzar);
  }

  static newGrupoEtiqueta(grupo: Envio<GrupoEtiqueta>, owner?: P, lanzar?: L) {
    return this.crear<GrupoEtiqueta>('/grupoEtiqueta', grupo, owner, lanzar);
  }

  static setGrupoEtiqueta(grupo: Envio<GrupoEtiqueta>, owner?: P, lanzar?: L) {
    return this.cambiar('/grupoEtiqueta', grupo, owner, lanzar);
  }

  static delGrupoEtiqueta(idGrupoEtiqueta: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/grupoEtiqueta/${segmento(idGrupoEtiqueta)}`, owner, lanzar);
  }

  /** Not used by the desktop screens. */
  static getGruposEtiquetas(owner?: P, lanzar?: L) {
    return this.leer<unknown>('/getGruposEtiquetas', owner, lanzar);
  }

  // Entries and their supporting documents

  /** A person's entries between the two dates, both included. */
  static getPartes(idPersonal: Id, desde: KeloDateInput, hasta: KeloDateInput, owner?: P, lanzar?: L) {
    const ruta = `/partes/${segmento(idPersonal)}/${fecha(desde)}/${fecha(hasta)}`;
    return this.leer<Datos<ParteTiempo>[]>(ruta, owner, lanzar);
  }

  /** Not used by the desktop screens. */
  static getPartesPropuestos(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<ParteTiempo>[]>(`/partesPropuestos/${segmento(idPersonal)}`, owner, lanzar);
  }

  /** A new entry (id 0); the answer carries its id. */
  static newParte(parte: Envio<ParteTiempo>, owner?: P, lanzar?: L) {
    return this.crear<ParteTiempo>('/partes', parte, owner, lanzar);
  }

  static setPartes(partes: readonly Envio<ParteTiempo>[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/partes', BOOL, owner, lanzar, { cuerpo: lista(partes) });
  }

  static delParte(idParteTiempo: Id, owner?: P, lanzar?: L) {
    return this.borrar(`/partes/${segmento(idParteTiempo)}`, owner, lanzar);
  }

  static getJustificantesParteTiempo(idParteTiempo: Id, owner?: P, lanzar?: L) {
    const ruta = `/partes/${segmento(idParteTiempo)}/justificantes`;
    return this.leer<JustificanteParteTiempo[]>(ruta, owner, lanzar);
  }

  /** Where an entry's receipts are posted (the image editor posts there itself). */
  static getUrlSubidaJustificanteParteTiempo(idParteTiempo: Id): string {
    return this.getUrlEndpoint(`/partes/${segmento(idParteTiempo)}/justificantes`);
  }

  /** A multipart form with one part named after the file, holding it; no JSON headers. */
  static subirJustificanteParteTiempo(idParteTiempo: Id, archivo: File, owner?: P, lanzar?: L) {
    const formulario = new FormData();
    formulario.append(archivo.name, archivo, archivo.name);
    const ruta = `/partes/${segmento(idParteTiempo)}/justificantes`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar, { conjunto: null, cuerpo: formulario });
  }

  static descargarJustificanteParteTiempo(idParteTiempo: Id, idJustificante: Id, owner?: P, lanzar?: L) {
    const ruta = `/partes/${segmento(idParteTiempo)}/justificantes/${segmento(idJustificante)}/archivo`;
    return ResponseFileDownloader.download(this.getUrlEndpoint(ruta), owner, lanzar, jsonHeaders);
  }

  static delJustificanteParteTiempo(idParteTiempo: Id, idJustificante: Id, owner?: P, lanzar?: L) {
    const ruta = `/partes/${segmento(idParteTiempo)}/justificantes/${segmento(idJustificante)}`;
    return this.borrar(ruta, owner, lanzar);
  }

  // ICAC data

  static getCentroCosteICAC(idCentroCoste: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<CentroCosteICAC>>(`/icac/cc/${segmento(idCentroCoste)}`, owner, lanzar);
  }

  static setCentroCosteICAC(datos: Envio<CentroCosteICAC>, owner?: P, lanzar?: L) {
    return this.cambiar('/icac/cc', datos, owner, lanzar, 'POST');
  }

  static getPersonalICAC(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<PersonalICAC>>(`/icac/personal/${segmento(idPersonal)}`, owner, lanzar);
  }

  static setPersonalICAC(datos: Envio<PersonalICAC>, owner?: P, lanzar?: L) {
    return this.cambiar('/icac/personal', datos, owner, lanzar, 'POST');
  }

  // Budgets

  static getPresupuestos(
    idCentroCoste: Id,
    desde?: KeloDateInput | null,
    hasta?: KeloDateInput | null,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/getPresupuestos/${segmento(idCentroCoste)}/${fechaOpcional(desde)}/${fechaOpcional(hasta)}`;
    return this.leer<Datos<Presupuesto>[]>(ruta, owner, lanzar);
  }

  static getPresupuesto(idPresupuesto: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<Presupuesto>>(`/getPresupuesto/${segmento(idPresupuesto)}`, owner, lanzar);
  }

  /** A new budget (id 0). */
  static nuevoPresupuesto(presupuesto: Envio<Presupuesto>, owner?: P, lanzar?: L) {
    return this.crear<Presupuesto>('/nuevoPresupuesto', presupuesto, owner, lanzar);
  }

  static setPresupuesto(presupuesto: Envio<Presupuesto>, owner?: P, lanzar?: L) {
    return this.cambiar('/setPresupuesto', presupuesto, owner, lanzar);
  }

  /** The budget to delete travels as the body. */
  static eliminarPresupuesto(presupuesto: Envio<Presupuesto>, owner?: P, lanzar?: L) {
    return this.cambiar('/eliminarPresupuesto', presupuesto, owner, lanzar, 'DELETE');
  }

  static getDetallesPresupuesto(idPresupuesto: Id, owner?: P, lanzar?: L) {
    const ruta = `/getDetallesPresupuesto/${segmento(idPresupuesto)}`;
    return this.leer<Datos<DetallePresupuesto>[]>(ruta, owner, lanzar);
  }

  /** The budget's whole list of lines after editing: lines left out are deleted. */
  static setDetallesPresupuestoFinales(
    detalles: readonly Envio<DetallePresupuesto>[],
    owner?: P,
    lanzar?: L,
  ) {
    return this.pedir<Datos<DetallePresupuesto>[]>(
      'POST',
      '/setDetallesPresupuestoFinales',
      J,
      owner,
      lanzar,
      {
        cuerpo: lista(detalles),
      },
    );
  }

  /** Only success or failure matters. */
  static nuevosDetallesPresupuesto(detalles: readonly Envio<DetallePresupuesto>[], owner?: P, lanzar?: L) {
    return this.pedir<unknown>('POST', '/nuevosDetallesPresupuesto', J, owner, lanzar, {
      cuerpo: lista(detalles),
    });
  }

  /** Minutes booked against the budget. */
  static getTotalMinutosImputadosPresupuesto(idPresupuesto: Id, owner?: P, lanzar?: L) {
    const ruta = `/getTotalMinutosImputadosPresupuesto/${segmento(idPresupuesto)}`;
    return this.leer<number>(ruta, owner, lanzar);
  }

  /** Cost booked against the budget. */
  static getTotalCosteImputadoPresupuesto(idPresupuesto: Id, owner?: P, lanzar?: L) {
    const ruta = `/getTotalCosteImputadoPresupuesto/${segmento(idPresupuesto)}`;
    return this.leer<number>(ruta, owner, lanzar);
  }

  // Blocking and grace periods

  /** Ids of the people under pre-blocking. */
  static getPersonalPrebloqueo(owner?: P, lanzar?: L) {
    return this.leer<number[]>('/getPersonalPrebloqueo', owner, lanzar);
  }

  /** The complete list replaces the stored one. */
  static setPersonalPrebloqueo(ids: readonly number[], owner?: P, lanzar?: L) {
    return this.cambiar('/setPersonalPrebloqueo', ids, owner, lanzar);
  }

  static getPersonalConPeriodoDeGracia(owner?: P, lanzar?: L) {
    return this.leer<Datos<ConfiguracionPersonalTiempos>[]>('/getPersonalConPeriodoDeGracia', owner, lanzar);
  }

  /** From `fechaDesbloqueo`, for `minutos` from now or without end; 0 minutes and limited ends it. */
  static setPeriodoDeGracia(
    idPersonal: Id,
    minutos: number,
    ilimitado: boolean,
    fechaDesbloqueo: KeloDateInput | null,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta =
      `/setPeriodoDeGracia/${segmento(idPersonal)}/${segmento(minutos)}/${segmento(ilimitado)}/` +
      fechaOpcional(fechaDesbloqueo);
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar);
  }

  // Mass changes, each checked first by a dry run

  static comprobarMovimientoPartesCentroCoste(datos: DatosMovimiento, owner?: P, lanzar?: L) {
    return this.resultado('/partes/movimientoCentroCoste/comprobacion', datos, owner, lanzar);
  }

  static moverPartesCentroCoste(datos: DatosMovimiento, owner?: P, lanzar?: L) {
    return this.resultado('/partes/movimientoCentroCoste', datos, owner, lanzar);
  }

  static comprobarEtiquetadoPartes(datos: DatosEtiquetado, owner?: P, lanzar?: L) {
    return this.resultado('/partes/etiquetado/comprobacion', datos, owner, lanzar);
  }

  static etiquetarPartes(datos: DatosEtiquetado, owner?: P, lanzar?: L) {
    return this.resultado('/partes/etiquetado', datos, owner, lanzar);
  }
}
