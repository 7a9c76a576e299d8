import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFormat, KeloWeekDay, type KeloFormatRecord } from '../../kelo/util/KeloFormat';

/** A locale the application formats for: its first day of the week, separators and date pattern. */
export interface LocaleSoportado {
  /** Language and country joined by "-" ("es-ES"). */
  locale: string;
  primerDiaSemana: KeloWeekDay;
  separadorMiles: string;
  separadorDecimales: string;
  formatoFecha: string;
}

/** A language of the interface: its code in upper case and its name as the selects show it. */
export interface IdiomaQuorvia {
  codigo: string;
  nombre: string;
}

const { MONDAY, SUNDAY } = KeloWeekDay;

type Fila = [locales: string, primerDia: KeloWeekDay, miles: string, decimales: string, fecha: string];

// Locales sharing a format are listed together; the order of `ORDEN` below is what callers see.
const FORMATOS: readonly Fila[] = [
  ['es-AR es-BO es-CO es-EC es-PY es-UY es-VE', MONDAY, '.', ',', 'd/M/yy'],
  ['es-CL', MONDAY, '.', ',', 'dd-MM-yy'],
  ['es-CR', MONDAY, ' ', ',', 'd/M/yy'],
  ['es-SV es-DO', MONDAY, ',', '.', 'd/M/yy'],
  ['es-ES ca-ES eu-ES', MONDAY, '.', ',', 'dd/MM/yy'],
  ['es-GT es-HN es-NI es-PE', MONDAY, ',', '.', 'd/MM/yy'],
  ['es-MX', MONDAY, ',', '.', 'dd/MM/yy'],
  ['es-PA es-PR', MONDAY, ',', '.', 'MM/dd/yy'],
  ['es-US en-US', SUNDAY, ',', '.', 'M/d/yy'],
  ['en-CA', SUNDAY, ',', '.', 'yyyy-MM-dd'],
  ['en-GB', MONDAY, ',', '.', 'dd/MM/yy'],
  ['en-IE', MONDAY, ',', '.', 'dd/MM/yyyy'],
  ['pt-BR it-IT fr-LU', MONDAY, '.', ',', 'dd/MM/yyyy'],
  ['pt-PT fr-FR fr-MC', MONDAY, ' ', ',', 'dd/MM/yyyy'],
  ['it-CH de-CH', MONDAY, '’', '.', 'dd.MM.yyyy'],
  ['fr-BE', MONDAY, '.', ',', 'dd-MM-yy'],
  ['fr-CA', SUNDAY, ' ', ',', 'yyyy-MM-dd'],
  ['fr-CH de-AT', MONDAY, ' ', ',', 'dd.MM.yyyy'],
  ['de-DE de-BE de-IT de-LU', MONDAY, '.', ',', 'dd.MM.yyyy'],
  ['el-GR el-CY', MONDAY, '.', ',', 'd/M/yyyy'],
];

// The order of the country selects, and which locale comes first for its language.
const ORDEN = `es-AR es-BO es-CL es-CO es-CR es-EC es-SV es-ES es-GT es-HN es-MX es-NI es-PA es-PY es-PE es-PR
  es-DO es-US es-UY es-VE en-CA en-GB en-IE en-US pt-BR pt-PT it-IT it-CH fr-FR fr-BE fr-CA fr-LU fr-MC fr-CH
  de-DE de-AT de-BE de-CH de-IT de-LU el-GR el-CY ca-ES eu-ES`.split(/\s+/);

const POR_LOCALE = new Map<string, LocaleSoportado>(
  FORMATOS.flatMap(([locales, primerDiaSemana, separadorMiles, separadorDecimales, formatoFecha]) =>
    locales
      .split(' ')
      .map((locale): [string, LocaleSoportado] => [
        locale,
        { locale, primerDiaSemana, separadorMiles, separadorDecimales, formatoFecha },
      ]),
  ),
);

const LOCALES: readonly LocaleSoportado[] = ORDEN.map((locale) => POR_LOCALE.get(locale)!);

export const defaultCountryByLanguage: Readonly<Record<string, string>> = {
  es: 'ES',
  fr: 'FR',
  pt: 'PT',
  en: 'US',
  it: 'IT',
  de: 'DE',
  el: 'GR',
  ca: 'ES',
  eu: 'ES',
};

const IDIOMAS_QUORVIA: readonly IdiomaQuorvia[] = [
  { codigo: 'EN', nombre: 'English' },
  { codigo: 'ES', nombre: 'Español' },
  { codigo: 'CA', nombre: 'Català' },
  { codigo: 'DE', nombre: 'Deutsch' },
  { codigo: 'EL', nombre: 'Ελληνική' },
  { codigo: 'EU', nombre: 'Euskara' },
  { codigo: 'FR', nombre: 'Français' },
  { codigo: 'IT', nombre: 'Italiano' },
  { codigo: 'PT', nombre: 'Português' },
];

/** The message key of each country of the supported locales. */
const CLAVES_PAISES: Readonly<Record<string, string>> = {
  AR: 'ARGENTINA',
  BO: 'BOLIVIA',
  CL: 'CHILE',
  CO: 'COLOMBIA',
  CR: 'COSTA_RICA',
  EC: 'ECUADOR',
  SV: 'EL_SALVADOR',
  ES: 'ESPANA',
  GT: 'GUATEMALA',
  HN: 'HONDURAS',
  MX: 'MEXICO',
  NI: 'NICARAGUA',
  PA: 'PANAMA',
  PY: 'PARAGUAY',
  PE: 'PERU',
  PR: 'PUERTO_RICO',
  DO: 'REPUBLICA_DOMINICANA',
  US: 'ESTADOS_UNIDOS',
  UY: 'URUGUAY',
  VE: 'VENEZUELA',
  CA: 'CANADA',
  GB: 'REINO_UNIDO',
  IE: 'IRLANDA',
  BR: 'BRASIL',
  PT: 'PORTUGAL',
  IT: 'ITALIA',
  CH: 'SUIZA',
  FR: 'FRANCIA',
  BE: 'BELGICA',
  LU: 'LUXEMBURGO',
  MC: 'MONACO',
  DE: 'ALEMANIA',
  AT: 'AUSTRIA',
  GR: 'GRECIA',
  CY: 'CHIPRE',
};

/** The languages of the web edition; any other language is shown there in English. */
const IDIOMAS_WEB = ['es', 'en', 'eu', 'ca'];

/** Language and country of a locale text ("es_ES", "es-es", "es"), in lower and upper case. */
function partes(locale: string | null | undefined): [idioma: string, pais: string] {
  const [idioma = '', pais = ''] = (locale ?? '').trim().split(/[-_]/);
  return [idioma.toLowerCase(), pais.toUpperCase()];
}

function buscar(idioma: string, pais: string): LocaleSoportado | undefined {
  return POR_LOCALE.get(`${idioma}-${pais}`);
}

export function getLocalesSoportados(): readonly LocaleSoportado[] {
  return LOCALES;
}

export function getLocaleLanguage(locale: string | null | undefined): string {
  return partes(locale)[0];
}

export function getLocaleCountry(locale: string | null | undefined): string {
  return partes(locale)[1];
}

/** Whether the locale is in the table, ignoring case and "_" against "-". */
export function localeSoportado(locale: string | null | undefined): boolean {
  return buscar(...partes(locale)) !== undefined;
}

/**
 * A supported locale, as language "_" country: a language with a default country keeps its country when
 * that locale exists and takes the default one otherwise; any other language becomes English, or Spanish,
 * for its country when either exists, else "en_US".
 */
export function normalizarLocale(locale: string | null | undefined): string {
  const [idioma, pais] = partes(locale);
  const porDefecto = defaultCountryByLanguage[idioma];
  if (porDefecto) return `${idioma}_${buscar(idioma, pais) ? pais : porDefecto}`;
  for (const alternativo of ['en', 'es']) {
    if (buscar(alternativo, pais)) return `${alternativo}_${pais}`;
  }
  return 'en_US';
}

/** The countries of a language's supported locales, in the table's order. */
export function getLenguageCountrys(idioma: string | null | undefined): string[] {
  const codigo = getLocaleLanguage(idioma);
  return LOCALES.filter((l) => getLocaleLanguage(l.locale) === codigo).map((l) => getLocaleCountry(l.locale));
}

function aFormato(l: LocaleSoportado): KeloFormatRecord {
  return {
    locale: l.locale,
    firstDayOfWeek: l.primerDiaSemana,
    thousandsSeparator: l.separadorMiles,
    decimalsSeparator: l.separadorDecimales,
    dateFormat: l.formatoFecha,
  };
}

/**
 * The framework's format of a locale: the supported locale itself; for a bare language (or a country the
 * language is not supported in), the browser's country when the browser speaks that language, else the
 * language's default country, else its first locale; nothing for a language without locales.
 */
export function getLocaleFormat(locale: string | null | undefined): KeloFormatRecord | undefined {
  const [idioma, pais] = partes(locale);
  const propios = LOCALES.filter((l) => getLocaleLanguage(l.locale) === idioma);
  const navegador = KeloFormat.getBrowserLanguage() === idioma ? KeloFormat.getBrowserCountry() : '';
  const elegido =
    buscar(idioma, pais) ??
    (navegador ? buscar(idioma, navegador.toUpperCase()) : undefined) ??
    buscar(idioma, defaultCountryByLanguage[idioma] ?? '') ??
    propios[0];
  return elegido && aFormato(elegido);
}

/** The language as the web edition has it: "es", "en", "eu" and "ca" stay, any other is "en". */
export function getComprobarIdiomaWeb(idioma: string | null | undefined): string {
  const codigo = getLocaleLanguage(idioma);
  return IDIOMAS_WEB.includes(codigo) ? codigo : 'en';
}

export function getQuorviaLanguages(): readonly IdiomaQuorvia[] {
  return IDIOMAS_QUORVIA;
}

/** The country's name in the current language; "DESCONOCIDO" for a country outside the table. */
export function getCountryName(pais: string | null | undefined): string {
  return translate(CLAVES_PAISES[(pais ?? '').toUpperCase()] ?? 'DESCONOCIDO');
}

/** The country codes of the supported locales, each once, in the table's order. */
export function getPaisesSoportados(): string[] {
  return [...new Set(LOCALES.map((l) => getLocaleCountry(l.locale)))];
}
