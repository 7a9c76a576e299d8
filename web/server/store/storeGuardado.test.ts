// @vitest-environment happy-dom
import { beforeEach, describe, expect, test } from 'vitest';
import { CLAVE_STORE, eliminarStoreGuardado, leerStoreGuardado, VERSION_STORE } from './storeGuardado';

const guardar = (valor: unknown) => localStorage.setItem(CLAVE_STORE, JSON.stringify(valor));
const sesion = { locale: 'ca', conexion: 'DESCONECTADO', estado: 'ACTIVA', modoSoporte: false, idAccion: 77 };

beforeEach(() => localStorage.clear());

describe('the saved store "qv_storage"', () => {
  test('the application store starts from it when it has a sesion slice and version "0.0.7"', async () => {
    guardar({ sesion, version: VERSION_STORE });
    const { store } = await import('./store');
    expect(store.getState().sesion).toEqual(sesion);
    expect(store.getState().core.personal).toEqual([]);
    expect('version' in store.getState()).toBe(false);
  });

  test.each([
    ['another version', { sesion, version: '0.0.6' }],
    ['no version', { sesion }],
    ['no sesion slice', { core: {}, version: VERSION_STORE }],
    ['not an object', ['sesion']],
  ])('is ignored with %s', (_, valor) => {
    guardar(valor);
    expect(leerStoreGuardado()).toBeUndefined();
  });

  test('text that is not JSON is ignored', () => {
    localStorage.setItem(CLAVE_STORE, '{sesion');
    expect(leerStoreGuardado()).toBeUndefined();
  });

  test('removing it deletes the key', () => {
    guardar({ sesion, version: VERSION_STORE });
    eliminarStoreGuardado();
    expect(localStorage.getItem(CLAVE_STORE)).toBeNull();
  });
});
