// The workday register of the demo company and the clock-in service's rules on it: workdays per
// person and date; marks with strictly increasing minutes that start with an entry and alternate;
// the time of a mark stamped by the server in the zone the client's clock tells; the recognised
// location; and the validation chain of each clock-in group (validated by the user, then by each
// step's validator in order, rejected with a reason, reopened).

import { copia } from './copia.js';
import { Codigo, ErrorServidor, datosNoValidos, sinPermiso } from './respuestas.js';
import { ZONA_EMPRESA } from './fechas.js';
import { previsionDia } from './fichajeCalendario.js';
import { EstadoSimulador } from './EstadoSimulador.js';
import { generarHistorial } from './fichajeHistorial.js';

export const MINUTOS_DIA = 1440;
const MAXIMO_HORA = 2 * MINUTOS_DIA - 1;
const MS_HORA = 3_600_000;
/** The simulator listens on the loopback only: every client has this address. */
export const DIRECCION_LOCAL = '127.0.0.1';

export const Estado = Object.freeze({ RECHAZADA: -1, ABIERTA: 0, VALIDADA_POR_USUARIO: 1, VALIDADA: 10 });

const logica = (/** @type {string} */ mensaje) => new ErrorServidor(Codigo.ERROR_LOGICA, mensaje);

const RELOJ_CLIENTE = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}$/;

/** Hours the company's zone is ahead of UTC at an instant. @param {number} ms */
export function desfaseEmpresa(ms) {
  const partes = new Intl.DateTimeFormat('en-US', {
    timeZone: ZONA_EMPRESA,
    hourCycle: 'h23',
    year: 'numeric',
    month: '2-digit',
    day: '2-digit',
    hour: '2-digit',
    minute: '2-digit',
  }).formatToParts(new Date(ms));
  const v = Object.fromEntries(partes.map((p) => [p.type, Number(p.value)]));
  const local = Date.UTC(v.year, v.month - 1, v.day, v.hour, v.minute);
  return Math.round((local - Math.floor(ms / 60_000) * 60_000) / MS_HORA);
}

/**
 * The server's now as a mark takes it: the instant (UTC, without zone) and the hours of the
 * user's zone, which the client's clock tells ("yyyy-MM-ddTHH:mm:ss" local time); without it,
 * the company's zone. The client's clock only gives the zone: the time is the server's own.
 * @param {number} ahora @param {string | undefined} horaCliente
 */
export function relojMarca(ahora, horaCliente) {
  let zonaHoraria = desfaseEmpresa(ahora);
  if (horaCliente !== undefined) {
    const cliente = RELOJ_CLIENTE.test(horaCliente) ? Date.parse(`${horaCliente}Z`) : NaN;
    const zona = Math.round((cliente - ahora) / MS_HORA);
    if (!Number.isFinite(zona) || Math.abs(zona) > 14)
      throw datosNoValidos(`La hora del cliente no es válida: ${horaCliente}`);
    zonaHoraria = zona;
  }
  const pared = new Date(ahora + zonaHoraria * MS_HORA);
  return {
    instante: new Date(ahora).toISOString().slice(0, 19),
    zonaHoraria,
    fecha: pared.toISOString().slice(0, 10),
    minuto: pared.getUTCHours() * 60 + pared.getUTCMinutes(),
  };
}

/** Minutes from the start of `fecha` to a wall-clock date and minute. */
export function horaEnJornada(
  /** @type {string} */ fecha,
  /** @type {string} */ dia,
  /** @type {number} */ minuto,
) {
  return Math.round((Date.parse(dia) - Date.parse(fecha)) / 86_400_000) * MINUTOS_DIA + minuto;
}

/**
 * Marks in a valid order: strictly increasing minutes from 0, starting with an entry and alternating;
 * a workday still open ends with an entry, which is normal.
 * @param {{hora: number, esEntrada: boolean}[]} fichas
 */
export function comprobarOrden(fichas) {
  let anterior = -1;
  let entrada = false;
  for (const ficha of fichas) {
    if (!Number.isInteger(ficha.hora) || ficha.hora > MAXIMO_HORA)
      throw datosNoValidos(`La hora ${ficha.hora} de una ficha no es válida`);
    if (ficha.hora <= anterior || ficha.esEntrada === entrada) {
      throw logica(
        'Las fichas deben empezar por una entrada y alternar entradas y salidas, con horas crecientes',
      );
    }
    anterior = ficha.hora;
    entrada = ficha.esEntrada;
  }
}

/** Coherent marks also end with an exit; no marks are coherent. @param {{hora: number, esEntrada: boolean}[]} fichas */
export function coherentes(fichas) {
  try {
    comprobarOrden(fichas);
  } catch {
    return false;
  }
  return !fichas.length || !fichas[fichas.length - 1].esEntrada;
}

/** Metres between two positions (haversine). */
function distancia(
  /** @type {number} */ lat1,
  /** @type {number} */ lon1,
  /** @type {number} */ lat2,
  /** @type {number} */ lon2,
) {
  const r = (/** @type {number} */ g) => (g * Math.PI) / 180;
  const a =
    Math.sin(r(lat2 - lat1) / 2) ** 2 +
    Math.cos(r(lat1)) * Math.cos(r(lat2)) * Math.sin(r(lon2 - lon1) / 2) ** 2;
  return 2 * 6_371_000 * Math.asin(Math.sqrt(a));
}

export class Fichajes {
  /**
   * @param {EstadoSimulador} estado
   * @param {string} hoy the company's date when the demo company is loaded: its history ends there
   */
  constructor(estado, hoy) {
    this.estado = estado;
    /** @type {Map<number, any>} */
    this.jornadas = new Map();
    /** @type {any[]} */
    this.pruebas = estado.fichaje.pruebasPresencia ?? [];
    this.siguiente = { jornada: 1, ficha: 1, ubicacion: 100, prueba: 100, grupo: 100, paso: 100 };
    for (const jornada of generarHistorial(estado, hoy, desfaseEmpresa)) this.guardar(jornada);
  }

  // Configuration

  get grupos() {
    return /** @type {any[]} */ (this.estado.fichaje.grupos);
  }

  get configuraciones() {
    return /** @type {any[]} */ (this.estado.fichaje.configuracionesPersonal);
  }

  /** @param {number} idPersonal */
  configuracion(idPersonal) {
    return (
      this.configuraciones.find((c) => c.idPersonal === idPersonal) ?? {
        idPersonal,
        idGrupo: 0,
        notificaciones: false,
        fichajeConInicio: false,
        fichajeCierreWindows: false,
      }
    );
  }

  /** @param {number} idGrupo */
  grupo(idGrupo) {
    return this.grupos.find((g) => g.idGrupo === idGrupo);
  }

  /** @param {number} idPersonal */
  grupoDe(idPersonal) {
    return this.grupo(this.configuracion(idPersonal).idGrupo);
  }

  /** The steps of a group the person validates. @param {any} grupo @param {number} idPersonal */
  pasosDe(grupo, idPersonal) {
    return (grupo?.pasos ?? []).filter((/** @type {any} */ p) => p.idPersonal === idPersonal);
  }

  /** Clock-in configurators and administrators from L_ADMIN up. @param {any} persona */
  administra(persona) {
    return (
      this.estado.tienePermiso(persona, 'FICH_CONFIGURAR') ||
      EstadoSimulador.rolCumple(persona.rol, 'L_ADMIN')
    );
  }

  /** The user validates a step of the group the person belongs to. @param {any} usuario @param {number} idPersonal */
  valida(usuario, idPersonal) {
    return (
      idPersonal !== usuario.idPersonal &&
      this.pasosDe(this.grupoDe(idPersonal), usuario.idPersonal).length > 0
    );
  }

  /** Who may read a person's workdays: the person, a validator of their group, who administers them. @param {any} usuario @param {number} idPersonal */
  puedeVer(usuario, idPersonal) {
    return (
      this.estado.puedeActuarSobre(usuario, idPersonal) ||
      this.valida(usuario, idPersonal) ||
      this.administra(usuario)
    );
  }

  // Workdays

  /** @param {number} idPersonal @param {string} fecha */
  de(idPersonal, fecha) {
    for (const j of this.jornadas.values()) if (j.idPersonal === idPersonal && j.fecha === fecha) return j;
    return undefined;
  }

  /** @param {number} idJornada */
  porId(idJornada) {
    return this.jornadas.get(idJornada);
  }

  /** Stores a workday record, giving ids to it and its marks. @param {any} jornada */
  guardar(jornada) {
    jornada.idJornada ||= this.siguiente.jornada++;
    this.siguiente.jornada = Math.max(this.siguiente.jornada, jornada.idJornada + 1);
    for (const ficha of jornada.fichas) {
      ficha.idJornada = jornada.idJornada;
      if (!(ficha.idFicha > 0)) ficha.idFicha = this.siguiente.ficha++;
      this.siguiente.ficha = Math.max(this.siguiente.ficha, ficha.idFicha + 1);
    }
    jornada.fichas.sort((/** @type {any} */ a, /** @type {any} */ b) => a.hora - b.hora);
    this.jornadas.set(jornada.idJornada, jornada);
    return jornada;
  }

  /** @param {number} idJornada */
  eliminar(idJornada) {
    this.jornadas.delete(idJornada);
  }

  /** The workday of a date as the client reads it, with what the calendar foresees; an empty one when there is none. @param {any} persona @param {string} fecha */
  detallada(persona, fecha) {
    const prevision = previsionDia(this.estado, persona, fecha);
    const guardada = this.de(persona.idPersonal, fecha);
    if (guardada) return { ...copia(guardada), ...prevision };
    return {
      idJornada: 0,
      fecha,
      idPersonal: persona.idPersonal,
      esRegistro: Boolean(this.grupoDe(persona.idPersonal)?.esRegistro),
      comentario: '',
      estado: Estado.ABIERTA,
      motivoRechazo: '',
      idPersonalUltimoEstado: 0,
      fechaUltimoEstado: '',
      fichas: [],
      ...prevision,
    };
  }

  /** Who changes the workday's marks: its owner, while the workday is the user's to change. @param {any} usuario @param {any} jornada */
  exigirEditable(usuario, jornada) {
    if (jornada.idPersonal !== usuario.idPersonal && !this.administra(usuario)) throw sinPermiso();
    if (jornada.estado > Estado.ABIERTA)
      throw logica(`La jornada del ${jornada.fecha} está validada; invalídela antes de cambiarla`);
  }

  /** A change by the user reopens a rejected workday. @param {any} jornada */
  reabrirSiRechazada(jornada) {
    if (jornada.estado !== Estado.RECHAZADA) return;
    jornada.estado = Estado.ABIERTA;
    jornada.motivoRechazo = '';
  }

  /** @param {any} usuario @param {any} jornada @param {number} estado @param {number} ahora */
  anotarEstado(usuario, jornada, estado, ahora) {
    jornada.estado = estado;
    jornada.idPersonalUltimoEstado = usuario.idPersonal;
    jornada.fechaUltimoEstado = new Date(ahora + desfaseEmpresa(ahora) * MS_HORA)
      .toISOString()
      .slice(0, 19)
      .replace('T', ' ');
  }

  // Marks

  /**
   * A mark as the server stores it: the time stamped when the client sent none (-1), a time given
   * by hand only where the group lets users adjust them, the location recognised.
   * @param {any} datos the client's mark
   * @param {any} jornada
   * @param {{instante: string, zonaHoraria: number, fecha: string, minuto: number}} reloj
   */
  nuevaMarca(datos, jornada, reloj) {
    if (typeof datos?.esEntrada !== 'boolean') throw datosNoValidos('La ficha debe decir si es una entrada');
    const grupo = this.grupoDe(jornada.idPersonal);
    let hora = datos.hora ?? -1;
    if (hora === -1) {
      hora = horaEnJornada(jornada.fecha, reloj.fecha, reloj.minuto);
      if (hora < 0 || hora > MAXIMO_HORA)
        throw logica(`La hora actual queda fuera de la jornada del ${jornada.fecha}`);
    } else if (!jornada.esRegistro && grupo && !grupo.ajustarFichas) {
      throw logica('El grupo de fichaje no permite ajustar la hora de las fichas');
    }
    const ficha = {
      idFicha: 0,
      idJornada: jornada.idJornada,
      instante: jornada.esRegistro ? '' : reloj.instante,
      zonaHoraria: jornada.esRegistro ? 0 : reloj.zonaHoraria,
      hora,
      idUbicacion: 0,
      esEntrada: datos.esEntrada,
      direccionRed: '',
      latitud: Number(datos.latitud) || 0,
      longitud: Number(datos.longitud) || 0,
      precision: Number(datos.precision) || 0,
    };
    this.reconocer(ficha, grupo);
    return ficha;
  }

  /**
   * The location of a mark: a GPS check within its radius of the position, else an address check
   * of the client's address. Positions and addresses are kept only where the group records them.
   * @param {any} ficha @param {any} grupo
   */
  reconocer(ficha, grupo) {
    if (grupo && !grupo.registrarGeolocalizacion)
      Object.assign(ficha, { latitud: 0, longitud: 0, precision: 0 });
    ficha.direccionRed = !grupo || grupo.registrarDireccionRed ? DIRECCION_LOCAL : '';
    const conPosicion = ficha.latitud !== 0 || ficha.longitud !== 0;
    const gps = conPosicion
      ? this.pruebas.find(
          (p) =>
            p.tipoPruebaPresencia === 'GPS' &&
            distancia(ficha.latitud, ficha.longitud, p.latitud, p.longitud) <= p.radio,
        )
      : undefined;
    const direccion = this.pruebas.find(
      (p) =>
        (p.tipoPruebaPresencia === 'IP_ESTATICA' || p.tipoPruebaPresencia === 'IP_DINAMICA') &&
        p.valor === DIRECCION_LOCAL,
    );
    const prueba = gps ?? direccion;
    ficha.idUbicacion = prueba?.idUbicacion ?? 0;
    if (prueba) ficha.metodoDeteccion = prueba.tipoPruebaPresencia;
    else delete ficha.metodoDeteccion;
  }

  /** The workday and the mark of a mark id. @param {number} idFicha */
  marca(idFicha) {
    for (const jornada of this.jornadas.values()) {
      const ficha = jornada.fichas.find((/** @type {any} */ f) => f.idFicha === idFicha);
      if (ficha) return { jornada, ficha };
    }
    return undefined;
  }

  // Validation

  /**
   * Validates a workday: its owner validates it once its marks are coherent and end with an exit;
   * then each step's validator, in order, moves it on until the last step validates it fully.
   * @param {any} usuario @param {number} idGrupo @param {any} jornada @param {number} ahora
   * @returns {number} the new state
   */
  validar(usuario, idGrupo, jornada, ahora) {
    const grupo = this.grupoDeJornada(idGrupo, jornada);
    if (jornada.idPersonal === usuario.idPersonal) {
      if (jornada.estado > Estado.ABIERTA) return jornada.estado;
      if (!coherentes(jornada.fichas) || !jornada.fichas.length) {
        throw logica(
          `La jornada del ${jornada.fecha} tiene fichas impares o incoherentes: no se puede validar`,
        );
      }
      this.anotarEstado(
        usuario,
        jornada,
        grupo.pasos?.length ? Estado.VALIDADA_POR_USUARIO : Estado.VALIDADA,
        ahora,
      );
      return jornada.estado;
    }
    const paso = this.pasosDe(grupo, usuario.idPersonal).find((p) => p.paso === jornada.estado);
    if (!paso) throw this.sinPaso(usuario, grupo, jornada);
    this.anotarEstado(usuario, jornada, this.siguientePaso(grupo, paso), ahora);
    return jornada.estado;
  }

  /**
   * Takes a validation back: the owner reopens a workday only they validated; a validator takes
   * back their own step.
   * @param {any} usuario @param {number} idGrupo @param {any} jornada @param {number} ahora
   */
  invalidar(usuario, idGrupo, jornada, ahora) {
    const grupo = this.grupoDeJornada(idGrupo, jornada);
    if (jornada.idPersonal === usuario.idPersonal) {
      if (jornada.estado <= Estado.ABIERTA) return jornada.estado;
      if (jornada.estado !== Estado.VALIDADA_POR_USUARIO)
        throw logica(`El supervisor ya ha validado la jornada del ${jornada.fecha}`);
      this.anotarEstado(usuario, jornada, Estado.ABIERTA, ahora);
      return jornada.estado;
    }
    const paso = this.pasosDe(grupo, usuario.idPersonal).find(
      (p) => this.siguientePaso(grupo, p) === jornada.estado,
    );
    if (!paso) throw this.sinPaso(usuario, grupo, jornada);
    this.anotarEstado(usuario, jornada, paso.paso, ahora);
    return jornada.estado;
  }

  /** A validator sends the workday back to its owner with a reason. @param {any} usuario @param {number} idGrupo @param {any} jornada @param {string} motivo @param {number} ahora */
  rechazar(usuario, idGrupo, jornada, motivo, ahora) {
    const grupo = this.grupoDeJornada(idGrupo, jornada);
    if (!motivo.trim()) throw datosNoValidos('Falta el motivo del rechazo');
    const pasos = this.pasosDe(grupo, usuario.idPersonal);
    if (jornada.idPersonal === usuario.idPersonal || !pasos.length) throw sinPermiso();
    if (!pasos.some((p) => jornada.estado === p.paso || jornada.estado === this.siguientePaso(grupo, p))) {
      throw logica(`La jornada del ${jornada.fecha} no está pendiente de su validación`);
    }
    this.anotarEstado(usuario, jornada, Estado.RECHAZADA, ahora);
    jornada.motivoRechazo = motivo.trim();
  }

  /** @param {any} grupo @param {any} paso */
  siguientePaso(grupo, paso) {
    const ultimo = Math.max(...grupo.pasos.map((/** @type {any} */ p) => p.paso));
    return paso.paso >= ultimo ? Estado.VALIDADA : paso.paso + 1;
  }

  /** The group named in the path must be the owner's. @param {number} idGrupo @param {any} jornada */
  grupoDeJornada(idGrupo, jornada) {
    const grupo = this.grupoDe(jornada.idPersonal);
    if (!grupo || grupo.idGrupo !== idGrupo)
      throw datosNoValidos(`La jornada ${jornada.idJornada} no es del grupo ${idGrupo}`);
    return grupo;
  }

  /** @param {any} usuario @param {any} grupo @param {any} jornada */
  sinPaso(usuario, grupo, jornada) {
    return this.pasosDe(grupo, usuario.idPersonal).length
      ? logica(`La jornada del ${jornada.fecha} no está pendiente de su validación`)
      : sinPermiso('No tiene asignada la validación de este grupo');
  }

  // Presence

  /** The workday a person is in now: today's, or yesterday's while it ends with an entry. @param {number} idPersonal @param {string} hoy @param {string} ayer */
  jornadaEnCurso(idPersonal, hoy, ayer) {
    const deHoy = this.de(idPersonal, hoy);
    if (deHoy?.fichas.length) return deHoy;
    const deAyer = this.de(idPersonal, ayer);
    return deAyer?.fichas.at(-1)?.esEntrada ? deAyer : deHoy;
  }
}
