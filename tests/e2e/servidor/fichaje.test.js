// Clock-in through the real binary against the service simulator on the development address: the
// clock-in logic bundled from its sources, run in a document of the program's origin, its requests
// through the host's fetch service and cookie jar. The page's clock and the simulator's are set to the
// same instant; the page's local time is the program's, which the server takes from the client's clock.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { sinArranque } from '../soporte/sinArranque.js';

const FICH = '/QuorviaWeb/restkelo/fich';

let sim, programa, en, cerrar;

async function control(ruta, cuerpo) {
  const r = await fetch(`${sim.url}/__sim${ruta}`, {
    method: cuerpo === undefined ? 'GET' : 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });
  const texto = await r.text();
  assert.equal(r.status, 200, `${ruta}: ${texto}`);
  return JSON.parse(texto);
}

/** Sets the page's clock to a local time of Monday 2 March 2026, and the simulator's to the same instant. */
async function reloj(horas, minutos = 0) {
  const instante = await en(
    'P.KeloClock.set(new Date(2026, 2, 2, arguments[0], arguments[1])); return P.KeloClock.millis();',
    horas,
    minutos,
  );
  await control('/reloj', { instante: new Date(instante).toISOString() });
}

/** A person's stored workdays of a date, as "state: marks". */
async function enServidor(email, fecha) {
  const jornadas = await control(`/fichaje/jornadas?email=${email}&desde=${fecha}&hasta=${fecha}`);
  return jornadas.map(
    (j) => `${j.estado}: ${j.fichas.map((f) => `${f.esEntrada ? 'E' : 'S'}${f.hora}`).join(' ')}`,
  );
}

/** The clock-in requests the program sent from now on. */
async function peticionesDesde() {
  const { peticiones } = await control('/peticiones');
  const desde = peticiones.at(-1)?.n ?? 0;
  return async () =>
    (await control(`/peticiones?desde=${desde}`)).peticiones
      .filter((p) => p.ruta.startsWith(FICH))
      .map((p) => `${p.metodo} ${p.ruta.slice(FICH.length)} ${p.status}`);
}

before(async () => {
  ({ sim, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaFichaje.js',
    'paginaFichaje',
    '2026-03-02T08:00:00Z',
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('/reiniciar', {});
  // A fresh document: the bundle's store and clock start anew.
  await sinArranque(programa);
});

describe('clock-in through the real host', () => {
  test('ana clocks in, clocks out (and her workday is validated), then undoes the exit', async () => {
    await reloj(9);
    assert.equal(await en("return await P.entrar('ana@demo.test');"), 2);
    const entrada = await en('return await P.resultado(() => P.LogicaFichaje.fichajeRapido());');
    assert.deepEqual([entrada.ok?.esEntrada, entrada.ok?.hora], [true, 540], JSON.stringify(entrada));
    assert.deepEqual(await en('return P.actual();'), {
      fecha: '2026-03-02',
      presente: true,
      estado: 0,
      fichas: ['E540'],
    });

    // Within the half hour a session lives without requests.
    await reloj(9, 20);
    const salida = await en('return await P.resultado(() => P.LogicaFichaje.fichajeRapido());');
    assert.deepEqual([salida.ok?.esEntrada, salida.ok?.hora], [false, 560], JSON.stringify(salida));
    assert.deepEqual(await en('return P.actual();'), {
      fecha: '2026-03-02',
      presente: false,
      estado: 1,
      fichas: ['E540', 'S560'],
    });
    assert.deepEqual(await enServidor('ana@demo.test', '2026-03-02'), ['1: E540 S560']);

    const deshacer = await en('return await P.resultado(() => P.LogicaFichaje.deshacerUltimoFichaje());');
    assert.ok(!deshacer.error, deshacer.error);
    assert.deepEqual(await en('return P.actual();'), {
      fecha: '2026-03-02',
      presente: true,
      estado: 0,
      fichas: ['E540'],
    });
    assert.deepEqual(await enServidor('ana@demo.test', '2026-03-02'), ['0: E540']);
  });

  test('a workday javier has validated refuses the quick clock-in with its message, and nothing is sent', async () => {
    await reloj(15);
    await control('/fichaje/jornada', {
      email: 'ana@demo.test',
      fecha: '2026-03-02',
      estado: 10,
      fichas: [
        [540, true],
        [840, false],
      ],
    });
    await en("return await P.entrar('ana@demo.test');");
    const pedidas = await peticionesDesde();
    const r = await en('return await P.resultado(() => P.LogicaFichaje.fichajeRapido());');
    assert.equal(r.error, 'La jornada ya ha sido validada.\nOperación cancelada.');
    assert.deepEqual(await pedidas(), ['GET /jornada_detallada/2/2026-03-01/2026-03-02 200']);
    assert.deepEqual(await enServidor('ana@demo.test', '2026-03-02'), ['10: E540 S840']);
  });

  test('a night shift clocked out after midnight lands on yesterday’s workday', async () => {
    await reloj(5, 30);
    await control('/fichaje/jornada', {
      email: 'raul.navarro@demo.test',
      fecha: '2026-03-01',
      fichas: [[1320, true]],
    });
    assert.equal(await en("return await P.entrar('raul.navarro@demo.test');"), 9);
    await en('await P.LogicaEstadoFichaje.actualziarEstadoFichaje(); return null;');
    assert.deepEqual(await en('return [P.actual(), P.LogicaEstadoFichaje.HoraActualEnJornada];'), [
      { fecha: '2026-03-01', presente: true, estado: 0, fichas: ['E1320'] },
      1770,
    ]);
    const salida = await en('return await P.resultado(() => P.LogicaFichaje.fichajeRapido());');
    assert.deepEqual([salida.ok?.esEntrada, salida.ok?.hora], [false, 1770], JSON.stringify(salida));
    assert.deepEqual(await enServidor('raul.navarro@demo.test', '2026-03-01'), ['1: E1320 S1770']);
    assert.deepEqual(await enServidor('raul.navarro@demo.test', '2026-03-02'), []);
    // Clocked out, today's workday is the current one again.
    assert.deepEqual(await en('return P.actual();'), {
      fecha: '2026-03-02',
      presente: false,
      estado: 0,
      fichas: [],
    });
  });
});
