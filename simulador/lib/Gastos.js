// The expense service's data and the server's rules over notes: who fills each step of a note (from the
// company's approval chain), which state changes each party may ask for, the 30-second undo of an
// authorisation or a settlement, reference numbers counted per expense year, and the checks of notes and
// lines (amounts, dates, cost centres) with the totals computed in cents.

import { EstadoSimulador } from './EstadoSimulador.js';
import { Codigo, ErrorServidor, datosNoValidos, sinPermiso } from './respuestas.js';
import { fechaLocal } from './fechas.js';

export const SEGUNDOS_DESHACER = 30;
/** The largest amount, distance, price or advance the server takes. */
export const IMPORTE_MAXIMO = 1_000_000;

export const ESTADOS = [
  'BORRADOR',
  'ENVIADO',
  'VALIDADO',
  'AUTORIZADO',
  'LIQUIDADO',
  'RECHAZADA_VALIDACION',
  'RECHAZADA_AUTORIZACION',
  'BORRADO',
  'RECIBIDO',
];
const TIPOS = ['DIETAS', 'ALOJAMIENTO', 'TRANSPORTE', 'KILOMETRAJE', 'OTROS'];
const MEDIOS_PAGO = ['EFECTIVO', 'TARJETA_EMPRESA'];
/** States in which the note still changes (the list's "active" filter). */
const MODIFICABLES = new Set(ESTADOS.filter((e) => e !== 'RECIBIDO' && e !== 'BORRADO'));
/** States whose lines count as approved expenses of a budget. */
const APROBADOS = new Set(['VALIDADO', 'AUTORIZADO', 'LIQUIDADO', 'RECIBIDO']);
/** States in which the note waits for its employee. */
const ESPERAN_AL_EMPLEADO = new Set(['RECHAZADA_VALIDACION', 'RECHAZADA_AUTORIZACION', 'LIQUIDADO']);

/** @typedef {'empleado' | 'validador' | 'autorizador' | 'liquidador'} Parte */

/**
 * Every change the server takes: [from, to, who, what]. "deshacer" only within the undo window of the
 * one who made the step; "numerada" only for a note with a reference number; "conDetalles" only for a
 * note with lines.
 * @type {[string, string, Parte, ('deshacer' | 'numerada' | 'conDetalles' | '')][]}
 */
export const TRANSICIONES = [
  ['BORRADOR', 'ENVIADO', 'empleado', 'conDetalles'],
  ['BORRADOR', 'BORRADO', 'empleado', 'numerada'],
  ['ENVIADO', 'VALIDADO', 'validador', ''],
  ['ENVIADO', 'RECHAZADA_VALIDACION', 'validador', ''],
  ['VALIDADO', 'AUTORIZADO', 'autorizador', ''],
  ['VALIDADO', 'RECHAZADA_AUTORIZACION', 'autorizador', ''],
  ['AUTORIZADO', 'LIQUIDADO', 'liquidador', ''],
  ['AUTORIZADO', 'VALIDADO', 'autorizador', 'deshacer'],
  ['LIQUIDADO', 'AUTORIZADO', 'liquidador', 'deshacer'],
  ['LIQUIDADO', 'RECIBIDO', 'empleado', ''],
  ['RECHAZADA_VALIDACION', 'BORRADOR', 'empleado', ''],
  ['RECHAZADA_AUTORIZACION', 'BORRADOR', 'empleado', ''],
  ['BORRADO', 'BORRADOR', 'empleado', ''],
];

/** The chain's fields of each step. */
const PASOS = /** @type {const} */ ({
  validador: { tipo: 'tipoValidador', id: 'idValidador' },
  autorizador: { tipo: 'tipoAutorizador', id: 'idAutorizador' },
  liquidador: { tipo: 'tipoLiquidador', id: 'idLiquidador' },
});
/** The step that waits in each state. */
const PASO_PENDIENTE = /** @type {Record<string, keyof typeof PASOS>} */ ({
  ENVIADO: 'validador',
  VALIDADO: 'autorizador',
  AUTORIZADO: 'liquidador',
});
/** The fields a step stamps on the note: who and when. */
const SELLOS = /** @type {Record<string, [string, string]>} */ ({
  VALIDADO: ['idPersonalValidacion', 'fechaValidacion'],
  RECHAZADA_VALIDACION: ['idPersonalValidacion', 'fechaValidacion'],
  AUTORIZADO: ['idPersonalAutorizacion', 'fechaAutorizacion'],
  RECHAZADA_AUTORIZACION: ['idPersonalAutorizacion', 'fechaAutorizacion'],
  LIQUIDADO: ['idPersonalLiquidacion', 'fechaLiquidacion'],
});

const NOTA_VACIA = {
  idNotaGastos: 0,
  idPersonal: 0,
  fecha: '',
  anticipo: 0,
  descripcion: '',
  estado: 'BORRADOR',
  fechaEstado: '',
  idPersonalValidacion: 0,
  idPersonalAutorizacion: 0,
  idPersonalLiquidacion: 0,
  motivo: '',
  numeroSerie: '',
  fechaValidacion: '',
  fechaAutorizacion: '',
  fechaLiquidacion: '',
  fechaRecepcion: '',
  total: 0,
  liquidar: 0,
  tarjeta: 0,
};

const DETALLE_VACIO = {
  idDetalle: 0,
  idNotaGastos: 0,
  idCentroCoste: 0,
  tipo: 'OTROS',
  descripcion: '',
  fecha: '',
  facturable: false,
  importe: 0,
  distancia: 0,
  costeUd: 0,
  tieneJustificante: false,
  repercutible: false,
  medioPago: 'EFECTIVO',
};

/** A real calendar date "yyyy-MM-dd" (30 February is not one). @param {unknown} v */
export const esFechaReal = (v) =>
  typeof v === 'string' &&
  /^\d{4}-\d{2}-\d{2}$/.test(v) &&
  new Date(`${v}T00:00:00Z`).toISOString().slice(0, 10) === v;

/** @param {string} mensaje */
const rechazo = (mensaje) => new ErrorServidor(Codigo.ERROR_LOGICA, mensaje);

// Cents from the value's shortest decimal text, so that binary floating point never turns a half cent
// down (2.375 is held a little below it).

/** @param {number} valor @returns {{digitos: bigint, escala: number}} */
function decimal(valor) {
  const [mantisa, exponente = '0'] = String(valor).toLowerCase().split('e');
  const [entero, fraccion = ''] = mantisa.split('.');
  let digitos = BigInt(`${entero}${fraccion}`);
  let escala = fraccion.length - Number(exponente);
  if (escala < 0) {
    digitos *= 10n ** BigInt(-escala);
    escala = 0;
  }
  return { digitos, escala };
}

/** @param {bigint} digitos @param {number} escala */
function centimos(digitos, escala) {
  if (escala <= 2) return Number(digitos * 10n ** BigInt(2 - escala));
  const divisor = 10n ** BigInt(escala - 2);
  const signo = digitos < 0n ? -1n : 1n;
  const cociente = digitos / divisor;
  return Number((digitos % divisor) * signo * 2n >= divisor ? cociente + signo : cociente);
}

/** A line's amount in cents: distance by price per km for mileage, else its amount. @param {any} d */
export function centimosDetalle(d) {
  if (d.tipo === 'KILOMETRAJE') {
    const x = decimal(d.distancia);
    const y = decimal(d.costeUd);
    return centimos(x.digitos * y.digitos, x.escala + y.escala);
  }
  const x = decimal(d.importe);
  return centimos(x.digitos, x.escala);
}

/** @param {unknown} v @param {string} campo */
function importeValido(v, campo) {
  if (typeof v !== 'number' || !Number.isFinite(v) || v < 0 || v > IMPORTE_MAXIMO) {
    throw datosNoValidos(`${campo}: debe ser un número entre 0 y ${IMPORTE_MAXIMO}`);
  }
  return v;
}

/** @param {unknown} v @param {string} campo */
function textoValido(v, campo, obligatorio = false) {
  const texto = v == null ? '' : String(v);
  if (obligatorio && !texto.trim()) throw datosNoValidos(`Falta ${campo}`);
  if (texto.length > 255) throw datosNoValidos(`${campo}: como mucho 255 caracteres`);
  return texto;
}

export class Gastos {
  /**
   * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
   * @param {() => number} ahora the simulator clock
   */
  constructor(estado, ahora) {
    this.estado = estado;
    this.ahora = ahora;
    const g = estado.gastos;
    g.notas = (g.notas ?? []).map((/** @type {any} */ n) => ({ ...NOTA_VACIA, ...n }));
    g.detalles = (g.detalles ?? []).map((/** @type {any} */ d) => ({ ...DETALLE_VACIO, ...d }));
    // The receipts' files by line id: {nombre, mime, datos (base64)}.
    g.justificantes ??= {};
    // The instant of each note's last change, which the undo window is measured from.
    /** @type {Map<number, number>} */
    this.instantesEstado = new Map();
    for (const nota of this.notas) this.recalcular(nota);
  }

  // Read through the state, which a kept state replaces after this object is made.
  /** @returns {any[]} */
  get notas() {
    return this.estado.gastos.notas;
  }

  /** @returns {any[]} */
  get detalles() {
    return this.estado.gastos.detalles;
  }

  /** @returns {Record<number, {nombre: string, mime: string, datos: string}>} */
  get justificantes() {
    return this.estado.gastos.justificantes;
  }

  get equipo() {
    return this.estado.gastos.equipo;
  }

  hoy() {
    return fechaLocal(this.ahora());
  }

  /** @param {number} id */
  nota(id) {
    const nota = this.notas.find((n) => n.idNotaGastos === id);
    if (!nota) throw datosNoValidos(`No existe la nota de gastos ${id}`);
    return nota;
  }

  /** @param {any} nota */
  detallesDe(nota) {
    return this.detalles.filter((d) => d.idNotaGastos === nota.idNotaGastos);
  }

  /** The note's totals from its lines, in cents. @param {any} nota */
  recalcular(nota) {
    let total = 0;
    let tarjeta = 0;
    for (const d of this.detallesDe(nota)) {
      const importe = centimosDetalle(d);
      total += importe;
      if (d.medioPago === 'TARJETA_EMPRESA') tarjeta += importe;
    }
    const anticipo = centimos(decimal(nota.anticipo).digitos, decimal(nota.anticipo).escala);
    Object.assign(nota, {
      anticipo: anticipo / 100,
      total: total / 100,
      tarjeta: tarjeta / 100,
      liquidar: (total - anticipo - tarjeta) / 100,
    });
  }

  // Who fills each step

  /**
   * The person of one step for a note: the named person, the responsible of the employee's department,
   * or, for the kinds tied to cost centres, the person of the first line's cost centre; 0 for nobody.
   * @param {any} nota
   * @param {keyof typeof PASOS} paso
   */
  responsable(nota, paso) {
    const equipo = this.equipo;
    if (!equipo) return 0;
    const tipo = equipo[PASOS[paso].tipo];
    const departamento = (/** @type {number} */ id) =>
      this.estado.organizacion.departamentos.find((/** @type {any} */ d) => d.idDepartamento === id);
    if (tipo === 'USUARIO') return Number(equipo[PASOS[paso].id]) || 0;
    if (tipo === 'SUPERVISOR_USUARIO') {
      return departamento(this.estado.persona(nota.idPersonal)?.idDepartamento)?.responsable ?? 0;
    }
    const idCentro = this.detallesDe(nota).find((d) => d.idCentroCoste > 0)?.idCentroCoste;
    const centro = this.estado.tiempos.centrosCoste.find(
      (/** @type {any} */ c) => c.idCentroCoste === idCentro,
    );
    if (!centro) return 0;
    if (tipo === 'RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE')
      return departamento(centro.idDepartamento)?.responsable ?? 0;
    const rol = tipo === 'SOCIO_CENTRO_COSTE' ? 'SOCIO' : 'MANAGER';
    const miembro = this.estado.tiempos.equipos.find(
      (/** @type {any} */ m) => m.idCentroCoste === centro.idCentroCoste && m.rol === rol,
    );
    return miembro?.idPersonal ?? 0;
  }

  /** @param {any} nota */
  responsables(nota) {
    return {
      idNotaGastos: nota.idNotaGastos,
      idValidador: this.responsable(nota, 'validador'),
      idAutorizador: this.responsable(nota, 'autorizador'),
      idLiquidador: this.responsable(nota, 'liquidador'),
    };
  }

  /** Whether the user must act on the note now. @param {any} nota @param {number} idPersonal */
  debeActuar(nota, idPersonal) {
    const paso = PASO_PENDIENTE[nota.estado];
    return paso ? this.responsable(nota, paso) === idPersonal : false;
  }

  /** Who reads a note: its employee, the people of its steps, and the holders of NG_GESTIONAR. */
  puedeLeer(/** @type {any} */ usuario, /** @type {any} */ nota) {
    if (nota.idPersonal === usuario.idPersonal || this.estado.tienePermiso(usuario, 'NG_GESTIONAR'))
      return true;
    return Object.keys(PASOS).some(
      (paso) => this.responsable(nota, /** @type {keyof typeof PASOS} */ (paso)) === usuario.idPersonal,
    );
  }

  /** @param {any} usuario @param {number} id */
  notaLegible(usuario, id) {
    const nota = this.nota(id);
    if (!this.puedeLeer(usuario, nota)) throw sinPermiso('No puede ver esta nota de gastos');
    return nota;
  }

  /** The employee's own draft, the only note whose data and lines change. @param {any} usuario @param {number} id */
  borradorPropio(usuario, id) {
    const nota = this.nota(id);
    if (nota.idPersonal !== usuario.idPersonal)
      throw sinPermiso('Solo su empleado modifica una nota de gastos');
    if (nota.estado !== 'BORRADOR') throw rechazo('Solo se modifican las notas de gastos en borrador');
    return nota;
  }

  // Reading

  /**
   * @param {any} usuario
   * @param {{idPersonal: number, fechaInicio?: string, fechaFin?: string, estados: string[],
   *   descripcion: string, idCentroTrabajo: number, soloSiAccionRequerida: boolean}} filtro
   */
  buscar(usuario, filtro) {
    const estados = new Set(filtro.estados.filter((e) => e !== 'TODOS'));
    if (estados.delete('SOLO_MODIFICABLES')) for (const e of MODIFICABLES) estados.add(e);
    const texto = filtro.descripcion.toLowerCase();
    return this.notas.filter((n) => {
      const persona = this.estado.persona(n.idPersonal);
      return (
        this.puedeLeer(usuario, n) &&
        (!filtro.idPersonal || n.idPersonal === filtro.idPersonal) &&
        (!filtro.fechaInicio || n.fecha >= filtro.fechaInicio) &&
        (!filtro.fechaFin || n.fecha <= filtro.fechaFin) &&
        (!estados.size || estados.has(n.estado)) &&
        (!texto || n.descripcion.toLowerCase().includes(texto)) &&
        (!filtro.idCentroTrabajo || persona?.idCentroTrabajo === filtro.idCentroTrabajo) &&
        (!filtro.soloSiAccionRequerida || this.debeActuar(n, usuario.idPersonal))
      );
    });
  }

  /** @param {any} usuario */
  tareasPendientes(usuario) {
    const yo = usuario.idPersonal;
    return {
      notasPendientesUsuario: this.notas.filter(
        (n) => n.idPersonal === yo && ESPERAN_AL_EMPLEADO.has(n.estado),
      ).length,
      notasPendientesResponsable: this.notas.filter((n) => this.debeActuar(n, yo)).length,
    };
  }

  /** The approved expenses charged to a budget's cost centre within its dates, passed on or not. */
  gastosPresupuesto(/** @type {number} */ idPresupuesto, /** @type {boolean} */ repercutible) {
    const presupuesto = this.estado.tiempos.presupuestos.find(
      (/** @type {any} */ p) => p.idPresupuesto === idPresupuesto,
    );
    if (!presupuesto) throw datosNoValidos(`No existe el presupuesto ${idPresupuesto}`);
    const aprobadas = new Set(this.notas.filter((n) => APROBADOS.has(n.estado)).map((n) => n.idNotaGastos));
    const suma = this.detalles
      .filter(
        (d) =>
          aprobadas.has(d.idNotaGastos) &&
          d.idCentroCoste === presupuesto.idCentroCoste &&
          d.repercutible === repercutible &&
          d.fecha >= presupuesto.fechaInicio &&
          (!presupuesto.fechaFin || d.fecha <= presupuesto.fechaFin),
      )
      .reduce((total, d) => total + centimosDetalle(d), 0);
    return suma / 100;
  }

  // Notes

  /** @param {any} usuario @param {any} datos */
  nuevaNota(usuario, datos) {
    if (!datos || typeof datos !== 'object') throw datosNoValidos('Falta la nota de gastos');
    if (Number(datos.idNotaGastos) > 0) throw datosNoValidos('Una nota nueva no lleva identificador');
    if (datos.idPersonal && datos.idPersonal !== usuario.idPersonal) {
      throw sinPermiso('Solo se crean notas de gastos propias');
    }
    const hoy = this.hoy();
    const nota = {
      ...NOTA_VACIA,
      idNotaGastos: Math.max(0, ...this.notas.map((n) => n.idNotaGastos)) + 1,
      idPersonal: usuario.idPersonal,
      fecha: hoy,
      fechaEstado: hoy,
      descripcion: textoValido(datos.descripcion, 'la descripción', true),
      anticipo: importeValido(datos.anticipo ?? 0, 'El anticipo'),
    };
    this.recalcular(nota);
    this.notas.push(nota);
    this.instantesEstado.set(nota.idNotaGastos, this.ahora());
    return nota;
  }

  /** Description and advance; a copy read before the note changed state is refused. @param {any} usuario @param {any} datos */
  cambiarNota(usuario, datos) {
    const nota = this.nota(Number(datos?.idNotaGastos));
    if (datos.estado !== nota.estado || (datos.fechaEstado ?? '') !== nota.fechaEstado) {
      throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'La nota de gastos ha cambiado desde que se leyó');
    }
    this.borradorPropio(usuario, nota.idNotaGastos);
    const descripcion = textoValido(datos.descripcion, 'la descripción', true);
    const anticipo = importeValido(datos.anticipo ?? 0, 'El anticipo');
    Object.assign(nota, { descripcion, anticipo });
    this.recalcular(nota);
  }

  /** Only an unnumbered draft is deleted; a numbered one is archived instead. @param {any} usuario @param {any} datos */
  eliminarNota(usuario, datos) {
    const nota = this.borradorPropio(usuario, Number(datos?.idNotaGastos));
    if (nota.numeroSerie) throw rechazo('Una nota con número de referencia se archiva como eliminada');
    this.notas.splice(this.notas.indexOf(nota), 1);
    for (const d of this.detallesDe(nota)) delete this.justificantes[d.idDetalle];
    this.estado.gastos.detalles = this.detalles.filter((d) => d.idNotaGastos !== nota.idNotaGastos);
  }

  /**
   * @param {any} usuario
   * @param {number} id
   * @param {string} destino
   * @param {string} motivo
   */
  cambiarEstado(usuario, id, destino, motivo) {
    if (!ESTADOS.includes(destino)) throw datosNoValidos(`Estado desconocido: ${destino}`);
    const nota = this.notaLegible(usuario, id);
    const transicion = TRANSICIONES.find(([de, a]) => de === nota.estado && a === destino);
    if (!transicion) throw rechazo(`No se puede pasar una nota de ${nota.estado} a ${destino}`);
    const [, , parte, condicion] = transicion;
    const yo = usuario.idPersonal;
    const esParte = parte === 'empleado' ? nota.idPersonal === yo : this.responsable(nota, parte) === yo;
    if (!esParte) throw rechazo(`No es el ${parte} asignado a esta nota`);
    if (condicion === 'conDetalles' && !this.detallesDe(nota).length) {
      throw rechazo('No se permite enviar notas de gastos sin ningún detalle');
    }
    if (condicion === 'numerada' && !nota.numeroSerie) {
      throw rechazo('Una nota sin número de referencia se elimina, no se archiva');
    }
    if (condicion === 'deshacer') {
      const [campoId, campoFecha] = SELLOS[nota.estado];
      const pasado = this.ahora() - (this.instantesEstado.get(id) ?? 0);
      if (nota[campoId] !== yo || pasado > SEGUNDOS_DESHACER * 1000) {
        throw rechazo(`Solo se deshace dentro de los ${SEGUNDOS_DESHACER} segundos siguientes`);
      }
      Object.assign(nota, { [campoId]: 0, [campoFecha]: '' });
    }
    const hoy = this.hoy();
    if (destino === 'ENVIADO') {
      for (const [campoId, campoFecha] of Object.values(SELLOS))
        Object.assign(nota, { [campoId]: 0, [campoFecha]: '' });
      nota.motivo = '';
      nota.fechaRecepcion = '';
      if (!nota.numeroSerie) nota.numeroSerie = this.numerar(hoy);
    }
    if (condicion !== 'deshacer' && SELLOS[destino]) {
      const [campoId, campoFecha] = SELLOS[destino];
      Object.assign(nota, { [campoId]: yo, [campoFecha]: hoy });
    }
    if (destino.startsWith('RECHAZADA_')) nota.motivo = String(motivo ?? '').slice(0, 512);
    if (destino === 'RECIBIDO') nota.fechaRecepcion = hoy;
    nota.estado = destino;
    nota.fechaEstado = hoy;
    this.instantesEstado.set(id, this.ahora());
    return nota;
  }

  /** The next reference number of the expense year of the date; the counter restarts each expense year. */
  numerar(/** @type {string} */ fecha) {
    const c = this.estado.gastos.configuracion;
    const mes = c.mesReinicio || 1;
    const dia = c.diaReinicio || 1;
    const [a, m, d] = fecha.split('-').map(Number);
    const inicio = m > mes || (m === mes && d >= dia) ? a : a - 1;
    if (c.ultimoReinicio !== inicio) Object.assign(c, { ultimoReinicio: inicio, contadorNS: 0 });
    c.contadorNS += 1;
    const anio = (/** @type {number} */ n, /** @type {number} */ cifras) => String(n).slice(-cifras);
    const numero = (/** @type {number} */ cifras) => String(c.contadorNS).padStart(cifras, '0');
    /** @type {Record<string, string>} */
    const fichas = {
      '{añoL4}': anio(inicio, 4),
      '{añoL2}': anio(inicio, 2),
      '{añoPQ1L4}': anio(inicio, 4),
      '{añoPQ1L2}': anio(inicio, 2),
      '{añoPQ2L4}': anio(inicio + 1, 4),
      '{añoPQ2L2}': anio(inicio + 1, 2),
      '{numSerieL4}': numero(4),
      '{numSerieL6}': numero(6),
      '{numSerieL8}': numero(8),
    };
    return (c.formatoNS || '{añoL4}/{numSerieL4}').replace(/\{[^}]+\}/g, (f) => fichas[f] ?? f);
  }

  // Lines

  /** A line's fields checked against its note; what the server keeps of it. @param {any} nota @param {any} datos */
  detalleValido(nota, datos) {
    if (!TIPOS.includes(datos.tipo ?? 'OTROS'))
      throw datosNoValidos(`Tipo de gasto desconocido: ${datos.tipo}`);
    if (!MEDIOS_PAGO.includes(datos.medioPago ?? 'EFECTIVO')) {
      throw datosNoValidos(`Medio de pago desconocido: ${datos.medioPago}`);
    }
    if (!esFechaReal(datos.fecha)) throw datosNoValidos('La fecha del gasto no es válida');
    if (datos.fecha > this.hoy())
      throw datosNoValidos(`La fecha del gasto (${datos.fecha}) es posterior a hoy`);
    const idCentroCoste = Number(datos.idCentroCoste) || 0;
    if (idCentroCoste) {
      const centro = this.estado.tiempos.centrosCoste.find(
        (/** @type {any} */ c) => c.idCentroCoste === idCentroCoste,
      );
      if (!centro) throw datosNoValidos(`No existe el centro de coste ${idCentroCoste}`);
      if (centro.cerrado) throw rechazo(`El centro de coste ${centro.nombre} está cerrado`);
    }
    const kilometraje = datos.tipo === 'KILOMETRAJE';
    const conocidos = Object.fromEntries(
      Object.entries(DETALLE_VACIO).map(([campo, inicial]) => [campo, datos[campo] ?? inicial]),
    );
    const detalle = {
      ...conocidos,
      facturable: Boolean(datos.facturable),
      repercutible: Boolean(datos.repercutible),
      idNotaGastos: nota.idNotaGastos,
      idCentroCoste,
      descripcion: textoValido(datos.descripcion, 'la descripción'),
      importe: kilometraje ? 0 : importeValido(datos.importe ?? 0, 'El importe'),
      distancia: kilometraje ? importeValido(datos.distancia ?? 0, 'La distancia') : 0,
      costeUd: kilometraje ? importeValido(datos.costeUd ?? 0, 'El coste por kilómetro') : 0,
    };
    return detalle;
  }

  /** @param {any} usuario @param {any} datos */
  nuevoDetalle(usuario, datos) {
    if (Number(datos?.idDetalle) > 0) throw datosNoValidos('Un detalle nuevo no lleva identificador');
    const nota = this.borradorPropio(usuario, Number(datos?.idNotaGastos));
    const detalle = this.detalleValido(nota, datos);
    detalle.idDetalle = Math.max(0, ...this.detalles.map((d) => d.idDetalle)) + 1;
    detalle.tieneJustificante = false;
    this.detalles.push(detalle);
    this.recalcular(nota);
    return detalle;
  }

  /** @param {any} usuario @param {any} datos */
  buscarDetalle(usuario, datos) {
    const guardado = this.detalles.find((d) => d.idDetalle === Number(datos?.idDetalle));
    if (!guardado) throw datosNoValidos(`No existe el detalle ${datos?.idDetalle}`);
    return { guardado, nota: this.borradorPropio(usuario, guardado.idNotaGastos) };
  }

  /** @param {any} usuario @param {any} datos */
  cambiarDetalle(usuario, datos) {
    const { guardado, nota } = this.buscarDetalle(usuario, datos);
    const detalle = this.detalleValido(nota, datos);
    Object.assign(guardado, detalle, {
      idDetalle: guardado.idDetalle,
      tieneJustificante: guardado.tieneJustificante,
    });
    this.recalcular(nota);
  }

  /** @param {any} usuario @param {any} datos */
  eliminarDetalle(usuario, datos) {
    const { guardado, nota } = this.buscarDetalle(usuario, datos);
    this.detalles.splice(this.detalles.indexOf(guardado), 1);
    delete this.justificantes[guardado.idDetalle];
    this.recalcular(nota);
  }

  // Configuration

  /** @param {any} usuario */
  exigirConfigurar(usuario) {
    if (
      !EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN') &&
      !this.estado.tienePermiso(usuario, 'NG_CONFIGURAR')
    ) {
      throw sinPermiso('No tiene permiso para configurar las notas de gastos');
    }
  }
}
