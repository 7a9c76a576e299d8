import { describe, expect, test } from 'vitest';
import { cabecerasRest, combinarCabeceras, formHeaders, jsonHeaders } from './CabecerasRest';

describe('header sets', () => {
  test('a later header replaces an earlier one whatever the case of its name', () => {
    expect(combinarCabeceras(jsonHeaders, formHeaders)).toEqual({
      Accept: 'application/json',
      'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8',
    });
    expect(cabecerasRest(formHeaders, { accept: 'application/json' })).toEqual({
      pragma: 'no-cache',
      'cache-control': 'no-cache',
      'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8',
      accept: 'application/json',
    });
  });

  test('the request carries the no-cache headers first, then the set', () => {
    expect(Object.keys(cabecerasRest(jsonHeaders))).toEqual([
      'pragma',
      'cache-control',
      'Accept',
      'Content-type',
    ]);
  });
});
