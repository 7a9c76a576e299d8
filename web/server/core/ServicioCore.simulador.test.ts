// The core service's requests against the service simulator: the simulator keeps the server's rules,
// so a URL, a header set or a body it does not expect shows here as a refusal.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { programaClienteEscritorio } from '../acceso/ProgramaCliente';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { instalarFetch } from '../../pruebas/FetchGrabado';
import { iniciarSimulador, type Simulador } from '../../pruebas/simulador';
import { cargarTextosEs } from '../../pruebas/textos';
import { storeRegistry } from '../registros/registros';
import { ServicioCore } from './ServicioCore';
import { SubidaQR } from './SubidaQR';
import { FetchSimulador } from '../../pruebas/FetchSimulador';

const BASE = 'https://app.quorvia.example';
const C = ServicioCore;

let sim: Simulador;
let red: FetchSimulador;

beforeAll(async () => {
  sim = await iniciarSimulador();
  red = new FetchSimulador((url) => url.replace(BASE, sim.url));
  await instalarFetch(red);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  storeRegistry.register({
    getState: () => ({ sesion: { usuario: { idPersonal: 1, email: 'admin@demo.test' } } }),
    dispatch: () => undefined,
  });
  // The sign-in of this program, with its client-program code, opens the session the cookies carry.
  const entrada = await red.fetch(`${BASE}/auth/rest/auth/identificarse`, {
    method: 'POST',
    headers: {
      Accept: 'application/json',
      'Content-type': 'application/json; charset=UTF-8',
      Authorization: `Basic ${btoa('admin@demo.test:demo')}`,
      RM: 'false',
      Locale: 'es_ES',
      programaCliente: programaClienteEscritorio({ os: 'linux' }),
    },
  });
  expect(entrada.status).toBe(200);
});
afterAll(() => sim?.close());

describe('ServicioCore against the simulator', () => {
  test('session and user', async () => {
    expect(await C.activarSesion()).toMatchObject({ personal: { email: 'admin@demo.test' }, status: 200 });
    expect(await (await C.mantenerSesion()).text()).toBe('"ACTIVA"');
    expect(await C.getUsuario(undefined, true)).toMatchObject({ idPersonal: 1, rol: 'SADMIN' });
    expect(await C.getModoSoporte(undefined, true)).toBe(false);
    expect(await C.getVersion(undefined, true)).toMatch(/^\d+\.\d+\.\d+$/);
    expect(await C.desbloquearSesion(undefined, true)).toBe(true);
    expect(await C.getWsTicket(undefined, true)).toMatch(/\S/);
    expect(await C.getEstadoSegundoFactor(undefined, true)).toMatchObject({ activo: false });
  });

  test('company, people, rights and modules', async () => {
    expect(await C.getEmpresa(undefined, true)).toMatchObject({ idEmpresa: 1 });
    expect((await C.getPersonalEmpresa(undefined, true))?.length).toBeGreaterThan(3);
    expect(await C.getPersonalAdministrar(undefined, true)).toContain(2);
    expect(await C.getPermisos(0, undefined, true)).toContain('ORG_PERSONAL');
    expect(await C.getPermisos(2, undefined, true)).toEqual(expect.any(Array));
    expect((await C.getModulosSesion(undefined, true))?.map((m) => m.tipoModulo)).toContain('FICHAJE');
    expect(await C.getModulos(0, undefined, true)).toEqual(expect.any(Array));
    expect(await C.getCaracteristicasModulo('PARTE_TIEMPOS', undefined, true)).toEqual(expect.any(Array));
    expect(await C.getUsuariosModuloActivado('FICHAJE', undefined, true)).toContain(1);
    expect(await C.getCamposExtra(undefined, true)).toEqual(expect.any(Array));
  });

  test('user options, tips and the change log', async () => {
    const opcion = { codigo: 'QV_PRUEBA_CONTRATO', valor: 'sí' };
    expect(await C.setOpcionUsuario(opcion, undefined, true)).toEqual(opcion);
    expect(await C.getOpcionUsuario(opcion.codigo, undefined, true)).toEqual(opcion);
    expect(await C.setOpcionesUsuario([{ ...opcion, valor: 'no' }], undefined, true)).toEqual([
      { ...opcion, valor: 'no' },
    ]);
    expect(await C.delOpcionUsuario(opcion.codigo, undefined, true)).toBe(true);
    expect(await C.getOpcionUsuario(opcion.codigo, undefined, true)).toBeUndefined();
    expect(await C.getOpcionesUsuario(undefined, true)).toEqual(expect.any(Array));
    const consejos = (await C.getConsejos<{ codigo: string }>(undefined, true)) ?? [];
    if (consejos.length) expect(await C.setConsejoEnterado(consejos[0].codigo, undefined, true)).toBe(true);
    const ultima = await C.getIdUltimaAccion(undefined, true);
    expect(Number.isInteger(ultima)).toBe(true);
    expect(await C.getAcciones(ultima ?? 0, undefined, true)).toEqual([]);
  });

  test('a refusal of the server arrives as its own record', async () => {
    await expect(C.setClave(1, 'corta', undefined, true)).rejects.toMatchObject({ codigo: 207 });
    await expect(C.setClaveVerificada(1, 'otra', 'nueva1234', undefined, true)).rejects.toMatchObject({
      codigo: 206,
    });
  });

  test('a file from a phone: the QR code opens the upload page, the program polls and downloads it once', async () => {
    const telefono = async (direccion: string) => {
      const pagina = await globalThis.fetch(direccion.replace(BASE, sim.url));
      expect([pagina.status, await pagina.text()]).toEqual([200, expect.stringContaining('type="file"')]);
      const envio = await globalThis.fetch(direccion.replace(BASE, sim.url).replace(/\/[^/]+\/[^/]+$/, ''), {
        method: 'POST',
        headers: {
          'Content-Type': 'application/octet-stream',
          'Tipo-Archivo': 'image/jpeg',
          'Nombre-Archivo': encodeURIComponent('../tique 1.jpg'),
        },
        body: 'JPEG',
      });
      expect(envio.status).toBe(200);
    };
    let direccion = '';
    const archivo = await new SubidaQR().subir(
      'es',
      'ES',
      (url) => {
        direccion = url;
        void telefono(url);
      },
      undefined,
    );
    expect(direccion).toMatch(
      /^https:\/\/app\.quorvia\.example\/QuorviaWeb\/restkelo\/core\/qr\/upload\/[^/]+\/es\/ES$/,
    );
    expect([archivo?.name, archivo?.type, await archivo?.text()]).toEqual([
      'tique 1.jpg',
      'image/jpeg',
      'JPEG',
    ]);
    // The token is spent, and the server's request log never shows it.
    const token = direccion.split('/').at(-3) ?? '';
    await expect(C.estadoSubidaQR(token, undefined, true)).rejects.toMatchObject({ codigo: 206 });
    const registro = await (await globalThis.fetch(`${sim.url}/__sim/peticiones`)).text();
    expect(registro).toContain('/qr/estado/***');
    expect(registro).not.toContain(token);
  });

  test('after logout the session is gone', async () => {
    expect(await C.cerrarSesion(undefined, true)).toBe(true);
    await expect(C.getUsuario(undefined, true)).rejects.toMatchObject({ codigo: 202 });
    expect(await C.activarSesion()).toMatchObject({ redirect: `${sim.url}/login/`, status: 200 });
  });
});
