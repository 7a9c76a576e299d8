import { afterEach, describe, expect, test, vi } from 'vitest';
import { Caracteristica, Modulo } from '../acceso/Modulo';
import { Permiso } from '../acceso/Permiso';
import { Rol } from '../acceso/Rol';
import { Entidad } from '../registros/Entidad';
import { storeRegistry } from '../registros/registros';
import { AbsLogicaSesion as S, type EstadoSesionStore } from './AbsLogicaSesion';
import { registrarEnlacesSesion } from './EnlacesSesion';

const estado = (rol: string | undefined, extra: EstadoSesionStore['core'] = {}): EstadoSesionStore => ({
  sesion: { usuario: { idPersonal: 5, email: 'u@demo.test', rol } },
  core: {
    permisos: [Permiso.ORG_PERSONAL],
    modulos: [
      { tipoModulo: Modulo.PARTE_TIEMPOS, caracteristicas: [Caracteristica.PRESUPUESTOS] },
      { tipoModulo: Modulo.FICHAJE, caracteristicas: [] },
    ],
    idPersonalAdministrar: [7, 8],
    ...extra,
  },
});

afterEach(() => {
  storeRegistry.register(undefined as never);
});

describe('rights checks', () => {
  test.each([
    // [role, minimum, met]
    [Rol.L_ADMIN, Rol.MANAGER, true],
    [Rol.USER, Rol.MANAGER, false],
    [Rol.MANAGER, Rol.MANAGER, true],
    [Rol.ROOT, Rol.SADMIN, true],
    [Rol.SADMIN, Rol.ROOT, false],
    [undefined, Rol.USER, true],
    ['DESCONOCIDO', Rol.USER, true],
    ['DESCONOCIDO', Rol.MANAGER, false],
    [Rol.ROOT, 'JEFE', false],
  ])('role %s against the minimum %s: %s', (rol, minimo, cumple) => {
    expect(S.rolCumpleRol(rol, minimo)).toBe(cumple);
    expect(S.personaCumpleRol({ rol }, minimo)).toBe(cumple);
    expect(S.cumpleRol(minimo, estado(rol))).toBe(cumple);
  });

  test('without a session user no role is met, not even USER', () => {
    expect(S.cumpleRol(Rol.USER, { sesion: {} })).toBe(false);
    expect(S.cumpleRol(Rol.USER)).toBe(false);
  });

  test.each([
    [Rol.SADMIN, Permiso.PT_CONFIGURACION, true],
    [Rol.ROOT, Permiso.PT_CONFIGURACION, false],
    [Rol.ROOT, Permiso.ORG_PERSONAL, true],
    [Rol.USER, Permiso.ORG_PERSONAL, true],
  ])('a %s user has %s: %s', (rol, permiso, tiene) => {
    expect(S.tienePermiso(permiso, estado(rol))).toBe(tiene);
  });

  test('without a state nothing is allowed', () => {
    expect(S.tienePermiso(Permiso.ORG_PERSONAL)).toBe(false);
    expect(S.moduloActivadoUsuario(Modulo.FICHAJE)).toBe(false);
    expect(S.getPuedeAdministrar(7)).toBe(false);
    expect(S.esUsuarioSesion(5)).toBe(false);
  });

  test('modules and their features', () => {
    const e = estado(Rol.USER);
    expect(S.moduloActivadoUsuario(Modulo.FICHAJE, e)).toBe(true);
    expect(S.moduloActivadoUsuario(Modulo.NOTA_GASTOS, e)).toBe(false);
    expect(S.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PRESUPUESTOS, e)).toBe(true);
    expect(S.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.ICAC, e)).toBe(false);
    expect(S.caracteristicaActivada(Modulo.API, Caracteristica.API_PUBLICO, e)).toBe(false);
  });

  test('the current state comes from the store registry', () => {
    storeRegistry.register({ getState: () => estado(Rol.MANAGER), dispatch: () => undefined });
    expect(S.cumpleRol(Rol.MANAGER)).toBe(true);
    expect(S.getPuedeAdministrar(8)).toBe(true);
    expect(S.getPuedeAdministrar(5)).toBe(false);
    expect(S.esUsuarioSesion(5)).toBe(true);
    expect(S.getMiEmpresa()).toBeUndefined();
  });

  test('the company as a record of the configured class', () => {
    class Empresa extends Entidad {
      idEmpresa = 0;
    }
    S.claseEmpresa = Empresa;
    const empresa = S.getMiEmpresa<Empresa>(estado(Rol.USER, { empresa: { idEmpresa: 3 } }));
    expect(empresa).toBeInstanceOf(Empresa);
    expect(empresa?.idEmpresa).toBe(3);
  });
});

describe('waiting for the session', () => {
  test('a call waiting for the session goes on for the same user only', async () => {
    let usuario = { idPersonal: 5, email: 'u@demo.test' };
    storeRegistry.register({ getState: () => ({ sesion: { usuario } }), dispatch: () => undefined });
    const resultados: string[] = [];
    void S.esperarReanudacionSesion(5).then(() => resultados.push('mismo'));
    void S.esperarReanudacionSesion(5).then(() => resultados.push('mismo otra vez'));
    usuario = { idPersonal: 6, email: 'o@demo.test' };
    void S.esperarReanudacionSesion(6).then(() => resultados.push('otro'));
    usuario = { idPersonal: 5, email: 'u@demo.test' };
    S.reanudarLlamadasPendientes();
    await Promise.resolve();
    expect(resultados).toEqual(['mismo', 'mismo otra vez']);
    expect(S.esperasReanudacion).toEqual([]);
  });

  test('the loaded user is remembered; another one reloads the page', () => {
    const recargar = vi.fn();
    registrarEnlacesSesion({ recargarPagina: recargar });
    expect(S.recargarSiCambiaUsuario(5)).toBe(false);
    expect(S.recargarSiCambiaUsuario(5)).toBe(false);
    expect(recargar).not.toHaveBeenCalled();
    expect(S.recargarSiCambiaUsuario(6)).toBe(true);
    expect(recargar).toHaveBeenCalledTimes(1);
  });

  test('without lock support the work runs directly', async () => {
    expect(globalThis.navigator?.locks).toBeFalsy();
    expect(await S.enExclusiva('yq-restaurar-sesion', async () => 42)).toBe(42);
  });

  test('without a page the application counts as visible', async () => {
    await expect(S.esperarAppVisible()).resolves.toBeUndefined();
  });
});
