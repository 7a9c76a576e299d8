// The second-factor and new-password panels in a real browser against the service simulator, with a
// session opened for the test: enrolment with the QR code as an image, confirmation, recovery codes,
// new codes and deactivation; the password change with its checks beside the boxes.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { codigoTotp } from '../../simulador/lib/totp.js';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RELOJ = '2026-03-02T08:00:00Z';
const SECRETO = 'JBSWY3DPEHPK3PXP';
const REM = 13;

/** A page signed in as `email`; `politica` sets the company's two-step policy first. */
async function conSesion(fn, { email = 'ana@demo.test', politica } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  if (politica) red.sim.simulador.estado.organizacion.configuracion.politicaSegundoFactor = politica;
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/login.html');
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await pagina.evaluate(() => window.prueba.prepararServidor());
    // The account with two-step verification on signs in with the authenticator's current code.
    const otp = email === 'otp@demo.test' ? { otp: codigoTotp(SECRETO, Date.parse(RELOJ)) } : {};
    await red.identificarse(email, 'demo', otp);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

/** Calls a static of a panel class and keeps its answer in window.__respuesta once it settles. */
const llamar = (p, clase, metodo, ...args) =>
  p.evaluate(
    ([c, m, a]) => {
      window.__respuesta = 'pendiente';
      void window.prueba[c][m](...a).then((r) => (window.__respuesta = r));
    },
    [clase, metodo, args],
  );
const respuesta = async (p) => {
  await p.waitForFunction(() => window.__respuesta !== 'pendiente');
  return p.evaluate(() => window.__respuesta);
};
const sf = (p, selector) => p.locator(`yq-segundo_factor ${selector}`);
const nc = (p, selector) => p.locator(`yq-nueva_clave ${selector}`);
const pulsarEnCaja = (p, resultado) =>
  p.locator(`kelo-messagebox_panel kelo-button[data-result="${resultado}"]`).click();
const textoCaja = (p) => p.locator('kelo-messagebox_panel .text').textContent();
const tamano = (p, panel) =>
  p.evaluate((s) => {
    const { width, height } = document.querySelector(s).closest('kelo-window').getBounds();
    return [width, height];
  }, panel);

describe('yq-segundo_factor', () => {
  test('enrolment: the QR code as an image, a wrong code refused beside the box, a code with a blank confirms', async () => {
    await conSesion(async (p, red) => {
      await llamar(p, 'YqSegundoFactor', 'show');
      await sf(p, '#activar').click();
      await sf(p, 'img.qr').waitFor();
      assert.deepEqual(await tamano(p, 'yq-segundo_factor'), [46 * REM, 31 * REM]);

      const imagen = await sf(p, 'img.qr').getAttribute('src');
      assert.match(imagen, /^data:image\/svg\+xml;base64,/);
      assert.match(Buffer.from(imagen.split(',')[1], 'base64').toString('utf8'), /^<svg /);
      const marcado = await p.evaluate(
        () => document.querySelector('yq-segundo_factor').shadowRoot.querySelectorAll('svg').length,
      );
      assert.equal(marcado, 0, 'the server SVG was inserted as markup');
      assert.equal(await sf(p, '#secreto').textContent(), 'JBSW Y3DP EHPK 3PXP');
      assert.deepEqual(await sf(p, '.numero').allTextContents(), ['1', '2']);
      assert.match(await sf(p, '.paso p').first().textContent(), /^Escanee el código QR/);

      const codigo = codigoTotp(SECRETO, Date.parse(RELOJ));
      await sf(p, '#codigo').focus();
      await p.keyboard.type(codigo === '000000' ? '111111' : '000000');
      await sf(p, '#error').waitFor();
      assert.equal(await sf(p, '#error').textContent(), 'El código de verificación no es correcto');
      assert.equal(await sf(p, '#codigo').inputValue(), '');

      await p.keyboard.type(`${codigo.slice(0, 3)} ${codigo.slice(3)}`);
      await sf(p, '#codigos').waitFor();
      const confirmacion = red.peticiones
        .filter((r) => r.ruta.endsWith('/segundoFactor/confirmacion'))
        .at(-1);
      assert.equal(confirmacion.body, `codigo=${codigo}`);
      const codigos = await sf(p, '#codigos li').allTextContents();
      assert.equal(codigos.length, 10);

      await sf(p, '#descargar').click();
      await p.waitForFunction(() => window.prueba.estado.descargas.length === 1);
      const [descarga] = await p.evaluate(() => window.prueba.estado.descargas);
      assert.equal(descarga.filename, 'codigos-recuperacion.txt');
      assert.equal(descarga.open, false);
      assert.deepEqual(descarga.content.split('\r\n').slice(3, -1), codigos);

      await sf(p, '#cerrar').click();
      assert.equal(await respuesta(p), true);
    });
  });

  test('active: new codes and deactivation need the password; a wrong one is refused beside the box', async () => {
    await conSesion(
      async (p, red) => {
        await llamar(p, 'YqSegundoFactor', 'show');
        await sf(p, '#sinUsar').waitFor();
        const sinUsar = red.sim.simulador.estado.segundoFactor.get(3).codigos.filter((c) => !c.usado).length;
        assert.equal(await sf(p, '#sinUsar').textContent(), String(sinUsar));

        await sf(p, '#desactivar').click();
        assert.equal(await sf(p, '#error').textContent(), 'Indique la clave actual');

        await sf(p, '#clave').fill('mala');
        await sf(p, '#generar').click();
        await pulsarEnCaja(p, 'YES');
        await sf(p, '#error').waitFor();
        assert.equal(await sf(p, '#error').textContent(), 'La clave indicada no es correcta');
        assert.equal(await sf(p, '#clave').inputValue(), '');

        await sf(p, '#clave').fill('demo');
        await p.keyboard.press('Enter');
        await pulsarEnCaja(p, 'YES');
        await sf(p, '#codigos').waitFor();
        assert.equal((await sf(p, '#codigos li').allTextContents()).length, 10);
        await sf(p, '#cerrar').click();
        // New codes change nothing the caller waits for.
        assert.equal(await respuesta(p), false);

        await llamar(p, 'YqSegundoFactor', 'show');
        await sf(p, '#clave').fill('demo');
        await sf(p, '#desactivar').click();
        assert.match(await textoCaja(p), /^¿Desactivar la verificación en dos pasos\?$/);
        await pulsarEnCaja(p, 'YES');
        await sf(p, '#activar').waitFor();
        await sf(p, '#cerrar').click();
        assert.equal(await respuesta(p), true);
      },
      { email: 'otp@demo.test' },
    );
  });

  test('a company that obliges it: the note, no deactivation; the start asks to enrol and knows when it was not done', async () => {
    await conSesion(
      async (p) => {
        await llamar(p, 'YqSegundoFactor', 'exigirSiEsObligatoria');
        assert.match(await textoCaja(p), /exige|obligatori/i);
        await pulsarEnCaja(p, 'OK');
        await sf(p, '#activar').waitFor();
        assert.equal(await sf(p, '.aviso').count(), 1);
        await sf(p, '#cerrar').click();
        assert.equal(await respuesta(p), false);
      },
      { politica: 'OBLIGATORIO' },
    );
    await conSesion(
      async (p) => {
        await llamar(p, 'YqSegundoFactor', 'show');
        await sf(p, '#generar').waitFor();
        assert.equal(await sf(p, '#desactivar').count(), 0);
        await sf(p, '#cerrar').click();
        await respuesta(p);
        await llamar(p, 'YqSegundoFactor', 'exigirSiEsObligatoria');
        assert.equal(await respuesta(p), true);
      },
      { email: 'otp@demo.test', politica: 'OBLIGATORIO' },
    );
  });

  test('a company that turned it off: only the notice and Close', async () => {
    await conSesion(
      async (p) => {
        await llamar(p, 'YqSegundoFactor', 'show');
        await sf(p, '#cerrar').waitFor();
        assert.equal(await sf(p, 'kelo-button').count(), 1);
        assert.match(await sf(p, 'p').textContent(), /desactivada/);
        await sf(p, '#cerrar').click();
        assert.equal(await respuesta(p), false);
      },
      { politica: 'DESACTIVADO' },
    );
  });
});

describe('yq-nueva_clave', () => {
  test('checks in order, each a warning before its box takes the focus; Enter moves on; the server refusal in a warning; success closes with OK', async () => {
    await conSesion(async (p, red) => {
      await llamar(p, 'YqNuevaClave', 'show', 2);
      await nc(p, '#actual').waitFor();
      assert.deepEqual(await tamano(p, 'yq-nueva_clave'), [45 * REM, 29 * REM]);

      const casos = [
        [[], 'actual', 'Indique la clave actual'],
        [['demo'], 'nueva', 'Indique una clave nueva para el usuario'],
        [['demo', 'nueva2026'], 'repetida', 'Repita la clave'],
        [['demo', 'nueva2026', 'otra2026'], 'repetida', 'Las claves no coinciden'],
      ];
      for (const [valores, campo, texto] of casos) {
        for (const [i, id] of ['actual', 'nueva', 'repetida'].entries())
          await nc(p, `#${id}`).fill(valores[i] ?? '');
        await nc(p, '#ok').click();
        assert.equal(await textoCaja(p), texto);
        await pulsarEnCaja(p, 'OK');
        await p.waitForFunction(
          (id) => document.querySelector('yq-nueva_clave').shadowRoot.activeElement?.id === id,
          campo,
        );
      }
      assert.equal(red.peticiones.filter((r) => r.ruta.includes('clave')).length, 0);

      await nc(p, '#nueva').fill('');
      await nc(p, '#repetida').fill('');
      await nc(p, '#actual').fill('mala');
      await nc(p, '#actual').press('Enter');
      await p.keyboard.type('nueva2026');
      await p.keyboard.press('Enter');
      await p.keyboard.type('nueva2026');
      await p.keyboard.press('Enter');
      assert.equal(await textoCaja(p), 'No se ha podido modificar la clave.\nLa clave actual no es correcta');
      await pulsarEnCaja(p, 'OK');

      await nc(p, '#actual').fill('demo');
      await nc(p, '#repetida').press('Enter');
      assert.equal(await textoCaja(p), 'Clave cambiada con éxito');
      await pulsarEnCaja(p, 'OK');
      assert.equal(await respuesta(p), 'OK');
      const cambio = red.peticiones.filter((r) => r.ruta.endsWith('/claveVerificada')).at(-1);
      assert.equal(cambio.body, 'idPersonal=2&claveActual=demo&clave=nueva2026');
      assert.equal((await red.identificarse('ana@demo.test', 'nueva2026')).yqid !== undefined, true);
    });
  });

  test('an administrator sets another person password without the current one', async () => {
    await conSesion(
      async (p, red) => {
        await llamar(p, 'YqNuevaClave', 'reestablecerClaveUsuario', 2);
        await nc(p, '#nueva').waitFor();
        assert.equal(await nc(p, '#actual').count(), 0);
        assert.deepEqual(await tamano(p, 'yq-nueva_clave'), [45 * REM, 23 * REM]);
        await nc(p, '#nueva').fill('corta');
        await nc(p, '#repetida').fill('corta');
        await nc(p, '#ok').click();
        assert.match(
          await textoCaja(p),
          /^No se ha podido modificar la clave\.\nLa clave debe tener al menos 8/,
        );
        await pulsarEnCaja(p, 'OK');
        await nc(p, '#nueva').fill('nueva2026');
        await nc(p, '#repetida').fill('nueva2026');
        await nc(p, '#ok').click();
        await pulsarEnCaja(p, 'OK');
        assert.equal(await respuesta(p), true);
        assert.equal(
          red.peticiones.filter((r) => r.ruta.endsWith('/clave')).at(-1).body,
          'idPersonal=2&clave=nueva2026',
        );
      },
      { email: 'admin@demo.test' },
    );
  });
});
