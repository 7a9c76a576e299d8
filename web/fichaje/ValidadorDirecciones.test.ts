import { describe, expect, test } from 'vitest';
import { ValidadorDirecciones as V } from './ValidadorDirecciones';

describe('network addresses', () => {
  test.each([
    ['192.168.1.10', true],
    ['0.0.0.0', true],
    ['255.255.255.255', true],
    ['010.1.1.1', true],
    ['192.168.1', false],
    ['192.168.1.256', false],
    ['192.168.1.a', false],
    ['192.168..1', false],
    ['192.168.1.1.1', false],
    ['', false],
    [' 1.2.3.4', false],
  ])('IPv4 %j: %s', (texto, esperado) => {
    expect(V.esDireccionIP(texto)).toBe(esperado);
  });

  test.each([
    ['2001:0db8:85a3:0000:0000:8a2e:0370:7334', true],
    ['2001:db8::1', true],
    ['::1', true],
    ['::', true],
    ['fe80::', true],
    ['2001:db8:0:0:0:0:0', false],
    ['2001::db8::1', false],
    ['2001:db8::g1', false],
    ['12345::1', false],
    ['1.2.3.4', false],
  ])('IPv6 %j: %s', (texto, esperado) => {
    expect(V.esDireccionIPv6(texto)).toBe(esperado);
  });

  test.each([
    ['10.0.0.1', true],
    ['010.000.000.001', true],
    ['0010.0.0.1', false],
    ['300.0.0.1', false],
    ['::ffff', true],
    ['localhost', false],
  ])('IPv4 or IPv6 %j: %s', (texto, esperado) => {
    expect(V.esDireccionIPv4oIPv6(texto)).toBe(esperado);
  });
});

describe('URIs', () => {
  test.each([
    ['https://app.example.com/callback', true],
    ['com.example.app://oauth/redirect?x=%20', true],
    ['http://localhost:8080/cb', true],
    ['https://', false],
    ['://host/cb', false],
    ['1app://host', false],
    ['https://host/with space', false],
    ['https://host/<tag>', false],
  ])('OAuth redirect %j: %s', (texto, esperado) => {
    expect(V.esUriRedireccionOAuth(texto)).toBe(esperado);
  });

  test.each([
    ['/ruta/relativa', {}, true],
    ['./x', {}, true],
    ['../x', {}, true],
    ['miempresa.dyndns.org:8080', {}, true],
    ['localhost', {}, true],
    ['LocalHost:3000', {}, true],
    ['10.1.2.3', {}, true],
    ['https://example.com:443/a', {}, true],
    ['mailto:ana@example.com', {}, true],
    ['  https://example.com  ', {}, true],
    ['intranet', {}, false],
    ['http://', {}, false],
    ['wss://', {}, false],
    ['gopher://example.com', {}, false],
    ['example.com:70000', {}, false],
    ['https://example.com:70000', {}, false],
    ['https://exa mple.com', {}, false],
    ['https://example.com/\u0007', {}, false],
    ['', {}, false],
    ['/ruta', { permitirRelativa: false, permitirSinEsquema: false }, false],
    ['example.com', { permitirSinEsquema: false }, false],
    ['gopher://example.com', { esquemasPermitidos: ['gopher'] }, true],
    ['https://example.com', { esquemasPermitidos: ['ftp'] }, false],
  ])('esUriValida %j %j: %s', (texto, opciones, esperado) => {
    expect(V.esUriValida(texto, opciones)).toBe(esperado);
  });

  test('a dynamic-address check takes names without scheme and refuses a bare word', () => {
    expect(V.tieneFormatoURLValido('oficina.no-ip.org')).toBe(true);
    expect(V.tieneFormatoURLValido('oficina')).toBe(false);
  });
});
