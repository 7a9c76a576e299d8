// Imports in the core service "/QuorviaWeb/restkelo/core" and the upload servlet
// "/QuorviaWeb/uploadImportacion" (ORG_IMPORTAR): one import per kind, its source uploaded in chunks or
// as pasted text, the tables and samples the server reads from it, the look-up of values in existing
// records and the processing, which checks every row before it creates any record.

import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { rechazoFilas, registrarImportacion } from '../lib/procesoImportacion.js';
import { Importaciones, CAMPOS_POR_TIPO } from '../lib/Importaciones.js';
import { partesFormulario } from '../lib/multipart.js';
import { cuerpoJson, cuerpoTexto, parametroEntero } from '../lib/peticion.js';
import { cambios, publicar } from '../lib/publicar.js';
import { bool, datosNoValidos, json, jsonOpcional, sinPermiso } from '../lib/respuestas.js';
import { crearPersona, faltaPersona } from './corePersonal.js';
import {
  CREADORES_PARTES_PRESUPUESTOS,
  rutasImportacionesPartes,
} from './importacionesPartesPresupuestos.js';
import { CREADORES_TIEMPOS } from './importacionesTiempos.js';
import { crearRegistro, faltaRegistro, puedeEscribir, quitarRegistro } from './organizacionEdicion.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @returns {Importaciones} */
function importaciones(ctx) {
  const estado = /** @type {any} */ (ctx.estado);
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_IMPORTAR')) throw sinPermiso();
  return (estado.importaciones ??= new Importaciones());
}

/** @param {Contexto} ctx */
const id = (ctx) => parametroEntero(ctx.peticion, 'id');

/** The history is read by whoever may import, or by service staff. @param {Contexto} ctx */
function exigirHistorial(ctx) {
  if (!ctx.sesion?.modoSoporte && !ctx.estado.tienePermiso(ctx.usuario, 'ORG_IMPORTAR')) throw sinPermiso();
}

/**
 * Undoing an import removes the records it created that are still there, then its entry.
 * @param {Contexto} ctx
 */
function deshacerImportacion(ctx) {
  exigirHistorial(ctx);
  const { tipo } = ctx.peticion.params;
  const idEntrada = parametroEntero(ctx.peticion, 'id');
  const registro = cambios(ctx);
  const lista = registro.importaciones.get(tipo) ?? [];
  const entrada = lista.find((e) => e.id === idEntrada);
  if (!entrada) throw datosNoValidos(`No existe la importación ${idEntrada}`);
  const creador = CREADORES[tipo];
  if (creador && !creador.puede(ctx)) throw sinPermiso();
  const creados = JSON.parse(entrada.datosJson ?? '[]');
  creador?.comprobarDeshacer?.(ctx, creados);
  for (const creado of creados) creador?.quitar(ctx, creado);
  registro.importaciones.set(
    tipo,
    lista.filter((e) => e.id !== idEntrada),
  );
  return bool(true);
}

/**
 * What each kind's records need besides ORG_IMPORTAR, the fault a new one would be refused for (given
 * the e-mails, names… the same file already takes), its creation, as a single new record is made, and
 * its removal when the import is undone.
 * A kind may process its rows itself (time sheets: rules over the whole file, accumulation, blocks)
 * and refuse an undo as a whole before anything is removed.
 * @typedef {{puede: (ctx: Contexto) => boolean, falta: (ctx: Contexto, r: any, lote: Set<string>) => string | undefined, clave: (r: any) => string, crear: (ctx: Contexto, r: any) => any, quitar: (ctx: Contexto, r: any) => void, procesar?: (ctx: Contexto, lista: Importaciones, importacion: any) => Promise<any>, comprobarDeshacer?: (ctx: Contexto, creados: any[]) => void}} Creador
 * @type {Record<string, Creador>}
 */
const CREADORES = {
  PERSONAL: {
    puede: (ctx) =>
      ctx.estado.tienePermiso(ctx.usuario, 'ORG_PERSONAL') &&
      EstadoSimulador.rolCumple(ctx.usuario.rol, 'L_ADMIN'),
    falta: faltaPersona,
    clave: (r) =>
      String(r.email ?? '')
        .trim()
        .toLowerCase(),
    crear: crearPersona,
    quitar: (ctx, r) => {
      if (ctx.estado.persona(r.idPersonal)) publicar(ctx, 'core/removePersonal', r.idPersonal);
    },
  },
  ...Object.fromEntries(
    /** @type {[string, 'centroTrabajo' | 'departamento' | 'tipoTrabajo' | 'perfil'][]} */ ([
      ['CENTRO_TRABAJO', 'centroTrabajo'],
      ['DEPARTAMENTO', 'departamento'],
      ['TIPO_TRABAJO', 'tipoTrabajo'],
      ['PERFIL', 'perfil'],
    ]).map(([tipo, registro]) => [
      tipo,
      /** @type {Creador} */ ({
        puede: (ctx) => puedeEscribir(registro, ctx),
        falta: (ctx, r) => faltaRegistro(registro, ctx, r),
        clave: () => '',
        crear: (ctx, r) => crearRegistro(registro, ctx, r),
        quitar: (ctx, r) => quitarRegistro(registro, ctx, r),
      }),
    ]),
  ),
  ...CREADORES_TIEMPOS,
  ...CREADORES_PARTES_PRESUPUESTOS,
};

/** Whole rows are checked first, the same rules a single new record meets; any fault refuses them all. @param {Contexto} ctx */
async function procesar(ctx) {
  const lista = importaciones(ctx);
  const importacion = lista.importacion(id(ctx));
  const creador = CREADORES[importacion.tipo];
  if (!creador?.puede(ctx)) throw sinPermiso();
  if (creador.procesar) return json(await creador.procesar(ctx, lista, importacion));
  const { registros, errores } = await lista.leerRegistros(ctx.estado, importacion.idImportacion);
  const lote = new Set();
  registros.forEach((registro, n) => {
    const falta = creador.falta(ctx, registro, lote);
    if (falta && !errores.some((e) => e.startsWith(`Fila ${n + 1}:`)))
      errores.push(`Fila ${n + 1}: ${falta}`);
    if (creador.clave(registro)) lote.add(creador.clave(registro));
  });
  if (errores.length > 0) throw rechazoFilas(errores);
  const creados = registros.map((registro) => creador.crear(ctx, registro));
  registrarImportacion(ctx, importacion, creados);
  Object.assign(importacion, {
    estado: 'IMPORTADO',
    pasoActual: creados.length,
    pasosTotales: creados.length,
  });
  return json(importacion);
}

/** A chunk of the source, or pasted text, with the import's fields beside it. @param {Contexto} ctx */
function subir(ctx) {
  const lista = importaciones(ctx);
  const partes = partesFormulario(ctx.peticion);
  const idImportacion = Number(partes.find((p) => p.nombre === 'idImportacion')?.datos.toString('utf8'));
  const contenido = partes.find((p) => p.nombre === 'content');
  if (!contenido) throw datosNoValidos('Falta el contenido del archivo');
  lista.anadirTrozo(idImportacion, contenido.datos);
  return json({ ok: true });
}

export function rutasImportaciones() {
  const core = new Enrutador('/QuorviaWeb/restkelo/core')
    .get('/importacion/{tipo}', (ctx) =>
      jsonOpcional(importaciones(ctx).porTipo.get(ctx.peticion.params.tipo)),
    )
    .post(
      '/importacion/{tipo}',
      (ctx) => {
        const tipo = ctx.peticion.params.tipo;
        const nombre = cuerpoTexto(ctx.peticion).trim();
        if (!nombre) throw datosNoValidos('Falta el nombre del archivo');
        if (!(tipo in CAMPOS_POR_TIPO))
          throw datosNoValidos(`El simulador no importa registros de tipo ${tipo}`);
        return json(importaciones(ctx).nueva(tipo, nombre));
      },
      { cuerpoLibre: true },
    )
    .put('/importacion', (ctx) => json(importaciones(ctx).guardar(cuerpoJson(ctx.peticion, 'objeto'))))
    .delete('/importacion/{id}', (ctx) => {
      const lista = importaciones(ctx);
      lista.importacion(id(ctx));
      lista.descartar(id(ctx));
      return bool(true);
    })
    .get('/importacion/tablas/{id}', async (ctx) =>
      json((await importaciones(ctx).tablas(id(ctx))).map((t) => t.nombre)),
    )
    .get('/importacion/datos/{id}/{tabla}/{desde}/{cantidad}/{conCabecera}', async (ctx) => {
      const p = ctx.peticion.params;
      const desde = Math.max(0, parametroEntero(ctx.peticion, 'desde'));
      const cantidad = Math.min(1000, Math.max(0, parametroEntero(ctx.peticion, 'cantidad')));
      return json(
        await importaciones(ctx).datos(id(ctx), p.tabla, desde, cantidad, p.conCabecera !== 'false'),
      );
    })
    .get('/importacion/comprobacion/{id}', async (ctx) =>
      json(await importaciones(ctx).comprobar(ctx.estado, id(ctx))),
    )
    .get('/importacionAsignacion/{id}', (ctx) => json(importaciones(ctx).asignaciones.get(id(ctx)) ?? []))
    .put('/importacionAsignacion/{id}', (ctx) => {
      const lista = importaciones(ctx);
      const importacion = lista.importacion(id(ctx));
      const asignaciones = cuerpoJson(ctx.peticion, 'lista');
      lista.asignaciones.set(importacion.idImportacion, asignaciones);
      importacion.estado = importacion.estado === 'SUBIDO' ? 'CONFIGURADO' : importacion.estado;
      return json(asignaciones);
    })
    .post('/procesarImportacion/{id}', procesar)
    .get('/importacion/log/{tipo}', (ctx) => {
      exigirHistorial(ctx);
      return json(copia(cambios(ctx).importaciones.get(ctx.peticion.params.tipo) ?? []));
    })
    .delete('/importacion/log/{tipo}/{id}', deshacerImportacion);
  rutasImportacionesPartes(core, importaciones);
  const servlet = new Enrutador('/QuorviaWeb').post('/uploadImportacion', subir);
  return core.incluir(servlet);
}
