import { describe, expect, test } from 'vitest';
import { Entidad } from './Entidad';

class Cliente extends Entidad {
  idCliente = 0;
  nombre = '';
  etiquetas: string[] = [];
  override getId() {
    return this.idCliente;
  }
}

describe('Entidad', () => {
  test('obj holds the fields, not the methods, and is what equals compares', () => {
    const a = Entidad.hydrate({ idCliente: 3, nombre: 'Acme', etiquetas: ['x'] }, Cliente)!;
    const b = Entidad.hydrate({ idCliente: 3, nombre: 'Acme', etiquetas: ['x'] }, Cliente)!;
    expect(a.obj()).toEqual({ idCliente: 3, nombre: 'Acme', etiquetas: ['x'] });
    expect(a.getId()).toBe(3);
    expect(a.equals(b)).toBe(true);
    b.etiquetas.push('y');
    expect(a.equals(b)).toBe(false);
  });

  test('update copies the data deeply: a change to the source does not reach the record', () => {
    const datos = { idCliente: 1, nombre: 'Acme', etiquetas: ['x'] };
    const cliente = new Cliente().update(datos);
    datos.etiquetas.push('y');
    expect(cliente.etiquetas).toEqual(['x']);
    expect(cliente).toBeInstanceOf(Cliente);
  });

  test('hydrate gives null without data; hydrateList gives [] without a list', () => {
    expect(Entidad.hydrate(null, Cliente)).toBeNull();
    expect(Entidad.hydrateList(undefined, Cliente)).toEqual([]);
    const lista = Entidad.hydrateList([{ idCliente: 1 }, { idCliente: 2 }], Cliente);
    expect(lista.map((c) => [c instanceof Cliente, c.getId()])).toEqual([
      [true, 1],
      [true, 2],
    ]);
  });

  test('the base record has id 0 and an empty text', () => {
    expect([new Entidad().getId(), String(new Entidad())]).toEqual([0, '']);
  });
});
