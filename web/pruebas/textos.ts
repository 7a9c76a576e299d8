import { KeloI18n } from '../kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../kelo/i18n/keloMessagesEs';
import { CargadorIdiomas } from '../recursos/textos/CargadorIdiomas';
import { cargadoresMarco, textosInicio } from '../recursos/textos/cargadoresIdiomas';
import { textosEscritorio } from '../recursos/textos/escritorio/textos';
import { textosGenerales } from '../recursos/textos/textos';
import type { TextosModulo } from '../recursos/textos/TextosModulo';

export { CLAVES_CALENDARIO } from '../server/preferencias/idiomas';

/** Each part's texts (its folder's textos/textos.ts), as the program adds them with the session. */
const partes = import.meta.glob<Record<string, TextosModulo>>('../*/textos/textos.ts', { eager: true });

/** The parts of the application that bring texts of their own, by the name of their folder. */
export const PARTES_CON_TEXTOS: readonly { nombre: string; textos: TextosModulo }[] = Object.entries(partes)
  .filter(([ruta]) => !ruta.startsWith('../recursos/'))
  .flatMap(([ruta, modulo]) =>
    Object.values(modulo).map((textos) => ({ nombre: ruta.split('/')[1], textos })),
  );

/** The general texts: the start's and the login's, those loaded once the login shows, and the session's. */
export const TEXTOS_GENERALES: readonly TextosModulo[] = [textosInicio, textosGenerales, textosEscritorio];

/** The texts of every part of the application: the general ones, then each part's. */
export const TEXTOS_APLICACION: readonly TextosModulo[] = [
  ...TEXTOS_GENERALES,
  ...PARTES_CON_TEXTOS.map((parte) => parte.textos),
];

/** The application's whole Spanish table. */
export const textosEs: Record<string, string> = Object.assign({}, ...TEXTOS_APLICACION.map((t) => t.es));

/** The Spanish texts, the framework's and the application's, as the program loads them. */
export function cargarTextosEs(): void {
  KeloI18n.loadTranslation({ language: 'es', messages: { ...keloMessagesEs, ...textosEs } }, true);
}

/** A loader of the application's texts, as the start builds it, apart from the program's own. */
export function cargadorAplicacion(): CargadorIdiomas {
  const cargador = new CargadorIdiomas(textosInicio.es, textosInicio.traducciones, cargadoresMarco);
  for (const textos of TEXTOS_APLICACION.slice(1)) cargador.agregar(textos);
  return cargador;
}
