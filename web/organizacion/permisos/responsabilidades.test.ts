import { describe, expect, test } from 'vitest';
import { personasAdministradas, responsabilidades } from './responsabilidades';

const ORG = {
  departamentos: [
    { idDepartamento: 1, nombre: 'Ingeniería', padre: 0, responsable: 10 },
    { idDepartamento: 2, nombre: 'Proyectos', padre: 1 },
    { idDepartamento: 3, nombre: 'Comercial', padre: 0, responsable: 11 },
  ],
  centrosTrabajo: [
    { idCentroTrabajo: 1, nombre: 'Madrid' },
    { idCentroTrabajo: 2, nombre: 'Barcelona' },
  ],
  personal: [
    { idPersonal: 10, rol: 'L_ADMIN', idCentroTrabajo: 2, idDepartamento: 1 },
    { idPersonal: 20, idCentroTrabajo: 1, idDepartamento: 2 },
    { idPersonal: 21, idCentroTrabajo: 2, idDepartamento: 3 },
    { idPersonal: 22, idCentroTrabajo: 1, idDepartamento: 3, supervisor: 10 },
    { idPersonal: 23, idCentroTrabajo: 1, idDepartamento: 3 },
  ],
};
const LOCAL = ORG.personal[0];
const ids = (lista: { idPersonal: number }[]) => lista.map((p) => p.idPersonal);

describe('responsibilities and the people they give', () => {
  test.each([
    ['a local administrator: its departments, then its own work centre', LOCAL, ['DEP-1', 'CT-2']],
    ['a global administrator: every work centre', { ...LOCAL, rol: 'G_ADMIN' }, ['DEP-1', 'CT-1', 'CT-2']],
    ['a manager: only its departments', { idPersonal: 11, rol: 'MANAGER' }, ['DEP-3']],
    ['a user in charge of nothing: none', { idPersonal: 23, rol: 'USER' }, []],
  ])('%s', (_caso, persona, claves) => {
    expect(responsabilidades(persona, ORG).map((r) => r.clave)).toEqual(claves);
  });

  test.each([
    ['all: department with sub-departments, work centre, supervised', {}, [20, 21, 22]],
    ['only the supervised: no work centres', { soloSupervisados: true }, [20, 22]],
    ['the chosen work centre alone, plus the supervised', { elegidas: ['CT-2'] }, [21, 22]],
    ['a chosen key it does not hold counts for nothing', { elegidas: ['DEP-3'] }, [22]],
  ])('administered, %s', (_caso, opciones, esperadas) => {
    expect(ids(personasAdministradas(LOCAL, ORG, opciones))).toEqual(esperadas);
  });
});
