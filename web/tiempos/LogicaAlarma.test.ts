// @vitest-environment happy-dom
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { getPlatform, initPlatform } from '../boot/plataforma';
import { crearPuenteFalso } from '../boot/puenteFalso';
import { Notificaciones } from '../boot/Notificaciones';
import { KeloClock } from '../kelo/util/KeloClock';
import { cargarTextosEs } from '../pruebas/textos';
import { LogicaPreferencias } from '../server/preferencias/LogicaPreferencias';
import { preferenciasSlice } from '../server/store/slices/preferenciasSlice';
import { store } from '../server/store/store';
import { INTERVALO_COMPROBACION_MS, LogicaAlarma } from './LogicaAlarma';

const p = preferenciasSlice.actions;
let puente: ReturnType<typeof crearPuenteFalso>;

const avisos = () =>
  puente.llamadas
    .filter(([cmd]) => cmd === 'notification|show')
    .map(([, datos]) => datos as { title: string; body: string });

/** Local time of the day under test. */
const a = (hora: string) => new Date(`2026-03-02T${hora}:00`);

/** The clock moves on to the time given, the checks due meanwhile run. */
async function avanzarHasta(hora: string) {
  const destino = a(hora).getTime();
  while (KeloClock.millis() < destino) {
    const paso = Math.min(INTERVALO_COMPROBACION_MS, destino - KeloClock.millis());
    KeloClock.set(KeloClock.millis() + paso);
    await vi.advanceTimersByTimeAsync(paso);
  }
}

beforeAll(async () => {
  cargarTextosEs();
  puente = crearPuenteFalso({
    'notification|permission_state': 'granted',
    'notification|show': null,
    is_autostart_enabled: true,
  });
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, puente.puente);
  await Notificaciones.pedirPermiso();
  await LogicaAlarma.actualizarArranque();
});

beforeEach(() => {
  vi.useFakeTimers();
  puente.llamadas.length = 0;
  LogicaAlarma.ultimoDiaAvisado = '';
  store.dispatch(p.setAlarmaMensaje(''));
  store.dispatch(p.setAlarmaHora(720));
  store.dispatch(p.setAlarmaActivada(true));
});

afterEach(() => {
  LogicaAlarma.parar();
  vi.useRealTimers();
});

describe('the daily reminder', () => {
  test('started at 12:05 with the reminder at 12:00, none that day; moved to 13:00, one at the first check from 13:00', async () => {
    KeloClock.set(a('12:05'));
    LogicaAlarma.iniciar();
    await avanzarHasta('12:59');
    expect(avisos()).toEqual([]);
    store.dispatch(p.setAlarmaHora(780));
    await avanzarHasta('13:01');
    expect(avisos()).toEqual([
      {
        title: 'Quorvia',
        body: 'Recuerde apuntar sus partes de tiempo\n\nRecordatorio de partes de tiempo',
      },
    ]);
    await avanzarHasta('15:00');
    expect(avisos()).toHaveLength(1);
  });

  test.each([
    // started at, reminder at, message, notices by 14:00
    ['08:00', 720, '', 1],
    ['08:00', 720, 'Apunta las horas de la obra', 1],
    ['12:00', 720, '', 0],
    ['13:30', 720, '', 0],
  ])('started at %s, reminder at minute %i, message "%s": %i notices', async (inicio, hora, mensaje, n) => {
    store.dispatch(p.setAlarmaHora(hora));
    store.dispatch(p.setAlarmaMensaje(mensaje));
    KeloClock.set(a(inicio));
    LogicaAlarma.iniciar();
    await avanzarHasta('14:00');
    expect(avisos()).toHaveLength(n);
    if (n) expect(avisos()[0]?.body).toMatch(new RegExp(`^${mensaje || 'Recuerde apuntar'}`));
  });

  test('switched off, no check runs', async () => {
    KeloClock.set(a('08:00'));
    LogicaAlarma.iniciar();
    store.dispatch(p.setAlarmaActivada(false));
    await avanzarHasta('14:00');
    expect(avisos()).toEqual([]);
    expect(vi.getTimerCount()).toBe(0);
  });

  test('switching it on with the notifications refused leaves it off', async () => {
    store.dispatch(p.setAlarmaActivada(false));
    puente.respuestas['notification|permission_state'] = 'default';
    await getPlatform().notifications.refrescar();
    expect(await LogicaAlarma.activar(true)).toBe(false);
    expect(store.getState().preferencias.tiempos.alarma.activada).toBe(false);
    puente.respuestas['notification|permission_state'] = 'granted';
    await getPlatform().notifications.refrescar();
  });

  test.each([
    ['  Recuerde apuntar sus partes de tiempo ', ''],
    ['Apunta las horas de la obra', 'Apunta las horas de la obra'],
  ])('the text "%s" is stored as "%s"', (texto, guardado) => {
    const cambiar = vi.spyOn(LogicaPreferencias, 'cambiarAlarmaMensaje').mockReturnValue(true);
    LogicaAlarma.cambiarMensaje(texto);
    expect(cambiar).toHaveBeenCalledWith(guardado, undefined);
    cambiar.mockRestore();
  });
});
