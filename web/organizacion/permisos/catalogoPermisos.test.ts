import { describe, expect, test } from 'vitest';
import {
  permisoListado,
  permisosAlcanzados,
  permisosTrasCambioRol,
  type PermisoExistente,
} from './catalogoPermisos';

/** [permission, group, lowest role, default for MANAGER, L_ADMIN, G_ADMIN] */
const catalogo: PermisoExistente[] = (
  [
    ['ORG_EMPRESA', 'ORG', 'G_ADMIN', false, false, true],
    ['ORG_PERSONAL', 'ORG', 'MANAGER', false, true, true],
    ['ORG_MODULO', 'ORG', 'L_ADMIN', false, false, true],
    ['PT_CENTRO_COSTE', 'PT', 'MANAGER', true, true, true],
    ['PT_ALTA_NUEVO_CENTRO_COSTE', 'PT', 'MANAGER', false, false, false],
    ['PT_ASIGNACION_EQUIPOS', 'PT', 'MANAGER', true, true, true],
    ['PT_CORREGIR_PARTES', 'PT', 'MANAGER', true, true, true],
    ['PT_MOSTRAR_HORAS', 'PT', 'MANAGER', true, true, true],
    ['PT_CONFIGURACION', 'PT', 'G_ADMIN', false, false, true],
  ] as const
).map(([permiso, codigoModulo, rolMinimo, porDefectoManager, porDefectoAdmLocal, porDefectoAdmGlobal]) => ({
  permiso,
  codigoModulo,
  rolMinimo,
  porDefectoManager,
  porDefectoAdmLocal,
  porDefectoAdmGlobal,
}));
const GUARDADOS = ['ORG_PERSONAL', 'PT_CORREGIR_PARTES', 'PT_ALTA_NUEVO_CENTRO_COSTE'];

describe('role changes', () => {
  // the person's stored role, the role chosen, the stored permissions, what the lists then hold
  const CASOS: [string, string, string[], string, (r: string[]) => void][] = [
    ['MANAGER', 'USER', GUARDADOS, 'nothing stays', (r) => expect(r).toEqual([])],
    [
      'MANAGER',
      'SADMIN',
      GUARDADOS,
      'every permission but the new cost centre one',
      (r) => {
        expect(r).toContain('ORG_EMPRESA');
        expect(r).not.toContain('PT_ALTA_NUEVO_CENTRO_COSTE');
        expect(r).not.toContain('ORG_MODULO');
      },
    ],
    [
      'MANAGER',
      'MANAGER',
      GUARDADOS,
      'back from SADMIN: the stored set plus the manager defaults',
      (r) =>
        expect(r.sort()).toEqual(
          [...GUARDADOS, 'PT_CENTRO_COSTE', 'PT_ASIGNACION_EQUIPOS', 'PT_MOSTRAR_HORAS'].sort(),
        ),
    ],
    [
      'G_ADMIN',
      'MANAGER',
      ['ORG_EMPRESA', 'ORG_PERSONAL'],
      'lower: the stored ones it reaches, no defaults',
      (r) => expect(r).toEqual(['ORG_PERSONAL']),
    ],
  ];
  for (const [guardado, nuevo, permisos, caso, comprobar] of CASOS)
    test(`${guardado} → ${nuevo}: ${caso}`, () =>
      comprobar(permisosTrasCambioRol(catalogo, permisos, guardado, nuevo, false)));

  test('what is compared and sent: the permissions the role reaches, sorted, without unknown ones', () => {
    expect(
      permisosAlcanzados(
        catalogo,
        ['PT_CORREGIR_PARTES', 'ORG_EMPRESA', 'NO_EXISTE', 'ORG_PERSONAL'],
        'MANAGER',
      ),
    ).toEqual(['ORG_PERSONAL', 'PT_CORREGIR_PARTES']);
  });

  test('listed by role, category and support mode', () => {
    const listado = (permiso: string, rol: string, categoria = '*', soporte = false) =>
      permisoListado(
        catalogo.find((p) => p.permiso === permiso)!,
        rol,
        categoria,
        soporte,
      );
    expect([
      listado('PT_ALTA_NUEVO_CENTRO_COSTE', 'MANAGER'),
      listado('PT_ALTA_NUEVO_CENTRO_COSTE', 'G_ADMIN'),
      listado('ORG_EMPRESA', 'L_ADMIN'),
      listado('ORG_PERSONAL', 'MANAGER', 'PT'),
      listado('ORG_MODULO', 'SADMIN'),
      listado('ORG_MODULO', 'SADMIN', '*', true),
      listado('ORG_PERSONAL', 'USER'),
    ]).toEqual([true, false, false, false, false, true, false]);
  });
});
