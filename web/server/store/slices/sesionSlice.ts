import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { DatosPersona } from '../../registros/StoreCompartido';
import { EstadoConexion, EstadoSesion } from '../../sesion/EstadoSesion';

/** The session user as the store keeps it: the person record's fields. */
export type UsuarioSesion = DatosPersona & Record<string, unknown>;

export interface EstadoSliceSesion {
  locale: string;
  conexion: EstadoConexion;
  estado: EstadoSesion;
  usuario?: UsuarioSesion | null;
  /** A support-mode session. */
  modoSoporte: boolean;
  /** The id of the last server action applied. */
  idAccion?: number;
}

const inicial: EstadoSliceSesion = {
  locale: 'es',
  conexion: EstadoConexion.DESCONECTADO,
  estado: EstadoSesion.DESCONOCIDO,
  modoSoporte: false,
};

export const sesionSlice = createSlice({
  name: 'sesion',
  initialState: inicial,
  reducers: {
    cerrarSesion: () => inicial,
    setLocale: (estado, { payload }: PayloadAction<string>) => {
      estado.locale = payload;
    },
    setUsuario: (estado, { payload }: PayloadAction<UsuarioSesion | null | undefined>) => {
      estado.usuario = payload;
    },
    setModoSoporte: (estado, { payload }: PayloadAction<boolean>) => {
      estado.modoSoporte = payload;
    },
    setEstadoConexion: (estado, { payload }: PayloadAction<EstadoConexion>) => {
      estado.conexion = payload;
    },
    setEstado: (estado, { payload }: PayloadAction<EstadoSesion>) => {
      estado.estado = payload;
    },
    setIdAccion: (estado, { payload }: PayloadAction<number | undefined>) => {
      estado.idAccion = payload;
    },
  },
});
