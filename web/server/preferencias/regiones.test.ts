import { describe, expect, test } from 'vitest';
import { KeloI18n } from '../../kelo/i18n/KeloI18n';
import { getPaisesSoportados } from './locales';
import { cargarNombresRegiones, getRegionCountry, getRegionName } from './regiones';
import { nombres } from './regiones/nombres';

const idioma = (codigo: string) => KeloI18n.loadTranslation({ language: codigo, messages: {} }, true);

describe('region names', () => {
  test('nothing is loaded until asked: the code stands for the name', () => {
    idioma('ES');
    expect(getRegionName('ES-CT')).toBe('ES-CT');
  });

  test("in the region's own language, or the interface language where it names the region differently", async () => {
    idioma('ES');
    await cargarNombresRegiones();
    expect(getRegionName('ES-CT')).toBe('Catalunya');
    expect(getRegionName('es-md')).toBe('Madrid, Comunidad de');
    expect(getRegionName('IT-88')).toBe('Cerdeña');
    expect(getRegionName('US-CA')).toBe('California');
    expect(getRegionName('DE-BY')).toBe('Bayern');

    idioma('CA');
    expect(getRegionName('ES-AN')).toBe('Andalucía'); // Catalan names not loaded yet
    await cargarNombresRegiones();
    expect(getRegionName('ES-AN')).toBe('Andalusia');
    expect(getRegionName('IT-88')).toBe('Sardegna');

    idioma('EN');
    await cargarNombresRegiones();
    expect(getRegionName('DE-BY')).toBe('Bavaria');
  });

  test.each(['ES-ZZ', 'ES-B', 'JP-13', 'nada', ''])(
    '%j has no entry and is shown as it is',
    async (codigo) => {
      await cargarNombresRegiones('es');
      expect(getRegionName(codigo)).toBe(codigo);
    },
  );

  test.each([
    ['ES-CT', 'ES'],
    ['GB-WLS', 'GB'],
    ['ES', 'ES'],
    ['', ''],
  ])('the country of %j is %j', (codigo, pais) => {
    expect(getRegionCountry(codigo)).toBe(pais);
  });

  test('every country of the locale table has its regions named; Puerto Rico, without subdivisions, is one of the United States', () => {
    const conRegiones = new Set(Object.keys(nombres).map(getRegionCountry));
    expect(getPaisesSoportados().filter((pais) => !conRegiones.has(pais))).toEqual(['PR']);
    expect(nombres['US-PR']).toBe('Puerto Rico');
  });
});
