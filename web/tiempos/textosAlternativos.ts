import { TipoTextoAlternativo, TextoAlternativo } from './entidades/TextoAlternativo';

/** A noun's two forms as the form holds them. */
export interface FormasNombre {
  singular: string;
  plural: string;
}

export type CamposTextos = Partial<Record<TipoTextoAlternativo, FormasNombre>>;

/** The nouns in the order they are shown and saved; the tag only while tags are used. */
export function codigosTextos(conEtiquetas: boolean): TipoTextoAlternativo[] {
  const T = TipoTextoAlternativo;
  return [T.CENTRO_COSTE, T.ACTIVIDAD, T.CLIENTE, ...(conEtiquetas ? [T.ETIQUETA] : [])];
}

const mismoIdioma = (a: string | undefined, b: string) => (a ?? '').toLowerCase() === b.toLowerCase();
const relleno = (t: string | undefined) => (t ?? '').trim() !== '';

/** The languages (lower case) where some noun has a text. */
export function idiomasConTextos(textos: readonly TextoAlternativo[]): string[] {
  const idiomas = textos
    .filter((t) => t.id && (relleno(t.singular) || relleno(t.plural)))
    .map((t) => t.id!.idioma.toLowerCase());
  return [...new Set(idiomas)].sort();
}

/** The stored texts of a language, found whatever the case of its code. */
export function camposDe(textos: readonly TextoAlternativo[], idioma: string): CamposTextos {
  const campos: CamposTextos = {};
  for (const t of textos)
    if (t.id && mismoIdioma(t.id.idioma, idioma))
      campos[t.id.codigo] = { singular: t.singular, plural: t.plural };
  return campos;
}

/** The records saved for a language: every noun shown, its texts trimmed. */
export function registrosTextos(
  idioma: string,
  campos: CamposTextos,
  conEtiquetas: boolean,
): TextoAlternativo[] {
  return codigosTextos(conEtiquetas).map(
    (codigo) =>
      new TextoAlternativo({
        id: { codigo, idioma },
        singular: (campos[codigo]?.singular ?? '').trim(),
        plural: (campos[codigo]?.plural ?? '').trim(),
      }),
  );
}

/** A field differs, ignoring case, from its stored text, or is filled where nothing is stored. */
export function textosCambiados(
  campos: CamposTextos,
  guardados: CamposTextos,
  conEtiquetas: boolean,
): boolean {
  return codigosTextos(conEtiquetas).some((codigo) =>
    (['singular', 'plural'] as const).some((forma) => {
      const valor = campos[codigo]?.[forma] ?? '';
      const guardado = guardados[codigo]?.[forma];
      return guardado === undefined ? relleno(valor) : valor.toLowerCase() !== guardado.toLowerCase();
    }),
  );
}
