// The image editor, its panel and the PDF viewer in a real browser: turning and cropping by dragging the
// handles, the full-resolution result read back pixel by pixel, the reduction before an upload, what the
// server receives and answers, and files that are no image at all.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PDFDocument, PDFHexString, PDFName, PDFString, StandardFonts } from 'pdf-lib';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/visores.html';
const enEscritorio = (fn) => conPagina(fn, { ruta: RUTA });

const ROJO = [255, 0, 0, 255];
const VERDE = [0, 255, 0, 255];
const AZUL = [0, 0, 255, 255];
const BLANCO = [255, 255, 255, 255];

/** Colours compared with a little room for resampling and encoding. */
function mismosColores(leidos, esperados) {
  const cerca = leidos.every((p, i) => p.every((v, k) => Math.abs(v - esperados[i][k]) <= 24));
  assert.ok(cerca, `${JSON.stringify(leidos)} ≉ ${JSON.stringify(esperados)}`);
}

/** Drags the canvas from one point to another, both in preview pixels. */
async function arrastrar(pagina, desde, hasta) {
  const caja = await pagina.evaluate(() => {
    const c = document.getElementById('editor').shadowRoot.querySelector('canvas');
    return { ...c.getBoundingClientRect().toJSON(), w: c.width, h: c.height };
  });
  const enPantalla = ([x, y]) => [
    caja.left + (x * caja.width) / caja.w,
    caja.top + (y * caja.height) / caja.h,
  ];
  await pagina.mouse.move(...enPantalla(desde));
  await pagina.mouse.down();
  await pagina.mouse.move(...enPantalla(hasta), { steps: 5 });
  await pagina.mouse.up();
}

/** The editor's result, its size and the pixels at those points. */
const resultado = (pagina, puntos) =>
  pagina.evaluate(async (p) => {
    const blob = await document.getElementById('editor').aplicarResultadoBlob();
    return window.prueba.leerImagen(blob, p);
  }, puntos);

describe('kelo-image_editor', () => {
  test('a quarter turn and a rectangle dragged on the preview give that crop at full resolution', () =>
    enEscritorio(async (pagina) => {
      await pagina.evaluate(async () => {
        const e = await window.prueba.editor(400, 400);
        await e.loadImage(await window.prueba.cuadrantes(800, 400));
        e.applyGiro(90);
        e.setCropMode(window.prueba.KeloCropMode.RECT);
        await e.updateComplete;
      });
      // the preview is 200 × 400 (half the turned 400 × 800): the top-left handle starts at (16, 16)
      await arrastrar(pagina, [16, 16], [50, 100]);
      const puntos = await pagina.evaluate(() => document.getElementById('editor').cropPoints);
      assert.deepEqual(
        puntos.map((p) => [Math.round(p.x), Math.round(p.y)]),
        [
          [50, 100],
          [184, 384],
          [184, 100],
          [50, 384],
        ],
      );
      // 134 × 284 preview pixels, twice that in the output; turned clockwise, blue is now top left
      const salida = await resultado(pagina, [
        [5, 5],
        [263, 5],
        [263, 563],
        [5, 563],
      ]);
      assert.deepEqual([salida.ancho, salida.alto, salida.tipo], [268, 568, 'image/png']);
      mismosColores(salida.pixeles, [AZUL, ROJO, VERDE, BLANCO]);
    }));

  test('a perspective crop straightens a trapezoid to its longer edges', () =>
    enEscritorio(async (pagina) => {
      await pagina.evaluate(async () => {
        const e = await window.prueba.editor(400, 400);
        await e.loadImage(await window.prueba.cuadrantes(400, 400));
        e.setCropMode(window.prueba.KeloCropMode.QUAD);
        await e.updateComplete;
      });
      // preview 400 × 400 at full size: pull the top corners in, the bottom ones stay at 16 and 384
      await arrastrar(pagina, [16, 16], [116, 16]);
      await arrastrar(pagina, [384, 16], [284, 16]);
      const salida = await resultado(pagina, [
        [20, 20],
        [347, 20],
        [347, 347],
        [20, 347],
      ]);
      assert.equal(salida.ancho, 368);
      assert.equal(salida.alto, Math.round(Math.hypot(100, 368)));
      mismosColores(salida.pixeles, [ROJO, VERDE, BLANCO, AZUL]);
    }));

  test('without a crop the result is the whole image, brightened, at full resolution', () =>
    enEscritorio(async (pagina) => {
      const salida = await pagina.evaluate(async () => {
        const e = await window.prueba.editor(200, 200);
        await e.loadImage(await window.prueba.cuadrantes(600, 300));
        e.applyBrillo(-100);
        return window.prueba.leerImagen(await e.aplicarResultadoBlob(), [[10, 10]]);
      });
      assert.deepEqual([salida.ancho, salida.alto], [600, 300]);
      mismosColores(salida.pixeles, [[155, 0, 0, 255]]);
    }));
});

describe('reducing an image', () => {
  test('a large photo fits the sides and the byte limit, as a JPEG of the same name', () =>
    enEscritorio(async (pagina) => {
      const { antes, despues } = await pagina.evaluate(async () => {
        const foto = await window.prueba.fotoGrande(3000, 2000);
        const reducida = await window.prueba.KeloImageEditor.resizeImageFile(foto, 1024, 1024, 300_000);
        return {
          antes: foto.size,
          despues: { nombre: reducida.name, ...(await window.prueba.leerImagen(reducida)) },
        };
      });
      assert.ok(antes > 3_000_000, `the fixture has ${antes} bytes`);
      assert.equal(despues.nombre, 'foto.jpg');
      assert.equal(despues.tipo, 'image/jpeg');
      assert.ok(despues.bytes <= 300_000, `${despues.bytes} bytes`);
      assert.ok(despues.ancho <= 1024 && despues.alto <= 683, `${despues.ancho} × ${despues.alto}`);
      assert.equal(Math.round((despues.ancho / despues.alto) * 10), 15);
    }));

  test('a limit no quality or size down to 320 pixels meets fails with its message', () =>
    enEscritorio(async (pagina) => {
      const mensaje = await pagina.evaluate(async () => {
        const foto = await window.prueba.fotoGrande(800, 800);
        return window.prueba.KeloImageEditor.resizeImageFile(foto, 1024, 1024, 2_000).then(
          () => 'reduced',
          (e) => e.message,
        );
      });
      assert.equal(mensaje, 'The image could not be reduced to the maximum size given');
    }));
});

describe('kelo-image_editor_panel', () => {
  const SUBIDA = { url: '/subida', parametros: { idParte: '42', tipo: 'RECIBO' } };

  /** Answers uploads with `cuerpo` and keeps what each request sent: its fields in order, files as bytes. */
  async function servidor(pagina, cuerpo = 'true', estado = 200, tipo = 'text/plain') {
    const recibidas = [];
    await pagina.route('**/subida', async (ruta) => {
      const peticion = ruta.request();
      const formulario = await new globalThis.Response(peticion.postDataBuffer(), {
        headers: { 'content-type': peticion.headers()['content-type'] },
      }).formData();
      const campos = [];
      for (const [nombre, valor] of formulario) {
        campos.push(
          typeof valor === 'string'
            ? [nombre, valor]
            : [
                nombre,
                {
                  nombre: valor.name,
                  tipo: valor.type,
                  bytes: [...new Uint8Array(await valor.arrayBuffer())],
                },
              ],
        );
      }
      recibidas.push({ metodo: peticion.method(), campos });
      await ruta.fulfill({ status: estado, contentType: tipo, body: cuerpo });
    });
    return recibidas;
  }

  /** Opens the panel on a fixture made by `fixture` (a page expression); answers the handle of its result. */
  async function abrir(pagina, modo, fixture, destino = SUBIDA, limites = undefined) {
    const estado = await pagina.evaluateHandle(
      async ([m, f, d, l]) => {
        const p = window.prueba;
        const archivo = await new Function('prueba', `return ${f}`)(p);
        const estado = p.iniciar(() =>
          p.KeloImageEditorPanel.show(
            'Receipt',
            p.KeloImageEditorMode[m],
            d,
            undefined,
            archivo,
            'recibo.png',
            l,
          ),
        );
        await p.panel().whenLoaded();
        return estado;
      },
      [modo, fixture, destino, limites],
    );
    return async () => {
      await pagina.waitForFunction((e) => e.respondido, estado);
      return (await estado.jsonValue()).valor;
    };
  }

  /** Size and pixels of an uploaded file's bytes, decoded by the page. */
  const decodificar = (pagina, archivo, puntos = []) =>
    pagina.evaluate(
      ([a, p]) => window.prueba.leerImagen(new window.Blob([new Uint8Array(a.bytes)], { type: a.tipo }), p),
      [archivo, puntos],
    );
  const ventanas = (pagina) => pagina.evaluate(() => window.prueba.escritorio.openedWindows.length);
  const boton = (pagina, clase) => pagina.locator(`kelo-image_editor_panel kelo-image_button.${clase}`);

  test('accepting a large photo uploads it reduced, in one file part and then the fields, and closes with OK', () =>
    enEscritorio(async (pagina) => {
      const recibidas = await servidor(pagina, '{"codigo":100,"mensaje":""}', 200, 'application/json');
      const respuesta = await abrir(pagina, 'DISPLAY_EDIT_ENABLE', 'prueba.fotoGrande(3000, 2000)');
      await boton(pagina, 'accept').click();
      assert.equal(await respuesta(), 'OK');
      assert.equal(recibidas.length, 1);
      const [{ metodo, campos }] = recibidas;
      assert.equal(metodo, 'POST');
      assert.deepEqual(
        campos.map(([nombre]) => nombre),
        ['foto.jpg', 'idParte', 'tipo'],
      );
      assert.deepEqual(campos.slice(1), [
        ['idParte', '42'],
        ['tipo', 'RECIBO'],
      ]);
      const subida = await decodificar(pagina, campos[0][1]);
      assert.deepEqual([subida.ancho, subida.alto, subida.tipo], [1024, 683, 'image/jpeg']);
      assert.equal(await ventanas(pagina), 0);
    }));

  test('an edited image is uploaded as the turned result under the proposed name', () =>
    enEscritorio(async (pagina) => {
      const recibidas = await servidor(pagina);
      const respuesta = await abrir(pagina, 'DISPLAY_EDIT_ENABLE', 'prueba.cuadrantes(800, 400)');
      await boton(pagina, 'edit').click();
      await pagina.locator('kelo-image_editor canvas').waitFor();
      await boton(pagina, 'rotate-right').click();
      await boton(pagina, 'accept').click();
      assert.equal(await respuesta(), 'OK');
      const [nombre, archivo] = recibidas[0].campos[0];
      assert.equal(nombre, 'recibo.png');
      const subida = await decodificar(pagina, archivo, [
        [10, 10],
        [390, 10],
      ]);
      assert.deepEqual([subida.ancho, subida.alto], [400, 800]);
      mismosColores(subida.pixeles, [AZUL, ROJO]);
    }));

  test('the slider drives one adjustment at a time, the two crops exclude each other, reset ends all; download saves the result', () =>
    enEscritorio(async (pagina) => {
      await abrir(pagina, 'EDITING', 'prueba.cuadrantes(400, 200)');
      await pagina.locator('kelo-image_editor canvas').waitFor();
      const herramienta = (clase) => pagina.locator(`kelo-image_editor_panel kelo-toggle_button.${clase}`);
      const estado = () =>
        pagina.evaluate(() => {
          const panel = window.prueba.panel().shadowRoot;
          const editor = panel.querySelector('kelo-image_editor');
          const activas = [...panel.querySelectorAll('kelo-toggle_button[active]')].map((b) => b.className);
          return {
            activas,
            deslizador: panel.querySelector('.slider')?.innerText.replace(/\s+/g, ' ').trim() ?? null,
            brillo: editor.getBrillo(),
            contraste: editor.getContraste(),
            recorte: editor.cropMode ?? null,
          };
        });
      const deslizar = (valor) =>
        pagina.evaluate((v) => {
          const slider = window.prueba.panel().shadowRoot.querySelector('kelo-slider');
          slider.dispatchEvent(new window.CustomEvent('kelo-value_change', { detail: { value: v } }));
        }, valor);

      await herramienta('brightness').click();
      await deslizar(40);
      await herramienta('contrast').click();
      await deslizar(-25);
      await herramienta('crop').click();
      await herramienta('perspective').click();
      assert.deepEqual(await estado(), {
        activas: ['contrast', 'perspective'],
        deslizador: 'Contrast -25',
        brillo: 40,
        contraste: -25,
        recorte: 'QUAD',
      });
      await herramienta('brightness').click();
      assert.equal((await estado()).deslizador, 'Brightness 40');
      await boton(pagina, 'reset').click();
      assert.deepEqual(await estado(), {
        activas: [],
        deslizador: null,
        brillo: 0,
        contraste: 0,
        recorte: null,
      });

      const descarga = pagina.waitForEvent('download');
      await boton(pagina, 'download').click();
      assert.equal((await descarga).suggestedFilename(), 'cuadrantes.png');
    }));

  for (const [caso, cuerpo, estado, tipo, motivo] of [
    ['a "false"', 'false', 200, 'text/plain', 'The server did not accept the file.'],
    [
      'a failing result code',
      '{"codigo":207,"mensaje":"Parte bloqueado"}',
      200,
      'application/json',
      '207: Parte bloqueado',
    ],
    [
      'an HTML error page',
      '<html><body><h1>502 Bad Gateway</h1></body></html>',
      502,
      'text/html',
      'The server answered with HTTP code 502.',
    ],
  ]) {
    test(`${caso} from the server is a failure that says why and keeps the panel open`, () =>
      enEscritorio(async (pagina) => {
        const recibidas = await servidor(pagina, cuerpo, estado, tipo);
        await abrir(pagina, 'DISPLAY_ONLY', 'prueba.cuadrantes(100, 100)');
        await boton(pagina, 'accept').click();
        const texto = await pagina.locator('kelo-messagebox_panel .text').innerText();
        assert.ok(texto.includes('Something went wrong') && texto.includes(motivo), JSON.stringify(texto));
        assert.ok(!texto.includes('<'), texto);
        assert.equal(recibidas.length, 1);
        await pagina.locator('kelo-messagebox_panel kelo-button').click();
        assert.equal(await ventanas(pagina), 1);
        assert.equal(await boton(pagina, 'accept').getAttribute('disabled'), null);
      }));
  }

  const PNG_ENORME = `(() => {
    const b = new Uint8Array(33 + 12);
    b.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 73, 72, 68, 82]);
    new DataView(b.buffer).setUint32(16, 10000);
    new DataView(b.buffer).setUint32(20, 10000);
    b.set([8, 6, 0, 0, 0], 24);
    b.set([0, 0, 0, 0, 73, 69, 78, 68], 37);
    return new File([b], 'enorme.png', { type: 'image/png' });
  })()`;
  for (const [caso, fixture, mensaje] of [
    [
      'a text file',
      "new File(['not a picture'], 'nota.png', { type: 'image/png' })",
      'The selected file is not an image.',
    ],
    ['an empty file', "new File([], 'vacio.jpg', { type: 'image/jpeg' })", 'The file is empty.'],
    [
      'a truncated JPEG',
      "prueba.fotoGrande(600, 400).then((f) => new File([f.slice(0, f.size / 2)], 'cortada.jpg', { type: 'image/jpeg' }))",
      'The image is incomplete or damaged.',
    ],
    [
      'a 10,000 × 10,000 image',
      PNG_ENORME,
      'The image is too large (10000 × 10000 pixels; at most 64 megapixels).',
    ],
  ]) {
    test(`${caso} is named in the panel, and accepting closes it with nothing sent`, () =>
      enEscritorio(async (pagina) => {
        const recibidas = await servidor(pagina);
        const respuesta = await abrir(pagina, 'DISPLAY_EDIT_ENABLE', fixture);
        assert.equal(await pagina.locator('kelo-image_editor_panel [role=alert]').innerText(), mensaje);
        await boton(pagina, 'accept').click();
        assert.equal(await respuesta(), undefined);
        assert.equal(recibidas.length, 0);
      }));
  }

  test('without a file the image comes from the download target, posted with its fields', () =>
    enEscritorio(async (pagina) => {
      const png = await pagina.evaluate(async () => [
        ...new Uint8Array(await (await window.prueba.cuadrantes(60, 40)).arrayBuffer()),
      ]);
      const pedidas = [];
      await pagina.route('**/imagen', async (ruta) => {
        pedidas.push(ruta.request().postDataBuffer().toString('latin1'));
        const html = pedidas.length > 1;
        await ruta.fulfill({
          contentType: html ? 'text/html' : 'image/png',
          body: html ? '<html>Login</html>' : Buffer.from(png),
        });
      });
      const abrirDescarga = () =>
        pagina.evaluate(async () => {
          const p = window.prueba;
          const destino = { url: '/imagen', parametros: { id: 'R-9' } };
          void p.KeloImageEditorPanel.show('Receipt', p.KeloImageEditorMode.DISPLAY_ONLY, undefined, destino);
          await p.panel().whenLoaded();
        });
      await abrirDescarga();
      const img = pagina.locator('kelo-image_editor_panel img').last();
      await pagina.waitForFunction(
        () =>
          [...document.querySelectorAll('kelo-image_editor_panel')].at(-1).shadowRoot.querySelector('img')
            ?.complete,
      );
      assert.equal(await img.evaluate((i) => i.naturalWidth), 60);
      assert.ok(pedidas[0].includes('name="id"') && pedidas[0].includes('R-9'), pedidas[0]);
      await abrirDescarga();
      assert.equal(
        await pagina.locator('kelo-image_editor_panel [role=alert]').last().innerText(),
        'The downloaded resource is not an image.',
      );
    }));
});

describe('kelo-pdf_viewer', () => {
  /** A document of pages of those widths (in points), each 300 points high and naming its number. */
  async function documento(anchos, preparar = () => {}) {
    const pdf = await PDFDocument.create();
    const letra = await pdf.embedFont(StandardFonts.Helvetica);
    anchos.forEach((ancho, i) =>
      pdf.addPage([ancho, 300]).drawText(`Page ${i + 1}`, { x: 20, y: 250, font: letra }),
    );
    preparar(pdf);
    return [...(await pdf.save())];
  }
  /** The bar's state, once the canvas shows the width expected (when one is). */
  const barra = async (pagina, ancho) => {
    if (ancho) {
      await pagina.waitForFunction(
        (a) =>
          [...document.querySelectorAll('kelo-pdf_viewer')].at(-1).shadowRoot.querySelector('canvas')?.style
            .width === a,
        ancho,
        { timeout: 5000 },
      );
    }
    return pagina.evaluate(() => {
      const visor = [...document.querySelectorAll('kelo-pdf_viewer')].at(-1).shadowRoot;
      const boton = (c) => visor.querySelector(`kelo-button.${c}`).hasAttribute('disabled');
      return {
        texto: visor.querySelector('.page').textContent.replace(/\s+/g, ' ').trim(),
        anterior: boton('previous'),
        siguiente: boton('next'),
        ancho: visor.querySelector('canvas')?.style.width,
      };
    });
  };
  const pulsar = (pagina, clase) => pagina.locator(`kelo-pdf_viewer kelo-button.${clase}`).last().click();
  const error = (pagina) => pagina.locator('kelo-pdf_viewer [role=alert]').last().innerText();

  test('the library and its worker load with the first viewer; its pages are turned and zoomed', () =>
    enEscritorio(async (pagina) => {
      const pedidos = [];
      pagina.on('request', (r) => pedidos.push(r.url()));
      const antes = await pagina.evaluate(() =>
        window.performance.getEntriesByType('resource').map((e) => e.name),
      );
      assert.deepEqual(
        antes.filter((n) => n.includes('pdfjs')),
        [],
      );
      await pagina.evaluate((d) => window.prueba.abrirPdf(d), await documento([200, 300, 400]));
      assert.ok(
        pedidos.some((u) => /pdfjs-dist.*pdf\.worker/.test(u)),
        pedidos.join('\n'),
      );
      assert.ok(
        pedidos.some((u) => /pdfjs-dist.*build_pdf|pdfjs-dist\/legacy\/build\/pdf\.mjs/.test(u)),
        pedidos.join('\n'),
      );
      // page 1 at 1.5 times its 200 points
      assert.deepEqual(await barra(pagina, '300px'), {
        texto: 'Page 1 of 3',
        anterior: true,
        siguiente: false,
        ancho: '300px',
      });
      await pulsar(pagina, 'next');
      await pulsar(pagina, 'next');
      assert.deepEqual(await barra(pagina, '600px'), {
        texto: 'Page 3 of 3',
        anterior: false,
        siguiente: true,
        ancho: '600px',
      });
      await pulsar(pagina, 'previous');
      assert.equal((await barra(pagina, '450px')).ancho, '450px');
      for (let i = 0; i < 6; i++) await pulsar(pagina, 'zoom-out');
      assert.equal((await barra(pagina, '150px')).ancho, '150px');
      await pulsar(pagina, 'zoom-in');
      assert.equal((await barra(pagina, '225px')).ancho, '225px');
    }));

  test('a document that carries scripts to run on opening runs none of them', () =>
    enEscritorio(async (pagina) => {
      const dialogos = [];
      pagina.on('dialog', (d) => {
        dialogos.push(d.message());
        void d.dismiss();
      });
      const pedidos = [];
      pagina.on('request', (r) => pedidos.push(r.url()));
      const guion = "app.alert('from the document'); this.print();";
      const datos = await documento([300], (pdf) => {
        pdf.addJavaScript('abrir', guion);
        const accion = pdf.context.obj({ Type: 'Action', S: 'JavaScript', JS: PDFString.of(guion) });
        pdf.catalog.set(PDFName.of('OpenAction'), pdf.context.register(accion));
      });
      await pagina.evaluate((d) => window.prueba.abrirPdf(d), datos);
      assert.equal((await barra(pagina)).texto, 'Page 1 of 1');
      await new Promise((r) => setTimeout(r, 500));
      assert.deepEqual(dialogos, []);
      assert.deepEqual(
        pedidos.filter((u) => u.includes('sandbox')),
        [],
      );
    }));

  test('a local file is read and shown like data', () =>
    enEscritorio(async (pagina) => {
      await pagina.evaluate((d) => window.prueba.abrirPdf(d, true), await documento([250, 250]));
      assert.deepEqual(await barra(pagina, '375px'), {
        texto: 'Page 1 of 2',
        anterior: true,
        siguiente: false,
        ancho: '375px',
      });
    }));

  test('a document from an address comes through the framework fetch; a refused address is an error', () =>
    enEscritorio(async (pagina) => {
      const datos = Buffer.from(await documento([100]));
      await pagina.route('**/documentos/**', (ruta) =>
        ruta.request().url().endsWith('bueno.pdf')
          ? ruta.fulfill({ contentType: 'application/pdf', body: datos })
          : ruta.fulfill({ status: 404, contentType: 'text/html', body: '<html><h1>Not Found</h1></html>' }),
      );
      await pagina.evaluate(() => window.prueba.abrirPdf('/documentos/bueno.pdf'));
      assert.equal((await barra(pagina, '150px')).ancho, '150px');
      await pagina.evaluate(() => window.prueba.abrirPdf('/documentos/falta.pdf'));
      assert.equal(await error(pagina), 'Error: The server answered with HTTP code 404.');
    }));

  const cifrado = (pdf) => {
    const hex = (b) => PDFHexString.of(b.repeat(32));
    const cifra = pdf.context.obj({ Filter: 'Standard', V: 1, R: 2, O: hex('01'), U: hex('02'), P: -4 });
    pdf.context.trailerInfo.Encrypt = pdf.context.register(cifra);
    pdf.context.trailerInfo.ID = pdf.context.obj([
      PDFHexString.of('ab'.repeat(16)),
      PDFHexString.of('ab'.repeat(16)),
    ]);
  };
  for (const [caso, datos, mensaje] of [
    [
      'an encrypted document',
      () => documento([300], cifrado),
      'Error: The PDF document is password-protected.',
    ],
    [
      'a damaged document',
      () => [...Buffer.from('%PDF-1.7\n1 0 obj << /Type /Catalog /Pages 9 0 R >>\nstartxref 999999\n%%EOF')],
      'Error: The file is not a valid PDF or is damaged.',
    ],
    ['an empty file', () => [], 'Error: The file is empty.'],
  ]) {
    test(`${caso} is named in place of the page, with the bar disabled`, () =>
      enEscritorio(async (pagina) => {
        await pagina.evaluate((d) => window.prueba.abrirPdf(d), await datos());
        assert.equal(await error(pagina), mensaje);
        assert.deepEqual(await barra(pagina), {
          texto: 'Page 0 of 0',
          anterior: true,
          siguiente: true,
          ancho: undefined,
        });
      }));
  }
});
