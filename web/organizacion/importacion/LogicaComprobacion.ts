import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloString } from '../../kelo/util/KeloString';
import { esOrigenTexto, leerFecha, leerNumero, normalizarValorPermitido } from './formatosTexto';
import type { FilaMuestra } from './muestraImportacion';
import type {
  AsignacionCampo,
  AsignacionImportacion,
  CampoImportacion,
  FormatoFecha,
  FormatoNumero,
  ResultadoComprobacion,
  ValorAsignacionImportacion,
} from './tiposImportacion';

/** Looked-up values by field and source value. */
export type Busquedas = Map<string, ResultadoComprobacion>;

export const claveBusqueda = (campo: string, valorOrigen: string) => `${campo}\u0000${valorOrigen}`;

export function indexarBusquedas(resultados: readonly ResultadoComprobacion[]): Busquedas {
  return new Map(
    resultados.map((resultado) => [claveBusqueda(resultado.campo, resultado.valorOrigen), resultado]),
  );
}

/** A value as text; nothing is the empty text. */
export const texto = (valor: unknown) => (valor === undefined || valor === null ? '' : String(valor));
/** Nothing, or only blanks. */
export const vacio = (valor: unknown) => KeloString.trim(texto(valor)) === '';
const recortar = (valor: unknown) => texto(valor).replace(/^[\s\r\n]+|[\s\r\n]+$/g, '');

/** The message of an assignment left unusable, in the fields' order; none when all can be saved. */
export function errorAsignaciones(campos: readonly CampoImportacion[]): string | undefined {
  for (const campo of campos) {
    const asignacion = campo.asignacionActual;
    if (!asignacion) return `${translate('EL_CAMPO_X_NO_TIENE_NINGUNA_ASIGNACION', campo.nombre)}.`;
    if (asignacion.tipo === 'NULO') {
      if (campo.obligatorio)
        return `${translate('EL_CAMPO_X_ES_OBLIGATORIO_Y_NO_PUEDE_ASIGNARSE_COMO_NULO', campo.nombre)}.`;
      continue;
    }
    if (asignacion.tipo === 'AUTOMATICO') continue;
    if (!esValorValido(asignacion, campo.valorAsignacion?.valor)) {
      return `${translate('EL_CAMPO_X_NO_TIENE_NINGUN_VALOR_ASIGNADO', campo.nombre)}.`;
    }
  }
  return undefined;
}

/** Not blank and one of the assignment's values; any non-blank value for an editable fixed one. */
export function esValorValido(asignacion: AsignacionCampo, valor: unknown): boolean {
  if (vacio(valor)) return false;
  if (asignacion.valorEditable) return true;
  return asignacion.valoresAsignacion.some((opcion) => texto(opcion.valor) === texto(valor));
}

/** The saved list, one entry per field in the grid's order. */
export function asignacionesGuardadas(
  idImportacion: number,
  campos: readonly CampoImportacion[],
): AsignacionImportacion[] {
  return campos.map((campo, posicion) => {
    const asignacion = campo.asignacionActual;
    const tipo = asignacion?.tipo ?? 'NULO';
    const conValor = tipo !== 'NULO' && tipo !== 'AUTOMATICO';
    return {
      idcampo: 0,
      idImportacion,
      campo: campo.nombreInterno,
      tipo,
      ...(conValor ? { valor: campo.valorAsignacion?.valor } : {}),
      ...(tipo === 'EN_TABLA' ? { tabla: asignacion?.tabla, campoTabla: asignacion?.campoTabla } : {}),
      posicion,
      ...(asignacion?.unidad ? { unidad: asignacion.unidad } : {}),
    };
  });
}

/** The first fixed, non-editable text assignment with values gives the field's allowed values. */
export function valoresPermitidos(campo: CampoImportacion): ValorAsignacionImportacion[] | undefined {
  const enumerada = campo.asignaciones.find(
    (asignacion) =>
      asignacion.tipo === 'FIJO' &&
      !asignacion.valorEditable &&
      asignacion.tipoCampoImportacion === 'TEXT' &&
      asignacion.valoresAsignacion.length > 0,
  );
  return enumerada?.valoresAsignacion;
}

export function esValorPermitido(valor: unknown, permitidos: readonly ValorAsignacionImportacion[]): boolean {
  const buscado = normalizarValorPermitido(texto(valor));
  return permitidos.some((permitido) =>
    [texto(permitido.valor), permitido.nombre, ...(permitido.alias ?? [])].some(
      (forma) => normalizarValorPermitido(forma) === buscado,
    ),
  );
}

/** Whether this field's values go through the server's look-up before the preview. */
export function necesitaBusqueda(
  campo: CampoImportacion,
  guardada: AsignacionImportacion | undefined,
): boolean {
  if (!guardada) return false;
  return (
    guardada.tipo === 'EN_TABLA' || (guardada.tipo === 'EN_ORIGEN' && valoresPermitidos(campo) !== undefined)
  );
}

/** A cell of the preview, from the field's saved assignment. */
export function valorCalculado(
  guardada: AsignacionImportacion | undefined,
  fila: FilaMuestra,
  busquedas: Busquedas,
) {
  switch (guardada?.tipo) {
    case 'EN_ORIGEN':
      return fila[texto(guardada.valor)];
    case 'EN_TABLA': {
      const origen = recortar(fila[texto(guardada.valor)]);
      return busquedas.get(claveBusqueda(guardada.campo, origen))?.valorEncontrado;
    }
    case 'FIJO':
    case 'AUTOMATICO':
      return guardada.valor;
    default:
      return undefined;
  }
}

/** The first source value of the field the look-up did not find. */
export function primerNoEncontrado(
  campo: CampoImportacion,
  guardada: AsignacionImportacion,
  filas: readonly FilaMuestra[],
  busquedas: Busquedas,
): string | undefined {
  for (const fila of filas) {
    const origen = recortar(fila[texto(guardada.valor)]);
    if (origen === '') continue;
    const resultado = busquedas.get(claveBusqueda(campo.nombreInterno, origen));
    if (resultado && vacio(resultado.valorEncontrado)) return origen;
  }
  return undefined;
}

export interface ContextoComprobacion {
  campos: readonly CampoImportacion[];
  guardadas: readonly AsignacionImportacion[];
  filas: readonly FilaMuestra[];
  busquedas: Busquedas;
  nombreArchivo: string | undefined;
  formatoFecha: FormatoFecha;
  formatoNumero: FormatoNumero;
}

const guardadaDe = (contexto: ContextoComprobacion, campo: CampoImportacion) =>
  contexto.guardadas.find((guardada) => guardada.campo === campo.nombreInterno);

function mensajeVacio(campo: CampoImportacion): string {
  const linea = `${translate('EL_CAMPO_OBLIGATORIO_X_TIENE_VALORES_VACIOS', campo.nombre)}.`;
  return campo.tipoPersonalizadoValoresVacios ? `${linea}\n${campo.tipoPersonalizadoValoresVacios}` : linea;
}

const noEncontrado = (campo: CampoImportacion, guardada: AsignacionImportacion, valor: string) =>
  translate('NO_SE_HA_ENCONTRADO_X_CON_Y', campo.nombre, texto(guardada.campoTabla), valor);

/** Whether a number read for the field may have decimals: a duration given in hours may, as it is kept in minutes. */
export const admiteDecimales = (campo: CampoImportacion) =>
  campo.tipo === 'DECIMAL' || campo.asignacionActual?.unidad === 'HORAS';

/** Whether a value read from a text source (or as it came from a typed one) has a valid form. */
export function tieneFormatoValido(
  campo: CampoImportacion,
  valor: unknown,
  contexto: ContextoComprobacion,
): boolean {
  if (vacio(valor)) return true;
  if (typeof valor === 'number') return campo.tipo !== 'DATE';
  const crudo = texto(valor);
  if (campo.tipo === 'DATE') {
    if (!esOrigenTexto(contexto.nombreArchivo)) return !Number.isNaN(Date.parse(crudo));
    return leerFecha(crudo, contexto.formatoFecha) !== undefined;
  }
  const numero = esOrigenTexto(contexto.nombreArchivo)
    ? leerNumero(crudo, contexto.formatoNumero)
    : Number.isFinite(Number(crudo))
      ? Number(crudo)
      : undefined;
  if (numero === undefined) return false;
  return admiteDecimales(campo) || Number.isInteger(numero);
}

/**
 * The warning the check step shows once: for the first looked-up field with an unfound name or empty
 * values, the name not found, else the empty values with the field's own extra line.
 */
export function avisoValoresVacios(contexto: ContextoComprobacion): string | undefined {
  const { campos, filas, busquedas } = contexto;
  for (const campo of campos) {
    const guardada = guardadaDe(contexto, campo);
    if (guardada?.tipo !== 'EN_TABLA') continue;
    const perdido = primerNoEncontrado(campo, guardada, filas, busquedas);
    if (perdido !== undefined) return noEncontrado(campo, guardada, perdido);
    if (!filas.some((fila) => vacio(valorCalculado(guardada, fila, busquedas)))) continue;
    const linea = `${translate('EL_CAMPO_X_TIENE_VALORES_VACIOS', campo.nombre)}.`;
    return campo.tipoPersonalizadoValoresVacios ? `${linea}\n${campo.tipoPersonalizadoValoresVacios}` : linea;
  }
  return undefined;
}

/** The first reason the preview cannot be imported, as the check step shows it; none when it can. */
export function errorComprobacion(contexto: ContextoComprobacion): string | undefined {
  const { campos, filas, busquedas } = contexto;
  for (const campo of campos) {
    const guardada = guardadaDe(contexto, campo);
    if (!campo.obligatorio || guardada?.tipo !== 'EN_TABLA') continue;
    for (const fila of filas) {
      const origen = recortar(fila[texto(guardada.valor)]);
      const resultado = busquedas.get(claveBusqueda(campo.nombreInterno, origen));
      if (origen === '') return mensajeVacio(campo);
      if (resultado && vacio(resultado.valorEncontrado)) return noEncontrado(campo, guardada, origen);
    }
  }
  if (filas.length === 0) return `${translate('NO_HAY_DATOS_PARA_IMPORTAR')}.`;
  for (const campo of campos) {
    const guardada = guardadaDe(contexto, campo);
    if (!campo.obligatorio || !guardada || guardada.tipo === 'FIJO' || guardada.tipo === 'AUTOMATICO')
      continue;
    if (!filas.some((fila) => vacio(valorCalculado(guardada, fila, busquedas)))) continue;
    const perdido =
      guardada.tipo === 'EN_TABLA' ? primerNoEncontrado(campo, guardada, filas, busquedas) : undefined;
    return perdido !== undefined ? noEncontrado(campo, guardada, perdido) : mensajeVacio(campo);
  }
  for (const campo of campos) {
    const guardada = guardadaDe(contexto, campo);
    const permitidos = valoresPermitidos(campo);
    const tipado = campo.tipo === 'DATE' || campo.tipo === 'DECIMAL' || campo.tipo === 'INTEGER';
    if (!guardada || guardada.tipo === 'NULO' || guardada.tipo === 'EN_TABLA' || (!tipado && !permitidos))
      continue;
    const lista = permitidos?.map((permitido) => `"${permitido.nombre}"`).join(', ') ?? '';
    if (permitidos && guardada.tipo === 'EN_ORIGEN') {
      const perdido = primerNoEncontrado(campo, guardada, filas, busquedas);
      if (perdido !== undefined) {
        return translate(
          'EL_VALOR_X_DEL_CAMPO_Y_NO_COINCIDE_VALORES_PERMITIDOS',
          perdido,
          campo.nombre,
          '',
          lista,
        );
      }
    }
    for (const [posicion, fila] of filas.entries()) {
      const valor = valorCalculado(guardada, fila, busquedas);
      if (vacio(valor)) continue;
      if (permitidos) {
        if (!esValorPermitido(valor, permitidos)) {
          const registro = translate('_REGISTRO_X_DE_LA_MUESTRA', posicion + 1);
          return translate(
            'EL_VALOR_X_DEL_CAMPO_Y_NO_COINCIDE_VALORES_PERMITIDOS',
            texto(valor),
            campo.nombre,
            registro,
            lista,
          );
        }
      } else if (!tieneFormatoValido(campo, valor, contexto)) {
        return translate(
          'EL_VALOR_X_DEL_CAMPO_Y_REGISTRO_Z_NO_TIENE_FORMATO_VALIDO',
          texto(valor),
          campo.nombre,
          posicion + 1,
        );
      }
    }
  }
  return undefined;
}
