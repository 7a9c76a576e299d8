import { InfoServidorApp } from '../boot/InfoServidor';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { cuerpoJson } from '../server/core/AbsServicioCore';
import { ServicioAuth } from '../server/login/ServicioAuth';
import type { Datos } from '../server/registros/organizacion/Datos';
import { jsonHeaders, textHeaders } from '../server/rest/CabecerasRest';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import type { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import type { ConfiguracionPersonalFichaje } from './entidades/ConfiguracionPersonalFichaje';
import type { EstadoJornada } from './entidades/EstadoJornada';
import type { EstadoPresenciaUsuario } from './entidades/EstadoPresenciaUsuario';
import { Ficha } from './entidades/Ficha';
import type { JornadaDetallada } from './entidades/JornadaDetallada';
import type { MiembroGrupoFichaje } from './entidades/MiembroGrupoFichaje';
import type { PruebaPresencia } from './entidades/PruebaPresencia';
import type { Ubicacion } from './entidades/Ubicacion';
import type { UbicacionDetallada } from './entidades/UbicacionDetallada';
import type { ValidacionAsignada } from './entidades/ValidacionAsignada';

const { JSON: J, STRING, BOOL, INT } = TipoRespuestaRest;

type P = PropietarioRest;
type L = boolean | undefined;
type Id = number | string;

/** The request the host sends, on its own, when the desktop session ends. */
export interface PeticionSalidaCierreSesion {
  url: string;
  headers: Record<string, string>;
}

/** The client's local time now, "yyyy-MM-ddTHH:mm:ss": the server stamps marks in the user's zone with it. */
const ahora = () => KeloDate.formatInstantWS(KeloDate.now());

const fecha = (valor: KeloDateInput) => segmento(KeloDate.formatDateWS(valor));

/** The client of the server's clock-in service "fich": one operation per endpoint, no state. */
export class ServicioFichaje extends ServicioRest {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/fich`;
  }

  static override interceptor = ResponseInterceptor;

  // Locations and presence checks

  static getUbicaciones(owner?: P, lanzar?: L) {
    return this.pedir<Datos<Ubicacion>[]>('GET', '/ubicacion', J, owner, lanzar);
  }

  static getUbicacionesDetalladas(owner?: P, lanzar?: L) {
    return this.pedir<Datos<UbicacionDetallada>[]>('GET', '/ubicacionDetallada', J, owner, lanzar);
  }

  static nuevaUbicacion(ubicacion: Ubicacion, owner?: P, lanzar?: L) {
    return this.pedir<Datos<Ubicacion>>('POST', '/ubicacion', J, owner, lanzar, {
      cuerpo: cuerpoJson(ubicacion),
    });
  }

  static setUbicacion(ubicacion: Ubicacion, owner?: P, lanzar?: L) {
    const ruta = `/ubicacion/${segmento(ubicacion.idUbicacion)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: cuerpoJson(ubicacion) });
  }

  static eliminarUbicacion(idUbicacion: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/ubicacion/${segmento(idUbicacion)}`, BOOL, owner, lanzar);
  }

  static getPruebasPresencia(idUbicacion: Id, owner?: P, lanzar?: L) {
    const ruta = `/pruebaPresencia/${segmento(idUbicacion)}`;
    return this.pedir<Partial<PruebaPresencia>[]>('GET', ruta, J, owner, lanzar);
  }

  static nuevaPruebaPresencia(prueba: PruebaPresencia, owner?: P, lanzar?: L) {
    return this.pedir<Partial<PruebaPresencia>>('POST', '/pruebaPresencia', J, owner, lanzar, {
      cuerpo: JSON.stringify(prueba),
    });
  }

  static eliminarPruebaPresencia(idPruebaPresencia: Id, owner?: P, lanzar?: L) {
    const ruta = `/pruebaPresencia/${segmento(idPruebaPresencia)}`;
    return this.pedir<boolean>('DELETE', ruta, BOOL, owner, lanzar, { conjunto: null });
  }

  static actualizarPruebaPresencia(prueba: PruebaPresencia, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/pruebaPresencia', BOOL, owner, lanzar, {
      cuerpo: JSON.stringify(prueba),
    });
  }

  /** The client's network address as the server sees it. */
  static getDireccionDeRed(owner?: P, lanzar?: L) {
    return this.pedir<string>('GET', '/direccionRed', STRING, owner, lanzar);
  }

  /** The URL travels as one path element. */
  static getURLValida(url: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('GET', `/validarUrl/${encodeURIComponent(url)}`, BOOL, owner, lanzar);
  }

  // Marks

  /** Without a comment no `comentarioJornada` header is sent. */
  static nuevaFicha(fechaJornada: KeloDateInput, ficha: Ficha, comentario?: string, owner?: P, lanzar?: L) {
    const cabeceras: Record<string, string> = { horaCliente: ahora() };
    if (comentario) cabeceras.comentarioJornada = comentario;
    return this.pedir<Datos<Ficha>>('POST', `/ficha/${fecha(fechaJornada)}`, J, owner, lanzar, {
      cuerpo: cuerpoJson(ficha),
      cabeceras,
    });
  }

  /** The server's `instante` and `zonaHoraria` for a mark made now. */
  static getPlantillaFicha(owner?: P, lanzar?: L) {
    return this.pedir<Datos<Ficha>>('GET', '/ficha/plantilla', J, owner, lanzar, {
      cabeceras: { horaCliente: ahora() },
    });
  }

  /** The reason of a changed hour travels in the header `comentario`, empty when there is none. */
  static setFicha(ficha: Ficha, comentario?: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/ficha', BOOL, owner, lanzar, {
      cuerpo: cuerpoJson(ficha),
      cabeceras: { comentario: comentario ?? '' },
    });
  }

  /** Only the mark's id and position travel; the answer is the mark with the location recognised. */
  static setGeolocalizacionFicha(ficha: Ficha, owner?: P, lanzar?: L) {
    const { idFicha, latitud, longitud, precision } = ficha;
    return this.pedir<Datos<Ficha>>('PUT', '/ficha/geolocalizacion', J, owner, lanzar, {
      cuerpo: cuerpoJson(new Ficha({ idFicha, latitud, longitud, precision })),
    });
  }

  static eliminarFicha(idFicha: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/ficha/${segmento(idFicha)}`, BOOL, owner, lanzar);
  }

  // Presence, groups and personal settings

  /** The people whose presence the user may see. */
  static getEstadoUsuarios(owner?: P, lanzar?: L) {
    return this.pedir<EstadoPresenciaUsuario[]>('GET', '/estadoUsuarios', J, owner, lanzar);
  }

  static getGruposFichaje(owner?: P, lanzar?: L) {
    return this.pedir<Datos<ConfiguracionGrupoFichaje>[]>('GET', '/gruposFichaje', J, owner, lanzar);
  }

  static getConfiguracionesPersonalFichaje(owner?: P, lanzar?: L) {
    const ruta = '/configuracionPersonalFichaje';
    return this.pedir<Datos<ConfiguracionPersonalFichaje>[]>('GET', ruta, J, owner, lanzar);
  }

  static getConfiguracionPersonalFichaje(idPersonal: Id, owner?: P, lanzar?: L) {
    const ruta = `/configuracionPersonalFichaje/${segmento(idPersonal)}`;
    return this.pedir<Datos<ConfiguracionPersonalFichaje>>('GET', ruta, J, owner, lanzar);
  }

  static setConfiguracionPersonalFichaje(configuracion: ConfiguracionPersonalFichaje, owner?: P, lanzar?: L) {
    const ruta = '/configuracionPersonalFichaje';
    return this.pedir<Datos<ConfiguracionPersonalFichaje>>('PUT', ruta, J, owner, lanzar, {
      cuerpo: cuerpoJson(configuracion),
    });
  }

  /** The group's members; group 0 gives every membership. */
  static getMiembrosGrupo(idGrupo: Id, owner?: P, lanzar?: L) {
    return this.pedir<Datos<MiembroGrupoFichaje>[]>('GET', `/grupo/${segmento(idGrupo)}`, J, owner, lanzar);
  }

  static setMiembrosGrupo(idGrupo: Id, miembros: readonly MiembroGrupoFichaje[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', `/grupo/${segmento(idGrupo)}`, BOOL, owner, lanzar, {
      cuerpo: JSON.stringify(miembros.map((m) => m.obj())),
    });
  }

  static getMisPasosValidacionAsignados(owner?: P, lanzar?: L) {
    return this.pedir<Datos<ValidacionAsignada>[]>('GET', '/pasos', J, owner, lanzar);
  }

  static getMiConfiguracionGrupoFichaje(owner?: P, lanzar?: L) {
    const ruta = '/miConfiguracionGrupoFichaje';
    return this.pedir<Datos<ConfiguracionGrupoFichaje>>('GET', ruta, J, owner, lanzar);
  }

  static getConfiguracionesGrupoFichaje(owner?: P, lanzar?: L) {
    const ruta = '/configuracionesGrupoFichaje';
    return this.pedir<Datos<ConfiguracionGrupoFichaje>[]>('GET', ruta, J, owner, lanzar);
  }

  static nuevaConfiguracionGrupoFichaje(grupo: ConfiguracionGrupoFichaje, owner?: P, lanzar?: L) {
    const ruta = '/configuracionGrupoFichaje';
    return this.pedir<Datos<ConfiguracionGrupoFichaje>>('POST', ruta, J, owner, lanzar, {
      cuerpo: cuerpoJson(grupo),
    });
  }

  static setConfiguracionGrupoFichaje(grupo: ConfiguracionGrupoFichaje, owner?: P, lanzar?: L) {
    const ruta = `/configuracionGrupoFichaje/${segmento(grupo.idGrupo)}`;
    return this.pedir<boolean>('PUT', ruta, BOOL, owner, lanzar, { cuerpo: cuerpoJson(grupo) });
  }

  static eliminarConfiguracionGrupoFichaje(idGrupo: Id, owner?: P, lanzar?: L) {
    const ruta = `/configuracionGrupoFichaje/${segmento(idGrupo)}`;
    return this.pedir<boolean>('DELETE', ruta, BOOL, owner, lanzar, { conjunto: null });
  }

  // Validation

  /**
   * Validates and un-validates workdays of a group in one request; each id list is in the query only when
   * it is not empty. The answer: the new state of the validated ones, then that of the un-validated ones.
   */
  static validarJornadas(
    idGrupo: Id,
    idsAValidar: readonly number[],
    idsADesvalidar: readonly number[],
    owner?: P,
    lanzar?: L,
  ) {
    const consulta = [
      idsAValidar.length ? `idJornadasAValidar=${idsAValidar.map(segmento).join(',')}` : '',
      idsADesvalidar.length ? `idJornadasADesvalidar=${idsADesvalidar.map(segmento).join(',')}` : '',
    ]
      .filter(Boolean)
      .join('&');
    const ruta = `/validar/${segmento(idGrupo)}?${consulta}`;
    return this.pedir<EstadoJornada[]>('POST', ruta, J, owner, lanzar);
  }

  /** The answer is the workday's new state. */
  static validarJornada(idGrupo: Id, idJornada: Id, owner?: P, lanzar?: L) {
    const ruta = `/validar/${segmento(idGrupo)}/${segmento(idJornada)}`;
    return this.pedir<EstadoJornada>('POST', ruta, INT, owner, lanzar);
  }

  /** The answer is the workday's new state. */
  static invalidarJornada(idGrupo: Id, idJornada: Id, owner?: P, lanzar?: L) {
    const ruta = `/invalidar/${segmento(idGrupo)}/${segmento(idJornada)}`;
    return this.pedir<EstadoJornada>('POST', ruta, INT, owner, lanzar);
  }

  /** The reason travels as plain text. */
  static rechazarJornada(idGrupo: Id, idJornada: Id, motivo: string, owner?: P, lanzar?: L) {
    const ruta = `/rechazar/${segmento(idGrupo)}/${segmento(idJornada)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar, { conjunto: textHeaders, cuerpo: motivo });
  }

  /** Asks the person to validate the workday of that date. */
  static reclamarJornada(idPersonal: Id, fechaJornada: KeloDateInput, owner?: P, lanzar?: L) {
    const ruta = `/reclamar/${segmento(idPersonal)}/${fecha(fechaJornada)}`;
    return this.pedir<boolean>('POST', ruta, BOOL, owner, lanzar);
  }

  // Workdays

  /** One entry per date of the range, both ends included; a date without a workday has `idJornada` 0. */
  static getJornadasDetalladas(
    idPersonal: Id,
    desde: KeloDateInput,
    hasta: KeloDateInput,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/jornada_detallada/${segmento(idPersonal)}/${fecha(desde)}/${fecha(hasta)}`;
    return this.pedir<Datos<JornadaDetallada>[]>('GET', ruta, J, owner, lanzar);
  }

  /** The user's `n` most recent workday comments. */
  static getObservacionesRecientes(n: number, owner?: P, lanzar?: L) {
    return this.pedir<string[]>('GET', `/observacionesRecientes/${segmento(n)}`, J, owner, lanzar);
  }

  static setJornada(jornada: JornadaDetallada, owner?: P, lanzar?: L) {
    return this.pedir<Datos<JornadaDetallada>>(
      'PUT',
      `/jornada_detallada/${segmento(ahora())}`,
      J,
      owner,
      lanzar,
      {
        cuerpo: cuerpoJson(jornada),
      },
    );
  }

  static nuevaJornada(jornada: JornadaDetallada, owner?: P, lanzar?: L) {
    const ruta = `/jornada_detallada/${segmento(ahora())}`;
    return this.pedir<Datos<JornadaDetallada>>('POST', ruta, J, owner, lanzar, {
      cuerpo: cuerpoJson(jornada),
    });
  }

  static eliminarJornada(idJornada: Id, owner?: P, lanzar?: L) {
    return this.pedir<unknown>('DELETE', `/jornada_detallada/${segmento(idJornada)}`, J, owner, lanzar);
  }

  /**
   * The clock-out the host sends when the desktop session ends, built now and sent later: it carries the
   * remembered session instead of the session cookie.
   */
  static getPeticionSalidaCierreSesion(yqid: string, rmt: string): PeticionSalidaCierreSesion {
    return {
      url: `${this.ROOT}/salidaCierreSesion`,
      headers: { ...jsonHeaders, yqid, rmt, programaCliente: ServicioAuth.getProgramaClienteActual() },
    };
  }
}
