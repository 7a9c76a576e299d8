// The absence rules of the server: who may request, change, decide and delete an absence, what a
// request is checked against (its type, its dates, the other absences and time-sheet entries of its
// days), how a forced save clears what conflicts, how days are counted and charged to vacation years,
// and the vacation balance of a person and year.

import { Codigo, ErrorServidor, datosNoValidos, sinPermiso } from './respuestas.js';
import { diaSemana, horarioDelDia, previsionDia } from './fichajeCalendario.js';
import { rangosSeSolapan, sumarDias } from './fechas.js';
import { copia } from './copia.js';

const FECHA = /^\d{4}-\d{2}-\d{2}$/;
const MINUTOS_DIA = 1440;
const MAXIMO_COMENTARIO = 255;
const ESTADOS = new Set(['SOLICITADO', 'RECHAZADO', 'CONCEDIDO']);

/** @param {unknown} texto */
const esFecha = (texto) =>
  typeof texto === 'string' &&
  FECHA.test(texto) &&
  new Date(`${texto}T00:00:00Z`).toISOString().slice(0, 10) === texto;

/** The last day of an absence, or undefined when it runs without end. @param {any} a */
const finDe = (a) => (a.fechaFinIndefinida ? undefined : a.fechaFin || a.fechaInicio);

/** @param {string} desde @param {string} hasta @returns {string[]} */
function diasEntre(desde, hasta) {
  const dias = [];
  for (let d = desde; d <= hasta; d = sumarDias(d, 1)) dias.push(d);
  return dias;
}

export class Ausencias {
  /**
   * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
   * @param {() => string} ahora the timestamp "yyyy-MM-dd HH:mm:ss" of the company's clock
   * @param {() => string} hoy the company's date
   */
  constructor(estado, ahora, hoy) {
    this.estado = estado;
    this.ahora = ahora;
    this.hoy = hoy;
  }

  get lista() {
    return /** @type {any[]} */ (this.estado.ausencias);
  }

  /** @param {number} id */
  ausencia(id) {
    return this.lista.find((a) => a.idAusencia === id);
  }

  /** @param {number} id */
  tipo(id) {
    return this.estado.organizacion.tiposAusencia.find((/** @type {any} */ t) => t.idTipoAusencia === id);
  }

  /** Someone who administers the person, or holds the absence permission over them, and is not them. */
  esAdministrador(/** @type {any} */ usuario, /** @type {number} */ idPersonal) {
    return idPersonal !== usuario.idPersonal && this.estado.administrables(usuario).includes(idPersonal);
  }

  /** Reading a person's absences: the person and whoever administers them. */
  comprobarLectura(/** @type {any} */ usuario, /** @type {number} */ idPersonal) {
    if (!this.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
    if (!this.estado.puedeActuarSobre(usuario, idPersonal))
      throw sinPermiso('No puede ver las ausencias de esa persona');
  }

  /** The person's working minutes on a day: 0 on rest days, holidays and outside employment. */
  minutosDia(/** @type {any} */ persona, /** @type {string} */ fecha) {
    return previsionDia(this.estado, persona, fecha).horasCalendario;
  }

  /**
   * The days the server counts: for a type that charges vacation, the working days (or every day when
   * the calendar counts calendar days); for other types every day of the range; none for a fraction or
   * an open end.
   */
  contarDias(/** @type {any} */ a, /** @type {any} */ tipo) {
    if (a.minutos >= 0 || a.fechaFinIndefinida) return 0;
    const persona = this.estado.persona(a.idPersonal);
    const dias = diasEntre(a.fechaInicio, a.fechaFin);
    if (!tipo.descuentaVacaciones) return dias.length;
    return dias.filter((d) => {
      const calendario = this.estado.calendarioPersonal(persona, Number(d.slice(0, 4)));
      if (calendario?.tipoVacaciones === 'NATURALES') return true;
      return this.minutosDia(persona, d) > 0;
    }).length;
  }

  /** The record as sent, checked and reduced to the fields a client may set. */
  leer(/** @type {any} */ cuerpo, /** @type {number} */ idPersonal) {
    if (Number(cuerpo.idPersonal) !== idPersonal)
      throw datosNoValidos('La ausencia no es de la persona de la ruta');
    const tipo = this.tipo(Number(cuerpo.idTipoAusencia));
    if (!tipo) throw datosNoValidos('El tipo de ausencia no existe');
    if (!esFecha(cuerpo.fechaInicio)) throw datosNoValidos('La fecha de inicio no es válida');
    const indefinida = cuerpo.fechaFinIndefinida === true;
    const fin = indefinida ? null : (cuerpo.fechaFin ?? cuerpo.fechaInicio);
    if (!indefinida && !esFecha(fin)) throw datosNoValidos('La fecha de fin no es válida');
    if (fin && fin < cuerpo.fechaInicio)
      throw datosNoValidos('La fecha de fin es anterior a la fecha de inicio');
    if (indefinida && tipo.descuentaVacaciones)
      throw datosNoValidos('Una ausencia que descuenta vacaciones necesita fecha de fin');
    const minutos = Number(cuerpo.minutos ?? -1);
    if (!Number.isInteger(minutos) || minutos > MINUTOS_DIA || minutos === 0 || minutos < -1)
      throw datosNoValidos('Los minutos de la ausencia no son válidos');
    if (minutos > 0 && (fin !== cuerpo.fechaInicio || tipo.descuentaVacaciones))
      throw datosNoValidos('Una fracción de jornada es de un solo día y no descuenta vacaciones');
    const comentario = String(cuerpo.comentario ?? '');
    if (comentario.length > MAXIMO_COMENTARIO) throw datosNoValidos('El comentario es demasiado largo');
    return {
      tipo,
      datos: {
        idPersonal,
        idTipoAusencia: tipo.idTipoAusencia,
        fechaInicio: cuerpo.fechaInicio,
        fechaFin: fin,
        fechaFinIndefinida: indefinida,
        minutos,
        comentario,
        periodoVacacion: Number(cuerpo.periodoVacacion) || 0,
      },
    };
  }

  /** What the absence would overlap: the person's other live absences and, for types that forbid data, their entries. */
  conflictos(/** @type {any} */ a, /** @type {any} */ tipo) {
    const fin = finDe(a);
    const ausencias = this.lista.filter(
      (o) =>
        o.idPersonal === a.idPersonal &&
        o.idAusencia !== a.idAusencia &&
        o.estado !== 'RECHAZADO' &&
        rangosSeSolapan(o.fechaInicio, finDe(o), a.fechaInicio, fin ?? '9999-12-31'),
    );
    const partes = tipo.impedirEntradaDatos
      ? (this.estado.tiempos?.partes ?? []).filter(
          (/** @type {any} */ p) =>
            p.idPersonal === a.idPersonal && p.fecha >= a.fechaInicio && (!fin || p.fecha <= fin),
        )
      : [];
    return { ausencias, partes };
  }

  /**
   * Refuses an overlap with the conflict code, or, forced, removes what overlaps: entries of its days
   * and absences inside it, and trims (or splits) the absences that reach past it.
   */
  resolverConflictos(/** @type {any} */ a, /** @type {any} */ tipo, /** @type {boolean} */ forzar) {
    const { ausencias, partes } = this.conflictos(a, tipo);
    if (!ausencias.length && !partes.length) return;
    if (!forzar) {
      const partesTexto = partes.length ? `${partes.length} partes de tiempo` : '';
      const ausenciasTexto = ausencias.length ? `${ausencias.length} ausencias` : '';
      throw new ErrorServidor(
        Codigo.ERROR_CONFLICTO,
        `La ausencia coincide con ${[ausenciasTexto, partesTexto].filter(Boolean).join(' y ')}`,
      );
    }
    const fin = finDe(a);
    const quitarPartes = new Set(partes);
    if (quitarPartes.size)
      this.estado.tiempos.partes = this.estado.tiempos.partes.filter(
        (/** @type {any} */ p) => !quitarPartes.has(p),
      );
    for (const o of ausencias) {
      const finOtra = finDe(o);
      const antes = o.fechaInicio < a.fechaInicio;
      const despues = fin !== undefined && (finOtra === undefined || finOtra > fin);
      const indice = this.lista.indexOf(o);
      if (!antes && !despues) {
        this.lista.splice(indice, 1);
        continue;
      }
      if (despues) {
        const resto = { ...copia(o), fechaInicio: sumarDias(/** @type {string} */ (fin), 1) };
        if (antes) {
          resto.idAusencia = this.siguienteId();
          this.lista.push(resto);
        } else {
          this.lista[indice] = resto;
          this.contarYGuardar(resto);
          continue;
        }
        this.contarYGuardar(resto);
      }
      o.fechaFin = sumarDias(a.fechaInicio, -1);
      o.fechaFinIndefinida = false;
      this.contarYGuardar(o);
    }
  }

  siguienteId() {
    return this.lista.reduce((m, a) => Math.max(m, a.idAusencia), 0) + 1;
  }

  contarYGuardar(/** @type {any} */ a) {
    const tipo = this.tipo(a.idTipoAusencia);
    a.dias = tipo ? this.contarDias(a, tipo) : 0;
  }

  /**
   * The vacation year of each part: a vacation absence across a year end is split at it, each part
   * charged to its own year unless the client chose another one for a single-year absence.
   * @returns {any[]}
   */
  repartir(/** @type {any} */ a, /** @type {any} */ tipo) {
    if (!tipo.descuentaVacaciones) return [{ ...a, periodoVacacion: 0 }];
    const anioInicio = Number(a.fechaInicio.slice(0, 4));
    const anioFin = Number(a.fechaFin.slice(0, 4));
    if (anioInicio === anioFin) {
      const elegido = a.periodoVacacion;
      const valido = elegido === anioInicio || elegido === anioInicio - 1;
      return [{ ...a, periodoVacacion: valido ? elegido : anioInicio }];
    }
    const partes = [];
    for (let anio = anioInicio; anio <= anioFin; anio++) {
      partes.push({
        ...a,
        fechaInicio: anio === anioInicio ? a.fechaInicio : `${anio}-01-01`,
        fechaFin: anio === anioFin ? a.fechaFin : `${anio}-12-31`,
        periodoVacacion: anio,
      });
    }
    return partes;
  }

  /** The state a save leaves: types without approval and an administrator's saves are granted; an owner's request waits. */
  estadoAlGuardar(/** @type {any} */ usuario, /** @type {any} */ tipo, /** @type {number} */ idPersonal) {
    return !tipo.necesitaAprovacion || this.esAdministrador(usuario, idPersonal) ? 'CONCEDIDO' : 'SOLICITADO';
  }

  /** The person who decides: the owner's supervisor, else the administrator who saved it. */
  responsable(/** @type {any} */ usuario, /** @type {number} */ idPersonal) {
    if (this.esAdministrador(usuario, idPersonal)) return usuario.idPersonal;
    return Number(this.estado.persona(idPersonal)?.supervisor) || 0;
  }

  /** @returns {any[]} the stored parts */
  crear(
    /** @type {any} */ usuario,
    /** @type {any} */ cuerpo,
    /** @type {number} */ idPersonal,
    /** @type {boolean} */ forzar,
  ) {
    this.comprobarEscritura(usuario, idPersonal);
    const { tipo, datos } = this.leer(cuerpo, idPersonal);
    if (!tipo.habilitado) throw datosNoValidos('El tipo de ausencia está deshabilitado');
    this.resolverConflictos({ ...datos, idAusencia: 0 }, tipo, forzar);
    const estadoNuevo = this.estadoAlGuardar(usuario, tipo, idPersonal);
    const guardadas = this.repartir(datos, tipo).map((parte) => {
      const a = {
        ...parte,
        idAusencia: this.siguienteId(),
        estado: estadoNuevo,
        idResponsable: this.responsable(usuario, idPersonal),
        fechaEstado: this.ahora(),
        motivoRechazo: '',
      };
      this.contarYGuardar(a);
      this.lista.push(a);
      return a;
    });
    return guardadas;
  }

  /** Changes an absence: its owner only while it is not a granted request; an administrator keeps it granted. */
  cambiar(
    /** @type {any} */ usuario,
    /** @type {any} */ cuerpo,
    /** @type {number} */ idPersonal,
    /** @type {boolean} */ forzar,
  ) {
    this.comprobarEscritura(usuario, idPersonal);
    const existente = this.ausencia(Number(cuerpo.idAusencia));
    if (!existente || existente.idPersonal !== idPersonal)
      throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'La ausencia ya no existe');
    const tipoAnterior = this.tipo(existente.idTipoAusencia);
    const administrador = this.esAdministrador(usuario, idPersonal);
    if (!administrador && tipoAnterior?.necesitaAprovacion && existente.estado === 'CONCEDIDO')
      throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La ausencia ya está autorizada: no puede cambiarla');
    if (!administrador && tipoAnterior && !tipoAnterior.habilitado)
      throw new ErrorServidor(Codigo.ERROR_LOGICA, 'El tipo de la ausencia está deshabilitado');
    const { tipo, datos } = this.leer(cuerpo, idPersonal);
    if (tipo.idTipoAusencia !== existente.idTipoAusencia)
      throw datosNoValidos('El tipo de una ausencia guardada no cambia');
    this.resolverConflictos({ ...datos, idAusencia: existente.idAusencia }, tipo, forzar);
    const [primera, ...resto] = this.repartir(datos, tipo);
    const estadoNuevo = this.estadoAlGuardar(usuario, tipo, idPersonal);
    const cambioEstado = estadoNuevo !== existente.estado;
    Object.assign(existente, primera, {
      estado: estadoNuevo,
      motivoRechazo: estadoNuevo === 'RECHAZADO' ? existente.motivoRechazo : '',
      ...(cambioEstado
        ? { fechaEstado: this.ahora(), idResponsable: this.responsable(usuario, idPersonal) }
        : {}),
    });
    this.contarYGuardar(existente);
    for (const parte of resto) {
      const a = { ...existente, ...parte, idAusencia: this.siguienteId() };
      this.contarYGuardar(a);
      this.lista.push(a);
    }
  }

  /** Deleting: the owner, except a granted request; whoever administers the person. */
  eliminar(/** @type {any} */ usuario, /** @type {number} */ id) {
    const a = this.ausencia(id);
    if (!a) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'La ausencia ya no existe');
    this.comprobarEscritura(usuario, a.idPersonal);
    const tipo = this.tipo(a.idTipoAusencia);
    if (!this.esAdministrador(usuario, a.idPersonal) && tipo?.necesitaAprovacion && a.estado === 'CONCEDIDO')
      throw new ErrorServidor(Codigo.ERROR_LOGICA, 'La ausencia ya está autorizada: no puede eliminarla');
    this.lista.splice(this.lista.indexOf(a), 1);
    return a;
  }

  comprobarEscritura(/** @type {any} */ usuario, /** @type {number} */ idPersonal) {
    if (!this.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
    if (!this.estado.puedeActuarSobre(usuario, idPersonal))
      throw sinPermiso('No puede cambiar las ausencias de esa persona');
  }

  /**
   * A decision on a request: by whoever administers its owner, never the owner; only for types that need
   * approval. The reason stays only on a rejection.
   */
  decidir(
    /** @type {any} */ usuario,
    /** @type {number} */ id,
    /** @type {string} */ estadoNuevo,
    /** @type {unknown} */ motivo,
  ) {
    if (!ESTADOS.has(estadoNuevo)) throw datosNoValidos(`Estado de ausencia desconocido: ${estadoNuevo}`);
    const a = this.ausencia(id);
    if (!a) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'La ausencia ya no existe');
    if (!this.esAdministrador(usuario, a.idPersonal))
      throw sinPermiso('No puede decidir sobre las ausencias de esa persona');
    if (!this.tipo(a.idTipoAusencia)?.necesitaAprovacion)
      throw new ErrorServidor(Codigo.ERROR_LOGICA, 'Las ausencias de ese tipo no necesitan aprobación');
    if (motivo !== null && motivo !== undefined && typeof motivo !== 'string')
      throw datosNoValidos('El motivo es un texto');
    if (typeof motivo === 'string' && motivo.length > 280)
      throw datosNoValidos('El motivo es demasiado largo');
    Object.assign(a, {
      estado: estadoNuevo,
      motivoRechazo: estadoNuevo === 'RECHAZADO' ? (motivo ?? '') : '',
      idResponsable: usuario.idPersonal,
      fechaEstado: this.ahora(),
    });
    return a;
  }

  // Vacation balance

  /** Days of collective vacation of the calendar that fall on the person's working days. */
  diasOrganizacion(/** @type {any} */ persona, /** @type {any} */ calendario) {
    const fiestas = this.estado.calendarios.fiestas.get(calendario.idCalendario) ?? [];
    let dias = 0;
    for (const f of fiestas.filter((/** @type {any} */ f) => f.esVacacion)) {
      for (const d of diasEntre(f.fechaInicio, f.fechaFin || f.fechaInicio)) {
        const horario = this.horarioSinFiestas(persona, calendario, d);
        if (calendario.tipoVacaciones === 'NATURALES' || horario > 0) dias++;
      }
    }
    return dias;
  }

  /** Scheduled minutes of a day, ignoring holidays (a collective vacation day is itself a holiday). */
  horarioSinFiestas(/** @type {any} */ persona, /** @type {any} */ calendario, /** @type {string} */ fecha) {
    const horario = horarioDelDia(this.estado.calendarios.horarios.get(calendario.idCalendario) ?? [], fecha);
    return horario ? Number(horario[diaSemana(fecha)] ?? 0) : 0;
  }

  /** Vacation days of the year, in proportion to the part of it the person is employed. */
  diasEfectivos(/** @type {any} */ persona, /** @type {any} */ calendario, /** @type {number} */ periodo) {
    const inicio = `${periodo}-01-01`;
    const fin = `${periodo}-12-31`;
    const desde = persona.fechaAlta && persona.fechaAlta > inicio ? persona.fechaAlta : inicio;
    const hasta = persona.fechaBaja && persona.fechaBaja < fin ? persona.fechaBaja : fin;
    if (desde > hasta) return 0;
    const proporcion = diasEntre(desde, hasta).length / diasEntre(inicio, fin).length;
    return Math.round(calendario.diasVacaciones * proporcion * 2) / 2;
  }

  /** Days of the person's vacation absences charged to the year, by state. */
  diasCargados(
    /** @type {number} */ idPersonal,
    /** @type {number} */ periodo,
    /** @type {string} */ estado,
  ) {
    return this.lista
      .filter(
        (a) =>
          a.idPersonal === idPersonal &&
          a.periodoVacacion === periodo &&
          a.estado === estado &&
          this.tipo(a.idTipoAusencia)?.descuentaVacaciones,
      )
      .reduce((s, a) => s + (Number(a.dias) || 0), 0);
  }

  /** The year's balance without the previous year's remainder. */
  saldoPropio(/** @type {any} */ persona, /** @type {number} */ periodo) {
    const calendario = this.estado.calendarioPersonal(persona, periodo);
    if (!calendario) return undefined;
    const efectivos = this.diasEfectivos(persona, calendario, periodo);
    const organizacion = this.diasOrganizacion(persona, calendario);
    const confirmadas = this.diasCargados(persona.idPersonal, periodo, 'CONCEDIDO');
    return { calendario, efectivos, organizacion, confirmadas };
  }

  /**
   * The vacation summary of a person and year: the year's days, the previous year's remainder (which
   * counts until the previous calendar's last day for it; afterwards only what was already taken of it),
   * what the company and the granted absences used, and what is requested.
   */
  estadoVacaciones(/** @type {any} */ persona, /** @type {number} */ periodo) {
    const propio = this.saldoPropio(persona, periodo);
    if (!propio) return undefined;
    const anterior = this.saldoPropio(persona, periodo - 1);
    const pendientesAnterior = anterior
      ? Math.max(0, anterior.efectivos - anterior.organizacion - anterior.confirmadas)
      : 0;
    const limite = anterior?.calendario.fechaVacaciones;
    const vigentes = !limite || this.hoy() <= limite;
    const efectivasAnterior = vigentes ? pendientesAnterior : 0;
    const { calendario, efectivos, organizacion, confirmadas } = propio;
    return {
      ...copia(calendario),
      idPersonal: persona.idPersonal,
      diasVacacionesEfectivos: efectivos,
      pendientesPeriodoAnterior: pendientesAnterior,
      pendientesPeriodoAnteriorEfectivas: efectivasAnterior,
      pendientesPeriodoActual: Math.max(0, efectivos + efectivasAnterior - organizacion - confirmadas),
      organizacion,
      ausenciasConfirmadas: confirmadas,
      ausenciasSolicitadas: this.diasCargados(persona.idPersonal, periodo, 'SOLICITADO'),
      fechaVacacionesPeriodoAnterior: limite,
    };
  }
}
