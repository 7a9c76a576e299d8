import { describe, expect, test } from 'vitest';
import { crearPlatformInfo } from '../../boot/PlatformInfo';
import { ProgramaCliente, programaClienteEscritorio } from './ProgramaCliente';

describe('ProgramaCliente', () => {
  test('this program on Linux sends the Linux desktop code', () => {
    expect(programaClienteEscritorio(crearPlatformInfo('Linux x86_64'))).toBe(
      'QUORVIA_KELO_DESKTOP_NATIVO_LINUX',
    );
  });

  test.each([
    ['windows', 'QUORVIA_KELO_DESKTOP_NATIVO_WINDOWS'],
    ['macos', 'QUORVIA_KELO_DESKTOP_NATIVO_MACOS'],
    ['solaris', 'QUORVIA_KELO_DESKTOP_NATIVO'],
  ] as const)('on %s the code is %s', (os, codigo) => {
    expect(programaClienteEscritorio({ os: os as 'windows' })).toBe(codigo);
  });

  test('the unset code and nine per product, each spelled as its member', () => {
    const codigos = Object.entries(ProgramaCliente);
    expect(codigos).toHaveLength(19);
    expect(codigos.every(([nombre, codigo]) => nombre === codigo)).toBe(true);
    const porProducto = (prefijo: string) => codigos.filter(([codigo]) => codigo.startsWith(prefijo)).length;
    expect([porProducto('QUORVIA_KELO_'), porProducto('PAVEX_KELO_')]).toEqual([9, 9]);
  });
});
