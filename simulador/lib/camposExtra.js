// The extra fields a company defines per record kind, and the server's checks of the values that
// records carry in `propiedadesExtra`: a JSON text of an object keyed by field name whose values are
// of the field's type (text, whole number, number, boolean, or a date "yyyy-MM-dd" or null).

import { datosNoValidos } from './respuestas.js';

export const TIPOS_ENTIDAD = new Set(['CLIENTE', 'CENTRO_DE_COSTE', 'ACTIVIDAD', 'PERSONAL']);
export const TIPOS_DATO = new Set(['STRING', 'INTEGER', 'DECIMAL', 'BOOLEAN', 'DATE']);

const FECHA = /^\d{4}-\d{2}-\d{2}$/;

/** A blank text, or nothing. @param {unknown} v */
const vacio = (v) => v === undefined || v === null || (typeof v === 'string' && v.trim() === '');

/** The field's type as the server reads it: any case, anything else a text. @param {any} campo */
export const tipoDe = (campo) => {
  const tipo = String(campo?.tipoDato ?? '').toUpperCase();
  return TIPOS_DATO.has(tipo) ? tipo : 'STRING';
};

/**
 * A definition as the server stores it, checked: a kind, a name of at most 16 characters unique in
 * its kind, a constant of at most 32, and bounds that fit the type.
 * @param {any} datos @param {any[]} existentes the definitions already stored @param {number} idCampoExtra
 */
export function definicionDe(datos, existentes, idCampoExtra) {
  const tipoEntidad = String(datos.tipoEntidad ?? '');
  if (!TIPOS_ENTIDAD.has(tipoEntidad)) throw datosNoValidos(`Tipo de entidad desconocido: ${tipoEntidad}`);
  const nombre = typeof datos.nombre === 'string' ? datos.nombre.trim() : '';
  if (!nombre || nombre.length > 16)
    throw datosNoValidos('El nombre del campo extra va de 1 a 16 caracteres');
  const constante = typeof datos.constante === 'string' ? datos.constante.trim() : '';
  if (!constante || constante.length > 32)
    throw datosNoValidos('La constante del campo extra va de 1 a 32 caracteres');
  const repetido = existentes.find(
    (c) => c.idCampoExtra !== idCampoExtra && c.tipoEntidad === tipoEntidad && c.nombre === nombre,
  );
  if (repetido) throw datosNoValidos(`Ya existe un campo extra llamado '${nombre}'`);
  const definicion = {
    idCampoExtra,
    tipoEntidad,
    nombre,
    constante,
    descripcion: String(datos.descripcion ?? ''),
    tipoDato: tipoDe(datos),
    orden: Number.isInteger(datos.orden) ? datos.orden : 0,
    porDefecto: vacio(datos.porDefecto) ? '' : String(datos.porDefecto),
    minimo: vacio(datos.minimo) ? '' : String(datos.minimo),
    maximo: vacio(datos.maximo) ? '' : String(datos.maximo),
    fija: datos.fija === true,
  };
  for (const limite of /** @type {const} */ (['minimo', 'maximo', 'porDefecto'])) {
    const v = definicion[limite];
    if (v === '') continue;
    const numerico = definicion.tipoDato === 'INTEGER' || definicion.tipoDato === 'DECIMAL';
    if (
      (numerico || (definicion.tipoDato === 'STRING' && limite === 'maximo')) &&
      !Number.isFinite(Number(v))
    )
      throw datosNoValidos(`El valor '${v}' de ${limite} no es un número`);
    if (definicion.tipoDato === 'DATE' && limite !== 'porDefecto' && !FECHA.test(v))
      throw datosNoValidos(`El valor '${v}' de ${limite} no es una fecha yyyy-MM-dd`);
  }
  return definicion;
}

/** @param {any} campo @param {unknown} valor */
function comprobarValor(campo, valor) {
  const nombre = campo.nombre;
  const mal = (/** @type {string} */ que) =>
    datosNoValidos(`El valor ${JSON.stringify(valor)} del campo extra '${nombre}' no es ${que}`);
  if (valor === null) return;
  const numero = (/** @type {unknown} */ v) => typeof v === 'number' && Number.isFinite(v);
  switch (tipoDe(campo)) {
    case 'INTEGER':
      if (!numero(valor) || !Number.isInteger(valor)) throw mal('un número entero');
      break;
    case 'DECIMAL':
      if (!numero(valor)) throw mal('un número');
      break;
    case 'BOOLEAN':
      if (typeof valor !== 'boolean') throw mal('sí o no');
      return;
    case 'DATE':
      if (typeof valor !== 'string' || !FECHA.test(valor) || Number.isNaN(Date.parse(`${valor}T00:00:00Z`)))
        throw mal('una fecha');
      if ((campo.minimo && valor < campo.minimo) || (campo.maximo && valor > campo.maximo))
        throw datosNoValidos(`La fecha ${valor} del campo extra '${nombre}' está fuera de sus límites`);
      return;
    default:
      if (typeof valor !== 'string') throw mal('un texto');
      if (Number(campo.maximo) > 0 && valor.length > Number(campo.maximo))
        throw datosNoValidos(`El campo extra '${nombre}' admite como mucho ${campo.maximo} caracteres`);
      return;
  }
  if (campo.maximo !== '' && Number(valor) > Number(campo.maximo))
    throw datosNoValidos(`El valor ${valor} del campo extra '${nombre}' supera su máximo ${campo.maximo}`);
  if (campo.minimo !== '' && Number(valor) < Number(campo.minimo))
    throw datosNoValidos(
      `El valor ${valor} del campo extra '${nombre}' es inferior a su mínimo ${campo.minimo}`,
    );
}

/**
 * The extra values a record brings, checked against its kind's definitions: a JSON text of an object
 * (or nothing), each key a defined field, each value of its type. Answers the text to store.
 * @param {unknown} texto @param {string} tipoEntidad @param {any[]} definiciones
 */
export function comprobarPropiedadesExtra(texto, tipoEntidad, definiciones) {
  if (texto === undefined || texto === null || texto === '') return undefined;
  if (typeof texto !== 'string') throw datosNoValidos('propiedadesExtra debe ser un texto JSON');
  let valores;
  try {
    valores = JSON.parse(texto);
  } catch {
    throw datosNoValidos('propiedadesExtra no es un JSON válido');
  }
  if (!valores || typeof valores !== 'object' || Array.isArray(valores))
    throw datosNoValidos('propiedadesExtra debe ser un objeto JSON');
  const campos = definiciones.filter((c) => c.tipoEntidad === tipoEntidad);
  for (const [nombre, valor] of Object.entries(valores)) {
    const campo = campos.find((c) => c.nombre === nombre);
    if (!campo) throw datosNoValidos(`El campo extra '${nombre}' no está definido`);
    comprobarValor(campo, valor);
  }
  return texto;
}
