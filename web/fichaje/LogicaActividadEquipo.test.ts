import { describe, expect, test } from 'vitest';
import { filasEquipo } from './LogicaActividadEquipo';

const persona = (idPersonal: number, nombre: string, idCentroTrabajo: number, idDepartamento: number) => ({
  idPersonal,
  nombre,
  apellido1: '',
  email: `${nombre.toLowerCase()}@demo.test`,
  idCentroTrabajo,
  idDepartamento,
});
const estado = {
  core: {
    personal: [
      persona(1, 'Ana', 1, 10),
      persona(2, 'Zoe', 1, 10),
      persona(3, 'Luis', 2, 20),
      persona(4, 'Bea', 1, 11),
    ],
  },
  organizacion: {
    centrosTrabajo: [
      { idCentroTrabajo: 1, nombre: 'Madrid' },
      { idCentroTrabajo: 2, nombre: 'Bilbao' },
    ],
    departamentos: [
      { idDepartamento: 10, nombre: 'Ventas' },
      { idDepartamento: 11, nombre: 'IT' },
      { idDepartamento: 20, nombre: 'Obra' },
    ],
  },
} as unknown as Parameters<typeof filasEquipo>[1];
const linea = (idPersonal: number) => ({
  idPersonal,
  presente: true,
  horaFicha: 540,
  idUbicacion: 0,
  idCentroCoste: 0,
  idTipoAusencia: 0,
});
const texto = (filas: ReturnType<typeof filasEquipo>) =>
  filas.map((f) => `${' '.repeat(f.nivel)}${f.tipo === 'persona' ? f.miembro.nombre : `[${f.texto}]`}`);

describe('the team list', () => {
  test('by centre, department and name, a heading for each when there is more than one; unknown people dropped', () => {
    expect(texto(filasEquipo([2, 3, 99, 1, 4].map(linea), estado, ''))).toEqual([
      '[Madrid]',
      ' [Ventas]',
      '  Ana',
      '  Zoe',
      ' [IT]',
      '  Bea',
      '[Bilbao]',
      ' [Obra]',
      '  Luis',
    ]);
  });

  test('one centre and one department: no headings', () => {
    expect(texto(filasEquipo([2, 1].map(linea), estado, ''))).toEqual(['Ana', 'Zoe']);
  });

  test('the search keeps names or e-mails that contain it, in any case', () => {
    expect(texto(filasEquipo([1, 2, 3, 4].map(linea), estado, 'ZO'))).toEqual(['Zoe']);
    expect(texto(filasEquipo([1, 2, 3, 4].map(linea), estado, 'luis@'))).toEqual(['Luis']);
  });

  test('a broken answer line is dropped, not a crash', () => {
    expect(filasEquipo([null, undefined, linea(1)] as never, estado, '')).toHaveLength(1);
  });
});
