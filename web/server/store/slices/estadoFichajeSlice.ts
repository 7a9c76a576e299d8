import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { KeloDate } from '../../../kelo/util/KeloDate';
import { reductoresPorClave } from '../reductoresPorClave';

/** A clock mark or workday record as the clock-in logic keeps it. */
export type RegistroJornada = Record<string, unknown>;

export interface EstadoSliceEstadoFichaje {
  presente: boolean;
  jornada?: RegistroJornada | null;
  fichas: RegistroJornada[];
  /** "yyyy-MM-dd" of the workday shown. */
  fechaJornadaActual: string;
}

type E = EstadoSliceEstadoFichaje;

/** The slice for a store created now: today's workday. */
export function crearEstadoFichajeSlice() {
  const inicial: E = { presente: false, fichas: [], fechaJornadaActual: KeloDate.toString(KeloDate.today()) };
  return createSlice({
    name: 'estadoFichaje',
    initialState: inicial,
    reducers: {
      setPresente: (estado, { payload }: PayloadAction<boolean>) => {
        estado.presente = payload;
      },
      setJornada: (estado, { payload }: PayloadAction<RegistroJornada | null | undefined>) => {
        estado.jornada = payload;
      },
      ...reductoresPorClave<E, 'fichas', 'Ficha', 'Fichas'>(
        'estadoFichaje',
        'fichas',
        'idFicha',
        'Ficha',
        'Fichas',
      ),
      setFechaJornada: (estado, { payload }: PayloadAction<string>) => {
        estado.fechaJornadaActual = payload;
      },
    },
  });
}
