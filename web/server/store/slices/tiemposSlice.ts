import { createSlice, original, type PayloadAction } from '@reduxjs/toolkit';
import { reductoresPorClave } from '../reductoresPorClave';

/** A record of the time-sheet service as the store keeps it. */
export type RegistroTiempos = Record<string, unknown>;

export interface EstadoSliceTiempos {
  grupos: RegistroTiempos[];
  clientes: RegistroTiempos[];
  clientesVisibles: number[];
  clientesAsignados: number[];
  centrosCosteVisibles: number[];
  centrosCosteAsignados: number[];
  centrosCoste: RegistroTiempos[];
  actividades: RegistroTiempos[];
  gruposActividad: RegistroTiempos[];
  etiquetas: RegistroTiempos[];
  gruposEtiqueta: RegistroTiempos[];
  /** Department id to the ids of its activities. */
  actividadesDepartamento: Record<number, number[]>;
  configuracionTiempos?: RegistroTiempos | null;
  versionPartesTiempo: number;
  versionPresupuestos: number;
  versionEquipos: number;
}

const inicial: EstadoSliceTiempos = {
  grupos: [],
  clientes: [],
  clientesVisibles: [],
  clientesAsignados: [],
  centrosCosteVisibles: [],
  centrosCosteAsignados: [],
  centrosCoste: [],
  actividades: [],
  gruposActividad: [],
  etiquetas: [],
  gruposEtiqueta: [],
  actividadesDepartamento: {},
  versionPartesTiempo: 0,
  versionPresupuestos: 0,
  versionEquipos: 0,
};

type E = EstadoSliceTiempos;

/** Id lists are frozen as they come: nothing walks them again. */
const ids = (lista: number[] | null | undefined) => Object.freeze([...(lista ?? [])]) as number[];

export const tiemposSlice = createSlice({
  name: 'tiempos',
  initialState: inicial,
  reducers: {
    resetTiempos: () => inicial,
    setConfiguracionTiempos: (estado, { payload }: PayloadAction<RegistroTiempos | null | undefined>) => {
      estado.configuracionTiempos = payload;
    },
    refreshPartesTiempo: (estado) => {
      estado.versionPartesTiempo++;
    },
    refreshEquipos: (estado) => {
      estado.versionEquipos++;
    },
    refreshPresupuestos: (estado) => {
      estado.versionPresupuestos++;
    },
    ...reductoresPorClave<E, 'grupos', 'Grupo', 'Grupos'>('tiempos', 'grupos', 'idGrupo', 'Grupo', 'Grupos'),
    ...reductoresPorClave<E, 'clientes', 'Cliente', 'Clientes'>(
      'tiempos',
      'clientes',
      'idCliente',
      'Cliente',
      'Clientes',
    ),
    ...reductoresPorClave<E, 'centrosCoste', 'CentroCoste', 'CentrosCoste'>(
      'tiempos',
      'centrosCoste',
      'idCentroCoste',
      'CentroCoste',
      'CentrosCoste',
    ),
    ...reductoresPorClave<E, 'actividades', 'Actividad', 'Actividades'>(
      'tiempos',
      'actividades',
      'idActividad',
      'Actividad',
      'Actividades',
    ),
    ...reductoresPorClave<E, 'gruposActividad', 'GrupoActividad', 'GruposActividad'>(
      'tiempos',
      'gruposActividad',
      'idGrupoActividad',
      'GrupoActividad',
      'GruposActividad',
    ),
    ...reductoresPorClave<E, 'etiquetas', 'Etiqueta', 'Etiquetas'>(
      'tiempos',
      'etiquetas',
      'idEtiqueta',
      'Etiqueta',
      'Etiquetas',
    ),
    ...reductoresPorClave<E, 'gruposEtiqueta', 'GrupoEtiqueta', 'GruposEtiqueta'>(
      'tiempos',
      'gruposEtiqueta',
      'idGrupoEtiqueta',
      'GrupoEtiqueta',
      'GruposEtiqueta',
    ),
    setClientesVisibles: (estado, { payload }: PayloadAction<number[] | null | undefined>) => {
      estado.clientesVisibles = ids(payload);
    },
    addClienteVisible: (estado, { payload }: PayloadAction<number>) => {
      if (!estado.clientesVisibles.includes(payload)) estado.clientesVisibles.push(payload);
    },
    setClientesAsignados: (estado, { payload }: PayloadAction<number[] | null | undefined>) => {
      estado.clientesAsignados = ids(payload);
    },
    /** Appends the records whose id is not there yet. */
    addCentrosCoste: (estado, { payload }: PayloadAction<RegistroTiempos[] | null | undefined>) => {
      const actuales = (original(estado) as E).centrosCoste;
      const presentes = new Set(actuales.map((c) => c.idCentroCoste));
      const nuevos = (payload ?? []).filter((c) => {
        if (presentes.has(c.idCentroCoste)) return false;
        presentes.add(c.idCentroCoste);
        return true;
      });
      if (nuevos.length) estado.centrosCoste = Object.freeze([...actuales, ...nuevos]) as RegistroTiempos[];
    },
    // A visible or assigned id whose cost centre is not cached makes the time-sheet logic reload them
    // (observed by the store, not here: a reducer does not act).
    setCentrosCosteVisibles: (estado, { payload }: PayloadAction<number[] | null | undefined>) => {
      estado.centrosCosteVisibles = ids(payload);
    },
    setCentrosCosteAsignados: (estado, { payload }: PayloadAction<number[] | null | undefined>) => {
      estado.centrosCosteAsignados = ids(payload);
    },
    setActividadesDepartamento: (
      estado,
      { payload }: PayloadAction<Record<number, number[]> | null | undefined>,
    ) => {
      estado.actividadesDepartamento = payload ?? {};
    },
  },
});
