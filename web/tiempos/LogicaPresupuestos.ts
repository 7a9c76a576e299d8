import { neutralizarFormula } from '../compartido/exportacion/ExportacionListas';
import type { DetallePresupuesto } from './entidades/DetallePresupuesto';
import { TipoDetallePresupuesto, TipoTarifa, type Presupuesto } from './entidades/Presupuesto';

/**
 * The level the budget editor shows: the stored level, with the two person levels split by whether
 * their lines name profiles.
 */
export const NivelDetalle = {
  SIN_DETALLE: 'SIN_DETALLE',
  POR_ACTIVIDAD: 'POR_ACTIVIDAD',
  POR_PERSONA: 'POR_PERSONA',
  POR_PERFIL: 'POR_PERFIL',
  POR_ACTIVIDAD_Y_PERSONA: 'POR_ACTIVIDAD_Y_PERSONA',
  POR_ACTIVIDAD_Y_PERFIL: 'POR_ACTIVIDAD_Y_PERFIL',
} as const;
export type NivelDetalle = (typeof NivelDetalle)[keyof typeof NivelDetalle];

type Nivelado = Pick<Presupuesto, 'tipoDetalle' | 'usarPerfiles'>;

export function nivelDe({ tipoDetalle, usarPerfiles }: Nivelado): NivelDetalle {
  if (tipoDetalle === TipoDetallePresupuesto.POR_PERSONA && usarPerfiles) return NivelDetalle.POR_PERFIL;
  if (tipoDetalle === TipoDetallePresupuesto.POR_ACTIVIDAD_Y_PERSONA && usarPerfiles)
    return NivelDetalle.POR_ACTIVIDAD_Y_PERFIL;
  return tipoDetalle;
}

/** The stored level and profile flag of an editor level. */
export function guardarNivel(nivel: NivelDetalle): Nivelado {
  if (nivel === NivelDetalle.POR_PERFIL)
    return { tipoDetalle: TipoDetallePresupuesto.POR_PERSONA, usarPerfiles: true };
  if (nivel === NivelDetalle.POR_ACTIVIDAD_Y_PERFIL)
    return { tipoDetalle: TipoDetallePresupuesto.POR_ACTIVIDAD_Y_PERSONA, usarPerfiles: true };
  return { tipoDetalle: nivel, usarPerfiles: false };
}

export const conActividad = (nivel: NivelDetalle): boolean =>
  nivel === NivelDetalle.POR_ACTIVIDAD ||
  nivel === NivelDetalle.POR_ACTIVIDAD_Y_PERSONA ||
  nivel === NivelDetalle.POR_ACTIVIDAD_Y_PERFIL;

export const conPersona = (nivel: NivelDetalle): boolean =>
  nivel !== NivelDetalle.SIN_DETALLE && nivel !== NivelDetalle.POR_ACTIVIDAD;

export const conPerfil = (nivel: NivelDetalle): boolean =>
  nivel === NivelDetalle.POR_PERFIL || nivel === NivelDetalle.POR_ACTIVIDAD_Y_PERFIL;

/** The rate kinds a level offers, in the order they are listed. */
export function tarifasOfrecidas(nivel: NivelDetalle): TipoTarifa[] {
  return [
    TipoTarifa.SIN_CALCULO_DE_COSTES,
    TipoTarifa.TARIFA_HORA_FIJA,
    ...(conActividad(nivel) ? [TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD] : []),
    ...(conPersona(nivel) ? [TipoTarifa.TARIFA_HORA_POR_PERSONA] : []),
  ];
}

/** The rate kind kept after a level change: one the new level no longer offers falls back to no costs. */
export function tarifaTrasNivel(tarifa: TipoTarifa, nivel: NivelDetalle): TipoTarifa {
  return tarifasOfrecidas(nivel).includes(tarifa) ? tarifa : TipoTarifa.SIN_CALCULO_DE_COSTES;
}

export const conCostes = (tarifa: TipoTarifa): boolean => tarifa !== TipoTarifa.SIN_CALCULO_DE_COSTES;

const redondear = (valor: number, decimales: number): number => {
  const f = 10 ** decimales;
  return Math.round((valor + Number.EPSILON * Math.sign(valor)) * f) / f;
};

/** Minutes of an hours field, and the hours a field shows for minutes. */
export const minutosDeHoras = (horas: number): number => Math.round(horas * 60);
export const horasDeMinutos = (minutos: number): number => redondear(minutos / 60, 2);

/** The budget's amount: hours at the rate plus both expense estimates, in cents. */
export function importePresupuesto(
  p: Pick<Presupuesto, 'minutos' | 'tarifa' | 'gastosRepercutibles' | 'gastosNoRepercutibles'>,
): number {
  return redondear((p.minutos / 60) * p.tarifa + p.gastosRepercutibles + p.gastosNoRepercutibles, 2);
}

/** The margin over the agreed amount, in percent; 0 unless both amounts are above 0. */
export function margen(acordado: number, importe: number): number {
  return acordado > 0 && importe > 0 ? redondear(((acordado - importe) / acordado) * 100, 2) : 0;
}

/** A share of a base in percent with two decimals; nothing when the base is 0. */
export function porcentaje(valor: number, base: number): number | undefined {
  return base ? redondear((valor / base) * 100, 2) : undefined;
}

type Linea = Pick<DetallePresupuesto, 'idActividad' | 'idPersonal' | 'idPerfil' | 'minutos' | 'tarifa'>;

/** What makes two lines the same at the level: the activity, the person or profile, or the pair. */
export function claveLinea(linea: Linea, nivel: NivelDetalle): string {
  const actividad = conActividad(nivel) ? linea.idActividad : 0;
  const quien = conPersona(nivel) ? (conPerfil(nivel) ? linea.idPerfil : linea.idPersonal) : 0;
  return `${actividad}/${quien}`;
}

/** The line names everything the level asks for. */
function lineaElegida(linea: Linea, nivel: NivelDetalle): boolean {
  if (conActividad(nivel) && linea.idActividad <= 0) return false;
  return !conPersona(nivel) || (conPerfil(nivel) ? linea.idPerfil : linea.idPersonal) > 0;
}

/** A line is kept on saving when it has minutes and everything the level asks for. */
export const lineaCompleta = (linea: Linea, nivel: NivelDetalle): boolean =>
  linea.minutos > 0 && lineaElegida(linea, nivel);

/** Whether some line repeats another's key; lines still missing their choices do not count. */
export function hayDuplicados(lineas: readonly Linea[], nivel: NivelDetalle): boolean {
  const claves = lineas.filter((l) => lineaElegida(l, nivel)).map((l) => claveLinea(l, nivel));
  return new Set(claves).size < claves.length;
}

export const costeLinea = (linea: Linea): number => (linea.minutos / 60) * linea.tarifa;

/** The lines' minutes and cost, and their average rate per hour (6 decimals; 0 without hours). */
export function totalesLineas(lineas: readonly Linea[]): { minutos: number; coste: number; media: number } {
  const minutos = lineas.reduce((s, l) => s + l.minutos, 0);
  const coste = lineas.reduce((s, l) => s + costeLinea(l), 0);
  return { minutos, coste, media: minutos > 0 ? redondear(coste / (minutos / 60), 6) : 0 };
}

/** A text cell of the CSV export: always quoted, inner quotes doubled, and never read as a formula. */
export function celdaTexto(texto: string): string {
  return `"${neutralizarFormula(texto).replaceAll('"', '""')}"`;
}

const numero = (valor: number): string => valor.toFixed(2);

export interface FilaCsvDetalle {
  readonly nombres: readonly string[];
  readonly minutos: number;
  readonly tarifa: number;
}

/**
 * The budget lines as the CSV a spreadsheet opens: titles, then one row per line with its names as
 * text and hours, rate and cost as plain numbers with two decimals, columns split by ";".
 */
export function textoCsvDetalles(
  titulos: readonly string[],
  filas: readonly FilaCsvDetalle[],
  costes: boolean,
): string {
  const cabecera = titulos.map(celdaTexto).join(';');
  const lineas = filas.map((f) => {
    const horas = f.minutos / 60;
    const numeros = costes ? [horas, f.tarifa, horas * f.tarifa] : [horas];
    return [...f.nombres.map(celdaTexto), ...numeros.map(numero)].join(';');
  });
  return [cabecera, ...lineas].join('\n');
}
