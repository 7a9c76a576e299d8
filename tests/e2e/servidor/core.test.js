// The core service through the whole chain: REST layer, the page's fetch, the host's fetch service and
// its cookie jar, to the service simulator on the local server address.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque, sinArranque } from '../soporte/sinArranque.js';
import { iniciarSimulador } from '../../../simulador/servidor.js';

describe('core calls through the real host', () => {
  let simulador, escritorio, programa, codigo;

  // Runs `cuerpo` in the document without the shipped entry, with the bundle loaded and the platform built
  // (once a document).
  const enPagina = (cuerpo, ...args) =>
    programa.ejecutar(
      `if (!window.paginaServidor) { ${codigo}; window.paginaServidor = paginaServidor; }
       const { iniciar, getPlatform, InfoServidorApp, programaClienteEscritorio, ServicioCore, store,
               SincronizacionStore, prepararStore } = window.paginaServidor;
       await iniciar({ conStore: window.__conStore });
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

  // The program, past its shipped page's own start, on the document the bundle runs in.
  const abrir = async (opciones) => {
    const p = await iniciarPrograma(escritorio, opciones);
    await dejarArranque(p);
    return p;
  };

  before(async () => {
    codigo = await empaquetar('tests/e2e/soporte/paginaServidor.js', 'paginaServidor');
    simulador = await iniciarSimulador({ port: 8020 });
    escritorio = await crearEscritorio();
    programa = await abrir();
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
    await sinArranque(programa);
    const tras = await enPagina('return await ServicioCore.getUsuario(undefined, true);');
    assert.equal(tras.ok?.rol, 'SADMIN', 'a reload keeps the session');

    await programa.cerrar();
    programa = await abrir({ nombre: 'segundo' });
    const nuevo = await enPagina('return await ServicioCore.activarSesion();');
    assert.ok(nuevo.ok?.redirect, 'the session cookie did not outlive the program');
  });

  test('the store loads in full and then picks up a change made on the server', async () => {
    await sinArranque(programa);
    await programa.ejecutar('window.__conStore = true; return null;');
    assert.deepEqual(await entrar(), { ok: 200 });
    const carga = await enPagina(`
      prepararStore();
      const ok = await SincronizacionStore.loadStore(true);
      const { sesion, core, organizacion } = store.getState();
      return { ok, email: sesion.usuario?.email, personas: core.personal.length,
               departamentos: organizacion.departamentos.length };`);
    assert.equal(carga.ok?.ok, true, JSON.stringify(carga));
    assert.equal(carga.ok.email, 'admin@demo.test');
    assert.ok(carga.ok.personas > 3 && carga.ok.departamentos > 3, JSON.stringify(carga.ok));

    const cambio = await fetch('http://127.0.0.1:8020/__sim/acciones', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({
        accion: 'organizacion/addDepartamento',
        payload: { idDepartamento: 950, nombre: 'Desde el servidor', padre: 1, habilitado: true },
        difundir: false,
      }),
    });
    assert.equal(cambio.status, 200);
    const tras = await enPagina(`
      const ok = await SincronizacionStore.sincronizarStore();
      return [ok, store.getState().organizacion.departamentos.find((d) => d.idDepartamento === 950)?.nombre];`);
    assert.deepEqual(tras.ok, [true, 'Desde el servidor']);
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
