// The core service through the whole chain: REST layer, the page's fetch, the host's fetch service and
// its cookie jar, to the service simulator on the local server address.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { iniciarPrograma } from '../soporte/programa.js';
import { iniciarSimulador } from '../../../simulador/servidor.js';

describe('core calls through the real host', () => {
  let simulador, escritorio, programa, codigo;

  // Runs `cuerpo` in the page with the bundle loaded and the platform built (once a page).
  const enPagina = (cuerpo, ...args) =>
    programa.ejecutar(
      `if (!window.paginaServidor) { ${codigo}; window.paginaServidor = paginaServidor; }
       const { iniciar, getPlatform, InfoServidorApp, programaClienteEscritorio, ServicioCore } = window.paginaServidor;
       await iniciar();
       InfoServidorApp.setUrlBase('http://127.0.0.1:8020');
       ${cuerpo}`,
      ...args,
    );
  const entrar = () =>
    enPagina(`
      const base = InfoServidorApp.getUrlBase();
      const r = await getPlatform().http.fetch(base + '/auth/rest/auth/identificarse', {
        method: 'POST',
        headers: {
          Accept: 'application/json',
          'Content-type': 'application/json; charset=UTF-8',
          Authorization: 'Basic ' + btoa('admin@demo.test:demo'),
          RM: 'false',
          Locale: 'es_ES',
          programaCliente: programaClienteEscritorio(getPlatform().info),
        },
      });
      return r.status;`);

  before(async () => {
    codigo = await empaquetar('tests/e2e/soporte/paginaServidor.js', 'paginaServidor');
    simulador = await iniciarSimulador({ port: 8020 });
    escritorio = await crearEscritorio();
    programa = await iniciarPrograma(escritorio);
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
    await simulador?.close();
  });

  test('without a session the server asks for one; after signing in the core answers for the user', async () => {
    const sinSesion = await enPagina('return await ServicioCore.activarSesion();');
    assert.ok(sinSesion.ok?.redirect, JSON.stringify(sinSesion));

    assert.deepEqual(await entrar(), { ok: 200 });
    const activa = await enPagina('return await ServicioCore.activarSesion();');
    assert.equal(activa.ok?.personal?.email, 'admin@demo.test', JSON.stringify(activa));
    const usuario = await enPagina('return await ServicioCore.getUsuario(undefined, true);');
    assert.equal(usuario.ok?.rol, 'SADMIN');
    const version = await enPagina('return await ServicioCore.getVersion(undefined, true);');
    assert.ok(version.ok, JSON.stringify(version));
  });

  test('the session rides on the host cookie jar, shared by reloads and gone after a restart', async () => {
    await programa.navegar('quorvia-app://quorvia.localhost/');
    const tras = await enPagina('return await ServicioCore.getUsuario(undefined, true);');
    assert.equal(tras.ok?.rol, 'SADMIN', 'a reload keeps the session');

    await programa.cerrar();
    programa = await iniciarPrograma(escritorio, { nombre: 'segundo' });
    const nuevo = await enPagina('return await ServicioCore.activarSesion();');
    assert.ok(nuevo.ok?.redirect, 'the session cookie did not outlive the program');
  });

  test('after logout a call that needs a session is refused with a session code', async () => {
    assert.deepEqual(await entrar(), { ok: 200 });
    await enPagina('return await ServicioCore.cerrarSesion(undefined, true);');
    const r = await enPagina(
      'try { await ServicioCore.getUsuario(undefined, true); return "answered"; } catch (e) { return e.codigo ?? String(e); }',
    );
    assert.equal(r.ok, 202);
  });
});
