import { LogicaTiempos } from '../tiempos/LogicaTiempos';
import type { ElementoInforme } from './entidades/ElementoInforme';
import type { ParFiltro } from './entidades/ParametrosInforme';

interface Filtro {
  getFiltro(): ParFiltro[];
}

/** The filter elements a screen shows, each answering its pairs. */
export interface FiltrosMostrados {
  periodo?: Filtro | undefined;
  centroCoste?: Filtro | undefined;
  personal?: Filtro | undefined;
  estadoRegistro?: Filtro | undefined;
  responsable?: Filtro | undefined;
  incompletos?: Filtro | undefined;
  tipoDetalle?: Filtro | undefined;
  icac?: Filtro | undefined;
  auditoria?: Filtro | undefined;
  calendario?: Filtro | undefined;
}

const EXPORTACIONES_CON_LOGO = new Set([
  'INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO',
  'INFORME_NOTA_DE_GASTOS_EXPORTACION',
  'INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC',
  'INFORME_FICHAJE_REGISTRO_JORNADA',
]);

/**
 * The report's filter pairs, in the order the server reads them: the period's, the cost centres',
 * the client flag, the person filter's (the user alone for a report about people that shows none),
 * the register state's, the responsible person's, the incomplete sheets', the budget detail's, the
 * campaigns', the audit year's, the logo flag of the exports (on only for a time-sheet export
 * generated as a file) and the calendar's.
 */
export function paresFiltroInforme(
  elemento: ElementoInforme,
  filtros: FiltrosMostrados,
  idUsuario: number,
  comoArchivo: boolean,
): ParFiltro[] {
  const pares: ParFiltro[] = [];
  if (filtros.periodo) pares.push(...filtros.periodo.getFiltro());
  if (filtros.centroCoste) pares.push(...filtros.centroCoste.getFiltro());
  if (elemento.tipoInforme === 'INFORME_TIEMPOS_CENTROS_DE_COSTE_ASIGNADOS' || elemento.requiereCentroCoste)
    pares.push({ nombre: 'mostrarCliente', valor: LogicaTiempos.MostrarCliente ? 'TRUE' : 'FALSE' });
  if (filtros.personal) pares.push(...filtros.personal.getFiltro());
  else if (elemento.requierePersonal)
    pares.push({
      nombre: 'filtroPersonal',
      valor: JSON.stringify({
        centroTrabajo: 0,
        departamento: 0,
        personal: idUsuario,
        deshabilitados: false,
      }),
    });
  for (const f of [
    filtros.estadoRegistro,
    filtros.responsable,
    filtros.incompletos,
    filtros.tipoDetalle,
    filtros.icac,
    filtros.auditoria,
  ])
    if (f) pares.push(...f.getFiltro());
  if (EXPORTACIONES_CON_LOGO.has(elemento.tipoInforme))
    pares.push({
      nombre: 'incrustarUrlLogo',
      valor:
        comoArchivo && elemento.tipoInforme === 'INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO'
          ? 'TRUE'
          : 'FALSE',
    });
  if (filtros.calendario) pares.push(...filtros.calendario.getFiltro());
  return pares;
}
