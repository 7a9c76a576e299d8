import type { TemplateResult } from 'lit';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloColumnType as T } from '../../kelo/grid/KeloColumnType';
import {
  KeloDatagridColumn,
  type KeloDatagridItem,
  type KeloDatagridRow,
} from '../../kelo/grid/KeloDatagridColumn';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { Horario } from '../../server/registros/organizacion/Horario';
import { DIAS_HORARIO, horasAMinutos, minutosAHoras } from '../LogicaEditorCalendario';

// Holiday rows: [descripcion, fechaInicio, fechaFin, esVacacion, the record].
export const F_INICIO = 1;
export const F_FIN = 2;
const F_REGISTRO = 4;
// Schedule rows: [nombre, fechaInicio, fechaFin, principal, lunes … domingo as hours, set id as text, the record].
export const H_INICIO = 1;
export const H_FIN = 2;
export const H_PRINCIPAL = 3;
export const H_PRIMER_DIA = 4;
export const H_CONJUNTO = H_PRIMER_DIA + DIAS_HORARIO.length;
const H_REGISTRO = H_CONJUNTO + 1;

export const PLANTILLA_FIESTA: unknown[] = ['', '', '', false, null];
export const PLANTILLA_HORARIO: unknown[] = ['', '', '', false, ...DIAS_HORARIO.map(() => 0), '0', null];

const texto = (v: unknown) => (typeof v === 'string' ? v : '');

export const filaFiesta = (f: Datos<Fiesta>): unknown[] => [
  f.descripcion ?? '',
  f.fechaInicio ?? '',
  f.fechaFin ?? '',
  !!f.esVacacion,
  { ...f },
];

export const fiestaDeFila = (fila: unknown[], idCalendario: number): Fiesta =>
  new Fiesta({
    ...((fila[F_REGISTRO] as Datos<Fiesta> | null) ?? {}),
    descripcion: texto(fila[0]),
    fechaInicio: texto(fila[F_INICIO]),
    fechaFin: texto(fila[F_FIN]),
    esVacacion: fila[3] === true,
    idCalendario,
  });

export const filaHorario = (h: Datos<Horario>): unknown[] => [
  h.nombre ?? '',
  h.fechaInicio ?? '',
  h.fechaFin ?? '',
  !!h.principal,
  ...DIAS_HORARIO.map((d) => minutosAHoras(Number(h[d] ?? 0))),
  String(h.idHoraHorario ?? 0),
  { ...h },
];

export function horarioDeFila(fila: unknown[], idCalendario: number): Horario {
  const horario = new Horario({
    ...((fila[H_REGISTRO] as Datos<Horario> | null) ?? {}),
    nombre: texto(fila[0]),
    fechaInicio: texto(fila[H_INICIO]),
    fechaFin: texto(fila[H_FIN]),
    principal: fila[H_PRINCIPAL] === true,
    idHoraHorario: Number(fila[H_CONJUNTO] ?? 0) || 0,
    idCalendario,
  });
  DIAS_HORARIO.forEach((d, i) => (horario[d] = horasAMinutos(Number(fila[H_PRIMER_DIA + i]) || 0)));
  return horario;
}

/** A row that came from the server (it carries its record with an id). */
export const filaGuardada = (fila: unknown[]): boolean => {
  const registro = fila.at(-1) as { idFiesta?: number; idHorario?: number } | null;
  return (registro?.idFiesta ?? registro?.idHorario ?? 0) > 0;
};

export function columnasFiestas(anio: number): KeloDatagridColumn[] {
  const limites = { min: new Date(anio, 0, 1), max: new Date(anio, 11, 31) };
  return [
    new KeloDatagridColumn('descripcion', T.TEXT, translate('DESCRIPCION'), 0, true, {
      width: '3*',
      maxlength: 50,
    }),
    new KeloDatagridColumn('fechaInicio', T.DATE, translate('FECHA'), F_INICIO, true, {
      width: '9rem',
      ...limites,
    }),
    new KeloDatagridColumn('fechaFin', T.DATE, translate('FECHA_FIN'), F_FIN, true, {
      width: '9rem',
      ...limites,
    }),
    new KeloDatagridColumn('esVacacion', T.BOOL, translate('VACACION'), 3, true, {
      width: '6rem',
      headerTooltip: translate('VACACIONES_ESTABLECIDAS_POR_LA_ORGANIZACION'),
    }),
  ];
}

const CABECERAS_DIAS = ['LUN', 'MAR', 'MIE', 'JUE', 'VIE', 'SAB', 'DOM'];

export function columnasHorarios(
  anio: number,
  conjuntos: (fila: KeloDatagridRow) => KeloDatagridItem[],
  botonConjunto: (fila: KeloDatagridRow) => TemplateResult,
): KeloDatagridColumn[] {
  const limites = { min: new Date(anio, 0, 1), max: new Date(anio, 11, 31) };
  const principal = (fila: KeloDatagridRow) => fila.rowData[H_PRINCIPAL] === true;
  const conConjunto = (fila: KeloDatagridRow) => String(fila.rowData[H_CONJUNTO] ?? '0') !== '0';
  return [
    new KeloDatagridColumn('nombre', T.TEXT, translate('NOMBRE'), 0, true, { width: '2*', maxlength: 50 }),
    new KeloDatagridColumn('fechaInicio', T.DATE, translate('FECHA_INICIO'), H_INICIO, true, {
      width: '7.5rem',
      ...limites,
      disable: principal,
    }),
    new KeloDatagridColumn('fechaFin', T.DATE, translate('FECHA_FIN'), H_FIN, true, {
      width: '7.5rem',
      ...limites,
      disable: principal,
    }),
    new KeloDatagridColumn(
      'tipo',
      T.CUSTOM,
      translate('TIPO'),
      H_PRINCIPAL,
      false,
      { width: '5.5rem' },
      (fila) =>
        fila.rowData[H_PRINCIPAL] === true
          ? translate('PRINCIPAL')
          : filaGuardada(fila.rowData)
            ? translate('AUXILIAR')
            : '',
    ),
    ...DIAS_HORARIO.map(
      (d, i) =>
        new KeloDatagridColumn(
          d,
          T.DECIMAL,
          translate(CABECERAS_DIAS[i] as string),
          H_PRIMER_DIA + i,
          false,
          {
            width: '3.5rem',
            min: 0,
            max: 24,
            blanckOn: 0,
            disable: conConjunto,
          },
        ),
    ),
    new KeloDatagridColumn('idHoraHorario', T.SELECT, translate('DETALLE_HORAS'), H_CONJUNTO, false, {
      width: '2*',
      items: conjuntos,
    }),
    new KeloDatagridColumn(
      'elegirConjunto',
      T.CUSTOM,
      '',
      H_CONJUNTO,
      false,
      { width: '2.75rem', headerTooltip: translate('ELEGIR_O_EDITAR_EL_DETALLE_DE_HORAS') },
      botonConjunto,
    ),
  ];
}
