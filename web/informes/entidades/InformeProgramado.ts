import type { FormatoInforme } from './ParametrosInforme';

/** What a scheduled message is; reports are "INFORME". */
export const TipoMensajeProgramado = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  INFORME: 'INFORME',
  AVISO_ESTADO_NOTA_GASTOS: 'AVISO_ESTADO_NOTA_GASTOS',
  SISTEMA: 'SISTEMA',
} as const;
export type TipoMensajeProgramado = (typeof TipoMensajeProgramado)[keyof typeof TipoMensajeProgramado];

/** The unit a schedule repeats in. */
export const FrecuenciaMensajeProgramado = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  DIA: 'DIA',
  SEMANA: 'SEMANA',
  MES: 'MES',
  SIN_REPETICION: 'SIN_REPETICION',
} as const;
export type FrecuenciaMensajeProgramado =
  (typeof FrecuenciaMensajeProgramado)[keyof typeof FrecuenciaMensajeProgramado];

/** When and how often the server sends the report. */
export interface MensajeProgramado {
  idMensajeProgramado: number;
  tipoMensajeProgramado?: TipoMensajeProgramado;
  frecuenciaMensajeProgramado?: FrecuenciaMensajeProgramado;
  /** "yyyy-MM-dd". */
  fechaInicio: string;
  fechaFin: string;
  /** The schedule's name in the list. */
  descripcion: string;
  /** Repeats every this many units. */
  longitudFrecuencia: number;
  /** Week days "1,2,3,4,5" for working days, else empty. */
  repeticion: string;
  /** Minutes after midnight of the sending slot. */
  hora: number;
  localizacion: string;
  /** The e-mail is sent. */
  habilitado: boolean;
  idPersonal: number;
}

/** Which report the schedule produces, in which mode and with which filter. */
export interface MensajeInforme {
  idMensajeProgramado: number;
  tipoInforme?: string;
  deAdministrador: boolean;
  formato?: FormatoInforme;
  enviarSiempre: boolean;
  filtro: string;
}

/** A saved schedule: both parts are always present. */
export interface InformeProgramado {
  mensajeProgramado: MensajeProgramado;
  mensajeInforme: MensajeInforme;
}

const texto = (v: unknown) => (typeof v === 'string' ? v : '');
const entero = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? Math.trunc(v) : 0);

/** A schedule from the server's record, each missing field at its default and each missing part empty. */
export function informeProgramado(fuente: unknown): InformeProgramado {
  const f = (fuente ?? {}) as Partial<Record<keyof InformeProgramado, Record<string, unknown>>>;
  const m = f.mensajeProgramado ?? {};
  const i = f.mensajeInforme ?? {};
  const programado: MensajeProgramado = {
    idMensajeProgramado: entero(m.idMensajeProgramado),
    fechaInicio: texto(m.fechaInicio),
    fechaFin: texto(m.fechaFin),
    descripcion: texto(m.descripcion),
    longitudFrecuencia: entero(m.longitudFrecuencia),
    repeticion: texto(m.repeticion),
    hora: entero(m.hora),
    localizacion: texto(m.localizacion),
    habilitado: m.habilitado === true,
    idPersonal: entero(m.idPersonal),
  };
  if (typeof m.tipoMensajeProgramado === 'string')
    programado.tipoMensajeProgramado = m.tipoMensajeProgramado as TipoMensajeProgramado;
  if (typeof m.frecuenciaMensajeProgramado === 'string')
    programado.frecuenciaMensajeProgramado = m.frecuenciaMensajeProgramado as FrecuenciaMensajeProgramado;
  const informe: MensajeInforme = {
    idMensajeProgramado: entero(i.idMensajeProgramado),
    deAdministrador: i.deAdministrador === true,
    enviarSiempre: i.enviarSiempre === true,
    filtro: texto(i.filtro),
  };
  if (typeof i.tipoInforme === 'string') informe.tipoInforme = i.tipoInforme;
  if (typeof i.formato === 'string') informe.formato = i.formato as FormatoInforme;
  return { mensajeProgramado: programado, mensajeInforme: informe };
}
