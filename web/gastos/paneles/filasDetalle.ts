import { icots_distancia } from '../../recursos/iconos/iconosAplicacion';
import { KeloColumnType as T } from '../../kelo/grid/KeloColumnType';
import {
  KeloDatagridColumn,
  type KeloDatagridCustom,
  type KeloDatagridItem,
  type KeloDatagridRow,
} from '../../kelo/grid/KeloDatagridColumn';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { DetalleNotaGastos, MedioPago, TipoGasto } from '../entidades/DetalleNotaGastos';
import { productoEnCentimos, deCentimos } from '../importesGastos';
import { LogicaNotasGastos } from '../LogicaNotasGastos';

// The lines grid of a note: each row is [tipo, descripcion, cost centre, importe, distancia, fecha,
// medioPago, repercutible, receipt, the loaded line]. The loaded line keeps what the grid does not show
// (its id, facturable, receipt flag) and the price per km the line was stored with: a saved mileage
// line's amount is its distance by its own price, not by the company's price of today.

export const C_TIPO = 0;
export const C_DESCRIPCION = 1;
export const C_CENTRO = 2;
export const C_IMPORTE = 3;
export const C_DISTANCIA = 4;
export const C_FECHA = 5;
export const C_MEDIO = 6;
export const C_REPERCUTIBLE = 7;
export const C_JUSTIFICANTE = 8;
const C_LINEA = 9;

export const MAXIMO_DESCRIPCION_DETALLE = 255;

const TIPOS = [
  TipoGasto.DIETAS,
  TipoGasto.ALOJAMIENTO,
  TipoGasto.TRANSPORTE,
  TipoGasto.OTROS,
  TipoGasto.KILOMETRAJE,
];

const numero = (v: unknown) => (typeof v === 'number' && Number.isFinite(v) ? v : Number(v) || 0);
const texto = (v: unknown) => (typeof v === 'string' ? v : '');
const hoy = () => KeloDate.formatDateWS(KeloDate.today());

/** The line a row was loaded from (kept as plain data: the grid copies its rows); a new row has none. */
export function lineaDeFila(fila: readonly unknown[]): DetalleNotaGastos | undefined {
  const datos = fila[C_LINEA] as Datos<DetalleNotaGastos> | null | undefined;
  return datos ? new DetalleNotaGastos(datos) : undefined;
}

export const esKilometraje = (fila: readonly unknown[]) => fila[C_TIPO] === TipoGasto.KILOMETRAJE;

export const filaDeDetalle = (d: DetalleNotaGastos): unknown[] => [
  d.tipo,
  d.descripcion,
  String(d.idCentroCoste || 0),
  d.tipo === TipoGasto.KILOMETRAJE ? LogicaNotasGastos.importeDetalle(d) : d.importe,
  d.distancia,
  d.fecha,
  d.medioPago,
  d.repercutible,
  d.tieneJustificante,
  d.obj(),
];

/** A new row: meal allowance, no cost centre (or the one of the row above), today, paid by the employee, passed on. */
export function filaNueva(idCentroArriba = 0): unknown[] {
  return [
    TipoGasto.DIETAS,
    '',
    String(idCentroArriba || 0),
    0,
    0,
    hoy(),
    MedioPago.EFECTIVO,
    true,
    false,
    null,
  ];
}

/** The price per km of the row: its stored line's, or today's for a new row. */
export const costeKmFila = (fila: readonly unknown[], costeActual: number) =>
  lineaDeFila(fila)?.costeUd ?? costeActual;

/** The mileage amount of a row from its distance, rounded to cents (a half cent upwards). */
export const importeKilometraje = (fila: readonly unknown[], costeActual: number) =>
  deCentimos(productoEnCentimos(fila[C_DISTANCIA], costeKmFila(fila, costeActual)));

/**
 * The cells a change of one cell sets, as [column, value] (the grid tells only real changes): a change
 * of type to mileage, or away from a
 * row with a distance, clears amount and distance; a distance gives the amount; an amount typed on a row
 * with a distance clears the distance.
 */
export function efectosCambio(
  fila: readonly unknown[],
  columna: number,
  costeActual: number,
): [number, unknown][] {
  if (columna === C_TIPO) {
    return fila[C_TIPO] === TipoGasto.KILOMETRAJE || numero(fila[C_DISTANCIA]) !== 0
      ? [
          [C_IMPORTE, 0],
          [C_DISTANCIA, 0],
        ]
      : [];
  }
  if (columna === C_DISTANCIA) return [[C_IMPORTE, importeKilometraje(fila, costeActual)]];
  if (columna === C_IMPORTE && numero(fila[C_DISTANCIA]) !== 0) return [[C_DISTANCIA, 0]];
  return [];
}

/** The line to store from a row: the loaded line's hidden fields kept; a new line gets today's price per km. */
export function detalleDeFila(
  fila: readonly unknown[],
  idNotaGastos: number,
  costeActual: number,
): DetalleNotaGastos {
  const cargada = lineaDeFila(fila);
  const detalle = new DetalleNotaGastos({
    ...(cargada?.obj() ?? { facturable: false, tieneJustificante: false }),
    idNotaGastos,
    tipo: texto(fila[C_TIPO]) || TipoGasto.OTROS,
    descripcion: texto(fila[C_DESCRIPCION]).slice(0, MAXIMO_DESCRIPCION_DETALLE),
    idCentroCoste: numero(fila[C_CENTRO]),
    importe: numero(fila[C_IMPORTE]),
    distancia: numero(fila[C_DISTANCIA]),
    costeUd: cargada ? cargada.costeUd : costeActual,
    fecha: texto(fila[C_FECHA]),
    medioPago: texto(fila[C_MEDIO]) || MedioPago.EFECTIVO,
    repercutible: fila[C_REPERCUTIBLE] === true,
  });
  return Object.assign(detalle, LogicaNotasGastos.importesAGuardar(detalle));
}

/** What saving the grid sends: stored lines removed, new lines, and lines that differ from their loaded copy. */
export function cambiosDetalles(
  filas: readonly (readonly unknown[])[],
  quitadas: readonly (readonly unknown[])[],
  idNotaGastos: number,
  costeActual: number,
) {
  const eliminar = quitadas.map(lineaDeFila).filter((l): l is DetalleNotaGastos => !!l && l.idDetalle > 0);
  const nuevos: DetalleNotaGastos[] = [];
  const cambiados: DetalleNotaGastos[] = [];
  for (const fila of filas) {
    const detalle = detalleDeFila(fila, idNotaGastos, costeActual);
    const cargada = lineaDeFila(fila);
    if (!cargada || cargada.idDetalle <= 0) nuevos.push(detalle);
    else if (!LogicaNotasGastos.detallesIguales(detalle, cargada)) cambiados.push(detalle);
  }
  return { eliminar, nuevos, cambiados };
}

export interface OpcionesColumnas {
  /** The cost centres offered, named; a row's own cost centre is added when it is not among them. */
  centros: KeloDatagridItem[];
  nombreCentro(id: number): string;
  nombreNounCentro: string;
  justificante: KeloDatagridCustom;
  /** The distance calculator for a mileage row. */
  calcularDistancia(fila: KeloDatagridRow, indice: number): void;
}

export function columnasDetalle(o: OpcionesColumnas): KeloDatagridColumn[] {
  const tipos = TIPOS.map((t) => ({ value: t, text: LogicaNotasGastos.getTextoTipoGasto(t) }));
  const medios = [MedioPago.EFECTIVO, MedioPago.TARJETA_EMPRESA].map((m) => ({
    value: m,
    text: translate(LogicaNotasGastos.getTextoMedioPago(m)),
  }));
  const centros = (fila: KeloDatagridRow): KeloDatagridItem[] => {
    const id = numero(fila.rowData[C_CENTRO]);
    const lista = [{ value: '0', text: '' }, ...o.centros];
    return id > 0 && !lista.some((c) => c.value === String(id))
      ? [...lista, { value: String(id), text: o.nombreCentro(id) }]
      : lista;
  };
  const kilometraje = (fila: KeloDatagridRow) => esKilometraje(fila.rowData);
  return [
    new KeloDatagridColumn('tipo', T.SELECT, translate('TIPO'), C_TIPO, false, {
      width: '9rem',
      items: tipos,
    }),
    new KeloDatagridColumn('descripcion', T.TEXT, translate('DESCRIPCION'), C_DESCRIPCION, false, {
      width: '3*',
      maxlength: MAXIMO_DESCRIPCION_DETALLE,
    }),
    new KeloDatagridColumn('centro', T.SELECT, o.nombreNounCentro, C_CENTRO, false, {
      width: '2*',
      items: centros,
    }),
    new KeloDatagridColumn('importe', T.DECIMAL, translate('IMPORTE'), C_IMPORTE, false, {
      width: '6.5rem',
      min: 0,
      disable: kilometraje,
    }),
    new KeloDatagridColumn('distancia', T.DECIMAL, translate('DISTANCIA'), C_DISTANCIA, false, {
      width: '7.5rem',
      min: 0,
      blanckOn: 0,
      disable: (f) => !kilometraje(f),
      action: {
        icon: icots_distancia,
        tooltip: translate('CALCULO_DE_DISTANCIAS'),
        visible: kilometraje,
        onClick: (fila, indice) => o.calcularDistancia(fila, indice),
      },
    }),
    new KeloDatagridColumn('fecha', T.DATE, translate('FECHA'), C_FECHA, false, { width: '8.5rem' }),
    new KeloDatagridColumn('medioPago', T.SELECT, translate('MEDIO_DE_PAGO'), C_MEDIO, false, {
      width: '9rem',
      items: medios,
    }),
    new KeloDatagridColumn('repercutible', T.BOOL, translate('REP_'), C_REPERCUTIBLE, false, {
      width: '6.5rem',
    }),
    new KeloDatagridColumn(
      'justificante',
      T.CUSTOM,
      translate('JUSTIFICANTE'),
      C_JUSTIFICANTE,
      false,
      { width: '11rem' },
      o.justificante,
    ),
  ];
}
