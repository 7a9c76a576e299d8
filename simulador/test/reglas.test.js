// The server-side rules on who sees and may do what, per demo user.

import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { codigoTotp } from '../lib/totp.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {Record<string, ClienteHttp>} */
const clientes = {};

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  for (const email of [
    'ana@demo.test',
    'javier.ruiz@demo.test',
    'lucia.fernandez@demo.test',
    'otp@demo.test',
  ]) {
    const cliente = new ClienteHttp(sim.url);
    const otp =
      email === 'otp@demo.test' ? codigoTotp('JBSWY3DPEHPK3PXP', Date.parse(FECHA_PRUEBAS)) : undefined;
    expect((await cliente.identificarse(email, { otp })).status).toBe(200);
    clientes[email.split(/[.@]/)[0]] = cliente;
  }
});
afterAll(() => sim.close());

const forbidden = { codigo: 201, mensaje: expect.any(String) };

/** [user, path, expected status, expected body] */
const CASOS = /** @type {[string, string, number, unknown][]} */ ([
  // a USER reads only their own records
  ['ana', '/core/permisos/2', 200, []],
  ['ana', '/core/permisos/1', 403, forbidden],
  ['ana', '/core/modulos/4', 403, forbidden],
  ['ana', '/core/personalAdministrar', 200, []],
  ['ana', '/core/usuariosModulo/FICHAJE', 403, forbidden],
  ['ana', '/org/calendarioPersonal/3/2026', 403, forbidden],
  ['ana', '/org/ausencias/6/2026-01-01/2026-12-31', 403, forbidden],
  ['ana', '/fich/configuracionPersonalFichaje/4', 403, forbidden],
  ['ana', '/fich/configuracionesGrupoFichaje', 403, forbidden],
  ['ana', '/fich/configuracionPersonalFichaje', 403, forbidden],
  // rates are hidden without ORG_MOSTRAR_TARIFAS, but a person sees their own
  ['ana', '/org/perfil', 200, expect.arrayContaining([expect.objectContaining({ idPerfil: 1, tarifa: 0 })])],
  [
    'ana',
    '/core/personalEmpresa',
    200,
    expect.arrayContaining([
      expect.objectContaining({ idPersonal: 2, tarifa: 35 }),
      expect.objectContaining({ idPersonal: 4, tarifa: 0 }),
    ]),
  ],
  // cost centres: the user's teams; clients of those
  ['ana', '/pts/centrocosteVisible/false', 200, [1, 4, 7, 19, 22, 36]],
  ['ana', '/pts/centrocosteAsignado/false', 200, [1, 4, 7, 19, 22, 36]],
  ['ana', '/pts/clienteAsignado', 200, [1, 5, 4]],
  [
    'ana',
    '/gastos/tareasGastosPendientes',
    200,
    // her two rejected notes and the settled one wait for her
    { notasPendientesUsuario: 3, notasPendientesResponsable: 0 },
  ],
  // a person in charge administers the people supervised and those of the departments led (sub-departments too)
  ['javier', '/core/personalAdministrar', 200, [2, 3, 6, 9]],
  ['javier', '/org/ausencias/2/2026-08-01/2026-08-31', 200, [expect.objectContaining({ idAusencia: 1 })]],
  [
    'javier',
    '/fich/pasos',
    200,
    [
      {
        idGrupo: 1,
        nombreGrupo: 'Oficinas: fichaje presencial',
        paso: 1,
        nombrePaso: 'Validación del responsable',
      },
    ],
  ],
  ['javier', '/fich/configuracionesGrupoFichaje', 200, [expect.objectContaining({ idGrupo: 1 })]],
  [
    'javier',
    '/fich/configuracionPersonalFichaje/2',
    200,
    expect.objectContaining({ idPersonal: 2, fichajeCierreWindows: true }),
  ],
  [
    'javier',
    '/gastos/tareasGastosPendientes',
    200,
    { notasPendientesUsuario: 1, notasPendientesResponsable: 1 },
  ],
  ['javier', '/core/usuariosModulo/NOTA_GASTOS', 200, [1, 2, 4, 5, 8]],
  // a local administrator administers the work centre's people
  ['lucia', '/core/personalAdministrar', 200, [1, 2, 4, 5, 7, 9]],
  // modules gate their services
  ['lucia', '/pts/configuracionTiempos', 403, forbidden],
  ['lucia', '/fich/ubicacion', 403, forbidden],
  ['otp', '/gastos/configuracion', 403, forbidden],
  ['otp', '/fich/miConfiguracionGrupoFichaje', 200, expect.objectContaining({ idGrupo: 1 })],
  [
    'otp',
    '/core/segundoFactor',
    200,
    { activo: true, politica: 'OPCIONAL', codigosRecuperacion: 5, altaPendiente: false },
  ],
]);

describe('who sees what', () => {
  test.each(CASOS)('%s GET %s answers %i', async (usuario, ruta, status, cuerpo) => {
    const r = await clientes[usuario].pedir('GET', `/QuorviaWeb/restkelo${ruta}`);
    expect(r.status).toBe(status);
    expect(r.json).toEqual(cuerpo);
  });

  test('each demo user has a module that opens a principal panel', async () => {
    const principales = ['PARTE_TIEMPOS', 'FICHAJE', 'NOTA_GASTOS'];
    for (const cliente of Object.values(clientes)) {
      const modulos = (await cliente.core('/modulosSesion')).json.map((/** @type {any} */ m) => m.tipoModulo);
      expect(modulos.some((/** @type {string} */ m) => principales.includes(m))).toBe(true);
    }
  });
});
