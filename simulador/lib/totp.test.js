import { describe, expect, test } from 'vitest';
import { codigoTotp, decodificarBase32, pasoDeCodigo } from './totp.js';

// The RFC 6238 SHA-1 secret "12345678901234567890" in Base32.
const SECRETO_RFC = 'GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ';

describe('TOTP', () => {
  // RFC 6238 appendix B gives 8 digits; the last 6 are the 6-digit codes.
  test.each([
    [59, '287082'],
    [1111111109, '081804'],
    [1111111111, '050471'],
    [1234567890, '005924'],
    [2000000000, '279037'],
  ])('at %i s the code is %s (RFC 6238 vectors)', (segundos, codigo) => {
    expect(codigoTotp(SECRETO_RFC, segundos * 1000)).toBe(codigo);
  });

  test('Base32 ignores blanks, padding and case, and refuses letters outside its alphabet', () => {
    expect(decodificarBase32('jbsw y3dp ehpk 3pxp').toString('hex')).toBe(
      decodificarBase32('JBSWY3DPEHPK3PXP').toString('hex'),
    );
    expect(decodificarBase32('MZXW6===').toString()).toBe('foo');
    expect(() => decodificarBase32('AB1C')).toThrow();
  });

  test('a code is accepted for its own step and the two neighbours only', () => {
    const t = 1_700_000_000_000;
    const codigo = codigoTotp(SECRETO_RFC, t);
    const paso = Math.floor(t / 30_000);
    expect(pasoDeCodigo(SECRETO_RFC, codigo, t)).toBe(paso);
    expect(pasoDeCodigo(SECRETO_RFC, codigo, t + 30_000)).toBe(paso);
    expect(pasoDeCodigo(SECRETO_RFC, codigo, t - 30_000)).toBe(paso);
    expect(pasoDeCodigo(SECRETO_RFC, codigo, t + 60_000)).toBeNull();
  });

  test.each(['12345', '1234567', '123 456', 'abcdef', ''])(
    'the malformed code %j matches nothing',
    (codigo) => {
      expect(pasoDeCodigo(SECRETO_RFC, codigo, 59_000)).toBeNull();
    },
  );
});
