import { KeloI18n, translate } from '../../kelo/i18n/KeloI18n';
import { convertDate, type KeloDateInput } from '../../kelo/util/KeloDateText';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloNumberOptions } from '../../kelo/util/KeloNumberOptions';
import { CLAVES_INICIALES_DIAS } from './idiomas';

/** How time-sheet quantities are shown and typed (HORA_DE_FIN is shown and typed as hours and minutes). */
export type FormatoPartes = 'HORAS' | 'HORAS_Y_MINUTOS' | 'MINUTOS' | 'HORA_DE_FIN';

const DIAS = ['DOMINGO', 'LUNES', 'MARTES', 'MIERCOLES', 'JUEVES', 'VIERNES', 'SABADO'];
const MESES = [
  'ENERO', 'FEBRERO', 'MARZO', 'ABRIL', 'MAYO', 'JUNIO',
  'JULIO', 'AGOSTO', 'SEPTIEMBRE', 'OCTUBRE', 'NOVIEMBRE', 'DICIEMBRE',
]; // prettier-ignore

const NUMEROS = { showThousandsSeparator: true, blanckValue: undefined };

const formateadores = new Map<string, Intl.DateTimeFormat>();

function intl(locale: string, opciones: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  const clave = `${locale}|${JSON.stringify(opciones)}`;
  let formateador = formateadores.get(clave);
  if (!formateador) {
    formateador = new Intl.DateTimeFormat(locale, opciones);
    formateadores.set(clave, formateador);
  }
  return formateador;
}

/** The date of a value; an invalid or missing one gives nothing, so callers show an empty text. */
function fechaDe(valor: KeloDateInput): Date | undefined {
  const fecha = convertDate(valor);
  return fecha && !Number.isNaN(fecha.getTime()) ? fecha : undefined;
}

const minusculas = (clave: string) => translate(clave).toLowerCase();

/** Numbers, dates and time-sheet quantities in the user's locale. */
export class Formato {
  static getIntegerFormat(over?: KeloNumberOptions): KeloNumberOptions {
    return KeloFormat.getIntegerFormat({ ...NUMEROS, ...over });
  }

  static getDecimalFormat(over?: KeloNumberOptions): KeloNumberOptions {
    return KeloFormat.getDecimalFormat({ ...NUMEROS, ...over });
  }

  static getCurrencyFormat(over?: KeloNumberOptions): KeloNumberOptions {
    return KeloFormat.getDecimalFormat({
      ...NUMEROS,
      fixedDecimals: true,
      accountingNotation: true,
      ...over,
    });
  }

  /** The options of a currency number box. */
  static getCurrencyOptions(over?: KeloNumberOptions): KeloNumberOptions {
    return Formato.getCurrencyFormat(over);
  }

  static moneda(n: number | null | undefined): string {
    return KeloFormat.formatNum(n, 'N2');
  }

  static entero(n: number | null | undefined): string {
    return KeloFormat.formatNum(n, 'N0');
  }

  static decimal(n: number | null | undefined, decimales = 2): string {
    return KeloFormat.formatNum(n, `N${decimales}`);
  }

  static fecha(fecha: KeloDateInput, formato?: string): string {
    return KeloFormat.formatDate(fecha, formato);
  }

  /**
   * The locale in use as the platform's date formatting takes it ("es-ES"); nothing for Basque, whose
   * names and word order come from the application's own texts.
   */
  static getLocaleIntl(): string | undefined {
    const locale = KeloFormat.getIntlLocale();
    return locale && !locale.toLowerCase().startsWith('eu') ? locale : undefined;
  }

  /**
   * The locale day and month names are written in: they follow the language the texts are shown in,
   * which may differ from the format locale (English texts with Spanish number and date formats). The
   * format locale serves when it is of that language, so its regional variant is kept.
   */
  static getLocaleNombres(): string | undefined {
    const idioma = KeloI18n.getLoadedLanguage().toLowerCase();
    if (idioma.startsWith('eu')) return undefined;
    const locale = Formato.getLocaleIntl();
    if (locale && locale.toLowerCase().split('-')[0] === idioma) return locale;
    try {
      return Intl.getCanonicalLocales(idioma)[0];
    } catch {
      return locale;
    }
  }

  /** The weekday's name in lower case, or its initial when short (upper case). */
  static diaSemana(fecha: KeloDateInput, corto = false): string {
    const d = fechaDe(fecha);
    if (!d) return '';
    const locale = Formato.getLocaleNombres();
    if (locale) return intl(locale, { weekday: corto ? 'narrow' : 'long' }).format(d);
    return corto ? translate(CLAVES_INICIALES_DIAS[d.getDay()]) : minusculas(DIAS[d.getDay()]);
  }

  /** The month's name in lower case, or its short form. */
  static mes(fecha: KeloDateInput, corto = false): string {
    const d = fechaDe(fecha);
    if (!d) return '';
    const locale = Formato.getLocaleNombres();
    if (locale) return intl(locale, { month: corto ? 'short' : 'long' }).format(d);
    const nombre = minusculas(MESES[d.getMonth()]);
    return corto ? `${nombre.slice(0, 3)}.` : nombre;
  }

  /** Day and month ("5 de marzo", "martxoaren 5a"), with the year when asked. */
  static diaMes(fecha: KeloDateInput, conAnio = false): string {
    const d = fechaDe(fecha);
    if (!d) return '';
    const locale = Formato.getLocaleNombres();
    if (locale) {
      const anio = conAnio ? { year: 'numeric' as const } : {};
      return intl(locale, { day: 'numeric', month: 'long', ...anio }).format(d);
    }
    const diaMes = `${minusculas(MESES[d.getMonth()])}ren ${d.getDate()}a`;
    return conAnio ? `${d.getFullYear()}(e)ko ${diaMes}` : diaMes;
  }

  /** Day, month and weekday, with the year when asked. */
  static fechaConDiaSemana(fecha: KeloDateInput, conAnio = false): string {
    const d = fechaDe(fecha);
    if (!d) return '';
    const locale = Formato.getLocaleNombres();
    if (locale) {
      const anio = conAnio ? { year: 'numeric' as const } : {};
      return intl(locale, { weekday: 'long', day: 'numeric', month: 'long', ...anio }).format(d);
    }
    return `${Formato.diaMes(d, conAnio)}, ${Formato.diaSemana(d)}`;
  }

  /** Minutes as hours and minutes ("1:30"). */
  static tiempo(minutos: number | null | undefined): string {
    return KeloFormat.formatTime(minutos);
  }

  /** A time-sheet quantity: hours with up to two decimals, hours and minutes, or whole minutes. */
  static partes(minutos: number | null | undefined, formato: FormatoPartes | string): string {
    if (typeof minutos !== 'number' || Number.isNaN(minutos)) return '';
    switch (formato) {
      case 'HORAS':
        return KeloFormat.formatNum(minutos / 60, '0.##');
      case 'MINUTOS':
        return Formato.entero(minutos);
      default:
        return KeloFormat.formatTime(minutos);
    }
  }

  static unidadPartes(formato: FormatoPartes | string): string {
    if (formato === 'HORAS') return 'h';
    return formato === 'MINUTOS' ? 'min' : '';
  }

  static partesConUnidad(minutos: number | null | undefined, formato: FormatoPartes | string): string {
    const cantidad = Formato.partes(minutos, formato);
    const unidad = Formato.unidadPartes(formato);
    return unidad && cantidad ? `${cantidad} ${unidad}` : cantidad;
  }

  /**
   * Minutes from a typed quantity: hours ("1,5" and "1.5" are 90), whole minutes, or hours and minutes
   * split at ":", "." or "," ("2:05" is 125; "-1:30" is -90). A blank text, or one that is not a number,
   * is 0.
   */
  static parsePartes(texto: string | null | undefined, formato: FormatoPartes | string): number {
    const limpio = (texto ?? '').trim();
    if (limpio === '') return 0;
    switch (formato) {
      case 'HORAS': {
        const horas = Number(limpio.replace(',', '.'));
        return Number.isFinite(horas) ? Math.round(horas * 60) || 0 : 0;
      }
      case 'MINUTOS':
        return Number.parseInt(limpio, 10) || 0;
      default: {
        const negativo = limpio.startsWith('-');
        const [horas, minutos] = limpio
          .replace(/^-/, '')
          .split(/[:.,]/)
          .map((parte) => Number.parseInt(parte, 10) || 0);
        const total = 60 * horas + (minutos ?? 0);
        return negativo ? -total : total;
      }
    }
  }

  /** Minutes rounded to the nearest multiple of the step; a step of 1 or less gives whole minutes. */
  static redondearPartes(minutos: number, paso: number): number {
    const redondeado = paso > 1 ? Math.round(minutos / paso) * paso : Math.round(minutos);
    return redondeado || 0;
  }
}
