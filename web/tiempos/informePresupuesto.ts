/** The report the budget lines print: the hours of one budget's lines. */
export const INFORME_DETALLE_PRESUPUESTO = 'INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO';

/** A pair of the report server's filter: the value is a text, JSON for records. */
export interface ParFiltroInforme {
  nombre: string;
  valor: string;
}

/**
 * The budget report's filter: the cost centre with its client, the budget (for every person and
 * person in charge), and whether the client is shown.
 */
export function filtroInformePresupuesto(
  idCentroCoste: number,
  idCliente: number,
  idPresupuesto: number,
  mostrarCliente: boolean,
): ParFiltroInforme[] {
  return [
    {
      nombre: 'filtroCentroCoste',
      valor: JSON.stringify({ centroCoste: idCentroCoste, cliente: idCliente }),
    },
    {
      nombre: 'filtroPresupuesto',
      valor: JSON.stringify({ personal: 0, responsable: 0, presupuesto: idPresupuesto }),
    },
    { nombre: 'mostrarCliente', valor: mostrarCliente ? 'TRUE' : 'FALSE' },
  ];
}
