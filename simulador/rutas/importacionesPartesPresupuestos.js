// Imports of time-sheet entries, budgets and budget lines. Entries are checked as the grid's saving
// checks them (rights over each person, blocked periods and grace periods, closed or blocked cost
// centres, a day's minutes, budgets' dates and hours) with the whole file in view; an entry the
// file repeats, or one already stored, is refused unless the import accumulates, which adds its
// minutes to that entry. Entries are created in blocks, each call answering the progress; a
// cancelled run takes back what its blocks did.

import { parametroEntero } from '../lib/peticion.js';
import { rechazoFilas, registrarImportacion } from '../lib/procesoImportacion.js';
import { datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';
import { marcaLocal, MINUTOS_DIA, rechazo } from '../lib/Tiempos.js';
import { exigirGestionCentro, validarPresupuesto } from './tiempos.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */
/** @typedef {import('../lib/Importaciones.js').Importaciones} Importaciones */

/** Rows created per block call. */
export const FILAS_POR_BLOQUE = 500;

/** @param {Contexto} ctx @returns {import('../lib/Tiempos.js').Tiempos} */
const reglas = (ctx) => /** @type {any} */ (ctx.estado).reglasTiempos;
/** @param {Contexto} ctx */
const reloj = (ctx) => ({ hoy: ctx.sim.hoy(), ahora: ctx.sim.reloj.ahora() });
/** @param {unknown} e */
const mensaje = (e) => (e instanceof Error ? e.message : String(e));

/** What makes two entries the same booking. @param {any} p */
const clavePartes = (p) => `${p.idPersonal}/${p.fecha}/${p.idCentroCoste}/${p.idActividad}/${p.idEtiqueta}`;

/**
 * One change an import makes: a new entry, or minutes added to a stored one.
 * @typedef {{fila: number, filas: number[], parte: any, anterior?: any, suma?: {duracion: number, duracionExtra: number}}} CambioParte
 */

/**
 * The file's rows as entries; every fault of every row is named, and then nothing is done.
 * @param {Contexto} ctx @param {Importaciones} lista @param {any} importacion @param {boolean} acumular
 * @returns {Promise<{cambios: CambioParte[], filas: number}>}
 */
async function planPartes(ctx, lista, importacion, acumular) {
  const r = reglas(ctx);
  const { registros, errores } = await lista.leerRegistros(ctx.estado, importacion.idImportacion);
  const conFallos = new Set(errores.map((e) => Number(/\d+/.exec(e)?.[0])));
  /** @type {Map<string, CambioParte>} */
  const porClave = new Map();
  const guardados = new Map(r.t.partes.map((/** @type {any} */ p) => [clavePartes(p), p]));
  /** @type {CambioParte[]} */
  const cambios = [];
  registros.forEach((registro, n) => {
    if (conFallos.has(n + 1)) return;
    const leido = {
      ...registro,
      idEtiqueta: registro.idEtiqueta ?? 0,
      duracionExtra: registro.duracionExtra ?? 0,
    };
    const clave = clavePartes(leido);
    const previo = porClave.get(clave);
    const guardado = guardados.get(clave);
    if ((previo || guardado) && !acumular) {
      errores.push(
        `Fila ${n + 1}: ${previo ? `repite la fila ${previo.fila + 1}` : `ya existe el parte ${guardado.idParteTiempo}`} (misma persona, fecha, centro de coste, actividad y etiqueta)`,
      );
      return;
    }
    try {
      const base = previo?.parte ?? guardado;
      const parte = base
        ? r.validarParte(
            ctx.usuario,
            {
              ...base,
              duracion: base.duracion + leido.duracion,
              duracionExtra: base.duracionExtra + leido.duracionExtra,
            },
            base,
            reloj(ctx),
          )
        : r.validarParte(ctx.usuario, leido, undefined, reloj(ctx));
      if (!base) {
        // dates the file gives are kept; the day, as the file has no time
        if (leido.fechaEntrada) parte.fechaEntrada = `${leido.fechaEntrada} 00:00:00`;
        if (leido.fechaModificacion) parte.fechaModificacion = `${leido.fechaModificacion} 00:00:00`;
      }
      if (previo) {
        previo.parte = parte;
        previo.filas.push(n + 1);
        if (previo.suma) {
          previo.suma.duracion += leido.duracion;
          previo.suma.duracionExtra += leido.duracionExtra;
        }
        return;
      }
      /** @type {CambioParte} */
      const cambio = { fila: n, filas: [n + 1], parte };
      if (guardado)
        Object.assign(cambio, {
          anterior: guardado,
          suma: { duracion: leido.duracion, duracionExtra: leido.duracionExtra },
        });
      porClave.set(clave, cambio);
      cambios.push(cambio);
    } catch (e) {
      errores.push(`Fila ${n + 1}: ${mensaje(e)}`);
    }
  });
  errores.push(...faltasDelConjunto(r, cambios));
  if (errores.length) throw rechazoFilas(errores);
  return { cambios, filas: registros.length };
}

/**
 * The rules that need every entry at once: a person's day holds at most a day of minutes, and a
 * budget that blocks on its hours is not passed.
 * @param {import('../lib/Tiempos.js').Tiempos} r @param {CambioParte[]} cambios
 */
function faltasDelConjunto(r, cambios) {
  const cambiados = new Map(cambios.map((c) => [c.parte.idParteTiempo, c]));
  const resultado = [
    ...r.t.partes.filter((/** @type {any} */ p) => !cambiados.has(p.idParteTiempo)),
    ...cambios.map((c) => c.parte),
  ];
  const errores = [];
  const dias = new Map();
  for (const p of resultado) {
    const dia = `${p.idPersonal}/${p.fecha}`;
    dias.set(dia, (dias.get(dia) ?? 0) + p.duracion + p.duracionExtra);
  }
  const vistos = new Set();
  for (const c of cambios) {
    const minutos = dias.get(`${c.parte.idPersonal}/${c.parte.fecha}`);
    if (minutos > MINUTOS_DIA)
      errores.push(
        `Fila ${c.filas[0]}: los partes del ${c.parte.fecha} suman ${minutos} minutos; un día tiene ${MINUTOS_DIA}`,
      );
    for (const b of r.presupuestosDe(c.parte.idCentroCoste)) {
      if (!b.bloquearPorHoras || c.parte.fecha < b.fechaInicio || c.parte.fecha > b.fechaFin) continue;
      if (vistos.has(b) || r.minutosImputados(b, resultado) <= b.minutos) continue;
      vistos.add(b);
      errores.push(
        `Fila ${c.filas[0]}: se agotan las horas del presupuesto ${b.fechaInicio} - ${b.fechaFin}`,
      );
    }
  }
  return errores;
}

/** Stores one change; its history entry says how to take it back. @param {Contexto} ctx @param {CambioParte} c */
function aplicar(ctx, c) {
  const t = reglas(ctx).t;
  if (c.anterior) {
    const actual = t.partes.find((/** @type {any} */ p) => p.idParteTiempo === c.parte.idParteTiempo);
    Object.assign(actual, {
      duracion: actual.duracion + /** @type {any} */ (c.suma).duracion,
      duracionExtra: actual.duracionExtra + /** @type {any} */ (c.suma).duracionExtra,
      fechaModificacion: c.parte.fechaModificacion,
    });
    return { idParteTiempo: actual.idParteTiempo, acumulado: c.suma };
  }
  t.partes.push(c.parte);
  return c.parte;
}

/** Takes a change back: added minutes are subtracted, a created entry removed. @param {Contexto} ctx @param {any} hecho */
function deshacer(ctx, hecho) {
  const t = reglas(ctx).t;
  const actual = t.partes.find((/** @type {any} */ p) => p.idParteTiempo === hecho.idParteTiempo);
  if (!actual) return;
  if (hecho.acumulado) {
    actual.duracion = Math.max(0, actual.duracion - hecho.acumulado.duracion);
    actual.duracionExtra = Math.max(0, actual.duracionExtra - hecho.acumulado.duracionExtra);
    actual.fechaModificacion = marcaLocal(ctx.sim.reloj.ahora());
    return;
  }
  t.partes = t.partes.filter((/** @type {any} */ p) => p !== actual);
  t.justificantes = t.justificantes.filter(
    (/** @type {any} */ j) => j.idParteTiempo !== actual.idParteTiempo,
  );
}

/** The whole file at once (plain processing, or accumulating duplicates). @param {Contexto} ctx @param {Importaciones} lista @param {any} importacion @param {boolean} acumular */
async function procesarPartes(ctx, lista, importacion, acumular) {
  const { cambios, filas } = await planPartes(ctx, lista, importacion, acumular);
  registrarImportacion(
    ctx,
    importacion,
    cambios.map((c) => aplicar(ctx, c)),
  );
  return Object.assign(importacion, { estado: 'IMPORTADO', pasoActual: filas, pasosTotales: filas });
}

/**
 * Runs in blocks: the first call checks the whole file, each call creates the next rows.
 * @typedef {{pendientes: CambioParte[], hechos: any[], paso: number, filas: number}} Trabajo
 */

/** @param {Importaciones} lista @returns {Map<number, Trabajo>} */
const trabajos = (lista) => /** @type {any} */ (lista.bloques ??= new Map());

/** @param {Contexto} ctx @param {Importaciones} lista @param {any} importacion */
async function siguienteBloque(ctx, lista, importacion) {
  const enCurso = trabajos(lista);
  let trabajo = enCurso.get(importacion.idImportacion);
  if (!trabajo) {
    if (importacion.estado === 'IMPORTADO') throw rechazo('La importación ya está terminada');
    const { cambios, filas } = await planPartes(ctx, lista, importacion, false);
    trabajo = { pendientes: cambios, hechos: [], paso: 0, filas };
    enCurso.set(importacion.idImportacion, trabajo);
    Object.assign(importacion, { estado: 'IMPORTANDO', pasoActual: 0, pasosTotales: filas });
  }
  if (importacion.estado === 'IMPORTADO') return importacion;
  const hasta = Math.min(trabajo.paso + FILAS_POR_BLOQUE, trabajo.filas);
  while (trabajo.pendientes.length && trabajo.pendientes[0].fila < hasta)
    trabajo.hechos.push(aplicar(ctx, /** @type {CambioParte} */ (trabajo.pendientes.shift())));
  trabajo.paso = hasta;
  importacion.pasoActual = hasta;
  if (hasta >= trabajo.filas) {
    importacion.estado = 'IMPORTADO';
    registrarImportacion(ctx, importacion, trabajo.hechos);
  }
  return importacion;
}

/** A run given up half way leaves nothing behind. @param {Contexto} ctx @param {Importaciones} lista @param {any} importacion */
function cancelarBloques(ctx, lista, importacion) {
  const trabajo = trabajos(lista).get(importacion.idImportacion);
  trabajos(lista).delete(importacion.idImportacion);
  if (trabajo && importacion.estado !== 'IMPORTADO') {
    for (const hecho of trabajo.hechos.reverse()) deshacer(ctx, hecho);
    Object.assign(importacion, { estado: 'CANCELADO', pasoActual: 0 });
  }
  return importacion;
}

/**
 * Rows that book what is already booked, or what an earlier row books, as a semicolon list.
 * @param {Contexto} ctx @param {Importaciones} lista @param {any} importacion
 */
async function duplicados(ctx, lista, importacion) {
  const { registros, errores } = await lista.leerRegistros(ctx.estado, importacion.idImportacion);
  const conFallos = new Set(errores.map((e) => Number(/\d+/.exec(e)?.[0])));
  const t = reglas(ctx).t;
  const vistas = new Map(
    t.partes.map((/** @type {any} */ p) => [clavePartes(p), `parte ${p.idParteTiempo}`]),
  );
  const nombre = (/** @type {any[]} */ l, /** @type {string} */ id, /** @type {unknown} */ v) =>
    l.find((x) => x[id] === v)?.nombre ?? '';
  const lineas = [];
  registros.forEach((registro, n) => {
    if (conFallos.has(n + 1)) return;
    const p = { ...registro, idEtiqueta: registro.idEtiqueta ?? 0 };
    const clave = clavePartes(p);
    const previo = vistas.get(clave);
    if (!previo) {
      vistas.set(clave, `fila ${n + 1}`);
      return;
    }
    const persona = ctx.estado.persona(p.idPersonal);
    lineas.push(
      [
        n + 1,
        p.fecha,
        persona ? [persona.nombre, persona.apellido1].filter(Boolean).join(' ') : '',
        nombre(t.centrosCoste, 'idCentroCoste', p.idCentroCoste),
        nombre(t.actividades, 'idActividad', p.idActividad),
        p.duracion,
        previo,
      ]
        .map((v) => `"${String(v).replace(/"/g, '""')}"`)
        .join(';'),
    );
  });
  if (!lineas.length) return { numeroDuplicados: 0 };
  const cabecera = 'Fila;Fecha;Persona;Centro de coste;Actividad;Minutos;Repite';
  return { numeroDuplicados: lineas.length, csv: [cabecera, ...lineas].join('\r\n') };
}

const NIVELES = ['SIN_DETALLE', 'POR_ACTIVIDAD', 'POR_PERSONA', 'POR_ACTIVIDAD_Y_PERSONA'];
const TARIFAS = [
  'SIN_CALCULO_DE_COSTES',
  'TARIFA_HORA_FIJA',
  'TARIFA_HORA_POR_ACTIVIDAD',
  'TARIFA_HORA_POR_PERSONA',
];

/** A budget row as a new budget would be stored. @param {any} r */
const presupuestoDe = (r) => ({
  idPresupuesto: 0,
  tipoDetalle: 'SIN_DETALLE',
  tipoTarifa: 'SIN_CALCULO_DE_COSTES',
  bloquearPorHoras: false,
  bloqueado: false,
  buscarTarifa: true,
  usarTarifaMediaNoPresupuestados: true,
  usarPerfiles: false,
  avisoEnviado: false,
  mostrarAlEquipo: true,
  minutos: 0,
  limiteAviso: 0,
  tarifa: 0,
  tarifaNoPresupuestados: 0,
  presupuestoAcordado: 0,
  recargoHorasExtra: 0,
  gastosRepercutibles: 0,
  gastosNoRepercutibles: 0,
  ...r,
});

/** @param {Contexto} ctx @param {number} idCentroCoste */
function faltaGestion(ctx, idCentroCoste) {
  try {
    exigirGestionCentro(ctx, idCentroCoste);
    return undefined;
  } catch {
    return 'no puede gestionar los presupuestos de ese centro de coste';
  }
}

/** The budget a line names by its cost centre and start date. @param {Contexto} ctx @param {any} r */
const presupuestoDeLinea = (ctx, r) =>
  reglas(ctx)
    .presupuestosDe(r.idCentroCoste)
    .find((/** @type {any} */ b) => b.fechaInicio === r.idPresupuesto);

/** What tells a budget's lines apart, by its level of detail. @param {any} b @param {any} d */
function claveLinea(b, d) {
  const persona = b.usarPerfiles ? `perfil ${d.idPerfil ?? 0}` : `persona ${d.idPersonal ?? 0}`;
  const actividad = `actividad ${d.idActividad ?? 0}`;
  if (b.tipoDetalle === 'POR_ACTIVIDAD') return actividad;
  if (b.tipoDetalle === 'POR_PERSONA') return persona;
  return `${actividad}, ${persona}`;
}

/** A budget with lines books the hours of its lines. @param {Contexto} ctx @param {any} b */
function sumarLineas(ctx, b) {
  if (b.tipoDetalle === 'SIN_DETALLE') return;
  b.minutos = reglas(ctx)
    .t.detallesPresupuesto.filter((/** @type {any} */ d) => d.idPresupuesto === b.idPresupuesto)
    .reduce((/** @type {number} */ s, /** @type {any} */ d) => s + d.minutos, 0);
}

/** @param {Contexto} ctx */
const conTiempos = (ctx) => ctx.estado.tieneModulo(ctx.usuario, 'PARTE_TIEMPOS');
/** @param {Contexto} ctx */
const conTarifas = (ctx) => conTiempos(ctx) && ctx.estado.tienePermiso(ctx.usuario, 'ORG_MOSTRAR_TARIFAS');

/** @type {Record<string, import('./importaciones.js').Creador>} */
export const CREADORES_PARTES_PRESUPUESTOS = {
  PARTE_TIEMPO: {
    puede: conTiempos,
    falta: () => undefined,
    clave: () => '',
    crear: (_ctx, r) => r,
    procesar: (ctx, lista, importacion) => procesarPartes(ctx, lista, importacion, false),
    // an undo that would touch a blocked period is refused whole
    comprobarDeshacer: (ctx, hechos) => {
      const r = reglas(ctx);
      for (const hecho of hechos) {
        const p = r.parte(hecho.idParteTiempo);
        const motivo = p && r.motivoBloqueo(p.fecha, p.idPersonal, ctx.sim.hoy(), ctx.sim.reloj.ahora());
        if (motivo) throw rechazo(`No se puede deshacer la importación: ${motivo}`);
      }
    },
    quitar: deshacer,
  },
  PRESUPUESTO: {
    puede: conTarifas,
    falta: (ctx, r, lote) => {
      const b = presupuestoDe(r);
      if (!NIVELES.includes(b.tipoDetalle)) return `tipoDetalle "${b.tipoDetalle}" no es un nivel de detalle`;
      if (!TARIFAS.includes(b.tipoTarifa)) return `tipoTarifa "${b.tipoTarifa}" no es un tipo de tarifa`;
      const gestion = faltaGestion(ctx, b.idCentroCoste);
      if (gestion) return gestion;
      try {
        validarPresupuesto(ctx, b);
      } catch (e) {
        return mensaje(e);
      }
      const solapa = [...lote].find((k) => {
        const [cc, inicio, fin] = k.split('|');
        return Number(cc) === b.idCentroCoste && inicio <= b.fechaFin && b.fechaInicio <= fin;
      });
      return solapa
        ? `el periodo se solapa con el de otra fila (${solapa.split('|').slice(1).join(' - ')})`
        : undefined;
    },
    clave: (r) => `${r.idCentroCoste}|${r.fechaInicio}|${r.fechaFin}`,
    crear: (ctx, r) => {
      const t = reglas(ctx).t;
      const nuevo = { ...presupuestoDe(r), idPresupuesto: t.siguiente.presupuesto++ };
      t.presupuestos.push(nuevo);
      return nuevo;
    },
    quitar: (ctx, b) => {
      const t = reglas(ctx).t;
      t.presupuestos = t.presupuestos.filter((/** @type {any} */ x) => x.idPresupuesto !== b.idPresupuesto);
      t.detallesPresupuesto = t.detallesPresupuesto.filter(
        (/** @type {any} */ d) => d.idPresupuesto !== b.idPresupuesto,
      );
    },
  },
  DETALLE_PRESUPUESTO: {
    puede: conTarifas,
    falta: (ctx, r, lote) => {
      const b = presupuestoDeLinea(ctx, r);
      if (!b) return `el centro de coste no tiene un presupuesto que empiece el ${r.idPresupuesto}`;
      const gestion = faltaGestion(ctx, b.idCentroCoste);
      if (gestion) return gestion;
      if (b.bloqueado) return `el presupuesto ${b.fechaInicio} - ${b.fechaFin} está bloqueado`;
      if (b.tipoDetalle === 'SIN_DETALLE')
        return `el presupuesto ${b.fechaInicio} - ${b.fechaFin} no lleva detalles`;
      if (b.tipoDetalle.includes('ACTIVIDAD') && !r.idActividad) return 'falta la actividad';
      if (b.tipoDetalle.includes('PERSONA') && !(b.usarPerfiles ? r.idPerfil : r.idPersonal))
        return b.usarPerfiles ? 'falta el perfil' : 'falta la persona';
      if ((r.minutos ?? 0) < 0 || (r.tarifa ?? 0) < 0) return 'las horas y la tarifa no pueden ser negativas';
      const clave = claveLinea(b, r);
      const anteriores = [...lote].map((k) => JSON.parse(k));
      const repetida =
        anteriores.some((o) => presupuestoDeLinea(ctx, o) === b && claveLinea(b, o) === clave) ||
        reglas(ctx).t.detallesPresupuesto.some(
          (/** @type {any} */ d) => d.idPresupuesto === b.idPresupuesto && claveLinea(b, d) === clave,
        );
      return repetida ? `el presupuesto ya tiene un detalle de ${clave}` : undefined;
    },
    clave: (r) => JSON.stringify(r),
    crear: (ctx, r) => {
      const t = reglas(ctx).t;
      const b = presupuestoDeLinea(ctx, r);
      const linea = {
        idDetalle: t.siguiente.detalle++,
        idPresupuesto: b.idPresupuesto,
        facturable: true,
        idActividad: r.idActividad ?? 0,
        idPerfil: r.idPerfil ?? 0,
        idPersonal: r.idPersonal ?? 0,
        minutos: r.minutos,
        tarifa: r.tarifa ?? 0,
      };
      t.detallesPresupuesto.push(linea);
      sumarLineas(ctx, b);
      return linea;
    },
    quitar: (ctx, d) => {
      const r = reglas(ctx);
      r.t.detallesPresupuesto = r.t.detallesPresupuesto.filter(
        (/** @type {any} */ x) => x.idDetalle !== d.idDetalle,
      );
      const b = r.presupuesto(d.idPresupuesto);
      if (b) sumarLineas(ctx, b);
    },
  },
};

/**
 * The duplicate search, accumulation and block processing of time-sheet imports.
 * @param {import('../lib/Enrutador.js').Enrutador} core @param {(ctx: Contexto) => Importaciones} importaciones
 */
export function rutasImportacionesPartes(core, importaciones) {
  /** @param {(ctx: Contexto, lista: Importaciones, importacion: any) => any} accion */
  const deParteTiempo = (accion) => async (/** @type {Contexto} */ ctx) => {
    const lista = importaciones(ctx);
    const importacion = lista.importacion(parametroEntero(ctx.peticion, 'id'));
    if (importacion.tipo !== 'PARTE_TIEMPO')
      throw datosNoValidos('Solo las importaciones de partes de tiempo ofrecen esta operación');
    if (!conTiempos(ctx)) throw sinPermiso();
    return json(await accion(ctx, lista, importacion));
  };
  core
    .get('/importacion/duplicados/{id}', deParteTiempo(duplicados))
    .post(
      '/procesarImportacion/{id}/true',
      deParteTiempo((ctx, lista, i) => procesarPartes(ctx, lista, i, true)),
    )
    .post('/procesarImportacion/{id}/bloque/{bloque}', deParteTiempo(siguienteBloque))
    .post('/procesarImportacion/{id}/bloques/cancelar', deParteTiempo(cancelarBloques))
    .post(
      '/procesarImportacion/{id}/bloques/finalizar',
      deParteTiempo((_ctx, lista, i) => (trabajos(lista).delete(i.idImportacion), i)),
    );
}
