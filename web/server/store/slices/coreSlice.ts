import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { Ausencia } from '../../registros/organizacion/Ausencia';
import type { Calendario } from '../../registros/organizacion/Calendario';
import type { Datos, DatosConId } from '../../registros/organizacion/Datos';
import type { Empresa } from '../../registros/organizacion/Empresa';
import type { Fiesta } from '../../registros/organizacion/Fiesta';
import type { Horario } from '../../registros/organizacion/Horario';
import type { Personal } from '../../registros/organizacion/Personal';
import type { EntradaModulo } from '../../acceso/Modulo';
import type { Permiso } from '../../acceso/Permiso';
import { reductoresPorClave } from '../reductoresPorClave';

/** The level of a standing notice. */
export const TipoAviso = { INFO: 0, WARNING: 1, ERROR: 2 } as const;
export type TipoAviso = (typeof TipoAviso)[keyof typeof TipoAviso];

export interface Aviso {
  nivel: TipoAviso;
  mensaje: string;
}

/** A tip of the server not yet acknowledged. */
export interface ConsejoPendiente {
  codigo: string;
  [campo: string]: unknown;
}

export type DatosCalendario = Datos<Calendario>;

/** The absence cache's window and records, replaced together. */
export interface VentanaAusencias {
  primerFecha?: string;
  ultimaFecha?: string;
  ausencias: DatosConId<Ausencia, 'idAusencia'>[];
}

export interface EstadoSliceCore {
  empresa?: Datos<Empresa> | null;
  personal: DatosConId<Personal, 'idPersonal'>[];
  /** The ids of the people the user may administer. */
  idPersonalAdministrar: number[];
  permisos: Permiso[];
  modulos: EntradaModulo[];
  consejosPendientes: ConsejoPendiente[];
  /** Tip code to the date it was dismissed. */
  consejosCancelados: Record<string, string>;
  versionLogo: number;
  /** The session user's calendar of each year. */
  calendarios: Record<number, DatosCalendario>;
  /** The company's calendar of each year; null when the server has none. */
  calendariosEmpresa: Record<number, DatosCalendario | null>;
  /** Calendar id to its holidays. */
  fiestas: Record<number, Datos<Fiesta>[]>;
  /** Calendar id to its schedules. */
  horarios: Record<number, Datos<Horario>[]>;
  primerFechaAusencias?: string;
  ultimaFechaAusencias?: string;
  ausencias: DatosConId<Ausencia, 'idAusencia'>[];
  versionAusenciasSupervisadas: number;
  versionCalendarios: number;
  avisos: Record<string, Aviso | null | undefined>;
}

const inicial: EstadoSliceCore = {
  personal: [],
  idPersonalAdministrar: [],
  permisos: [],
  modulos: [],
  consejosPendientes: [],
  consejosCancelados: {},
  versionLogo: 0,
  calendarios: {},
  calendariosEmpresa: {},
  fiestas: {},
  horarios: {},
  ausencias: [],
  versionAusenciasSupervisadas: 0,
  versionCalendarios: 0,
  avisos: {},
};

const periodoDe = (calendario: DatosCalendario | null | undefined) => Number(calendario?.periodo ?? 0);

function ventana(estado: EstadoSliceCore, { primerFecha, ultimaFecha, ausencias }: VentanaAusencias) {
  estado.primerFechaAusencias = primerFecha;
  estado.ultimaFechaAusencias = ultimaFecha;
  estado.ausencias = ausencias ?? [];
}

export const coreSlice = createSlice({
  name: 'core',
  initialState: inicial,
  reducers: {
    resetCore: () => inicial,
    setAvisos: (estado, { payload }: PayloadAction<Record<string, Aviso | null | undefined>>) => {
      Object.assign(estado.avisos, payload);
    },
    setEmpresa: (estado, { payload }: PayloadAction<Datos<Empresa> | null | undefined>) => {
      estado.empresa = payload;
    },
    ...reductoresPorClave<EstadoSliceCore, 'personal', 'Personal', 'Personal'>(
      'core',
      'personal',
      'idPersonal',
      'Personal',
      'Personal',
    ),
    setPersonalAdministrar: (estado, { payload }: PayloadAction<number[] | null | undefined>) => {
      estado.idPersonalAdministrar = payload ?? [];
    },
    setPermisos: (estado, { payload }: PayloadAction<Permiso[] | null | undefined>) => {
      estado.permisos = payload ?? [];
    },
    setModulos: (estado, { payload }: PayloadAction<EntradaModulo[] | null | undefined>) => {
      estado.modulos = payload ?? [];
    },
    setConsejos: (estado, { payload }: PayloadAction<ConsejoPendiente[] | null | undefined>) => {
      estado.consejosPendientes = payload ?? [];
    },
    consejoEnterado: (estado, { payload }: PayloadAction<string>) => {
      estado.consejosPendientes = estado.consejosPendientes.filter((c) => c.codigo !== payload);
      delete estado.consejosCancelados[payload];
    },
    consejoCancelado: (estado, { payload }: PayloadAction<{ codigo: string; fecha: string }>) => {
      estado.consejosCancelados[payload.codigo] = payload.fecha;
    },
    refreshLogo: (estado) => {
      estado.versionLogo++;
    },
    addCalendario: (estado, { payload }: PayloadAction<DatosCalendario>) => {
      if (payload) estado.calendarios[periodoDe(payload)] = payload;
    },
    removeCalendario: (estado, { payload }: PayloadAction<number>) => {
      delete estado.calendarios[payload];
    },
    updateCalendario: (estado, { payload }: PayloadAction<DatosCalendario>) => {
      if (!payload) return;
      const periodo = periodoDe(payload);
      estado.calendarios[periodo] = { ...estado.calendarios[periodo], ...payload };
    },
    setCalendarios: (estado, { payload }: PayloadAction<DatosCalendario[] | null | undefined>) => {
      estado.calendarios = Object.fromEntries((payload ?? []).map((c) => [periodoDe(c), c]));
    },
    setCalendarioEmpresa: (
      estado,
      { payload }: PayloadAction<{ periodo: number; calendario: DatosCalendario | null | undefined }>,
    ) => {
      estado.calendariosEmpresa[payload.periodo] = payload.calendario ?? null;
    },
    calendariosRecargados: (estado) => {
      estado.versionCalendarios++;
    },
    // "idCalenario" is the field's name in these actions.
    setFiestas: (estado, { payload }: PayloadAction<{ idCalenario: number; fiestas: Datos<Fiesta>[] }>) => {
      estado.fiestas[payload.idCalenario] = payload.fiestas ?? [];
    },
    setHorarios: (
      estado,
      { payload }: PayloadAction<{ idCalenario: number; horarios: Datos<Horario>[] }>,
    ) => {
      estado.horarios[payload.idCalenario] = payload.horarios ?? [];
    },
    removeFiestas: (estado, { payload }: PayloadAction<number>) => {
      delete estado.fiestas[payload];
    },
    removeHorarios: (estado, { payload }: PayloadAction<number>) => {
      delete estado.horarios[payload];
    },
    setAusencias: (estado, { payload }: PayloadAction<VentanaAusencias>) => ventana(estado, payload),
    updateAusencias: (estado, { payload }: PayloadAction<VentanaAusencias>) => ventana(estado, payload),
    ...reductoresPorClave<EstadoSliceCore, 'ausencias', 'Ausencia'>(
      'core',
      'ausencias',
      'idAusencia',
      'Ausencia',
    ),
    refreshAusenciasSupervisadas: (estado) => {
      estado.versionAusenciasSupervisadas++;
    },
  },
});
