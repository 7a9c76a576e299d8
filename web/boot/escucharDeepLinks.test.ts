import { afterEach, describe, expect, test, vi } from 'vitest';
import { escucharDeepLinks } from './escucharDeepLinks';
import { crearPuenteFalso } from './puenteFalso';
import { EVENTO_ENLACE_NUEVO, ServicioDeepLinks } from './ServicioDeepLinks';

function escuchar(actuales: unknown, { enVentanaPanel = false } = {}) {
  const falso = crearPuenteFalso({ 'deep-link|get_current': actuales });
  const caminos: string[] = [];
  const hecho = escucharDeepLinks(
    { enVentanaPanel, abrirCamino: (camino) => caminos.push(camino) },
    new ServicioDeepLinks(falso.puente),
  );
  return { ...falso, caminos, hecho };
}

afterEach(() => vi.restoreAllMocks());

describe('escucharDeepLinks', () => {
  // [link, route opened or null when ignored]
  const ENLACES: [string, string | null][] = [
    ['quorvia://tiempos/nuevo/42', 'pts/42'],
    ['quorvia:tiempos/nuevo', 'pts'],
    ['quorvia://tiempos/nuevo/0', 'pts'],
    ['quorvia://tiempos/nuevo/12abc', 'pts/12'],
    ['quorvia://tiempos', null],
    ['QuorVia:///tiempos//nuevo/7?origen=correo', 'pts/7'],
    ['quorvia://tiempos/nuevo?9', 'pts/9'],
    ['quorvia://tiempos/nuevo#5', 'pts/5'],
    ['quorvia://tiempos/nuevo/-3', 'pts'],
    ['quorvia://tiempos/nuevo/0x10', 'pts'],
    ['quorvia://tiempos/editar/4', null],
    ['quorvia://auth/callback?yqid=1&rmt=2', null],
  ];

  test.each(ENLACES)('%s opens %s, whether it started the program or came later', async (enlace, ruta) => {
    const esperado = ruta === null ? [] : [ruta];
    const alInicio = escuchar([enlace]);
    await alInicio.hecho;
    expect(alInicio.caminos).toEqual(esperado);

    const despues = escuchar(null);
    await despues.hecho;
    despues.emitir(EVENTO_ENLACE_NUEVO, [enlace]);
    expect(despues.caminos).toEqual(esperado);
  });

  test('every link of a delivered list is routed, in order, and later lists too', async () => {
    const e = escuchar(['quorvia://tiempos/nuevo/1', 'quorvia://tiempos']);
    await e.hecho;
    e.emitir(EVENTO_ENLACE_NUEVO, ['quorvia://tiempos/nuevo', 'quorvia://tiempos/nuevo/3']);
    e.emitir(EVENTO_ENLACE_NUEVO, ['quorvia://tiempos/nuevo/4']);
    expect(e.caminos).toEqual(['pts/1', 'pts', 'pts/3', 'pts/4']);
  });

  test('a panel window neither reads nor listens', async () => {
    const e = escuchar(['quorvia://tiempos/nuevo/42'], { enVentanaPanel: true });
    await e.hecho;
    expect(e.llamadas).toEqual([]);
    expect(e.oyentes(EVENTO_ENLACE_NUEVO)).toBe(0);
  });

  test('a failed read is logged and the listener still starts', async () => {
    const consola = vi.spyOn(console, 'error').mockImplementation(() => {});
    const e = escuchar(() => {
      throw 'deep-link service down';
    });
    await e.hecho;
    expect(consola).toHaveBeenCalledWith(
      '[deep-link] Error en getCurrent()',
      new Error('deep-link service down'),
    );
    e.emitir(EVENTO_ENLACE_NUEVO, ['quorvia://tiempos/nuevo/2']);
    expect(e.caminos).toEqual(['pts/2']);
  });

  test('a failed subscription is logged and the start goes on', async () => {
    const consola = vi.spyOn(console, 'error').mockImplementation(() => {});
    const falso = crearPuenteFalso({ 'deep-link|get_current': ['quorvia://tiempos/nuevo/8'] });
    falso.puente.listen = () => {
      throw new Error('no events here');
    };
    const caminos: string[] = [];
    await escucharDeepLinks(
      { enVentanaPanel: false, abrirCamino: (c) => caminos.push(c) },
      new ServicioDeepLinks(falso.puente),
    );
    expect(caminos).toEqual(['pts/8']);
    expect(consola).toHaveBeenCalledWith('[deep-link] Error en onOpenUrl()', new Error('no events here'));
  });
});
