// The time sheets through the real binary against the service simulator on the development address: the
// time-sheet service and logic bundled from their sources, run in a document of the program's origin,
// their requests through the host's fetch service and cookie jar. The simulator's clock is Monday
// 2 March 2026, 09:00 in Madrid.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let programa, en, cerrar;

before(async () => {
  ({ programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaTiempos.js',
    'paginaTiempos',
    '2026-03-02T08:00:00Z',
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('reiniciar');
  await sinArranque(programa);
});

describe('time sheets through the real host', () => {
  test("ana's store, her week read with its cost centres and ordered, a day's minutes", async () => {
    assert.equal(await en("return await P.entrar('ana@demo.test');"), 2);
    const semana = await en(`
      const T = P.LogicaTiempos;
      const partes = (await P.ServicioTiempos.getPartes(2, '2026-02-23', '2026-02-27')).map((p) => new P.ParteTiempo(p));
      await T.asegurarCentrosCoste(partes.map((p) => p.idCentroCoste));
      const lunes = T.ordenarPartes(partes.filter((p) => p.fecha === '2026-02-23'));
      return {
        asignados: T.getCentrosCosteAsignados().map((c) => c.idCentroCoste),
        nombre: T.NombreCentrosCoste,
        lunes: lunes.map((p) => T.getCentroCoste(p.idCentroCoste).codigo),
        minutos: T.getMinutosPartes(partes),
      };`);
    assert.deepEqual(semana, {
      asignados: [1, 4, 7, 19, 22, 36],
      nombre: 'Proyectos',
      lunes: ['INT-01', 'P-101', 'P-104', 'P-113'],
      minutos: 4 * 480 + 360,
    });
  });

  test('a new entry is saved and changed; a change of a blocked day is refused with the server’s reason', async () => {
    await en("return await P.entrar('ana@demo.test');");
    const r = await en(`
      const S = P.ServicioTiempos;
      const nuevo = new P.ParteTiempo(await S.newParte(new P.ParteTiempo({
        fecha: '2026-03-02', idPersonal: 2, idCentroCoste: 1, idActividad: 3, idEtiqueta: 1, duracion: 90 })));
      nuevo.duracion = 105;
      const cambiado = await S.setPartes([nuevo]);
      const leidos = await S.getPartes(2, '2026-03-02', '2026-03-02');
      const [enero] = await S.getPartes(2, '2026-01-28', '2026-01-28');
      const bloqueado = await P.resultado(() => S.setPartes([{ ...enero, duracion: 30 }], undefined, true));
      return { autor: nuevo.idAutor, cambiado, minutos: leidos.map((p) => p.duracion), bloqueado };
    `);
    assert.deepEqual(r, {
      autor: 2,
      cambiado: true,
      minutos: [105],
      bloqueado: { error: 'Los partes del 2026-01-28 ya están cerrados' },
    });
  });
});
