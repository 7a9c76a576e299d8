// The people editor through the real binary against the service simulator: the administrator types a
// new person on the keyboard, chooses to set the password now and types it in the password dialog; the
// person, put in a clock-in group, then signs in with that password and clocks in. With QUORVIA_CAPTURAS
// set to a folder, the hub with its editors is captured there from the X display in the looks users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, codigo;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaEdicion) { ${codigo}; window.paginaEdicion = paginaEdicion; }
       const P = window.paginaEdicion;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const ENTER = '\uE007';
const EMAIL = 'nuria.vidal@demo.test';
const CLAVE = 'Almacen2026';

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaEdicion.js', 'paginaEdicion');
  // The clock follows real time: the mark carries the machine's time, which the server checks against its own.
  sim = await iniciarSimulador({ port: 8020 });
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
  await en("await P.entrar('admin@demo.test');");
});

after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

/** Focuses a box of the people editor, for the keyboard to type into. */
const enfocar = (id) =>
  en(
    `const p = document.querySelector('quorvia-panel_personal');
     p.renderRoot.querySelector(args[0]).focus();`,
    id,
  );

describe('a new person through the real host', () => {
  test('created by the administrator with a password typed now, the person signs in and clocks in', async () => {
    await en(`const p = await P.abrirPersonal();
      p.renderRoot.querySelector('#btnNuevo').click();
      await p.updateComplete;`);
    await enfocar('kelo-input_text#email');
    await programa.teclear(EMAIL);
    await enfocar('kelo-input_text#nombre');
    await programa.teclear('Nuria');
    await enfocar('kelo-input_text#apellido1');
    await programa.teclear('Vidal');
    await en(`const p = document.querySelector('quorvia-panel_personal');
      p.poner('idPerfil', 2);
      p.poner('idCentroTrabajo', 1);
      p.poner('idDepartamento', 4);
      await p.updateComplete;
      p.renderRoot.querySelector('#btnGuardar').click();`);
    // No automatic password: the administrator sets it now.
    assert.match(await en("return await P.responder('NO');"), /clave automática/);
    assert.match(await en("return await P.responder('YES');"), /es necesario configurarle una clave/);
    await hasta(() => en("return !!document.querySelector('yq-nueva_clave');"), {
      que: 'the password dialog',
    });
    await programa.teclear(CLAVE, ENTER, CLAVE, ENTER);
    await hasta(() => sim.simulador.estado.personaPorEmail(EMAIL)?.cuenta.clave === CLAVE, {
      que: 'the new password',
    });
    const nueva = sim.simulador.estado.personaPorEmail(EMAIL);
    assert.deepEqual(
      [nueva.nombre, nueva.apellido1, nueva.idDepartamento, nueva.rol],
      ['Nuria', 'Vidal', 4, 'USER'],
    );
    assert.equal(
      await en(
        `const p = document.querySelector('quorvia-panel_personal');
         await p.updateComplete;
         return p.getEntidad(p.idSeleccionada)?.email;`,
      ),
      EMAIL,
    );

    // Her clock-in group, then her own session.
    await en(
      `const c = await P.ServicioFichaje.getConfiguracionPersonalFichaje(args[0]);
       await P.ServicioFichaje.setConfiguracionPersonalFichaje({ ...c, idPersonal: args[0], idGrupo: 1 }, undefined, true);`,
      nueva.idPersonal,
    );
    await en('await P.entrar(args[0], args[1]); await P.LogicaFichaje.fichajeRapido();', EMAIL, CLAVE);
    const jornadas = await (await fetch(`${sim.url}/__sim/fichaje/jornadas?email=${EMAIL}`)).json();
    assert.equal(jornadas.length, 1);
    assert.deepEqual(
      jornadas[0].fichas.map((f) => f.esEntrada),
      [true],
    );
  });

  test(
    'the hub and its editors in the looks users choose',
    { skip: !process.env.QUORVIA_CAPTURAS },
    async () => {
      const carpeta = process.env.QUORVIA_CAPTURAS;
      mkdirSync(carpeta, { recursive: true });
      await en("await P.entrar('admin@demo.test');");
      for (const [nombre, aspecto] of [
        ['claro', {}],
        ['oscuro', { tema: 'DARK' }],
        ['texto_maximo', { tamanio: '24px' }],
        ['aleman_oscuro', { tema: 'DARK', lengua: 'de' }],
      ])
        for (const codigo of ['org_departamento', 'org_personal', 'org_centro_trabajo']) {
          await en(
            `await P.aspecto(args[0]);
           const hub = await P.abrirAdministrar(args[1]);
           const editor = hub.renderRoot.querySelector('.area > *');
           const primera = editor.entidadesFiltradas[1];
           if (primera) editor.cargarEntidad(primera);
           await new Promise((r) => setTimeout(r, 300));`,
            aspecto,
            codigo,
          );
          execFileSync('import', ['-window', 'root', join(carpeta, `${codigo}_${nombre}.png`)], {
            env: escritorio.env,
          });
        }
    },
  );
});
