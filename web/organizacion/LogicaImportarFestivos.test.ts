import { describe, expect, test } from 'vitest';
import { FestivoImportable } from './entidades/FestivoImportable';
import {
  festivosDeRegion,
  fiestasAImportar,
  paisYRegionIniciales,
  regionesDe,
} from './LogicaImportarFestivos';

const festivo = (fecha: string, nombre: string, region?: string[]) =>
  new FestivoImportable({ periodo: 2026, fecha, nombre, nacional: !region, pais: 'ES', region });
const FESTIVOS = [
  festivo('2026-05-02', 'Comunidad de Madrid', ['ES-MD']),
  festivo('2026-01-01', 'Año Nuevo'),
  festivo('2026-04-02', 'Jueves Santo', ['ES-MD', 'ES-AR']),
  festivo('2026-06-24', 'San Juan', ['ES-CT']),
];

describe('the holiday importer', () => {
  test.each([
    ['ES-MD;ES-CT', 'FR', { pais: 'ES', region: 'ES-MD' }],
    ['es', 'FR', { pais: 'ES', region: '' }],
    [undefined, 'pt', { pais: 'PT', region: '' }],
  ])('the stored code %j starts from %j', (region, locale, esperado) =>
    expect(paisYRegionIniciales(region, locale)).toEqual(esperado),
  );

  test('the regions offered are those the holidays name, with the preselected one', () => {
    expect(regionesDe(FESTIVOS, 'ES-VC')).toEqual(['ES-AR', 'ES-CT', 'ES-MD', 'ES-VC']);
  });

  test.each([
    ['ES-MD', ['Año Nuevo', 'Jueves Santo', 'Comunidad de Madrid']],
    ['ES-CT', ['Año Nuevo', 'San Juan']],
    ['', ['Año Nuevo']],
  ])('region %j: national holidays and those listing it, by date', (region, nombres) =>
    expect(festivosDeRegion(FESTIVOS, region).map((f) => f.nombre)).toEqual(nombres),
  );

  test('chosen holidays become new holidays of the calendar, without dates it has or repeated ones', () => {
    const elegidos = [FESTIVOS[1], FESTIVOS[2], { ...FESTIVOS[2], nombre: 'Otra vez' }, FESTIVOS[0]].map(
      (f) => new FestivoImportable(f),
    );
    const fiestas = fiestasAImportar(elegidos, [{ fechaInicio: '2026-01-01' }], 12026);
    expect(fiestas.map((f) => [f.fechaInicio, f.descripcion, f.idCalendario, f.idFiesta])).toEqual([
      ['2026-04-02', 'Jueves Santo', 12026, 0],
      ['2026-05-02', 'Comunidad de Madrid', 12026, 0],
    ]);
  });
});
