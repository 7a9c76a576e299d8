import { KeloWeekDay } from '../kelo/util/KeloFormat';
import { storeRegistry } from '../server/registros/registros';
import type { AccionStore, EstadoCompartido } from '../server/registros/StoreCompartido';
import { aplicarOpcionesUsuario } from '../server/preferencias/aplicarOpcionesUsuario';
import type { EstadoPreferencias } from '../server/preferencias/EstadoPreferencias';

/** The `preferencias` slice's initial values. */
export function preferenciasIniciales(): EstadoPreferencias {
  return {
    locale: { idioma: 'es', pais: 'ES', primerDiaSemana: KeloWeekDay.MONDAY },
    tema: 'QUORVIA_CLASSIC',
    tamanio: '12px',
    efectosAnimacion: true,
    general: { mostrar_cliente: true },
    tiempos: {
      vista: 'DOS_SEMANAS',
      formato_tiempo: 'HORAS',
      actividad: { propuesta: 'A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE' },
      alarma: { activada: false, hora: 720, mensaje: '' },
    },
    fichaje: { vista: 'MES' },
  };
}

type Reductor = (p: EstadoPreferencias, valor: never) => void;

const REDUCTORES: Record<string, Reductor> = {
  setLocale: (p, locale: string) => {
    const [idioma, pais] = locale.split(/[_-]/);
    Object.assign(p.locale, { idioma, pais });
  },
  setPrimerDiaSemana: (p, v: KeloWeekDay) => (p.locale.primerDiaSemana = v),
  setTema: (p, v: string) => (p.tema = v),
  setTamanio: (p, v: string) => (p.tamanio = v),
  setEfectosAnimacion: (p, v: boolean) => (p.efectosAnimacion = v),
  setMostrarCliente: (p, v: boolean) => (p.general.mostrar_cliente = v),
  setTiemposVista: (p, v: string) => (p.tiempos.vista = v),
  setTiemposFormatoTiempo: (p, v: string) => (p.tiempos.formato_tiempo = v),
  setActividadPropuestaTiempo: (p, v: string) => (p.tiempos.actividad.propuesta = v),
  setAlarmaActivada: (p, v: boolean) => (p.tiempos.alarma.activada = v),
  setAlarmaHora: (p, v: number) => (p.tiempos.alarma.hora = v),
  setAlarmaMensaje: (p, v: string) => (p.tiempos.alarma.mensaje = v),
  setFichajeVista: (p, v: string) => (p.fichaje.vista = v),
  setOpcionesUsuario: (p, opciones: []) => aplicarOpcionesUsuario(p, opciones, false),
};

/**
 * A stand-in for the application store in tests: the `preferencias` slice with the actions the
 * preferences logic dispatches, and the time-sheet configuration the show-client change reads. It is
 * registered where the logic looks for the store.
 */
export function instalarStorePruebas(campoClienteObligatorio = 'OPCIONAL') {
  const estado = {
    preferencias: preferenciasIniciales(),
    tiempos: { configuracionTiempos: { campoClienteObligatorio } },
  };
  const acciones: AccionStore[] = [];
  storeRegistry.register({
    getState: () => estado as unknown as EstadoCompartido,
    dispatch: (accion) => {
      acciones.push(accion);
      const [apartado, nombre] = accion.type.split('/');
      if (apartado === 'preferencias') REDUCTORES[nombre]?.(estado.preferencias, accion.payload as never);
      return accion;
    },
  });
  return { estado, acciones };
}
