// The store's loads for a company of 5,000 people, 200 departments and 10,000 cost centres, against the
// simulator in its own process: the client's CPU time is the client-side work of each load (requests,
// parsing, dispatching), apart from the server's. Run from the repository root:
//   npx vitest run --config bench/store/vitest.config.ts
import { afterAll, beforeAll, test } from 'vitest';
import { KeloLogger } from '../../web/kelo/logger/KeloLogger';
import { CajaMensajesGrabada } from '../../web/pruebas/CajaMensajesGrabada';
import { cargarTextosEs } from '../../web/pruebas/textos';
import { extensionesStore } from '../../web/server/store/extensionesStore';
import { lectorGastos, lectorTiempos, servicioFichaje } from '../../web/pruebas/LectoresModulosPrueba';
import { abrirSesionSimulador, controlSimulador } from '../../web/pruebas/sesionSimulador';
import { SincronizacionStore } from '../../web/server/store/SincronizacionStore';
import { store } from '../../web/server/store/store';
// @ts-expect-error: a JavaScript module without types
import { CENTROS_COSTE, DEPARTAMENTOS, PERSONAS } from './empresaGrande.js';
import { medir, recolectar, resumen, type Medida } from './medidas';
import { iniciarSimuladorEmpresaGrande } from './simuladorEmpresaGrande';

const REPETICIONES = 5;
const ACCIONES = 1000;
const OBJETIVO_COMPLETA_MS = 200;
const OBJETIVO_INCREMENTAL_MS = 50;

let pararSimulador: (() => void) | undefined;

const mb = (bytes: number) => (bytes / 1048576).toFixed(1);

/** The changes of one incremental load: people, cost centres and departments changed, added and removed. */
function acciones(ronda: number) {
  const lista: { accion: string; payload: unknown }[] = [];
  for (let i = 0; i < ACCIONES; i++) {
    const n = ronda * ACCIONES + i;
    switch (i % 5) {
      case 0:
        lista.push({
          accion: 'core/updatePersonal',
          payload: { idPersonal: 1 + (n % PERSONAS), tarifa: n % 90 },
        });
        break;
      case 1:
        lista.push({
          accion: 'tiempos/updateCentroCoste',
          payload: { idCentroCoste: 1 + ((n * 7) % CENTROS_COSTE), nombre: `Proyecto renombrado ${n}` },
        });
        break;
      case 2:
        lista.push({
          accion: 'tiempos/addCentroCoste',
          payload: { idCentroCoste: CENTROS_COSTE + n + 1, nombre: `Nuevo ${n}`, idDepartamento: 1 },
        });
        break;
      case 3:
        lista.push({
          accion: 'organizacion/updateDepartamento',
          payload: { idDepartamento: 1 + (n % DEPARTAMENTOS), nombre: `Departamento ${n}` },
        });
        break;
      default:
        lista.push({ accion: 'tiempos/removeCentroCoste', payload: CENTROS_COSTE + n - 1 });
    }
  }
  return lista;
}

beforeAll(async () => {
  pararSimulador = await iniciarSimuladorEmpresaGrande();
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  KeloLogger.setGlobalLevel(4);
  Object.assign(extensionesStore, {
    // The preferences logic needs a page; the benchmark measures the store alone.
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioFichaje,
    servicioGastos: lectorGastos,
  });
  await abrirSesionSimulador('admin@demo.test');
});

afterAll(() => pararSimulador?.());

test('store loads of a large company', async () => {
  const informe: string[] = [];
  recolectar();
  const heapVacio = process.memoryUsage().heapUsed;

  await SincronizacionStore.loadStore(true);
  const completas: Medida[] = [];
  for (let i = 0; i < REPETICIONES; i++)
    completas.push(await medir(() => SincronizacionStore.loadStore(true)));
  const e = store.getState();
  informe.push(
    `company: ${e.core.personal.length} people, ${e.organizacion.departamentos.length} departments, ` +
      `${e.tiempos.centrosCoste.length} cost centres`,
  );
  informe.push(resumen('full load', completas, OBJETIVO_COMPLETA_MS));
  recolectar();
  const heapLleno = process.memoryUsage().heapUsed;
  informe.push(
    `store memory: ${mb(heapLleno - heapVacio)} MB of heap over the empty store; ` +
      `state as JSON ${mb(JSON.stringify(e).length)} MB`,
  );

  const incrementales: Medida[] = [];
  for (let ronda = 0; ronda < REPETICIONES; ronda++) {
    for (const { accion, payload } of acciones(ronda))
      await controlSimulador('/acciones', { accion, payload, difundir: false });
    const antes = store.getState().sesion.idAccion ?? 0;
    incrementales.push(await medir(() => SincronizacionStore.sincronizarStore()));
    const aplicadas = (store.getState().sesion.idAccion ?? 0) - antes;
    if (aplicadas !== ACCIONES) throw new Error(`se aplicaron ${aplicadas} acciones, no ${ACCIONES}`);
  }
  informe.push(resumen(`incremental load of ${ACCIONES} actions`, incrementales, OBJETIVO_INCREMENTAL_MS));
  console.log(`\n${informe.join('\n')}\n`);
});
