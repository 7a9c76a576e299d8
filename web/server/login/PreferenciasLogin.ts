/** A language of the interface: its code (upper case) and its name as the selects show it. */
export interface IdiomaLogin {
  codigo: string;
  nombre: string;
}

/**
 * What the login page needs of the user preferences: the login locale kept across runs, the languages
 * and their countries, and the application of a language or a locale. The preferences module fills it
 * when the application starts (`preferenciasLoginRegistry.register`).
 */
export interface PreferenciasLogin {
  /** The locale the login starts with, language "_" country. */
  getLocaleInicioSesion(): string;
  guardarLocaleInicioSesion(locale: string): void;
  getQuorviaLanguages(): readonly IdiomaLogin[];
  /** The country codes of a language, in the order the select shows them. */
  getLenguageCountrys(idioma: string): readonly string[];
  getCountryName(pais: string): string;
  readonly defaultCountryByLanguage: Readonly<Record<string, string>>;
  setQuorviaLanguage(idioma: string): Promise<boolean>;
  aplicarPreferencias(): Promise<void>;
  /** The locale of the `preferencias` slice, language "_" country. */
  getLocalePreferencias(): string;
  /** Sets the locale in the `preferencias` slice (nothing is sent to the server). */
  setLocalePreferencias(locale: string): void;
}

let registradas: PreferenciasLogin | undefined;

export const preferenciasLoginRegistry = {
  register(preferencias: PreferenciasLogin): void {
    registradas = preferencias;
  },
  get(): PreferenciasLogin {
    if (!registradas) throw new Error('Preferencias del login no registradas.');
    return registradas;
  },
};
