// Imports of the time-sheet records: client groups, clients, cost centres, team assignments,
// activities and tags, each row held to the rules of one new record, references looked up by name or
// code, the whole file refused with each faulty row named, and undo.

import { beforeEach, describe, expect, test } from 'vitest';
import { prepararImportacion } from './prepararImportacion.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const sim = simuladorDeArchivo();
/** @type {import('./ClienteHttp.js').ClienteHttp} */ let admin;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
});

const tiempos = () => /** @type {any} */ (sim.simulador.estado).tiempos;

/**
 * An import of `tipo` from a semicolon file; each assignment is [field, kind, column or fixed value,
 * key field of a look-up].
 * @param {string} tipo @param {string[][]} filas the header first @param {[string, string, unknown, string?][]} asignaciones
 */
const preparar = (tipo, filas, asignaciones) => prepararImportacion(admin, tipo, filas, asignaciones);

/** @param {number} id */
const procesar = (id) => admin.core(`/procesarImportacion/${id}`, 'POST');

/** @param {any[]} lista @param {string} nombre */
const porNombre = (lista, nombre) => lista.find((x) => x.nombre === nombre);

describe('clean files create their records, references looked up by name or code', () => {
  test.each([
    {
      tipo: 'GRUPO',
      filas: [
        ['Grupo', 'Código', 'Comentario'],
        ['Banca', 'BAN', 'Entidades financieras'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Grupo'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['descripcion', 'EN_ORIGEN', 'Comentario'],
      ],
      creado: () => porNombre(tiempos().grupos, 'Banca'),
      esperado: { codigo: 'BAN', descripcion: 'Entidades financieras' },
      accion: 'tiempos/addGrupo',
    },
    {
      tipo: 'CLIENTE',
      filas: [
        ['Cliente', 'NIF', 'Grupo', 'CP'],
        ['Talleres Aragón', 'B50111222', 'Industria', '50197'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Cliente'],
        ['cif', 'EN_ORIGEN', 'NIF'],
        ['idGrupo', 'EN_TABLA', 'Grupo', 'Nombre'],
        ['idCentroTrabajo', 'EN_TABLA', 'CP', 'Código postal'],
      ],
      creado: () => porNombre(tiempos().clientes, 'Talleres Aragón'),
      esperado: { cif: 'B50111222', idGrupo: 2, idCentroTrabajo: 3, codigo: '' },
      accion: 'tiempos/addCliente',
    },
    {
      tipo: 'CENTRO_COSTE',
      filas: [
        ['Proyecto', 'Código', 'Tipo', 'Sede', 'Departamento', 'Tipo de trabajo', 'Cliente', 'Cierre'],
        ['Puente del Ebro', 'P-900', 'No facturable', 'Taller Zaragoza', 'ING', 'CE', 'MEB', '31/12/2027'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Proyecto'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['tipoCentroCoste', 'EN_ORIGEN', 'Tipo'],
        ['idCentroTrabajo', 'EN_TABLA', 'Sede', 'Nombre'],
        ['idDepartamento', 'EN_TABLA', 'Departamento', 'Código'],
        ['idTipoTrabajo', 'EN_TABLA', 'Tipo de trabajo', 'Code'],
        ['idCliente', 'EN_TABLA', 'Cliente', 'Código'],
        ['fechaCierre', 'EN_ORIGEN', 'Cierre'],
        ['bloqueado', 'FIJO', true],
      ],
      creado: () => porNombre(tiempos().centrosCoste, 'Puente del Ebro'),
      esperado: {
        codigo: 'P-900',
        tipoCentroCoste: 'NO_FACTURABLE',
        idCentroTrabajo: 3,
        idDepartamento: 3,
        idTipoTrabajo: 2,
        idCliente: 2,
        fechaCierre: '2027-12-31',
        bloqueado: true,
        cerrado: false,
      },
      accion: 'tiempos/addCentroCoste',
    },
    {
      tipo: 'ACTIVIDAD',
      filas: [
        ['Actividad', 'Código', 'Tipo', 'Tarifa'],
        ['Formación interna', 'FOR', 'Común', '1.250,5'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Actividad'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['tipo', 'EN_ORIGEN', 'Tipo'],
        ['tarifa', 'EN_ORIGEN', 'Tarifa'],
      ],
      creado: () => porNombre(tiempos().actividades, 'Formación interna'),
      esperado: { codigo: 'FOR', tipo: 'COMUN', tarifa: 1250.5, habilitada: true },
      accion: 'tiempos/addActividad',
    },
    {
      tipo: 'ETIQUETA',
      filas: [
        ['Etiqueta', 'Inactive'],
        ['Viaje de obra', 'sí'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Etiqueta'],
        ['deshabilitada', 'EN_ORIGEN', 'Inactive'],
      ],
      creado: () => porNombre(tiempos().etiquetas, 'Viaje de obra'),
      esperado: { deshabilitada: true, descripcion: '' },
      accion: 'tiempos/addEtiqueta',
    },
  ])('$tipo', async ({ tipo, filas, asignaciones, creado, esperado, accion }) => {
    const id = await preparar(tipo, filas, /** @type {any} */ (asignaciones));
    const hecha = await procesar(id);
    expect([hecha.json.estado, hecha.json.pasoActual]).toEqual(['IMPORTADO', 1]);
    expect(creado()).toMatchObject(esperado);
    // Open editors hear of it through the pushed store action.
    const acciones = /** @type {any} */ (sim.simulador.estado).acciones;
    expect(acciones.at(-1)).toMatchObject({ accion, payload: creado() });
  });

  test('team assignments: people by e-mail, cost centres by code, a role by one of its names', async () => {
    const id = await preparar(
      'ASIGNACON_CENTRO_COSTE',
      [
        ['Email', 'Código', 'Rol'],
        ['pablo.sanchez@demo.test', 'P-101', 'partner'],
        ['lucia.fernandez@demo.test', 'P-102', 'Responsable'],
      ],
      [
        ['idPersonal', 'EN_TABLA', 'Email', 'Email'],
        ['idCentroCoste', 'EN_TABLA', 'Código', 'Codigo'],
        ['rol', 'EN_ORIGEN', 'Rol'],
      ],
    );
    expect((await procesar(id)).json.estado).toBe('IMPORTADO');
    const equipos = tiempos().equipos;
    expect(equipos).toContainEqual({ idPersonal: 6, idCentroCoste: 1, rol: 'SOCIO' });
    expect(equipos).toContainEqual({ idPersonal: 5, idCentroCoste: 2, rol: 'MANAGER' });
  });
});

describe('a faulty row refuses the whole file, each fault named', () => {
  test.each([
    {
      tipo: 'CLIENTE',
      filas: [
        ['Nombre', 'Código', 'Grupo'],
        ['Bien', 'B1', 'Industria'],
        ['x'.repeat(81), 'B2', ''],
        ['Con código largo', 'C'.repeat(16), ''],
        ['', 'B4', ''],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Nombre'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['idGrupo', 'EN_TABLA', 'Grupo', 'Nombre'],
      ],
      errores: [
        'Fila 2: nombre admite 80 caracteres',
        'Fila 3: codigo admite 15 caracteres',
        'Fila 4: falta nombre',
      ],
      lista: () => tiempos().clientes,
    },
    {
      tipo: 'CENTRO_COSTE',
      filas: [
        ['Nombre', 'Código', 'Tipo', 'Departamento', 'Tipo de trabajo', 'Centro'],
        ['Nuevo A', 'N-1', 'Proyecto', 'ING', 'CE', 'Taller Zaragoza'],
        ['Nuevo B', 'N-1', 'Proyecto', 'ING', 'CE', 'Taller Zaragoza'],
        ['Nuevo C', 'P-101', 'Proyecto', 'ING', 'CE', 'Taller Zaragoza'],
        ['Nuevo D', 'N-4', 'Subvencionado', 'ING', 'CE', 'Taller Zaragoza'],
        ['Nuevo E', 'N-5', 'Proyecto', 'XXX', 'CE', 'Taller Zaragoza'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Nombre'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['tipoCentroCoste', 'EN_ORIGEN', 'Tipo'],
        ['idDepartamento', 'EN_TABLA', 'Departamento', 'Código'],
        ['idTipoTrabajo', 'EN_TABLA', 'Tipo de trabajo', 'Código'],
        ['idCentroTrabajo', 'EN_TABLA', 'Centro', 'Nombre'],
      ],
      errores: [
        'Fila 2: El código N-1 se repite en el archivo',
        'Fila 3: El código P-101 ya es de Pasarela peatonal sobre el Gállego',
        'Fila 4: tipoCentroCoste "Subvencionado" no es ninguno de FACTURABLE, NO_FACTURABLE, PROYECTO',
        'Fila 5: no se ha encontrado idDepartamento = "XXX"',
      ],
      lista: () => tiempos().centrosCoste,
    },
    {
      tipo: 'ASIGNACON_CENTRO_COSTE',
      filas: [
        ['Email', 'Proyecto', 'Rol'],
        ['pablo.sanchez@demo.test', 'P-101', 'Usuario'],
        ['pablo.sanchez@demo.test', 'P-101', 'Usuario'],
        ['ana@demo.test', 'P-101', 'Usuario'],
        ['nadie@demo.test', 'P-101', 'Usuario'],
        ['lucia.fernandez@demo.test', 'P-101', 'Jefe'],
      ],
      asignaciones: [
        ['idPersonal', 'EN_TABLA', 'Email', 'Email'],
        ['idCentroCoste', 'EN_TABLA', 'Proyecto', 'Código'],
        ['rol', 'EN_ORIGEN', 'Rol'],
      ],
      errores: [
        'Fila 2: La asignación se repite en el archivo',
        'Fila 3: ana@demo.test ya es del equipo de Pasarela peatonal sobre el Gállego',
        'Fila 4: no se ha encontrado idPersonal = "nadie@demo.test"',
        'Fila 5: rol "Jefe" no es ninguno de SOCIO, MANAGER, USUARIO',
      ],
      lista: () => tiempos().equipos,
    },
    {
      tipo: 'ACTIVIDAD',
      filas: [
        ['Nombre', 'Tipo', 'Tarifa'],
        ['Bien', 'Normal', '10'],
        ['Mal', 'Extra', '10'],
        ['Peor', 'Normal', 'diez'],
      ],
      asignaciones: [
        ['nombre', 'EN_ORIGEN', 'Nombre'],
        ['tipo', 'EN_ORIGEN', 'Tipo'],
        ['tarifa', 'EN_ORIGEN', 'Tarifa'],
      ],
      errores: [
        'Fila 2: tipo "Extra" no es ninguno de NORMAL, COMUN, INACTIVIDAD',
        'Fila 3: tarifa "diez" no es un número válido',
      ],
      lista: () => tiempos().actividades,
    },
    {
      tipo: 'ETIQUETA',
      filas: [['Nombre'], ['Bien'], ['y'.repeat(46)]],
      asignaciones: [['nombre', 'EN_ORIGEN', 'Nombre']],
      errores: ['Fila 2: nombre admite 45 caracteres'],
      lista: () => tiempos().etiquetas,
    },
  ])('$tipo', async ({ tipo, filas, asignaciones, errores, lista }) => {
    const antes = JSON.parse(JSON.stringify(lista()));
    const id = await preparar(tipo, filas, /** @type {any} */ (asignaciones));
    const r = await procesar(id);
    expect(r.json.codigo).toBe(206);
    expect(r.json.mensaje.split('\n')).toEqual(['No se ha importado nada:', ...errores]);
    expect(lista()).toEqual(antes);
  });
});

describe('cost-centre codes', () => {
  const filas = [['Nombre'], ['Auto uno'], ['Auto dos']];
  /** @type {[string, string, unknown, string?][]} */
  const asignaciones = [
    ['nombre', 'EN_ORIGEN', 'Nombre'],
    ['codigo', 'AUTOMATICO', undefined],
    ['tipoCentroCoste', 'FIJO', 'FACTURABLE'],
    ['idCentroTrabajo', 'FIJO', 1],
    ['idDepartamento', 'FIJO', 3],
    ['idTipoTrabajo', 'FIJO', 1],
  ];

  test('automatic ones are drawn one per created record, only when the company numbers them', async () => {
    const refusal = await procesar(await preparar('CENTRO_COSTE', filas, asignaciones));
    expect(refusal.json.mensaje).toContain('Fila 1: La empresa no usa códigos automáticos');
    expect(tiempos().configuracion.contadorNS).toBe(0);

    tiempos().configuracion.usarNS = 'SI';
    expect((await procesar(await preparar('CENTRO_COSTE', filas, asignaciones))).json.estado).toBe(
      'IMPORTADO',
    );
    const codigos = ['Auto uno', 'Auto dos'].map((n) => porNombre(tiempos().centrosCoste, n).codigo);
    expect(codigos).toEqual(['CC-0001', 'CC-0002']);
  });
});

describe('undo', () => {
  test('removes the imported cost centres still unused, and only the memberships it created', async () => {
    const centros = await preparar(
      'CENTRO_COSTE',
      [
        ['Nombre', 'Código'],
        ['Deshacer A', 'D-1'],
        ['Deshacer B', 'D-2'],
      ],
      [
        ['nombre', 'EN_ORIGEN', 'Nombre'],
        ['codigo', 'EN_ORIGEN', 'Código'],
        ['tipoCentroCoste', 'FIJO', 'PROYECTO'],
        ['idCentroTrabajo', 'FIJO', 1],
        ['idDepartamento', 'FIJO', 3],
        ['idTipoTrabajo', 'FIJO', 1],
      ],
    );
    expect((await procesar(centros)).json.estado).toBe('IMPORTADO');
    const usado = porNombre(tiempos().centrosCoste, 'Deshacer B');
    tiempos().partes.push({ idParteTiempo: 99999, idCentroCoste: usado.idCentroCoste, idPersonal: 2 });

    const equipo = await preparar(
      'ASIGNACON_CENTRO_COSTE',
      [
        ['Email', 'Código'],
        ['pablo.sanchez@demo.test', 'P-101'],
      ],
      [
        ['idPersonal', 'EN_TABLA', 'Email', 'Email'],
        ['idCentroCoste', 'EN_TABLA', 'Código', 'Código'],
        ['rol', 'FIJO', 'USUARIO'],
      ],
    );
    expect((await procesar(equipo)).json.estado).toBe('IMPORTADO');
    const miembrosAntes = tiempos().equipos.length;

    for (const tipo of ['CENTRO_COSTE', 'ASIGNACON_CENTRO_COSTE']) {
      const [entrada] = (await admin.core(`/importacion/log/${tipo}`)).json;
      expect((await admin.core(`/importacion/log/${tipo}/${entrada.id}`, 'DELETE')).texto).toBe('true');
    }
    expect(porNombre(tiempos().centrosCoste, 'Deshacer A')).toBeUndefined();
    expect(porNombre(tiempos().centrosCoste, 'Deshacer B')).toBeDefined();
    expect(tiempos().equipos).toHaveLength(miembrosAntes - 1);
    expect(tiempos().equipos).toContainEqual({ idPersonal: 4, idCentroCoste: 1, rol: 'MANAGER' });
  });
});
