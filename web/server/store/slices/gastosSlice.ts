import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { TareasGastosPendientes } from '../extensionesStore';

/** A record of the expense service as the store keeps it. */
export type RegistroGastos = Record<string, unknown>;

export interface EstadoSliceGastos {
  configuracion?: RegistroGastos | null;
  /** The approval chain. */
  equipo?: RegistroGastos | null;
  tareasPendientes?: TareasGastosPendientes | null;
  tiposGasto: RegistroGastos[];
  versionNotasGastos: number;
}

const inicial: EstadoSliceGastos = { tiposGasto: [], versionNotasGastos: 0 };

export const gastosSlice = createSlice({
  name: 'gastos',
  initialState: inicial,
  reducers: {
    resetGastos: () => inicial,
    setConfiguracionGastos: (estado, { payload }: PayloadAction<RegistroGastos | null | undefined>) => {
      estado.configuracion = payload;
    },
    setEquipoGastos: (estado, { payload }: PayloadAction<RegistroGastos | null | undefined>) => {
      estado.equipo = payload;
    },
    setTiposGasto: (estado, { payload }: PayloadAction<RegistroGastos[] | null | undefined>) => {
      estado.tiposGasto = payload ?? [];
    },
    setTareasPendientes: (estado, { payload }: PayloadAction<TareasGastosPendientes | null | undefined>) => {
      estado.tareasPendientes = payload;
    },
    refreshNotasGastos: (estado) => {
      estado.versionNotasGastos++;
    },
  },
});
