// The server rules of the organisation editors: who may write work centres, departments, work types
// and profiles, the department tree's rules, records in use that are not deleted, a new person who can
// sign in once given a password, and the role and permission changes.

import { beforeEach, describe, expect, test } from 'vitest';
import { ClienteHttp } from './ClienteHttp.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const ORG = '/QuorviaWeb/restkelo/org';

const sim = simuladorDeArchivo();
/** @type {ClienteHttp} */ let admin;
/** @type {ClienteHttp} */ let javier;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
  javier = await sim.sesion('javier.ruiz@demo.test');
});

/** @param {ClienteHttp} c @param {string} metodo @param {string} ruta @param {unknown} [json] */
const org = (c, metodo, ruta, json) => c.pedir(metodo, ORG + ruta, json === undefined ? {} : { json });
const estado = () => /** @type {any} */ (sim.simulador.estado);

describe('organisation records', () => {
  const CASOS = [
    // kind, path of the update, a new record, a second field changed
    [
      'centroTrabajo',
      '/centroTrabajo',
      { nombre: 'Almacén Sevilla', provincia: 'Sevilla' },
      'idCentroTrabajo',
    ],
    ['departamento', '/departamento', { nombre: 'Logística', codigo: 'LOG', padre: 2 }, 'idDepartamento'],
    ['tipoTrabajo', '/tipoTrabajo', { nombre: 'Inventario', idDepartamento: 2 }, 'idTipoTrabajo'],
    ['perfil', '/perfil/0', { nombre: 'Mozo/a de almacén', tarifa: 20 }, 'idPerfil'],
  ];
  for (const [tipo, rutaCambio, registro, campoId] of CASOS)
    test(`${tipo}: created and renamed by an administrator, refused to a manager, logged and pushed`, async () => {
      expect((await org(javier, 'POST', `/${tipo}`, registro)).status).toBe(403);
      const creado = await org(admin, 'POST', `/${tipo}`, registro);
      expect(creado.status).toBe(200);
      const id = creado.json[campoId];
      expect(id).toBeGreaterThan(0);
      expect(creado.json).toMatchObject({ ...registro, habilitado: true });
      const cambio = await org(admin, 'PUT', rutaCambio, { ...creado.json, nombre: 'Otro nombre' });
      expect(cambio.texto).toBe('true');
      const leido = (await org(admin, 'GET', `/${tipo}`)).json.find(
        (/** @type {any} */ r) => r[campoId] === id,
      );
      expect(leido.nombre).toBe('Otro nombre');
      const acciones = estado().acciones.map((/** @type {any} */ a) => a.accion);
      expect(acciones.slice(-2)).toEqual([
        expect.stringMatching(/^organizacion\/add/),
        expect.stringMatching(/^organizacion\/update/),
      ]);
      expect((await org(admin, 'PUT', rutaCambio, { ...creado.json, nombre: '  ' })).json).toEqual({
        codigo: 206,
        mensaje: 'El campo Nombre es obligatorio',
      });
      expect((await org(admin, 'DELETE', `/${tipo}/${id}`)).texto).toBe('true');
    });

  test('a department is never placed under itself or its own sub-department, nor deeper than four levels', async () => {
    const ingenieria = estado().organizacion.departamentos.find(
      (/** @type {any} */ d) => d.idDepartamento === 3,
    );
    const refusals = [
      [
        { ...ingenieria, padre: 3 },
        'Un departamento no puede depender de sí mismo ni de uno de sus subdepartamentos',
      ],
      [
        { ...ingenieria, padre: 4 },
        'Un departamento no puede depender de sí mismo ni de uno de sus subdepartamentos',
      ],
    ];
    for (const [cuerpo, mensaje] of refusals)
      expect((await org(admin, 'PUT', '/departamento', cuerpo)).json).toEqual({ codigo: 207, mensaje });
    // 2 > 6 (Recursos Humanos) > a > b: a fourth level fits, a fifth does not.
    const a = await org(admin, 'POST', '/departamento', { nombre: 'A', padre: 6 });
    const b = await org(admin, 'POST', '/departamento', { nombre: 'B', padre: a.json.idDepartamento });
    expect(b.status).toBe(200);
    expect(
      (await org(admin, 'POST', '/departamento', { nombre: 'C', padre: b.json.idDepartamento })).json,
    ).toEqual({ codigo: 207, mensaje: 'El anidamiento máximo permitido es de 4' });
    // Ingeniería (two levels) under b (level 4) would make 6.
    expect(
      (await org(admin, 'PUT', '/departamento', { ...ingenieria, padre: a.json.idDepartamento })).json.codigo,
    ).toBe(207);
    expect(
      estado().organizacion.departamentos.find((/** @type {any} */ d) => d.idDepartamento === 3).padre,
    ).toBe(0);
  });

  test('records in use are not deleted and stay as they were', async () => {
    const CASOS_USO = [
      ['/perfil/2', /^'Ingeniero\/a júnior' no se puede eliminar porque está en uso \(\d+ personas\)/],
      ['/centroTrabajo/1', /personas, \d+ departamentos, \d+ centros de coste/],
      ['/departamento/3', /subdepartamentos\)/],
    ];
    for (const [ruta, mensaje] of CASOS_USO) {
      const r = await org(admin, 'DELETE', ruta);
      expect(r.json.codigo).toBe(207);
      expect(r.json.mensaje).toMatch(mensaje);
    }
    expect(estado().organizacion.perfiles.some((/** @type {any} */ p) => p.idPerfil === 2)).toBe(true);
  });
});

describe('people', () => {
  const NUEVA = {
    email: 'nuria.vidal@demo.test',
    nombre: 'Nuria',
    apellido1: 'Vidal',
    idPerfil: 2,
    idCentroTrabajo: 1,
    idDepartamento: 4,
  };

  test('a new person signs in once the administrator has set a password', async () => {
    const creada = await admin.core('/personal/false', 'POST', { json: NUEVA });
    expect(creada.json).toMatchObject({ ...NUEVA, rol: 'USER', habilitado: true, fechaAlta: '2026-03-02' });
    const nuria = new ClienteHttp(sim.url);
    expect((await nuria.identificarse(NUEVA.email, { clave: '' })).status).not.toBe(200);
    const clave = { idPersonal: String(creada.json.idPersonal), clave: 'Almacen2026' };
    expect((await admin.core('/clave', 'POST', { form: clave })).texto).toBe('true');
    expect((await nuria.identificarse(NUEVA.email, { clave: 'Almacen2026' })).status).toBe(200);
    expect((await nuria.core('/modulosSesion')).json.map((/** @type {any} */ m) => m.tipoModulo)).toContain(
      'FICHAJE',
    );
  });

  test('a new person with the automatic password gets a mail', async () => {
    await admin.core('/personal/true', 'POST', { json: NUEVA });
    expect((await admin.control('/correos')).json.at(-1).para).toBe(NUEVA.email);
  });

  const REFUSALS = [
    [
      'a repeated e-mail, in other letters',
      { email: 'ANA@demo.test' },
      218,
      'Ya existe un usuario con el email ANA@demo.test',
    ],
    ['an e-mail without domain', { email: 'nuria@' }, 206, 'El email indicado no tiene un formato correcto'],
    ['no e-mail', { email: ' ' }, 206, 'El campo Email es obligatorio'],
    ['no name', { nombre: '' }, 206, 'El campo Nombre es obligatorio'],
    ['an unknown profile', { idPerfil: 99 }, 206, 'El campo Perfil es obligatorio'],
    ['no department', { idDepartamento: 0 }, 206, 'El campo Departamento es obligatorio'],
  ];
  for (const [caso, cambio, codigo, mensaje] of REFUSALS)
    test(`refused: ${caso}; nobody is added`, async () => {
      const antes = estado().personas.length;
      expect((await admin.core('/personal/false', 'POST', { json: { ...NUEVA, ...cambio } })).json).toEqual({
        codigo,
        mensaje,
      });
      expect(estado().personas.length).toBe(antes);
    });

  test('a manager without ORG_PERSONAL adds nobody', async () => {
    expect((await javier.core('/personal/false', 'POST', { json: NUEVA })).status).toBe(403);
  });
});

describe('roles and permissions', () => {
  test('the catalogue, a role and the permissions it admits', async () => {
    const catalogo = (await admin.core('/permisosExistentes')).json;
    expect(catalogo.find((/** @type {any} */ p) => p.permiso === 'ORG_EMPRESA')).toMatchObject({
      codigoModulo: 'ORG',
      rolMinimo: 'G_ADMIN',
    });
    expect((await admin.core('/permisos/6', 'PUT', { json: ['ORG_PERSONAL'] })).json.codigo).toBe(207);
    expect((await admin.core('/rol/6/MANAGER', 'PUT')).texto).toBe('true');
    expect(
      (await admin.core('/permisos/6', 'PUT', { json: ['ORG_PERSONAL', 'PT_CENTRO_COSTE'] })).texto,
    ).toBe('true');
    expect((await admin.core('/permisos/6')).json).toEqual(['ORG_PERSONAL', 'PT_CENTRO_COSTE']);
    expect((await admin.core('/permisos/6', 'PUT', { json: ['ORG_EMPRESA'] })).json.codigo).toBe(207);
    expect((await admin.core('/permisos/6', 'PUT', { json: ['NO_EXISTE'] })).json.codigo).toBe(206);
    // Back to USER: no permission stays.
    expect((await admin.core('/rol/6/USER', 'PUT')).texto).toBe('true');
    expect((await admin.core('/permisos/6')).json).toEqual([]);
  });

  test('lowering someone to USER takes away the departments they lead and the people they supervise', async () => {
    expect((await admin.core('/rol/4/USER', 'PUT')).texto).toBe('true');
    const datos = estado();
    expect(datos.organizacion.departamentos.filter((/** @type {any} */ d) => d.responsable === 4)).toEqual(
      [],
    );
    expect(datos.personas.filter((/** @type {any} */ p) => p.supervisor === 4)).toEqual([]);
  });

  test('nobody grants a role above their own, and a manager changes no rights', async () => {
    expect((await javier.core('/rol/2/MANAGER', 'PUT')).status).toBe(403);
    expect((await admin.core('/rol/2/ROOT', 'PUT')).status).toBe(400);
    expect(estado().persona(2).rol).toBe('USER');
  });
});

describe('the company and its organisation settings', () => {
  test('an administrator changes the company; its identity stays whatever is sent; a manager is refused', async () => {
    const antes = { ...estado().empresa };
    const cambio = { ...antes, nombre: 'Ebro Ingenieros', moneda: 'USD', idEmpresa: 99, idPublico: 'OTRA' };
    expect((await javier.core('/empresa', 'PUT', { json: cambio })).status).toBe(403);
    expect((await admin.core('/empresa', 'PUT', { json: cambio })).texto).toBe('true');
    expect((await admin.core('/empresa')).json).toEqual({
      ...antes,
      nombre: 'Ebro Ingenieros',
      moneda: 'USD',
    });
    expect(estado().acciones.at(-1).accion).toBe('core/setEmpresa');
  });

  const MALOS = [
    ['a blank name', { nombre: '  ' }],
    ['a name over 50 characters', { nombre: 'x'.repeat(51) }],
    ['a currency over 3 characters', { moneda: 'EURO' }],
    ['a time zone off the map', { zonaHoraria: 15 }],
  ];
  for (const [caso, cambio] of MALOS)
    test(`the company with ${caso} is refused and nothing changes`, async () => {
      const antes = { ...estado().empresa };
      const r = await admin.core('/empresa', 'PUT', { json: { ...antes, ...cambio } });
      expect(r.json.codigo).toBe(206);
      expect(estado().empresa).toEqual(antes);
    });

  test('the settings: absences and the second-factor policy changed and pushed; an unknown policy refused', async () => {
    expect((await org(javier, 'POST', '/configuracionOrg', { habilitarAusencias: false })).status).toBe(403);
    const r = await org(admin, 'POST', '/configuracionOrg', {
      habilitarAusencias: false,
      politicaSegundoFactor: 'OBLIGATORIO',
    });
    expect(r.json).toEqual({ id: 1, habilitarAusencias: false, politicaSegundoFactor: 'OBLIGATORIO' });
    expect(estado().acciones.at(-1).accion).toBe('organizacion/setConfiguracionOrganizacion');
    expect(
      (await org(admin, 'POST', '/configuracionOrg', { politicaSegundoFactor: 'A_VECES' })).json.codigo,
    ).toBe(206);
    expect((await org(admin, 'GET', '/configuracionOrg')).json.politicaSegundoFactor).toBe('OBLIGATORIO');
  });
});

describe("the company's logo", () => {
  const PNG = Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    Buffer.alloc(64, 1),
  ]);
  const cookie = (/** @type {ClienteHttp} */ c) => [...c.jar].map(([k, v]) => `${k}=${v}`).join('; ');
  /** @param {ClienteHttp} c @param {Buffer} datos */
  function subir(c, datos, { tipo = 'LOGO_EMPRESA', campo = 'file', nombre = 'logo.png' } = {}) {
    const form = new FormData();
    form.append('tipo', tipo);
    form.append(campo, new Blob([datos]), nombre);
    return fetch(`${sim.url}/QuorviaWeb/uploadImg`, {
      method: 'POST',
      body: form,
      headers: { cookie: cookie(c) },
    });
  }
  /** @param {ClienteHttp} c */
  const leer = (c, id = 'DEMO-EBRO') =>
    fetch(`${sim.url}/QuorviaWeb/restkelo/core/logo?id=${encodeURIComponent(id)}`, {
      headers: { cookie: cookie(c) },
    });

  test('an administrator uploads it and deletes it, each change pushed; it is read by the public id', async () => {
    expect((await leer(admin)).status).toBe(404);
    expect((await subir(admin, PNG)).status).toBe(200);
    expect(estado().acciones.at(-1).accion).toBe('core/refreshLogo');
    const logo = await leer(javier);
    expect([logo.status, logo.headers.get('content-type')]).toEqual([200, 'image/png']);
    expect(Buffer.from(await logo.arrayBuffer()).equals(PNG)).toBe(true);
    expect((await leer(admin, 'OTRA')).status).toBe(404);
    expect((await javier.core('/logo', 'DELETE')).status).toBe(403);
    expect((await admin.core('/logo', 'DELETE')).texto).toBe('true');
    expect(estado().acciones.at(-1).accion).toBe('core/refreshLogo');
    expect((await leer(admin)).status).toBe(404);
  });

  test.each([
    ['a manager', 'javier', PNG, {}, 403],
    ['a text file named .png', 'admin', Buffer.from('hola, mundo'), {}, 400],
    ['an image over 800 KB', 'admin', Buffer.concat([PNG, Buffer.alloc(819200)]), {}, 400],
    ['another kind of image', 'admin', PNG, { tipo: 'AVATAR' }, 400],
    ['the file under another name', 'admin', PNG, { campo: 'imagen' }, 400],
  ])('refused: %s; no logo is kept', async (_caso, quien, datos, opciones, status) => {
    expect((await subir(quien === 'admin' ? admin : javier, datos, opciones)).status).toBe(status);
    expect((await leer(admin)).status).toBe(404);
  });

  test.each([
    ['JPEG', [0xff, 0xd8, 0xff, 0xe0], 'image/jpeg'],
    ['GIF', [...Buffer.from('GIF89a')], 'image/gif'],
    ['BMP', [...Buffer.from('BM')], 'image/bmp'],
  ])('a %s logo is served as %s', async (_tipo, firma, mime) => {
    expect((await subir(admin, Buffer.concat([Buffer.from(firma), Buffer.alloc(32)]))).status).toBe(200);
    expect((await leer(admin)).headers.get('content-type')).toBe(mime);
  });
});

describe('dated changes and their histories', () => {
  test('a person moved and re-rated from chosen days: each history lists its entries, oldest first', async () => {
    const ana = {
      ...(await admin.core('/personalEmpresa')).json.find((/** @type {any} */ p) => p.idPersonal === 2),
    };
    const historicos = async () =>
      Object.fromEntries(
        await Promise.all(
          ['tarifas', 'perfil', 'centroTrabajo', 'departamento'].map(async (h) => [
            h,
            (await admin.core(`/historico/${h}/2`)).json,
          ]),
        ),
      );
    expect((await historicos()).departamento).toEqual([{ fecha: '2021-09-13', idEntidad: 4 }]);
    expect(
      (await admin.core('/personal/2026-02-01', 'PUT', { json: { ...ana, idDepartamento: 2 } })).texto,
    ).toBe('true');
    expect(
      (await admin.core('/personal/0', 'PUT', { json: { ...ana, idDepartamento: 2, tarifa: 40 } })).texto,
    ).toBe('true');
    expect(await historicos()).toEqual({
      tarifas: [
        { fecha: '2021-09-13', tarifa: 35 },
        { fecha: '2026-03-02', tarifa: 40 },
      ],
      perfil: [{ fecha: '2021-09-13', idEntidad: 2 }],
      centroTrabajo: [{ fecha: '2021-09-13', idEntidad: 1 }],
      departamento: [
        { fecha: '2021-09-13', idEntidad: 4 },
        { fecha: '2026-02-01', idEntidad: 2 },
      ],
    });
    // Someone the user does not manage, or a rate without the right to see rates, is refused.
    expect((await javier.core('/historico/departamento/1')).status).toBe(403);
  });

  test("a profile's rate changed from a chosen day joins its history; without the rates right it is refused", async () => {
    const perfil = (await org(admin, 'GET', '/perfil')).json.find((/** @type {any} */ p) => p.idPerfil === 2);
    expect((await org(admin, 'PUT', '/perfil/2026-01-15', { ...perfil, tarifa: 38 })).texto).toBe('true');
    expect((await org(admin, 'GET', '/perfil/historicoTarifas/2')).json).toEqual([
      { fecha: '', tarifa: 35 },
      { fecha: '2026-01-15', tarifa: 38 },
    ]);
    expect((await org(javier, 'GET', '/perfil/historicoTarifas/2')).status).toBe(403);
  });
});

describe('department delegates', () => {
  test('added once however often, removed, and only by whoever configures the organisation', async () => {
    const ruta = '/departamento/delegado/4';
    for (const id of [7, 9, 7]) expect((await org(admin, 'POST', `${ruta}/${id}`)).texto).toBe('true');
    expect((await org(javier, 'GET', ruta)).json).toEqual([7, 9]);
    expect((await org(javier, 'DELETE', `${ruta}/7`)).status).toBe(403);
    expect((await org(admin, 'DELETE', `${ruta}/7`)).texto).toBe('true');
    expect((await org(admin, 'GET', ruta)).json).toEqual([9]);
    expect((await org(admin, 'POST', '/departamento/delegado/99/7')).json.codigo).toBe(206);
    expect((await org(admin, 'POST', `${ruta}/999`)).json.codigo).toBe(206);
  });
});
