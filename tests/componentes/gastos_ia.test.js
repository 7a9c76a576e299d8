// The AI reading of receipts in the expense notes panel, in a real browser over the service simulator and
// its AI stand-in (fixed readings by file name): the receipts chosen become lines of the note with the
// read values and their receipts stored; a new note is saved first; too many or too large files and an
// answer cut midway are refused with a message and the note left as it was. A stored note prints as a PDF.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/gastos.html';
// after the dates the stand-in reads from the receipts (2 to 4 March)
const RELOJ = '2026-03-10T08:00:00Z';

async function conPanel(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('ana@demo.test');
    await pagina.evaluate(async (reloj) => {
      await window.prueba.iniciar(reloj);
      window.prueba.usarIA();
      await window.prueba.abrirNotas();
    }, RELOJ);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const panel = (p) => p.locator('quorvia-panel_notas_gastos');
const fila = (p, texto) => panel(p).locator('kelo-list .row', { hasText: texto });
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, resultado) => caja(p).locator(`kelo-button[data-result="${resultado}"]`).click();
const lineas = (p, id) =>
  p.evaluate(async (id) => {
    const detalles = await window.prueba.ServicioNotaGastos.getDetallesNotaGastos(id);
    return detalles.sort((a, b) => a.idDetalle - b.idDetalle);
  }, id);
const nombreJustificante = (p, idDetalle) =>
  p.evaluate(
    async (id) => (await window.prueba.ServicioJustificantesGastos.getInfoJustificanteDetalle(id))?.nombre,
    idDetalle,
  );
const preguntasIA = (red) => red.peticiones.filter((x) => x.ruta.includes('/preguntar_con_contexto')).length;

const PDF = Buffer.from('%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n');
const PNG = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0]);
const pdf = (name, buffer = PDF) => ({ name, mimeType: 'application/pdf', buffer });

/** Chooses the files in the picker the reading's button opens. */
async function elegir(p, archivos) {
  const selector = p.waitForEvent('filechooser');
  await panel(p).locator('#btnLeerIA').click();
  await (await selector).setFiles(archivos);
}

/** Waits for the message box and answers it, giving back its text. */
async function contestar(p, resultado) {
  await caja(p).waitFor();
  const texto = await textoCaja(p);
  await responder(p, resultado);
  await caja(p).waitFor({ state: 'detached' });
  return texto;
}

describe('reading receipts with the AI', () => {
  test('three receipts become three lines of the draft with the read values; the PDFs are stored as their receipts', () =>
    conPanel(async (p, red) => {
      await fila(p, 'Visita de obra').click();
      await p.waitForFunction(() => window.prueba.filas().length === 2);
      await elegir(p, [
        pdf('taxi.pdf'),
        pdf('coche.pdf'),
        { name: 'hotel.jpg', mimeType: 'image/png', buffer: PNG },
      ]);
      assert.match(await contestar(p, 'YES'), /Se han encontrado 3 detalles/);
      // the photograph would open in the image editor: the user says it is not this line's
      assert.match(
        await contestar(p, 'NO'),
        /Identifique la posición del justificante:\n.* - Hotel Bilb - 198,00/,
      );
      await p.waitForFunction(() => window.prueba.filas().length === 5);

      const nuevas = (await lineas(p, 1)).slice(2);
      assert.deepEqual(
        nuevas.map((l) => [
          l.tipo,
          l.descripcion,
          l.importe,
          l.distancia,
          l.costeUd,
          l.medioPago,
          l.repercutible,
        ]),
        [
          ['TRANSPORTE', 'Taxi al aeropuerto', 23.4, 0, 0, 'TARJETA_EMPRESA', true],
          ['KILOMETRAJE', 'Visita a obra', 0, 120, 0.26, 'EFECTIVO', false],
          ['ALOJAMIENTO', 'Hotel Bilbao, 2 noches', 198, 0, 0, 'EFECTIVO', false],
        ],
      );
      // charged to the cost centre of the note's last line
      assert.deepEqual(
        nuevas.map((l) => l.idCentroCoste),
        [1, 1, 1],
      );
      assert.deepEqual(
        nuevas.map((l) => l.tieneJustificante),
        [true, true, false],
      );
      assert.equal(await nombreJustificante(p, nuevas[0].idDetalle), 'taxi.pdf');
      assert.equal(await nombreJustificante(p, nuevas[1].idDetalle), 'coche.pdf');
      assert.equal(preguntasIA(red), 1);
      // the note's totals follow its new lines: 48.50 + 23.40 + 120 km × 0.26 + 198
      await p.waitForFunction(async () => {
        const notas = await window.prueba.ServicioNotaGastos.getNotasGastos({
          idPersonal: 2,
          idCentroTrabajo: 0,
          soloSiAccionRequerida: false,
        });
        return notas.find((n) => n.idNotaGastos === 1).total === 301.1;
      });
      assert.equal(await panel(p).locator('#total').textContent(), '301,10');
    }));

  test('from a new note: the note is saved first with its own description, then the line read goes in', () =>
    conPanel(async (p) => {
      await panel(p).locator('#btnNuevo').click();
      await elegir(p, [pdf('factura.pdf')]);
      await p.waitForFunction(() => window.prueba.filas().length === 1);
      const id = await p.evaluate(() => window.prueba.panel().idSeleccionada);
      assert.ok(id > 0);
      assert.equal(
        await panel(p)
          .locator('#descripcionNota')
          .evaluate((e) => e.value),
        '(Nueva nota con IA)',
      );
      const [linea] = await lineas(p, id);
      assert.deepEqual(
        [linea.tipo, linea.descripcion, linea.importe, linea.tieneJustificante],
        ['OTROS', 'factura.pdf', 10, true],
      );
    }));

  test('too many files, too many megabytes, an answer cut midway or of another shape are told; the note keeps its lines', () =>
    conPanel(async (p, red) => {
      await fila(p, 'Visita de obra').click();
      await p.waitForFunction(() => window.prueba.filas().length === 2);
      const cinco = Buffer.alloc(5 * 1024 * 1024, 0x20);
      const casos = [
        ['six files', Array.from({ length: 6 }, (_, i) => pdf(`r${i}.pdf`)), /más de 5/],
        ['five of 5 MB', Array.from({ length: 5 }, (_, i) => pdf(`r${i}.pdf`, cinco)), /20 MB/],
        [
          'a text file',
          [{ name: 'nota.txt', mimeType: 'text/plain', buffer: Buffer.from('x') }],
          /PDF o imágenes/,
        ],
      ];
      for (const [caso, archivos, mensaje] of casos) {
        await elegir(p, archivos);
        assert.match(await contestar(p, 'OK'), mensaje, caso);
      }
      assert.equal(preguntasIA(red), 0, 'nothing is sent to the AI');

      await fetch(`${red.url}/__sim/ia`, {
        method: 'POST',
        headers: { 'content-type': 'application/json' },
        body: JSON.stringify({ cortes: 1 }),
      });
      await elegir(p, [pdf('taxi.pdf')]);
      assert.match(await contestar(p, 'OK'), /No se ha podido procesar la solicitud\.\n.+/);
      assert.equal(preguntasIA(red), 1);

      // an answer of another shape than a list of expenses reads as nothing read
      red.forzar('/yq_varnokia/preguntar_con_contexto', {
        cabeceras: [['content-type', 'application/json']],
        cuerpo: JSON.stringify({ mensaje: JSON.stringify({ respuesta: 'Sin gastos' }) }),
      });
      await elegir(p, [pdf('taxi.pdf')]);
      assert.equal(await contestar(p, 'OK'), 'No se ha podido procesar la solicitud');
      assert.equal(preguntasIA(red), 2);
      assert.equal((await lineas(p, 1)).length, 2);
      assert.equal(await p.evaluate(() => window.prueba.filas().length), 2);
    }));
});

describe('printing a note', () => {
  test('the stored note as a PDF of its lines and totals, saved through the downloader and read back', () =>
    conPanel(async (p) => {
      assert.equal(
        await panel(p).locator('kelo-button.imprimir[data-formato="PDF"]').getAttribute('disabled'),
        '',
      );
      await fila(p, 'Visita de obra').click();
      await p.waitForFunction(() => window.prueba.filas().length === 2);
      await panel(p).locator('#abrirTrasGenerar').click();
      await panel(p).locator('kelo-button.imprimir[data-formato="PDF"]').click();
      await p.waitForFunction(() => window.prueba.archivos().length > 0, null, { timeout: 20000 });
      const [archivo] = await p.evaluate(() => window.prueba.archivos());
      assert.match(archivo.path, /^\/descargas\/Nota de gastos [^/]+\.pdf$/);
      const texto = execFileSync('pdftotext', ['-layout', '-', '-'], {
        input: Buffer.from(archivo.data, 'base64'),
      }).toString('utf8');
      assert.match(texto, /Nota de gastos de Ana García Martín: Visita de obra en Villanueva de Gállego/);
      // ana shows the client of each cost centre
      assert.match(texto, /Comida en la obra\s+Ayuntamiento de Vil…\s+Pasarela peatonal so…\s+18,60/);
      assert.match(texto, /A liquidar\s+48,50/);
    }));
});
