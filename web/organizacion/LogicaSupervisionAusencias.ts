import { KeloDate } from '../kelo/util/KeloDate';
import type { Ausencia } from '../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';

/** One step of a colour scale: the share of people absent it reaches up to. */
export interface PasoEscala {
  hasta: number;
  color: string;
  texto?: string;
  leyenda: string;
}

const BLANCO = 'white';
/** The text on the light colours, whatever the theme: the theme's own text is white in the dark one. */
const SOBRE_CLARO = '#1f2937';

/** Days with granted absences only. */
export const ESCALA_CONFIRMADAS: readonly PasoEscala[] = [
  { hasta: 0.1, color: '#abd7e6', leyenda: '10' },
  { hasta: 0.2, color: '#ffea0b', leyenda: '20' },
  { hasta: 0.3, color: '#d2ce0a', leyenda: '30' },
  { hasta: 0.4, color: '#a8ad0b', leyenda: '40' },
  { hasta: 0.5, color: '#ff7708', leyenda: '50' },
  { hasta: 0.6, color: '#e35d07', leyenda: '60' },
  { hasta: 0.7, color: '#b5560d', texto: BLANCO, leyenda: '70' },
  { hasta: 0.8, color: '#ff1703', leyenda: '80' },
  { hasta: 0.9, color: '#d80a05', texto: BLANCO, leyenda: '90' },
  { hasta: 1, color: '#a80d02', texto: BLANCO, leyenda: '100' },
];

/** Days with at least one request waiting. */
export const ESCALA_SOLICITUDES: readonly PasoEscala[] = [
  { hasta: 0.3, color: '#32ff10', leyenda: '<30' },
  { hasta: 0.4, color: '#1fc412', leyenda: '40' },
  { hasta: 0.5, color: '#199b0b', leyenda: '50' },
  { hasta: 0.6, color: '#187008', texto: BLANCO, leyenda: '60' },
  { hasta: 1, color: '#0f4706', texto: BLANCO, leyenda: '>70' },
];

export const COLOR_DESCANSO = '#d3d3d3';
export const COLOR_FIESTA = '#708090';

/** Tooltip lines of a day before "and X more". */
const MAXIMO_TOOLTIP = 10;

/** The first step whose share is at or above the day's; the last when none is. */
export function pasoEscala(escala: readonly PasoEscala[], cuota: number): PasoEscala {
  return escala.find((p) => p.hasta >= cuota) ?? escala[escala.length - 1];
}

/** What the supervision calendar knows of the shown people and absence types. */
export interface DatosResaltado {
  anio: number;
  /** The absences shown: the selected one alone, or the non-rejected ones of the shown people and types. */
  ausencias: readonly Ausencia[];
  personasMostradas: number;
  nombrePersona: (idPersonal: number) => string;
  nombreTipo: (a: Ausencia) => string;
}

/** A line of a day's tooltip: who is absent and why; requests are told apart. */
export interface LineaTooltip {
  persona: string;
  tipo: string;
  solicitud: boolean;
}

/** A coloured day of the supervision calendar, with what its tooltip tells. */
export interface DiaCalendario {
  fecha: string;
  color: string;
  textColor?: string;
  bold?: boolean;
  /** A rest day or holiday: its title and the holiday's description. */
  base?: { titulo: string; descripcion?: string };
  /** The absences of the day, at most ten, and how many more there are. */
  ausencias?: { lineas: LineaTooltip[]; resto: number };
}

/** The type's name, with the vacation year it is charged to. */
export function nombreConPeriodo(a: Ausencia, nombreTipo: string): string {
  return a.periodoVacacion > 0 ? `${nombreTipo} (${a.periodoVacacion})` : nombreTipo;
}

/** The last day the absence covers: its end, the year's end when open-ended, its start without end. */
function finEnAnio(a: Ausencia, anio: number): string {
  if (a.fechaFinIndefinida) return `${anio}-12-31`;
  return (a.fechaFin || a.fechaInicio || '').slice(0, 10);
}

/**
 * The colour of each day of the year on which shown absences fall: the share of the shown people absent
 * that day picks the step, on the request scale when a request is among them; with one person shown any
 * absence takes the first step. The tooltip lists requests first, then by person.
 */
export function diasResaltados(datos: DatosResaltado): Map<string, DiaCalendario> {
  const porDia = new Map<string, Ausencia[]>();
  const inicioAnio = `${datos.anio}-01-01`;
  const finAnio = `${datos.anio}-12-31`;
  for (const a of datos.ausencias) {
    const inicio = a.fechaInicio?.slice(0, 10);
    if (!inicio) continue;
    const fin = finEnAnio(a, datos.anio);
    const ultimo = fin > finAnio ? finAnio : fin;
    for (
      let dia = KeloDate.fromString(inicio < inicioAnio ? inicioAnio : inicio);
      dia && KeloDate.toString(dia) <= ultimo;
      dia = KeloDate.addDays(dia, 1)
    ) {
      const clave = KeloDate.toString(dia);
      porDia.set(clave, [...(porDia.get(clave) ?? []), a]);
    }
  }
  const resultado = new Map<string, DiaCalendario>();
  for (const [fecha, ausencias] of porDia) {
    const personas = new Set(ausencias.map((a) => a.idPersonal)).size;
    const solicitud = ausencias.some((a) => a.estado === EstadoAusencia.SOLICITADO);
    const escala = solicitud ? ESCALA_SOLICITUDES : ESCALA_CONFIRMADAS;
    const paso =
      datos.personasMostradas <= 1 ? escala[0] : pasoEscala(escala, personas / datos.personasMostradas);
    const lineas = ausencias
      .map((a) => ({
        persona: datos.nombrePersona(a.idPersonal),
        tipo: nombreConPeriodo(a, datos.nombreTipo(a)),
        solicitud: a.estado === EstadoAusencia.SOLICITADO,
      }))
      .sort((a, b) => Number(b.solicitud) - Number(a.solicitud) || a.persona.localeCompare(b.persona));
    resultado.set(fecha, {
      fecha,
      color: paso.color,
      textColor: paso.texto ?? SOBRE_CLARO,
      ausencias: {
        lineas: lineas.slice(0, MAXIMO_TOOLTIP),
        resto: Math.max(0, lineas.length - MAXIMO_TOOLTIP),
      },
    });
  }
  return resultado;
}

/** The calendar's days: the absences' colours over the base ones, both tooltips kept. */
export function combinarDias(
  base: ReadonlyMap<string, DiaCalendario>,
  resaltados: ReadonlyMap<string, DiaCalendario>,
): DiaCalendario[] {
  return [...new Set([...base.keys(), ...resaltados.keys()])].sort().map((fecha) => {
    const b = base.get(fecha);
    const r = resaltados.get(fecha);
    return {
      ...(b ?? {}),
      ...(r ?? {}),
      fecha,
      bold: r ? undefined : b?.bold,
      base: b?.base,
    } as DiaCalendario;
  });
}

/** A rest day as the base calendar shows it. */
export function diaDescanso(fecha: string): DiaCalendario {
  return { fecha, color: COLOR_DESCANSO, textColor: SOBRE_CLARO, base: { titulo: 'FIN_DE_SEMANA' } };
}

/** A holiday as the base calendar shows it. */
export function diaFiesta(fecha: string, descripcion: string): DiaCalendario {
  return {
    fecha,
    color: COLOR_FIESTA,
    textColor: BLANCO,
    bold: true,
    base: { titulo: 'FIESTA', descripcion },
  };
}

/** The vacation year a vacation absence may be moved to: the year before its start, or back to its start year. */
export function periodoAlternativo(a: Ausencia): number {
  const anioInicio = Number(a.fechaInicio?.slice(0, 4));
  return a.periodoVacacion === anioInicio ? anioInicio - 1 : anioInicio;
}

/**
 * Two loads merged without duplicates: by id, or, without one, by person, type, state, dates and vacation
 * year; the later one wins.
 */
export function fusionarAusencias(...listas: readonly (readonly Ausencia[])[]): Ausencia[] {
  const clave = (a: Ausencia) =>
    a.idAusencia > 0
      ? `#${a.idAusencia}`
      : [a.idPersonal, a.idTipoAusencia, a.estado, a.fechaInicio, a.fechaFin, a.periodoVacacion].join('|');
  const porClave = new Map<string, Ausencia>();
  for (const lista of listas) for (const a of lista) porClave.set(clave(a), a);
  return [...porClave.values()];
}

/** Month columns of 13rem that fit in the width (less 2rem of margin), between 1 and 6. */
export function columnasMeses(anchoPx: number, remPx: number): number {
  const cabe = Math.floor((anchoPx - 2 * remPx) / (13 * remPx));
  return Math.max(1, Math.min(6, cabe));
}

/** Whether a person works some day of the year: started by its end and not left before its start. */
export function empleadoEnAnio(p: { fechaAlta?: string | null; fechaBaja?: string | null }, anio: number) {
  const alta = p.fechaAlta ? Number(p.fechaAlta.slice(0, 4)) : undefined;
  const baja = p.fechaBaja ? Number(p.fechaBaja.slice(0, 4)) : undefined;
  return (alta === undefined || alta <= anio) && (baja === undefined || baja >= anio);
}
