import { registrarModulosServidor } from '../pruebas/modulosServidor';
// The time-sheet service and logic against the service simulator: the store loaded as at ana's sign-in,
// her last week's entries read, their cost centres made sure of and ordered, and saves the server takes
// or refuses by its rules.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { KeloClock } from '../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { lectorGastos } from '../pruebas/LectoresModulosPrueba';
import { abrirSesionSimulador, controlSimulador, usarSimuladorEn } from '../pruebas/sesionSimulador';
import { iniciarSimulador, type Simulador } from '../pruebas/simulador';
import { cargarTextosEs } from '../pruebas/textos';
import { registrarModulos } from '../server/modulos/registrarModulos';
import { extensionesStore } from '../server/store/extensionesStore';
import { SincronizacionStore } from '../server/store/SincronizacionStore';
import { ParteTiempo } from './entidades/ParteTiempo';
import { LogicaTiempos as T } from './LogicaTiempos';
import { registrosTiempos } from './registrosTiempos';
import { ServicioTiempos as S } from './ServicioTiempos';

registrarModulosServidor();
registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);

const INICIO = Date.parse('2026-03-02T08:00:00Z');
let sim: Simulador;

beforeAll(async () => {
  sim = await iniciarSimulador(new Date(INICIO).toISOString());
  usarSimuladorEn(sim.url);
  KeloClock.set(INICIO);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  Object.assign(extensionesStore, { aplicarPreferencias: () => undefined, servicioGastos: lectorGastos });
  await abrirSesionSimulador('ana@demo.test');
  await SincronizacionStore.loadStore(true);
});

afterAll(async () => {
  KeloClock.set();
  await sim?.close();
});

describe('ana’s time sheet against the simulator', () => {
  test('the store’s load brings her cost centres, the configuration and the company’s nouns', () => {
    expect(T.getCentrosCosteAsignados().map((c) => c.idCentroCoste)).toEqual([1, 4, 7, 19, 22, 36]);
    expect([T.getConfiguracionTiempos().redondeo, T.NombreCentroCoste, T.NombreEtiquetas]).toEqual([
      15,
      'Proyecto',
      'Modalidades',
    ]);
  });

  test('her week read, its cost centres made sure of, ordered by client, cost centre, activity and tag', async () => {
    const partes = ((await S.getPartes(2, '2026-02-23', '2026-02-27')) ?? []).map((p) => new ParteTiempo(p));
    await T.asegurarCentrosCoste(partes.map((p) => p.idCentroCoste));
    const lunes = T.ordenarPartes(partes.filter((p) => p.fecha === '2026-02-23'));
    expect(lunes.map((p) => T.getNombreCentroCosteConCliente(T.getCentroCoste(p.idCentroCoste)!))).toEqual([
      'Formación interna',
      'Pasarela peatonal sobre el Gállego (Ayuntamiento de Villanueva de Gállego)',
      'Puente sobre el barranco de la Violada (Diputación Provincial de Huesca)',
      'Mantenimiento de instalaciones hospitalarias (Hospital Universitario Demo)',
    ]);
    expect(T.getMinutosPartes(partes)).toBe(4 * 480 + 360);
  });

  test('cost centres outside her lists load on demand, once', async () => {
    const pedidas = async () =>
      ((await controlSimulador('/peticiones')) as { peticiones: { ruta: string }[] }).peticiones.filter((p) =>
        p.ruta.endsWith('/centrocoste/ids'),
      ).length;
    const antes = await pedidas();
    await Promise.all([T.asegurarCentrosCoste([2, 6]), T.asegurarCentrosCoste([6])]);
    await T.asegurarCentrosCoste([2, 6, 1]);
    expect([T.getCentroCoste(6)?.cerrado, T.getCentroCoste(2)?.nombre, (await pedidas()) - antes]).toEqual([
      true,
      'Nave logística Plaza',
      1,
    ]);
  });

  test('a new entry and its change are stored; a change of a blocked day is refused as the server says', async () => {
    const nuevo = new ParteTiempo(
      await S.newParte(
        new ParteTiempo({
          fecha: '2026-03-02',
          idPersonal: 2,
          idCentroCoste: 1,
          idActividad: 3,
          idEtiqueta: 1,
          duracion: 90,
        }),
      ),
    );
    expect([nuevo.idParteTiempo > 0, nuevo.idAutor, nuevo.fechaEntrada]).toEqual([
      true,
      2,
      '2026-03-02 09:00:00',
    ]);
    nuevo.duracion = 105;
    expect(await S.setPartes([nuevo])).toBe(true);
    expect((await S.getPartes(2, '2026-03-02', '2026-03-02'))?.map((p) => p.duracion)).toEqual([105]);

    const [enero] = (await S.getPartes(2, '2026-01-28', '2026-01-28')) ?? [];
    await expect(S.setPartes([{ ...enero!, duracion: 30 }], undefined, true)).rejects.toMatchObject({
      codigo: 207,
    });
  });
});
