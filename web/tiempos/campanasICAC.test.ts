import { describe, expect, test } from 'vitest';
import { campanaPorDefecto, campanasICAC } from './campanasICAC';

describe('ICAC campaigns', () => {
  test.each([
    [2026, '', ['22-23', '23-24', '24-25', '25-26', '26-27', '27-28']],
    [2026, '24-25', ['22-23', '23-24', '24-25', '25-26', '26-27', '27-28']],
    [2026, '19-20', ['22-23', '23-24', '24-25', '25-26', '26-27', '27-28', '19-20']],
    [2099, '', ['95-96', '96-97', '97-98', '98-99', '99-00', '00-01']],
  ])('in %i with "%s" stored', (anio, guardada, campanas) => {
    expect(campanasICAC(anio, guardada)).toEqual(campanas);
  });

  test('an empty record starts on last year with this one', () => {
    expect(campanaPorDefecto(2026)).toBe('25-26');
  });
});
