// The receipts' servlet "/QuorviaWeb/servicioRestJustificanteGasto": a multipart form with the line's id
// ("idd") and the action ("a"): SUBIR with the file (a PDF, JPEG or PNG by its first bytes, at most
// 800 KB) by the note's employee while it is a draft, INFO and BAJAR by whoever reads the note (BAJAR also
// as a query), ELIMINAR by the employee of a draft. A signed PDF is stored but answered as incompatible
// with the note's printed summary (101).

import { Enrutador } from '../lib/Enrutador.js';
import { partesFormulario } from '../lib/multipart.js';
import { archivo, datosNoValidos, json } from '../lib/respuestas.js';
import { tipoDeArchivo } from '../lib/tipoArchivo.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

export const MAXIMO_JUSTIFICANTE_GASTO = 819200;
const CODIGO_INCOMPATIBLE = 101;

/** @param {Contexto} ctx @returns {import('../lib/Gastos.js').Gastos} */
const reglas = (ctx) => /** @type {any} */ (ctx.estado).reglasGastos;

/** @param {Contexto} ctx @param {(nombre: string) => string | undefined} campo */
function lineaDe(ctx, campo) {
  const idd = Number(campo('idd'));
  const detalle = reglas(ctx).detalles.find((d) => d.idDetalle === idd);
  if (!Number.isInteger(idd) || !detalle) throw datosNoValidos(`No existe el detalle ${campo('idd')}`);
  return detalle;
}

/** @param {Contexto} ctx @param {any} detalle */
function enviar(ctx, detalle) {
  reglas(ctx).notaLegible(ctx.usuario, detalle.idNotaGastos);
  const j = reglas(ctx).justificantes[detalle.idDetalle];
  if (!j) throw datosNoValidos('El detalle no tiene justificante');
  const respuesta = archivo(Buffer.from(j.datos, 'base64'), j.mime);
  respuesta.cabeceras['Content-Disposition'] = `attachment; filename="${encodeURIComponent(j.nombre)}"`;
  return respuesta;
}

/** @param {Contexto} ctx */
function formulario(ctx) {
  const partes = partesFormulario(ctx.peticion);
  const campo = (/** @type {string} */ n) =>
    partes.find((p) => p.nombre === n && !p.archivo)?.datos.toString('utf8');
  const detalle = lineaDe(ctx, campo);
  const r = reglas(ctx);
  switch (campo('a')) {
    case 'BAJAR':
      return enviar(ctx, detalle);
    case 'INFO': {
      r.notaLegible(ctx.usuario, detalle.idNotaGastos);
      const j = r.justificantes[detalle.idDetalle];
      return json(j ? { nombre: j.nombre, mime: j.mime } : {});
    }
    case 'SUBIR': {
      r.borradorPropio(ctx.usuario, detalle.idNotaGastos);
      const fichero = partes.find((p) => p.archivo);
      if (!fichero?.datos.length) throw datosNoValidos('No se ha enviado ningún archivo');
      if (fichero.datos.length > MAXIMO_JUSTIFICANTE_GASTO)
        throw datosNoValidos('El archivo supera los 800 KB');
      const mime = tipoDeArchivo(fichero.datos);
      if (!mime) throw datosNoValidos('Solo se admiten justificantes PDF, JPEG o PNG');
      const nombre = /** @type {string} */ (fichero.archivo);
      r.justificantes[detalle.idDetalle] = { nombre, mime, datos: fichero.datos.toString('base64') };
      detalle.tieneJustificante = true;
      const firmado = mime === 'application/pdf' && fichero.datos.includes('/ByteRange');
      return json({ codigo: firmado ? CODIGO_INCOMPATIBLE : 100, mensaje: '' });
    }
    case 'ELIMINAR':
      r.borradorPropio(ctx.usuario, detalle.idNotaGastos);
      delete r.justificantes[detalle.idDetalle];
      detalle.tieneJustificante = false;
      return json({ codigo: 100, mensaje: '' });
    default:
      throw datosNoValidos('Acción de justificante no válida');
  }
}

export function rutasJustificantesGastos() {
  const modulo = { modulo: 'NOTA_GASTOS' };
  return new Enrutador('/QuorviaWeb/servicioRestJustificanteGasto').post('', formulario, modulo).get(
    '',
    (/** @type {Contexto} */ ctx) => {
      if (ctx.peticion.query.get('a') !== 'BAJAR') throw datosNoValidos('Acción de justificante no válida');
      return enviar(
        ctx,
        lineaDe(ctx, (n) => ctx.peticion.query.get(n) ?? undefined),
      );
    },
    modulo,
  );
}
