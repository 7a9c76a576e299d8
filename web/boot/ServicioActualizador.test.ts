import { describe, expect, test } from 'vitest';
import { crearPuenteFalso } from './puenteFalso';
import { ServicioActualizador, type EventoDescarga } from './ServicioActualizador';

const OFERTA = {
  rid: 3,
  version: '1.2.0',
  currentVersion: '1.1.6',
  date: '2024-05-01T10:00:00Z',
  body: 'Notas de la versión',
  rawJson: { version: 'v1.2.0', notes: 'Notas de la versión' },
};

describe('ServicioActualizador.comprobar', () => {
  test('passes the time-out and answers the update on offer, or null when there is none', async () => {
    const h = crearPuenteFalso({ 'updater|check': OFERTA });
    const servicio = new ServicioActualizador(h.puente);
    expect(await servicio.comprobar(10000)).toEqual(OFERTA);
    h.respuestas['updater|check'] = null;
    expect(await servicio.comprobar(10000)).toBeNull();
    expect(h.llamadas).toEqual([
      ['updater|check', { timeout: 10000 }],
      ['updater|check', { timeout: 10000 }],
    ]);
  });

  test('an update without date or notes has them as null', async () => {
    const h = crearPuenteFalso({ 'updater|check': { ...OFERTA, date: null, body: undefined } });
    expect(await new ServicioActualizador(h.puente).comprobar(10000)).toMatchObject({
      date: null,
      body: null,
    });
  });

  test.each([
    ['no handle', { ...OFERTA, rid: undefined }],
    ['a text handle', { ...OFERTA, rid: '3' }],
    ['no version', { ...OFERTA, version: 1.2 }],
    ['notes that are not text', { ...OFERTA, body: ['a'] }],
    ['a bare text', '1.2.0'],
  ])('an answer with %s is refused', async (_, respuesta) => {
    const h = crearPuenteFalso({ 'updater|check': respuesta });
    await expect(new ServicioActualizador(h.puente).comprobar(10000)).rejects.toThrow(
      'The host answered the update check with something that is not an update.',
    );
  });

  test('the host error text rejects the check', async () => {
    const h = crearPuenteFalso({
      'updater|check': () => {
        throw 'Could not fetch a valid release JSON from the remote';
      },
    });
    await expect(new ServicioActualizador(h.puente).comprobar(10000)).rejects.toThrow(
      new Error('Could not fetch a valid release JSON from the remote'),
    );
  });
});

describe('ServicioActualizador.descargarEInstalar', () => {
  /** A host that sends `eventos` on the channel it is given, then answers (or fails with `fallo`). */
  function anfitrion(eventos: unknown[], fallo?: string) {
    const h = crearPuenteFalso();
    h.respuestas['updater|download_and_install'] = (args: unknown) => {
      const { onEvent } = args as { onEvent: string };
      for (const evento of eventos) h.emitir(onEvent, evento);
      if (fallo) throw fallo;
      return null;
    };
    return h;
  }

  test('passes the handle and a channel, forwards the well-formed events and leaves the channel', async () => {
    const h = anfitrion([
      { event: 'Started', data: { contentLength: 300 } },
      { event: 'Progress', data: { chunkLength: 100 } },
      { event: 'Progress', data: { chunkLength: -1 } },
      { event: 'Progress', data: {} },
      { event: 'Otro' },
      null,
      'Finished',
      { event: 'Progress', data: { chunkLength: 200 } },
      { event: 'Finished' },
    ]);
    const recibidos: EventoDescarga[] = [];
    await new ServicioActualizador(h.puente).descargarEInstalar(3, (e) => recibidos.push(e));
    expect(recibidos).toEqual([
      { event: 'Started', data: { contentLength: 300 } },
      { event: 'Progress', data: { chunkLength: 100 } },
      { event: 'Progress', data: { chunkLength: 200 } },
      { event: 'Finished' },
    ]);
    const [[comando, args]] = h.llamadas;
    expect(comando).toBe('updater|download_and_install');
    const { rid, onEvent } = args as { rid: number; onEvent: string };
    expect(rid).toBe(3);
    expect(h.oyentes(onEvent)).toBe(0);
  });

  test('a start without a length has none; a failure rejects and also leaves the channel', async () => {
    const h = anfitrion([{ event: 'Started', data: {} }], 'The signature verification failed');
    const recibidos: EventoDescarga[] = [];
    const servicio = new ServicioActualizador(h.puente);
    await expect(servicio.descargarEInstalar(3, (e) => recibidos.push(e))).rejects.toThrow(
      'The signature verification failed',
    );
    expect(recibidos).toEqual([{ event: 'Started', data: {} }]);
    await expect(servicio.descargarEInstalar(3, () => {})).rejects.toThrow();
    const canales = h.llamadas.map(([, args]) => (args as { onEvent: string }).onEvent);
    expect(new Set(canales).size).toBe(2);
    for (const canal of canales) expect(h.oyentes(canal)).toBe(0);
  });
});
