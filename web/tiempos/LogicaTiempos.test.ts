import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../kelo/util/KeloClock';
import { makeDate } from '../kelo/util/KeloDateText';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta, type PeticionGrabada } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { coreSlice } from '../server/store/slices/coreSlice';
import { preferenciasSlice } from '../server/store/slices/preferenciasSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { tiemposSlice } from '../server/store/slices/tiemposSlice';
import { store } from '../server/store/store';
import { CentroCoste } from './entidades/CentroCoste';
import { ParteTiempo } from './entidades/ParteTiempo';
import { LogicaTiempos as T } from './LogicaTiempos';

registrarModulosServidor();

const tiempos = tiemposSlice.actions;
const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/pts';
let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;

const centro = (id: number, nombre: string, extra: Record<string, unknown> = {}) => ({
  idCentroCoste: id,
  nombre,
  idDepartamento: 3,
  idCliente: 0,
  idGrupoActividad: 0,
  idGrupoEtiqueta: 0,
  ...extra,
});

function configurar(configuracion: Record<string, unknown> = {}) {
  store.dispatch(tiempos.resetTiempos());
  store.dispatch(
    tiempos.setConfiguracionTiempos({
      usarEtiquetas: true,
      campoClienteObligatorio: 'OPCIONAL',
      ...configuracion,
    }),
  );
  store.dispatch(
    tiempos.setClientes([
      { idCliente: 1, nombre: 'Ñandú Transportes' },
      { idCliente: 2, nombre: 'Ábaco Consultores' },
    ]),
  );
  store.dispatch(
    tiempos.setCentrosCoste([
      centro(1, 'Obra norte', { idCliente: 1 }),
      centro(2, 'obra sur', { idCliente: 2 }),
      centro(3, 'Administración', { idGrupoActividad: 1, idGrupoEtiqueta: 1 }),
      centro(4, 'Diseño', { idDepartamento: 5, idGrupoActividad: 2 }),
    ]),
  );
  store.dispatch(
    tiempos.setActividades([
      { idActividad: 1, nombre: 'Cálculo', tipo: 'NORMAL', habilitada: true },
      { idActividad: 2, nombre: 'Dirección', tipo: 'NORMAL', habilitada: true },
      { idActividad: 3, nombre: 'Reuniones', tipo: 'COMUN', habilitada: true },
      { idActividad: 4, nombre: 'Sin actividad', tipo: 'INACTIVIDAD', habilitada: true },
      { idActividad: 5, nombre: 'Antigua', tipo: 'NORMAL', habilitada: false },
      { idActividad: 6, nombre: 'Inspección', tipo: 'NORMAL', habilitada: true },
    ]),
  );
  store.dispatch(
    tiempos.setGruposActividad([
      { idGrupoActividad: 1, nombre: 'Oficina', idActividades: [6, 5, 2], porDepartamento: false },
      { idGrupoActividad: 2, nombre: 'Taller', idActividades: [6], porDepartamento: true },
    ]),
  );
  store.dispatch(tiempos.setActividadesDepartamento({ 3: [1, 5], 5: [2] }));
  store.dispatch(
    tiempos.setEtiquetas([
      { idEtiqueta: 1, nombre: 'Presencial', deshabilitada: false },
      { idEtiqueta: 2, nombre: 'Teletrabajo', deshabilitada: false },
      { idEtiqueta: 3, nombre: 'Antigua', deshabilitada: true },
    ]),
  );
  store.dispatch(tiempos.setGruposEtiqueta([{ idGrupoEtiqueta: 1, nombre: 'Oficina', idEtiquetas: [2, 3] }]));
}

beforeAll(async () => {
  cargarTextosEs();
  cajas = CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(new FetchGrabado());
  store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 2, idDepartamento: 3 }));
  store.dispatch(coreSlice.actions.setPersonal([{ idPersonal: 7, idDepartamento: 5 } as never]));
});

beforeEach(() => {
  configurar();
  store.dispatch(preferenciasSlice.actions.setMostrarCliente(true));
  store.dispatch(
    preferenciasSlice.actions.setActividadPropuestaTiempo('A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE'),
  );
  fetch.peticiones.length = 0;
  fetch.porDefecto = () => respuesta(204);
});

const parte = (idCentroCoste: number, idActividad: number, idEtiqueta = 0) =>
  new ParteTiempo({ idCentroCoste, idActividad, idEtiqueta, duracion: 30 });
const nombres = (partes: ParteTiempo[]) =>
  partes.map((p) => `${p.idCentroCoste}/${p.idActividad}/${p.idEtiqueta}`);

describe('the order of entries', () => {
  const partes = [parte(1, 2), parte(2, 1), parte(3, 6, 2), parte(3, 6, 1), parte(99, 1), parte(1, 1)];

  test('by client, cost centre, activity and tag, each by the locale, unknowns first', () => {
    const antes = [...partes];
    expect(nombres(T.ordenarPartes(partes))).toEqual([
      '99/1/0', // unknown cost centre: empty client and name, first
      '3/6/1', // no client, then the cost centre's name
      '3/6/2',
      '2/1/0', // Ábaco before Ñandú: accents do not sort last
      '1/1/0',
      '1/2/0',
    ]);
    expect(partes).toEqual(antes);
  });

  test('without the client shown or tags used, those parts of the key are left out', () => {
    configurar({ usarEtiquetas: false, campoClienteObligatorio: 'DESHABILITADO' });
    expect(nombres(T.ordenarPartes(partes))).toEqual(['99/1/0', '3/6/2', '3/6/1', '1/1/0', '1/2/0', '2/1/0']);
  });

  test('the minutes of the entries count normal and extra time, missing values as 0', () => {
    expect(
      T.getMinutosPartes([
        { ...parte(1, 1), duracionExtra: 15 },
        { idCentroCoste: 1, idActividad: 1, idEtiqueta: 0 },
      ]),
    ).toBe(45);
  });
});

describe('the client shown', () => {
  test.each([
    ['OBLIGATORIO', false, true],
    ['OPCIONAL', true, true],
    ['OPCIONAL', false, false],
    ['DESHABILITADO', true, false],
  ])('%s with the preference %s', (uso, preferencia, mostrado) => {
    configurar({ campoClienteObligatorio: uso });
    store.dispatch(preferenciasSlice.actions.setMostrarCliente(preferencia));
    expect(T.MostrarCliente).toBe(mostrado);
    expect(T.getNombreCentroCosteConCliente(T.getCentroCoste(1)!)).toBe(
      mostrado ? 'Obra norte (Ñandú Transportes)' : 'Obra norte',
    );
  });
});

describe('the activities offered', () => {
  const ids = (idCentro: number, idPersonal?: number) =>
    T.getActividadesPropuestas(T.getCentroCoste(idCentro)!, idPersonal).map((a) => a.idActividad);

  test.each([
    ['A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE', 4, undefined, [1, 2, 3, 4]],
    ['A_DEPARTAMENTO_DE_USUARIO', 4, undefined, [1, 3, 4]],
    ['A_DEPARTAMENTO_DE_CENTRO_DE_COSTE', 4, undefined, [2, 3, 4]],
    ['A_DEPARTAMENTO_DE_USUARIO', 1, 7, [2, 3, 4]], // another person: their department
    ['TODAS', 1, undefined, [1, 2, 3, 4, 6]],
  ])('%s on cost centre %i for %s', (propuesta, idCentro, idPersonal, esperadas) => {
    store.dispatch(preferenciasSlice.actions.setActividadPropuestaTiempo(propuesta));
    store.dispatch(tiempos.updateCentroCoste({ idCentroCoste: 4, idGrupoActividad: 0 }));
    expect(ids(idCentro, idPersonal)).toEqual(esperadas);
  });

  test("a cost centre's group gives its enabled activities in the group's order, whatever the preference", () => {
    store.dispatch(preferenciasSlice.actions.setActividadPropuestaTiempo('TODAS'));
    expect(ids(3)).toEqual([6, 2]);
  });

  test('a group by department with nothing in common with the person offers none', () => {
    expect(ids(4)).toEqual([]);
    store.dispatch(tiempos.setActividadesDepartamento({ 3: [6] }));
    expect(ids(4)).toEqual([6]);
  });
});

test("a cost centre's tags are those of its group, enabled; without a group every enabled tag", () => {
  expect(T.getEtiquetas(T.getCentroCoste(3)).map((e) => e.idEtiqueta)).toEqual([2]);
  expect(T.getEtiquetas().map((e) => e.idEtiqueta)).toEqual([1, 2]);
});

describe('cost centres loaded on demand', () => {
  /** Answers each ids request with the cost centres asked for, once `soltar` is called. */
  function servidorLento() {
    const pendientes: (() => void)[] = [];
    fetch.porDefecto = (p: PeticionGrabada) =>
      new Promise((resolver) =>
        pendientes.push(() =>
          resolver(
            respuesta(
              200,
              (JSON.parse(p.body ?? '[]') as number[]).map((id) => centro(id, `Centro ${id}`)),
            ),
          ),
        ),
      );
    return { soltar: () => pendientes.splice(0).forEach((f) => f()) };
  }
  const cuerpos = () => fetch.peticiones.map((p) => `${p.method} ${p.url.slice(ROOT.length)} ${p.body}`);

  test('one request for the ids no pending request covers; none for cached or pending ids', async () => {
    const { soltar } = servidorLento();
    const primera = T.asegurarCentrosCoste([10, 11, 10, 0, -3, 1]);
    const segunda = T.asegurarCentrosCoste([11, 12, 2]);
    const tercera = T.asegurarCentrosCoste([10, 12]);
    expect(cuerpos()).toEqual(['POST /centrocoste/ids [10,11]', 'POST /centrocoste/ids [12]']);
    soltar();
    await Promise.all([primera, segunda, tercera]);
    expect([10, 11, 12].map((id) => T.getCentroCoste(id, store.getState())?.nombre)).toEqual([
      'Centro 10',
      'Centro 11',
      'Centro 12',
    ]);
    await T.asegurarCentrosCoste([10, 11, 12, 1]);
    expect(fetch.peticiones).toHaveLength(2);
  });

  test('a call waits for the ids another call is loading', async () => {
    const { soltar } = servidorLento();
    void T.asegurarCentrosCoste([20]);
    let listo = false;
    const espera = T.asegurarCentrosCoste([20]).then(() => (listo = true));
    await Promise.resolve();
    expect(listo).toBe(false);
    soltar();
    await espera;
    expect(T.getCentroCoste(20, store.getState())?.nombre).toBe('Centro 20');
  });

  test('a failed load leaves the cache as it was and a later call asks again', async () => {
    fetch.responder(new Error('sin red'));
    await T.asegurarCentrosCoste([30]);
    expect(T.getCentrosCoste()).toHaveLength(4);
    fetch.responder(respuesta(200, [centro(30, 'Centro 30')]));
    await T.asegurarCentrosCoste([30]);
    expect(fetch.peticiones.map((p) => p.body)).toEqual(['[30]', '[30]']);
    expect(cajas.resumen).toEqual([]);
  });

  test('reading a missing cost centre from the current store starts its load; from a given state it does not', async () => {
    expect(T.getCentroCoste(40, store.getState())).toBeUndefined();
    expect(fetch.peticiones).toHaveLength(0);
    fetch.responder(respuesta(200, [centro(40, 'Centro 40')]));
    expect(T.getCentroCoste(40)).toBeUndefined();
    await T.asegurarCentrosCoste([40]);
    expect(T.getCentroCoste(40)?.nombre).toBe('Centro 40');
    expect(fetch.peticiones).toHaveLength(1);
  });
});

describe('the store synchronisation messages', () => {
  test('reload the visible and assigned ids and the cost centres; others are ignored', async () => {
    fetch.responder(respuesta(200, [1, 2]), respuesta(200, [2]), respuesta(200, [centro(5, 'Nueva')]));
    await T.update('update/tiempos/loadCentrosCosteVisibles');
    await T.update('update/tiempos/loadCentrosCosteAsignados');
    await T.update('update/tiempos/loadCentrosCoste');
    await T.update('update/tiempos/otra');
    const { centrosCosteVisibles, centrosCosteAsignados, centrosCoste } = store.getState().tiempos;
    expect([centrosCosteVisibles, centrosCosteAsignados, centrosCoste.map((c) => c.idCentroCoste)]).toEqual([
      [1, 2],
      [2],
      [5],
    ]);
    expect(fetch.peticiones.map((p) => p.url.slice(ROOT.length))).toEqual([
      '/centrocosteVisible/false',
      '/centrocosteAsignado/false',
      '/centrocoste/false',
    ]);
  });

  test('closed cost centres load once, and the reloads after them include them', async () => {
    fetch.responder(
      respuesta(200, [centro(6, 'Cerrado', { cerrado: true })]),
      respuesta(200, [1, 6]),
      respuesta(200, [6]),
    );
    await Promise.all([T.cargarCentrosCosteCerrados(), T.cargarCentrosCosteCerrados()]);
    await T.cargarCentrosCosteCerrados();
    expect(T.IncluirCerradosCache).toBe(true);
    expect(T.getCentrosCosteVisibles().map((c) => c.nombre)).toEqual(['Obra norte', 'Cerrado']);
    expect(T.getCentrosCosteAsignados().map((c) => c.idCentroCoste)).toEqual([6]);
    await T.update('update/tiempos/loadCentrosCosteVisibles');
    expect(fetch.peticiones.map((p) => p.url.slice(ROOT.length)).sort()).toEqual(
      [
        '/centrocoste/true',
        '/centrocosteAsignado/true',
        '/centrocosteVisible/true',
        '/centrocosteVisible/true',
      ].sort(),
    );
  });
});

describe('cost centres created, copied and deleted', () => {
  test('a new cost centre is cached and made visible', async () => {
    fetch.responder(respuesta(200, centro(50, 'Nuevo', { codigo: 'P-050' })));
    const nuevo = await T.nuevoCentroCoste(new CentroCoste({ nombre: 'Nuevo', codigo: null }));
    expect(JSON.parse(fetch.peticiones[0]!.body!)).toMatchObject({ idCentroCoste: 0, codigo: null });
    expect([
      nuevo?.codigo,
      store.getState().tiempos.centrosCosteVisibles,
      T.getCentroCoste(50)?.nombre,
    ]).toEqual(['P-050', [50], 'Nuevo']);
  });

  test('a deleted cost centre leaves the cache and the id lists only when the server agrees', async () => {
    store.dispatch(tiempos.setCentrosCosteVisibles([1, 2]));
    store.dispatch(tiempos.setCentrosCosteAsignados([1]));
    fetch.responder(respuesta(200, 'false'), respuesta(200, 'true'));
    expect(await T.eliminarCentroCoste(1)).toBe(false);
    expect(T.getCentroCoste(1)).toBeDefined();
    expect(await T.eliminarCentroCoste(1)).toBe(true);
    const e = store.getState();
    expect([T.getCentroCoste(1, e), e.tiempos.centrosCosteVisibles, e.tiempos.centrosCosteAsignados]).toEqual(
      [undefined, [2], []],
    );
  });

  test('a copy is new and open, under its new name', () => {
    const original = new CentroCoste(
      centro(1, 'Obra', {
        cerrado: true,
        bloqueado: true,
        fechaAlta: '2025-01-01',
        fechaCierre: '2025-12-31',
      }),
    );
    const copia = T.getCopiaCentroCoste(original, 'Obra (2)');
    expect(copia).toMatchObject({
      idCentroCoste: 0,
      nombre: 'Obra (2)',
      fechaAlta: '',
      fechaCierre: '',
      cerrado: false,
      bloqueado: false,
      idDepartamento: 3,
    });
    expect(original.nombre).toBe('Obra');
  });

  test("copying team and budget: the newest budget, reset as a new one, with the source's lines", async () => {
    fetch.responder(
      respuesta(200, [
        { idPersonal: 2, idCentroCoste: 1, rol: 'MANAGER' },
        { idPersonal: 7, idCentroCoste: 1, rol: 'USUARIO' },
      ]),
      respuesta(200, 'true'),
      respuesta(200, [
        { idPresupuesto: 3, idCentroCoste: 1, fechaInicio: '2025-01-01', fechaFin: '2025-12-31' },
        {
          idPresupuesto: 4,
          idCentroCoste: 1,
          fechaInicio: '2026-01-01',
          fechaFin: '2026-12-31',
          avisoEnviado: true,
          bloqueado: true,
          minutos: 600,
        },
      ]),
      respuesta(200, { idPresupuesto: 9 }),
      respuesta(200, [{ idDetalle: 11, idPresupuesto: 4, idActividad: 1, minutos: 300 }]),
      respuesta(200, []),
    );
    let preguntas = 0;
    await T.copiarEquipoYPresupuesto(1, 8, () => (preguntas++, Promise.resolve(true)));
    const pedidas = fetch.peticiones.map((p) => `${p.method} ${p.url.slice(ROOT.length)}`);
    expect(pedidas).toEqual([
      'GET /equipo/1/true',
      'POST /equipo/8/true',
      'GET /getPresupuestos/1/null/null',
      'POST /nuevoPresupuesto',
      'GET /getDetallesPresupuesto/4',
      'POST /setDetallesPresupuestoFinales',
    ]);
    const cuerpo = (i: number) => JSON.parse(fetch.peticiones[i]!.body!);
    expect(preguntas).toBe(1);
    expect(cuerpo(1).map((m: { idCentroCoste: number }) => m.idCentroCoste)).toEqual([8, 8]);
    expect(cuerpo(3)).toMatchObject({
      idPresupuesto: 0,
      idCentroCoste: 8,
      minutos: 600,
      avisoEnviado: false,
      bloqueado: false,
    });
    expect(cuerpo(5)).toMatchObject([{ idDetalle: 0, idPresupuesto: 9, idActividad: 1, minutos: 300 }]);
  });

  test('a team of only the session user is copied without asking; failures are silent', async () => {
    fetch.responder(
      respuesta(200, [{ idPersonal: 2, idCentroCoste: 1, rol: 'MANAGER' }]),
      respuesta(500, { codigo: 200, mensaje: 'no' }),
      new Error('sin red'),
    );
    let preguntas = 0;
    await T.copiarEquipoYPresupuesto(1, 8, () => (preguntas++, Promise.resolve(true)));
    await T.copiarEquipoYPresupuesto(0, 8, () => Promise.resolve(true));
    expect([preguntas, fetch.peticiones.map((p) => p.url.slice(ROOT.length))]).toEqual([
      0,
      ['/equipo/1/true', '/equipo/8/false', '/getPresupuestos/1/null/null'],
    ]);
  });
});

describe('the company nouns', () => {
  test("the configuration's noun, else the language's", () => {
    configurar({ nombreCentroCoste: 'Proyecto', nombreCentrosCoste: '' });
    expect([T.NombreCentroCoste, T.NombreCentrosCoste, T.NombreEtiqueta]).toEqual([
      'Proyecto',
      'Centros de coste',
      'Etiqueta',
    ]);
  });

  test.each([
    ['{DD}{TT}{YY}-{0000}', 1, 9, 7, '010125_26-0007'],
    ['{DD}{TT}{YY}-{0000}', 15, 3, 7, '010126_27-0007'],
    ['{DD}{TT}{YY}-{0000}', 16, 3, 7, '010125_26-0007'],
    ['{YY}/{000000}', 1, 1, 42, '26/000042'],
    ['{YY}{0000}', 0, 9, 3, '0003'],
    ['', 1, 9, 3, ''],
  ])('the example code of %s, year from %i/%i, counter %i', (formato, dia, mes, contador, codigo) => {
    KeloClock.set(makeDate(2026, 2, 15));
    expect(T.formatearCodigoCentroCoste(formato, dia, mes, contador)).toBe(codigo);
  });
});
