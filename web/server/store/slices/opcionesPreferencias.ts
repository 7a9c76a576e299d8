import { KeloAppMode } from '../../../kelo/device/KeloAppMode';
import { ActividadPropuesta } from '../../../organizacion/entidades/ActividadPropuesta';
import type { EstadoSlicePreferencias } from './preferenciasSlice';

/** A user option as the server keeps it. */
export interface OpcionUsuarioStore {
  codigo: string;
  valor: unknown;
}

const FORMATOS_TIEMPO = ['HORAS', 'HORAS_Y_MINUTOS', 'MINUTOS'];
const VISTAS = ['DIA', 'SEMANA', 'DOS_SEMANAS', 'QUINCENA', 'MES'];
const PROPUESTAS: readonly string[] = Object.values(ActividadPropuesta);

type E = EstadoSlicePreferencias;

/** A locale text "es_ES" or "es-ES": language and country. */
export function partirLocale(locale: string): { idioma: string; pais: string } {
  const [idioma = '', pais = ''] = locale.split(/[-_]/);
  return { idioma, pais };
}

type Aplicar = (estado: E, valor: unknown) => void;

const texto = (fijar: (estado: E, valor: string) => void, validos?: readonly string[]): Aplicar => {
  return (estado, valor) => {
    if (typeof valor === 'string' && (!validos || validos.includes(valor))) fijar(estado, valor);
  };
};
const booleano = (fijar: (estado: E, valor: boolean) => void): Aplicar => {
  return (estado, valor) => {
    if (typeof valor === 'boolean') fijar(estado, valor);
  };
};
const enModo = (modo: 'desktop' | 'mobile', aplicar: Aplicar): Aplicar => {
  return (estado, valor) => {
    if (KeloAppMode.current() === modo) aplicar(estado, valor);
  };
};

const tema = texto((e, v) => (e.tema = v));
const tamanio = texto((e, v) => (e.tamanio = v));

/** What each server option sets in the slice; a value of the wrong type keeps the current value. */
const OPCIONES: Record<string, Aplicar> = {
  PRIMER_DIA_SEMANA: texto((e, v) => (e.locale.primerDiaSemana = v)),
  LOCALE: texto((e, v) => Object.assign(e.locale, partirLocale(v))),
  QV_MOVIL_TEMA: enModo('mobile', tema),
  QV_ESCRITORIO_TEMA: enModo('desktop', tema),
  QV_MOVIL_TAMANIO: enModo('mobile', tamanio),
  QV_ESCRITORIO_TAMANIO: enModo('desktop', tamanio),
  EFECTOS_ANIMACION: booleano((e, v) => (e.efectosAnimacion = v)),
  PT_MOSTRAR_CLIENTE: booleano((e, v) => (e.general.mostrar_cliente = v)),
  PT_ACTIVIDADES_VINCULADAS_A: texto((e, v) => (e.tiempos.actividad.propuesta = v), PROPUESTAS),
  PT_FORMATO_TIEMPO: texto((e, v) => (e.tiempos.formato_tiempo = v), FORMATOS_TIEMPO),
  PT_TIPO_VISTA: texto((e, v) => (e.tiempos.vista = v), VISTAS),
  PT_ALARMA: booleano((e, v) => (e.tiempos.alarma.activada = v)),
  PT_ALARMA_HORA: (e, v) => {
    if (typeof v === 'number' && Number.isFinite(v)) e.tiempos.alarma.hora = v;
  },
  PT_ALARMA_MENSAJE: (e, v) => {
    e.tiempos.alarma.mensaje = typeof v === 'string' ? v : '';
  },
  FICH_TIPO_VISTA: texto((e, v) => (e.fichaje.vista = v), VISTAS),
};

/** The server's user options applied to the preferences; unknown codes change nothing. */
export function aplicarOpcionesUsuario(estado: E, opciones: readonly OpcionUsuarioStore[]): void {
  for (const opcion of opciones) {
    if (opcion && Object.hasOwn(OPCIONES, opcion.codigo)) OPCIONES[opcion.codigo](estado, opcion.valor);
  }
}
