// A month of a time sheet for the company of 10,000 cost centres: 900 entries naming 300 cost centres
// that the user's cache does not hold, resolved on demand (one request, then cached), looked up and
// ordered as the grid shows them. The goal is the client's CPU time once the cost centres are cached.
// Run from the repository root:
//   npx vitest run --config bench/store/vitest.config.ts bench/store/partesTiempo.medicion.ts
import { afterAll, beforeAll, test } from 'vitest';
import { KeloLogger } from '../../web/kelo/logger/KeloLogger';
import { CajaMensajesGrabada } from '../../web/pruebas/CajaMensajesGrabada';
import { lectorGastos, servicioFichaje } from '../../web/pruebas/LectoresModulosPrueba';
import { abrirSesionSimulador } from '../../web/pruebas/sesionSimulador';
import { cargarTextosEs } from '../../web/pruebas/textos';
import { registrarModulos } from '../../web/server/modulos/registrarModulos';
import { extensionesStore } from '../../web/server/store/extensionesStore';
import { SincronizacionStore } from '../../web/server/store/SincronizacionStore';
import { store } from '../../web/server/store/store';
import { ParteTiempo } from '../../web/tiempos/entidades/ParteTiempo';
import { LogicaTiempos } from '../../web/tiempos/LogicaTiempos';
import { registrosTiempos } from '../../web/tiempos/registrosTiempos';
import { registrarModulosServidor } from '../../web/pruebas/modulosServidor';
// @ts-expect-error: a JavaScript module without types
import { CENTROS_COSTE } from './empresaGrande.js';
import { medir, resumen, type Medida } from './medidas';
import { iniciarSimuladorEmpresaGrande } from './simuladorEmpresaGrande';

const REPETICIONES = 15;
const PARTES = 900;
const CENTROS_DISTINTOS = 300;
const OBJETIVO_CACHE_MS = 20;

let pararSimulador: (() => void) | undefined;

/** 30 entries on each day of March, over 300 cost centres spread across the company's 10,000. */
function partesDelMes(): ParteTiempo[] {
  return Array.from({ length: PARTES }, (_, i) => {
    // from 100 on: none of the user's own cost centres
    const centro = 100 + (i % CENTROS_DISTINTOS) * 33;
    return new ParteTiempo({
      idParteTiempo: i + 1,
      fecha: `2026-03-${String(1 + (i % 30)).padStart(2, '0')}`,
      idPersonal: 2,
      idCentroCoste: centro,
      idActividad: 1 + (i % 8),
      idEtiqueta: i % 4,
      duracion: 15,
    });
  });
}

/** What a grid does with a month's entries: make sure of their cost centres, name them, order them. */
async function resolverYOrdenar(partes: ParteTiempo[]) {
  await LogicaTiempos.asegurarCentrosCoste(partes.map((p) => p.idCentroCoste));
  for (const p of partes) LogicaTiempos.getCentroCoste(p.idCentroCoste);
  return LogicaTiempos.ordenarPartes(partes);
}

beforeAll(async () => {
  pararSimulador = await iniciarSimuladorEmpresaGrande();
  registrarModulosServidor();
  registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  KeloLogger.setGlobalLevel(4);
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioFichaje,
    servicioGastos: lectorGastos,
  });
  await abrirSesionSimulador('ana@demo.test');
  await SincronizacionStore.loadStore(true);
});

afterAll(() => pararSimulador?.());

test('a month of entries over cost centres loaded on demand', async () => {
  const partes = partesDelMes();
  const antes = store.getState().tiempos.centrosCoste.length;
  const primera = await medir(() => resolverYOrdenar(partes));
  const cargados = store.getState().tiempos.centrosCoste.length - antes;
  if (cargados !== CENTROS_DISTINTOS)
    throw new Error(`se cargaron ${cargados} centros de coste, no ${CENTROS_DISTINTOS}`);
  // rounds that warm the compiler up are not counted
  for (let i = 0; i < 3; i++) await resolverYOrdenar(partes);
  const enCache: Medida[] = [];
  for (let i = 0; i < REPETICIONES; i++) enCache.push(await medir(() => resolverYOrdenar(partes)));
  console.log(
    `\n${PARTES} entries over ${CENTROS_DISTINTOS} cost centres not cached, of ${CENTROS_COSTE}\n` +
      `first time (one request): client CPU ${primera.cpuMs.toFixed(1)} ms, wall ${primera.paredMs.toFixed(1)} ms\n` +
      `${resumen('cached: resolve, look up and order', enCache, OBJETIVO_CACHE_MS)}\n`,
  );
});
