import { KeloDate } from '../../kelo/util/KeloDate';

/** The value types of an extra field. */
export const TipoCampoExtra = {
  STRING: 'STRING',
  INTEGER: 'INTEGER',
  DECIMAL: 'DECIMAL',
  BOOLEAN: 'BOOLEAN',
  DATE: 'DATE',
} as const;
export type TipoCampoExtra = (typeof TipoCampoExtra)[keyof typeof TipoCampoExtra];

/** What the codec reads of an extra-field definition. */
export interface CampoExtra {
  nombre: string;
  tipoDato?: string | null;
  porDefecto?: string | null;
}

export type ValorExtra = string | number | boolean | null;
export type Propiedades = Record<string, ValorExtra>;

/** The separators of what the user types. */
export interface SeparadoresNumero {
  miles: string;
  decimal: string;
}

const TIPOS = new Set<string>(Object.values(TipoCampoExtra));
const FECHA = /^\d{4}-\d{2}-\d{2}$/;

const esObjeto = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/**
 * A number from a stored text. Stored values do not depend on who reads them: "1.234" is one point two
 * three four for everyone; a decimal comma (older stored values) reads as a point.
 */
function numeroGuardado(texto: string, entero: boolean): number {
  const limpio = texto.trim().replace(',', '.');
  if (limpio === '') return Number.NaN;
  return entero ? Number.parseInt(limpio, 10) : Number.parseFloat(limpio);
}

/**
 * The codec of the `propiedadesExtra` JSON text that people, clients, cost centres and activities carry:
 * an object whose keys are the field names and whose values are typed by the field's definition.
 */
export class PropiedadesExtra {
  /** An object from a JSON text of an object, or the object itself; nothing for anything else. */
  static parse(valor: unknown): Propiedades | undefined {
    if (esObjeto(valor)) return valor as Propiedades;
    if (typeof valor !== 'string' || valor.trim() === '') return undefined;
    try {
      const objeto: unknown = JSON.parse(valor);
      return esObjeto(objeto) ? (objeto as Propiedades) : undefined;
    } catch {
      return undefined;
    }
  }

  /** Nothing for null or an empty object; the JSON text of an object; a text as it is (an invalid one unchanged). */
  static serializar(valor: unknown): string | undefined {
    if (valor === null || valor === undefined) return undefined;
    if (typeof valor === 'string') return valor.trim() === '' ? undefined : valor;
    if (esObjeto(valor)) return Object.keys(valor).length ? JSON.stringify(valor) : undefined;
    return undefined;
  }

  /** One entry per field: the stored value normalised, else the field's default; undefined keys dropped. */
  static completar(valor: unknown, campos: readonly CampoExtra[]): Propiedades {
    const guardadas = PropiedadesExtra.parse(valor) ?? {};
    return Object.fromEntries(
      campos.map((campo) => [
        campo.nombre,
        Object.hasOwn(guardadas, campo.nombre)
          ? PropiedadesExtra.normalizarValorCampo(campo, guardadas[campo.nombre])
          : PropiedadesExtra.getValorPorDefectoCampo(campo),
      ]),
    );
  }

  /** A copy of the record with its `propiedadesExtra` completed (with fields) or serialised; absent when empty. */
  static serializarEntidad<T extends { propiedadesExtra?: unknown }>(
    entidad: T,
    campos: readonly CampoExtra[] = [],
  ): T {
    const copia = { ...entidad };
    const texto = campos.length
      ? PropiedadesExtra.serializar(PropiedadesExtra.completar(entidad.propiedadesExtra, campos))
      : PropiedadesExtra.serializar(entidad.propiedadesExtra);
    if (texto === undefined) delete copia.propiedadesExtra;
    else copia.propiedadesExtra = texto;
    return copia;
  }

  static getValor(props: Propiedades | undefined, nombre: string): ValorExtra | undefined {
    return props?.[nombre];
  }

  static getString(props: Propiedades | undefined, nombre: string, porDefecto = ''): string {
    const v = props?.[nombre];
    return v === undefined || v === null ? porDefecto : String(v);
  }

  static getBoolean(props: Propiedades | undefined, nombre: string, porDefecto = false): boolean {
    return PropiedadesExtra.toBoolean(props?.[nombre], porDefecto);
  }

  static getInteger(props: Propiedades | undefined, nombre: string, porDefecto = 0): number {
    return PropiedadesExtra.toInteger(props?.[nombre], porDefecto);
  }

  static getNumber(props: Propiedades | undefined, nombre: string, porDefecto = 0): number {
    return PropiedadesExtra.toNumber(props?.[nombre], porDefecto);
  }

  static getDateString(props: Propiedades | undefined, nombre: string): string | undefined {
    const v = props?.[nombre];
    return typeof v === 'string' && FECHA.test(v.trim()) ? v.trim() : undefined;
  }

  static getDate(props: Propiedades | undefined, nombre: string): Date | undefined {
    const texto = PropiedadesExtra.getDateString(props, nombre);
    return KeloDate.parseDate(texto);
  }

  /** Default for null or an empty text; a number is true only for 1; a text for "true" (any case) or "1". */
  static toBoolean(v: unknown, porDefecto = false): boolean {
    if (v === null || v === undefined || (typeof v === 'string' && v.trim() === '')) return porDefecto;
    if (typeof v === 'boolean') return v;
    if (typeof v === 'number') return v === 1;
    const texto = String(v).trim().toLowerCase();
    return texto === 'true' || texto === '1';
  }

  /** A stored integer (a number is truncated); the default when it is not one. */
  static toInteger(v: unknown, porDefecto = 0): number {
    const n =
      typeof v === 'number' ? Math.trunc(v) : typeof v === 'string' ? numeroGuardado(v, true) : Number.NaN;
    return Number.isFinite(n) ? n : porDefecto;
  }

  /** A stored decimal number; the default when it is not one. */
  static toNumber(v: unknown, porDefecto = 0): number {
    const n = typeof v === 'number' ? v : typeof v === 'string' ? numeroGuardado(v, false) : Number.NaN;
    return Number.isFinite(n) ? n : porDefecto;
  }

  /**
   * A number the user typed with their own separators (thousands removed, decimal made a point); the
   * default when it is not one.
   */
  static numeroTecleado(
    texto: string,
    separadores: SeparadoresNumero,
    entero = false,
    porDefecto = 0,
  ): number {
    let limpio = texto.trim();
    if (separadores.miles) limpio = limpio.split(separadores.miles).join('');
    if (separadores.decimal && separadores.decimal !== '.') limpio = limpio.replace(separadores.decimal, '.');
    return entero
      ? PropiedadesExtra.toInteger(limpio, porDefecto)
      : PropiedadesExtra.toNumber(limpio, porDefecto);
  }

  static getTipoCampo(campo: CampoExtra): TipoCampoExtra {
    const tipo = String(campo.tipoDato ?? '').toUpperCase();
    return TIPOS.has(tipo) ? (tipo as TipoCampoExtra) : TipoCampoExtra.STRING;
  }

  static getValorNuloCampo(campo: CampoExtra): ValorExtra {
    switch (PropiedadesExtra.getTipoCampo(campo)) {
      case TipoCampoExtra.INTEGER:
      case TipoCampoExtra.DECIMAL:
        return 0;
      case TipoCampoExtra.BOOLEAN:
        return false;
      case TipoCampoExtra.DATE:
        return null;
      default:
        return '';
    }
  }

  static getValorPorDefectoCampo(campo: CampoExtra): ValorExtra {
    const porDefecto = campo.porDefecto ?? '';
    switch (PropiedadesExtra.getTipoCampo(campo)) {
      case TipoCampoExtra.INTEGER:
        return PropiedadesExtra.toInteger(porDefecto);
      case TipoCampoExtra.DECIMAL:
        return PropiedadesExtra.toNumber(porDefecto);
      case TipoCampoExtra.BOOLEAN:
        return PropiedadesExtra.toBoolean(porDefecto);
      case TipoCampoExtra.DATE:
        return null;
      default:
        return porDefecto;
    }
  }

  /** The value as the field's type; null or an empty text give the type's null value when `vacioANulo`. */
  static normalizarValorCampo(campo: CampoExtra, v: unknown, vacioANulo = true): ValorExtra {
    if (vacioANulo && (v === null || v === undefined || v === ''))
      return PropiedadesExtra.getValorNuloCampo(campo);
    switch (PropiedadesExtra.getTipoCampo(campo)) {
      case TipoCampoExtra.INTEGER:
        return PropiedadesExtra.toInteger(v);
      case TipoCampoExtra.DECIMAL:
        return PropiedadesExtra.toNumber(v);
      case TipoCampoExtra.BOOLEAN:
        return PropiedadesExtra.toBoolean(v);
      case TipoCampoExtra.DATE:
        if (v instanceof Date) return KeloDate.formatDateWS(v);
        return typeof v === 'string' && FECHA.test(v.trim()) ? v.trim() : null;
      default:
        return v === null || v === undefined ? '' : String(v);
    }
  }
}
