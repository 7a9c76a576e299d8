import { translate } from '../../kelo/i18n/KeloI18n';
import { Entidad } from '../../server/registros/Entidad';
import { PropiedadesExtra, TipoCampoExtra } from './PropiedadesExtra';

/** The text of each value type, as the editor offers them. */
export const TEXTO_TIPO: Record<TipoCampoExtra, string> = {
  STRING: 'TEXTO',
  INTEGER: 'ENTERO',
  DECIMAL: 'DECIMAL',
  BOOLEAN: 'SI_NO',
  DATE: 'FECHA',
};

/** One extra field a kind of record carries: its name (the key in the stored values), type and bounds. */
export class DefinicionCampo extends Entidad {
  idCampoExtra = 0;
  tipoEntidad = '';
  nombre = '';
  constante = '';
  descripcion = '';
  tipoDato: string = TipoCampoExtra.STRING;
  orden = 0;
  porDefecto = '';
  minimo = '';
  maximo = '';
  fija = false;

  override getId(): number {
    return this.idCampoExtra;
  }

  override setId(id: number): void {
    this.idCampoExtra = id;
  }

  /** Its order, its name and its type in brackets. */
  override toString(): string {
    return `${this.orden}. ${this.nombre} (${translate(TEXTO_TIPO[PropiedadesExtra.getTipoCampo(this)])})`;
  }
}
