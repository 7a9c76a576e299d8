// The printed expense note: a PDF of the note's lines and totals, read back with pdftotext; with the
// client of each cost centre and the receipts' names when asked; refused to those who do not read the note.

import { execFileSync } from 'node:child_process';
import { describe, expect, test } from 'vitest';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const RAIZ = '/QuorviaWeb/restkelo/birt-report';

const sim = simuladorDeArchivo();

/**
 * Prints note 1 and polls until it ends: the text of its PDF, or the error state it ended in.
 * @param {import('./ClienteHttp.js').ClienteHttp} c @param {Record<string, string>} filtro @param {boolean} deAdministrador
 */
async function imprimir(c, filtro, deAdministrador = false) {
  const inicio = await c.pedir('POST', `${RAIZ}/generate`, {
    json: {
      deAdministrador,
      tipoInforme: 'INFORME_NOTA_DE_GASTOS',
      formatoInforme: 'PDF',
      filtro: JSON.stringify(Object.entries(filtro).map(([nombre, valor]) => ({ nombre, valor }))),
    },
  });
  expect(inicio.status).toBe(200);
  let estado;
  do estado = (await c.pedir('GET', `${RAIZ}/progress-state/${inicio.json.reportId}`)).json;
  while (estado.estado === 'ESTADO');
  if (estado.estado !== 'COMPLETADO') return { error: estado.infoResultadoWeb.mensaje };
  const r = await fetch(`${sim.url}/QuorviaWeb${estado.infoResultadoWeb.mensaje}`, {
    headers: { cookie: [...c.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
  });
  expect(r.headers.get('content-type')).toBe('application/pdf');
  const pdf = Buffer.from(await r.arrayBuffer());
  return { texto: execFileSync('pdftotext', ['-layout', '-', '-'], { input: pdf }).toString('utf8') };
}

/** The text's lines, their spacing reduced to one blank. @param {string} texto */
const lineasDe = (texto) => texto.split('\n').map((l) => l.trim().replace(/\s+/g, ' '));

const NOTA = { idNotaGastos: '1', incluirJustificantes: 'FALSE', mostrarCliente: 'FALSE' };

describe('the printed expense note', () => {
  test("its employee's PDF: each line with its date, type, cost centre and amount, then the totals", async () => {
    const { texto } = await imprimir(await sim.sesion('ana@demo.test'), NOTA);
    expect(texto).toContain('Nota de gastos de Ana');
    expect(texto).toContain('Visita de obra en Villanueva de Gállego');
    expect(lineasDe(texto)).toEqual(
      expect.arrayContaining([
        expect.stringMatching(
          /^\d\d\/\d\d\/\d{4} Dietas Comida en la obra Pasarela peatonal sobre el Gál… 18,60$/,
        ),
        expect.stringMatching(/^\d\d\/\d\d\/\d{4} Kilometraje Zaragoza - Villanueva de Gállego.* 29,90$/),
        'Total 48,50',
        'Anticipo 0,00',
        'A liquidar 48,50',
      ]),
    );
    expect(texto).not.toContain('Ayuntamiento');
  });

  test("with the clients and the receipts' column when asked", async () => {
    const { texto } = await imprimir(await sim.sesion('ana@demo.test'), {
      ...NOTA,
      mostrarCliente: 'TRUE',
      incluirJustificantes: 'TRUE',
    });
    expect(lineasDe(texto)).toEqual(
      expect.arrayContaining([
        'Fecha Tipo Descripción Cliente Proyecto Importe Justificante',
        expect.stringMatching(
          /^\S+ Dietas Comida en la obra Ayuntamiento de Vil… Pasarela peatonal so… 18,60$/,
        ),
      ]),
    );
  });

  test.each([
    ['a manager outside the note’s chain', 'sergio.moreno@demo.test', NOTA, true],
    ['the administrator in the user’s mode', 'admin@demo.test', NOTA, false],
    ['a note that does not exist', 'ana@demo.test', { ...NOTA, idNotaGastos: '999' }, false],
    ['no note', 'ana@demo.test', { mostrarCliente: 'FALSE' }, false],
  ])('refused: %s', async (_caso, email, filtro, deAdministrador) => {
    const { error, texto } = await imprimir(await sim.sesion(email), filtro, deAdministrador);
    expect(texto).toBeUndefined();
    expect(error).toMatch(/nota de gastos/);
  });

  test('the administrator prints it in the administrator’s mode', async () => {
    const { texto } = await imprimir(await sim.sesion('admin@demo.test'), NOTA, true);
    expect(lineasDe(texto)).toContain('A liquidar 48,50');
  });
});
