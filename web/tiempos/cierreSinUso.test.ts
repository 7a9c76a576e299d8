import { describe, expect, test } from 'vitest';
import { centrosSinUso, type FiltrosCierre } from './cierreSinUso';
import { CentroCoste } from './entidades/CentroCoste';

const cc = (idCentroCoste: number, campos: Partial<CentroCoste>) =>
  new CentroCoste({
    idCentroCoste,
    nombre: `C${idCentroCoste}`,
    idCentroTrabajo: 1,
    idDepartamento: 1,
    idTipoTrabajo: 10,
    ...campos,
  });

const CENTROS = [
  cc(1, {}),
  cc(2, { fechaAlta: '2025-06-01' }),
  // opened after the day: too new to count as unused
  cc(3, { fechaAlta: '2025-10-01' }),
  cc(4, { idCentroTrabajo: 2 }),
  cc(5, { idDepartamento: 2, idTipoTrabajo: 20 }),
  cc(6, { idDepartamento: 3, idTipoTrabajo: 30 }),
  cc(7, { cerrado: true }),
];
// 8 is not cached: it stays out
const RESPUESTA = {
  1: '2025-03-10',
  2: null,
  3: null,
  4: '2025-01-05',
  5: '2024-12-01',
  6: '2025-02-01',
  7: null,
  8: null,
};
const TODOS: FiltrosCierre = {
  desde: '2025-09-01',
  idCentroTrabajo: 0,
  departamentos: undefined,
  idTipoTrabajo: 0,
};

const ids = (filtros: Partial<FiltrosCierre>) =>
  centrosSinUso(RESPUESTA, CENTROS, { ...TODOS, ...filtros }).map((f) => f.centro.idCentroCoste);

describe('the cost centres to close for lack of use', () => {
  test.each([
    [
      'every cached open one opened by the day: never used first, then the oldest last entry',
      {},
      [2, 5, 4, 6, 1],
    ],
    ['of one work centre', { idCentroTrabajo: 2 }, [4]],
    ['of a department and those below it', { departamentos: new Set([1, 2]) }, [2, 5, 4, 1]],
    ['of one work type', { idTipoTrabajo: 30 }, [6]],
    ['a later day counts the newer one too', { desde: '2025-12-01' }, [2, 3, 5, 4, 6, 1]],
  ])('%s', (_caso, filtros, esperado) => {
    expect(ids(filtros)).toEqual(esperado);
  });
});
