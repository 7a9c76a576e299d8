import { KeloI18n } from '../../kelo/i18n/KeloI18n';

interface TextosNoDisponible {
  titulo: string;
  texto: string;
}

// The stand-in goes away screen by screen as the real panels arrive, so its two texts stay beside it
// instead of in the application's tables.
const TEXTOS: Record<string, TextosNoDisponible> = {
  es: { titulo: 'Pantalla no disponible', texto: 'Esta pantalla aún no está disponible.' },
  en: { titulo: 'Screen not available', texto: 'This screen is not available yet.' },
  ca: { titulo: 'Pantalla no disponible', texto: 'Aquesta pantalla encara no està disponible.' },
  de: { titulo: 'Ansicht nicht verfügbar', texto: 'Diese Ansicht ist noch nicht verfügbar.' },
  el: { titulo: 'Η οθόνη δεν είναι διαθέσιμη', texto: 'Αυτή η οθόνη δεν είναι ακόμη διαθέσιμη.' },
  eu: { titulo: 'Pantaila ez dago erabilgarri', texto: 'Pantaila hau ez dago oraindik erabilgarri.' },
  fr: { titulo: 'Écran non disponible', texto: "Cet écran n'est pas encore disponible." },
  it: { titulo: 'Schermata non disponibile', texto: 'Questa schermata non è ancora disponibile.' },
  pt: { titulo: 'Ecrã não disponível', texto: 'Este ecrã ainda não está disponível.' },
};

/** The texts in the language loaded (its first two letters), English for any other. */
export function textosNoDisponible(): TextosNoDisponible {
  const idioma = KeloI18n.getLoadedLanguage().slice(0, 2).toLowerCase();
  return TEXTOS[idioma] ?? TEXTOS.en;
}
