import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  definicionImportacionCentroTrabajo,
  definicionImportacionDepartamento,
  definicionImportacionPerfil,
  definicionImportacionPersonal,
} from './definicionesImportacion';
import { errorAsignaciones } from './LogicaComprobacion';
import type { DefinicionImportacion } from './tiposImportacion';

beforeAll(() => cargarTextosEs());

const elegidas = (definicion: DefinicionImportacion) =>
  Object.fromEntries(
    definicion.campos.map((c) => [
      c.nombreInterno,
      `${c.asignacionActual?.tipo}:${c.valorAsignacion?.valor ?? ''}`,
    ]),
  );

describe('import definitions of the organisation', () => {
  test('people: each column proposed from the usual names of a spreadsheet', () => {
    const columnas = ['NAME', 'Last name', 'E-mail', 'Fecha alta', 'Profile', 'Sede', 'Dept', 'Code'];
    expect(elegidas(definicionImportacionPersonal(undefined, []).actualizar(columnas))).toMatchObject({
      nombre: 'EN_ORIGEN:NAME',
      apellido1: 'EN_ORIGEN:Last name',
      apellido2: 'NULO:',
      email: 'EN_ORIGEN:E-mail',
      dni: 'EN_ORIGEN:Code',
      fechaAlta: 'EN_ORIGEN:Fecha alta',
      fechaBaja: 'NULO:',
      idPerfil: 'EN_TABLA:Profile',
      idCentroTrabajo: 'EN_TABLA:Sede',
      idDepartamento: 'EN_TABLA:Dept',
    });
  });

  test('without the rates right there is no rate field, for people or profiles', () => {
    for (const definicion of [definicionImportacionPersonal(), definicionImportacionPerfil()])
      expect(definicion.campos.map((c) => c.nombreInterno)).not.toContain('tarifa');
  });

  test.each([
    ['people', () => definicionImportacionPersonal(undefined, ['Nombre', 'Apellido 1', 'Email']), 'Perfil'],
    ['work centres', () => definicionImportacionCentroTrabajo().actualizar(['Nombre']), undefined],
    ['departments', () => definicionImportacionDepartamento().actualizar(['Nombre']), undefined],
    ['profiles', () => definicionImportacionPerfil().actualizar(['Nombre']), undefined],
  ])(
    '%s: a file with only the required names can go on, optional fields left empty',
    (_tipo, construir, bloqueante) => {
      const error = errorAsignaciones(construir().campos);
      if (bloqueante) expect(error).toContain(bloqueante);
      else expect(error).toBeUndefined();
    },
  );
});
