import { expect, test } from 'vitest';
import { arrancar, type PasoArranque } from './arranque';

test('the steps run in order, each after the previous one ended, and the first failure stops the start', async () => {
  const hechos: string[] = [];
  const paso = (nombre: string, fallo?: Error): PasoArranque => ({
    nombre,
    ejecutar: async () => {
      await Promise.resolve();
      hechos.push(nombre);
      if (fallo) throw fallo;
    },
  });
  const error = new Error('no carga');
  await expect(arrancar([paso('a'), paso('b', error), paso('c')])).rejects.toBe(error);
  expect(hechos).toEqual(['a', 'b']);
});
