// The absence writes of the organisation service "/QuorviaWeb/restkelo/org" (requests, decisions,
// vacation balances, the supervisors' reads, absence types, documents) and the documents' servlet
// "/QuorviaWeb/servicioRestJustificanteAusencia".

import { Ausencias } from '../lib/Ausencias.js';
import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { partesFormulario } from '../lib/multipart.js';
import { tipoDeArchivo } from '../lib/tipoArchivo.js';
import { cuerpoJson, parametroBooleano, parametroEntero, parametroFecha } from '../lib/peticion.js';
import { cambios, publicar } from '../lib/publicar.js';
import { marcaLocal } from '../lib/Tiempos.js';
import {
  Codigo,
  ErrorServidor,
  archivo,
  bool,
  datosNoValidos,
  json,
  jsonOpcional,
  sinPermiso,
} from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The largest document the server keeps. */
export const MAXIMO_JUSTIFICANTE = 1024 * 1024;
const MAXIMO_NOMBRE_JUSTIFICANTE = 100;

/** @param {Contexto} ctx */
const reglas = (ctx) =>
  new Ausencias(
    ctx.estado,
    () => marcaLocal(ctx.sim.reloj.ahora()),
    () => ctx.sim.hoy(),
  );

/**
 * After a change of absences: the supervisors' screens reload, and the owner's cache takes the
 * changed records (their own saves bring them back in the answer, a decision does not).
 * @param {Contexto} ctx @param {any[]} cambiadas
 */
function avisar(ctx, cambiadas) {
  publicar(ctx, 'core/refreshAusenciasSupervisadas');
  for (const a of cambiadas) publicarA(ctx, a.idPersonal, 'core/updateAusencia', copia(a));
}

/** A change of one person's own data, pushed to their sockets only. */
function publicarA(
  /** @type {Contexto} */ ctx,
  /** @type {number} */ idPersonal,
  /** @type {string} */ accion,
  /** @type {unknown} */ payload,
) {
  if (idPersonal === ctx.usuario.idPersonal) return;
  const registrada = ctx.estado.agregarAccion({ accion, payload, scope: 'PRIVADO', idPersonal });
  ctx.sim.canal.difundir(
    {
      accion,
      datos: registrada.payload,
      scope: 'PRIVADO',
      aplicar: true,
      idAccion: registrada.idAccion,
      codigo: Codigo.OK,
    },
    idPersonal,
  );
}

/** @param {Contexto} ctx */
function crear(ctx) {
  const idPersonal = parametroEntero(ctx.peticion, 'idPersonal');
  const guardadas = reglas(ctx).crear(
    ctx.usuario,
    cuerpoJson(ctx.peticion, 'objeto'),
    idPersonal,
    parametroBooleano(ctx.peticion, 'forzar'),
  );
  avisar(ctx, guardadas);
  return json(guardadas[0]);
}

/** @param {Contexto} ctx */
function cambiar(ctx) {
  const idPersonal = parametroEntero(ctx.peticion, 'idPersonal');
  const cuerpo = cuerpoJson(ctx.peticion, 'objeto');
  reglas(ctx).cambiar(ctx.usuario, cuerpo, idPersonal, parametroBooleano(ctx.peticion, 'forzar'));
  avisar(ctx, [
    ctx.estado.ausencias.find((/** @type {any} */ a) => a.idAusencia === Number(cuerpo.idAusencia)),
  ]);
  return bool(true);
}

/** @param {Contexto} ctx */
function decidir(ctx) {
  const motivo = ctx.peticion.cuerpo;
  const a = reglas(ctx).decidir(
    ctx.usuario,
    parametroEntero(ctx.peticion, 'idAusencia'),
    ctx.peticion.params.estado,
    motivo === undefined ? null : motivo,
  );
  avisar(ctx, [a]);
  return bool(true);
}

/** @param {Contexto} ctx */
function validacion(ctx) {
  const ids = ctx.peticion.params.ids.split(',').map((t) => (/^\d+$/.test(t) ? Number(t) : NaN));
  if (ids.some(Number.isNaN)) throw datosNoValidos('Las personas son ids separados por comas');
  const desde = parametroFecha(ctx.peticion, 'desde');
  const hasta = parametroFecha(ctx.peticion, 'hasta');
  if (desde > hasta) throw datosNoValidos('El rango de fechas está invertido');
  const r = reglas(ctx);
  for (const id of ids) if (!r.esAdministrador(ctx.usuario, id)) r.comprobarLectura(ctx.usuario, id);
  const personas = new Set(ids);
  return json(
    ctx.estado.ausencias.filter(
      (/** @type {any} */ a) =>
        personas.has(a.idPersonal) &&
        a.fechaInicio <= hasta &&
        (a.fechaFinIndefinida || (a.fechaFin || a.fechaInicio) >= desde),
    ),
  );
}

// Absence types

/** @param {Contexto} ctx */
function comprobarTipos(ctx) {
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_AUSENCIA'))
    throw sinPermiso('No tiene permiso para configurar los tipos de ausencia');
}

const CAMPOS_TIPO = [
  'descuentaVacaciones',
  'necesitaAprovacion',
  'permiteJustificante',
  'impedirEntradaDatos',
  'compensaHoras',
  'habilitado',
];
const ICONOS = new Set([
  'VACACION',
  'ENFERMEDAD',
  'BAJA',
  'MATERNIDAD',
  'MATRIMONIO',
  'MUDANZA',
  'DOCUMENTOS',
]);

/** Logs a write of an absence type (none before a creation, none after a deletion). @param {Contexto} ctx @param {any} antes @param {any} despues */
function anotarTipo(ctx, antes, despues) {
  const tipo = despues ?? antes;
  cambios(ctx).anotar({
    tipoEntidad: 'TIPO_AUSENCIA',
    idEntidad: tipo.idTipoAusencia,
    idPersonal: ctx.usuario.idPersonal,
    antes: antes && copia(antes),
    despues: despues && copia(despues),
    nombre: { nombre: tipo.nombre },
  });
}

/** @param {any} cuerpo */
function leerTipo(cuerpo) {
  const nombre = String(cuerpo.nombre ?? '').trim();
  if (!nombre || nombre.length > 30) throw datosNoValidos('El nombre del tipo tiene de 1 a 30 caracteres');
  if (!ICONOS.has(cuerpo.icono)) throw datosNoValidos('Icono de tipo de ausencia desconocido');
  /** @type {any} */
  const tipo = { nombre, icono: cuerpo.icono };
  for (const campo of CAMPOS_TIPO) tipo[campo] = cuerpo[campo] === true;
  return tipo;
}

/** @param {Contexto} ctx */
function tipos(ctx) {
  return /** @type {any[]} */ (ctx.estado.organizacion.tiposAusencia);
}

// Documents

/** The absence whose documents the user handles: its type must take them; the owner or an administrator. */
function ausenciaDeJustificantes(/** @type {Contexto} */ ctx, /** @type {number} */ idAusencia) {
  const r = reglas(ctx);
  const a = r.ausencia(idAusencia);
  if (!a) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'La ausencia ya no existe');
  r.comprobarLectura(ctx.usuario, a.idPersonal);
  if (!r.tipo(a.idTipoAusencia)?.permiteJustificante)
    throw new ErrorServidor(Codigo.ERROR_LOGICA, 'Las ausencias de ese tipo no llevan justificantes');
  return a;
}

/** @param {Contexto} ctx @param {number} id */
function justificante(ctx, id) {
  const j = justificantes(ctx).find((x) => x.idJustificante === id);
  if (!j) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'El justificante ya no existe');
  ausenciaDeJustificantes(ctx, j.idAusencia);
  return j;
}

/** @param {Contexto} ctx @returns {any[]} */
function justificantes(ctx) {
  ctx.estado.justificantesAusencia ??= [];
  return ctx.estado.justificantesAusencia;
}

const sinDatos = (/** @type {any} */ { datos: _datos, tipo: _tipo, ...j }) => j;

/** The servlet's parameters, from the form (upload) or the query (download). */
function parametrosServlet(/** @type {(nombre: string) => string | undefined} */ leer) {
  const ida = Number(leer('ida'));
  const idj = Number(leer('idj') ?? 0);
  const accion = leer('a');
  if (!Number.isInteger(ida) || ida <= 0 || !Number.isInteger(idj) || idj < 0)
    throw datosNoValidos('Parámetros de justificante no válidos');
  return { ida, idj, accion };
}

/** Upload (SUBIR) a new document, or replace one; a form may also ask for one (BAJAR). @param {Contexto} ctx */
function subirJustificante(ctx) {
  const partes = partesFormulario(ctx.peticion);
  const campo = (/** @type {string} */ n) =>
    partes.find((p) => p.nombre === n && !p.archivo)?.datos.toString('utf8');
  const { ida, idj, accion } = parametrosServlet(campo);
  if (accion === 'BAJAR') return enviarJustificante(ctx, idj);
  if (accion !== 'SUBIR') throw datosNoValidos('Acción de justificante no válida');
  const fichero = partes.find((p) => p.archivo);
  if (!fichero || !fichero.datos.length) throw datosNoValidos('No se ha enviado ningún archivo');
  const a = ausenciaDeJustificantes(ctx, ida);
  if (fichero.datos.length > MAXIMO_JUSTIFICANTE)
    throw datosNoValidos('El archivo supera el tamaño máximo de 1 MB');
  const tipo = tipoDeArchivo(fichero.datos);
  if (!tipo) throw datosNoValidos('Solo se admiten justificantes PDF, JPEG o PNG');
  const datos = {
    nombre: /** @type {string} */ (fichero.archivo).slice(0, MAXIMO_NOMBRE_JUSTIFICANTE),
    fechaSubida: marcaLocal(ctx.sim.reloj.ahora()),
    idPersonal: ctx.usuario.idPersonal,
    tamanio: fichero.datos.length,
    tipo,
    datos: fichero.datos.toString('base64'),
  };
  if (idj > 0) {
    const j = justificante(ctx, idj);
    if (j.idAusencia !== a.idAusencia) throw datosNoValidos('El justificante es de otra ausencia');
    Object.assign(j, datos, { nombre: j.nombre });
  } else {
    const lista = justificantes(ctx);
    const idJustificante = lista.reduce((m, j) => Math.max(m, j.idJustificante), 0) + 1;
    lista.push({ idJustificante, idAusencia: a.idAusencia, ...datos });
  }
  return bool(true);
}

/** Download (BAJAR). @param {Contexto} ctx */
function bajarJustificante(ctx) {
  const { idj, accion } = parametrosServlet((n) => ctx.peticion.query.get(n) ?? undefined);
  if (accion !== 'BAJAR') throw datosNoValidos('Acción de justificante no válida');
  return enviarJustificante(ctx, idj);
}

/** @param {Contexto} ctx @param {number} idj */
function enviarJustificante(ctx, idj) {
  const j = justificante(ctx, idj);
  const respuesta = archivo(Buffer.from(j.datos, 'base64'), j.tipo);
  respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${encodeURIComponent(j.nombre)}"`;
  return respuesta;
}

export function rutasAusencias() {
  const org = new Enrutador('/QuorviaWeb/restkelo/org')
    .post('/ausencias/{idPersonal}/{forzar}', crear)
    .put('/ausencias/{idPersonal}/{forzar}', cambiar)
    .delete('/ausencias/{idAusencia}', (/** @type {Contexto} */ ctx) => {
      const a = reglas(ctx).eliminar(ctx.usuario, parametroEntero(ctx.peticion, 'idAusencia'));
      ctx.estado.justificantesAusencia = justificantes(ctx).filter((j) => j.idAusencia !== a.idAusencia);
      publicar(ctx, 'core/refreshAusenciasSupervisadas');
      if (a.idPersonal !== ctx.usuario.idPersonal)
        publicarA(ctx, a.idPersonal, 'core/removeAusencia', a.idAusencia);
      return bool(true);
    })
    .put('/ausencia/{idAusencia}/estado/{estado}', decidir)
    .get('/estadoVacaciones/{idPersonal}/{periodo}', (/** @type {Contexto} */ ctx) => {
      const idPersonal = parametroEntero(ctx.peticion, 'idPersonal');
      const r = reglas(ctx);
      r.comprobarLectura(ctx.usuario, idPersonal);
      return jsonOpcional(
        r.estadoVacaciones(ctx.estado.persona(idPersonal), parametroEntero(ctx.peticion, 'periodo')),
      );
    })
    .get('/ausencias/validacion/{ids}/{desde}/{hasta}', validacion)
    .post('/tipoAusencia', (/** @type {Contexto} */ ctx) => {
      comprobarTipos(ctx);
      const lista = tipos(ctx);
      const tipo = {
        idTipoAusencia: lista.reduce((m, t) => Math.max(m, t.idTipoAusencia), 0) + 1,
        ...leerTipo(cuerpoJson(ctx.peticion, 'objeto')),
      };
      publicar(ctx, 'organizacion/addTipoAusencia', tipo);
      anotarTipo(ctx, undefined, tipo);
      return json(tipo);
    })
    .put('/tipoAusencia', (/** @type {Contexto} */ ctx) => {
      comprobarTipos(ctx);
      const cuerpo = cuerpoJson(ctx.peticion, 'objeto');
      const existente = tipos(ctx).find((t) => t.idTipoAusencia === Number(cuerpo.idTipoAusencia));
      if (!existente) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'El tipo de ausencia ya no existe');
      const antes = copia(existente);
      const despues = { ...existente, ...leerTipo(cuerpo) };
      publicar(ctx, 'organizacion/updateTipoAusencia', despues);
      anotarTipo(ctx, antes, despues);
      return bool(true);
    })
    .delete('/tipoAusencia/{id}', (/** @type {Contexto} */ ctx) => {
      comprobarTipos(ctx);
      const id = parametroEntero(ctx.peticion, 'id');
      const existente = tipos(ctx).find((t) => t.idTipoAusencia === id);
      if (!existente) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, 'El tipo de ausencia ya no existe');
      if (ctx.estado.ausencias.some((/** @type {any} */ a) => a.idTipoAusencia === id))
        throw new ErrorServidor(Codigo.ERROR_LOGICA, 'Hay ausencias de ese tipo: deshabilítelo en su lugar');
      const antes = copia(existente);
      publicar(ctx, 'organizacion/removeTipoAusencia', id);
      anotarTipo(ctx, antes, undefined);
      return bool(true);
    })
    .get('/ausencia/justificante/{idAusencia}', (/** @type {Contexto} */ ctx) => {
      const a = ausenciaDeJustificantes(ctx, parametroEntero(ctx.peticion, 'idAusencia'));
      return json(
        justificantes(ctx)
          .filter((j) => j.idAusencia === a.idAusencia)
          .map(sinDatos),
      );
    })
    .delete('/ausencia/justificante/{idJustificante}', (/** @type {Contexto} */ ctx) => {
      const j = justificante(ctx, parametroEntero(ctx.peticion, 'idJustificante'));
      ctx.estado.justificantesAusencia = justificantes(ctx).filter((x) => x !== j);
      return bool(true);
    })
    .put('/ausencia/justificante/{idJustificante}', (/** @type {Contexto} */ ctx) => {
      const j = justificante(ctx, parametroEntero(ctx.peticion, 'idJustificante'));
      const nombre = typeof ctx.peticion.cuerpo === 'string' ? ctx.peticion.cuerpo.trim() : '';
      if (!nombre || nombre.length > MAXIMO_NOMBRE_JUSTIFICANTE)
        throw datosNoValidos('El nombre del archivo tiene de 1 a 100 caracteres');
      j.nombre = nombre;
      return bool(true);
    });
  const servlet = new Enrutador('/QuorviaWeb/servicioRestJustificanteAusencia')
    .post('', subirJustificante)
    .get('', bajarJustificante);
  return org.incluir(servlet);
}
