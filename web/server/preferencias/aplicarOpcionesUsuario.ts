import { KeloWeekDay } from '../../kelo/util/KeloFormat';
import type { OpcionUsuarioServidor } from '../core/AbsServicioCore';
import type { EstadoPreferencias } from './EstadoPreferencias';
import { OpcionUsuarioClave as C } from './OpcionUsuario';

/** A weekday as the option holds it: its number (1 Monday to 7 Sunday) or its name. */
export function leerDiaSemana(valor: unknown): KeloWeekDay | undefined {
  if (typeof valor === 'number')
    return Number.isInteger(valor) && valor >= 1 && valor <= 7 ? valor : undefined;
  if (typeof valor !== 'string') return undefined;
  const dia = (KeloWeekDay as unknown as Record<string, unknown>)[valor.toUpperCase()];
  return typeof dia === 'number' ? dia : undefined;
}

/** A non-empty text; an empty one counts as absent. */
const texto = (valor: unknown): string | undefined =>
  typeof valor === 'string' && valor !== '' ? valor : undefined;

const booleano = (valor: unknown): boolean | undefined => (typeof valor === 'boolean' ? valor : undefined);

const numero = (valor: unknown): number | undefined =>
  typeof valor === 'number' && Number.isFinite(valor) ? valor : undefined;

type Aplicar = (estado: EstadoPreferencias, valor: unknown, movil: boolean) => void;

/** Sets the field only when the value has the field's type; otherwise the current value stays. */
function campo<T>(
  leerValor: (valor: unknown) => T | undefined,
  poner: (e: EstadoPreferencias, v: T) => void,
) {
  return (estado: EstadoPreferencias, valor: unknown) => {
    const leido = leerValor(valor);
    if (leido !== undefined) poner(estado, leido);
  };
}

/** Only in the app mode the option belongs to. */
const enModo =
  (movil: boolean, aplicar: Aplicar): Aplicar =>
  (estado, valor, esMovil) => {
    if (esMovil === movil) aplicar(estado, valor, esMovil);
  };

const tema = campo(texto, (e, v) => (e.tema = v));
const tamanio = campo(texto, (e, v) => (e.tamanio = v));

// The options of the maker's other product (PX_*) and unknown codes set nothing.
const APLICAR: Partial<Record<string, Aplicar>> = {
  [C.PRIMER_DIA_SEMANA]: campo(leerDiaSemana, (e, v) => (e.locale.primerDiaSemana = v)),
  [C.LOCALE]: campo(texto, (e, v) => {
    const [idioma, pais = ''] = v.split(/[_-]/);
    e.locale.idioma = idioma.toLowerCase();
    e.locale.pais = pais.toUpperCase();
  }),
  [C.QV_MOVIL_TEMA]: enModo(true, tema),
  [C.QV_ESCRITORIO_TEMA]: enModo(false, tema),
  [C.QV_MOVIL_TAMANIO]: enModo(true, tamanio),
  [C.QV_ESCRITORIO_TAMANIO]: enModo(false, tamanio),
  [C.EFECTOS_ANIMACION]: campo(booleano, (e, v) => (e.efectosAnimacion = v)),
  [C.PT_MOSTRAR_CLIENTE]: campo(booleano, (e, v) => (e.general.mostrar_cliente = v)),
  [C.PT_ACTIVIDADES_VINCULADAS_A]: campo(texto, (e, v) => (e.tiempos.actividad.propuesta = v)),
  [C.PT_FORMATO_TIEMPO]: campo(texto, (e, v) => (e.tiempos.formato_tiempo = v)),
  [C.PT_TIPO_VISTA]: campo(texto, (e, v) => (e.tiempos.vista = v)),
  [C.PT_ALARMA]: campo(booleano, (e, v) => (e.tiempos.alarma.activada = v)),
  [C.PT_ALARMA_HORA]: campo(numero, (e, v) => (e.tiempos.alarma.hora = v)),
  [C.PT_ALARMA_MENSAJE]: (e, v) => (e.tiempos.alarma.mensaje = typeof v === 'string' ? v : ''),
  [C.FICH_TIPO_VISTA]: campo(texto, (e, v) => (e.fichaje.vista = v)),
};

/**
 * Fills the `preferencias` slice from the server's user options (the `setOpcionesUsuario` action's
 * reducer calls it on its draft). A value of the wrong type, or an empty text, keeps the current value;
 * false and 0 are values like any other. Anything but a list changes nothing. Theme and size come from the options of the given app mode.
 */
export function aplicarOpcionesUsuario(
  estado: EstadoPreferencias,
  opciones: readonly OpcionUsuarioServidor[],
  movil: boolean,
): void {
  if (!Array.isArray(opciones)) return;
  for (const opcion of opciones) {
    if (opcion && typeof opcion.codigo === 'string') APLICAR[opcion.codigo]?.(estado, opcion.valor, movil);
  }
}
