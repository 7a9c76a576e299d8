import type { FormatoFecha, FormatoNumero } from './tiposImportacion';

export const FORMATOS_FECHA: readonly FormatoFecha[] = ['DMA', 'MDA', 'AMD', 'MAD', 'DAM', 'ADM'];

/** A calendar day read from a text date. */
export interface DiaLeido {
  anio: number;
  mes: number;
  dia: number;
}

/** The middle number has one or two digits, unless the format puts the year there. */
const FECHA_TEXTO = /^(\d{1,4})[/.-](\d{1,2})[/.-](\d{1,4})$/;
const FECHA_TEXTO_ANIO_EN_MEDIO = /^(\d{1,4})[/.-](\d{1,4})[/.-](\d{1,4})$/;

/** Day, month and year in the format's order; a two-digit year is this century's; the day must exist. */
export function leerFecha(texto: string, formato: FormatoFecha): DiaLeido | undefined {
  const patron = formato[1] === 'A' ? FECHA_TEXTO_ANIO_EN_MEDIO : FECHA_TEXTO;
  const partes = patron.exec(texto.trim());
  if (!partes) return undefined;
  const numeros = partes.slice(1).map(Number);
  const en = (letra: string) => numeros[formato.indexOf(letra)];
  const anio = en('A') < 100 ? en('A') + 2000 : en('A');
  const mes = en('M');
  const dia = en('D');
  const fecha = new Date(Date.UTC(anio, mes - 1, dia));
  fecha.setUTCFullYear(anio);
  if (fecha.getUTCFullYear() !== anio || fecha.getUTCMonth() !== mes - 1 || fecha.getUTCDate() !== dia) {
    return undefined;
  }
  return { anio, mes, dia };
}

/** The day written in the format's own pattern ("dd/MM/yyyy" for DMA, "yyyy/dd/MM" for ADM…). */
export function formatearFecha(dia: DiaLeido, formato: FormatoFecha): string {
  const piezas: Record<string, string> = {
    D: String(dia.dia).padStart(2, '0'),
    M: String(dia.mes).padStart(2, '0'),
    A: String(dia.anio).padStart(4, '0'),
  };
  return [...formato].map((letra) => piezas[letra]).join('/');
}

const SEPARADORES: Record<FormatoNumero, { grupos: string; decimales: string }> = {
  NUM_ES: { grupos: '.', decimales: ',' },
  NUM_EN: { grupos: ',', decimales: '.' },
};

const escapar = (caracter: string) => `\\${caracter}`;

/** A number written with the format's separators, groups of three optional; blanks ignored. */
export function leerNumero(texto: string, formato: FormatoNumero): number | undefined {
  const { grupos, decimales } = SEPARADORES[formato];
  const limpio = texto.replace(/[\s\u00a0\u202f]/g, '');
  const patron = new RegExp(
    `^[+-]?(?:\\d+|\\d{1,3}(?:${escapar(grupos)}\\d{3})+)(?:${escapar(decimales)}\\d+)?$`,
  );
  if (!patron.test(limpio)) return undefined;
  return Number(limpio.split(grupos).join('').replace(decimales, '.'));
}

/** Groups of three and, for decimal fields, the hundredths the value has (none when whole). */
export function formatearNumero(valor: number, formato: FormatoNumero, conDecimales: boolean): string {
  const { grupos, decimales } = SEPARADORES[formato];
  const redondeado = conDecimales ? Math.round(valor * 100) / 100 : Math.round(valor);
  const [entera, fraccion] = Math.abs(redondeado)
    .toFixed(conDecimales ? 2 : 0)
    .split('.');
  const conGrupos = entera.replace(/\B(?=(\d{3})+(?!\d))/g, grupos);
  const cola = fraccion?.replace(/0+$/, '') ?? '';
  return `${redondeado < 0 ? '-' : ''}${conGrupos}${cola ? decimales + cola : ''}`;
}

/** Upper case without accents, every other run of characters an underscore: "Sí, señor" is "SI_SENOR". */
export function normalizarValorPermitido(texto: string): string {
  return texto
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toUpperCase()
    .replace(/[^A-Z0-9]+/g, '_')
    .replace(/^_+|_+$/g, '');
}

/** Whether the source is a text file, whose dates and numbers are read with the chosen formats. */
export function esOrigenTexto(nombreArchivo: string | undefined): boolean {
  const nombre = (nombreArchivo ?? '').toLowerCase();
  return nombre.endsWith('.txt') || nombre.endsWith('.csv');
}
