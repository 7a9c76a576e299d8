// The receipts of a draft's lines in a real browser over the service simulator: a photograph of a PDF
// sent from a phone through the QR code reaches the line; it opens in the PDF viewer; a file from the
// computer replaces it after the question; it is deleted after another. Hiding the QR code abandons the
// wait without a message.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PDFDocument, StandardFonts } from 'pdf-lib';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/gastos.html';
const RELOJ = '2026-03-02T08:00:00Z';

async function conNota(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('ana@demo.test');
    await pagina.evaluate(async (reloj) => {
      await window.prueba.iniciar(reloj);
      await window.prueba.abrirNotas();
    }, RELOJ);
    await panel(pagina).locator('kelo-list .row', { hasText: 'Visita de obra' }).click();
    await pagina.waitForFunction(() => window.prueba.filas().length === 2);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const panel = (p) => p.locator('quorvia-panel_notas_gastos');
const caja = (p) => p.locator('kelo-messagebox_panel');
/** The receipt buttons of a line of the grid (the delete column comes first while editing). */
const botones = (p, fila) => panel(p).locator(`kelo-datagrid .row[data-row="${fila}"] .justificante`);
const lineas = (p) =>
  p.evaluate(async () =>
    (await window.prueba.ServicioNotaGastos.getDetallesNotaGastos(1)).sort(
      (a, b) => a.idDetalle - b.idDetalle,
    ),
  );
const nombreJustificante = (p, idDetalle) =>
  p.evaluate(
    async (id) => (await window.prueba.ServicioJustificantesGastos.getInfoJustificanteDetalle(id))?.nombre,
    idDetalle,
  );
const direccionQr = (p) =>
  p.waitForFunction(() => window.prueba.panel().renderRoot.querySelector('quorvia-subida_qr')?.url || false);

async function pdf(texto) {
  const doc = await PDFDocument.create();
  const fuente = await doc.embedFont(StandardFonts.Helvetica);
  doc.addPage([300, 200]).drawText(texto, { x: 20, y: 100, size: 14, font: fuente });
  return Buffer.from(await doc.save());
}

/** The phone sends the file to the address the QR code holds. */
async function enviarDesdeMovil(red, direccion, nombre, cuerpo) {
  const token = /\/qr\/upload\/([^/]+)\//.exec(direccion)[1];
  const r = await fetch(`${red.url}/QuorviaWeb/restkelo/core/qr/upload/${token}`, {
    method: 'POST',
    headers: {
      'Content-Type': 'application/octet-stream',
      'Tipo-Archivo': 'application/pdf',
      'Nombre-Archivo': encodeURIComponent(nombre),
    },
    body: cuerpo,
  });
  assert.equal(r.status, 200);
}

describe("a line's receipt", () => {
  test('sent from a phone, opened in the viewer, replaced from the computer and deleted', () =>
    conNota(async (p, red) => {
      const [comida] = await lineas(p);
      assert.equal(comida.tieneJustificante, false);
      await botones(p, 0).locator('kelo-button.qr').click();
      const direccion = await (await direccionQr(p)).jsonValue();
      assert.match(direccion, /\/qr\/upload\/[^/]+\/es\/ES$/);
      await enviarDesdeMovil(red, direccion, 'ticket comida.pdf', await pdf('Ticket 18,60'));
      // the panel asks every two seconds; the file goes up as the line's receipt
      await p.waitForFunction(
        async (id) =>
          (await window.prueba.ServicioJustificantesGastos.getInfoJustificanteDetalle(id))?.nombre ===
          'ticket comida.pdf',
        comida.idDetalle,
        { timeout: 15000 },
      );
      await p.waitForFunction(
        () => !window.prueba.panel().renderRoot.querySelector('quorvia-subida_qr[visible]'),
      );

      await botones(p, 0).locator('kelo-button.abrir').click();
      await p.waitForFunction(() =>
        document.querySelector('kelo-pdf_viewer')?.shadowRoot.querySelector('canvas'),
      );
      await p.evaluate(() => document.querySelector('kelo-pdf_viewer').owner.close());

      // replacing asks first; the file chosen takes the place of the phone's
      const selector = p.waitForEvent('filechooser');
      await botones(p, 0).locator('kelo-button.subir').click();
      await caja(p).waitFor();
      assert.match(await caja(p).locator('.text').textContent(), /ya tiene un justificante/);
      await caja(p).locator('kelo-button[data-result="YES"]').click();
      await (
        await selector
      ).setFiles({ name: 'factura.pdf', mimeType: 'application/pdf', buffer: await pdf('Factura') });
      await p.waitForFunction(
        async (id) =>
          (await window.prueba.ServicioJustificantesGastos.getInfoJustificanteDetalle(id))?.nombre ===
          'factura.pdf',
        comida.idDetalle,
      );

      await botones(p, 0).locator('kelo-button.eliminarJustificante').click();
      await caja(p).waitFor();
      await caja(p).locator('kelo-button[data-result="YES"]').click();
      await p.waitForFunction(
        async (id) =>
          !(await window.prueba.ServicioNotaGastos.getDetallesNotaGastos(1)).find((d) => d.idDetalle === id)
            .tieneJustificante,
        comida.idDetalle,
      );
      assert.equal(await nombreJustificante(p, comida.idDetalle), undefined);
      await botones(p, 0).locator('kelo-button.abrir').waitFor({ state: 'detached' });
    }));

  test('a click on the QR code abandons the wait: no message, no receipt, and a late file is not taken', () =>
    conNota(async (p, red) => {
      const antes = (await lineas(p)).map((l) => l.tieneJustificante);
      await botones(p, 0).locator('kelo-button.qr').click();
      const direccion = await (await direccionQr(p)).jsonValue();
      await panel(p).locator('quorvia-subida_qr').click();
      await p.waitForFunction(
        () => !window.prueba.panel().renderRoot.querySelector('quorvia-subida_qr[visible]'),
      );
      await enviarDesdeMovil(red, direccion, 'tarde.pdf', await pdf('Tarde')).catch(() => undefined);
      await new Promise((r) => setTimeout(r, 2500));
      assert.equal(await caja(p).count(), 0);
      assert.deepEqual(
        (await lineas(p)).map((l) => l.tieneJustificante),
        antes,
      );
    }));
});
