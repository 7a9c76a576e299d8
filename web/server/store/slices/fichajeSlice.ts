import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { reductoresPorClave } from '../reductoresPorClave';

/** A record of the clock-in service as the store keeps it. */
export type RegistroFichaje = Record<string, unknown>;

export interface EstadoSliceFichaje {
  configuracionPersonalFichaje?: RegistroFichaje | null;
  configuracionGrupoFichaje?: RegistroFichaje | null;
  ubicaciones: RegistroFichaje[];
  /** The validation steps assigned to the user. */
  misValidaciones: RegistroFichaje[];
  configuracionesGruposFichaje: RegistroFichaje[];
  configuracionesPersonalFichaje: RegistroFichaje[];
  versionJornadas: number;
  versionConfiguracionFichaje: number;
}

const inicial: EstadoSliceFichaje = {
  ubicaciones: [],
  misValidaciones: [],
  configuracionesGruposFichaje: [],
  configuracionesPersonalFichaje: [],
  versionJornadas: 0,
  versionConfiguracionFichaje: 0,
};

type E = EstadoSliceFichaje;

export const fichajeSlice = createSlice({
  name: 'fichaje',
  initialState: inicial,
  reducers: {
    // The list actions take the plural for set: the singular names set the user's own configuration.
    ...reductoresPorClave<
      E,
      'configuracionesGruposFichaje',
      'ConfiguracionGrupoFichaje',
      'ConfiguracionesGruposFichaje'
    >(
      'fichaje',
      'configuracionesGruposFichaje',
      'idGrupo',
      'ConfiguracionGrupoFichaje',
      'ConfiguracionesGruposFichaje',
    ),
    // One configuration per person: several people share a group, so the person is the key.
    ...reductoresPorClave<
      E,
      'configuracionesPersonalFichaje',
      'ConfiguracionPersonalFichaje',
      'ConfiguracionesPersonalFichaje'
    >(
      'fichaje',
      'configuracionesPersonalFichaje',
      'idPersonal',
      'ConfiguracionPersonalFichaje',
      'ConfiguracionesPersonalFichaje',
    ),
    ...reductoresPorClave<E, 'ubicaciones', 'Ubicacion', 'Ubicaciones'>(
      'fichaje',
      'ubicaciones',
      'idUbicacion',
      'Ubicacion',
      'Ubicaciones',
    ),
    setConfiguracionPersonalFichaje: (
      estado,
      { payload }: PayloadAction<RegistroFichaje | null | undefined>,
    ) => {
      estado.configuracionPersonalFichaje = payload;
    },
    setConfiguracionGrupoFichaje: (
      estado,
      { payload }: PayloadAction<RegistroFichaje | null | undefined>,
    ) => {
      estado.configuracionGrupoFichaje = payload;
    },
    setMisValidaciones: (estado, { payload }: PayloadAction<RegistroFichaje[] | null | undefined>) => {
      estado.misValidaciones = payload ?? [];
    },
    refreshJornadas: (estado) => {
      estado.versionJornadas++;
    },
    refreshConfiguracionFichaje: (estado) => {
      estado.versionConfiguracionFichaje++;
    },
  },
});
