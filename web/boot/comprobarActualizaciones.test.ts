import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import type { CajasActualizacion } from './CajasActualizacion';
import { comprobarActualizaciones, mensajeActualizacion } from './comprobarActualizaciones';
import type { ActualizacionDisponible, EventoDescarga } from './ServicioActualizador';

const OFERTA: ActualizacionDisponible = {
  rid: 7,
  version: '1.2.0',
  currentVersion: '1.1.6',
  date: null,
  body: null,
  rawJson: {},
};

const CABECERA =
  'Hay una nueva versión de la aplicación: 1.2.0 (tienes instalada la 1.1.6).\n\n' +
  'Al aceptar se descargará e instalará, y la aplicación se reiniciará. Solo tardará unos segundos.';

/** Boxes that record what the flow shows, in order. */
function cajasGrabadas() {
  const vistas: unknown[] = [];
  const cajas: CajasActualizacion = {
    avisarNovedad: async (mensaje) => void vistas.push(['novedad', mensaje]),
    mostrarProgreso: () => {
      vistas.push(['progreso']);
      return {
        porcentaje: (valor) => vistas.push(['%', valor]),
        instalando: () => vistas.push(['instalando']),
        cerrar: () => vistas.push(['cerrar']),
      };
    },
    avisarFallo: () => void vistas.push(['fallo']),
  };
  return { cajas, vistas };
}

/** An updater offering `oferta`, whose download sends `eventos` and then ends as `fin` says. */
function servicio(
  oferta: ActualizacionDisponible | null | Error,
  eventos: EventoDescarga[] = [],
  fin?: Error,
) {
  return {
    comprobar: vi.fn(async () => {
      if (oferta instanceof Error) throw oferta;
      return oferta;
    }),
    descargarEInstalar: vi.fn(async (_rid: number, alEvento: (e: EventoDescarga) => void) => {
      eventos.forEach(alEvento);
      if (fin) throw fin;
    }),
  };
}

let aviso: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  cargarTextosEs();
  aviso = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('mensajeActualizacion', () => {
  test.each([
    [null, CABECERA],
    ['', CABECERA],
    ['  v1.2.0 ', CABECERA],
    ['1.2', CABECERA],
    ['versión 1.2.0', CABECERA],
    ['version  v1.2.0', CABECERA],
    ['Corrige el cálculo de horas extra.', `${CABECERA}\n\nNovedades: Corrige el cálculo de horas extra.`],
    ['  v1.2.0: informes nuevos\n', `${CABECERA}\n\nNovedades: v1.2.0: informes nuevos`],
  ])('notes %j', (body, mensaje) => {
    expect(mensajeActualizacion({ ...OFERTA, body })).toBe(mensaje);
  });
});

describe('comprobarActualizaciones', () => {
  test('no update answers false and shows nothing', async () => {
    const s = servicio(null);
    const { cajas, vistas } = cajasGrabadas();
    const reiniciar = vi.fn(async () => {});
    expect(await comprobarActualizaciones({ servicio: s, cajas, reiniciar })).toBe(false);
    expect(s.comprobar).toHaveBeenCalledWith(10000);
    expect(vistas).toEqual([]);
    expect(aviso).not.toHaveBeenCalled();
  });

  test('a failed check is logged, shows nothing and answers false', async () => {
    const error = new Error('update request failed: Operation timed out');
    const { cajas, vistas } = cajasGrabadas();
    expect(await comprobarActualizaciones({ servicio: servicio(error), cajas, reiniciar: vi.fn() })).toBe(
      false,
    );
    expect(aviso).toHaveBeenCalledWith('No se pudo comprobar actualizaciones:', error);
    expect(vistas).toEqual([]);
  });

  test('an update is offered, downloaded with its progress, installed and the program restarted', async () => {
    const s = servicio({ ...OFERTA, body: 'Informes nuevos' }, [
      { event: 'Started', data: { contentLength: 1000 } },
      { event: 'Progress', data: { chunkLength: 333 } },
      { event: 'Progress', data: { chunkLength: 333 } },
      { event: 'Progress', data: { chunkLength: 500 } },
      { event: 'Finished' },
    ]);
    const { cajas, vistas } = cajasGrabadas();
    const reiniciar = vi.fn(async () => vistas.push(['reinicio']));
    expect(await comprobarActualizaciones({ servicio: s, cajas, reiniciar })).toBe(true);
    expect(s.descargarEInstalar).toHaveBeenCalledWith(7, expect.any(Function));
    expect(vistas).toEqual([
      ['novedad', `${CABECERA}\n\nNovedades: Informes nuevos`],
      ['progreso'],
      ['%', 33],
      ['%', 67],
      ['%', 100],
      ['instalando'],
      ['reinicio'],
    ]);
    expect(aviso).not.toHaveBeenCalled();
  });

  test('without a known length the box stays at 0 % until the download has finished', async () => {
    const s = servicio(OFERTA, [
      { event: 'Started', data: {} },
      { event: 'Progress', data: { chunkLength: 4096 } },
      { event: 'Finished' },
    ]);
    const { cajas, vistas } = cajasGrabadas();
    await comprobarActualizaciones({ servicio: s, cajas, reiniciar: async () => {} });
    expect(vistas.slice(1)).toEqual([['progreso'], ['instalando']]);
  });

  test('the download waits until the offer has been closed', async () => {
    const s = servicio(OFERTA);
    const { cajas } = cajasGrabadas();
    let cerrar!: () => void;
    cajas.avisarNovedad = () => new Promise<void>((r) => (cerrar = r));
    const resultado = comprobarActualizaciones({ servicio: s, cajas, reiniciar: async () => {} });
    await vi.waitFor(() => expect(cerrar).toBeDefined());
    expect(s.descargarEInstalar).not.toHaveBeenCalled();
    cerrar();
    expect(await resultado).toBe(true);
    expect(s.descargarEInstalar).toHaveBeenCalledOnce();
  });

  test.each([
    ['the download', new Error('The signature verification failed'), undefined],
    ['the restart', undefined, new Error('Command process|restart not allowed')],
  ])(
    'a failure of %s closes the progress box, warns the user and answers false',
    async (_, fin, reinicio) => {
      const s = servicio(OFERTA, [{ event: 'Started', data: { contentLength: 10 } }], fin);
      const { cajas, vistas } = cajasGrabadas();
      const reiniciar = vi.fn(async () => {
        if (reinicio) throw reinicio;
      });
      expect(await comprobarActualizaciones({ servicio: s, cajas, reiniciar })).toBe(false);
      expect(vistas.slice(1)).toEqual([['progreso'], ['cerrar'], ['fallo']]);
      expect(aviso).toHaveBeenCalledWith('No se pudo instalar la actualización:', fin ?? reinicio);
      expect(reiniciar).toHaveBeenCalledTimes(fin ? 0 : 1);
    },
  );
});
