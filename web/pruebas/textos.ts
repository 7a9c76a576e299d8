import { KeloI18n } from '../kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../kelo/i18n/keloMessagesEs';
import { CargadorIdiomas } from '../recursos/textos/CargadorIdiomas';
import { textosInicio } from '../recursos/textos/cargadoresIdiomas';
import type { TextosModulo } from '../recursos/textos/TextosModulo';

/** Each part's texts (its folder's textos/textos.ts), as the program adds them with the session. */
const partes = import.meta.glob<Record<string, TextosModulo>>('../*/textos/textos.ts', { eager: true });

/** The texts of every part of the application: the start's, then each part's (the general ones among them). */
export const TEXTOS_APLICACION: readonly TextosModulo[] = [
  textosInicio,
  ...Object.values(partes).flatMap((modulo) => Object.values(modulo)),
];

/** The application's whole Spanish table. */
export const textosEs: Record<string, string> = Object.assign({}, ...TEXTOS_APLICACION.map((t) => t.es));

/** The Spanish texts, the framework's and the application's, as the program loads them. */
export function cargarTextosEs(): void {
  KeloI18n.loadTranslation({ language: 'es', messages: { ...keloMessagesEs, ...textosEs } }, true);
}

/** A loader of the application's texts, as the start builds it, apart from the program's own. */
export function cargadorAplicacion(): CargadorIdiomas {
  const cargador = new CargadorIdiomas(textosInicio.es, textosInicio.traducciones);
  for (const textos of TEXTOS_APLICACION.slice(1)) cargador.agregar(textos);
  return cargador;
}
