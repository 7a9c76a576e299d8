// The login through the real binary against the service simulator on the development address: the
// requests go through the host's fetch service, the remembered login through its vault, the sign-on
// provider page is visited by the test as the system browser would, and its callback comes back by a second start of the
// program. The shipped entry does not show the login yet (the main element does), so the page side is
// bundled from its sources and run in the program's own page over the page's real bridge.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { build } from 'vite';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { codigoTotp } from '../../../simulador/lib/totp.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { ejecutarBinario, hasta, iniciarPrograma } from '../soporte/programa.js';

const RELOJ = '2026-03-02T08:00:00Z';
const CLAVE_ANA = 'Clave-E2E-4417x';
const CLAVE_NUEVA = 'Nueva-E2E-8830q';
const raiz = resolve(import.meta.dirname, '../../..');

/** The page side as one script defining `paginaLogin`, with the deployment settings of the build. */
async function moduloPagina() {
  const despliegue = JSON.parse(readFileSync(join(raiz, 'config/despliegue.json'), 'utf8'));
  const [salida] = [].concat(
    await build({
      configFile: false,
      logLevel: 'silent',
      root: raiz,
      define: {
        'import.meta.env.QUORVIA_URL_PRODUCCION': JSON.stringify(despliegue.urlProduccion),
        'import.meta.env.QUORVIA_URL_PRUEBAS': JSON.stringify(despliegue.urlPruebas),
      },
      build: {
        write: false,
        emptyOutDir: false,
        minify: false,
        target: 'es2022',
        lib: {
          entry: join(raiz, 'tests/e2e/soporte/paginaLogin.js'),
          formats: ['iife'],
          name: 'paginaLogin',
          fileName: 'paginaLogin',
        },
      },
    }),
  );
  return salida.output[0].code;
}

// In the page: the login's boxes by id, typing and keys as the user's, waiting for a step.
const AYUDA = `
  const raiz = () => document.querySelector('quorvia-login')?.shadowRoot;
  const esperar = async (condicion, que) => {
    for (let i = 0; i < 150; i++) {
      const v = condicion();
      if (v) return v;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('timed out waiting for ' + que);
  };
  const hastaPaso = (paso) => esperar(() => raiz()?.querySelector('[data-paso="' + paso + '"]'), paso);
  const caja = (id) => raiz().querySelector('#' + id);
  const escribir = (id, texto) => {
    caja(id).value = texto;
    caja(id).dispatchEvent(new Event('input', { bubbles: true, composed: true }));
  };
  const enter = (id) =>
    caja(id).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }));
  const error = (campo) => caja('error-' + campo)?.textContent ?? null;
`;

let sim, escritorio, programa, codigo;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaLogin) { ${codigo}; window.paginaLogin = paginaLogin; }
       const P = window.paginaLogin;
       await P.iniciar();
       ${AYUDA}
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const rutas = () => sim.simulador.registro.entradas.map((e) => e.ruta);
const vaciarRegistro = () => sim.simulador.registro.vaciar();
const sesiones = () => en('return window.__sesiones;');
const hastaSesiones = (n) => hasta(async () => (await sesiones()) === n, { que: `${n} sign-ins` });
const recordado = () => en('return await P.getPlatform().rememberMeStore.getRMData();');

/** Every secret seen during the run, to be looked for in the logs and files at the end. */
const secretos = new Set([CLAVE_ANA, CLAVE_NUEVA]);

let arranques = 0;
/** Each start under a name of its own, so that its exit code and log are never an earlier start's. */
const arrancar = () => iniciarPrograma(escritorio, { nombre: `programa-${++arranques}` });

async function reiniciar() {
  await programa.ejecutar('window.__quorvia.invoke("exit_app"); return null;');
  assert.equal(await programa.esperarSalida(), 0);
  await programa.cerrar();
  programa = await arrancar();
}

/** A restart without the remembered login, so that the next login asks for the password. */
async function reiniciarSinRecordar() {
  await reiniciar();
  await en('await P.getPlatform().rememberMeStore.clearRMData(); return null;');
}

async function entrar(email, clave) {
  await en(
    `P.mostrarLogin();
     await hastaPaso('login_0');
     escribir('email', args[0]);
     enter('email');
     await hastaPaso('login_1');
     escribir('clave', args[1]);
     enter('clave');
     return null;`,
    email,
    clave,
  );
}

/** The addresses the page asked the system browser to open. */
const urlsAbiertas = () => en('return window.__abiertas;');

/** What the user does on the provider's page: picks the account; answers the link back to the program. */
async function enElProveedor(url, email) {
  const pagina = await (await fetch(url)).text();
  const accion = /<form method="get" action="([^"]+)"/.exec(pagina)?.[1];
  assert.ok(accion, 'the provider page has its form');
  const retorno = await (await fetch(new URL(`${accion}?email=${encodeURIComponent(email)}`, url))).text();
  const enlace = /id="retorno"[^>]*href="([^"]+)"/.exec(retorno)?.[1];
  assert.ok(enlace, 'the provider ends on the link back');
  return enlace.replaceAll('&amp;', '&');
}

async function segundoInicio(enlace) {
  const r = await ejecutarBinario(escritorio, [enlace]);
  assert.equal(r.code, 0);
  for (const s of secretos)
    assert.ok(!`${r.stdout}${r.stderr}`.includes(s), 'a secret reached the second start output');
}

before(async () => {
  codigo = await moduloPagina();
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  sim.simulador.estado.personaPorEmail('ana@demo.test').cuenta.clave = CLAVE_ANA;
  escritorio = await crearEscritorio();
  programa = await arrancar();
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the login through the program', () => {
  test('a password sign-in with remember-me; the restart restores it once and never shows the login', async () => {
    await entrar('ana@demo.test', CLAVE_ANA);
    await hastaSesiones(1);
    const registro = await recordado();
    assert.equal(registro.uri, 'http://localhost:8020');
    assert.match(registro.rmt, /\S/);
    secretos.add(registro.rmt);

    await reiniciar();
    vaciarRegistro();
    await en('P.mostrarLogin(); return null;');
    await hastaSesiones(1);
    assert.deepEqual(
      rutas().filter((r) => r.startsWith('/auth/')),
      ['/auth/rest/auth/restaurar'],
    );
    assert.equal(await en("return !!raiz().querySelector('[data-paso]');"), false);
    const nuevo = await recordado();
    assert.notEqual(nuevo.rmt, registro.rmt);
    secretos.add(nuevo.rmt);
  });

  test('a wrong password is shown beside the box and nothing is remembered', async () => {
    await reiniciarSinRecordar();
    await entrar('ana@demo.test', 'no-es-esta');
    const texto = await en("await esperar(() => error('clave'), 'the error'); return error('clave');");
    assert.equal(texto, 'Imposible iniciar sesión\nEl nombre de usuario y/o la contraseña son incorrectos');
    assert.equal(await recordado(), null);
    assert.equal(await sesiones(), 0);
  });

  test('the code step: the server asks for it, and a code typed with a blank signs in', async () => {
    const codigoOtp = codigoTotp('JBSWY3DPEHPK3PXP', Date.parse(RELOJ));
    await entrar('otp@demo.test', 'demo');
    await en(
      `await hastaPaso('login_2');
       escribir('codigo', args[0]);
       return null;`,
      `${codigoOtp.slice(0, 3)} ${codigoOtp.slice(3)}`,
    );
    await hastaSesiones(1);
    // The server takes six digits only: the blank was not sent.
    const identificaciones = sim.simulador.registro.entradas.filter((e) => e.ruta.endsWith('/identificarse'));
    assert.deepEqual(
      identificaciones.slice(-2).map((e) => [e.cabeceras.otp, e.status]),
      [
        [undefined, 401],
        ['***', 200],
      ],
    );
  });

  test('a sign-on through the provider page ends with a second start carrying the callback', async () => {
    await reiniciarSinRecordar();
    vaciarRegistro();
    await en('P.navegadorDePrueba(); await P.escucharCallbacks(); P.mostrarLogin(); return null;');
    await en(
      `await hastaPaso('login_0'); raiz().querySelector('[data-proveedor="GOOGLE"]').click(); return null;`,
    );
    const [{ url, target }] = await hasta(
      async () => (await urlsAbiertas())?.length === 1 && urlsAbiertas(),
      {
        que: 'the browser',
      },
    );
    assert.equal(target, 'external');
    assert.match(url, /^http:\/\/localhost:8020\/sso\//);
    const enlace = await enElProveedor(url, 'javier.ruiz@demo.test');
    const token = new URL(enlace).searchParams.get('rmt');
    secretos.add(token);

    // While it is pending, a callback for a server the program may not talk to is ignored.
    const ajeno = `quorvia://auth/callback?uri=${encodeURIComponent('https://quorvia.example.otro.test')}&yqid=x&rmt=ajeno-51`;
    secretos.add('ajeno-51');
    await segundoInicio(ajeno);
    await hasta(async () => (await en('return window.__callbacks.length;')) === 1, {
      que: 'the foreign callback',
    });

    await segundoInicio(enlace);
    await hastaSesiones(1);
    assert.deepEqual(await en('return window.__callbacks;'), [
      { aceptado: false },
      { aceptado: true, completado: true },
    ]);
    const registro = await recordado();
    assert.equal(
      registro.yqid,
      sim.simulador.estado.yqid(sim.simulador.estado.personaPorEmail('javier.ruiz@demo.test')),
    );
    secretos.add(registro.rmt);
    assert.equal(rutas().filter((r) => r === '/auth/rest/auth/restaurar').length, 1);
  });

  test('a callback nobody asked for is logged without its token and ignored', async () => {
    vaciarRegistro();
    const falso = `quorvia://auth/callback?uri=${encodeURIComponent('http://localhost:8020')}&yqid=y&rmt=no-pedido-73`;
    secretos.add('no-pedido-73');
    const antes = await en('return window.__callbacks.length;');
    await segundoInicio(falso);
    await hasta(async () => (await en('return window.__callbacks.length;')) === antes + 1, {
      que: 'the callback',
    });
    assert.deepEqual((await en('return window.__callbacks;')).at(-1), { aceptado: false });
    assert.deepEqual(rutas(), []);
    await hasta(() => programa.registro().includes('[oauth] Callback ignorado'), { que: 'the log line' });
  });

  test('a new password: the panel changes it and the next sign-in takes it', async () => {
    await reiniciarSinRecordar();
    await entrar('ana@demo.test', CLAVE_ANA);
    await hastaSesiones(1);
    await en(
      `window.__resultado = 'pendiente';
       void P.YqNuevaClave.show(2).then((r) => (window.__resultado = r));
       const panel = await esperar(() => document.querySelector('yq-nueva_clave')?.shadowRoot?.querySelector('#ok') && document.querySelector('yq-nueva_clave'), 'the panel');
       for (const [id, valor] of [['actual', args[0]], ['nueva', args[1]], ['repetida', args[1]]]) {
         const c = panel.shadowRoot.querySelector('#' + id);
         c.value = valor;
         c.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
       }
       panel.shadowRoot.querySelector('#ok').click();
       const ok = await esperar(() => document.querySelector('kelo-messagebox_panel')?.shadowRoot?.querySelector('kelo-button[data-result="OK"]'), 'the notice');
       ok.click();
       await esperar(() => window.__resultado !== 'pendiente', 'the result');
       return window.__resultado;`,
      CLAVE_ANA,
      CLAVE_NUEVA,
    );
    assert.equal(await en('return window.__resultado;'), 'OK');
    await reiniciarSinRecordar();
    await entrar('ana@demo.test', CLAVE_NUEVA);
    await hastaSesiones(1);
  });

  test('no password, code or token reached a log or a file other than the vault', () => {
    // The program's logs are among the files of its desktop.
    const vistos = [];
    const recorrer = (carpeta) => {
      for (const nombre of readdirSync(carpeta)) {
        const ruta = join(carpeta, nombre);
        const info = statSync(ruta, { throwIfNoEntry: false });
        if (!info) continue;
        if (info.isDirectory()) recorrer(ruta);
        else if (info.isFile()) {
          const contenido = readFileSync(ruta);
          for (const s of secretos) if (contenido.includes(s)) vistos.push(`${ruta}: ${s.slice(0, 3)}…`);
        }
      }
    };
    recorrer(escritorio.raiz);
    assert.deepEqual(vistos, []);
  });
});
