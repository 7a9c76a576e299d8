import { parse } from 'csv-parse/sync';
import { beforeAll, describe, expect, test } from 'vitest';
import { ExportacionListas } from '../../compartido/exportacion/ExportacionListas';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  definicionCentrosTrabajo,
  definicionPersonal,
  type ListasOrganizacion,
} from '../exportacion/definicionesExportacion';
import { definicionImportacionCentroTrabajo, definicionImportacionPersonal } from './definicionesImportacion';
import type { DefinicionImportacion } from './tiposImportacion';

beforeAll(() => cargarTextosEs());

const listas: ListasOrganizacion = {
  personal: [],
  perfiles: [{ idPerfil: 2, nombre: 'Dirección' }],
  centrosTrabajo: [{ idCentroTrabajo: 1, nombre: 'Oficina central Madrid' }],
  departamentos: [{ idDepartamento: 3, nombre: 'Ingeniería' }],
  conTarifas: false,
};

/** Each field of the import as the preselection leaves it for the exported file's columns. */
function columnasElegidas(texto: string, importacion: DefinicionImportacion) {
  // The spreadsheet file's separator follows the user's decimal mark; the server finds which it is.
  const [cabecera, ...filas] = parse(texto, {
    delimiter: texto.split('\r\n')[0].includes(';') ? ';' : ',',
    bom: true,
    relax_column_count: true,
  }) as string[][];
  const campos = importacion.actualizar(cabecera).campos;
  return {
    cabecera,
    filas,
    elegidas: new Map(campos.map((c) => [c.nombreInterno, c.valorAsignacion?.valor])),
  };
}

describe('a list exported from an editor is read back by its import', () => {
  test('people: every exported field is proposed from its own column', () => {
    const texto = ExportacionListas.textoExcel(definicionPersonal(listas), [
      {
        email: 'ana@demo.test',
        nombre: 'Ana',
        apellido1: 'García',
        idPerfil: 2,
        idCentroTrabajo: 1,
        idDepartamento: 3,
        fechaAlta: '2024-01-15',
      },
    ]);
    const { cabecera, filas, elegidas } = columnasElegidas(texto, definicionImportacionPersonal());
    const por = (interno: string) =>
      cabecera[definicionPersonal(listas).campos.findIndex((c) => c.nombreInterno === interno)];
    for (const interno of [
      'email',
      'nombre',
      'apellido1',
      'apellido2',
      'dni',
      'idPerfil',
      'idCentroTrabajo',
      'idDepartamento',
      'fechaAlta',
      'fechaBaja',
    ])
      expect([interno, elegidas.get(interno)]).toEqual([interno, por(interno)]);
    expect(filas[0][cabecera.indexOf(por('idCentroTrabajo'))]).toBe('Oficina central Madrid');
  });

  test('work centres: every column proposed for its field', () => {
    const texto = ExportacionListas.textoExcel(definicionCentrosTrabajo(), [
      { nombre: 'Sede Lugo', CP: '27001' },
    ]);
    const { cabecera, elegidas } = columnasElegidas(texto, definicionImportacionCentroTrabajo());
    expect(definicionCentrosTrabajo().campos.map((c) => elegidas.get(c.nombreInterno))).toEqual(cabecera);
  });
});
