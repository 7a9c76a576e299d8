// The time-sheet service "/QuorviaWeb/restkelo/pts": configuration and alternative nouns, clients
// and their groups, cost centres with their teams, ICAC data and budgets, activities, tags and their
// groups, entries with their receipts, blocking and grace periods, and the mass changes of entries.
// Only users with the time-sheet module reach it; the rules over entries are in lib/Tiempos.js.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { cabecera, cuerpoJson, parametroBooleano, parametroEntero, parametroFecha } from '../lib/peticion.js';
import { archivo, bool, datosNoValidos, json, jsonOpcional, sinPermiso } from '../lib/respuestas.js';
import { conflicto, esFecha, marcaLocal, rechazo, Tiempos } from '../lib/Tiempos.js';
import { publicar } from '../lib/publicar.js';
import { anotarRegistro, comprobarExtra } from '../lib/registrosTiempos.js';
import { copia } from '../lib/copia.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @returns {Tiempos} */
const reglas = (ctx) => /** @type {any} */ (ctx.estado).reglasTiempos;
/** @param {Contexto} ctx */
const t = (ctx) => reglas(ctx).t;
/** @param {Contexto} ctx */
const reloj = (ctx) => ({ hoy: ctx.sim.hoy(), ahora: ctx.sim.reloj.ahora() });
/** @param {Contexto} ctx @param {...string} permisos */
const exigir = (ctx, ...permisos) => reglas(ctx).exigir(ctx.usuario, ...permisos);
/** @param {Contexto} ctx @param {string} nombre */
const entero = (ctx, nombre) => parametroEntero(ctx.peticion, nombre);
/** @param {Contexto} ctx */
const objeto = (ctx) => cuerpoJson(ctx.peticion, 'objeto');
/** @param {Contexto} ctx */
const lista = (ctx) => cuerpoJson(ctx.peticion, 'lista');

/** Whoever supervises or manages cost centres sees them all. @param {Contexto} ctx */
function veTodo(ctx) {
  const { estado, usuario } = ctx;
  return (
    EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN') ||
    estado.tienePermiso(usuario, 'PT_CENTRO_COSTE') ||
    estado.tienePermiso(usuario, 'PT_CORREGIR_PARTES')
  );
}

/** The cost centres of a person's teams. @param {Contexto} ctx @param {number} [idPersonal] @returns {Set<number>} */
function asignados(ctx, idPersonal = ctx.usuario.idPersonal) {
  return new Set(
    reglas(ctx)
      .miembrosDe(idPersonal)
      .map((/** @type {any} */ m) => m.idCentroCoste),
  );
}

/** Those of the teams, plus those of the departments the user leads. @param {Contexto} ctx @returns {Set<number>} */
function visibles(ctx) {
  const { estado, usuario } = ctx;
  const todos = t(ctx).centrosCoste;
  if (veTodo(ctx)) return new Set(todos.map((/** @type {any} */ c) => c.idCentroCoste));
  const departamentos = new Set();
  for (const d of estado.organizacion.departamentos) {
    if (d.responsable === usuario.idPersonal)
      for (const id of estado.arbolDepartamento(d.idDepartamento)) departamentos.add(id);
  }
  const resultado = asignados(ctx);
  for (const c of todos) if (departamentos.has(c.idDepartamento)) resultado.add(c.idCentroCoste);
  return resultado;
}

/** @param {Contexto} ctx @param {Set<number>} ids */
function centros(ctx, ids) {
  const incluirCerrados = parametroBooleano(ctx.peticion, 'incluirCerrados');
  return t(ctx).centrosCoste.filter(
    (/** @type {any} */ c) => ids.has(c.idCentroCoste) && (incluirCerrados || !c.cerrado),
  );
}

/** @param {Contexto} ctx @param {Set<number>} ids */
function clientesDe(ctx, ids) {
  const clientes = new Set(
    t(ctx)
      .centrosCoste.filter((/** @type {any} */ c) => ids.has(c.idCentroCoste) && c.idCliente > 0)
      .map((/** @type {any} */ c) => c.idCliente),
  );
  return [...clientes];
}

/** A person's sheet may be read by the user. @param {Contexto} ctx @param {number} idPersonal */
function exigirVerPartes(ctx, idPersonal) {
  if (!ctx.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
  if (!reglas(ctx).puedeVerPartes(ctx.usuario, idPersonal))
    throw sinPermiso('No puede ver los partes de esa persona');
}

/** A text field within its length. @param {any} datos @param {string} campo @param {number} maximo @param {boolean} [obligatorio] */
function textoValido(datos, campo, maximo, obligatorio = false) {
  const v = datos[campo];
  if (v == null || v === '') {
    if (obligatorio) throw datosNoValidos(`Falta ${campo}`);
    return;
  }
  if (typeof v !== 'string' || v.length > maximo)
    throw datosNoValidos(`${campo} admite ${maximo} caracteres`);
  if (obligatorio && !v.trim()) throw datosNoValidos(`Falta ${campo}`);
}

/**
 * Each catalogue's rules by its list's name, for imports to check their rows as single new records.
 * @type {Record<string, {permisos: string[], validar: (ctx: Contexto, d: any) => void, enUso?: (ctx: Contexto, id: number) => string | undefined, clave: string, contador: string}>}
 */
export const CATALOGOS = {};

/**
 * A keyed catalogue (clients, groups, activities, tags and their groups): new records get the next
 * id, changes need an existing one, deletions refuse what is still in use. A kind with a `log` (its
 * record kind) checks its extra values and logs each write.
 * @param {Enrutador} r @param {string} ruta @param {string} listaDe @param {string} clave @param {string} contador
 * @param {{permisos: string[], validar: (ctx: Contexto, d: any) => void, enUso?: (ctx: Contexto, id: number) => string | undefined, log?: string}} o
 */
function catalogo(r, ruta, listaDe, clave, contador, o) {
  const modulo = { modulo: 'PARTE_TIEMPOS' };
  CATALOGOS[listaDe] = { ...o, clave, contador };
  const registros = (/** @type {Contexto} */ ctx) => t(ctx)[listaDe];
  const buscar = (/** @type {Contexto} */ ctx, /** @type {number} */ id) =>
    registros(ctx).findIndex((/** @type {any} */ x) => x[clave] === id);
  r.post(
    ruta,
    (/** @type {Contexto} */ ctx) => {
      exigir(ctx, ...o.permisos);
      const datos = objeto(ctx);
      o.validar(ctx, datos);
      if (o.log) comprobarExtra(ctx, datos, o.log);
      const nuevo = { ...datos, [clave]: t(ctx).siguiente[contador]++ };
      registros(ctx).push(nuevo);
      if (o.log) anotarRegistro(ctx, o.log, nuevo[clave], undefined, nuevo);
      return json(nuevo);
    },
    modulo,
  );
  r.put(
    ruta,
    (/** @type {Contexto} */ ctx) => {
      exigir(ctx, ...o.permisos);
      const datos = objeto(ctx);
      const i = buscar(ctx, Number(datos[clave]));
      if (i < 0) throw conflicto(`No existe el registro ${datos[clave]}`);
      o.validar(ctx, datos);
      if (o.log) comprobarExtra(ctx, datos, o.log);
      const antes = registros(ctx)[i];
      registros(ctx)[i] = { ...antes, ...datos };
      if (o.log) anotarRegistro(ctx, o.log, antes[clave], antes, registros(ctx)[i]);
      return bool(true);
    },
    modulo,
  );
  r.delete(
    `${ruta}/{id}`,
    (/** @type {Contexto} */ ctx) => {
      exigir(ctx, ...o.permisos);
      const id = entero(ctx, 'id');
      const i = buscar(ctx, id);
      if (i < 0) return bool(false);
      const uso = o.enUso?.(ctx, id);
      if (uso) throw rechazo(uso);
      const [quitado] = registros(ctx).splice(i, 1);
      if (o.log) anotarRegistro(ctx, o.log, id, quitado, undefined);
      return bool(true);
    },
    modulo,
  );
}

/** The stored configuration's fields that a change leaves out, which the server refuses. @param {any} actual @param {any} datos */
function camposQueFaltan(actual, datos) {
  return Object.keys(actual).filter((c) => !(c in datos));
}

/** @param {Contexto} ctx */
function setConfiguracion(ctx) {
  exigir(ctx, 'PT_CONFIGURACION');
  const datos = objeto(ctx);
  const actual = t(ctx).configuracion;
  const faltan = camposQueFaltan(actual, datos);
  if (faltan.length) throw datosNoValidos(`Faltan campos de la configuración: ${faltan.join(', ')}`);
  for (const campo of ['fechaPrebloqueo', 'fechaBloqueoGlobal'])
    if (datos[campo] !== null && !esFecha(datos[campo]))
      throw datosNoValidos(`${campo} debe ser una fecha o null`);
    else if (datos[campo] && datos[campo] > ctx.sim.hoy())
      throw datosNoValidos('No se puede bloquear una fecha posterior a hoy');
  if (!['SIN_DEFINIR', 'FIN_MES', 'FIN_SEMANA', 'HOY'].includes(datos.tipoBloqueo))
    throw datosNoValidos('tipoBloqueo no válido');
  if (![0, 1, 5, 15].includes(datos.redondeo)) throw datosNoValidos('La precisión es de 1, 5 o 15 minutos');
  if (!Number.isInteger(datos.unidadesBloqueo) || datos.unidadesBloqueo < 0)
    throw datosNoValidos('unidadesBloqueo debe ser un número de días');
  t(ctx).configuracion = { ...datos, id: actual.id };
  return bool(true);
}

/** A cost centre as the server stores it, or the refusal. @param {Contexto} ctx @param {any} datos */
export function validarCentro(ctx, datos) {
  const { estado } = ctx;
  const tt = t(ctx);
  textoValido(datos, 'nombre', 50, true);
  textoValido(datos, 'descripcion', 255);
  const codigo = datos.codigo;
  if (codigo === null) {
    if (tt.configuracion.usarNS === 'NO') throw datosNoValidos('La empresa no usa códigos automáticos');
    tt.configuracion.contadorNS++;
    datos.codigo = `CC-${String(tt.configuracion.contadorNS).padStart(4, '0')}`;
  } else textoValido(datos, 'codigo', 16);
  const repetido = tt.centrosCoste.find(
    (/** @type {any} */ c) =>
      datos.codigo && c.codigo === datos.codigo && c.idCentroCoste !== datos.idCentroCoste,
  );
  if (repetido) throw conflicto(`El código ${datos.codigo} ya es de ${repetido.nombre}`);
  if (!['FACTURABLE', 'NO_FACTURABLE', 'PROYECTO'].includes(datos.tipoCentroCoste ?? 'FACTURABLE'))
    throw datosNoValidos('tipoCentroCoste no válido');
  const org = estado.organizacion;
  const existe = (/** @type {any[]} */ l, /** @type {string} */ c) => l.some((x) => x[c] === datos[c]);
  if (!existe(org.departamentos, 'idDepartamento')) throw datosNoValidos('Falta un departamento válido');
  if (!existe(org.tiposTrabajo, 'idTipoTrabajo')) throw datosNoValidos('Falta un tipo de trabajo válido');
  if (!existe(org.centrosTrabajo, 'idCentroTrabajo'))
    throw datosNoValidos('Falta un centro de trabajo válido');
  if (datos.idCliente > 0 && !existe(tt.clientes, 'idCliente'))
    throw datosNoValidos(`No existe el cliente ${datos.idCliente}`);
  for (const campo of ['fechaAlta', 'fechaCierre'])
    if (datos[campo] && !esFecha(datos[campo])) throw datosNoValidos(`${campo} debe ser yyyy-MM-dd`);
}

/** The user may change the cost centre: who manages cost centres, or the leaders of its team. @param {Contexto} ctx @param {number} id */
export function exigirGestionCentro(ctx, id) {
  if (!reglas(ctx).permite(ctx.usuario, 'PT_CENTRO_COSTE') && !reglas(ctx).dirigeEquipo(ctx.usuario, id))
    throw sinPermiso();
}

/**
 * Creating and deleting cost centres: who manages them, and a manager who is no local administrator
 * only with the separate right to create them.
 * @param {Contexto} ctx
 */
export function exigirAltaCentro(ctx) {
  exigir(ctx, 'PT_CENTRO_COSTE', 'PT_ALTA_NUEVO_CENTRO_COSTE');
  if (ctx.usuario.rol === 'MANAGER' && !reglas(ctx).permite(ctx.usuario, 'PT_ALTA_NUEVO_CENTRO_COSTE'))
    throw sinPermiso('Hace falta el permiso de alta de centros de coste');
}

/** @param {Contexto} ctx */
function nuevoCentro(ctx) {
  exigirAltaCentro(ctx);
  const datos = { ...objeto(ctx), idCentroCoste: 0 };
  validarCentro(ctx, datos);
  comprobarExtra(ctx, datos, 'CENTRO_DE_COSTE');
  const nuevo = { ...datos, idCentroCoste: t(ctx).siguiente.centro++ };
  t(ctx).centrosCoste.push(nuevo);
  anotarRegistro(ctx, 'CENTRO_DE_COSTE', nuevo.idCentroCoste, undefined, nuevo);
  return json(nuevo);
}

/** @param {Contexto} ctx */
function setCentro(ctx) {
  const datos = objeto(ctx);
  const actual = reglas(ctx).centro(Number(datos.idCentroCoste));
  if (!actual) throw conflicto(`No existe el centro de coste ${datos.idCentroCoste}`);
  exigirGestionCentro(ctx, actual.idCentroCoste);
  validarCentro(ctx, datos);
  comprobarExtra(ctx, datos, 'CENTRO_DE_COSTE');
  const antes = copia(actual);
  Object.assign(actual, datos);
  anotarRegistro(ctx, 'CENTRO_DE_COSTE', actual.idCentroCoste, antes, actual);
  return bool(true);
}

/** @param {Contexto} ctx */
function delCentro(ctx) {
  exigirAltaCentro(ctx);
  const id = entero(ctx, 'id');
  const tt = t(ctx);
  if (!reglas(ctx).centro(id)) return bool(false);
  if (tt.partes.some((/** @type {any} */ p) => p.idCentroCoste === id))
    throw rechazo('El centro de coste tiene partes');
  anotarRegistro(ctx, 'CENTRO_DE_COSTE', id, reglas(ctx).centro(id), undefined);
  tt.centrosCoste = tt.centrosCoste.filter((/** @type {any} */ c) => c.idCentroCoste !== id);
  tt.equipos = tt.equipos.filter((/** @type {any} */ m) => m.idCentroCoste !== id);
  tt.presupuestos = tt.presupuestos.filter((/** @type {any} */ b) => b.idCentroCoste !== id);
  return bool(true);
}

/** @param {Contexto} ctx */
function sinPartesDesde(ctx) {
  const desde = parametroFecha(ctx.peticion, 'fecha');
  /** @type {Record<string, string | null>} */
  const resultado = {};
  const ultimo = new Map();
  for (const p of t(ctx).partes)
    if (!ultimo.has(p.idCentroCoste) || ultimo.get(p.idCentroCoste) < p.fecha)
      ultimo.set(p.idCentroCoste, p.fecha);
  for (const c of centros(
    { ...ctx, peticion: { ...ctx.peticion, params: { incluirCerrados: 'false' } } },
    visibles(ctx),
  )) {
    const fecha = ultimo.get(c.idCentroCoste);
    if (!fecha || fecha < desde) resultado[c.idCentroCoste] = fecha ?? null;
  }
  return json(resultado);
}

/** A team as the server stores it, every member a known person with a known role. @param {Contexto} ctx @param {any[]} miembros @param {number} idCentroCoste */
export function validarEquipo(ctx, miembros, idCentroCoste) {
  return miembros.map((m) => {
    if (!ctx.estado.persona(Number(m.idPersonal)))
      throw datosNoValidos(`No existe la persona ${m.idPersonal}`);
    if (!['SOCIO', 'MANAGER', 'USUARIO'].includes(m.rol)) throw datosNoValidos(`Rol no válido: ${m.rol}`);
    return { idPersonal: Number(m.idPersonal), idCentroCoste, rol: m.rol };
  });
}

/** @param {Contexto} ctx */
function setEquipo(ctx) {
  const id = entero(ctx, 'id');
  parametroBooleano(ctx.peticion, 'notificar');
  if (!reglas(ctx).centro(id)) throw conflicto(`No existe el centro de coste ${id}`);
  if (!reglas(ctx).permite(ctx.usuario, 'PT_ASIGNACION_EQUIPOS')) exigirGestionCentro(ctx, id);
  const equipo = validarEquipo(ctx, lista(ctx), id);
  const tt = t(ctx);
  tt.equipos = [...tt.equipos.filter((/** @type {any} */ m) => m.idCentroCoste !== id), ...equipo];
  return equiposCambiados(ctx);
}

/** Open team screens read their team again after any change of memberships. @param {Contexto} ctx */
function equiposCambiados(ctx) {
  publicar(ctx, 'tiempos/refreshEquipos');
  return bool(true);
}

/** @param {Contexto} ctx */
function actualizarEquiposAsignados(ctx) {
  exigir(ctx, 'PT_ASIGNACION_EQUIPOS', 'PT_CENTRO_COSTE');
  const idPersonal = entero(ctx, 'idPersonal');
  parametroBooleano(ctx.peticion, 'notificar');
  const quitadosTexto = ctx.peticion.params.quitados;
  const quitados = new Set(quitadosTexto === 'null' ? [] : quitadosTexto.split(',').map(Number));
  if ([...quitados].some((id) => !Number.isInteger(id)))
    throw datosNoValidos('Lista de centros de coste no válida');
  const nuevos = lista(ctx).map((/** @type {any} */ m) => {
    if (Number(m.idPersonal) !== idPersonal)
      throw datosNoValidos('Cada membresía debe ser de la persona de la ruta');
    if (!reglas(ctx).centro(Number(m.idCentroCoste)))
      throw datosNoValidos(`No existe el centro de coste ${m.idCentroCoste}`);
    return validarEquipo(ctx, [m], Number(m.idCentroCoste))[0];
  });
  const tt = t(ctx);
  const tocados = new Set([...quitados, ...nuevos.map((/** @type {any} */ m) => m.idCentroCoste)]);
  tt.equipos = [
    ...tt.equipos.filter(
      (/** @type {any} */ m) => m.idPersonal !== idPersonal || !tocados.has(m.idCentroCoste),
    ),
    ...nuevos,
  ];
  return equiposCambiados(ctx);
}

/** Minutes and money the server keeps: whole minutes, amounts in cents, none negative or past its limit. */
const MAXIMO_IMPORTE = 1e10;

/** @param {any} registro @param {string[]} campos */
function validarImportes(registro, campos) {
  for (const campo of campos) {
    const v = registro[campo] ?? 0;
    if (typeof v !== 'number' || !Number.isFinite(v) || v < 0 || v > MAXIMO_IMPORTE)
      throw datosNoValidos(`${campo} debe ser un número entre 0 y ${MAXIMO_IMPORTE}`);
    if (campo === 'minutos' && !Number.isInteger(v))
      throw datosNoValidos('minutos debe ser un número entero');
  }
}

/** @param {any} d a budget line */
const validarLinea = (d) => validarImportes(d, ['minutos', 'tarifa']);

/** A budget as the server stores it, or the refusal: its dates, warning limit, and no overlap with the cost centre's others. @param {Contexto} ctx @param {any} b */
export function validarPresupuesto(ctx, b) {
  if (!reglas(ctx).centro(Number(b.idCentroCoste)))
    throw datosNoValidos(`No existe el centro de coste ${b.idCentroCoste}`);
  if (!esFecha(b.fechaInicio) || !esFecha(b.fechaFin))
    throw datosNoValidos('El presupuesto necesita fecha de inicio y de fin');
  if (b.fechaInicio > b.fechaFin) throw datosNoValidos('El presupuesto termina antes de empezar');
  const limite = b.limiteAviso ?? 0;
  if (!Number.isInteger(limite) || limite < 0 || limite > 100)
    throw datosNoValidos('limiteAviso va de 0 a 100');
  validarImportes(b, [
    'minutos',
    'tarifa',
    'tarifaNoPresupuestados',
    'presupuestoAcordado',
    'recargoHorasExtra',
    'gastosRepercutibles',
    'gastosNoRepercutibles',
  ]);
  const solapa = reglas(ctx)
    .presupuestosDe(Number(b.idCentroCoste))
    .find(
      (/** @type {any} */ o) =>
        o.idPresupuesto !== b.idPresupuesto && o.fechaInicio <= b.fechaFin && b.fechaInicio <= o.fechaFin,
    );
  if (solapa)
    throw conflicto(`El periodo se solapa con el presupuesto ${solapa.fechaInicio} - ${solapa.fechaFin}`);
}

/** @param {Contexto} ctx */
function presupuestoEditable(ctx, id) {
  const b = reglas(ctx).presupuesto(id);
  if (!b) throw conflicto(`No existe el presupuesto ${id}`);
  exigirGestionCentro(ctx, b.idCentroCoste);
  return b;
}

/** @param {Contexto} ctx */
function setDetallesFinales(ctx) {
  const detalles = lista(ctx);
  const ids = new Set(detalles.map((/** @type {any} */ d) => Number(d.idPresupuesto)));
  if (ids.size > 1) throw datosNoValidos('Las líneas deben ser de un solo presupuesto');
  if (!ids.size) return json([]);
  const [idPresupuesto] = ids;
  const b = presupuestoEditable(ctx, idPresupuesto);
  if (b.bloqueado) throw rechazo('El presupuesto está bloqueado');
  detalles.forEach(validarLinea);
  const tt = t(ctx);
  const guardados = detalles.map((/** @type {any} */ d) => ({
    ...d,
    idPresupuesto,
    idDetalle: d.idDetalle > 0 ? d.idDetalle : tt.siguiente.detalle++,
  }));
  tt.detallesPresupuesto = [
    ...tt.detallesPresupuesto.filter((/** @type {any} */ d) => d.idPresupuesto !== idPresupuesto),
    ...guardados,
  ];
  return json(guardados);
}

/**
 * Parses the one file of a multipart body: its part's file name and bytes.
 * @param {Contexto} ctx @returns {{nombre: string, datos: Buffer}}
 */
function archivoSubido(ctx) {
  const limite = /boundary=(?:"([^"]+)"|([^;]+))/.exec(cabecera(ctx.peticion, 'content-type') ?? '');
  const cuerpo = ctx.peticion.cuerpo;
  if (ctx.peticion.tipo !== 'multipart/form-data' || !limite || !Buffer.isBuffer(cuerpo))
    throw datosNoValidos('Se esperaba un formulario multipart con el archivo');
  const separador = Buffer.from(`--${limite[1] ?? limite[2]}`);
  const inicio = cuerpo.indexOf(separador);
  const finCabeceras = cuerpo.indexOf('\r\n\r\n', inicio);
  const fin = cuerpo.indexOf(Buffer.from(`\r\n--${limite[1] ?? limite[2]}`), finCabeceras);
  if (inicio < 0 || finCabeceras < 0 || fin < 0) throw datosNoValidos('Formulario multipart incompleto');
  const cabeceras = cuerpo.subarray(inicio, finCabeceras).toString('utf8');
  const nombre = /filename="([^"]*)"/.exec(cabeceras)?.[1];
  if (!nombre) throw datosNoValidos('La parte del formulario no lleva archivo');
  return { nombre, datos: cuerpo.subarray(finCabeceras + 4, fin) };
}

/** The stored entry whose receipts the user handles: reading as the sheet, changing as the entry. @param {Contexto} ctx @param {boolean} cambiar */
function parteDeJustificantes(ctx, cambiar) {
  const p = reglas(ctx).parte(entero(ctx, 'id'));
  if (!p) throw conflicto('El parte ya no existe');
  if (
    cambiar
      ? !reglas(ctx).puedeEditarPartes(ctx.usuario, p.idPersonal)
      : !reglas(ctx).puedeVerPartes(ctx.usuario, p.idPersonal)
  )
    throw sinPermiso();
  return p;
}

/**
 * Entries of a cost centre a mass change acts on: in its dates, of its people, and, for tagging,
 * of the department, the person and the untagged only when asked.
 * @param {Contexto} ctx @param {number} idCC @param {any} d
 */
function partesAfectados(ctx, idCC, d) {
  const personas = new Set(d.idsUsuario ?? []);
  return t(ctx).partes.filter(
    (/** @type {any} */ p) =>
      p.idCentroCoste === idCC &&
      (!d.fechaInicio || p.fecha >= d.fechaInicio) &&
      (!d.fechaFin || p.fecha <= d.fechaFin) &&
      (!personas.size || personas.has(p.idPersonal)) &&
      (!d.idPersonal || p.idPersonal === d.idPersonal) &&
      (!d.idDepartamento || ctx.estado.persona(p.idPersonal)?.idDepartamento === d.idDepartamento) &&
      (!d.sinEtiquetar || !p.idEtiqueta),
  );
}

/**
 * A mass change, as a dry run or for real: entries in blocked periods stay as they are (a warning),
 * a closed or blocked destination refuses the whole change.
 * @param {Contexto} ctx @param {'mover' | 'etiquetar'} tipo @param {boolean} ejecutar
 */
function cambioMasivo(ctx, tipo, ejecutar) {
  exigir(ctx, 'PT_CENTRO_COSTE', 'PT_CORREGIR_PARTES');
  const d = objeto(ctx);
  const r = reglas(ctx);
  const idOrigen = Number(tipo === 'mover' ? d.idCCOrigen : d.idCC);
  if (!r.centro(idOrigen)) return json({ codigo: 206, mensaje: `No existe el centro de coste ${idOrigen}` });
  if (tipo === 'mover') {
    const destino = r.centro(Number(d.idCCDestino));
    if (!destino) return json({ codigo: 206, mensaje: `No existe el centro de coste ${d.idCCDestino}` });
    if (destino.idCentroCoste === idOrigen)
      return json({ codigo: 206, mensaje: 'El origen y el destino son el mismo' });
    if (destino.cerrado || destino.bloqueado)
      return json({ codigo: 207, mensaje: `El centro de coste ${destino.nombre} no admite partes` });
  } else if (d.idEtiqueta && !t(ctx).etiquetas.some((/** @type {any} */ e) => e.idEtiqueta === d.idEtiqueta))
    return json({ codigo: 206, mensaje: `No existe la etiqueta ${d.idEtiqueta}` });
  const { hoy, ahora } = reloj(ctx);
  const afectados = partesAfectados(ctx, idOrigen, d);
  const bloqueados = afectados.filter((p) => r.motivoBloqueo(p.fecha, p.idPersonal, hoy, ahora));
  const libres = afectados.filter((p) => !bloqueados.includes(p));
  if (ejecutar) {
    for (const p of libres) {
      if (tipo === 'mover') p.idCentroCoste = Number(d.idCCDestino);
      else p.idEtiqueta = Number(d.idEtiqueta);
      p.fechaModificacion = marcaLocal(ahora);
    }
    const vacio = !t(ctx).partes.some((/** @type {any} */ p) => p.idCentroCoste === idOrigen);
    if (tipo === 'mover' && d.eliminarCC && vacio)
      t(ctx).centrosCoste = t(ctx).centrosCoste.filter(
        (/** @type {any} */ c) => c.idCentroCoste !== idOrigen,
      );
  }
  const hecho = `${libres.length} partes ${ejecutar ? 'modificados' : 'se modificarán'}`;
  if (!bloqueados.length) return json({ codigo: 100, mensaje: hecho });
  return json({
    codigo: 101,
    mensaje: `${hecho}; ${bloqueados.length} partes en periodo bloqueado no cambian`,
  });
}

export function rutasTiempos() {
  const modulo = { modulo: 'PARTE_TIEMPOS' };
  const r = new Enrutador('/QuorviaWeb/restkelo/pts');
  const g = (/** @type {string} */ ruta, /** @type {(ctx: Contexto) => any} */ f) => r.get(ruta, f, modulo);
  const post = (/** @type {string} */ ruta, /** @type {(ctx: Contexto) => any} */ f) =>
    r.post(ruta, f, modulo);
  const put = (/** @type {string} */ ruta, /** @type {(ctx: Contexto) => any} */ f) => r.put(ruta, f, modulo);
  const del = (/** @type {string} */ ruta, /** @type {(ctx: Contexto) => any} */ f) =>
    r.delete(ruta, f, modulo);

  // Configuration and alternative nouns
  g('/configuracionTiempos', (ctx) => json(t(ctx).configuracion));
  put('/configuracionTiempos', setConfiguracion);
  g('/textosAlternativos', (ctx) => json(t(ctx).textosAlternativos));
  put('/textosAlternativos/{idioma}', (ctx) => {
    exigir(ctx, 'PT_CONFIGURACION');
    const idioma = ctx.peticion.params.idioma;
    const textos = lista(ctx).map((/** @type {any} */ x) => {
      if (!['CLIENTE', 'CENTRO_COSTE', 'ACTIVIDAD', 'ETIQUETA'].includes(x?.id?.codigo))
        throw datosNoValidos('Código de texto alternativo no válido');
      return { ...x, id: { codigo: x.id.codigo, idioma } };
    });
    const tt = t(ctx);
    tt.textosAlternativos = [
      ...tt.textosAlternativos.filter((/** @type {any} */ x) => x.id.idioma !== idioma),
      ...textos,
    ];
    return bool(true);
  });
  del('/textosAlternativos/{idioma}', (ctx) => {
    exigir(ctx, 'PT_CONFIGURACION');
    const tt = t(ctx);
    tt.textosAlternativos = tt.textosAlternativos.filter(
      (/** @type {any} */ x) => x.id.idioma !== ctx.peticion.params.idioma,
    );
    return bool(true);
  });

  // Client groups and clients
  g('/grupo', (ctx) => json(t(ctx).grupos));
  catalogo(r, '/grupo', 'grupos', 'idGrupo', 'grupo', {
    permisos: ['PT_CENTRO_COSTE'],
    validar: (_ctx, d) => {
      textoValido(d, 'nombre', 50, true);
      textoValido(d, 'codigo', 15);
      textoValido(d, 'descripcion', 255);
    },
    enUso: (ctx, id) =>
      t(ctx).clientes.some((/** @type {any} */ c) => c.idGrupo === id)
        ? 'El grupo tiene clientes'
        : undefined,
  });
  g('/cliente', (ctx) => json(t(ctx).clientes));
  g('/clienteVisible', (ctx) =>
    json(
      veTodo(ctx)
        ? t(ctx).clientes.map((/** @type {any} */ c) => c.idCliente)
        : clientesDe(ctx, visibles(ctx)),
    ),
  );
  g('/clienteAsignado', (ctx) => json(clientesDe(ctx, asignados(ctx))));
  g('/clienteAsignado/personal/{idPersonal}', (ctx) => {
    const idPersonal = entero(ctx, 'idPersonal');
    exigirVerPartes(ctx, idPersonal);
    const ids = new Set(clientesDe(ctx, asignados(ctx, idPersonal)));
    return json(t(ctx).clientes.filter((/** @type {any} */ c) => ids.has(c.idCliente)));
  });
  catalogo(r, '/cliente', 'clientes', 'idCliente', 'cliente', {
    permisos: ['PT_CENTRO_COSTE'],
    log: 'CLIENTE',
    validar: (ctx, d) => {
      textoValido(d, 'nombre', 80, true);
      textoValido(d, 'codigo', 15);
      textoValido(d, 'cif', 15);
      if (d.idGrupo > 0 && !t(ctx).grupos.some((/** @type {any} */ x) => x.idGrupo === d.idGrupo))
        throw datosNoValidos(`No existe el grupo ${d.idGrupo}`);
    },
    enUso: (ctx, id) =>
      t(ctx).centrosCoste.some((/** @type {any} */ c) => c.idCliente === id)
        ? 'El cliente tiene centros de coste'
        : undefined,
  });

  // Cost centres
  g('/centrocoste/{incluirCerrados}', (ctx) => json(centros(ctx, visibles(ctx))));
  g('/centrocoste/id/{id}', (ctx) => {
    const c = reglas(ctx).centro(entero(ctx, 'id'));
    if (c && !visibles(ctx).has(c.idCentroCoste)) throw sinPermiso();
    return jsonOpcional(c);
  });
  // the cost centres of entries the user reads (another person's sheet may name any of them)
  post('/centrocoste/ids', (ctx) => {
    const ids = new Set(lista(ctx).map(Number));
    return json(t(ctx).centrosCoste.filter((/** @type {any} */ c) => ids.has(c.idCentroCoste)));
  });
  g('/centrocosteVisible/{incluirCerrados}', (ctx) =>
    json(centros(ctx, visibles(ctx)).map((/** @type {any} */ c) => c.idCentroCoste)),
  );
  g('/centrocosteAsignado/{incluirCerrados}', (ctx) =>
    json(centros(ctx, asignados(ctx)).map((/** @type {any} */ c) => c.idCentroCoste)),
  );
  g('/centrocosteAsignado/personal/{idPersonal}', (ctx) => {
    const idPersonal = entero(ctx, 'idPersonal');
    exigirVerPartes(ctx, idPersonal);
    const ids = asignados(ctx, idPersonal);
    return json(t(ctx).centrosCoste.filter((/** @type {any} */ c) => ids.has(c.idCentroCoste) && !c.cerrado));
  });
  g('/centrocosteSinPartes/{fecha}', sinPartesDesde);
  post('/centrocoste', nuevoCentro);
  put('/centrocoste', setCentro);
  del('/centrocoste/{id}', delCentro);

  // Teams
  g('/equipo/{id}/existe', (ctx) =>
    bool(reglas(ctx).t.equipos.some((/** @type {any} */ m) => m.idCentroCoste === entero(ctx, 'id'))),
  );
  g('/equipo/{id}/{marca}', (ctx) => {
    parametroBooleano(ctx.peticion, 'marca');
    const id = entero(ctx, 'id');
    return json(t(ctx).equipos.filter((/** @type {any} */ m) => m.idCentroCoste === id));
  });
  post('/equipo/{id}/{notificar}', setEquipo);
  post('/equipo/{id}/rol/{idPersonal}/{rol}', (ctx) => {
    const id = entero(ctx, 'id');
    if (!reglas(ctx).permite(ctx.usuario, 'PT_ASIGNACION_EQUIPOS')) exigirGestionCentro(ctx, id);
    const idPersonal = entero(ctx, 'idPersonal');
    const rol = ctx.peticion.params.rol;
    if (!['SOCIO', 'MANAGER', 'USUARIO'].includes(rol)) throw datosNoValidos(`Rol no válido: ${rol}`);
    const m = t(ctx).equipos.find(
      (/** @type {any} */ x) => x.idCentroCoste === id && x.idPersonal === idPersonal,
    );
    if (!m) return bool(false);
    m.rol = rol;
    return equiposCambiados(ctx);
  });
  g('/getEquiposAsignados', (ctx) => {
    const idPersonal = Number(ctx.peticion.query.get('idPersonal'));
    if (!Number.isInteger(idPersonal)) throw datosNoValidos('Falta idPersonal');
    exigirVerPartes(ctx, idPersonal);
    return json(reglas(ctx).miembrosDe(idPersonal));
  });
  post('/actualizarEquiposAsignados/{idPersonal}/{notificar}/{quitados}', actualizarEquiposAsignados);

  // Activities, tags and their groups
  g('/actividad/{marca}', (ctx) => (parametroBooleano(ctx.peticion, 'marca'), json(t(ctx).actividades)));
  catalogo(r, '/actividad', 'actividades', 'idActividad', 'actividad', {
    permisos: ['PT_ACTIVIDAD'],
    log: 'ACTIVIDAD',
    validar: (_ctx, d) => {
      textoValido(d, 'nombre', 50, true);
      textoValido(d, 'codigo', 16);
      textoValido(d, 'descripcion', 4096);
      if (!['NORMAL', 'COMUN', 'INACTIVIDAD'].includes(d.tipo ?? 'NORMAL'))
        throw datosNoValidos('tipo no válido');
    },
    enUso: (ctx, id) =>
      t(ctx).partes.some((/** @type {any} */ p) => p.idActividad === id)
        ? 'La actividad tiene partes'
        : undefined,
  });
  g('/actividadDepartamento', (ctx) => json(t(ctx).actividadesDepartamento));
  put('/actividadDepartamento/{idDepartamento}', (ctx) => {
    exigir(ctx, 'PT_ACTIVIDAD');
    const idDepartamento = entero(ctx, 'idDepartamento');
    if (
      !ctx.estado.organizacion.departamentos.some(
        (/** @type {any} */ d) => d.idDepartamento === idDepartamento,
      )
    )
      throw datosNoValidos(`No existe el departamento ${idDepartamento}`);
    const normales = new Set(
      t(ctx)
        .actividades.filter((/** @type {any} */ a) => a.tipo === 'NORMAL')
        .map((/** @type {any} */ a) => a.idActividad),
    );
    const ids = lista(ctx).map((/** @type {any} */ a) => Number(a.idActividad));
    if (ids.some((/** @type {number} */ id) => !normales.has(id)))
      throw datosNoValidos('Solo se vinculan actividades normales');
    t(ctx).actividadesDepartamento[idDepartamento] = ids;
    return bool(true);
  });
  g('/etiqueta', (ctx) => json(t(ctx).etiquetas));
  catalogo(r, '/etiqueta', 'etiquetas', 'idEtiqueta', 'etiqueta', {
    permisos: ['PT_ACTIVIDAD'],
    validar: (_ctx, d) => (textoValido(d, 'nombre', 45, true), textoValido(d, 'descripcion', 255)),
    enUso: (ctx, id) =>
      t(ctx).partes.some((/** @type {any} */ p) => p.idEtiqueta === id)
        ? 'La etiqueta tiene partes'
        : undefined,
  });
  g('/grupoActividad', (ctx) => json(t(ctx).gruposActividad));
  catalogo(r, '/grupoActividad', 'gruposActividad', 'idGrupoActividad', 'grupoActividad', {
    permisos: ['PT_ACTIVIDAD'],
    validar: (_ctx, d) => textoValido(d, 'nombre', 50, true),
  });
  g('/grupoEtiqueta', (ctx) => json(t(ctx).gruposEtiqueta));
  catalogo(r, '/grupoEtiqueta', 'gruposEtiqueta', 'idGrupoEtiqueta', 'grupoEtiqueta', {
    permisos: ['PT_ACTIVIDAD'],
    validar: (_ctx, d) => textoValido(d, 'nombre', 50, true),
  });
  g('/getGruposEtiquetas', (ctx) => json(t(ctx).gruposEtiqueta));

  // Entries and their receipts
  g('/partes/{idPersonal}/{desde}/{hasta}', (ctx) => {
    const idPersonal = entero(ctx, 'idPersonal');
    const desde = parametroFecha(ctx.peticion, 'desde');
    const hasta = parametroFecha(ctx.peticion, 'hasta');
    exigirVerPartes(ctx, idPersonal);
    return json(
      t(ctx).partes.filter(
        (/** @type {any} */ p) => p.idPersonal === idPersonal && p.fecha >= desde && p.fecha <= hasta,
      ),
    );
  });
  g('/partesPropuestos/{idPersonal}', (ctx) => (exigirVerPartes(ctx, entero(ctx, 'idPersonal')), json([])));
  post('/partes', (ctx) => {
    const parte = objeto(ctx);
    if (Number(parte.idParteTiempo ?? 0) !== 0) throw datosNoValidos('Un parte nuevo lleva idParteTiempo 0');
    return json(reglas(ctx).guardarPartes(ctx.usuario, [parte], reloj(ctx))[0]);
  });
  put('/partes', (ctx) => (reglas(ctx).guardarPartes(ctx.usuario, lista(ctx), reloj(ctx)), bool(true)));
  del(
    '/partes/{id}',
    (ctx) => (reglas(ctx).borrarParte(ctx.usuario, entero(ctx, 'id'), reloj(ctx)), bool(true)),
  );
  g('/partes/{id}/justificantes', (ctx) => {
    const p = parteDeJustificantes(ctx, false);
    return json(
      t(ctx)
        .justificantes.filter((/** @type {any} */ j) => j.idParteTiempo === p.idParteTiempo)
        .map(({ datos: _datos, ...j }) => j),
    );
  });
  post('/partes/{id}/justificantes', (ctx) => {
    const p = parteDeJustificantes(ctx, true);
    const { nombre, datos } = archivoSubido(ctx);
    const tt = t(ctx);
    tt.justificantes.push({
      idJustificante: tt.siguiente.justificante++,
      idParteTiempo: p.idParteTiempo,
      nombre,
      fechaSubida: marcaLocal(ctx.sim.reloj.ahora()),
      idPersonal: ctx.usuario.idPersonal,
      tamanio: datos.length,
      datos,
    });
    return bool(true);
  });
  g('/partes/{id}/justificantes/{idJustificante}/archivo', (ctx) => {
    const p = parteDeJustificantes(ctx, false);
    const id = entero(ctx, 'idJustificante');
    const j = t(ctx).justificantes.find(
      (/** @type {any} */ x) => x.idJustificante === id && x.idParteTiempo === p.idParteTiempo,
    );
    if (!j) throw conflicto('El justificante ya no existe');
    const respuesta = archivo(j.datos, 'application/octet-stream');
    respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${encodeURIComponent(j.nombre)}"`;
    return respuesta;
  });
  del('/partes/{id}/justificantes/{idJustificante}', (ctx) => {
    const p = parteDeJustificantes(ctx, true);
    const id = entero(ctx, 'idJustificante');
    const tt = t(ctx);
    const antes = tt.justificantes.length;
    tt.justificantes = tt.justificantes.filter(
      (/** @type {any} */ j) => !(j.idJustificante === id && j.idParteTiempo === p.idParteTiempo),
    );
    return bool(tt.justificantes.length < antes);
  });

  // ICAC data
  g('/icac/cc/{id}', (ctx) => {
    const id = entero(ctx, 'id');
    return json(
      t(ctx).icacCentros[id] ?? { idCentroCoste: id, seReporta: false, periodo: '', tipoTrabajo: 'OTROS' },
    );
  });
  post('/icac/cc', (ctx) => {
    const d = objeto(ctx);
    exigirGestionCentro(ctx, Number(d.idCentroCoste));
    if (d.periodo && !/^\d{2}-\d{2}$/.test(d.periodo))
      throw datosNoValidos('El periodo es de la forma 25-26');
    if (!['AUDITORIA', 'OTROS'].includes(d.tipoTrabajo ?? 'OTROS'))
      throw datosNoValidos('tipoTrabajo no válido');
    t(ctx).icacCentros[d.idCentroCoste] = d;
    return bool(true);
  });
  g('/icac/personal/{idPersonal}', (ctx) => {
    const idPersonal = entero(ctx, 'idPersonal');
    exigirVerPartes(ctx, idPersonal);
    return json(t(ctx).icacPersonal[idPersonal] ?? { idPersonal });
  });
  post('/icac/personal', (ctx) => {
    exigir(ctx, 'PT_CENTRO_COSTE');
    const d = objeto(ctx);
    if (!ctx.estado.persona(Number(d.idPersonal)))
      throw datosNoValidos(`No existe la persona ${d.idPersonal}`);
    t(ctx).icacPersonal[d.idPersonal] = d;
    return bool(true);
  });

  // Budgets
  g('/getPresupuestos/{id}/{desde}/{hasta}', (ctx) => {
    const id = entero(ctx, 'id');
    const { desde, hasta } = ctx.peticion.params;
    for (const f of [desde, hasta]) if (f !== 'null' && !esFecha(f)) throw datosNoValidos('Fecha no válida');
    return json(
      reglas(ctx)
        .presupuestosDe(id)
        .filter(
          (/** @type {any} */ b) =>
            (hasta === 'null' || b.fechaInicio <= hasta) && (desde === 'null' || b.fechaFin >= desde),
        ),
    );
  });
  g('/getPresupuesto/{id}', (ctx) => jsonOpcional(reglas(ctx).presupuesto(entero(ctx, 'id'))));
  post('/nuevoPresupuesto', (ctx) => {
    const b = { ...objeto(ctx), idPresupuesto: 0 };
    exigirGestionCentro(ctx, Number(b.idCentroCoste));
    validarPresupuesto(ctx, b);
    const nuevo = { ...b, idPresupuesto: t(ctx).siguiente.presupuesto++ };
    t(ctx).presupuestos.push(nuevo);
    return json(nuevo);
  });
  put('/setPresupuesto', (ctx) => {
    const b = objeto(ctx);
    const actual = presupuestoEditable(ctx, Number(b.idPresupuesto));
    // a locked budget only changes to unlock it
    if (actual.bloqueado && b.bloqueado !== false) throw rechazo('El presupuesto está bloqueado');
    validarPresupuesto(ctx, { ...b, idCentroCoste: actual.idCentroCoste });
    Object.assign(actual, b, { idCentroCoste: actual.idCentroCoste });
    return bool(true);
  });
  del('/eliminarPresupuesto', (ctx) => {
    const b = objeto(ctx);
    const actual = presupuestoEditable(ctx, Number(b.idPresupuesto));
    if (actual.bloqueado) throw rechazo('El presupuesto está bloqueado');
    const tt = t(ctx);
    tt.presupuestos = tt.presupuestos.filter((/** @type {any} */ x) => x !== actual);
    tt.detallesPresupuesto = tt.detallesPresupuesto.filter(
      (/** @type {any} */ d) => d.idPresupuesto !== actual.idPresupuesto,
    );
    return bool(true);
  });
  g('/getDetallesPresupuesto/{id}', (ctx) => {
    const id = entero(ctx, 'id');
    return json(t(ctx).detallesPresupuesto.filter((/** @type {any} */ d) => d.idPresupuesto === id));
  });
  post('/setDetallesPresupuestoFinales', setDetallesFinales);
  post('/nuevosDetallesPresupuesto', (ctx) => {
    const detalles = lista(ctx);
    detalles.forEach(validarLinea);
    const tt = t(ctx);
    const guardados = detalles.map((/** @type {any} */ d) => {
      const b = presupuestoEditable(ctx, Number(d.idPresupuesto));
      if (b.bloqueado) throw rechazo('El presupuesto está bloqueado');
      return { ...d, idDetalle: tt.siguiente.detalle++ };
    });
    tt.detallesPresupuesto.push(...guardados);
    return json(guardados);
  });
  g('/getTotalMinutosImputadosPresupuesto/{id}', (ctx) => {
    const b = reglas(ctx).presupuesto(entero(ctx, 'id'));
    return json(b ? reglas(ctx).minutosImputados(b) : 0);
  });
  g('/getTotalCosteImputadoPresupuesto/{id}', (ctx) => {
    const b = reglas(ctx).presupuesto(entero(ctx, 'id'));
    return json(b ? reglas(ctx).costeImputado(b) : 0);
  });

  // Blocking and grace periods
  g('/getPersonalPrebloqueo', (ctx) => (exigir(ctx, 'PT_CONFIGURACION'), json(t(ctx).personalPrebloqueo)));
  put('/setPersonalPrebloqueo', (ctx) => {
    exigir(ctx, 'PT_CONFIGURACION');
    const ids = lista(ctx).map(Number);
    for (const id of ids) if (!ctx.estado.persona(id)) throw datosNoValidos(`No existe la persona ${id}`);
    t(ctx).personalPrebloqueo = [...new Set(ids)];
    return bool(true);
  });
  g('/getPersonalConPeriodoDeGracia', (ctx) => {
    exigir(ctx, 'PT_PERIODO_GRACIA');
    const ahora = ctx.sim.reloj.ahora();
    return json(
      t(ctx).periodosGracia.filter((/** @type {any} */ x) => reglas(ctx).graciaActiva(x.idPersonal, ahora)),
    );
  });
  put('/setPeriodoDeGracia/{idPersonal}/{minutos}/{ilimitado}/{fechaDesbloqueo}', (ctx) => {
    exigir(ctx, 'PT_PERIODO_GRACIA');
    const idPersonal = entero(ctx, 'idPersonal');
    const minutos = entero(ctx, 'minutos');
    const ilimitado = parametroBooleano(ctx.peticion, 'ilimitado');
    const fecha = ctx.peticion.params.fechaDesbloqueo;
    if (!ctx.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
    if (minutos < 0) throw datosNoValidos('Los minutos no pueden ser negativos');
    if (fecha !== 'null' && !esFecha(fecha))
      throw datosNoValidos('fechaDesbloqueo debe ser una fecha o null');
    const tt = t(ctx);
    tt.periodosGracia = tt.periodosGracia.filter((/** @type {any} */ x) => x.idPersonal !== idPersonal);
    if (ilimitado || minutos > 0)
      tt.periodosGracia.push({
        idPersonal,
        periodoGracia: ilimitado ? '' : Tiempos.finGracia(ctx.sim.reloj.ahora(), minutos),
        periodoGraciaIlimitado: ilimitado,
        fechaDesbloqueo: fecha === 'null' ? '' : fecha,
      });
    return bool(true);
  });

  // Mass changes, each with its dry run
  post('/partes/movimientoCentroCoste/comprobacion', (ctx) => cambioMasivo(ctx, 'mover', false));
  post('/partes/movimientoCentroCoste', (ctx) => cambioMasivo(ctx, 'mover', true));
  post('/partes/etiquetado/comprobacion', (ctx) => cambioMasivo(ctx, 'etiquetar', false));
  post('/partes/etiquetado', (ctx) => cambioMasivo(ctx, 'etiquetar', true));
  return r;
}
