// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import type { FileDownloadRequest } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import { KeloClock } from '../../kelo/util/KeloClock';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { FetchGrabado, instalarFetch } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { SegundoFactorUtil } from './SegundoFactorUtil';

describe('SegundoFactorUtil', () => {
  test.each([
    ['123456', true],
    ['123 456', true],
    [' 12 34 56 ', true],
    ['12345', false],
    ['1234567', false],
    ['12345a', false],
    ['１２３４５６', false],
    ['', false],
    [null, false],
  ])('codigoValido(%j) is %s', (texto, valido) => {
    expect(SegundoFactorUtil.codigoValido(texto)).toBe(valido);
  });

  test('the QR code becomes an image address holding the SVG text, never markup', () => {
    const qr = '<svg xmlns="http://www.w3.org/2000/svg"><title>Código</title></svg>';
    const imagen = SegundoFactorUtil.qrComoImagen({ qr });
    expect(imagen.startsWith('data:image/svg+xml;base64,')).toBe(true);
    const bytes = Uint8Array.from(atob(imagen.split(',')[1]), (c) => c.charCodeAt(0));
    expect(new TextDecoder().decode(bytes)).toBe(qr);
  });

  test.each([
    ['JBSWY3DPEHPK3PXP', 'JBSW Y3DP EHPK 3PXP'],
    ['JBSW Y3DP EH', 'JBSW Y3DP EH'],
    ['ABC', 'ABC'],
  ])('secretoEnGrupos(%j)', (secreto, grupos) => {
    expect(SegundoFactorUtil.secretoEnGrupos(secreto)).toBe(grupos);
  });

  describe('descargarCodigos', () => {
    let pedidas: FileDownloadRequest[];

    beforeEach(async () => {
      await instalarFetch(new FetchGrabado());
      cargarTextosEs();
      KeloClock.set(new Date(2026, 2, 2, 9, 30));
      KeloFormat.setFormat({ locale: 'es-ES', dateFormat: 'dd/MM/yyyy' });
      pedidas = [];
      getPlatform().fileDownloader = {
        download: async (r) => void pedidas.push(r),
        cleanupTempDownloads: async () => {},
      };
    });
    afterEach(() => {
      KeloClock.set();
      KeloFormat.setFormat();
    });

    test("a text file to save, its lines joined by CR LF, dated in the user's format, not opened", async () => {
      await SegundoFactorUtil.descargarCodigos(['AAAA-BBBB', 'CCCC-DDDD']);
      expect(pedidas).toHaveLength(1);
      const { content, ...resto } = pedidas[0];
      expect(resto).toEqual({ filename: 'codigos-recuperacion.txt', mimeType: 'text/plain', open: false });
      expect(String(content).split('\r\n')).toEqual([
        'Verificación en dos pasos - Códigos de recuperación',
        `${location.hostname} - 02/03/2026`,
        '',
        'AAAA-BBBB',
        'CCCC-DDDD',
        '',
      ]);
    });
  });
});
