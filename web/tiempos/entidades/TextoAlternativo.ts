import { Entidad } from '../../server/registros/Entidad';

/** The nouns a company may rename, each per language. */
export const TipoTextoAlternativo = {
  CLIENTE: 'CLIENTE',
  CENTRO_COSTE: 'CENTRO_COSTE',
  ACTIVIDAD: 'ACTIVIDAD',
  ETIQUETA: 'ETIQUETA',
} as const;
export type TipoTextoAlternativo = (typeof TipoTextoAlternativo)[keyof typeof TipoTextoAlternativo];

/**
 * One renamed noun in one language. Its key is the pair of noun and language, not an id: of the base
 * record it takes only the copy, the deep comparison and the update.
 */
export class TextoAlternativo extends Entidad {
  id?: { codigo: TipoTextoAlternativo; idioma: string };
  singular = '';
  plural = '';

  constructor(datos?: Partial<TextoAlternativo> | null) {
    super();
    if (datos) this.update(datos);
  }
}
