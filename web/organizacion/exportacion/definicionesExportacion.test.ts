import { parse } from 'csv-parse/sync';
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import { ExportacionListas } from '../../compartido/exportacion/ExportacionListas';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  definicionDepartamentos,
  definicionPerfiles,
  definicionPersonal,
  type ListasOrganizacion,
} from './definicionesExportacion';

beforeAll(cargarTextosEs);
afterEach(() => KeloFormat.setFormat());

const listas = (conTarifas: boolean): ListasOrganizacion => ({
  personal: [
    { idPersonal: 1, nombre: 'Javier', apellido1: 'Mora', apellido2: '' },
    { idPersonal: 2, nombre: 'Ana', apellido1: 'Ruiz', apellido2: 'Gil' },
  ],
  perfiles: [{ idPerfil: 3, nombre: 'Técnica' }],
  centrosTrabajo: [{ idCentroTrabajo: 4, nombre: 'Madrid' }],
  departamentos: [
    { idDepartamento: 5, nombre: 'Proyectos', padre: 0 },
    { idDepartamento: 6, nombre: 'Obras; norte', padre: 5 },
  ],
  conTarifas,
});

const ana = {
  idPersonal: 2,
  email: 'ana@demo.test',
  nombre: 'Ana',
  apellido1: 'Ruiz',
  apellido2: 'Gil',
  dni: '',
  rol: 'USER',
  idPerfil: 3,
  idCentroTrabajo: 4,
  idDepartamento: 6,
  supervisor: 1,
  habilitado: true,
  fechaAlta: '2024-01-08',
  fechaBaja: '',
  tarifa: 32.5,
};

const leer = (texto: string) => parse(texto, { delimiter: ';', record_delimiter: '\r\n' }) as string[][];

describe('the organisation editors’ exports', () => {
  test('people: ids named from the lists, the supervisor by her full name, empty values left empty', () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const [titulos, fila] = leer(ExportacionListas.textoExcel(definicionPersonal(listas(true)), [ana]));
    expect(titulos).toEqual([
      'Email',
      'Nombre',
      'Apellido 1',
      'Apellido 2',
      'DNI',
      'Rol',
      'Perfil',
      'Centro de trabajo',
      'Departamento',
      'Supervisor',
      'Habilitado',
      'Fecha de alta',
      'Fecha de baja',
      'Tarifa',
    ]);
    expect(fila).toEqual([
      'ana@demo.test',
      'Ana',
      'Ruiz',
      'Gil',
      '',
      'USER',
      'Técnica',
      'Madrid',
      'Obras; norte',
      'Javier Mora',
      'true',
      '2024-01-08',
      '',
      '32.5',
    ]);
  });

  test.each([
    ['people', definicionPersonal],
    ['profiles', definicionPerfiles],
  ])('%s carry the rate only for users who may see rates', (_tipo, definicion) => {
    expect(definicion(listas(true)).campos.some((c) => c.nombreInterno === 'tarifa')).toBe(true);
    expect(definicion(listas(false)).campos.some((c) => c.nombreInterno === 'tarifa')).toBe(false);
  });

  test('departments: the head and the parent by name; a top department depends on nobody', () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const filas = [
      { idDepartamento: 5, nombre: 'Proyectos', codigo: 'P', responsable: 2, padre: 0 },
      { idDepartamento: 6, nombre: 'Obras; norte', codigo: '', responsable: 0, padre: 5 },
    ];
    expect(leer(ExportacionListas.textoExcel(definicionDepartamentos(listas(false)), filas))).toEqual([
      ['Nombre', 'Código', 'Responsable', 'Depende de'],
      ['Proyectos', 'P', 'Ana Ruiz Gil', ''],
      ['Obras; norte', '', '', 'Proyectos'],
    ]);
  });
});
