// Sign-on callback links through the real binary: handed over by second starts and the first start's
// argument, reported to the page's listener once per run of the program, and never written to a log.
// Besides the main element's own listener, the test builds the page's platform object from its sources
// and runs a listener of its own in the program's page, over the page's real bridge, to see each report.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEscritorio } from './soporte/escritorio.js';
import { empaquetar } from './soporte/empaquetar.js';
import { ejecutarBinario, hasta, iniciarPrograma } from './soporte/programa.js';

const RMT = 'rmt-Zq81xK0pW';
const YQID = 'yqid-90c2f7';
const callback = (rmt) => `quorvia://auth/callback?uri=http%3A%2F%2F127.0.0.1%3A8020&yqid=${YQID}&rmt=${rmt}`;
const ENLACE = callback(RMT);
const OTRO = callback(`${RMT}-otro`);
const NUEVO = callback(`${RMT}-nuevo`);
const IGNORADO = 'Callback ignorado: no hay ningún inicio de sesión externo en curso.';

const moduloPlataforma = () => empaquetar('web/boot/createDesktopPlatform.ts', 'plataformaPruebas');

describe('sign-on callback links', () => {
  let escritorio, programa, codigo;

  // Builds the platform in the page and starts its listener; answers how many callbacks the start
  // reported (the current links are dealt with before the listener's start resolves).
  const escuchar = (p) =>
    p.ejecutar(`${codigo}
      window.__callbacks = [];
      const plataforma = plataformaPruebas.createDesktopPlatform({
        appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true,
      });
      await plataforma.oauthCallbackListener.startListening((c) => window.__callbacks.push(c));
      return window.__callbacks.length;`);
  // Through JSON, as absent fields are absent rather than null.
  const callbacks = (p) =>
    p.ejecutar('return JSON.parse(JSON.stringify(window.__callbacks));').then((r) => r.ok);
  const enlacesRecibidos = async (p) => (await callbacks(p)).map((c) => c.originalUrl);
  const segundoInicio = async (enlace) => {
    const r = await ejecutarBinario(escritorio, [enlace]);
    assert.equal(r.code, 0);
    assert.ok(!`${r.stdout}${r.stderr}`.includes(RMT), 'a token reached the second start output');
  };
  const hastaRecibido = (enlace) =>
    hasta(async () => (await enlacesRecibidos(programa)).includes(enlace), { que: 'the callback' });

  before(async () => {
    codigo = await moduloPlataforma();
    escritorio = await crearEscritorio();
    programa = await iniciarPrograma(escritorio);
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
  });

  test('a second start with a callback reaches the running page once, with its fields', async () => {
    assert.deepEqual(await escuchar(programa), { ok: 0 });
    await segundoInicio(ENLACE);
    await hastaRecibido(ENLACE);
    assert.deepEqual(await callbacks(programa), [
      { originalUrl: ENLACE, uri: 'http://127.0.0.1:8020', yqid: YQID, rmt: RMT },
    ]);

    // The same link again is not reported; the next new one is, after it (links are handled in order).
    await segundoInicio(ENLACE);
    await segundoInicio(OTRO);
    await hastaRecibido(OTRO);
    assert.deepEqual(await enlacesRecibidos(programa), [ENLACE, OTRO]);
  });

  test('after a reload the link the host still holds is not reported again; new ones are', async () => {
    await segundoInicio(ENLACE);
    const actuales = () =>
      programa.ejecutar('return await window.__quorvia.invoke("deep-link|get_current");').then((r) => r.ok);
    await hasta(async () => (await actuales())?.[0] === ENLACE, { que: 'the hand-over' });

    await programa.ejecutar('setTimeout(() => location.reload(), 0);');
    await hasta(
      () =>
        programa
          .ejecutar('return window.__callbacks === undefined && document.documentElement.dataset.arrancado;')
          .then(
            (r) => r.ok === 'si',
            () => false,
          ),
      { que: 'the reloaded page' },
    );
    assert.deepEqual(await escuchar(programa), { ok: 0 });
    await segundoInicio(NUEVO);
    await hastaRecibido(NUEVO);
    assert.deepEqual(await enlacesRecibidos(programa), [NUEVO]);
  });

  test('a malformed link is logged without its query', async () => {
    const roto = `quorvia://a b/callback?yqid=${YQID}&rmt=${RMT}`;
    await programa.ejecutar(`window.__quorviaEmitir('deep-link://new-url', [${JSON.stringify(roto)}]);`);
    await hasta(() => programa.registro().includes('URL deep link no válida:'), { que: 'the log line' });
    assert.match(programa.registro(), /URL deep link no válida: quorvia:\/\/a b\/callback TypeError/);
  });

  test('a new run of the program reports the link of its first start, once', async () => {
    const registroAnterior = programa.registro();
    await programa.cerrar();
    await hasta(() => !programa.sigueVivo(), { que: 'the first run to end' });
    programa = await iniciarPrograma(escritorio, { args: [ENLACE], nombre: 'segunda' });
    // The main element's listener, started with the page, reports it: with no sign-on under way it says
    // so and drops it.
    const ignorados = () => programa.registro().split(IGNORADO).length - 1;
    await hasta(() => ignorados() > 0, { que: "the main element's report" });
    // A listener started later in the same run does not report it again.
    assert.deepEqual(await escuchar(programa), { ok: 0 });
    assert.equal(ignorados(), 1);

    for (const registro of [registroAnterior, programa.registro()]) {
      assert.ok(!registro.includes(RMT), 'the remember-me token reached the log');
      assert.ok(!registro.includes(YQID), 'the user id reached the log');
    }
  });
});
