import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { KeloAppMode } from '../../../kelo/device/KeloAppMode';
import { KeloWeekDay } from '../../../kelo/util/KeloFormat';
import { aplicarOpcionesUsuario } from '../../preferencias/aplicarOpcionesUsuario';
import type { EstadoPreferencias } from '../../preferencias/EstadoPreferencias';
import type { OpcionUsuarioServidor } from '../../core/AbsServicioCore';

export interface OrdenPreferencia {
  campo: string;
  ascendente: boolean;
}

/** The slice: the preferences the preferences logic applies, and the orders and views of the lists. */
export interface EstadoSlicePreferencias extends EstadoPreferencias {
  version: number;
  locale: {
    idioma: string;
    pais: string;
    separador_miles: string;
    separador_decimales: string;
    primerDiaSemana: KeloWeekDay;
  };
  tema: string;
  tamanio: string;
  efectosAnimacion: boolean;
  general: {
    personal: { visualizacion: string; orden: OrdenPreferencia };
    departamento: { orden: OrdenPreferencia };
    tipoTrabajo: { orden: OrdenPreferencia };
    mostrar_cliente: boolean;
  };
  tiempos: {
    vista: string;
    formato_tiempo: string;
    centro_coste: { visualizacion: string; orden: OrdenPreferencia };
    actividad: { orden: OrdenPreferencia; propuesta: string };
    /** `hora` in minutes of the day. */
    alarma: { activada: boolean; hora: number; mensaje: string };
  };
  fichaje: { vista: string };
}

const orden = (): OrdenPreferencia => ({ campo: 'visualizacion', ascendente: true });

export function preferenciasIniciales(): EstadoSlicePreferencias {
  return {
    version: 1,
    locale: {
      idioma: 'es',
      pais: 'ES',
      separador_miles: '.',
      separador_decimales: ',',
      primerDiaSemana: KeloWeekDay.MONDAY,
    },
    tema: 'QUORVIA_CLASSIC',
    tamanio: '12px',
    efectosAnimacion: true,
    general: {
      personal: { visualizacion: 'NATURAL', orden: orden() },
      departamento: { orden: orden() },
      tipoTrabajo: { orden: orden() },
      mostrar_cliente: true,
    },
    tiempos: {
      vista: 'DOS_SEMANAS',
      formato_tiempo: 'HORAS',
      centro_coste: { visualizacion: 'NOMBRE', orden: orden() },
      actividad: { orden: orden(), propuesta: 'A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE' },
      alarma: { activada: false, hora: 720, mensaje: '' },
    },
    fichaje: { vista: 'MES' },
  };
}

type E = EstadoSlicePreferencias;

/** A locale text "es_ES" or "es-ES": language and country. */
function partirLocale(locale: string): { idioma: string; pais: string } {
  const [idioma = '', pais = ''] = locale.split(/[-_]/);
  return { idioma, pais };
}

/** Merges a partial object into the state, nested objects field by field. */
function mezclar(destino: Record<string, unknown>, origen: Record<string, unknown>): void {
  for (const [campo, valor] of Object.entries(origen)) {
    const actual = destino[campo];
    if (valor && typeof valor === 'object' && !Array.isArray(valor) && actual && typeof actual === 'object')
      mezclar(actual as Record<string, unknown>, valor as Record<string, unknown>);
    else destino[campo] = valor;
  }
}

const asignar =
  <P>(fijar: (estado: E, valor: P) => void) =>
  (estado: E, { payload }: PayloadAction<P>): void => {
    fijar(estado, payload);
  };

export const preferenciasSlice = createSlice({
  name: 'preferencias',
  initialState: preferenciasIniciales,
  reducers: {
    // Theme and size come from the options of the app mode in use.
    setOpcionesUsuario: (
      estado,
      { payload }: PayloadAction<readonly OpcionUsuarioServidor[] | null | undefined>,
    ) => aplicarOpcionesUsuario(estado, payload ?? [], KeloAppMode.isMobile()),
    setLocale: asignar<string>((e, v) => Object.assign(e.locale, partirLocale(v))),
    setSeparadorMiles: asignar<string>((e, v) => (e.locale.separador_miles = v)),
    setSeparadorDecimales: asignar<string>((e, v) => (e.locale.separador_decimales = v)),
    setPrimerDiaSemana: asignar<KeloWeekDay>((e, v) => (e.locale.primerDiaSemana = v)),
    setTema: asignar<string>((e, v) => (e.tema = v)),
    setTamanio: asignar<string>((e, v) => (e.tamanio = v)),
    setEfectosAnimacion: asignar<boolean>((e, v) => (e.efectosAnimacion = v)),
    setPersonalVisualizacion: asignar<string>((e, v) => (e.general.personal.visualizacion = v)),
    setPersonalOrden: asignar<OrdenPreferencia>((e, v) => (e.general.personal.orden = v)),
    setDepartamentoOrden: asignar<OrdenPreferencia>((e, v) => (e.general.departamento.orden = v)),
    setTipoTrabajoOrden: asignar<OrdenPreferencia>((e, v) => (e.general.tipoTrabajo.orden = v)),
    setMostrarCliente: asignar<boolean>((e, v) => (e.general.mostrar_cliente = v)),
    setTiemposVista: asignar<string>((e, v) => (e.tiempos.vista = v)),
    setTiemposCentroCosteVisualizacion: asignar<string>((e, v) => (e.tiempos.centro_coste.visualizacion = v)),
    setTiemposCentroCosteOrden: asignar<OrdenPreferencia>((e, v) => (e.tiempos.centro_coste.orden = v)),
    setTiemposActividadOrden: asignar<OrdenPreferencia>((e, v) => (e.tiempos.actividad.orden = v)),
    setTiemposFormatoTiempo: asignar<string>((e, v) => (e.tiempos.formato_tiempo = v)),
    setActividadPropuestaTiempo: asignar<string>((e, v) => (e.tiempos.actividad.propuesta = v)),
    setAlarmaActivada: asignar<boolean>((e, v) => (e.tiempos.alarma.activada = v)),
    setAlarmaHora: asignar<number>((e, v) => (e.tiempos.alarma.hora = v)),
    setAlarmaMensaje: asignar<string>((e, v) => (e.tiempos.alarma.mensaje = v)),
    setFichajeVista: asignar<string>((e, v) => (e.fichaje.vista = v)),
    cargarPreferencias: (estado, { payload }: PayloadAction<Partial<E> | null | undefined>) => {
      if (payload) mezclar(estado as unknown as Record<string, unknown>, payload as Record<string, unknown>);
    },
    resetPreferencias: () => preferenciasIniciales(),
  },
});
