// The clock-in groups screen on the editing base through the real binary against the service simulator
// on the development address: the screen bundled from its sources, run in a document of the program's
// origin, its requests through the host's fetch service and cookie jar. With QUORVIA_CAPTURAS set to a
// folder, the screen is also captured there (ImageMagick's import, from the X display) in the looks users choose (light and dark, the largest text,
// another language).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { hostEdicion } from '../soporte/hostEdicion.js';
import { hasta } from '../soporte/programa.js';

let host, en, programa, escritorio;

before(async () => {
  host = await hostEdicion('admin@demo.test');
  ({ en, programa, escritorio } = host);
});

after(() => host?.cerrar());

const nombresGrupos = () =>
  en('return (await P.ServicioFichaje.getConfiguracionesGrupoFichaje()).map((g) => g.nombre).sort();');

describe('clock-in groups through the real host', () => {
  test('the administrator creates a group typed on the keyboard; the list and the server have it', async () => {
    assert.deepEqual(
      await en('const p = await P.abrirGrupos(); return p.lista.getData().map((g) => g.nombre);'),
      ['Oficinas: fichaje presencial', 'Taller: registro manual'],
    );
    await en(`const p = P.grupos();
      p.renderRoot.querySelector('#btnNuevo').click();
      await p.updateComplete;
      p.renderRoot.querySelector('kelo-input_text#nombre').focus();`);
    await programa.teclear('Turno de noche');
    await en("P.grupos().renderRoot.querySelector('#btnGuardar').click();");
    await hasta(async () => (await nombresGrupos()).includes('Turno de noche'), { que: 'the new group' });
    assert.deepEqual(
      await en(
        'const p = P.grupos(); await p.updateComplete; return [p.getEstadoRuta() !== "", p.existenCambios()];',
      ),
      [true, false],
    );
    assert.deepEqual(await en('return P.grupos().lista.getData().map((g) => g.nombre);'), [
      'Oficinas: fichaje presencial',
      'Taller: registro manual',
      'Turno de noche',
    ]);
  });

  test('ana is put in the new group through her settings, with notifications off', async () => {
    const r = await en(`const p = await P.abrirUsuarios();
      const ana = p.lista.getData().find((u) => u.email === 'ana@demo.test');
      p.lista.setSelectedValue(ana.idPersonal);
      await p.updateComplete;
      const grupos = await P.ServicioFichaje.getGruposFichaje();
      const nuevo = grupos.find((g) => g.nombre === 'Turno de noche');
      p.renderRoot.querySelector('#grupo').setValue(nuevo.idGrupo);
      await p.updateComplete;
      const notificaciones = p.renderRoot.querySelector('kelo-switch#notificaciones');
      if (notificaciones.checked) notificaciones.click();
      await p.updateComplete;
      p.renderRoot.querySelector('#btnGuardar').click();
      return { idPersonal: ana.idPersonal, idGrupo: nuevo.idGrupo };`);
    await hasta(
      async () => {
        const c = await en(
          'return await P.ServicioFichaje.getConfiguracionPersonalFichaje(args[0]);',
          r.idPersonal,
        );
        return c.idGrupo === r.idGrupo && c.notificaciones === false;
      },
      { que: "ana's settings" },
    );
    assert.equal(
      await en("return document.querySelector('quorvia-panel_configuracion_usuario').existenCambios();"),
      false,
    );
  });

  test('the screen in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    for (const [nombre, aspecto] of [
      ['claro', {}],
      ['oscuro', { tema: 'DARK' }],
      ['texto_maximo', { tamanio: '24px' }],
      ['ingles_oscuro', { tema: 'DARK', lengua: 'en' }],
      ['aleman', { lengua: 'de' }],
    ]) {
      await en(
        `await P.aspecto(args[0]);
         const p = await P.abrirGrupos();
         const fila = [...p.lista.renderRoot.querySelectorAll('.row')].find((f) => f.textContent.includes('Oficinas'));
         fila.click();
         await p.updateComplete;
         await new Promise((r) => setTimeout(r, 300));`,
        aspecto,
      );
      // The X display's own picture of the program's window, as the user sees it.
      const capturar = (pantalla) =>
        execFileSync('import', ['-window', 'root', join(carpeta, `${pantalla}_${nombre}.png`)], {
          env: escritorio.env,
        });
      capturar('grupos');
      await en(`const p = await P.abrirUsuarios();
        p.lista.setSelectedValue(p.lista.getData().find((u) => u.email === 'ana@demo.test').idPersonal);
        await p.updateComplete;
        await new Promise((r) => setTimeout(r, 300));`);
      capturar('usuarios');
    }
  });
});
