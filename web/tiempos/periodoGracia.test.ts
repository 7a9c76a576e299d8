import { describe, expect, test } from 'vitest';
import { duracionRestante, finGracia, minutosGracia } from './periodoGracia';

describe('grace period lengths', () => {
  const ahora = new Date(2026, 2, 2, 8, 0, 0);

  test.each([
    [{ dias: 1, horas: 2 }, 1560],
    [{ dias: 0, horas: 23 }, 1380],
    [{ dias: 0, horas: 0 }, 0],
  ])('%o is sent as %i minutes', (duracion, minutos) => {
    expect(minutosGracia(duracion)).toBe(minutos);
  });

  test.each([
    // A period of 1 day 2 hours reopened a minute later: 1559 minutes hold 25 whole hours.
    ['2026-03-03 10:00:00', new Date(2026, 2, 2, 8, 1, 0), { dias: 1, horas: 1 }],
    ['2026-03-03 10:00:00', ahora, { dias: 1, horas: 2 }],
    ['2026-03-02 07:00:00', ahora, { dias: 0, horas: 0 }],
    ['no es fecha', ahora, { dias: 0, horas: 0 }],
  ])('ending %s, seen at %s, shows %o', (fin, momento, esperado) => {
    expect(duracionRestante(fin, momento)).toEqual(esperado);
  });

  test('the end written locally reads back as the length sent', () => {
    const fin = finGracia(ahora, minutosGracia({ dias: 1, horas: 2 }));
    expect(fin).toBe('2026-03-03 10:00:00');
    expect(duracionRestante(fin, ahora)).toEqual({ dias: 1, horas: 2 });
  });
});
