import { InfoServidorApp } from '../boot/InfoServidor';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { cuerpoJson } from '../server/core/AbsServicioCore';
import type { Datos } from '../server/registros/organizacion/Datos';
import type { TareasGastosPendientes } from '../server/store/extensionesStore';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import type { ConfiguracionNotasGastos } from './entidades/ConfiguracionNotasGastos';
import type { ConfiguracionTipoGasto } from './entidades/ConfiguracionTipoGasto';
import type { DetalleNotaGastos } from './entidades/DetalleNotaGastos';
import type { EquipoNotaGastos } from './entidades/EquipoNotaGastos';
import type { EstadoNotaGastos, NotaGastos } from './entidades/NotaGastos';
import type { ResponsablesNotaGastos } from './entidades/ResponsablesNotaGastos';

const { JSON: J, BOOL } = TipoRespuestaRest;

type P = PropietarioRest;
type L = boolean | undefined;
type Id = number | string;
/** A record to send: the record itself, or its plain data. */
type Envio<T> = T | Datos<T>;

/** What the notes list asks for. */
export interface FiltroNotasGastos {
  /** 0: everybody the user may see. */
  idPersonal: number;
  fechaInicio?: KeloDateInput | null;
  fechaFin?: KeloDateInput | null;
  estados?: readonly EstadoNotaGastos[];
  descripcion?: string;
  /** 0: every work centre. */
  idCentroTrabajo: number;
  /** Only the notes waiting for the user's step. */
  soloSiAccionRequerida: boolean;
}

/** The query of the notes list, in the order the server reads it; the parts not given are left out. */
export function consultaNotas(filtro: FiltroNotasGastos): string {
  const partes: [string, string][] = [['idPersonal', String(filtro.idPersonal)]];
  if (filtro.fechaInicio) partes.push(['fechaInicio', KeloDate.formatDateWS(filtro.fechaInicio)]);
  if (filtro.fechaFin) partes.push(['fechaFin', KeloDate.formatDateWS(filtro.fechaFin)]);
  if (filtro.estados?.length) partes.push(['estados', filtro.estados.join(',')]);
  if (filtro.descripcion) partes.push(['descripcion', filtro.descripcion]);
  partes.push(['idCentroTrabajo', String(filtro.idCentroTrabajo)]);
  partes.push(['soloSiAccionRequerida', String(filtro.soloSiAccionRequerida)]);
  return new URLSearchParams(partes).toString();
}

const conCuerpo = (valor: unknown) => ({ cuerpo: cuerpoJson(valor) });

/**
 * The client of the server's expense service "gastos": one operation per endpoint, no state. Answers are
 * the server's plain data; the expense logic builds the records.
 */
export class ServicioNotaGastos extends ServicioRest {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/gastos`;
  }

  static override interceptor = ResponseInterceptor;

  private static leer<T>(ruta: string, owner: P, lanzar: L) {
    return this.pedir<T>('GET', ruta, J, owner, lanzar);
  }

  private static escribir(metodo: string, ruta: string, registro: unknown, owner: P, lanzar: L) {
    return this.pedir<boolean>(metodo, ruta, BOOL, owner, lanzar, conCuerpo(registro));
  }

  private static crear<T>(ruta: string, registro: unknown, owner: P, lanzar: L) {
    return this.pedir<Datos<T>>('POST', ruta, J, owner, lanzar, conCuerpo(registro));
  }

  // Configuration, approval chain and expense types

  static getTareasGastosPendientes(owner?: P, lanzar?: L) {
    return this.leer<TareasGastosPendientes>('/tareasGastosPendientes', owner, lanzar);
  }

  static getConfiguracionNotasGastos(owner?: P, lanzar?: L) {
    return this.leer<Datos<ConfiguracionNotasGastos>>('/configuracion', owner, lanzar);
  }

  /** The approval chain's plain data; nothing when the company has none. */
  static getEquipoNotaGastos(owner?: P, lanzar?: L) {
    return this.leer<Datos<EquipoNotaGastos>>('/equipo', owner, lanzar);
  }

  static getConfiguracionTiposGasto(owner?: P, lanzar?: L) {
    return this.leer<Datos<ConfiguracionTipoGasto>[]>('/tiposGasto', owner, lanzar);
  }

  static setConfiguracionNotasGastos(config: Envio<ConfiguracionNotasGastos>, owner?: P, lanzar?: L) {
    return this.escribir('PUT', '/configuracion', config, owner, lanzar);
  }

  static setEquipoNotaGastos(equipo: Envio<EquipoNotaGastos>, owner?: P, lanzar?: L) {
    return this.escribir('PUT', '/equipo', equipo, owner, lanzar);
  }

  static setConfiguracionTipoGasto(tipo: Envio<ConfiguracionTipoGasto>, owner?: P, lanzar?: L) {
    return this.escribir('PUT', '/tiposGasto', tipo, owner, lanzar);
  }

  // Notes

  static getNotasGastos(filtro: FiltroNotasGastos, owner?: P, lanzar?: L) {
    return this.leer<Datos<NotaGastos>[]>(`/notas?${consultaNotas(filtro)}`, owner, lanzar);
  }

  /** The answer is the note as stored: its id, entry date and state given by the server. */
  static nuevaNotaGastos(nota: Envio<NotaGastos>, owner?: P, lanzar?: L) {
    return this.crear<NotaGastos>('/notas', nota, owner, lanzar);
  }

  static setNotaGastos(nota: Envio<NotaGastos>, owner?: P, lanzar?: L) {
    return this.escribir('PUT', '/notas', nota, owner, lanzar);
  }

  /** The whole note goes as the body. */
  static eliminarNotaGastos(nota: Envio<NotaGastos>, owner?: P, lanzar?: L) {
    return this.escribir('DELETE', '/notas', nota, owner, lanzar);
  }

  /** An empty reason is not sent. The answer is the note as the change left it. */
  static setEstadoNotaGastos(
    idNotaGastos: Id,
    estado: EstadoNotaGastos,
    motivo?: string | null,
    owner?: P,
    lanzar?: L,
  ) {
    const consulta = motivo ? `?motivo=${encodeURIComponent(motivo)}` : '';
    const ruta = `/notas/${segmento(idNotaGastos)}/estado/${segmento(estado)}${consulta}`;
    return this.pedir<Datos<NotaGastos>>('PUT', ruta, J, owner, lanzar);
  }

  static getResponsablesNotaGastos(idNotaGastos: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<ResponsablesNotaGastos>>(
      `/notas/${segmento(idNotaGastos)}/responsables`,
      owner,
      lanzar,
    );
  }

  // Lines

  static getDetallesNotaGastos(idNotaGastos: Id, owner?: P, lanzar?: L) {
    return this.leer<Datos<DetalleNotaGastos>[]>(`/notas/${segmento(idNotaGastos)}/detalles`, owner, lanzar);
  }

  static nuevoDetalleNotaGastos(detalle: Envio<DetalleNotaGastos>, owner?: P, lanzar?: L) {
    return this.crear<DetalleNotaGastos>('/detalles', detalle, owner, lanzar);
  }

  static setDetalleNotaGastos(detalle: Envio<DetalleNotaGastos>, owner?: P, lanzar?: L) {
    return this.escribir('PUT', '/detalles', detalle, owner, lanzar);
  }

  /** The whole line goes as the body. */
  static eliminarDetalleNotaGastos(detalle: Envio<DetalleNotaGastos>, owner?: P, lanzar?: L) {
    return this.escribir('DELETE', '/detalles', detalle, owner, lanzar);
  }

  // Budgets

  /** The expenses charged to a budget that are passed on to the client, or those that are not. */
  static getGastosPresupuesto(idPresupuesto: Id, repercutibles: boolean, owner?: P, lanzar?: L) {
    const ruta = `/getGastosPresupuesto/${segmento(idPresupuesto)}/${segmento(repercutibles)}`;
    return this.leer<number>(ruta, owner, lanzar);
  }
}
