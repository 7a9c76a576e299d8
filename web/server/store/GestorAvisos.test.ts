import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  AVISO_CALENDARIOS,
  AVISO_GASTOS_RESPONSABLE,
  AVISO_GASTOS_USUARIO,
  GestorAvisos,
} from './GestorAvisos';
import { coreSlice } from './slices/coreSlice';
import { gastosSlice } from './slices/gastosSlice';
import { sesionSlice } from './slices/sesionSlice';
import { store } from './store';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const EMPRESA = 'https://app.quorvia.example/QuorviaWeb/restkelo/org/asignacionesCalendario/empresa/';
const c = coreSlice.actions;

let fetch: FetchGrabado;
/** The company has calendars for these years. */
const anios = new Set([2025]);

const aviso = (clave: string) => store.getState().core.avisos[clave] ?? null;

beforeAll(async () => {
  vi.useFakeTimers({ toFake: ['setInterval'] });
  KeloClock.set(new Date(2025, 10, 20, 9, 0));
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(
    new FetchGrabado((p) => {
      const anio = Number(p.url.replace(EMPRESA, ''));
      return anios.has(anio) ? respuesta(200, { idCalendario: anio, periodo: anio }) : respuesta(204);
    }),
  );
  store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 1, rol: 'L_ADMIN' }));
  store.dispatch(c.setPermisos(['ORG_CALENDARIO']));
  GestorAvisos.getInstance();
});

afterAll(() => {
  vi.useRealTimers();
  KeloClock.set();
});

describe('the calendars notice', () => {
  test("in November a company with this year's calendar has no notice", async () => {
    await vi.waitFor(() => expect(store.getState().core.calendariosEmpresa[2025]).toBeTruthy());
    expect(aviso(AVISO_CALENDARIOS)).toBeNull();
  });

  test("when December comes (checked every hour) a company without next year's calendar is told", async () => {
    KeloClock.set(new Date(2025, 11, 1, 0, 30));
    vi.advanceTimersByTime(3_600_000);
    await vi.waitFor(() =>
      expect(aviso(AVISO_CALENDARIOS)).toEqual({
        nivel: 1,
        mensaje: 'La empresa aún no tiene definido un calendario para 2026',
      }),
    );
    // What the server answered is kept: a null for the year without one.
    expect(store.getState().core.calendariosEmpresa).toEqual({
      2025: { idCalendario: 2025, periodo: 2025 },
      2026: null,
    });
  });

  test('a user who does not manage calendars has no notice', async () => {
    store.dispatch(c.setPermisos([]));
    await vi.waitFor(() => expect(aviso(AVISO_CALENDARIOS)).toBeNull());
    store.dispatch(c.setPermisos(['ORG_CALENDARIO']));
    await vi.waitFor(() => expect(aviso(AVISO_CALENDARIOS)).not.toBeNull());
  });

  test('a calendar defined for the missing year clears the notice, from the store alone', async () => {
    const pedidas = fetch.peticiones.length;
    store.dispatch(
      c.setCalendarioEmpresa({ periodo: 2026, calendario: { idCalendario: 2026, periodo: 2026 } }),
    );
    await vi.waitFor(() => expect(aviso(AVISO_CALENDARIOS)).toBeNull());
    expect(fetch.peticiones.length).toBe(pedidas);
  });
});

describe('the expense notices', () => {
  test('counts with the expense module give the two notices; a count of 0 or no module clears them', () => {
    store.dispatch(c.setModulos([{ tipoModulo: 'NOTA_GASTOS', caracteristicas: [] }]));
    store.dispatch(
      gastosSlice.actions.setTareasPendientes({ notasPendientesUsuario: 2, notasPendientesResponsable: 0 }),
    );
    expect([aviso(AVISO_GASTOS_USUARIO), aviso(AVISO_GASTOS_RESPONSABLE)]).toEqual([
      { nivel: 1, mensaje: 'Notas de gastos propias pendientes: 2' },
      null,
    ]);
    store.dispatch(c.setModulos([]));
    expect(aviso(AVISO_GASTOS_USUARIO)).toBeNull();
  });

  test('a notice is dispatched only when its level or text changes', () => {
    store.dispatch(c.setModulos([{ tipoModulo: 'NOTA_GASTOS', caracteristicas: [] }]));
    store.dispatch(
      gastosSlice.actions.setTareasPendientes({ notasPendientesUsuario: 1, notasPendientesResponsable: 3 }),
    );
    const despachadas: unknown[] = [];
    const cancelar = store.subscribe(() => despachadas.push(store.getState().core.avisos));
    store.dispatch(
      gastosSlice.actions.setTareasPendientes({ notasPendientesUsuario: 1, notasPendientesResponsable: 3 }),
    );
    cancelar();
    // The tasks' own dispatch, and no notice after it.
    expect(despachadas).toHaveLength(1);
    expect(aviso(AVISO_GASTOS_RESPONSABLE)).toEqual({
      nivel: 1,
      mensaje: 'Notas de gastos por gestionar: 3',
    });
  });
});
