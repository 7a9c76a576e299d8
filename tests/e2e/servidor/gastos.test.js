// The approval flow of an expense note through the real binary against the service simulator: the
// expense service, logic and flow bundled from their sources, run in a document of the program's origin,
// their requests through the host's fetch service and cookie jar (the notes screen is not built yet).
// Ana writes and sends a note, javier (her department's head) validates it, the administrator (the
// chain's authoriser) authorises it, lucia settles it and ana acknowledges it; at each step every party
// has only the actions the chain gives them. The simulator's clock is Monday 2 March 2026, 09:00 in Madrid.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let sim, programa, en, cerrar;

before(async () => {
  ({ sim, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaGastos.js',
    'paginaGastos',
    '2026-03-02T08:00:00Z',
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('reiniciar');
  await sinArranque(programa);
});

const PARTES = ['ana@demo.test', 'javier.ruiz@demo.test', 'admin@demo.test', 'lucia.fernandez@demo.test'];

/** What each party may do with the note now, signing in as each in turn. */
async function accionesDeTodos(idNota) {
  const vistas = {};
  for (const email of PARTES) {
    vistas[email.split(/[.@]/)[0]] = await en(
      `await P.entrar(args[0]); return await P.acciones(args[1]);`,
      email,
      idNota,
    );
  }
  return vistas;
}

/** Signs in as the party and takes the action. */
const actuar = (email, idNota, texto, motivo) =>
  en(
    'await P.entrar(args[0]); return await P.actuar(args[1], args[2], args[3]);',
    email,
    idNota,
    texto,
    motivo,
  );

describe('an expense note along the approval chain', () => {
  test('ana sends, javier validates, the administrator authorises, lucia settles, ana acknowledges', async () => {
    const creada = await en(`
      await P.entrar('ana@demo.test');
      const S = P.ServicioNotaGastos;
      const nota = new P.NotaGastos(await S.nuevaNotaGastos(new P.NotaGastos({ descripcion: 'Visita a la obra de Huesca', anticipo: 5 }), undefined, true));
      const km = new P.DetalleNotaGastos({ idNotaGastos: nota.idNotaGastos, tipo: 'KILOMETRAJE', fecha: '2026-02-27', idCentroCoste: 7,
        distancia: 12.5, costeUd: P.LogicaNotasGastos.getCosteUnitarioKilometraje(), repercutible: true });
      Object.assign(km, P.LogicaNotasGastos.importesAGuardar(km));
      await S.nuevoDetalleNotaGastos(km, undefined, true);
      await S.nuevoDetalleNotaGastos(new P.DetalleNotaGastos({ idNotaGastos: nota.idNotaGastos, tipo: 'DIETAS', fecha: '2026-02-27',
        importe: 14.5, medioPago: 'TARJETA_EMPRESA' }), undefined, true);
      const lineas = (await S.getDetallesNotaGastos(nota.idNotaGastos)).map((d) => new P.DetalleNotaGastos(d));
      return { id: nota.idNotaGastos, importes: lineas.map((d) => P.LogicaNotasGastos.importeDetalle(d)),
        totales: P.LogicaNotasGastos.totalesNota(lineas, nota.anticipo) };`);
    assert.deepEqual(creada, {
      id: 11,
      importes: [3.25, 14.5],
      totales: { total: 17.75, tarjeta: 14.5, anticipo: 5, liquidar: -1.75 },
    });
    const id = creada.id;

    assert.deepEqual(await accionesDeTodos(id), {
      ana: ['ENVIAR → ENVIADO', 'ELIMINAR → ELIMINAR'],
      javier: [],
      admin: [],
      lucia: [],
    });
    assert.equal(await actuar('ana@demo.test', id, 'ENVIAR'), 'ENVIADO');

    assert.deepEqual(await accionesDeTodos(id), {
      ana: [],
      javier: ['VALIDAR → VALIDADO', 'RECHAZAR → RECHAZADA_VALIDACION'],
      admin: [],
      lucia: [],
    });
    assert.equal(await actuar('javier.ruiz@demo.test', id, 'VALIDAR'), 'VALIDADO');

    assert.deepEqual(await accionesDeTodos(id), {
      ana: [],
      javier: [],
      admin: ['AUTORIZAR → AUTORIZADO', 'RECHAZAR → RECHAZADA_AUTORIZACION'],
      lucia: [],
    });
    assert.equal(await actuar('admin@demo.test', id, 'AUTORIZAR'), 'AUTORIZADO');
    // The one who authorised may take it back for a while on the same screen; nobody else may.
    const [deshacer, ...otras] = await en('return await P.acciones(args[0]);', id);
    assert.match(deshacer, /^DESHACER \((30|29)\) → VALIDADO$/);
    assert.deepEqual(otras, []);

    assert.deepEqual(await accionesDeTodos(id), {
      ana: [],
      javier: [],
      admin: [],
      lucia: ['LIQUIDAR → LIQUIDADO'],
    });
    assert.equal(await actuar('lucia.fernandez@demo.test', id, 'LIQUIDAR'), 'LIQUIDADO');

    assert.deepEqual(await accionesDeTodos(id), {
      ana: ['RECIBIDO → RECIBIDO'],
      javier: [],
      admin: [],
      lucia: [],
    });
    assert.equal(await actuar('ana@demo.test', id, 'RECIBIDO'), 'RECIBIDO');
    assert.deepEqual(await accionesDeTodos(id), { ana: [], javier: [], admin: [], lucia: [] });

    const guardada = sim.simulador.estado.gastos.notas.find((n) => n.idNotaGastos === id);
    assert.deepEqual(
      {
        numeroSerie: guardada.numeroSerie,
        validacion: guardada.idPersonalValidacion,
        autorizacion: guardada.idPersonalAutorizacion,
        liquidacion: guardada.idPersonalLiquidacion,
        recepcion: guardada.fechaRecepcion,
        liquidar: guardada.liquidar,
      },
      {
        numeroSerie: '2026/0038',
        validacion: 4,
        autorizacion: 1,
        liquidacion: 5,
        recepcion: '2026-03-02',
        liquidar: -1.75,
      },
    );
  });

  test('a note another approver moved meanwhile is refused with the server’s reason, and nothing changes', async () => {
    const r = await en(`
      await P.entrar('javier.ruiz@demo.test');
      const vieja = new P.NotaGastos((await P.ServicioNotaGastos.getNotasGastos({ idPersonal: 2, estados: ['ENVIADO'], idCentroTrabajo: 0, soloSiAccionRequerida: false }))[0]);
      await P.ServicioNotaGastos.setEstadoNotaGastos(vieja.idNotaGastos, 'RECHAZADA_VALIDACION', 'Sin ticket', undefined, true);
      return { id: vieja.idNotaGastos, otra: await P.resultado(() => P.ServicioNotaGastos.setEstadoNotaGastos(vieja.idNotaGastos, 'VALIDADO', null, undefined, true)) };`);
    assert.deepEqual(r, {
      id: 2,
      otra: { error: 'No se puede pasar una nota de RECHAZADA_VALIDACION a VALIDADO' },
    });
    assert.equal(sim.simulador.estado.gastos.notas.find((n) => n.idNotaGastos === 2).motivo, 'Sin ticket');
  });
});
