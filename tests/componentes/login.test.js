// The login page in a real browser against the service simulator: the steps and their keys, the warnings
// of what was typed and of a failed sign-in, the kept password, remember-me and its restore, the code step,
// support mode, single sign-on, the language, the environment selector and the forgotten password.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { codigoTotp } from '../../simulador/lib/totp.js';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RELOJ = '2026-03-02T08:00:00Z';
const CODIGO_OTP = codigoTotp('JBSWY3DPEHPK3PXP', Date.parse(RELOJ));

/**
 * A page with a login mounted after `opciones` (see the page's `montar`). The simulator is the given
 * one (kept open, as a second start of the program would find it) or a new one for this page.
 */
async function conLogin(fn, opciones = {}, { red: dada, esperarPaso = true, montar = true } = {}) {
  const red = dada ?? (await simuladorParaPagina({ reloj: RELOJ }));
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/login.html');
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    if (montar) await pagina.evaluate((o) => window.prueba.montar(o), opciones);
    if (montar && esperarPaso) await pagina.waitForSelector('quorvia-login [data-paso]');
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    if (!dada) await red.close();
  }
}

const caja = (p, id) => p.locator(`quorvia-login #${id}`);
const foco = (p) => p.evaluate(() => document.querySelector('quorvia-login').shadowRoot.activeElement?.id);
const estado = (p) => p.evaluate(() => JSON.parse(JSON.stringify(window.prueba.estado)));
const registro = (p) => p.evaluate(() => window.prueba.almacen.registro ?? null);
const claveGuardada = (p) => p.evaluate(() => document.querySelector('quorvia-login').clave);
/** The message boxes open, once one has its button focused, as [title, text]. */
async function avisos(p) {
  await p.locator('kelo-messagebox_panel kelo-button:focus').waitFor();
  return p.evaluate(() =>
    [...document.querySelectorAll('kelo-messagebox_panel')].map((panel) => [
      panel.windowTitle,
      panel.shadowRoot.querySelector('.text').textContent,
    ]),
  );
}
/** Answers the open box with Enter, as the user does, and waits until it is gone. */
async function aceptar(p) {
  await p.keyboard.press('Enter');
  await p.locator('kelo-messagebox_panel').waitFor({ state: 'detached' });
}
const hastaPaso = (p, paso) => p.waitForSelector(`quorvia-login [data-paso="${paso}"]`);
const hastaSesion = (p, n = 1) => p.waitForFunction((n) => window.prueba.estado.sesiones === n, n);
const cabecera = (peticion, nombre) => peticion.headers[nombre.toLowerCase()];
const usuarioBasic = (peticion) =>
  Buffer.from(cabecera(peticion, 'Authorization').slice('Basic '.length), 'base64').toString('latin1');
const identificaciones = (red) => red.peticiones.filter((p) => p.ruta.endsWith('/identificarse'));
const emailsGuardados = (p) =>
  p.evaluate(() => [localStorage.getItem('ultimoEmailLogin'), localStorage.getItem('ultimosEmailsLogin')]);

async function hastaClave(p, email) {
  await caja(p, 'email').fill(email);
  await p.keyboard.press('Enter');
  await hastaPaso(p, 'login_1');
}

async function entrar(p, email, clave = 'demo') {
  await hastaClave(p, email);
  await p.keyboard.type(clave);
  await p.keyboard.press('Enter');
}

describe('password sign-in', () => {
  test('Enter moves on; remember-me keeps the record and the e-mail; the password is forgotten', async () => {
    await conLogin(async (p, red) => {
      assert.equal(await foco(p), 'email');
      await hastaClave(p, ' ana@demo.test ');
      assert.equal(await foco(p), 'clave');
      await p.keyboard.type('demo');
      await p.keyboard.press('Enter');
      await hastaSesion(p);

      assert.deepEqual(red.rutasAuth(), ['identificarse']);
      const [peticion] = identificaciones(red);
      assert.equal(usuarioBasic(peticion), 'ana@demo.test:demo');
      assert.equal(cabecera(peticion, 'RM'), 'true');
      assert.equal(cabecera(peticion, 'Locale'), 'es_ES');
      const guardado = await registro(p);
      assert.match(guardado.rmt, /\S/);
      assert.equal(guardado.uri, red.url);
      assert.equal(await claveGuardada(p), '');
      assert.equal(await caja(p, 'clave').inputValue(), '');
      assert.deepEqual(await emailsGuardados(p), ['"ana@demo.test"', '["ana@demo.test"]']);
    });
  });

  test('the next start restores the remembered session once, without the login', async () => {
    const red = await simuladorParaPagina({ reloj: RELOJ });
    try {
      let recordado;
      await conLogin(
        async (p) => {
          await entrar(p, 'ana@demo.test');
          await hastaSesion(p);
          const { uri, yqid, rmt } = await registro(p);
          recordado = { uri, yqid, rmt };
        },
        {},
        { red },
      );
      red.reiniciar();
      await conLogin(
        async (p) => {
          await hastaSesion(p);
          assert.deepEqual(red.rutasAuth(), ['restaurar']);
          assert.equal(await p.locator('quorvia-login [data-paso]').count(), 0);
          const nuevo = await registro(p);
          assert.notEqual(nuevo.rmt, recordado.rmt);
          assert.equal(nuevo.yqid, recordado.yqid);
          // A login shown again in the same page spends no further token.
          await p.evaluate(() => window.prueba.montar({ registro: window.prueba.almacen.registro }));
          await hastaPaso(p, 'login_0');
          assert.deepEqual(red.rutasAuth(), ['restaurar']);
        },
        { registro: recordado },
        { red, esperarPaso: false },
      );
      // The old token was single use: a start with it shows the login and drops it from the record.
      red.reiniciar();
      await conLogin(
        async (p) => {
          assert.deepEqual(red.rutasAuth(), ['restaurar']);
          assert.equal((await estado(p)).sesiones, 0);
          const sinToken = await registro(p);
          assert.deepEqual(
            [sinToken.uri, sinToken.yqid, sinToken.rmt],
            [recordado.uri, recordado.yqid, undefined],
          );
        },
        { registro: recordado },
        { red },
      );
    } finally {
      await red.close();
    }
  });

  test('while the remembered login is looked for, the card says it is checking, then shows the e-mail step', async () => {
    await conLogin(
      async (p) => {
        await p.evaluate(() => {
          const almacen = window.prueba.almacen;
          const leer = almacen.getRMData.bind(almacen);
          almacen.getRMData = () => new Promise((listo) => (window.__abrirBoveda = () => listo(leer())));
          return window.prueba.montar();
        });
        await p.locator('quorvia-login .comprobando').waitFor();
        assert.equal((await p.locator('quorvia-login .comprobando').textContent()).trim(), 'Comprobando…');
        assert.equal(await p.locator('quorvia-login [data-paso]').count(), 0);
        await p.evaluate(() => window.__abrirBoveda());
        await hastaPaso(p, 'login_0');
        assert.equal(await p.locator('quorvia-login .comprobando').count(), 0);
      },
      {},
      { montar: false },
    );
  });

  test('a wrong password: a warning, then the box emptied and focused, the password forgotten', async () => {
    await conLogin(async (p) => {
      await entrar(p, 'ana@demo.test', 'mala');
      assert.deepEqual(await avisos(p), [
        ['Atención', 'Imposible iniciar sesión\nEl nombre de usuario y/o la contraseña son incorrectos'],
      ]);
      assert.equal(await caja(p, 'clave').inputValue(), '');
      assert.equal(await claveGuardada(p), '');
      await aceptar(p);
      assert.equal(await foco(p), 'clave');
      assert.equal((await estado(p)).sesiones, 0);
    });
  });

  test('required boxes: a warning that it cannot go on, the box focused after it, nothing sent', async () => {
    await conLogin(async (p, red) => {
      const casos = [
        ['   ', 'Es necesario indicar un email'],
        ['ana@demo', 'El email indicado no tiene un formato correcto.'],
      ];
      for (const [email, error] of casos) {
        await caja(p, 'email').fill(email);
        await caja(p, 'siguiente').click();
        assert.deepEqual(await avisos(p), [['Imposible continuar', error]]);
        await aceptar(p);
        assert.equal(await foco(p), 'email');
      }
      await hastaClave(p, 'ana@demo.test');
      await caja(p, 'iniciar').click();
      assert.deepEqual(await avisos(p), [['Imposible continuar', 'Es necesario indicar la contraseña']]);
      await aceptar(p);
      assert.equal(await foco(p), 'clave');
      assert.deepEqual(red.peticiones, []);
    });
  });

  test('Enter twice sends one sign-in', async () => {
    await conLogin(async (p, red) => {
      await hastaClave(p, 'ana@demo.test');
      await p.keyboard.type('demo');
      await p.evaluate(() => {
        const clave = document.querySelector('quorvia-login').shadowRoot.querySelector('#clave');
        const enter = () =>
          new window.KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true });
        clave.dispatchEvent(enter());
        clave.dispatchEvent(enter());
      });
      await hastaSesion(p);
      assert.equal(identificaciones(red).length, 1);
    });
  });

  test('without remember-me the record keeps the server and the user, but no token', async () => {
    await conLogin(async (p, red) => {
      await caja(p, 'recordar').uncheck();
      await entrar(p, 'ana@demo.test');
      await hastaSesion(p);
      assert.equal(cabecera(identificaciones(red)[0], 'RM'), 'false');
      const guardado = await registro(p);
      assert.equal(guardado.rmt, undefined);
      assert.equal(guardado.uri, red.url);
    });
  });

  test('the e-mail button goes back and forgets the password', async () => {
    await conLogin(async (p) => {
      await hastaClave(p, 'ana@demo.test');
      await p.keyboard.type('algo');
      await caja(p, 'volver').click();
      await hastaPaso(p, 'login_0');
      assert.equal(await caja(p, 'email').inputValue(), 'ana@demo.test');
      assert.equal(await foco(p), 'email');
      await p.keyboard.press('Enter');
      await hastaPaso(p, 'login_1');
      assert.equal(await caja(p, 'clave').inputValue(), '');
    });
  });
});

describe('the code step', () => {
  test('the server asks for the code; a wrong one is warned about; one typed with a blank signs in', async () => {
    await conLogin(async (p, red) => {
      await entrar(p, 'otp@demo.test');
      await hastaPaso(p, 'login_2');
      assert.equal(await foco(p), 'codigo');
      assert.equal(cabecera(identificaciones(red)[0], 'OTP'), undefined);

      // Six digits sign in by themselves; an Enter pressed out of habit right after sends nothing more,
      // so the server's answer is the one warning shown.
      const malo = CODIGO_OTP === '000000' ? '111111' : '000000';
      await p.keyboard.type(malo);
      await p.evaluate(() =>
        document
          .querySelector('quorvia-login')
          .shadowRoot.querySelector('#codigo')
          .dispatchEvent(
            new window.KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }),
          ),
      );
      assert.deepEqual(await avisos(p), [
        ['Atención', 'Imposible iniciar sesión\nEl código de verificación no es correcto'],
      ]);
      assert.equal(await caja(p, 'codigo').inputValue(), '');
      await aceptar(p);
      assert.equal(await foco(p), 'codigo');
      assert.equal(await claveGuardada(p), 'demo');
      assert.equal(identificaciones(red).length, 2);

      await p.keyboard.type(`${CODIGO_OTP.slice(0, 3)} ${CODIGO_OTP.slice(3)}`);
      await hastaSesion(p);
      const ultima = identificaciones(red).at(-1);
      assert.equal(cabecera(ultima, 'OTP'), CODIGO_OTP);
      assert.equal(usuarioBasic(ultima), 'otp@demo.test:demo');
      assert.equal(identificaciones(red).length, 3);
      assert.equal(await claveGuardada(p), '');
    });
  });

  test('Enter on an empty code: a warning that it cannot go on; going back forgets the kept password', async () => {
    await conLogin(async (p, red) => {
      await entrar(p, 'otp@demo.test');
      await hastaPaso(p, 'login_2');
      await p.keyboard.press('Enter');
      assert.deepEqual(await avisos(p), [
        ['Imposible continuar', 'Es necesario indicar el código de verificación'],
      ]);
      await aceptar(p);
      assert.equal(identificaciones(red).length, 1);
      await caja(p, 'volver').click();
      await hastaPaso(p, 'login_0');
      assert.equal(await claveGuardada(p), '');
    });
  });
});

describe('remembered e-mails in the box', () => {
  test('Tab completes the first match; Ctrl+Tab walks the list and wraps', async () => {
    await conLogin(
      async (p) => {
        await caja(p, 'email').fill('an');
        await p.keyboard.press('Tab');
        assert.equal(await caja(p, 'email').inputValue(), 'anabel@demo.test');
        assert.equal(await foco(p), 'email');
        for (const esperado of ['ana@demo.test', 'anabel@demo.test']) {
          await p.keyboard.press('Control+Tab');
          assert.equal(await caja(p, 'email').inputValue(), esperado);
        }
        // Nothing to propose: Tab moves on as usual.
        await caja(p, 'email').fill('zz@demo.test');
        await p.keyboard.press('Tab');
        assert.notEqual(await foco(p), 'email');
      },
      { emails: ['anabel@demo.test', 'ana@demo.test'] },
    );
  });
});

describe('support mode', () => {
  test('Ctrl+Alt+Enter: the typed e-mail is the customer, the staff member signs in with their own account', async () => {
    await conLogin(
      async (p, red) => {
        await caja(p, 'email').fill('ana@demo.test');
        await p.keyboard.press('Control+Alt+Enter');
        assert.equal(await caja(p, 'email').inputValue(), 'soporte@quorvia.test');
        assert.equal(await p.locator('quorvia-login .soporte').textContent(), 'ana@demo.test');
        await p.keyboard.press('Enter');
        await hastaPaso(p, 'login_1');
        await p.keyboard.type('demo');
        await p.keyboard.press('Enter');
        await hastaSesion(p);

        assert.deepEqual(red.rutasAuth(), ['getMiServidor', 'identificarse']);
        assert.equal(cabecera(red.peticiones[0], 'Email'), 'ana@demo.test');
        const peticion = identificaciones(red)[0];
        assert.equal(usuarioBasic(peticion), ':soporte@quorvia.test;ana@demo.test:demo');
        assert.equal(cabecera(peticion, 'RM'), 'false');
        assert.deepEqual(await emailsGuardados(p), ['"soporte@quorvia.test"', '["soporte@quorvia.test"]']);
        assert.equal((await registro(p)).rmt, undefined);
      },
      { emails: ['soporte@quorvia.test'] },
    );
  });

  test('a customer the service does not know, or a malformed one, is warned about', async () => {
    await conLogin(
      async (p, red) => {
        await caja(p, 'email').fill('ana@');
        await p.keyboard.press('Control+Alt+Enter');
        assert.deepEqual(await avisos(p), [
          ['Imposible continuar', 'El email indicado no tiene un formato correcto.'],
        ]);
        await aceptar(p);
        await caja(p, 'email').fill('nadie@demo.test');
        await p.keyboard.press('Control+Alt+Enter');
        await entrar(p, 'soporte@quorvia.test');
        assert.deepEqual(await avisos(p), [
          ['Atención', 'Imposible iniciar sesión\nEl nombre de usuario o la contraseña son incorrectos'],
        ]);
        assert.deepEqual(red.rutasAuth(), ['getMiServidor']);
      },
      { emails: ['soporte@quorvia.test'] },
    );
  });
});

describe('single sign-on', () => {
  test('the provider page opens in the system browser with the switch as it stands', async () => {
    await conLogin(async (p, red) => {
      await caja(p, 'recordar').uncheck();
      await p.locator('quorvia-login [data-proveedor="AZURE"]').click();
      await p.waitForFunction(() => window.prueba.estado.abiertas.length === 1);
      const [abierta] = (await estado(p)).abiertas;
      assert.equal(abierta.target, 'external');
      assert.match(abierta.url, new RegExp(`^${red.url}/sso/`));
      const [peticion] = red.peticiones;
      assert.equal(peticion.ruta, '/auth/rest/auth/identificarseSSO/OAUTH2/AZURE');
      assert.equal(cabecera(peticion, 'RM'), 'false');
      assert.equal(cabecera(peticion, 'alta'), 'false');
      assert.equal(await p.evaluate(() => window.prueba.InicioSSO.pendiente()), true);
    });
  });

  for (const [cuerpo, texto] of [
    ['no es una dirección', 'no es una dirección'],
    ['  ', 'URL SSO vacía'],
    ['javascript:alert(1)', 'javascript:alert(1)'],
  ]) {
    test(`an answer ${JSON.stringify(cuerpo)} opens nothing and warns why`, async () => {
      await conLogin(async (p, red) => {
        red.forzar('/auth/rest/auth/identificarseSSO/OAUTH2/GOOGLE', { cuerpo });
        await p.locator('quorvia-login [data-proveedor="GOOGLE"]').click();
        assert.deepEqual(await avisos(p), [['Atención', `Imposible iniciar sesión\n${texto}`]]);
        assert.deepEqual((await estado(p)).abiertas, []);
        assert.equal(await p.evaluate(() => window.prueba.InicioSSO.pendiente()), false);
        await hastaPaso(p, 'login_0');
      });
    });
  }
});

describe('language, country and environment', () => {
  test('the login locale is selected; another language takes its default country, is applied and kept', async () => {
    await conLogin(
      async (p, red) => {
        assert.equal(await caja(p, 'idioma').inputValue(), 'es');
        assert.equal(await caja(p, 'pais').inputValue(), 'MX');
        await caja(p, 'idioma').selectOption('en');
        await p.waitForFunction(() => window.prueba.KeloI18n.getLoadedLanguage() === 'EN');
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-login')
              .shadowRoot.querySelector('#siguiente')
              .textContent.trim() === 'Next',
        );
        const acciones = await p.evaluate(() =>
          window.prueba.store.acciones.map((a) => `${a.type} ${a.payload}`),
        );
        assert.deepEqual(acciones, ['preferencias/setLocale es_MX', 'preferencias/setLocale en_US']);
        assert.equal(await p.evaluate(() => localStorage.getItem('qv_login_locale')), '"en_US"');
        const paises = await caja(p, 'pais')
          .locator('option')
          .evaluateAll((o) => o.map((e) => e.value));
        assert.deepEqual(paises, ['CA', 'GB', 'IE', 'US']);
        assert.equal(await caja(p, 'pais').inputValue(), 'US');
        await caja(p, 'pais').selectOption('GB');
        await entrar(p, 'ana@demo.test');
        await hastaSesion(p);
        assert.equal(cabecera(identificaciones(red)[0], 'Locale'), 'en_GB');
      },
      { localeInicio: 'es_MX' },
    );
  });

  test('the environment selector: shown outside production, toggled by Ctrl+Alt+S, changes the server', async () => {
    await conLogin(
      async (p) => {
        assert.equal(await caja(p, 'entorno').inputValue(), 'PRUEBAS');
        await caja(p, 'entorno').selectOption('DESARROLLO');
        assert.deepEqual(
          await p.evaluate(() => [
            window.prueba.InfoServidorApp.getEntorno(),
            window.prueba.InfoServidorApp.getUrlBase(),
          ]),
          ['DESARROLLO', 'http://localhost:8020'],
        );
        await p.keyboard.press('Control+Alt+s');
        assert.equal(await caja(p, 'entorno').count(), 0);
        await p.keyboard.press('Control+Alt+s');
        assert.equal(await caja(p, 'entorno').count(), 1);
      },
      { info: { entorno: 'PRUEBAS', urlBase: 'http://localhost:8020', debug: false } },
    );
  });

  test('in production the selector is hidden until asked for', async () => {
    await conLogin(async (p) => {
      assert.equal(await caja(p, 'entorno').count(), 0);
      await p.keyboard.press('Control+Alt+s');
      assert.equal(await caja(p, 'entorno').inputValue(), 'PRODUCCION');
    });
  });
});

describe('forgotten password', () => {
  test('asks first; on yes the server mails the confirmation and the page says so', async () => {
    await conLogin(async (p, red) => {
      await hastaClave(p, 'ana@demo.test');
      await caja(p, 'olvido').click();
      const pregunta = p.locator('kelo-messagebox_panel');
      await pregunta.locator('kelo-button[data-result="YES"]').click();
      await p.waitForFunction(() =>
        document
          .querySelector('kelo-messagebox_panel')
          ?.shadowRoot?.textContent?.includes('Revise su correo'),
      );
      assert.match(
        await pregunta.locator('.text').textContent(),
        /^Reinicio de clave solicitado\.\nRevise su correo\.$/,
      );
      assert.deepEqual(red.rutasAuth(), ['reiniciarClaveGlobal']);
      assert.deepEqual(
        red.sim.simulador.estado.correos.map((c) => c.para),
        ['ana@demo.test'],
      );
    });
  });
});
