// The image editor, its panel and the PDF viewer in a real browser: turning and cropping by dragging the
// handles, the full-resolution result read back pixel by pixel, the reduction before an upload, what the
// server receives and answers, and files that are no image at all.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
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
