// The AI service "/yq_varnokia", a deterministic stand-in: no model runs. It keeps one AI session per
// user session (the context it has selected), answers the named contexts of `fixtures/ia.json`, streams
// scripted answers as newline-delimited JSON (text in pieces split inside lines and inside characters, a
// status line, a table, a chart, the token counts) and answers the one-piece questions of the receipt
// reading and holiday contexts with the fixed readings of the fixtures. Errors are answered as such a
// service does, {"detail": text} with a 4xx status.

import { Enrutador } from '../lib/Enrutador.js';
import { partesFormulario } from '../lib/multipart.js';
import { datosNoValidos, json, texto } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** Pause between the pieces of a stream, so that a client shows the answer growing. */
const PAUSA_MS = 25;

/** @param {number} status @param {string} detalle */
const detalle = (status, detalle) => ({
  status,
  cabeceras: { 'Content-Type': 'application/json; charset=UTF-8' },
  cuerpo: JSON.stringify({ detail: detalle }),
});

/**
 * What the AI service remembers of each user session.
 * @param {Contexto} ctx @returns {{contexto: string | null, preguntas: number}}
 */
function sesionIA(ctx) {
  const sim = ctx.sim;
  const id = /** @type {import('../lib/Sesiones.js').Sesion} */ (ctx.sesion).id;
  if (!sim.sesionesIA.has(id)) sim.sesionesIA.set(id, { contexto: null, preguntas: 0 });
  return sim.sesionesIA.get(id);
}

/** @param {Contexto} ctx */
const contextos = (ctx) => /** @type {any[]} */ (ctx.estado.ia.contextos);

/** The form's text fields and its files. @param {Contexto} ctx */
function formulario(ctx) {
  const partes = partesFormulario(ctx.peticion);
  /** @type {Record<string, string>} */
  const campos = {};
  const archivos = [];
  for (const parte of partes) {
    if (parte.archivo !== undefined) archivos.push({ nombre: parte.archivo, bytes: parte.datos.length });
    else campos[parte.nombre] = parte.datos.toString('utf8');
  }
  return { campos, archivos };
}

/** The context named by the form, which must exist. @param {Contexto} ctx @param {string | undefined} codigo */
function contextoDe(ctx, codigo) {
  const contexto = contextos(ctx).find((c) => c.codigo === codigo);
  if (!contexto)
    throw Object.assign(new Error(), { respuesta: detalle(404, `No existe el contexto ${codigo ?? ''}`) });
  return contexto;
}

/** JSON lines, each ended by a line feed. @param {object[]} mensajes */
const lineas = (mensajes) => mensajes.map((m) => `${JSON.stringify(m)}\n`).join('');

/**
 * Bytes cut into pieces of a few sizes that fall inside JSON lines and inside characters of more than one
 * byte, as a network delivers them.
 * @param {string} textoCompleto
 */
function trozos(textoCompleto) {
  const bytes = Buffer.from(textoCompleto, 'utf8');
  const tamanios = [7, 31, 3, 64, 17];
  const resultado = [];
  for (let i = 0, n = 0; i < bytes.length; n++) {
    const fin = Math.min(bytes.length, i + tamanios[n % tamanios.length]);
    resultado.push(bytes.subarray(i, fin));
    i = fin;
  }
  return resultado;
}

/**
 * A streamed answer: the pieces, paused; `cortarTras` pieces, when given, end it by dropping the
 * connection, as a failing service does midway.
 * @param {string} cuerpo @param {number | null} [cortarTras]
 * @returns {import('../lib/respuestas.js').Respuesta}
 */
function stream(cuerpo, cortarTras = null) {
  const piezas = trozos(cuerpo);
  return {
    status: 200,
    cabeceras: { 'Content-Type': 'application/x-ndjson; charset=UTF-8' },
    cuerpo: undefined,
    flujo: {
      piezas: cortarTras === null ? piezas : piezas.slice(0, cortarTras),
      pausaMs: PAUSA_MS,
      cortar: cortarTras !== null,
    },
  };
}

/** The opening answer of a chat context. @param {any} contexto */
const apertura = (contexto) =>
  lineas([
    { tipo: 'texto', mensaje: `Hola, soy el asistente de **${contexto.nombre}**. ` },
    { tipo: 'texto', mensaje: '¿Qué quieres consultar?' },
    { tipo: 'break' },
  ]);

/** The scripted answer to a question of the data context: status, text, a table, more text, a chart. */
function respuestaDatos(/** @type {string} */ pregunta, /** @type {number} */ archivos) {
  const adjuntos = archivos
    ? ` (con ${archivos} archivo${archivos === 1 ? '' : 's'} adjunto${archivos === 1 ? '' : 's'})`
    : '';
  return lineas([
    { tipo: 'estado', mensaje: 'Pensando…' },
    { tipo: 'info', mensaje: 'Consultando datos de la empresa' },
    { tipo: 'texto', mensaje: `Sobre «${pregunta}»${adjuntos}: ` },
    {
      tipo: 'texto',
      mensaje:
        'estas son las **horas imputadas** por departamento en el año, según los partes de tiempo.\n\n',
    },
    { tipo: 'info', mensaje: 'Los datos incluyen solo los partes validados.' },
    {
      tipo: 'tabla',
      tabla: {
        titulo: 'Horas por departamento',
        columnas: [
          { label: 'Departamento', field: 'departamento', columnType: 'TEXT' },
          { label: 'Personas', field: 'personas', columnType: 'INTEGER' },
          { label: 'Horas', field: 'horas', columnType: 'DECIMAL', width: '1*' },
        ],
        filas: [
          { departamento: 'Ingeniería', personas: 4, horas: 1520.5 },
          { departamento: 'Administración', personas: 2, horas: 640 },
          { departamento: 'Obra', personas: 3, horas: 1210.25 },
        ],
      },
    },
    { tipo: 'texto', mensaje: 'En gráfico, el reparto queda así:' },
    {
      tipo: 'grafico',
      grafico: {
        titulo: 'Reparto de horas',
        chart: {
          type: 'bar',
          data: {
            labels: ['Ingeniería', 'Administración', 'Obra'],
            datasets: [{ label: 'Horas', data: [1520.5, 640, 1210.25] }],
          },
          options: {},
        },
      },
    },
    { tipo: 'token', uploadedTokens: 812, downloadedTokens: 164 },
  ]);
}

/** The help context's answer: Markdown text only. @param {string} pregunta */
const respuestaAyuda = (pregunta) =>
  lineas([
    { tipo: 'estado', mensaje: 'Buscando en la ayuda' },
    {
      tipo: 'texto',
      mensaje: `Para «${pregunta}», consulta la [ayuda en línea](https://quorvia.example/ayuda).`,
    },
    { tipo: 'token', uploadedTokens: 120, downloadedTokens: 40 },
  ]);

/** Receipt readings by file name; a file the fixtures do not know reads as an "other" expense. */
function lecturaJustificantes(/** @type {Contexto} */ ctx, /** @type {{nombre: string}[]} */ archivos) {
  const conocidos = /** @type {Record<string, any>} */ (ctx.estado.ia.justificantes);
  return archivos.map((a) => ({
    ...(conocidos[a.nombre.toLowerCase()] ?? {
      tipo: 'OTROS',
      descripcion: a.nombre,
      importeNormalizado: 10,
    }),
    nombreArchivo: a.nombre,
  }));
}

const PREGUNTA_FESTIVOS =
  /^Indica los festivos locales de (.+) en el páís con código ([A-Z]{2}) para el año (\d{4})\.$/;

/** The local holidays of a town the fixtures know, for the asked year; none for other towns. */
function festivosLocales(/** @type {Contexto} */ ctx, /** @type {string} */ mensaje) {
  const partes = PREGUNTA_FESTIVOS.exec(mensaje);
  if (!partes) throw datosNoValidos('La pregunta no indica una localidad, un país y un año');
  const [, lugar, , anio] = partes;
  const clave = lugar
    .toLowerCase()
    .normalize('NFD')
    .replace(/[^a-z]/g, '');
  const fixtures = /** @type {Record<string, any[]>} */ (ctx.estado.ia.festivos)[clave] ?? [];
  // "{año}" in the fixtures is the asked year, so that any year has its proposal.
  const festivos = fixtures.map((f) => ({
    ...f,
    fecha: String(f.fecha)
      .replace('{año+1}', String(Number(anio) + 1))
      .replace('{año}', anio),
  }));
  return { festivos };
}

/** @returns {Enrutador} */
export function rutasIA() {
  return new Enrutador('/yq_varnokia')
    .get('/contextos', (/** @type {Contexto} */ ctx) => json(contextos(ctx)))
    .get('/contextos/{codigo}', (/** @type {Contexto} */ ctx) => {
      const contexto = contextos(ctx).find((c) => c.codigo === ctx.peticion.params.codigo);
      return contexto ? json(contexto) : detalle(404, `No existe el contexto ${ctx.peticion.params.codigo}`);
    })
    .post('/abrirSesion', (/** @type {Contexto} */ ctx) => {
      Object.assign(sesionIA(ctx), { contexto: null });
      return texto('true');
    })
    .post('/setSesionContexto', (/** @type {Contexto} */ ctx) =>
      conDetalle(() => {
        const contexto = contextoDe(ctx, formulario(ctx).campos.codigoContexto);
        sesionIA(ctx).contexto = contexto.codigo;
        return json({ codigoContexto: contexto.codigo });
      }),
    )
    .post('/setSesionContextoStream', (/** @type {Contexto} */ ctx) =>
      conDetalle(() => {
        const contexto = contextoDe(ctx, formulario(ctx).campos.codigoContexto);
        sesionIA(ctx).contexto = contexto.codigo;
        return stream(apertura(contexto));
      }),
    )
    .post('/preguntarStream', (/** @type {Contexto} */ ctx) => {
      const sesion = sesionIA(ctx);
      if (!sesion.contexto) return detalle(409, 'No se ha seleccionado ningún contexto en la sesión');
      const { campos, archivos } = formulario(ctx);
      const pregunta = (campos.mensaje ?? '').trim();
      if (!pregunta) return detalle(400, 'La pregunta está vacía');
      sesion.preguntas++;
      const cuerpo =
        sesion.contexto === 'AYUDA_QUORVIA'
          ? respuestaAyuda(pregunta)
          : respuestaDatos(pregunta, archivos.length);
      const control = ctx.sim.controlIA;
      if (control.cortes > 0) {
        control.cortes--;
        // Cut after the status and the first pieces of text: the client has started an answer.
        return stream(cuerpo, 6);
      }
      return stream(cuerpo);
    })
    .post('/preguntar_con_contexto', (/** @type {Contexto} */ ctx) =>
      conDetalle(() => {
        const { campos, archivos } = formulario(ctx);
        const contexto = contextoDe(ctx, campos.codigoContexto);
        if (contexto.codigo === 'OCR_DETALLE_NOTA_GASTOS') {
          if (!archivos.length) return detalle(400, 'No se ha enviado ningún archivo');
          const mensaje = JSON.stringify({ data: lecturaJustificantes(ctx, archivos) });
          const control = ctx.sim.controlIA;
          if (control.cortes > 0) {
            control.cortes--;
            // An answer that arrived cut: its JSON text ends halfway.
            return json({ mensaje: mensaje.slice(0, Math.floor(mensaje.length / 2)) });
          }
          return json({ mensaje });
        }
        if (contexto.codigo === 'IMPORTAR_FESTIVOS')
          return json({ mensaje: JSON.stringify(festivosLocales(ctx, campos.mensaje ?? '')) });
        return json({ mensaje: JSON.stringify({ respuesta: `Sin respuesta JSON para ${contexto.codigo}` }) });
      }),
    );
}

/** A refusal with its own answer (the service's {"detail"}) is answered as it is. @param {() => any} fn */
function conDetalle(fn) {
  try {
    return fn();
  } catch (e) {
    if (e && typeof e === 'object' && 'respuesta' in e) return /** @type {any} */ (e).respuesta;
    throw e;
  }
}

/**
 * The test control of the stand-in: the next `cortes` questions are answered cut midway (a stream, or the
 * JSON text of a receipt reading).
 */
export function rutasControlIA() {
  return new Enrutador('/__sim').post(
    '/ia',
    (/** @type {Contexto} */ ctx) => {
      const d = /** @type {any} */ (ctx.peticion.cuerpo);
      if (!d || !Number.isInteger(d.cortes) || d.cortes < 0)
        throw datosNoValidos('El cuerpo es {cortes: entero}');
      ctx.sim.controlIA = { cortes: d.cortes };
      return json({ cortes: d.cortes });
    },
    { publica: true },
  );
}
