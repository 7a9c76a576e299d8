// The time-sheet service's data and the server's rules over entries: who may see and change
// whose sheets, blocked periods and grace periods, closed and blocked cost centres, budgets that
// refuse entries outside their dates or past their hours, and the limit of a day's minutes.

import { EstadoSimulador } from './EstadoSimulador.js';
import { sumarDias } from './fechas.js';
import { Codigo, ErrorServidor, datosNoValidos, sinPermiso } from './respuestas.js';

export const MINUTOS_DIA = 1440;

const FORMATO_MARCA = new Intl.DateTimeFormat('sv-SE', {
  timeZone: 'Europe/Madrid',
  year: 'numeric',
  month: '2-digit',
  day: '2-digit',
  hour: '2-digit',
  minute: '2-digit',
  second: '2-digit',
  hourCycle: 'h23',
});

/** "yyyy-MM-dd HH:mm:ss" in the company's zone. @param {number} ms */
export const marcaLocal = (ms) => FORMATO_MARCA.format(new Date(ms));

/** @param {string} mensaje */
export const rechazo = (mensaje) => new ErrorServidor(Codigo.ERROR_LOGICA, mensaje);
/** @param {string} mensaje */
export const conflicto = (mensaje) => new ErrorServidor(Codigo.ERROR_CONFLICTO, mensaje);

/** @param {unknown} v */
export const esFecha = (v) =>
  typeof v === 'string' && /^\d{4}-\d{2}-\d{2}$/.test(v) && !Number.isNaN(Date.parse(`${v}T00:00:00Z`));

/** The Monday of the date's week. @param {string} fecha */
export function lunesDe(fecha) {
  const dia = new Date(`${fecha}T00:00:00Z`).getUTCDay();
  return sumarDias(fecha, -((dia + 6) % 7));
}

/** The last day of the date's month. @param {string} fecha */
function finDeMes(fecha) {
  const d = new Date(`${fecha.slice(0, 7)}-01T00:00:00Z`);
  d.setUTCMonth(d.getUTCMonth() + 1, 0);
  return d.toISOString().slice(0, 10);
}

/**
 * Ana's weeks of entries up to yesterday (working days, Friday's shorter), the oldest ones behind
 * the global blocking date.
 * @param {any} t the time-sheet data
 * @param {string} hoy
 */
function generarHistorial(t, hoy) {
  const h = t.historial;
  if (!h) return;
  const inicio = sumarDias(lunesDe(hoy), -7 * h.semanas);
  for (let fecha = inicio; fecha < hoy; fecha = sumarDias(fecha, 1)) {
    const dia = new Date(`${fecha}T00:00:00Z`).getUTCDay();
    if (dia === 0 || dia === 6) continue;
    for (const [idCentroCoste, idActividad, idEtiqueta, duracion] of dia === 5 ? h.viernes : h.jornada) {
      t.partes.push({
        idParteTiempo: t.siguiente.parte++,
        fecha,
        idCentroCoste,
        idActividad,
        idPersonal: h.idPersonal,
        idEtiqueta,
        idAutor: h.idPersonal,
        horaInicio: -1,
        duracion,
        duracionExtra: 0,
        descripcion: '',
        tarifa: 0,
        tarifaPresupuesto: 0,
        fechaEntrada: `${fecha} 18:00:00`,
        fechaModificacion: `${fecha} 18:00:00`,
      });
    }
  }
  if (h.semanasBloqueadas > 0) {
    const c = t.configuracion;
    c.fechaBloqueoGlobal = sumarDias(inicio, 7 * h.semanasBloqueadas - 1);
    // the pre-blocking date is never before the global one, as the configuration editor keeps them
    if (c.fechaPrebloqueo && c.fechaPrebloqueo < c.fechaBloqueoGlobal)
      c.fechaPrebloqueo = c.fechaBloqueoGlobal;
  }
}

export class Tiempos {
  /**
   * @param {EstadoSimulador} estado
   * @param {string} hoy the clock's date at load
   */
  constructor(estado, hoy) {
    this.estado = estado;
    const t = estado.tiempos;
    this.t = t;
    for (const lista of [
      'partes',
      'justificantes',
      'presupuestos',
      'detallesPresupuesto',
      'textosAlternativos',
    ])
      t[lista] ??= [];
    t.personalPrebloqueo ??= [];
    t.periodosGracia ??= [];
    t.icacCentros ??= {};
    t.icacPersonal ??= {};
    const mayor = (/** @type {any[]} */ l, /** @type {string} */ c) => Math.max(0, ...l.map((x) => x[c])) + 1;
    t.siguiente = {
      parte: mayor(t.partes, 'idParteTiempo'),
      justificante: 1,
      centro: mayor(t.centrosCoste, 'idCentroCoste'),
      cliente: mayor(t.clientes, 'idCliente'),
      grupo: mayor(t.grupos, 'idGrupo'),
      actividad: mayor(t.actividades, 'idActividad'),
      etiqueta: mayor(t.etiquetas, 'idEtiqueta'),
      grupoActividad: mayor(t.gruposActividad, 'idGrupoActividad'),
      grupoEtiqueta: mayor(t.gruposEtiqueta, 'idGrupoEtiqueta'),
      presupuesto: mayor(t.presupuestos, 'idPresupuesto'),
      detalle: mayor(t.detallesPresupuesto, 'idDetalle'),
    };
    generarHistorial(t, hoy);
  }

  // Rights

  /** @param {any} usuario @param {string} permiso */
  permite(usuario, permiso) {
    return EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN') || this.estado.tienePermiso(usuario, permiso);
  }

  /** @param {any} usuario @param {...string} permisos */
  exigir(usuario, ...permisos) {
    if (!permisos.some((p) => this.permite(usuario, p))) throw sinPermiso();
  }

  /** @param {number} idPersonal */
  miembrosDe(idPersonal) {
    return this.t.equipos.filter((/** @type {any} */ m) => m.idPersonal === idPersonal);
  }

  /** The user leads (MANAGER or SOCIO) the team of the cost centre. @param {any} usuario @param {number} idCentroCoste */
  dirigeEquipo(usuario, idCentroCoste) {
    return this.t.equipos.some(
      (/** @type {any} */ m) =>
        m.idCentroCoste === idCentroCoste && m.idPersonal === usuario.idPersonal && m.rol !== 'USUARIO',
    );
  }

  /**
   * A person's sheet is seen by the person, whoever administers them, and the leaders of the teams
   * the person works in; changed by the person and by who administers them with the right to
   * correct entries.
   * @param {any} usuario @param {number} idPersonal
   */
  puedeVerPartes(usuario, idPersonal) {
    if (this.puedeEditarPartes(usuario, idPersonal)) return true;
    if (this.estado.administrables(usuario).includes(idPersonal)) return true;
    return this.miembrosDe(idPersonal).some((/** @type {any} */ m) =>
      this.dirigeEquipo(usuario, m.idCentroCoste),
    );
  }

  /** @param {any} usuario @param {number} idPersonal */
  puedeEditarPartes(usuario, idPersonal) {
    if (idPersonal === usuario.idPersonal) return true;
    if (EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN')) return true;
    return (
      this.estado.tienePermiso(usuario, 'PT_CORREGIR_PARTES') &&
      this.estado.administrables(usuario).includes(idPersonal)
    );
  }

  // Records

  /** @param {number} id */
  centro(id) {
    return this.t.centrosCoste.find((/** @type {any} */ c) => c.idCentroCoste === id);
  }

  /** @param {number} id */
  parte(id) {
    return this.t.partes.find((/** @type {any} */ p) => p.idParteTiempo === id);
  }

  /** @param {number} id */
  presupuesto(id) {
    return this.t.presupuestos.find((/** @type {any} */ p) => p.idPresupuesto === id);
  }

  /** @param {number} idCentroCoste */
  presupuestosDe(idCentroCoste) {
    return this.t.presupuestos.filter((/** @type {any} */ p) => p.idCentroCoste === idCentroCoste);
  }

  // Blocking

  /** The person's grace period, when it is running. @param {number} idPersonal @param {number} ahora */
  graciaActiva(idPersonal, ahora) {
    const g = this.t.periodosGracia.find((/** @type {any} */ x) => x.idPersonal === idPersonal);
    if (!g) return undefined;
    return g.periodoGraciaIlimitado || (g.periodoGracia && g.periodoGracia >= marcaLocal(ahora))
      ? g
      : undefined;
  }

  /**
   * Why the person's entries of the date cannot change, or nothing. The global blocking date holds
   * for everybody; pre-blocking and the automatic blocking give way to a running grace period from
   * its first unblocked day.
   * @param {string} fecha @param {number} idPersonal @param {string} hoy @param {number} ahora
   */
  motivoBloqueo(fecha, idPersonal, hoy, ahora) {
    const c = this.t.configuracion;
    if (c.fechaBloqueoGlobal && fecha <= c.fechaBloqueoGlobal)
      return `El periodo hasta el ${c.fechaBloqueoGlobal} está bloqueado`;
    const gracia = this.graciaActiva(idPersonal, ahora);
    if (gracia && (!gracia.fechaDesbloqueo || fecha >= gracia.fechaDesbloqueo)) return undefined;
    if (
      c.prebloquearHistorico &&
      c.fechaPrebloqueo &&
      fecha <= c.fechaPrebloqueo &&
      this.t.personalPrebloqueo.includes(idPersonal)
    )
      return `El periodo hasta el ${c.fechaPrebloqueo} está prebloqueado`;
    if (c.bloquearHistorico) {
      const fin =
        c.tipoBloqueo === 'FIN_MES'
          ? finDeMes(fecha)
          : c.tipoBloqueo === 'FIN_SEMANA'
            ? sumarDias(lunesDe(fecha), 6)
            : c.tipoBloqueo === 'HOY'
              ? fecha
              : undefined;
      if (fin && sumarDias(fin, Number(c.unidadesBloqueo) || 0) < hoy)
        return `Los partes del ${fecha} ya están cerrados`;
    }
    return undefined;
  }

  // Entries

  /**
   * The entry as the server would store it, or the refusal. `anterior` is the stored entry of a
   * change; `otros` the person's other entries after the whole request.
   * @param {any} usuario @param {any} p @param {any} anterior @param {{hoy: string, ahora: number}} reloj
   */
  validarParte(usuario, p, anterior, reloj) {
    const idPersonal = Number(p.idPersonal);
    if (!this.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${p.idPersonal}`);
    if (
      !this.puedeEditarPartes(usuario, idPersonal) ||
      (anterior && !this.puedeEditarPartes(usuario, anterior.idPersonal))
    )
      throw sinPermiso('No puede modificar los partes de esa persona');
    if (!esFecha(p.fecha)) throw datosNoValidos('La fecha del parte debe ser yyyy-MM-dd');
    for (const campo of ['duracion', 'duracionExtra']) {
      const v = p[campo] ?? 0;
      if (!Number.isInteger(v) || v < 0)
        throw datosNoValidos(`${campo} debe ser un número entero de minutos`);
    }
    if (typeof p.descripcion === 'string' && p.descripcion.length > 2048)
      throw datosNoValidos('La descripción admite 2048 caracteres');
    const centro = this.centro(Number(p.idCentroCoste));
    if (!centro) throw datosNoValidos(`No existe el centro de coste ${p.idCentroCoste}`);
    const actividad = this.t.actividades.find(
      (/** @type {any} */ a) => a.idActividad === Number(p.idActividad),
    );
    if (!actividad) throw datosNoValidos(`No existe la actividad ${p.idActividad}`);
    const idEtiqueta = Number(p.idEtiqueta ?? 0);
    if (idEtiqueta && !this.t.etiquetas.some((/** @type {any} */ e) => e.idEtiqueta === idEtiqueta))
      throw datosNoValidos(`No existe la etiqueta ${p.idEtiqueta}`);
    const cambiaImputacion =
      !anterior ||
      ['fecha', 'idCentroCoste', 'idActividad', 'duracion', 'duracionExtra', 'idPersonal'].some(
        (c) => anterior[c] !== p[c],
      );
    if (cambiaImputacion) {
      if (centro.cerrado) throw rechazo(`El centro de coste ${centro.nombre} está cerrado`);
      if (centro.bloqueado) throw rechazo(`El centro de coste ${centro.nombre} está bloqueado`);
      if (!actividad.habilitada) throw rechazo(`La actividad ${actividad.nombre} está deshabilitada`);
    }
    for (const [fecha, persona] of anterior
      ? [
          [anterior.fecha, anterior.idPersonal],
          [p.fecha, idPersonal],
        ]
      : [[p.fecha, idPersonal]]) {
      const motivo = this.motivoBloqueo(fecha, persona, reloj.hoy, reloj.ahora);
      if (motivo) throw rechazo(motivo);
    }
    const presupuestos = this.presupuestosDe(centro.idCentroCoste);
    const vigente = presupuestos.find(
      (/** @type {any} */ b) => b.fechaInicio <= p.fecha && p.fecha <= b.fechaFin,
    );
    if (centro.impedirFueraPresupuesto && !vigente)
      throw rechazo(`El ${p.fecha} queda fuera de los presupuestos de ${centro.nombre}`);
    return {
      idParteTiempo: anterior?.idParteTiempo ?? this.t.siguiente.parte++,
      fecha: p.fecha,
      idCentroCoste: centro.idCentroCoste,
      idActividad: actividad.idActividad,
      idPersonal,
      idEtiqueta,
      idAutor: anterior?.idAutor ?? usuario.idPersonal,
      horaInicio: Number.isInteger(p.horaInicio) ? p.horaInicio : -1,
      duracion: p.duracion ?? 0,
      duracionExtra: p.duracionExtra ?? 0,
      descripcion: typeof p.descripcion === 'string' ? p.descripcion : '',
      tarifa: anterior?.tarifa ?? actividad.tarifa ?? 0,
      tarifaPresupuesto: anterior?.tarifaPresupuesto ?? vigente?.tarifa ?? 0,
      fechaEntrada: anterior?.fechaEntrada ?? marcaLocal(reloj.ahora),
      fechaModificacion: marcaLocal(reloj.ahora),
    };
  }

  /**
   * Stores new and changed entries all or none, after the checks that need the request as a
   * whole: a day's minutes per person and a budget's hours.
   * @param {any} usuario @param {any[]} lista @param {{hoy: string, ahora: number}} reloj
   */
  guardarPartes(usuario, lista, reloj) {
    const nuevos = lista.map((p) => {
      if (!p || typeof p !== 'object') throw datosNoValidos('Cada parte debe ser un objeto');
      const id = Number(p.idParteTiempo ?? 0);
      const anterior = id > 0 ? this.parte(id) : undefined;
      if (id > 0 && !anterior) throw conflicto(`El parte ${id} ya no existe`);
      if (anterior && p.fechaModificacion && p.fechaModificacion !== anterior.fechaModificacion)
        throw conflicto('Otro usuario ha modificado el parte mientras lo editaba');
      return this.validarParte(usuario, p, anterior, reloj);
    });
    const ids = new Set(nuevos.map((p) => p.idParteTiempo));
    if (ids.size !== nuevos.length) throw datosNoValidos('Un parte aparece dos veces');
    const resultado = [
      ...this.t.partes.filter((/** @type {any} */ p) => !ids.has(p.idParteTiempo)),
      ...nuevos,
    ];
    const clave = (/** @type {any} */ p) =>
      `${p.idPersonal}/${p.fecha}/${p.idCentroCoste}/${p.idActividad}/${p.idEtiqueta}`;
    for (const p of nuevos) {
      const repetido = resultado.find(
        (/** @type {any} */ o) => o.idParteTiempo !== p.idParteTiempo && clave(o) === clave(p),
      );
      if (repetido) throw conflicto(`Ya existe el parte ${repetido.idParteTiempo} con esa imputación`);
      const delDia = resultado.filter(
        (/** @type {any} */ o) => o.idPersonal === p.idPersonal && o.fecha === p.fecha,
      );
      const minutos = delDia.reduce(
        (/** @type {number} */ s, /** @type {any} */ o) => s + o.duracion + o.duracionExtra,
        0,
      );
      if (minutos > MINUTOS_DIA)
        throw rechazo(`Los partes del ${p.fecha} suman ${minutos} minutos: un día tiene ${MINUTOS_DIA}`);
      for (const b of this.presupuestosDe(p.idCentroCoste)) {
        if (!b.bloquearPorHoras || p.fecha < b.fechaInicio || p.fecha > b.fechaFin) continue;
        const anterior = this.parte(p.idParteTiempo);
        const crece = !anterior || p.duracion + p.duracionExtra > anterior.duracion + anterior.duracionExtra;
        if (crece && this.minutosImputados(b, resultado) > b.minutos)
          throw rechazo(`Se han agotado las horas del presupuesto ${b.fechaInicio} - ${b.fechaFin}`);
      }
    }
    this.t.partes = resultado;
    return nuevos;
  }

  /** @param {any} usuario @param {number} idParteTiempo @param {{hoy: string, ahora: number}} reloj */
  borrarParte(usuario, idParteTiempo, reloj) {
    const p = this.parte(idParteTiempo);
    if (!p) throw conflicto(`El parte ${idParteTiempo} ya no existe`);
    if (!this.puedeEditarPartes(usuario, p.idPersonal))
      throw sinPermiso('No puede modificar los partes de esa persona');
    const motivo = this.motivoBloqueo(p.fecha, p.idPersonal, reloj.hoy, reloj.ahora);
    if (motivo) throw rechazo(motivo);
    this.t.partes = this.t.partes.filter((/** @type {any} */ x) => x !== p);
    this.t.justificantes = this.t.justificantes.filter(
      (/** @type {any} */ j) => j.idParteTiempo !== idParteTiempo,
    );
  }

  /** @param {any} b a budget @param {any[]} [partes] */
  minutosImputados(b, partes = this.t.partes) {
    return partes
      .filter((p) => p.idCentroCoste === b.idCentroCoste && p.fecha >= b.fechaInicio && p.fecha <= b.fechaFin)
      .reduce((s, p) => s + p.duracion + p.duracionExtra, 0);
  }

  /** Hours at the entries' budget rate, extra hours with the budget's surcharge. @param {any} b */
  costeImputado(b) {
    const recargo = 1 + (Number(b.recargoHorasExtra) || 0) / 100;
    const coste = this.t.partes
      .filter(
        (/** @type {any} */ p) =>
          p.idCentroCoste === b.idCentroCoste && p.fecha >= b.fechaInicio && p.fecha <= b.fechaFin,
      )
      .reduce((/** @type {number} */ s, /** @type {any} */ p) => {
        const tarifa = p.tarifaPresupuesto || b.tarifa || 0;
        return s + (tarifa * (p.duracion + p.duracionExtra * recargo)) / 60;
      }, 0);
    return Math.round(coste * 100) / 100;
  }

  /** @param {number} ahora @param {number} minutos */
  static finGracia(ahora, minutos) {
    return marcaLocal(ahora + minutos * 60_000);
  }
}
