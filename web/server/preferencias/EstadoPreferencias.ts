import type { KeloWeekDay } from '../../kelo/util/KeloFormat';
import { storeRegistry } from '../registros/registros';
import type { AccionStore } from '../registros/StoreCompartido';

/** The fields of the store's `preferencias` slice that the preferences logic reads and the user options fill. */
export interface EstadoPreferencias {
  locale: {
    idioma: string;
    pais: string;
    primerDiaSemana: KeloWeekDay;
  };
  tema: string;
  tamanio: string;
  efectosAnimacion: boolean;
  general: { mostrar_cliente: boolean };
  tiempos: {
    vista: string;
    formato_tiempo: string;
    actividad: { propuesta: string };
    alarma: { activada: boolean; hora: number; mensaje: string };
  };
  fichaje: { vista: string };
}

/** What the preferences logic reads of the application store. */
interface EstadoLeido {
  preferencias?: EstadoPreferencias;
  tiempos?: { configuracionTiempos?: { campoClienteObligatorio?: string } | null };
}

/** The actions of the `preferencias` slice that the changes dispatch, by name. */
export type AccionPreferencias =
  | 'setLocale'
  | 'setPrimerDiaSemana'
  | 'setTema'
  | 'setTamanio'
  | 'setEfectosAnimacion'
  | 'setMostrarCliente'
  | 'setTiemposVista'
  | 'setTiemposFormatoTiempo'
  | 'setActividadPropuestaTiempo'
  | 'setAlarmaActivada'
  | 'setAlarmaHora'
  | 'setAlarmaMensaje'
  | 'setFichajeVista';

function store() {
  const registrado = storeRegistry.get();
  if (!registrado) throw new Error('Store de la aplicación no registrado');
  return registrado;
}

function leer(): EstadoLeido {
  return store().getState() as EstadoLeido;
}

/** The slice, or nothing while no store is registered (a page that starts before the store). */
export function leerEstadoPreferencias(): EstadoPreferencias | undefined {
  return (storeRegistry.get()?.getState() as EstadoLeido | undefined)?.preferencias;
}

export function getEstadoPreferencias(): EstadoPreferencias {
  const preferencias = leer().preferencias;
  if (!preferencias) throw new Error('El store no tiene el apartado preferencias');
  return preferencias;
}

/** The time-sheet configuration's use of the client field, when the configuration is loaded. */
export function getCampoClienteObligatorio(): string | undefined {
  return leer().tiempos?.configuracionTiempos?.campoClienteObligatorio;
}

/** Dispatches an action of the slice: its type is the slice name, "/" and the action name. */
export function despacharPreferencias(accion: AccionPreferencias, payload: unknown): void {
  const registro: AccionStore = { type: `preferencias/${accion}`, payload };
  store().dispatch(registro);
}
