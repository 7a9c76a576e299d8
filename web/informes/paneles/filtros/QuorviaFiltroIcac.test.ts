// @vitest-environment happy-dom
// The campaigns offered around a year, and the filter they write.
import { expect, test } from 'vitest';
import { campaniasIcac, QuorviaFiltroIcac } from './QuorviaFiltroIcac';

test('2026 offers the campaigns 22-23 to 27-28, and the chosen ones go in the list order', () => {
  expect(campaniasIcac(2026)).toEqual(['22-23', '23-24', '24-25', '25-26', '26-27', '27-28']);
  const f = new QuorviaFiltroIcac();
  expect(f.ninguna).toBe(true);
  const [a, , , b] = campaniasIcac();
  f.setFiltro([{ nombre: 'filtroICAC', valor: JSON.stringify({ periodos: `${b},${a},99-00` }) }]);
  expect(f.ninguna).toBe(false);
  expect(f.getFiltro()).toEqual([{ nombre: 'filtroICAC', valor: JSON.stringify({ periodos: `${a},${b}` }) }]);
});
