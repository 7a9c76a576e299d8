import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { DesktopWindowManager } from './DesktopWindowManager';
import { crearPuenteFalso } from './puenteFalso';

const COMANDOS = [
  'window|close',
  'window|set_title',
  'exit_app',
  'set_tray_texts',
  'abrir_ventana_panel',
  'cerrar_ventanas_panel',
  'ampliar_ventana',
  'show_main_window',
  'set_session_end_guard',
];

const respondiendo = (respuesta: unknown) =>
  crearPuenteFalso(Object.fromEntries(COMANDOS.map((cmd) => [cmd, respuesta])));
const falla = () => {
  throw 'the window is gone';
};

const PETICION = {
  url: 'https://qv.example/QuorviaWeb/restkelo/fich/salidaCierreSesion',
  headers: { Accept: 'application/json', programaCliente: 'QV' },
};

type Llamada = (v: DesktopWindowManager) => Promise<unknown>;

/** Each operation, the command and arguments it sends, and whether a failure rejects. */
const OPERACIONES: [string, Llamada, string, unknown, boolean][] = [
  ['closeCurrentWindow', (v) => v.closeCurrentWindow(), 'window|close', undefined, true],
  ['setCurrentWindowTitle', (v) => v.setCurrentWindowTitle('Vista previa'), 'window|set_title', { title: 'Vista previa' }, true],
  ['exitApp', (v) => v.exitApp(), 'exit_app', undefined, true],
  ['setTrayTexts', (v) => v.setTrayTexts('Abrir Quorvia', 'Salir de Quorvia'), 'set_tray_texts', { abrir: 'Abrir Quorvia', salir: 'Salir de Quorvia' }, false],
  ['openPanelWindow', (v) => v.openPanelWindow('informe-1', '/qvkelo-dev/inf_pre/e30=?ventana=panel', 'Vista previa', 1100, 922), 'abrir_ventana_panel', { etiqueta: 'informe-1', ruta: '/qvkelo-dev/inf_pre/e30=?ventana=panel', titulo: 'Vista previa', ancho: 1100, alto: 922 }, true],
  ['closePanelWindows', (v) => v.closePanelWindows(), 'cerrar_ventanas_panel', undefined, true],
  ['growCurrentWindow', (v) => v.growCurrentWindow(1000.2, 700), 'ampliar_ventana', { ancho: 1000.2, alto: 700 }, true],
  ['showMainWindow', (v) => v.showMainWindow(), 'show_main_window', undefined, false],
  ['setSessionEndGuard armed', (v) => v.setSessionEndGuard('Quorvia está registrando su salida', PETICION), 'set_session_end_guard', { motivo: 'Quorvia está registrando su salida', peticion: { url: PETICION.url, cabeceras: PETICION.headers } }, true],
  ['setSessionEndGuard disarmed', (v) => v.setSessionEndGuard(), 'set_session_end_guard', { motivo: null, peticion: null }, true],
]; // prettier-ignore

let aviso: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('DesktopWindowManager', () => {
  test.each(OPERACIONES)('%s sends %s with its arguments', async (_, llamar, comando, args) => {
    const h = respondiendo(null);
    await expect(llamar(new DesktopWindowManager(h.puente))).resolves.toBeUndefined();
    expect(h.llamadas).toEqual([[comando, args]]);
  });

  test.each(OPERACIONES.filter(([, , , , rechaza]) => rechaza))(
    '%s rejects with the host error text',
    async (_, llamar) => {
      await expect(llamar(new DesktopWindowManager(respondiendo(falla).puente))).rejects.toThrow(
        new Error('the window is gone'),
      );
      expect(aviso).not.toHaveBeenCalled();
    },
  );

  test.each([
    ['setTrayTexts', 'No se pudieron traducir las opciones de la bandeja:'],
    ['showMainWindow', 'No se pudo mostrar la ventana principal:'],
  ])('a failing %s is logged as a warning and resolves', async (operacion, texto) => {
    const [, llamar] = OPERACIONES.find(([nombre]) => nombre === operacion)!;
    await expect(llamar(new DesktopWindowManager(respondiendo(falla).puente))).resolves.toBeUndefined();
    expect(aviso).toHaveBeenCalledWith(texto, new Error('the window is gone'));
  });

  test('onHiddenToTray calls back without arguments on each event until unsubscribed', async () => {
    const h = crearPuenteFalso();
    const llamadas: unknown[][] = [];
    const dejar = await new DesktopWindowManager(h.puente).onHiddenToTray((...args: unknown[]) =>
      llamadas.push(args),
    );
    h.emitir('hidden-to-tray', null);
    h.emitir('hidden-to-tray', { otra: 'cosa' });
    h.emitir('otro-evento', null);
    expect(llamadas).toEqual([[], []]);
    dejar();
    h.emitir('hidden-to-tray', null);
    expect(llamadas).toHaveLength(2);
    expect(h.oyentes('hidden-to-tray')).toBe(0);
  });

  test('onHiddenToTray rejects when the bridge cannot listen', async () => {
    const h = crearPuenteFalso();
    h.puente.listen = () => {
      throw new Error('no event channel');
    };
    await expect(new DesktopWindowManager(h.puente).onHiddenToTray(() => {})).rejects.toThrow(
      'no event channel',
    );
  });
});
