import { parse } from 'csv-parse/sync';
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import { ExportacionListas } from '../compartido/exportacion/ExportacionListas';
import { KeloFormat } from '../kelo/util/KeloFormat';
import { cargarTextosEs } from '../pruebas/textos';
import {
  definicionActividades,
  definicionCentrosCoste,
  definicionClientes,
  type ListasTiempos,
} from './exportacionTiempos';

beforeAll(cargarTextosEs);
afterEach(() => KeloFormat.setFormat());

const listas = (conTarifas: boolean): ListasTiempos => ({
  centrosTrabajo: [{ idCentroTrabajo: 4, nombre: 'Madrid' }],
  departamentos: [{ idDepartamento: 5, nombre: 'Obras; norte' }],
  tiposTrabajo: [{ idTipoTrabajo: 6, nombre: 'Dirección' }],
  clientes: [{ idCliente: 7, nombre: 'Aceros del Jalón' }],
  grupos: [{ idGrupo: 8, nombre: 'Industria' }],
  nombreCentroCoste: 'Proyecto',
  nombreActividad: 'Tarea',
  nombreCliente: 'Cliente',
  conTarifas,
});

const leer = (texto: string) => parse(texto, { delimiter: ';', record_delimiter: '\r\n' }) as string[][];

describe('the time-sheet editors’ exports', () => {
  test('cost centres: ids named from the lists, the kind as its code, flags as true or false', () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const centro = {
      nombre: 'Nave',
      codigo: 'P-1',
      descripcion: 'Línea "A"',
      tipoCentroCoste: 'PROYECTO',
      idCentroTrabajo: 4,
      idDepartamento: 5,
      idTipoTrabajo: 6,
      fechaAlta: '2026-01-07',
      fechaCierre: '',
      cerrado: false,
      bloqueado: true,
      idCliente: 7,
    };
    const [titulos, fila] = leer(
      ExportacionListas.textoExcel(definicionCentrosCoste(listas(true)), [centro]),
    );
    expect(titulos).toEqual([
      'Nombre',
      'Código',
      'Descripción',
      'Tipo Proyecto',
      'Centro de trabajo',
      'Departamento',
      'Tipo de trabajo',
      'Fecha de apertura',
      'Fecha de cierre',
      'Cerrado',
      'Bloqueado',
      'Cliente',
    ]);
    expect(fila).toEqual([
      'Nave',
      'P-1',
      'Línea "A"',
      'PROYECTO',
      'Madrid',
      'Obras; norte',
      'Dirección',
      '2026-01-07',
      '',
      'false',
      'true',
      'Aceros del Jalón',
    ]);
  });

  test.each([
    [true, ['Nombre', 'Código', 'Descripción', 'Tipo', 'Tarifa'], ['Diseño', 'DIS', '', 'COMUN', '32.5']],
    [false, ['Nombre', 'Código', 'Descripción', 'Tipo'], ['Diseño', 'DIS', '', 'COMUN']],
  ])('activities: the rate only to who may see rates (%s)', (conTarifas, titulos, fila) => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const actividad = { nombre: 'Diseño', codigo: 'DIS', descripcion: '', tipo: 'COMUN', tarifa: 32.5 };
    expect(
      leer(ExportacionListas.textoExcel(definicionActividades(listas(conTarifas)), [actividad])),
    ).toEqual([titulos, fila]);
  });

  test('clients: the group and work centre by name, none left empty', () => {
    KeloFormat.setFormat({ decimalsSeparator: ',' });
    const clientes = [
      { nombre: 'Aceros', codigo: 'ACJ', cif: 'B1', descripcion: '', idGrupo: 8, idCentroTrabajo: 4 },
      { nombre: 'Particular', codigo: '', cif: '', descripcion: '', idGrupo: 0, idCentroTrabajo: 0 },
    ];
    expect(leer(ExportacionListas.textoExcel(definicionClientes(listas(true)), clientes))).toEqual([
      ['Nombre', 'Código', 'CIF', 'Descripción', 'Grupo', 'Centro de trabajo'],
      ['Aceros', 'ACJ', 'B1', '', 'Industria', 'Madrid'],
      ['Particular', '', '', '', '', ''],
    ]);
  });
});
