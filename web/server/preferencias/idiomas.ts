import { KeloI18n } from '../../kelo/i18n/KeloI18n';
import type { CargadorIdiomas } from '../../recursos/textos/CargadorIdiomas';
import { cargadorIdiomas } from '../../recursos/textos/cargadoresIdiomas';

/** The application's translation loader: Spanish built in, the other eight languages on demand. */
export const IDIOMAS = cargadorIdiomas;

const MESES = [
  ['ENERO', 'JANUARY'], ['FEBRERO', 'FEBRUARY'], ['MARZO', 'MARCH'], ['ABRIL', 'APRIL'],
  ['MAYO', 'MAY'], ['JUNIO', 'JUNE'], ['JULIO', 'JULY'], ['AGOSTO', 'AUGUST'],
  ['SEPTIEMBRE', 'SEPTEMBER'], ['OCTUBRE', 'OCTOBER'], ['NOVIEMBRE', 'NOVEMBER'], ['DICIEMBRE', 'DECEMBER'],
] as const; // prettier-ignore

/** Monday to Sunday: the framework's one-letter key, the application's abbreviation and day name. */
const DIAS = [
  ['MONDAY_AB1', 'LUN', 'LUNES'],
  ['TUESDAY_AB1', 'MAR', 'MARTES'],
  ['WEDNESDAY_AB1', 'MIE', 'MIERCOLES'],
  ['THURSDAY_AB1', 'JUE', 'JUEVES'],
  ['FRIDAY_AB1', 'VIE', 'VIERNES'],
  ['SATURDAY_AB1', 'SAB', 'SABADO'],
  ['SUN_AB1', 'DOM', 'DOMINGO'],
] as const;

/** The framework's calendar keys, which a language other than Spanish and English fills from its own names. */
export const CLAVES_CALENDARIO: readonly string[] = [
  ...MESES.map(([, clave]) => clave),
  ...DIAS.map(([clave]) => clave),
];

/** The framework's weekday keys from Sunday (0) to Saturday (6), as `Date.getDay` counts. */
export const CLAVES_INICIALES_DIAS = ['SUN_AB1', ...DIAS.slice(0, 6).map(([clave]) => clave)];

/** Languages whose calendar texts are the framework's own. */
const CON_CALENDARIO_PROPIO = ['ES', 'EN'];

/** Upper case by the language's rules (Greek drops its accents); by the general rules for an unknown code. */
function mayusculas(texto: string, idioma: string): string {
  try {
    return texto.toLocaleUpperCase(idioma || undefined);
  } catch {
    return texto.toUpperCase();
  }
}

/**
 * The weekday initials of a language, Monday first: the shortest upper-case beginnings of its own day
 * abbreviations that tell the seven days apart (Catalan "Dl", "Dt", "Dc" give "DL", "DT", "DC"). Without
 * all seven abbreviations, the first letter of each day name.
 */
export function inicialesDias(mensajes: Readonly<Record<string, string>>, idioma = ''): string[] {
  const abreviaturas = DIAS.map(([, abreviatura]) => mensajes[abreviatura]?.trim() ?? '');
  if (abreviaturas.some((a) => a === '')) {
    return DIAS.map(([, , nombre]) => mayusculas((mensajes[nombre] ?? '').charAt(0), idioma));
  }
  const completas = abreviaturas.map((a) => mayusculas(a.replace(/\.$/, ''), idioma));
  const largo = Math.max(...completas.map((a) => a.length));
  for (let n = 1; n < largo; n++) {
    const iniciales = completas.map((a) => a.slice(0, n));
    if (new Set(iniciales).size === iniciales.length) return iniciales;
  }
  return completas;
}

/** The framework's calendar keys filled from the application's Spanish-named keys of the same language. */
function textosCalendario(
  mensajes: Readonly<Record<string, string>>,
  idioma: string,
): Record<string, string> {
  const textos: Record<string, string> = {};
  for (const [mes, clave] of MESES) if (mensajes[mes]) textos[clave] = mensajes[mes];
  inicialesDias(mensajes, idioma).forEach((inicial, i) => {
    if (inicial) textos[DIAS[i][0]] = inicial;
  });
  return textos;
}

const oyentes = new Set<(idioma: string) => void>();

/**
 * Calls `oyente` with the language code (upper case) after every application of a language, also when
 * only its late tables arrived; answers the function that stops it.
 */
export function escucharIdiomaAplicado(oyente: (idioma: string) => void): () => void {
  oyentes.add(oyente);
  return () => oyentes.delete(oyente);
}

/**
 * Applies what is loaded of the language's translation at once, replacing the previous texts; false when
 * there is nothing to apply (no language).
 */
export function aplicarIdioma(idioma: string, cargador: CargadorIdiomas = IDIOMAS): boolean {
  const traduccion = cargador.getTraduccion(idioma);
  if (!traduccion) return false;
  if (!CON_CALENDARIO_PROPIO.includes(traduccion.language)) {
    Object.assign(
      traduccion.messages,
      textosCalendario(traduccion.messages, traduccion.language.toLowerCase()),
    );
  }
  KeloI18n.loadTranslation(traduccion, true);
  for (const oyente of [...oyentes]) oyente(traduccion.language);
  return true;
}

let idiomaPedido: string | undefined;

/**
 * Shows the language at once with what is loaded, then loads the tables it still needs and applies it
 * again, unless another language was asked for in the meantime. False when there is no language.
 */
export async function setQuorviaLanguage(
  idioma: string | null | undefined,
  cargador: CargadorIdiomas = IDIOMAS,
): Promise<boolean> {
  const codigo = (idioma ?? '').toLowerCase();
  idiomaPedido = codigo;
  if (!aplicarIdioma(codigo, cargador)) return false;
  if (cargador.estaCargado(codigo)) return true;
  await cargador.cargar(codigo);
  if (idiomaPedido === codigo) aplicarIdioma(codigo, cargador);
  return true;
}
