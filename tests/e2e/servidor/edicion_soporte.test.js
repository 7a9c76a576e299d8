// A support session on the clock-in groups screen through the real binary against the service
// simulator: service staff signed in for a customer change a group and read its change log, which only
// they are offered. With QUORVIA_CAPTURAS set to a folder, the log window is captured there in the looks
// users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { hostEdicion } from '../soporte/hostEdicion.js';
import { hasta } from '../soporte/programa.js';

let host, en, programa, escritorio;

before(async () => {
  host = await hostEdicion(':soporte@quorvia.test;admin@demo.test');
  ({ en, programa, escritorio } = host);
});

after(() => host?.cerrar());

describe('a support session through the real host', () => {
  test("a group's tolerance typed on the keyboard is saved and its change log shows it before and after", async () => {
    const antes = await en(`const p = await P.abrirGrupos();
      const taller = p.lista.getData().find((g) => g.nombre.startsWith('Taller'));
      p.lista.setSelectedValue(taller.idGrupo);
      for (let i = 0; i < 100 && p.idSeleccionada !== taller.idGrupo; i++)
        await new Promise((r) => setTimeout(r, 50));
      await p.updateComplete;
      p.renderRoot.querySelector('kelo-input_number#toleranciaSalida').focus();
      return taller.toleranciaSalida;`);
    // To the end of the number, its digits erased, the new one typed and confirmed.
    await programa.teclear('\uE010', '\uE003\uE003\uE003', '50', '\uE007');
    await en("P.grupos().renderRoot.querySelector('#btnGuardar').click();");
    await hasta(
      async () =>
        (
          await en(
            'return (await P.ServicioFichaje.getConfiguracionesGrupoFichaje()).map((g) => g.toleranciaSalida);',
          )
        ).includes(50),
      { que: 'the saved tolerance' },
    );
    await en("P.grupos().renderRoot.querySelector('#btnVerLog').click();");
    const filas = (id) =>
      en(
        `const log = document.querySelector('yq-panel_log_entidades');
         const vista = log?.renderRoot.querySelector(args[0]);
         return vista ? [...vista.renderRoot.querySelectorAll('.row')].map((r) => r.innerText.split('\\n').map((t) => t.trim()).filter(Boolean)) : [];`,
        `#${id}`,
      );
    await hasta(async () => (await filas('entradas')).length > 0, { que: 'the log entries' });
    const [ultima] = await filas('entradas');
    assert.deepEqual(ultima.slice(-2), ['Marta López Serrano', 'ToleranciaSalida']);
    assert.deepEqual((await filas('cambios'))[0], ['ToleranciaSalida', String(antes), '50']);
    assert.equal(
      await en(
        "return document.querySelector('yq-panel_log_entidades').renderRoot.querySelector('#nombre').textContent;",
      ),
      'Taller: registro manual',
    );
  });

  test('the change log in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    for (const [nombre, aspecto] of [
      ['claro', {}],
      ['oscuro', { tema: 'DARK' }],
      ['texto_maximo', { tamanio: '24px' }],
      ['ingles_oscuro', { tema: 'DARK', lengua: 'en' }],
    ]) {
      await en(
        `await P.aspecto(args[0]);
         const p = await P.abrirGrupos();
         p.lista.setSelectedValue(p.lista.getData().find((g) => g.nombre.startsWith('Taller')).idGrupo);
         await p.updateComplete;
         p.renderRoot.querySelector('#btnVerLog').click();
         await new Promise((r) => setTimeout(r, 800));`,
        aspecto,
      );
      execFileSync('import', ['-window', 'root', join(carpeta, `log_${nombre}.png`)], {
        env: escritorio.env,
      });
    }
  });
});
