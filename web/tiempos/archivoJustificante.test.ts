import { describe, expect, test } from 'vitest';
import { claseJustificante } from './archivoJustificante';

describe('a chosen file as a receipt', () => {
  test.each([
    ['factura.pdf', 'application/pdf', 1000, { clase: 'pdf' }],
    ['FACTURA.PDF', '', 1000, { clase: 'pdf' }],
    ['ticket.jpg', 'image/jpeg', 819200, { clase: 'imagen' }],
    ['ticket.JPEG', '', 1000, { clase: 'imagen' }],
    ['captura.png', 'image/png', 1000, { clase: 'imagen' }],
    ['foto', 'image/webp', 1000, { clase: 'imagen' }],
    ['ticket.jpg', 'image/jpeg', 900000, { rechazo: 'TAMANO', de: 'IMAGEN' }],
    ['factura.pdf', 'application/pdf', 900000, { rechazo: 'TAMANO', de: 'PDF' }],
    ['notas.txt', 'text/plain', 10, { rechazo: 'TIPO' }],
    ['pdf.exe', 'application/octet-stream', 10, { rechazo: 'TIPO' }],
  ])('%s (%s, %i bytes)', (name, type, size, esperado) => {
    expect(claseJustificante({ name, type, size })).toEqual(esperado);
  });
});
