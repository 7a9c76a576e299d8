import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import { textoHistorico, textoTarifa } from './historicos';

beforeAll(() => {
  cargarTextosEs();
  KeloFormat.setFormat({ dateFormat: 'dd/MM/yyyy', decimalsSeparator: ',', thousandsSeparator: '.' });
});
afterAll(() => KeloFormat.setFormat(null));

describe('history tooltips', () => {
  test('newest first, each day with its value; a rate with two decimals; an undated first entry shows its value alone', () => {
    const texto = textoHistorico(
      'HISTORICO_DE_TARIFAS',
      [
        { fecha: '', tarifa: 30 },
        { fecha: '2026-02-01', tarifa: 40.5 },
        { fecha: '2025-06-15', tarifa: 35 },
      ],
      textoTarifa,
    ).split('\n');
    expect(texto).toHaveLength(4);
    expect(texto[1]).toMatch(/^01\/02\/2026\s+40,50$/);
    expect(texto[2]).toMatch(/^15\/06\/2025\s+35,00$/);
    expect(texto[3]).toMatch(/^30,00$/);
  });

  test('no entries, or none read, give no tooltip', () => {
    expect(textoHistorico('HISTORICO_DE_TARIFAS', [], textoTarifa)).toBe('');
    expect(textoHistorico('HISTORICO_DE_TARIFAS', undefined, textoTarifa)).toBe('');
  });
});
