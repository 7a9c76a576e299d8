// The cost-centre filter of a report ("filtroCentroCoste"): which cost centres' hours it counts, by
// the cost centre, its work centre, client, the client's group, department (with those below it),
// work type, and whether closed ones count. Ids of 0 stand for all.

/**
 * The ids of the cost centres the filter leaves, or null when the report has no such filter.
 * @param {any} estado the simulator's state
 * @param {Map<string, string>} pares the report's filter pairs
 */
export function centrosDelFiltro(estado, pares) {
  const texto = pares.get('filtroCentroCoste');
  if (!texto) return null;
  let f;
  try {
    f = JSON.parse(texto);
  } catch {
    throw new Error('El filtro de centros de coste no es JSON');
  }
  if (!f || typeof f !== 'object' || Array.isArray(f))
    throw new Error('El filtro de centros de coste no es válido');
  const id = (/** @type {unknown} */ v) => (Number.isInteger(v) && Number(v) > 0 ? Number(v) : 0);
  const clientes = /** @type {any[]} */ (estado.tiempos.clientes);
  const delGrupo = id(f.grupo)
    ? new Set(clientes.filter((c) => c.idGrupo === id(f.grupo)).map((c) => c.idCliente))
    : null;
  const departamentos = id(f.departamento) ? estado.arbolDepartamento(id(f.departamento)) : null;
  return new Set(
    /** @type {any[]} */ (estado.tiempos.centrosCoste)
      .filter(
        (c) =>
          (!id(f.centroCoste) || c.idCentroCoste === id(f.centroCoste)) &&
          (!id(f.centroTrabajo) || c.idCentroTrabajo === id(f.centroTrabajo)) &&
          (!id(f.cliente) || c.idCliente === id(f.cliente)) &&
          (!delGrupo || delGrupo.has(c.idCliente)) &&
          (!departamentos || departamentos.has(c.idDepartamento)) &&
          (!id(f.tipoTrabajo) || c.idTipoTrabajo === id(f.tipoTrabajo)) &&
          (f.cerrados !== false || !c.cerrado),
      )
      .map((c) => c.idCentroCoste),
  );
}
