// Runs page code bundled from the sources in a blank page of Chromium (Debian's, through playwright-core)
// and of the program's own web view (WebKitGTK, the real binary under a private X display, in a document
// of its origin where the shipped entry does not run), for benchmarks that measure the framework alike in
// both engines.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { empaquetar } from '../../tests/e2e/soporte/empaquetar.js';
import { iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { dejarArranque } from '../../tests/e2e/soporte/sinArranque.js';

async function enChromium(codigo, global, medir) {
  const ruta =
    process.env.QUORVIA_CHROMIUM ?? execFileSync('which', ['chromium'], { encoding: 'utf8' }).trim();
  const navegador = await chromium.launch({
    executablePath: ruta,
    args: ['--disable-gpu', '--no-first-run'],
  });
  try {
    const pagina = await (await navegador.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
    await pagina.setContent('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>');
    await pagina.addScriptTag({ content: `${codigo}; window.p = ${global}; p.iniciar();` });
    const ejecutar = (cuerpo) => pagina.evaluate(`(async () => { const p = window.p; ${cuerpo} })()`);
    return { motor: `Chromium ${navegador.version()}`, ...(await medir(ejecutar)) };
  } finally {
    await navegador.close();
  }
}

async function enVistaWeb(codigo, global, medir) {
  const escritorio = await crearEscritorio();
  const programa = await iniciarPrograma(escritorio);
  try {
    await dejarArranque(programa);
    const ejecutar = async (cuerpo) => {
      const r = await programa.ejecutar(
        `if (!window.p) { ${codigo}; window.p = ${global}; window.p.iniciar(); }
         const p = window.p; ${cuerpo}`,
      );
      if ('err' in r) throw new Error(r.err);
      return r.ok;
    };
    const motor = await ejecutar(
      `const m = navigator.userAgent.match(/AppleWebKit\\/([\\d.]+)/); return 'WebKitGTK web view (AppleWebKit ' + (m ? m[1] : '?') + ')';`,
    );
    return { motor, ...(await medir(ejecutar)) };
  } finally {
    await programa.cerrar();
    await escritorio.cerrar();
  }
}

/**
 * The results of `medir` (given a function that runs the body of an async function, with the bundle as
 * `p`) in each engine; an engine that cannot be measured is left out with a warning.
 */
export async function enMotores(entrada, global, medir) {
  const codigo = await empaquetar(entrada, global);
  const resultados = [];
  for (const [nombre, motor] of [
    ['Chromium', enChromium],
    ['the web view', enVistaWeb],
  ]) {
    try {
      resultados.push(await motor(codigo, global, medir));
    } catch (error) {
      console.warn(`${nombre} could not be measured: ${error.message}`);
    }
  }
  return resultados;
}
