// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { CallbacksNotificados } from './CallbacksNotificados';
import { DesktopOAuthCallbackListener, leerOAuthCallback } from './DesktopOAuthCallbackListener';
import type { OAuthCallback } from './Platform';
import { crearPuenteFalso } from './puenteFalso';
import { EVENTO_ENLACE_NUEVO, ServicioDeepLinks } from './ServicioDeepLinks';

const RMT = 'rmt-7Hq2ZpX9';
const YQID = 'yqid-4411aa';
const ENLACE = `quorvia://auth/callback?uri=https%3A%2F%2Femp.quorvia.example&yqid=${YQID}&rmt=${RMT}`;
const OTRO = `quorvia://auth/callback?uri=https%3A%2F%2Femp.quorvia.example&yqid=${YQID}&rmt=${RMT}-2`;

/**
 * One page: a platform's listener over a fake host whose current links are `actuales`. `alRecibir` runs
 * for every report, as the main element would.
 */
function pagina(actuales: unknown, alRecibir: (c: OAuthCallback) => void = () => {}) {
  const falso = crearPuenteFalso({ 'deep-link|get_current': actuales });
  const listener = new DesktopOAuthCallbackListener('quorvia:', new ServicioDeepLinks(falso.puente));
  const recibidos: string[] = [];
  let marcas = 0;
  return {
    ...falso,
    escuchar: () =>
      listener.startListening((c) => {
        recibidos.push(c.originalUrl);
        alRecibir(c);
      }),
    /** Delivers a list; links are handled in order, so once a fresh marker is reported the list was too. */
    async entregar(lista: string[]) {
      const marca = `quorvia://auth/callback?marca=${++marcas}`;
      falso.emitir(EVENTO_ENLACE_NUEVO, lista);
      falso.emitir(EVENTO_ENLACE_NUEVO, [marca]);
      await vi.waitFor(() => expect(recibidos).toContain(marca));
    },
    enlaces: () => recibidos.filter((e) => !e.includes('marca=')),
  };
}

let consola: ReturnType<typeof vi.spyOn>[];
beforeEach(() => {
  sessionStorage.clear();
  consola = (['log', 'info', 'warn', 'error', 'debug'] as const).map((nivel) =>
    vi.spyOn(console, nivel).mockImplementation(() => {}),
  );
});
afterEach(() => {
  // Whatever happened, no token reached the console.
  const escrito = JSON.stringify(consola.flatMap((espia) => espia.mock.calls.flat().map(String)));
  expect(escrito).not.toContain(RMT);
  expect(escrito).not.toContain(YQID);
  vi.restoreAllMocks();
});

describe('leerOAuthCallback', () => {
  const sinCampos = {
    uri: undefined,
    yqid: undefined,
    rmt: undefined,
    error: undefined,
    errorDescription: undefined,
    search: undefined,
  };
  // [link, the callback's fields, or null when the link is not a sign-on callback]
  const CASOS: [string, Partial<OAuthCallback> | null][] = [
    [ENLACE, { uri: 'https://emp.quorvia.example', yqid: YQID, rmt: RMT }],
    [
      'quorvia://auth/callback?error=access_denied&error_description=Cancelado+por%20el%20usuario&search=%3Fa%3D1',
      { error: 'access_denied', errorDescription: 'Cancelado por el usuario', search: '?a=1' },
    ],
    ['QUORVIA://auth/callback?yqid=&rmt=x#fin', { yqid: '', rmt: 'x' }],
    ['quorvia://auth/otra?yqid=1&rmt=2', null],
    ['quorvia://auth/callback/?yqid=1&rmt=2', null],
    ['quorvia://auth?yqid=1&rmt=2', null],
    ['quorvia:auth/callback?yqid=1&rmt=2', null],
    ['quorvia://auth:8020/callback?yqid=1&rmt=2', null],
    ['quorvia://AUTH/callback?yqid=1&rmt=2', null],
    ['https://auth/callback?yqid=1&rmt=2', null],
    ['quorvia://tiempos/nuevo/42', null],
  ];

  test.each(CASOS)('%s', (enlace, campos) => {
    expect(leerOAuthCallback(enlace, 'quorvia:')).toEqual(
      campos === null ? undefined : { ...sinCampos, ...campos, originalUrl: enlace },
    );
  });

  test('a link that does not parse gives nothing and is logged without its query', () => {
    expect(leerOAuthCallback(`quorvia://a b/callback?yqid=${YQID}&rmt=${RMT}`, 'quorvia:')).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith(
      '[oauth] URL deep link no válida:',
      'quorvia://a b/callback',
      'TypeError',
    );
  });
});

describe('DesktopOAuthCallbackListener', () => {
  test('reports the start link and every later callback, each once, and ignores other links', async () => {
    const recibidos: OAuthCallback[] = [];
    const p = pagina([ENLACE, 'quorvia://tiempos/nuevo/4'], (c) => recibidos.push(c));
    await p.escuchar();
    expect(recibidos).toEqual([leerOAuthCallback(ENLACE, 'quorvia:')]);

    await p.entregar([ENLACE]);
    await p.entregar([OTRO, OTRO, 'quorvia://auth/otra?rmt=9']);
    await p.entregar([OTRO]);
    expect(p.enlaces()).toEqual([ENLACE, OTRO]);
  });

  test('the same link delivered twice at once is reported once', async () => {
    const p = pagina(null);
    await p.escuchar();
    p.emitir(EVENTO_ENLACE_NUEVO, [OTRO]);
    await p.entregar([OTRO]);
    expect(p.enlaces()).toEqual([OTRO]);
  });

  test('a reload does not report again what the window already reported; a new run does', async () => {
    const antes = pagina([ENLACE]);
    await antes.escuchar();
    expect(antes.enlaces()).toEqual([ENLACE]);

    // Signing out reloads the page: a new platform in the same window, and the host still answers the link.
    const recargada = pagina([ENLACE]);
    await recargada.escuchar();
    expect(recargada.enlaces()).toEqual([]);
    await recargada.entregar([OTRO]);
    expect(recargada.enlaces()).toEqual([OTRO]);

    // The window keeps fingerprints, never the link with its tokens.
    const guardado = JSON.stringify({ ...sessionStorage });
    expect(guardado).not.toContain(RMT);
    expect(guardado).not.toContain(YQID);

    sessionStorage.clear();
    const nuevaEjecucion = pagina([ENLACE]);
    await nuevaEjecucion.escuchar();
    expect(nuevaEjecucion.enlaces()).toEqual([ENLACE]);
  });

  test('an unreadable record of reported links counts as empty and is replaced', async () => {
    sessionStorage.setItem('oauthCallbacksNotificados', '{roto');
    const p = pagina([ENLACE]);
    await p.escuchar();
    expect(p.enlaces()).toEqual([ENLACE]);
    expect(await new CallbacksNotificados().primeraVez(ENLACE)).toBe(false);
  });

  test('without a working storage the page still reports each link once', async () => {
    const notificados = new CallbacksNotificados({
      getItem: () => {
        throw new Error('refused');
      },
      setItem: () => {
        throw new Error('refused');
      },
    });
    expect([await notificados.primeraVez(ENLACE), await notificados.primeraVez(ENLACE)]).toEqual([
      true,
      false,
    ]);
  });

  test('a failed read is logged and the listener still subscribes; the stop function ends it', async () => {
    const p = pagina(() => {
      throw 'deep-link service down';
    });
    const parar = await p.escuchar();
    expect(console.error).toHaveBeenCalledWith(
      '[oauth] Error en getCurrent()',
      new Error('deep-link service down'),
    );
    await p.entregar([ENLACE]);
    expect(p.enlaces()).toEqual([ENLACE]);
    parar();
    expect(p.oyentes(EVENTO_ENLACE_NUEVO)).toBe(0);
  });

  test('a failed subscription is logged and gives a stop function that does nothing', async () => {
    const p = pagina([ENLACE]);
    p.puente.listen = () => {
      throw new Error('no events here');
    };
    const parar = await p.escuchar();
    expect(p.enlaces()).toEqual([ENLACE]);
    expect(console.error).toHaveBeenCalledWith('[oauth] Error en onOpenUrl()', new Error('no events here'));
    expect(() => parar()).not.toThrow();
  });

  test('a callback that throws is logged and later links are still reported', async () => {
    const p = pagina(null, (c) => {
      if (c.originalUrl === ENLACE) throw new Error('main element failed');
    });
    await p.escuchar();
    await p.entregar([ENLACE]);
    await p.entregar([OTRO]);
    expect(p.enlaces()).toEqual([ENLACE, OTRO]);
    expect(console.error).toHaveBeenCalledWith(
      '[oauth] Error al atender un enlace:',
      new Error('main element failed'),
    );
  });
});
