import { describe, expect, test } from 'vitest';
import { Entorno } from '../boot/InfoServidor';
import { ProgramaDetallado } from './entidades/ProgramaDetallado';
import {
  anadirIp,
  anadirRedireccion,
  anadirRedireccionesConocidas,
  programaDelFormulario,
  redireccionesConocidas,
  urlMcp,
} from './LogicaProgramasApi';

describe('typed addresses of a client program', () => {
  const previa = [{ idRedireccion: 3, url: 'https://a.test/cb' }];

  test.each([
    ['a custom scheme of the application', 'quorvia://auth/callback', 'quorvia://auth/callback'],
    [
      'a wildcard at the end, trimmed',
      '  https://x.test/connector/oauth/*  ',
      'https://x.test/connector/oauth/*',
    ],
    ['an address with a space', 'https://a.test/c b', 'no_valido'],
    ['an address without scheme', 'a.test/callback', 'no_valido'],
    ['a scheme without "//"', 'mailto:ana@demo.test', 'no_valido'],
    ['a blank text', '   ', 'vacio'],
  ])('redirect: %s', (_caso, texto, esperado) => {
    const r = anadirRedireccion(previa, texto);
    if ('error' in r) expect(r.error).toBe(esperado);
    else expect(r.lista).toEqual([...previa, { idRedireccion: 0, url: esperado }]);
  });

  test.each([
    ['192.168.1.10', true],
    ['10.0.0.256', false],
    ['::1', true],
    ['2001:0db8:0000:0000:0000:ff00:0042:8329', true],
    ['1::2::3', false],
    ['localhost', false],
  ])('source address %j accepted: %s', (ip, aceptada) => {
    const r = anadirIp([], ip);
    expect('lista' in r && r.lista).toEqual(aceptada ? [{ idIp: 0, ip }] : false);
  });

  test("a known service's addresses are added once; a second time none is new", () => {
    const claude = redireccionesConocidas('REDIRECCIONES_CLAUDE');
    expect(claude).toEqual([
      'https://claude.ai/api/mcp/auth_callback',
      'https://claude.com/api/mcp/auth_callback',
    ]);
    const primera = anadirRedireccionesConocidas(previa, claude);
    expect(primera.nuevas).toBe(2);
    const segunda = anadirRedireccionesConocidas(
      primera.lista.map((r) => ({ ...r, url: ` ${r.url.toUpperCase()} ` })),
      claude,
    );
    expect(segunda.nuevas).toBe(0);
    expect(segunda.lista).toHaveLength(3);
  });

  test('the MCP endpoint by server environment', () => {
    expect(urlMcp(Entorno.PRODUCCION)).toBe('https://mcp.quorvia.example/varnokia/api/mcp');
    expect(urlMcp(Entorno.PRUEBAS)).toBe('https://mcp-test.quorvia.example/varnokia/api/mcp');
    expect(urlMcp(Entorno.DESARROLLO)).toBe('http://localhost:8020/varnokia/api/mcp');
  });
});

describe('the program sent on save', () => {
  const almacenado = new ProgramaDetallado({
    idPrograma: 7,
    nombre: 'BI',
    client_id: 'id-7',
    client_secret: 'secreto-7',
    ipPermitidas: [{ idIp: 1, ip: '10.0.0.1' }],
  });
  const formulario = {
    nombre: 'BI de obra',
    privado: true,
    redirecciones: [{ idRedireccion: 0, url: 'https://a.test/cb' }],
    ipPermitidas: [{ idIp: 1, ip: '10.0.0.1' }],
  };

  test.each([
    ['with the IP restriction on', true, [{ idIp: 1, ip: '10.0.0.1' }]],
    ['with it off, the address list empty', false, []],
  ])('keeps the issued id and secret, %s', (_caso, restringirIp, ips) => {
    const enviado = programaDelFormulario(almacenado, { ...formulario, restringirIp });
    expect(enviado.obj()).toEqual({
      idPrograma: 7,
      nombre: 'BI de obra',
      client_id: 'id-7',
      client_secret: 'secreto-7',
      privado: true,
      redirecciones: [{ idRedireccion: 0, url: 'https://a.test/cb' }],
      ipPermitidas: ips,
    });
    expect(almacenado.ipPermitidas).toHaveLength(1);
  });
});
