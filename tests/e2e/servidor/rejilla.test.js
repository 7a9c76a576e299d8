// The time-sheet grid through the real binary against the service simulator on the development address:
// the panel bundled from its sources, run in a document of the program's origin, its requests through the
// host's fetch service and cookie jar, typed on through the driver's keyboard. The simulator's clock is
// Monday 2 March 2026, 09:00 in Madrid. With QUORVIA_CAPTURAS set to a folder, the grid is also captured
// there from the X display in the looks users choose.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { hasta, TECLAS } from '../soporte/programa.js';
import { enviarDesdeMovil } from '../soporte/movil.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let escritorio, programa, en, cerrar;

const RELOJ = '2026-03-02T08:00:00Z';
const SEMANA = ['2026-03-02', '2026-03-03', '2026-03-04', '2026-03-05', '2026-03-06'];

before(async () => {
  ({ escritorio, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaRejilla.js',
    'paginaRejilla',
    RELOJ,
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('reiniciar');
  await sinArranque(programa);
});

/** Ana's minutes of the week on a line, as the server has them. */
const semanaEnServidor = (combinacion) =>
  en(
    `const partes = await P.ServicioTiempos.getPartes(2, args[1][0], args[1].at(-1));
     return partes
       .filter((p) => [p.idCentroCoste, p.idActividad, p.idEtiqueta].join('|') === args[0])
       .map((p) => [p.fecha, p.duracion]);`,
    combinacion,
    SEMANA,
  );

describe('the time-sheet grid through the real host', () => {
  test('ana fills her week on a line by keyboard; after a reload the grid shows it', async () => {
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    await en("await P.enfocarCelda('1|3|1', args[0]);", SEMANA[0]);
    await programa.teclear(
      '8',
      TECLAS.TAB,
      '8',
      TECLAS.TAB,
      '7:30',
      TECLAS.TAB,
      '8',
      TECLAS.TAB,
      '6',
      TECLAS.TAB,
    );
    await en('await P.guardados();');
    const esperado = [
      [SEMANA[0], 480],
      [SEMANA[1], 480],
      [SEMANA[2], 450],
      [SEMANA[3], 480],
      [SEMANA[4], 360],
    ];
    await hasta(async () => (await semanaEnServidor('1|3|1')).length === 5, { que: 'the five entries' });
    assert.deepEqual(await semanaEnServidor('1|3|1'), esperado);

    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    const linea = (await en('return P.lineas();')).find((l) => l.clave === '1|3|1');
    assert.deepEqual(
      SEMANA.map((d) => [d, linea.minutos[d]]),
      esperado,
    );
  });

  test("javier, who corrects time sheets, opens ana's and corrects an entry; she sees it", async () => {
    await en(
      "await P.entrar('javier.ruiz@demo.test', args[0]); await P.supervisar(2, 'Ana García Martín');",
      RELOJ,
    );
    const lineas = await en('return P.lineas();');
    assert.equal(lineas.find((l) => l.clave === '1|3|1').minutos['2026-02-23'], 120);
    await en("await P.enfocarCelda('1|3|1', '2026-02-23');");
    // in his own format: hours with decimals
    await programa.teclear('1,5', TECLAS.TAB);
    await en('await P.guardados();');
    const leido = () =>
      en(`const [p] = (await P.ServicioTiempos.getPartes(2, '2026-02-23', '2026-02-23')).filter((p) => p.idCentroCoste === 1 && p.idActividad === 3);
          return p.duracion;`);
    await hasta(async () => (await leido()) === 90, { que: 'the corrected entry' });
    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    assert.equal((await en('return P.lineas();')).find((l) => l.clave === '1|3|1').minutos['2026-02-23'], 90);
  });

  test("a PDF receipt attached to one of ana's entries reaches the server and is listed in the detail", async () => {
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    const pdf =
      '%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj << /Type /Pages /Kids [] /Count 0 >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n';
    const r = await en(
      `const bloque = await P.abrirDetalle('1|3|1', '2026-02-23');
       const antes = bloque.shadowRoot.querySelector('.subir') !== null;
       await bloque.subir(new File([args[0]], 'ticket taxi.pdf', { type: 'application/pdf' }));
       await bloque.updateComplete;
       const nombre = bloque.shadowRoot.querySelector('.nombre')?.textContent;
       const lista = await P.ServicioTiempos.getJustificantesParteTiempo(bloque.idParteTiempo);
       return { antes, nombre, lista: lista.map((j) => [j.nombre, j.tamanio]) };`,
      pdf,
    );
    assert.deepEqual(r, { antes: true, nombre: 'ticket taxi.pdf', lista: [['ticket taxi.pdf', pdf.length]] });
  });

  test("a receipt sent from a phone through the detail's QR code appears in the open detail", async () => {
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    const url = await en(
      `const bloque = await P.abrirDetalle('1|3|1', '2026-02-23');
       bloque.shadowRoot.querySelector('.subirQR').click();
       return P.codigoQR(document.querySelector('quorvia-panel_detalle_parte'));`,
    );
    assert.match(url, /^https?:\/\/[^/]+\/QuorviaWeb\/restkelo\/core\/qr\/upload\/[\w-]+\/es\/ES$/);
    const pdf = '%PDF-1.4\n%%EOF\n';
    await enviarDesdeMovil(url, { bytes: pdf, tipo: 'application/pdf', nombre: 'ticket parking.pdf' });
    const r = await en(
      `const bloque = P.justificante();
       const hasta = Date.now() + 15000;
       while (!bloque.shadowRoot.querySelector('.nombre')) {
         if (Date.now() > hasta) throw new Error('sin justificante');
         await new Promise((r) => setTimeout(r, 100));
       }
       const capa = document.querySelector('quorvia-panel_detalle_parte').shadowRoot.querySelector('quorvia-subida_qr');
       const lista = await P.ServicioTiempos.getJustificantesParteTiempo(bloque.idParteTiempo);
       return {
         nombre: bloque.shadowRoot.querySelector('.nombre').textContent,
         capaVisible: capa.hasAttribute('visible'),
         lista: lista.map((j) => [j.nombre, j.tamanio]),
       };`,
    );
    assert.deepEqual(r, {
      nombre: 'ticket parking.pdf',
      capaVisible: false,
      lista: [['ticket parking.pdf', pdf.length]],
    });
  });

  test("a photo attached to one of ana's entries reaches the server reduced by the image editor", async () => {
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    const r = await en(
      `const bloque = await P.abrirDetalle('1|3|1', '2026-02-23');
       // a 2000 × 1500 photograph, under the upload limit as it is
       const lienzo = new OffscreenCanvas(2000, 1500);
       const g = lienzo.getContext('2d');
       const degradado = g.createLinearGradient(0, 0, 2000, 1500);
       degradado.addColorStop(0, '#1d4ed8');
       degradado.addColorStop(1, '#f59e0b');
       g.fillStyle = degradado;
       g.fillRect(0, 0, 2000, 1500);
       const foto = new File([await lienzo.convertToBlob({ type: 'image/jpeg', quality: 0.9 })], 'foto.jpg', {
         type: 'image/jpeg',
       });
       const subida = bloque.subir(foto);
       await P.aceptarEditorImagen();
       await subida;
       const [j] = (await P.ServicioTiempos.getJustificantesParteTiempo(bloque.idParteTiempo)).filter(
         (x) => x.nombre === 'foto.jpg',
       );
       return P.imagenJustificante(bloque.idParteTiempo, j.idJustificante);`,
    );
    assert.deepEqual(r, { ancho: 1024, alto: 768, jpeg: true });
  });

  test('the grid in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    await en("await P.entrar('ana@demo.test', args[0]);", RELOJ);
    for (const [nombre, aspecto] of [
      ['claro', {}],
      ['oscuro', { tema: 'DARK' }],
      ['texto_maximo', { tamanio: '24px' }],
      ['ingles_oscuro', { tema: 'DARK', lengua: 'en' }],
      ['aleman', { lengua: 'de' }],
    ]) {
      await en(
        `await P.aspecto(args[0]);
         await P.abrirTiempos();
         await new Promise((r) => setTimeout(r, 300));`,
        aspecto,
      );
      const capturar = (pantalla) =>
        execFileSync('import', ['-window', 'root', join(carpeta, `${pantalla}_${nombre}.png`)], {
          env: escritorio.env,
        });
      capturar('rejilla');
      await en(`await P.abrirDetalle('1|3|1', '2026-02-23'); await new Promise((r) => setTimeout(r, 300));`);
      capturar('detalle');
      await en(`P.justificante().shadowRoot.querySelector('.subirQR').click();
        await P.codigoQR(document.querySelector('quorvia-panel_detalle_parte'));`);
      capturar('detalle_qr');
      await en(`document.querySelector('quorvia-panel_detalle_parte').shadowRoot.querySelector('quorvia-subida_qr').click();
        document.querySelector('quorvia-panel_detalle_parte').owner.requestClose();
        const panel = P.panel();
        panel.shadowRoot.querySelector('kelo-button.opciones').click();
        await new Promise((r) => setTimeout(r, 500));`);
      capturar('opciones');
    }
  });
});
