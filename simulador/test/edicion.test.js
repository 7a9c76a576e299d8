// The server rules the record editors rely on: extra-field definitions (support mode) and the values
// records carry, disabling a work centre, department or profile with its dependants, who may change
// the clock-in groups, members and settings, and the change log each of those writes leaves.

import { beforeEach, describe, expect, test } from 'vitest';
import { ClienteHttp } from './ClienteHttp.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const ORG = '/QuorviaWeb/restkelo/org';
const FICH = '/QuorviaWeb/restkelo/fich';
const HOY = '2026-03-02';

const sim = simuladorDeArchivo();
/** @type {ClienteHttp} */ let admin;
/** @type {ClienteHttp} */ let soporte;
/** @type {ClienteHttp} */ let lucia;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
  lucia = await sim.sesion('lucia.fernandez@demo.test');
  soporte = await sim.sesion(':soporte@quorvia.test;admin@demo.test');
});

const TALLA = {
  tipoEntidad: 'PERSONAL',
  nombre: 'Talla',
  constante: 'TALLA',
  tipoDato: 'INTEGER',
  maximo: '60',
};

/** @param {ClienteHttp} cliente @param {object} campo */
const nuevoCampo = (cliente, campo) => cliente.core('/campoExtra', 'POST', { json: campo });
/** @param {ClienteHttp} cliente @param {object} persona */
const setPersonal = (cliente, persona) => cliente.core('/personal/0', 'PUT', { json: persona });

describe('extra fields', () => {
  test('definitions are changed only in support mode; a new one goes after the last of its kind', async () => {
    expect((await nuevoCampo(admin, TALLA)).json.codigo).toBe(201);
    const talla = await nuevoCampo(soporte, TALLA);
    const zona = await nuevoCampo(soporte, {
      ...TALLA,
      nombre: 'Zona',
      constante: 'ZONA',
      tipoDato: 'string',
    });
    expect([talla.json.orden, zona.json.orden, zona.json.tipoDato]).toEqual([1, 2, 'STRING']);
    expect((await admin.core('/camposExtra')).json.map((/** @type {any} */ c) => c.nombre)).toEqual([
      'Talla',
      'Zona',
    ]);

    const refusals = [
      ['a repeated name', { ...TALLA, constante: 'OTRA' }, "Ya existe un campo extra llamado 'Talla'"],
      [
        'a name over 16 characters',
        { ...TALLA, nombre: 'x'.repeat(17) },
        'El nombre del campo extra va de 1 a 16 caracteres',
      ],
      ['an unknown kind', { ...TALLA, tipoEntidad: 'EMPRESA' }, 'Tipo de entidad desconocido: EMPRESA'],
    ];
    for (const [, campo, mensaje] of refusals)
      expect((await nuevoCampo(soporte, campo)).json).toEqual({ codigo: 206, mensaje });
    const cambioTipo = await soporte.core('/campoExtra', 'PUT', {
      json: { ...talla.json, tipoDato: 'DATE' },
    });
    expect(cambioTipo.json.mensaje).toBe('El tipo de un campo extra no se puede cambiar');
  });

  test('a record’s extra values are checked against its kind’s fields', async () => {
    await nuevoCampo(soporte, TALLA);
    await nuevoCampo(soporte, {
      ...TALLA,
      nombre: 'Alta',
      constante: 'ALTA',
      tipoDato: 'DATE',
      maximo: '2030-12-31',
    });
    const casos = [
      ['{"Talla": 42, "Alta": "2026-01-15"}', 200, undefined],
      ['{"Talla": "1.234"}', 400, 'El valor "1.234" del campo extra \'Talla\' no es un número entero'],
      ['{"Talla": 61}', 400, "El valor 61 del campo extra 'Talla' supera su máximo 60"],
      ['{"Alta": "2031-01-01"}', 400, "La fecha 2031-01-01 del campo extra 'Alta' está fuera de sus límites"],
      ['{"Color": "azul"}', 400, "El campo extra 'Color' no está definido"],
      ['[1]', 400, 'propiedadesExtra debe ser un objeto JSON'],
      ['{', 400, 'propiedadesExtra no es un JSON válido'],
    ];
    for (const [propiedadesExtra, status, mensaje] of casos) {
      const r = await setPersonal(admin, { idPersonal: 2, nombre: 'Ana', propiedadesExtra });
      expect([propiedadesExtra, r.status, r.json?.mensaje]).toEqual([propiedadesExtra, status, mensaje]);
    }
    expect(sim.simulador.estado.persona(2).propiedadesExtra).toBe('{"Talla": 42, "Alta": "2026-01-15"}');
    // A field deleted while a form still shows it: the next save with its value is refused.
    const [talla] = (await admin.core('/camposExtra')).json;
    expect((await soporte.core(`/campoExtra/${talla.idCampoExtra}`, 'DELETE')).texto).toBe('true');
    const r = await setPersonal(admin, { idPersonal: 2, propiedadesExtra: '{"Talla": 40}' });
    expect(r.json.mensaje).toBe("El campo extra 'Talla' no está definido");
  });
});

describe("a person's supervisor", () => {
  test.each([
    // supervisor sent, status, message (none: stored)
    [4, 200, undefined],
    [0, 200, undefined],
    [2, 400, 'Una persona no puede ser su propio supervisor'],
    [99, 400, 'No existe la persona 99'],
    [-1, 400, 'Supervisor no válido: -1'],
  ])('%s: %s', async (supervisor, status, mensaje) => {
    const antes = sim.simulador.estado.persona(2).supervisor;
    const r = await setPersonal(admin, { idPersonal: 2, supervisor });
    expect([r.status, r.json?.mensaje]).toEqual([status, mensaje]);
    expect(sim.simulador.estado.persona(2).supervisor).toBe(mensaje ? antes : supervisor);
  });
});

describe('disabling with dependants', () => {
  /** @param {string} tipo @param {number} id */
  const dependencias = (tipo, id) =>
    admin.pedir('GET', `${ORG}/${tipo}/${id}/dependencias`).then((r) => r.json);
  /** @param {string} tipo @param {number} id @param {number} destino */
  const deshabilitar = (tipo, id, destino, fecha = tipo === 'perfil' ? `/${HOY}` : '') =>
    admin.pedir('PUT', `${ORG}/${tipo}/${id}/deshabilitado/${destino}${fecha}`);
  const e = () => sim.simulador.estado;
  const persona = (/** @type {number} */ id) => e().persona(id);
  const centroCoste = (/** @type {number} */ id) =>
    e().tiempos.centrosCoste.find((/** @type {any} */ c) => c.idCentroCoste === id);
  const departamento = (/** @type {number} */ id) =>
    e().organizacion.departamentos.find((/** @type {any} */ d) => d.idDepartamento === id);

  test.each([
    [
      'a work centre',
      'centroTrabajo',
      3,
      { usuarios: 1, centrosCoste: 8, tiposTrabajo: 0, subdepartamentos: 0 },
    ],
    [
      'a department and its subtree',
      'departamento',
      3,
      { usuarios: 5, centrosCoste: 22, tiposTrabajo: 5, subdepartamentos: 2 },
    ],
    ['a profile', 'perfil', 2, { usuarios: 2, centrosCoste: 0, tiposTrabajo: 0, subdepartamentos: 0 }],
  ])('the enabled dependants of %s are counted', async (_que, tipo, id, esperado) => {
    expect(await dependencias(tipo, id)).toEqual(esperado);
  });

  test('reassigning moves the dependants; the sub-departments are disabled in any case', async () => {
    expect((await deshabilitar('departamento', 3, 7)).texto).toBe('true');
    expect([persona(2).idDepartamento, persona(9).idDepartamento, centroCoste(1).idDepartamento]).toEqual([
      7, 7, 7,
    ]);
    expect([3, 4, 5].map((id) => [departamento(id).habilitado, departamento(id).fechaDeshabilitado])).toEqual(
      [
        [false, HOY],
        [false, HOY],
        [false, HOY],
      ],
    );
    expect(persona(2).habilitado).toBe(true);
    // Each write is pushed to the company as the store action that carries it.
    const acciones = e().acciones.map((/** @type {any} */ a) => a.accion);
    expect(acciones).toContain('core/updatePersonal');
    expect(acciones.at(-1)).toBe('organizacion/updateDepartamento');
  });

  test('disabling everything disables the dependants too', async () => {
    expect((await deshabilitar('centroTrabajo', 3, 0)).texto).toBe('true');
    expect([persona(6).habilitado, centroCoste(2).habilitado]).toEqual([false, false]);
    expect(await dependencias('centroTrabajo', 3)).toEqual({
      usuarios: 0,
      centrosCoste: 0,
      tiposTrabajo: 0,
      subdepartamentos: 0,
    });
  });

  test.each([
    [
      'a target disabled meanwhile',
      'perfil',
      2,
      3,
      "'Técnico/a de administración' está deshabilitado: elija otro destino",
      409,
    ],
    [
      'a sub-department as target',
      'departamento',
      3,
      4,
      'No se puede reasignar a sí mismo ni a un subdepartamento suyo',
      400,
    ],
    [
      'itself as target',
      'centroTrabajo',
      1,
      1,
      'No se puede reasignar a sí mismo ni a un subdepartamento suyo',
      400,
    ],
  ])('%s is refused and nothing changes', async (_que, tipo, id, destino, mensaje, status) => {
    if (tipo === 'perfil') await deshabilitar('perfil', destino, 0);
    const antes = JSON.stringify(e().personas);
    const r = await deshabilitar(tipo, id, destino);
    expect([r.status, r.json.mensaje]).toEqual([status, mensaje]);
    expect(JSON.stringify(e().personas)).toBe(antes);
  });

  test('a user without the organisation permission may not disable', async () => {
    const r = await lucia.pedir('PUT', `${ORG}/departamento/3/deshabilitado/0`);
    expect(r.json.codigo).toBe(201);
  });
});

describe('clock-in groups, members and settings', () => {
  const GRUPO = {
    nombre: 'Turno de tarde',
    esRegistro: false,
    pasos: [{ paso: 1, nombre: 'Validar', idPersonal: 0 }],
  };

  test('only an administrator with the clock-in configuration permission changes them', async () => {
    // lucia administers (L_ADMIN) but does not hold FICH_CONFIGURAR.
    expect(
      (await lucia.pedir('POST', `${FICH}/configuracionGrupoFichaje`, { json: GRUPO })).json.codigo,
    ).toBe(201);
    expect((await lucia.pedir('POST', `${FICH}/grupo/1`, { json: [] })).json.codigo).toBe(201);
    const otro = { idPersonal: 2, idGrupo: 2, notificaciones: true };
    expect(
      (await lucia.pedir('PUT', `${FICH}/configuracionPersonalFichaje`, { json: otro })).json.codigo,
    ).toBe(201);

    const nuevo = await admin.pedir('POST', `${FICH}/configuracionGrupoFichaje`, { json: GRUPO });
    expect(nuevo.json.pasos.map((/** @type {any} */ p) => p.idPersonal)).toEqual([0]);
  });

  test('each change is logged per record and pushed to the company', async () => {
    const { json: grupo } = await admin.pedir('POST', `${FICH}/configuracionGrupoFichaje`, { json: GRUPO });
    await admin.pedir('PUT', `${FICH}/configuracionGrupoFichaje/${grupo.idGrupo}`, {
      json: { ...grupo, toleranciaEntrada: 10 },
    });
    await admin.pedir('POST', `${FICH}/grupo/${grupo.idGrupo}`, {
      json: [{ idPersonal: 2, idGrupo: grupo.idGrupo }],
    });
    await admin.pedir('PUT', `${FICH}/configuracionPersonalFichaje`, {
      json: { idPersonal: 2, idGrupo: grupo.idGrupo, fichajeConInicio: false, notificaciones: false },
    });

    expect((await admin.core('/log/CONFIGURACION_FICHAJES')).json.codigo).toBe(201);
    const delGrupo = (await soporte.core(`/log/CONFIGURACION_FICHAJES/${grupo.idGrupo}`)).json;
    expect(delGrupo.map((/** @type {any} */ l) => [l.operacion, l.idPersonal, l.instante])).toEqual([
      ['CREATE', 1, '2026-03-02 09:00:00'],
      ['UPDATE', 1, '2026-03-02 09:00:00'],
    ]);
    expect(JSON.parse(delGrupo[1].datosJson)).toEqual({ toleranciaEntrada: { antes: 30, despues: 10 } });
    expect(JSON.parse(delGrupo[1].contexto)).toEqual({ nombre: 'Turno de tarde' });

    const deAna = (await soporte.core('/log/PERSONAL/2')).json.map((/** @type {any} */ l) =>
      JSON.parse(l.datosJson),
    );
    expect(deAna).toEqual([
      { 'fichaje.idGrupo': { antes: 1, despues: grupo.idGrupo } },
      {
        'fichaje.fichajeConInicio': { antes: true, despues: false },
        'fichaje.notificaciones': { antes: true, despues: false },
      },
    ]);
    const avisos = sim.simulador.estado.acciones.filter(
      (/** @type {any} */ a) => a.accion === 'fichaje/refreshConfiguracionFichaje',
    );
    expect(avisos).toHaveLength(4);
  });
});

describe('import history', () => {
  test('an import the control leaves is read by importers and service staff, and undone once', async () => {
    const control = new ClienteHttp(sim.url);
    const { json: entrada } = await control.control('/importaciones', {
      tipo: 'PERSONAL',
      registros: [{ email: 'nuevo@demo.test' }],
      email: 'admin@demo.test',
    });
    expect((await lucia.core('/importacion/log/PERSONAL')).json.codigo).toBe(201);
    expect((await admin.core('/importacion/log/PERSONAL')).json).toHaveLength(1);
    const leidas = (await soporte.core('/importacion/log/PERSONAL')).json;
    expect(
      leidas.map((/** @type {any} */ e) => [e.operacion, e.idPersonal, JSON.parse(e.datosJson)]),
    ).toEqual([['IMPORT', 1, [{ email: 'nuevo@demo.test' }]]]);
    const deshacer = () => soporte.core(`/importacion/log/PERSONAL/${entrada.id}`, 'DELETE');
    expect((await deshacer()).status).toBe(200);
    expect((await deshacer()).json.mensaje).toBe(`No existe la importación ${entrada.id}`);
    expect((await soporte.core('/importacion/log/PERSONAL')).json).toEqual([]);
  });
});
