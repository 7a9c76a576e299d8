import { describe, expect, test } from 'vitest';
import {
  adaptadorClientesRegistry,
  servicioCoreRegistry,
  servicioOrganizacionRegistry,
  storeRegistry,
} from './registros';

// This file loads no service module, so nothing has been registered yet.
describe('registries', () => {
  test.each([
    [
      servicioCoreRegistry,
      'ServicioCore no registrado. Llama a servicioCoreRegistry.register() al arrancar la app.',
    ],
    [
      servicioOrganizacionRegistry,
      'ServicioOrganizacion no registrado. Llama a servicioOrganizacionRegistry.register() al arrancar la app.',
    ],
    [adaptadorClientesRegistry, 'Adaptador de clientes y grupos no registrado.'],
  ])('asking before the module registered throws %#', (registro, mensaje) => {
    expect(() => registro.get()).toThrow(new Error(mensaje));
  });

  test('the store registry answers nothing until the store registers, then the store', () => {
    expect(storeRegistry.get()).toBeUndefined();
    const store = { getState: () => ({}), dispatch: () => undefined };
    storeRegistry.register(store);
    expect(storeRegistry.get()).toBe(store);
  });
});
