import { describe, expect, test } from 'vitest';
import { crearPuenteFalso } from '../boot/puenteFalso';
import { instalarConector, nombreConectorAdmitido } from './instalacionConector';

describe('the name the server gives the connector', () => {
  test.each([
    ['Quorvia.mez', 'Quorvia.mez'],
    ['Quorvia.PQX', 'Quorvia.PQX'],
    ['/var/datos/Otro.mez', 'Otro.mez'],
    ['..\\..\\Otro.mez', 'Otro.mez'],
    ['../../.bashrc', undefined],
    ['/home/ana/.profile', undefined],
    ['instalar.exe', undefined],
    ['Quorvia.mez.exe', undefined],
    ['.mez', undefined],
    ['../', undefined],
    ['linea\nnueva.mez', undefined],
  ])('%j is written as %j', (nombre, admitido) => {
    expect(nombreConectorAdmitido(nombre)).toBe(admitido);
  });
});

describe('installing the connector', () => {
  const DOCUMENTOS = '/home/ana/Documentos';
  const puenteFalso = () =>
    crearPuenteFalso({
      'path|resolve_directory': DOCUMENTOS,
      'path|join': (a: unknown) => (a as { paths: string[] }).paths.join('/'),
      'fs|mkdir': null,
      'fs|write_file': null,
    });
  const respuesta =
    (status: number, cabeceras: Record<string, string> = {}) =>
    () =>
      Promise.resolve(
        new Response(status === 204 ? null : new Uint8Array([80, 75, 3, 4]), { status, headers: cabeceras }),
      );

  test.each([
    ['the header names the file', { 'Content-Disposition': 'attachment; filename="Otro.pqx"' }, 'Otro.pqx'],
    ['without the header', {}, 'Quorvia.mez'],
    ['with a header that names nothing', { 'Content-Disposition': 'attachment; filename=""' }, 'Quorvia.mez'],
  ])(
    '%s: the folder is made with its parents and the bytes written there',
    async (_caso, cabeceras, nombre) => {
      const f = puenteFalso();
      const ruta = await instalarConector('http://s/r', {
        puente: f.puente,
        fetch: respuesta(200, cabeceras),
      });
      const carpeta = `${DOCUMENTOS}/Power BI Desktop/Custom Connectors`;
      expect(ruta).toBe(`${carpeta}/${nombre}`);
      expect(f.llamadas.filter(([c]) => c.startsWith('fs|'))).toEqual([
        ['fs|mkdir', { path: carpeta, recursive: true }],
        ['fs|write_file', { path: ruta, data: 'UEsDBA==' }],
      ]);
    },
  );

  test.each([
    ['a server error', respuesta(500), /HTTP 500/],
    [
      'a name outside the folder',
      respuesta(200, { 'Content-Disposition': 'attachment; filename=../../.bashrc' }),
      /no admitido/,
    ],
    [
      'another kind of file',
      respuesta(200, { 'Content-Disposition': 'attachment; filename=setup.exe' }),
      /no admitido/,
    ],
  ])('%s fails before anything is written', async (_caso, fetch, error) => {
    const f = puenteFalso();
    await expect(instalarConector('http://s/r', { puente: f.puente, fetch })).rejects.toThrow(error);
    expect(f.comandos().filter((c) => c.startsWith('fs|'))).toEqual([]);
  });

  test('a refused write rejects', async () => {
    const f = puenteFalso();
    f.respuestas['fs|write_file'] = () => {
      throw 'Not allowed to write path';
    };
    await expect(instalarConector('http://s/r', { puente: f.puente, fetch: respuesta(200) })).rejects.toThrow(
      /Not allowed/,
    );
  });
});
