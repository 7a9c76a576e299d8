import { FrecuenciaMensajeProgramado, type MensajeProgramado } from '../entidades/InformeProgramado';

/** A frequency the schedule offers: its label key and the record fields it stands for. */
export interface FrecuenciaProgramacion {
  id: number;
  clave: string;
  frecuencia: FrecuenciaMensajeProgramado;
  longitud: number;
  repeticion?: string;
}

/** The frequencies offered, the first being the default. */
export const FRECUENCIAS: readonly FrecuenciaProgramacion[] = [
  { id: 1, clave: 'TODOS_LOS_DIAS', frecuencia: FrecuenciaMensajeProgramado.DIA, longitud: 1 },
  {
    id: 2,
    clave: 'TODOS_LOS_DIAS_LABORABLES',
    frecuencia: FrecuenciaMensajeProgramado.SEMANA,
    longitud: 1,
    repeticion: '1,2,3,4,5',
  },
  { id: 3, clave: 'TODAS_LAS_SEMANAS', frecuencia: FrecuenciaMensajeProgramado.SEMANA, longitud: 1 },
  { id: 4, clave: 'CADA_2_SEMANAS', frecuencia: FrecuenciaMensajeProgramado.SEMANA, longitud: 2 },
  { id: 5, clave: 'TODOS_LOS_MESES', frecuencia: FrecuenciaMensajeProgramado.MES, longitud: 1 },
];

/** The sending slots, in minutes after midnight; the first is the default. */
export const HORAS_ENVIO: readonly { etiqueta: string; clave?: string; minutos: number }[] = [
  { etiqueta: '9:00-11:00', minutos: 540 },
  { etiqueta: '11:00-13:00', minutos: 660 },
  { etiqueta: '13:00-15:00', minutos: 780 },
  { etiqueta: '15:00-17:00', minutos: 900 },
  { etiqueta: '17:00-19:00', minutos: 1020 },
  { etiqueta: '', clave: 'DE_MADRUGADA', minutos: 120 },
];

/** What the schedule form holds. */
export interface FormularioProgramacion {
  /** The frequency's id; 0 when none. */
  frecuencia: number;
  /** The slot's minutes; undefined when none. */
  hora: number | undefined;
  fechaInicio: string;
  habilitado: boolean;
}

/** The frequency row a record stands for (unit, length and week days equal, empty days as none); 0 for none. */
export function idFrecuenciaDe(
  m: Pick<MensajeProgramado, 'frecuenciaMensajeProgramado' | 'longitudFrecuencia' | 'repeticion'>,
): number {
  const fila = FRECUENCIAS.find(
    (f) =>
      f.frecuencia === m.frecuenciaMensajeProgramado &&
      f.longitud === m.longitudFrecuencia &&
      (f.repeticion ?? '') === (m.repeticion ?? ''),
  );
  return fila?.id ?? 0;
}

/** The form of a saved record. */
export function formularioDe(m: MensajeProgramado): FormularioProgramacion {
  return {
    frecuencia: idFrecuenciaDe(m),
    hora: HORAS_ENVIO.some((h) => h.minutos === m.hora) ? m.hora : undefined,
    fechaInicio: m.fechaInicio,
    habilitado: m.habilitado,
  };
}

/** A copy of the base with the form's frequency, slot, start date and switch. */
export function mensajeConFormulario(base: MensajeProgramado, f: FormularioProgramacion): MensajeProgramado {
  const fila = FRECUENCIAS.find((x) => x.id === f.frecuencia);
  const copia: MensajeProgramado = {
    ...base,
    longitudFrecuencia: fila?.longitud ?? 0,
    repeticion: fila?.repeticion ?? '',
    hora: f.hora ?? 0,
    fechaInicio: f.fechaInicio,
    habilitado: f.habilitado,
  };
  if (fila) copia.frecuenciaMensajeProgramado = fila.frecuencia;
  else delete copia.frecuenciaMensajeProgramado;
  return copia;
}

/** Whether the form differs from the record in frequency, slot, start date or switch. */
export function formularioCambiado(m: MensajeProgramado, f: FormularioProgramacion): boolean {
  const nuevo = mensajeConFormulario(m, f);
  return (
    nuevo.frecuenciaMensajeProgramado !== m.frecuenciaMensajeProgramado ||
    nuevo.longitudFrecuencia !== m.longitudFrecuencia ||
    nuevo.repeticion !== (m.repeticion ?? '') ||
    nuevo.hora !== m.hora ||
    nuevo.fechaInicio !== m.fechaInicio ||
    nuevo.habilitado !== m.habilitado
  );
}
