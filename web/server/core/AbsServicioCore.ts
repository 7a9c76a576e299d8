import { KeloDate } from '../../kelo/util/KeloDate';
import type { EntradaModulo, Modulo } from '../acceso/Modulo';
import type { Permiso } from '../acceso/Permiso';
import type { Rol } from '../acceso/Rol';
import { Entidad } from '../registros/Entidad';
import type { DatosPersona } from '../registros/StoreCompartido';
import { formHeaders, textHeaders } from '../rest/CabecerasRest';
import type { PropietarioRest } from '../rest/PeticionRest';
import { formulario, segmento, ServicioRest } from '../rest/ServicioRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';

const { JSON: J, STRING, BOOL, BOOL_STATUS, INT } = TipoRespuestaRest;

type Id = number | string;
type P = PropietarioRest;
type L = boolean | undefined;

/** A record's JSON body: its `obj` for a record class, the value itself otherwise. */
export function cuerpoJson(valor: unknown): string {
  return JSON.stringify(valor instanceof Entidad ? valor.obj() : valor);
}

/** An action of the server's change log. */
export interface AccionServidor {
  accion: string;
  payload: unknown;
  idAccion: number;
}

/** A user option as the server keeps it. */
export interface OpcionUsuarioServidor {
  codigo: string;
  valor: unknown;
}

/**
 * Client of the server's core REST service. The subclass supplies the URLs and sends the calls through
 * the application's REST layer; every operation's last two parameters are the owner window and `lanzar`.
 */
export class AbsServicioCore extends ServicioRest {
  static get URL_DOWNLOAD_PUBLICO(): string {
    throw new Error('URL_DOWNLOAD_PUBLICO no configurado');
  }

  static get uploadImportacionUrl(): string {
    throw new Error('uploadImportacionUrl no configurado');
  }

  static get uploadImgUrl(): string {
    throw new Error('uploadImgUrl no configurado');
  }

  static getEmailUsuarioSesion(): string {
    throw new Error('Usuario de sesion no configurado');
  }

  static getUrlRecursoPublico(recurso: string, idioma?: string): string {
    const url = `${this.URL_DOWNLOAD_PUBLICO}?res=${encodeURIComponent(recurso)}`;
    return idioma ? `${url}&i=${encodeURIComponent(idioma)}` : url;
  }

  // Session and user

  static desbloquearSesion(owner?: P, lanzar?: L) {
    const cuerpo = formulario({ email: this.getEmailUsuarioSesion() });
    return this.pedir<boolean>('POST', '/desbloquearSesion', BOOL, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo,
    });
  }

  static cerrarSesion(owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', '/cerrarSesion', BOOL, owner, lanzar);
  }

  /** A one-time ticket that opens the WebSocket. */
  static getWsTicket(owner?: P, lanzar?: L) {
    return this.pedir<string>('POST', '/wsTicket', STRING, owner, lanzar);
  }

  static getUsuario<T = DatosPersona>(owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', '/usuario', J, owner, lanzar);
  }

  static getModoSoporte(owner?: P, lanzar?: L) {
    return this.pedir<boolean>('GET', '/modoSoporte', BOOL, owner, lanzar);
  }

  static getVersion(owner?: P, lanzar?: L) {
    return this.pedir<string>('GET', '/version', STRING, owner, lanzar);
  }

  static getEstadoSegundoFactor<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', '/segundoFactor', J, owner, lanzar);
  }

  static iniciarAltaSegundoFactor(owner?: P, lanzar?: L) {
    return this.pedir<{ secreto: string; qr: string }>('POST', '/segundoFactor/alta', J, owner, lanzar);
  }

  static confirmarAltaSegundoFactor(codigo: string, owner?: P, lanzar?: L) {
    return this.pedir<string[]>('POST', '/segundoFactor/confirmacion', J, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ codigo }),
    });
  }

  static regenerarCodigosRecuperacion(clave: string, owner?: P, lanzar?: L) {
    return this.pedir<string[]>('POST', '/segundoFactor/codigosRecuperacion', J, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ clave }),
    });
  }

  static desactivarSegundoFactor(clave: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', '/segundoFactor/desactivacion', BOOL, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ clave }),
    });
  }

  static restablecerSegundoFactor(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/segundoFactor/${segmento(idPersonal)}`, BOOL, owner, lanzar);
  }

  static setClave(idPersonal: Id, clave: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', '/clave', BOOL, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ idPersonal, clave }),
    });
  }

  static setClaveVerificada(idPersonal: Id, claveActual: string, clave: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', '/claveVerificada', BOOL, owner, lanzar, {
      conjunto: formHeaders,
      cuerpo: formulario({ idPersonal, claveActual, clave }),
    });
  }

  /** A password is generated and e-mailed to the person. */
  static setClaveAutomatica(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', `/claveAutomatica/${segmento(idPersonal)}`, BOOL, owner, lanzar);
  }

  // Company, people, rights and modules

  static getEmpresa<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', '/empresa', J, owner, lanzar);
  }

  static setEmpresa(empresa: unknown, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/empresa', BOOL, owner, lanzar, { cuerpo: cuerpoJson(empresa) });
  }

  static getPersonalEmpresa<T = DatosPersona>(owner?: P, lanzar?: L) {
    return this.pedir<T[]>('GET', '/personalEmpresa', J, owner, lanzar);
  }

  /** The ids of the people the session user may administer. */
  static getPersonalAdministrar(owner?: P, lanzar?: L) {
    return this.pedir<number[]>('GET', '/personalAdministrar', J, owner, lanzar);
  }

  /** With `enviarEmail` the server generates a password and e-mails it to the new user. */
  static newPersonal<T = DatosPersona>(personal: unknown, enviarEmail: boolean, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/personal/${enviarEmail ? 'true' : 'false'}`, J, owner, lanzar, {
      cuerpo: cuerpoJson(personal),
    });
  }

  /** `fechaEfecto` is the day from which a rate change applies. */
  static setPersonal(personal: unknown, fechaEfecto?: string | Date | null, owner?: P, lanzar?: L) {
    const fecha = fechaEfecto ? KeloDate.formatDateWS(fechaEfecto) : '0';
    return this.pedir<boolean>('PUT', `/personal/${segmento(fecha || '0')}`, BOOL, owner, lanzar, {
      cuerpo: cuerpoJson(personal),
    });
  }

  static delPersonal(idPersonal: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/personal/${segmento(idPersonal)}`, BOOL, owner, lanzar, {
      conjunto: null,
    });
  }

  static asignarRol(idPersonal: Id, rol: Rol, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', `/rol/${segmento(idPersonal)}/${segmento(rol)}`, BOOL, owner, lanzar);
  }

  /** The permissions of a person; 0 is the session user. */
  static getPermisos(idPersonal: Id = 0, owner?: P, lanzar?: L) {
    return this.pedir<Permiso[]>('GET', `/permisos/${segmento(idPersonal)}`, J, owner, lanzar);
  }

  static getPermisosExistentes<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', '/permisosExistentes', J, owner, lanzar);
  }

  static asignarPermiso(idPersonal: Id, permisos: readonly Permiso[], owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', `/permisos/${segmento(idPersonal)}`, BOOL, owner, lanzar, {
      cuerpo: cuerpoJson(permisos),
    });
  }

  /** The module entries of a person; 0 is the session user. */
  static getModulos(idPersonal: Id = 0, owner?: P, lanzar?: L) {
    return this.pedir<EntradaModulo[]>('GET', `/modulos/${segmento(idPersonal)}`, J, owner, lanzar);
  }

  static getModulosSesion(owner?: P, lanzar?: L) {
    return this.pedir<EntradaModulo[]>('GET', '/modulosSesion', J, owner, lanzar);
  }

  static getCaracteristicasModulo<T = unknown>(modulo: Modulo, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/caracteristicasModulo/${segmento(modulo)}`, J, owner, lanzar);
  }

  /** The ids of the people who have the module. */
  static getUsuariosModuloActivado(modulo: Modulo, owner?: P, lanzar?: L) {
    return this.pedir<number[]>('GET', `/usuariosModulo/${segmento(modulo)}`, J, owner, lanzar);
  }

  static getHistoricoTarifas<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/historico/tarifas/${segmento(id)}`, J, owner, lanzar);
  }

  static getHistoricoPerfil<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/historico/perfil/${segmento(id)}`, J, owner, lanzar);
  }

  static getHistoricoCentroTrabajo<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/historico/centroTrabajo/${segmento(id)}`, J, owner, lanzar);
  }

  static getHistoricoDepartamento<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/historico/departamento/${segmento(id)}`, J, owner, lanzar);
  }

  /** The change log of a record. */
  static getLogEntidades<T = unknown>(tipoEntidad: string, idEntidad: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/log/${segmento(tipoEntidad)}/${segmento(idEntidad)}`, J, owner, lanzar);
  }

  static getLogEntidadesTipo<T = unknown>(tipoEntidad: string, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/log/${segmento(tipoEntidad)}`, J, owner, lanzar);
  }

  static getCamposExtra<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T[]>('GET', '/camposExtra', J, owner, lanzar);
  }

  static nuevoCampoExtra<T = unknown>(campo: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', '/campoExtra', J, owner, lanzar, { cuerpo: cuerpoJson(campo) });
  }

  static setCampoExtra(campo: unknown, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/campoExtra', BOOL, owner, lanzar, { cuerpo: cuerpoJson(campo) });
  }

  static eliminarCampoExtra(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/campoExtra/${segmento(id)}`, BOOL, owner, lanzar);
  }

  // User options, tips, synchronisation

  static getOpcionesUsuario(owner?: P, lanzar?: L) {
    return this.pedir<OpcionUsuarioServidor[]>('GET', '/opcionUsuario', J, owner, lanzar);
  }

  static getOpcionUsuario(codigo: string, owner?: P, lanzar?: L) {
    return this.pedir<OpcionUsuarioServidor>('GET', `/opcionUsuario/${segmento(codigo)}`, J, owner, lanzar);
  }

  static setOpcionUsuario(opcion: OpcionUsuarioServidor, owner?: P, lanzar?: L) {
    return this.pedir<OpcionUsuarioServidor>(
      'PUT',
      `/opcionUsuario/${segmento(opcion.codigo)}`,
      J,
      owner,
      lanzar,
      {
        cuerpo: cuerpoJson(opcion),
      },
    );
  }

  static setOpcionesUsuario(opciones: readonly OpcionUsuarioServidor[], owner?: P, lanzar?: L) {
    return this.pedir<OpcionUsuarioServidor[]>('PUT', '/opcionUsuario', J, owner, lanzar, {
      cuerpo: cuerpoJson(opciones),
    });
  }

  static delOpcionUsuario(codigo: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/opcionUsuario/${segmento(codigo)}`, BOOL, owner, lanzar, {
      conjunto: null,
    });
  }

  /** The tips the user has not acknowledged yet. */
  static getConsejos<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T[]>('GET', '/consejos', J, owner, lanzar);
  }

  static setConsejoEnterado(codigo: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', `/consejos/${segmento(codigo)}/enterado`, BOOL, owner, lanzar);
  }

  /** The server's actions after the given id. */
  static getAcciones(idAccion: number, owner?: P, lanzar?: L) {
    return this.pedir<AccionServidor[]>('GET', `/acciones/${segmento(idAccion)}`, J, owner, lanzar);
  }

  static getIdUltimaAccion(owner?: P, lanzar?: L) {
    return this.pedir<number>('GET', '/idUltimaAccion', INT, owner, lanzar);
  }

  // Scheduled reports, API programs, controller

  static getInformesProgramados<T = unknown>(idPersonal: Id, administracion: boolean, owner?: P, lanzar?: L) {
    const ruta = `/informeProgramado/${segmento(idPersonal)}/${segmento(administracion)}`;
    return this.pedir<T[]>('GET', ruta, J, owner, lanzar);
  }

  static nuevoInformeProgramado<T = unknown>(informe: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', '/informeProgramado', J, owner, lanzar, { cuerpo: cuerpoJson(informe) });
  }

  static setInformeProgramado(informe: unknown, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('PUT', '/informeProgramado', BOOL, owner, lanzar, {
      cuerpo: cuerpoJson(informe),
    });
  }

  static eliminarInformeProgramado(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/informeProgramado/${segmento(id)}`, BOOL, owner, lanzar, {
      conjunto: null,
    });
  }

  static getProgramasDetallados<T = unknown>(owner?: P, lanzar?: L) {
    return this.pedir<T[]>('GET', '/programasDetallados', J, owner, lanzar);
  }

  static nuevoProgramaDetallado<T = unknown>(programa: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', '/programasDetallados', J, owner, lanzar, { cuerpo: cuerpoJson(programa) });
  }

  static setProgramaDetallado<T = unknown>(programa: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('PUT', '/programasDetallados', J, owner, lanzar, { cuerpo: cuerpoJson(programa) });
  }

  static eliminarProgramaDetallado(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/programasDetallados/${segmento(id)}`, BOOL, owner, lanzar);
  }

  static getUriServidorControlador(owner?: P, lanzar?: L) {
    return this.pedir<string>('GET', '/servidorControlador', STRING, owner, lanzar, {
      conjunto: textHeaders,
    });
  }

  // Imports

  static getImportacion<T = unknown>(tipo: string, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacion/${segmento(tipo)}`, J, owner, lanzar);
  }

  /** The file name travels as the body, as it is. */
  static newImportacion<T = unknown>(nombreArchivo: string, tipo: string, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/importacion/${segmento(tipo)}`, J, owner, lanzar, {
      cuerpo: nombreArchivo,
    });
  }

  static setImportacion<T = unknown>(importacion: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('PUT', '/importacion', J, owner, lanzar, { cuerpo: cuerpoJson(importacion) });
  }

  static resetImportacion(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('DELETE', `/importacion/${segmento(id)}`, BOOL_STATUS, owner, lanzar);
  }

  static getLogImportaciones<T = unknown>(tipo: string, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacion/log/${segmento(tipo)}`, J, owner, lanzar);
  }

  static eliminarImportacionRegistrada(a: Id, b: Id, owner?: P, lanzar?: L) {
    const ruta = `/importacion/log/${segmento(a)}/${segmento(b)}`;
    return this.pedir<boolean>('DELETE', ruta, BOOL_STATUS, owner, lanzar);
  }

  static getTablasImportacion<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacion/tablas/${segmento(id)}`, J, owner, lanzar);
  }

  static getDatosImportacion<T = unknown>(
    idImportacion: Id,
    b: Id,
    c: Id,
    d: Id,
    e: Id,
    owner?: P,
    lanzar?: L,
  ) {
    const ruta = `/importacion/datos/${[idImportacion, b, c, d, e].map(segmento).join('/')}`;
    return this.pedir<T>('GET', ruta, J, owner, lanzar);
  }

  static comprobarValoresEnTablaImportacion<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacion/comprobacion/${segmento(id)}`, J, owner, lanzar);
  }

  static buscarDuplicadosImportacion<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacion/duplicados/${segmento(id)}`, J, owner, lanzar);
  }

  static getAsignacionesImportacion<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', `/importacionAsignacion/${segmento(id)}`, J, owner, lanzar);
  }

  static setAsignacionesImportacion<T = unknown>(id: Id, asignaciones: unknown, owner?: P, lanzar?: L) {
    return this.pedir<T>('PUT', `/importacionAsignacion/${segmento(id)}`, J, owner, lanzar, {
      cuerpo: cuerpoJson(asignaciones),
    });
  }

  static uploadDriveFile(id: Id, datos: unknown, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('POST', `/subirArchivoDrive/${segmento(id)}`, BOOL, owner, lanzar, {
      cuerpo: cuerpoJson(datos),
    });
  }

  static procesarImportacion<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/procesarImportacion/${segmento(id)}`, J, owner, lanzar);
  }

  static procesarImportacionAcumulando<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/procesarImportacion/${segmento(id)}/true`, J, owner, lanzar);
  }

  /** A negative block is sent as block 0. */
  static procesarSiguienteBloquePartesTiempo<T = unknown>(id: Id, bloque: number, owner?: P, lanzar?: L) {
    const ruta = `/procesarImportacion/${segmento(id)}/bloque/${segmento(Math.max(0, bloque))}`;
    return this.pedir<T>('POST', ruta, J, owner, lanzar);
  }

  static cancelarProcesamientoPartesTiempoPorBloques<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/procesarImportacion/${segmento(id)}/bloques/cancelar`, J, owner, lanzar);
  }

  static finalizarProcesamientoPartesTiempoPorBloques<T = unknown>(id: Id, owner?: P, lanzar?: L) {
    return this.pedir<T>('POST', `/procesarImportacion/${segmento(id)}/bloques/finalizar`, J, owner, lanzar);
  }
}
