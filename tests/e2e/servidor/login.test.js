// The login of the shipped page through the real binary against the service simulator on the
// development address: typed into its boxes and pressed as the user does, the requests through the
// host's fetch service, the remembered login through its vault, the sign-on provider page visited by
// the test as the system browser would, and its callback brought back by a second start of the program.
// The server side is read from the simulator's request log and sessions.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { codigoTotp } from '../../../simulador/lib/totp.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { ejecutarBinario, hasta, iniciarPrograma } from '../soporte/programa.js';
import { control, peticiones, sesionesServidor, vaciarPeticiones } from '../soporte/simulador.js';

const RELOJ = '2026-03-02T08:00:00Z';
const CLAVE_ANA = 'Clave-E2E-4417x';
const CLAVE_NUEVA = 'Nueva-E2E-8830q';
const RESTAURAR = '/auth/rest/auth/restaurar';
const IGNORADO = '[oauth] Callback ignorado';

let sim, escritorio, programa;
const { en, vista, hastaVista, hastaTitulo, conEntorno, entrar, sustituirNavegador, abiertas } = paginaApp(
  () => programa,
  () => escritorio,
);

const persona = (email) => sim.simulador.estado.personaPorEmail(email);

/** Every secret seen during the run, to be looked for in the logs and files at the end. */
const secretos = new Set([CLAVE_ANA, CLAVE_NUEVA]);
/** The remember-me and sign-on tokens the server issued, in order. */
const emitidos = [];

const rutasAuth = async () => (await peticiones()).map((p) => p.ruta).filter((r) => r.startsWith('/auth/'));
const vecesIgnorado = () => programa.registro().split(IGNORADO).length - 1;

/** The shell after a sign-in, with the window titled after the user. */
async function hastaShellDe(email) {
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hastaTitulo(tituloConUsuario(persona(email)));
}

let arranques = 0;
/** Each start under a name of its own, so that its exit code and log are never an earlier start's. */
const arrancar = async () => {
  programa = await iniciarPrograma(escritorio, { nombre: `programa-${++arranques}` });
};

/** The user quits from the tray; the next start begins with an empty request log. */
async function reiniciar() {
  assert.equal(await programa.salirPorAnfitrion(), 0);
  await programa.cerrar();
  await vaciarPeticiones();
  await arrancar();
}

/** A restart after the server dropped the user's sessions and tokens: the login asks for the e-mail. */
async function reiniciarSinSesion(email) {
  await control('tokens/revocar', { email });
  await control('sesiones/caducar');
  await reiniciar();
  await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
}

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

/** A second start carrying a link: it hands it over and ends, printing no secret. */
async function segundoInicio(enlace) {
  const r = await ejecutarBinario(escritorio, [enlace]);
  assert.equal(r.code, 0);
  for (const s of secretos)
    assert.ok(!`${r.stdout}${r.stderr}`.includes(s), 'a secret reached the second start output');
}

before(async () => {
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  persona('ana@demo.test').cuenta.clave = CLAVE_ANA;
  // The tokens leave the server only in its answers: noted here, where it issues them.
  const sesiones = sim.simulador.sesiones;
  const emitir = sesiones.emitirToken.bind(sesiones);
  sesiones.emitirToken = (...args) => {
    const token = emitir(...args);
    emitidos.push(token);
    secretos.add(token);
    return token;
  };
  for (const email of ['ana@demo.test', 'otp@demo.test', 'javier.ruiz@demo.test'])
    secretos.add(sim.simulador.estado.yqid(persona(email)));
  escritorio = await crearEscritorio();
  await arrancar();
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the login of the shipped page', () => {
  test('a password sign-in with remember-me; each restart restores it once and never shows the login', async () => {
    assert.equal(await en("return caja('recordar').checked;"), true, 'remember-me is on by default');
    await entrar('ana@demo.test', CLAVE_ANA);
    await hastaShellDe('ana@demo.test');
    assert.equal(emitidos.length, 1);

    // The second restart restores with the token the first one stored: the spent one would be refused.
    for (const vuelta of [1, 2]) {
      await reiniciar();
      const pasos = new Set();
      await hastaVista((v) => {
        if (v.paso) pasos.add(v.paso);
        return v.shell && !v.login;
      }, `the shell after restart ${vuelta}`);
      await hastaTitulo(tituloConUsuario(persona('ana@demo.test')));
      assert.deepEqual([...pasos], [], `restart ${vuelta} showed the login`);
      assert.deepEqual(await rutasAuth(), [RESTAURAR], `restart ${vuelta}`);
      assert.equal(emitidos.length, 1 + vuelta, 'the restore stored a new token');
      const activas = (await sesionesServidor()).filter((s) => s.estado === 'ACTIVA');
      assert.deepEqual(activas.map((s) => [s.email, s.recuerda]).at(-1), ['ana@demo.test', true]);
    }
  });

  test('a wrong password is warned about and nothing is remembered', async () => {
    await reiniciarSinSesion('ana@demo.test');
    const antes = emitidos.length;
    await vaciarPeticiones();
    await entrar('ana@demo.test', 'no-es-esta');
    const { avisos } = await hastaVista((v) => v.avisos?.length === 1, 'the warning');
    assert.match(
      avisos[0],
      /Imposible iniciar sesión\nEl nombre de usuario y\/o la contraseña son incorrectos/,
    );
    assert.equal((await vista()).paso, 'login_1');
    const [identificacion] = (await peticiones()).filter((p) => p.ruta.endsWith('/identificarse'));
    assert.equal(identificacion.status, 401);
    assert.equal(emitidos.length, antes);
    assert.deepEqual(
      (await sesionesServidor()).filter((s) => s.estado === 'ACTIVA'),
      [],
    );
    await en(
      "document.querySelector('kelo-messagebox_panel').shadowRoot.querySelector('kelo-button').click(); return null;",
    );
    await hastaVista((v) => v.avisos?.length === 0, 'the warning answered');
  });

  test('the code step: the server asks for it, and a code typed with a blank signs in', async () => {
    await en("caja('volver').click(); return null;");
    const codigo = codigoTotp('JBSWY3DPEHPK3PXP', Date.parse(RELOJ));
    secretos.add(codigo);
    await vaciarPeticiones();
    await entrar('otp@demo.test', 'demo');
    await en(
      `await hastaPaso('login_2');
       escribir('codigo', args[0]);
       return null;`,
      `${codigo.slice(0, 3)} ${codigo.slice(3)}`,
    );
    await hastaShellDe('otp@demo.test');
    // The server takes six digits only: the blank was not sent.
    const identificaciones = (await peticiones()).filter((p) => p.ruta.endsWith('/identificarse'));
    assert.deepEqual(
      identificaciones.map((p) => [p.cabeceras.otp, p.status]),
      [
        [undefined, 401],
        ['***', 200],
      ],
    );
  });

  test('a sign-on through the provider page ends with a second start carrying the callback', async () => {
    await reiniciarSinSesion('otp@demo.test');
    await vaciarPeticiones();
    await sustituirNavegador();
    await en(`login().querySelector('[data-proveedor="GOOGLE"]').click(); return null;`);
    const [url] = await hasta(async () => (await abiertas())?.length === 1 && abiertas(), {
      que: 'the browser',
    });
    assert.match(url, /^http:\/\/localhost:8020\/sso\/[^/]+$/);
    secretos.add(new URL(url).pathname.split('/').at(-1));
    const enlace = await enElProveedor(url, 'javier.ruiz@demo.test');
    assert.equal(new URL(enlace).searchParams.get('rmt'), emitidos.at(-1));

    // While it is pending, a callback for a server the program may not talk to is ignored.
    const ignorados = vecesIgnorado();
    const ajeno = `quorvia://auth/callback?uri=${encodeURIComponent('https://quorvia.example.otro.test')}&yqid=x&rmt=ajeno-51`;
    secretos.add('ajeno-51');
    await segundoInicio(ajeno);
    await hasta(() => vecesIgnorado() === ignorados + 1, { que: 'the foreign callback ignored' });
    assert.equal((await vista()).paso, 'login_0');

    await segundoInicio(enlace);
    await hastaShellDe('javier.ruiz@demo.test');
    assert.deepEqual(await rutasAuth(), ['/auth/rest/auth/identificarseSSO/OAUTH2/GOOGLE', RESTAURAR]);
    assert.equal(vecesIgnorado(), ignorados + 1);
    const activas = (await sesionesServidor()).filter((s) => s.estado === 'ACTIVA');
    assert.deepEqual(
      activas.map((s) => s.email),
      ['javier.ruiz@demo.test'],
    );
  });

  test('a callback nobody asked for is logged without its token and ignored', async () => {
    await vaciarPeticiones();
    const ignorados = vecesIgnorado();
    const falso = `quorvia://auth/callback?uri=${encodeURIComponent('http://localhost:8020')}&yqid=y&rmt=no-pedido-73`;
    secretos.add('no-pedido-73');
    await segundoInicio(falso);
    await hasta(() => vecesIgnorado() === ignorados + 1, { que: 'the callback ignored' });
    assert.ok(!programa.registro().includes('no-pedido-73'), 'the token reached the log');
    assert.deepEqual(await rutasAuth(), []);
    await hastaTitulo(tituloConUsuario(persona('javier.ruiz@demo.test')));
  });

  test('no password, code or token reached a log or a file other than the vault', () => {
    // The program's logs are among the files of its desktop; the vault holds its secrets encrypted.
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
