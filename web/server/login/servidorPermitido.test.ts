import { describe, expect, test } from 'vitest';
import { dominiosWeb, servidorPermitido } from './servidorPermitido';

describe('servidorPermitido', () => {
  test('the web domain comes from the deployment addresses of this build', () => {
    expect(dominiosWeb()).toEqual(['quorvia.example']);
    expect(
      dominiosWeb(['http://localhost:8020', 'https://quorvia.test', 'https://a.b.quorvia.test']),
    ).toEqual(['quorvia.test', 'b.quorvia.test']);
  });

  test.each([
    ['https://app.quorvia.example', true],
    ['https://quorvia.example/', true],
    ['https://eu2.app.quorvia.example/QuorviaWeb', true],
    ['https://APP.Quorvia.Example', true],
    ['https://app.quorvia.example:443', true],
    ['http://localhost:8020', true],
    ['http://127.0.0.1:8020/', true],
    ['http://app.quorvia.example', false],
    ['https://app.quorvia.example:8443', false],
    ['https://quorvia.example.evil.test', false],
    ['https://evilquorvia.example', false],
    ['https://user:pw@app.quorvia.example', false],
    ['http://localhost:8021', false],
    ['https://localhost:8020', false],
    ['quorvia://auth/callback', false],
    ['javascript:alert(1)', false],
    ['app.quorvia.example', false],
    ['', false],
    [undefined, false],
  ])('%s: %s', (uri, permitido) => {
    expect(servidorPermitido(uri)).toBe(permitido);
  });
});
