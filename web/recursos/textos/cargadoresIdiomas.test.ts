import { expect, test } from 'vitest';
import { cargadorIdiomas, cargadoresIdiomas } from './cargadoresIdiomas';

test('the application loader finds every translation module and loads a table on demand', async () => {
  expect(Object.keys(cargadoresIdiomas)).toContain('en');
  expect(cargadorIdiomas.estaCargado('en')).toBe(false);
  await cargadorIdiomas.cargar('en');
  expect(cargadorIdiomas.estaCargado('en')).toBe(true);
  const { language, messages } = cargadorIdiomas.getTraduccion('en')!;
  expect(language).toBe('EN');
  expect(messages.SALIR_DE_QUORVIA).toBe('Exit Quorvia');
  expect(messages.CANCEL).toBe('Cancel');
  // Deployment addresses are held only by the Spanish table and reach every language through it.
  expect(messages.URL_QV_AYUDA).toMatch(/^https:\/\//);
});
