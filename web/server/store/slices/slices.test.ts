import { afterEach, describe, expect, test } from 'vitest';
import { KeloAppMode } from '../../../kelo/device/KeloAppMode';
import { KeloClock } from '../../../kelo/util/KeloClock';
import { KeloWeekDay } from '../../../kelo/util/KeloFormat';
import { crearStore } from '../store';
import { coreSlice } from './coreSlice';
import { crearEstadoFichajeSlice } from './estadoFichajeSlice';
import { preferenciasSlice } from './preferenciasSlice';
import { sesionSlice } from './sesionSlice';
import { tiemposSlice } from './tiemposSlice';

const c = coreSlice.actions;
const t = tiemposSlice.actions;
const p = preferenciasSlice.actions;

afterEach(() => {
  KeloAppMode.setFixed(undefined);
  KeloClock.set();
});

describe('the state as a whole', () => {
  test('an action no slice knows changes nothing, not even identities', () => {
    const store = crearStore();
    const antes = store.getState();
    store.dispatch({ type: 'core/refreshCalendarios' });
    store.dispatch({ type: 'desconocido/loQueSea', payload: 1 });
    expect(store.getState()).toBe(antes);
  });

  test('the workday shown is the day the store was created', () => {
    KeloClock.set(new Date(2025, 11, 31, 23, 59));
    expect(crearEstadoFichajeSlice().getInitialState().fechaJornadaActual).toBe('2025-12-31');
  });

  test('closing the session and the resets bring back the initial states', () => {
    const store = crearStore();
    const inicial = store.getState();
    store.dispatch(sesionSlice.actions.setIdAccion(40));
    store.dispatch(c.setPermisos(['ORG_PERSONAL']));
    store.dispatch(p.setTema('QUORVIA_DARK'));
    store.dispatch(sesionSlice.actions.cerrarSesion());
    store.dispatch(c.resetCore());
    store.dispatch(p.resetPreferencias());
    expect(store.getState()).toEqual(inicial);
  });
});

describe('core', () => {
  test('notices merge key by key; a cleared one stays cleared', () => {
    const store = crearStore();
    store.dispatch(c.setAvisos({ a: { nivel: 1, mensaje: 'A' }, b: { nivel: 2, mensaje: 'B' } }));
    store.dispatch(c.setAvisos({ a: null }));
    expect(store.getState().core.avisos).toEqual({ a: null, b: { nivel: 2, mensaje: 'B' } });
  });

  test('tips: acknowledged ones leave both the pending list and the dismissed map', () => {
    const store = crearStore();
    store.dispatch(c.setConsejos([{ codigo: 'A' }, { codigo: 'B' }]));
    store.dispatch(c.consejoCancelado({ codigo: 'A', fecha: '2025-01-02' }));
    store.dispatch(c.consejoCancelado({ codigo: 'B', fecha: '2025-01-03' }));
    store.dispatch(c.consejoEnterado('A'));
    const { consejosPendientes, consejosCancelados } = store.getState().core;
    expect([consejosPendientes, consejosCancelados]).toEqual([[{ codigo: 'B' }], { B: '2025-01-03' }]);
  });

  test('calendars are kept by year', () => {
    const store = crearStore();
    store.dispatch(c.addCalendario({ idCalendario: 1, periodo: 2024, nombre: 'A' }));
    store.dispatch(c.updateCalendario({ periodo: 2024, nombre: 'A2' }));
    store.dispatch(c.updateCalendario({ idCalendario: 2, periodo: 2025 }));
    expect(store.getState().core.calendarios).toEqual({
      2024: { idCalendario: 1, periodo: 2024, nombre: 'A2' },
      2025: { idCalendario: 2, periodo: 2025 },
    });
    store.dispatch(c.removeCalendario(2024));
    expect(Object.keys(store.getState().core.calendarios)).toEqual(['2025']);
    store.dispatch(c.setCalendarios([{ idCalendario: 3, periodo: 2023 }]));
    expect(store.getState().core.calendarios).toEqual({ 2023: { idCalendario: 3, periodo: 2023 } });
  });

  test('company calendars remember that the server has none', () => {
    const store = crearStore();
    store.dispatch(c.setCalendarioEmpresa({ periodo: 2026, calendario: undefined }));
    expect(store.getState().core.calendariosEmpresa).toEqual({ 2026: null });
  });

  test('holidays and schedules by calendar id, with the field spelled "idCalenario"', () => {
    const store = crearStore();
    store.dispatch(c.setFiestas({ idCalenario: 4, fiestas: [{ idFiesta: 1 }] }));
    store.dispatch(c.setHorarios({ idCalenario: 4, horarios: [{ idHorario: 2 }] }));
    store.dispatch(c.removeFiestas(4));
    expect([store.getState().core.fiestas, store.getState().core.horarios]).toEqual([
      {},
      { 4: [{ idHorario: 2 }] },
    ]);
  });

  test('the absence window and records are replaced together', () => {
    const store = crearStore();
    const ventana = { primerFecha: '2023-01-01', ultimaFecha: '2026-01-01', ausencias: [{ idAusencia: 1 }] };
    store.dispatch(c.setAusencias(ventana));
    store.dispatch(
      c.updateAusencias({ ...ventana, primerFecha: '2022-01-01', ausencias: [{ idAusencia: 2 }] }),
    );
    const { primerFechaAusencias, ultimaFechaAusencias, ausencias } = store.getState().core;
    expect([primerFechaAusencias, ultimaFechaAusencias, ausencias]).toEqual([
      '2022-01-01',
      '2026-01-01',
      [{ idAusencia: 2 }],
    ]);
  });

  test.each([
    ['refreshLogo', c.refreshLogo(), 'versionLogo'],
    ['calendariosRecargados', c.calendariosRecargados(), 'versionCalendarios'],
    ['refreshAusenciasSupervisadas', c.refreshAusenciasSupervisadas(), 'versionAusenciasSupervisadas'],
  ] as const)('%s counts up', (_, accion, campo) => {
    const store = crearStore();
    store.dispatch(accion);
    store.dispatch(accion);
    expect(store.getState().core[campo]).toBe(2);
  });
});

describe('tiempos', () => {
  test('a visible client is added once', () => {
    const store = crearStore();
    store.dispatch(t.setClientesVisibles([1]));
    store.dispatch(t.addClienteVisible(2));
    store.dispatch(t.addClienteVisible(2));
    expect(store.getState().tiempos.clientesVisibles).toEqual([1, 2]);
  });

  test('cost centres are added only when their id is new, once each', () => {
    const store = crearStore();
    store.dispatch(t.setCentrosCoste([{ idCentroCoste: 1, nombre: 'a' }]));
    store.dispatch(
      t.addCentrosCoste([
        { idCentroCoste: 1, nombre: 'otro' },
        { idCentroCoste: 2, nombre: 'b' },
        { idCentroCoste: 2, nombre: 'b2' },
      ]),
    );
    expect(store.getState().tiempos.centrosCoste).toEqual([
      { idCentroCoste: 1, nombre: 'a' },
      { idCentroCoste: 2, nombre: 'b' },
    ]);
  });

  test.each([
    ['refreshPartesTiempo', t.refreshPartesTiempo(), 'versionPartesTiempo'],
    ['refreshEquipos', t.refreshEquipos(), 'versionEquipos'],
    ['refreshPresupuestos', t.refreshPresupuestos(), 'versionPresupuestos'],
  ] as const)('%s counts up', (_, accion, campo) => {
    const store = crearStore();
    store.dispatch(accion);
    expect(store.getState().tiempos[campo]).toBe(1);
  });
});

describe('preferencias', () => {
  test("the server options fill the slice by the preferences logic's rules, for the app mode in use", () => {
    KeloAppMode.setFixed('desktop');
    const store = crearStore();
    store.dispatch(
      p.setOpcionesUsuario([
        { codigo: 'QV_ESCRITORIO_TEMA', valor: 'QUORVIA_DARK' },
        { codigo: 'QV_MOVIL_TAMANIO', valor: '16px' },
        { codigo: 'PRIMER_DIA_SEMANA', valor: 'SUNDAY' },
        { codigo: 'PT_ALARMA_HORA', valor: 0 },
        { codigo: 'EFECTOS_ANIMACION', valor: 'false' },
      ]),
    );
    const { tema, tamanio, locale, tiempos, efectosAnimacion } = store.getState().preferencias;
    expect([tema, tamanio, locale.primerDiaSemana, tiempos.alarma.hora, efectosAnimacion]).toEqual([
      'QUORVIA_DARK',
      '12px',
      KeloWeekDay.SUNDAY,
      0,
      true,
    ]);
  });

  test('the mobile options apply in mobile mode only', () => {
    KeloAppMode.setFixed('mobile');
    const store = crearStore();
    store.dispatch(
      p.setOpcionesUsuario([
        { codigo: 'QV_MOVIL_TEMA', valor: 'QUORVIA_DARK' },
        { codigo: 'QV_ESCRITORIO_TAMANIO', valor: '20px' },
      ]),
    );
    expect([store.getState().preferencias.tema, store.getState().preferencias.tamanio]).toEqual([
      'QUORVIA_DARK',
      '12px',
    ]);
  });

  test('a whole object merges field by field; setLocale splits the text', () => {
    const store = crearStore();
    store.dispatch(p.cargarPreferencias({ tiempos: { alarma: { hora: 600 } } } as never));
    store.dispatch(p.setLocale('pt_BR'));
    const { tiempos, locale } = store.getState().preferencias;
    expect(tiempos.alarma).toEqual({ activada: false, hora: 600, mensaje: '' });
    expect(tiempos.vista).toBe('DOS_SEMANAS');
    expect([locale.idioma, locale.pais, locale.separador_miles]).toEqual(['pt', 'BR', '.']);
  });
});
