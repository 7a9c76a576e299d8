import { translate } from '../kelo/i18n/KeloI18n';
import { PruebaPresencia } from './entidades/PruebaPresencia';
import { TipoPruebaPresencia } from './entidades/TipoPruebaPresencia';
import { ValidadorDirecciones } from './ValidadorDirecciones';

/** The kinds the presence-check editor offers, in its order. */
export const TIPOS_EDITABLES = [
  TipoPruebaPresencia.IP_ESTATICA,
  TipoPruebaPresencia.IP_DINAMICA,
  TipoPruebaPresencia.GPS,
] as const;

/** Why a check cannot be accepted: the title and text of the warning. */
export interface MotivoRechazo {
  titulo: string;
  texto: string;
}

/** The check as the editor answers it: a GPS check carries only its circle, the others only their value. */
export function pruebaResultado(prueba: PruebaPresencia): PruebaPresencia {
  const resultado = new PruebaPresencia(prueba);
  if (resultado.tipoPruebaPresencia === TipoPruebaPresencia.GPS) resultado.valor = '';
  else Object.assign(resultado, { latitud: 0, longitud: 0, radio: 0 });
  return resultado;
}

/** None when the check can be accepted as it stands. */
export function motivoRechazo(prueba: PruebaPresencia): MotivoRechazo | undefined {
  const mal = { titulo: translate('ATENCION'), texto: translate('LA_DIRECCION_NO_ESTA_BIEN_INDICADA') };
  switch (prueba.tipoPruebaPresencia) {
    case TipoPruebaPresencia.IP_ESTATICA:
      return ValidadorDirecciones.esDireccionIP(prueba.valor.trim()) ? undefined : mal;
    case TipoPruebaPresencia.IP_DINAMICA:
      return ValidadorDirecciones.tieneFormatoURLValido(prueba.valor) ? undefined : mal;
    case TipoPruebaPresencia.GPS: {
      const valida = prueba.getCoordenadasDefinidas() && prueba.radio > 0;
      if (valida) return undefined;
      const texto = `${translate('PARAMETROS_GPS_INCORRECTOS')}.\n${translate('REVISE_LOS_DATOS')}`;
      return { titulo: translate('ATENCION'), texto };
    }
    default:
      return { titulo: translate('ERROR'), texto: translate('DATOS_INCOMPLETOS') };
  }
}

/**
 * The editor holds changes: for a stored check, its kind, value, position or radius differ from those it
 * was opened with (the radius too, so that a new margin alone is not lost); for a new one, a value typed.
 */
export function pruebaCambiada(original: PruebaPresencia | undefined, actual: PruebaPresencia): boolean {
  if (!original) return actual.valor.trim() !== '';
  return (
    original.tipoPruebaPresencia !== actual.tipoPruebaPresencia ||
    original.valor !== actual.valor ||
    original.latitud !== actual.latitud ||
    original.longitud !== actual.longitud ||
    original.radio !== actual.radio
  );
}
