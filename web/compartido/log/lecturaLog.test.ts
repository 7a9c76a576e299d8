import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  cambiosDe,
  nombreCampoLog,
  nombresDeRegistros,
  resumenLog,
  valorLog,
  type EntradaLog,
} from './lecturaLog';
import { definicionExportacionLog, filasExportacionLog } from './exportacionLog';

beforeAll(cargarTextosEs);

const nombres = {
  persona: (id: number) => (id === 2 ? 'Ana García' : undefined),
  referencia: (campo: string, id: number) =>
    campo === 'idDepartamento' && id === 4 ? 'Proyectos' : undefined,
};

const entrada = (datos: object, contexto: object = {}, extra: Partial<EntradaLog> = {}): EntradaLog => ({
  id: 1,
  instante: '2026-03-02 09:00:00',
  idPersonal: 1,
  operacion: 'UPDATE',
  idEntidad: 7,
  datosJson: JSON.stringify(datos),
  contexto: JSON.stringify(contexto),
  ...extra,
});

describe('field names', () => {
  test.each([
    ['nombre', 'Nombre'],
    ['propiedadesExtra.talla', 'Talla'],
    ['propiedadesExtra.fecha.alta', 'Fecha.alta'],
    ['equipo.2.rol', 'Equipo: Ana García'],
    ['equipo.99', 'Equipo: #99'],
    ['permiso.ORG_PERSONAL', 'Permiso: ORG_PERSONAL'],
    ['fichaje.idGrupo', 'Fichaje: IdGrupo'],
    ['pasos.0.idPersonal', 'Pasos 0: IdPersonal'],
    ['pasos.1', 'Pasos 1'],
    ['a.b.c.d.e', 'A b, c d: E'],
  ])('%s reads "%s"', (ruta, esperado) => {
    expect(nombreCampoLog(ruta, nombres)).toBe(esperado);
  });
});

describe('values', () => {
  test.each([
    ['nota', undefined, '—'],
    ['nota', null, '—'],
    ['nota', '', '—'],
    ['nota', 'null', '—'],
    ['habilitado', true, 'Sí'],
    ['habilitado', false, 'No'],
    ['horario', { desde: 9 }, '{"desde":9}'],
    ['idDepartamento', 4, 'Proyectos'],
    ['idDepartamento', 0, '—'],
    ['idCentroTrabajo', 12, '#12'],
    ['pasos.0.idPersonal', 2, 'Ana García'],
    ['supervisor', '2', 'Ana García'],
    ['tolerancia', 30, '30'],
  ])('%s = %j reads "%s"', (ruta, valor, esperado) => {
    expect(valorLog(ruta, valor, nombres)).toBe(esperado);
  });
});

describe('entries', () => {
  test('changes come first, then the context with only its later value; a broken text gives none', () => {
    const e = entrada({ nombre: { antes: 'A', despues: 'B' } }, { apellido1: 'Ruiz' });
    expect(cambiosDe(e)).toEqual([
      { campo: 'nombre', antes: 'A', despues: 'B', contexto: false },
      { campo: 'apellido1', antes: undefined, despues: 'Ruiz', contexto: true },
    ]);
    expect(resumenLog(e, nombres)).toBe('Nombre');
    expect(cambiosDe(entrada({}, {}, { datosJson: '{roto', contexto: '[1]' }))).toEqual([]);
  });

  test("each record's name is the latest name and surname seen for its id", () => {
    const lista = [
      entrada(
        { nombre: { antes: null, despues: 'Taller' } },
        {},
        { id: 1, idEntidad: 3, instante: '2026-03-01 08:00:00' },
      ),
      entrada(
        { nota: { antes: 'x', despues: 'y' } },
        { nombre: 'Taller norte' },
        { id: 3, idEntidad: 3, instante: '2026-03-03 08:00:00' },
      ),
      entrada(
        {},
        { nombre: 'Ana', apellido1: 'García' },
        { id: 2, idEntidad: 2, instante: '2026-03-02 08:00:00' },
      ),
      entrada({ tolerancia: { antes: 1, despues: 2 } }, {}, { id: 4, idEntidad: 9 }),
    ];
    expect(Object.fromEntries(nombresDeRegistros(lista))).toEqual({
      3: '3: Taller norte',
      2: '2: Ana García',
    });
  });
});

describe('the exported rows', () => {
  const mostrada = (e: EntradaLog) => ({
    entrada: e,
    fecha: '02/03/2026 09:00',
    usuario: 'Admin',
    nombre: 'Ana',
  });

  test('one row per changed field, context fields without a value before; an entry without changes gives one row', () => {
    const filas = filasExportacionLog(
      [
        mostrada(
          entrada(
            { idDepartamento: { antes: 0, despues: 4 }, nombre: { antes: 'A', despues: '' } },
            { dni: '1X' },
          ),
        ),
        mostrada(entrada({}, {}, { operacion: 'DELETE' })),
        mostrada(entrada({}, {}, { operacion: 'RARA' })),
      ],
      nombres,
    );
    expect(filas).toEqual([
      {
        fecha: '02/03/2026 09:00',
        usuario: 'Admin',
        nombre: 'Ana',
        operacion: 'Modificado',
        campo: 'IdDepartamento',
        antes: '',
        despues: 'Proyectos',
      },
      {
        fecha: '02/03/2026 09:00',
        usuario: 'Admin',
        nombre: 'Ana',
        operacion: 'Modificado',
        campo: 'Nombre',
        antes: 'A',
        despues: '',
      },
      {
        fecha: '02/03/2026 09:00',
        usuario: 'Admin',
        nombre: 'Ana',
        operacion: 'Modificado',
        campo: 'Dni',
        antes: '',
        despues: '1X',
      },
      {
        fecha: '02/03/2026 09:00',
        usuario: 'Admin',
        nombre: 'Ana',
        operacion: 'Borrado',
        campo: '',
        antes: '',
        despues: '',
      },
      {
        fecha: '02/03/2026 09:00',
        usuario: 'Admin',
        nombre: 'Ana',
        operacion: 'RARA',
        campo: '',
        antes: '',
        despues: '',
      },
    ]);
    expect(definicionExportacionLog('Log').campos.map((c) => c.nombre)).toEqual([
      'Fecha',
      'Usuario',
      'Operación',
      'Nombre',
      'Campo',
      'Valor anterior',
      'Valor posterior',
    ]);
  });
});
