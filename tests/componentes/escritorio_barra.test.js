// The desktop shell's toolbar, session menu, notice icon, user options and start-at-login switch in a real
// browser, over the store loaded from the service simulator for a session the test opens.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RELOJ = '2026-03-02T08:00:00Z';
const SOPORTE = 'soporte@quorvia.test';

/**
 * A page signed in as `email` (in a support session when `soporte`), with the store loaded and the first
 * principal panel open; `ajustar` changes the simulator's data before. `fn` gets the page, the simulator
 * and the console warnings.
 */
async function conSesion({ email = 'admin@demo.test', soporte = false, ajustar } = {}, fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  // The tips the shell shows at its start are the tips' tests' business: none is pending here.
  for (const pendientes of red.sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  ajustar?.(red.sim.simulador.estado);
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/barra.html');
  const avisos = [];
  pagina.on('console', (m) => m.type() === 'warning' && avisos.push(m.text()));
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse(soporte ? `:${SOPORTE};${email}` : email, 'demo', soporte ? { rm: 'false' } : {});
    const principal = await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await fn(pagina, { red, avisos, principal });
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const persona = (estado, email) => estado.personas.find((p) => p.email === email);

/** The toolbar's entries, left to right; "*" marks the active principal panel's button. */
const entradasBotonera = (p) =>
  p.evaluate(async () => {
    const barra = await window.prueba.botonera();
    await barra.updateComplete;
    return [...barra.shadowRoot.querySelectorAll('[data-entrada], quorvia-boton_sesion')].map((e) =>
      e.localName === 'quorvia-boton_sesion'
        ? 'SESION'
        : `${e.dataset.entrada}${e.classList.contains('activo') ? '*' : ''}`,
    );
  });

/** Opens the session menu and answers its lines: the header's text, the entries' keys, "-" for a line. */
async function menuSesion(p) {
  await p.evaluate(async () => {
    const barra = await window.prueba.botonera();
    barra.shadowRoot.querySelector('quorvia-boton_sesion').shadowRoot.querySelector('kelo-button').click();
  });
  await p.waitForSelector('kelo-context_menu');
  return p.evaluate(() =>
    [...document.querySelector('kelo-context_menu').children].map((item) =>
      item.localName === 'kelo-context_menu_separator' ? '-' : (item.dataset.entrada ?? `[${item.text}]`),
    ),
  );
}

/** The option saves the simulator received, as "code=value". */
const guardadas = (red) =>
  red.peticiones
    .filter((q) => q.method === 'PUT' && q.ruta.includes('/opcionUsuario/'))
    .map((q) => {
      const { codigo, valor } = JSON.parse(q.body);
      return `${codigo}=${valor}`;
    });

/** Waits until `condicion` (run here, in Node) holds. */
async function esperar(condicion) {
  while (!(await condicion())) await new Promise((r) => setTimeout(r, 20));
}

const pulsarEnCaja = (p, resultado) =>
  p.locator(`kelo-messagebox_panel kelo-button[data-result="${resultado}"]`).click();

describe('toolbar and session menu by session', () => {
  const casos = [
    {
      caso: 'a SADMIN with every module in a support session',
      email: 'admin@demo.test',
      soporte: true,
      ajustar: (estado) => {
        estado.modulosEmpresa.push({ tipoModulo: 'IA', caracteristicas: [] });
        persona(estado, 'admin@demo.test').cuenta.modulos.push('IA');
      },
      principal: 'pts',
      barra: ['ADMINISTRAR', 'PARTES*', 'GASTOS', 'JORNADA', 'INFORMES', 'ASISTENTE', 'SESION', 'AYUDA'],
      menu: [
        '[Marta López Serrano]',
        'MIS_AUSENCIAS',
        'ADMINISTRAR_AUSENCIAS',
        'SUPERVISAR_PARTES',
        '-',
        'CERRAR_SESION',
        'SALIR_DE_QUORVIA',
      ],
    },
    {
      caso: 'a USER',
      email: 'ana@demo.test',
      principal: 'pts',
      barra: ['PARTES*', 'GASTOS', 'JORNADA', 'INFORMES', 'SESION', 'AYUDA'],
      menu: ['[Ana García Martín]', 'MIS_AUSENCIAS', '-', 'CERRAR_SESION', 'SALIR_DE_QUORVIA'],
    },
    {
      caso: 'a MANAGER without clock-in, time sheets and expense notes',
      email: 'javier.ruiz@demo.test',
      ajustar: (estado) => {
        persona(estado, 'javier.ruiz@demo.test').cuenta.modulos = [];
      },
      principal: undefined,
      barra: ['ADMINISTRAR', 'INFORMES', 'SESION', 'AYUDA'],
      menu: [
        '[Javier Ruiz Navarro]',
        'MIS_AUSENCIAS',
        'ADMINISTRAR_AUSENCIAS',
        'SUPERVISAR_PARTES',
        '-',
        'CERRAR_SESION',
        'SALIR_DE_QUORVIA',
      ],
    },
  ];
  for (const { caso, email, soporte, ajustar, principal, barra, menu } of casos) {
    test(caso, async () => {
      await conSesion({ email, soporte, ajustar }, async (p, { principal: abierto }) => {
        assert.equal(abierto, principal);
        assert.deepEqual(await entradasBotonera(p), barra);
        const lineas = await menuSesion(p);
        assert.deepEqual(lineas.slice(1), menu.slice(1));
        assert.equal(lineas[0].replace(/\s+/g, ' '), menu[0]);
      });
    });
  }

  test('the expense notes panel carries the toolbar above its list, and its buttons switch the principal panel', async () => {
    await conSesion({ email: 'ana@demo.test' }, async (p) => {
      await p.locator('quorvia-botonera_principal kelo-button[data-entrada="GASTOS"]').click();
      await p.waitForFunction(() => window.prueba.codigoPrincipal() === 'ng_notas');
      const texto = await p.evaluate(() => {
        const panel = window.prueba.principal();
        return [panel.localName, panel.shadowRoot.firstElementChild.localName];
      });
      assert.deepEqual(texto, ['quorvia-panel_notas_gastos', 'quorvia-botonera_principal']);
      await p.locator('quorvia-botonera_principal kelo-button[data-entrada="PARTES"]').click();
      await p.waitForFunction(() => window.prueba.codigoPrincipal() === 'pts');
      assert.deepEqual(await entradasBotonera(p), [
        'PARTES*',
        'GASTOS',
        'JORNADA',
        'INFORMES',
        'SESION',
        'AYUDA',
      ]);
    });
  });

  test('with another window in front, the session button and the user options still answer the first press', async () => {
    await conSesion({ email: 'ana@demo.test' }, async (p) => {
      await p.evaluate(() => window.prueba.abrirConCambios());
      const delante = () =>
        p.evaluate(() => window.prueba.escritorio.getActivedWindow()?.getPanel()?.localName);
      assert.equal(await delante(), 'prueba-panel_con_cambios');
      await p.locator('quorvia-boton_sesion kelo-button').click();
      await p.waitForSelector('kelo-context_menu');
      await p.keyboard.press('Escape');
      await p.locator('quorvia-botonera_principal kelo-button.opciones').click();
      await p.waitForFunction(() =>
        window.prueba.encontrar('quorvia-opciones_usuario_tiempos').hasAttribute('open'),
      );
      // the window in front stays in front: the principal panel fills the desktop and would hide it
      assert.equal(await delante(), 'prueba-panel_con_cambios');
    });
  });

  test('help: the online help opens the address of its text in the system browser', async () => {
    await conSesion({ email: 'ana@demo.test' }, async (p) => {
      await p.locator('quorvia-botonera_principal kelo-button[data-entrada="AYUDA"]').click();
      await p.waitForSelector('kelo-context_menu');
      const textos = await p.evaluate(() =>
        [...document.querySelector('kelo-context_menu').children].map((item) => item.text),
      );
      assert.deepEqual(textos, ['Tour de ayuda', 'Ayuda en línea']);
      const items = p.locator('kelo-context_menu kelo-context_menu_item');
      await items.filter({ hasText: 'Ayuda en línea' }).click();
      await p.waitForFunction(() => window.prueba.estado.abiertas.length > 0);
      assert.deepEqual(await p.evaluate(() => window.prueba.estado.abiertas), [
        'https://quorvia.example/ayuda',
      ]);
    });
  });
});

describe('user options', () => {
  /** The options in a window of their own, shown; answers once they have slid down. */
  const abrirOpciones = async (p) => {
    await p.evaluate(async () => {
      const opciones = await window.prueba.opciones();
      await opciones.mostrar();
    });
  };
  const opcion = (p, selector) => p.locator(`prueba-opciones_usuario ${selector}`);
  const raiz = (p) =>
    p.evaluate(() => ({
      tema: document.documentElement.dataset.keloTheme,
      letra: getComputedStyle(document.documentElement).fontSize,
      fondo: getComputedStyle(document.documentElement).getPropertyValue('--kelo-backgroundDesktop').trim(),
    }));

  for (const [politica, segundoFactor] of [
    ['OPCIONAL', 'Verificación en dos pasos Desactivada Configurar'],
    ['DESACTIVADO', null],
  ]) {
    test(`account, modules and version, with the two-step policy ${politica}`, async () => {
      const ajustar = (estado) => (estado.organizacion.configuracion.politicaSegundoFactor = politica);
      await conSesion({ ajustar }, async (p) => {
        await abrirOpciones(p);
        await p.waitForFunction(() => window.prueba.encontrar('prueba-opciones_usuario').version !== '');
        const vista = await p.evaluate(() => {
          const raiz = window.prueba.encontrar('prueba-opciones_usuario').shadowRoot;
          const texto = (e) => e?.textContent.replace(/\s+/g, ' ').trim() ?? null;
          return {
            empresa: texto(raiz.querySelector('.empresa')),
            usuario: texto(raiz.querySelector('.usuario')),
            segundoFactor: texto(raiz.querySelector('.segundo-factor')),
            modulos: [...raiz.querySelectorAll('.tarjeta')].map((t) => [
              t.dataset.modulo,
              [...t.querySelectorAll('.pill')].map(texto),
            ]),
            version: texto(raiz.querySelector('.version')),
          };
        });
        assert.deepEqual(vista, {
          empresa: 'Ingeniería Demo Ebro S.L.',
          usuario: 'Marta López Serrano',
          segundoFactor,
          modulos: [
            ['PARTE_TIEMPOS', ['Presupuestos', 'Justificantes']],
            ['NOTA_GASTOS', []],
            ['IA', []],
            ['FICHAJE', []],
            ['API', []],
            ['FUNCIONALIDAD_EXTRA', ['Delegados de departamento']],
          ],
          version: '1.1.6 / 5.3.0',
        });
      });
    });
  }

  test('"Cambiar clave" hides the options and asks for the current password', async () => {
    await conSesion({}, async (p) => {
      await abrirOpciones(p);
      await opcion(p, 'kelo-button.cambiar-clave').click();
      await p.waitForSelector('yq-nueva_clave');
      assert.equal(
        await p.evaluate(() => window.prueba.encontrar('prueba-opciones_usuario').hasAttribute('open')),
        false,
      );
    });
  });

  test('theme and text size change the page at once and are saved once each', async () => {
    await conSesion({}, async (p, { red }) => {
      await abrirOpciones(p);
      const antes = await raiz(p);
      assert.deepEqual([antes.tema, antes.letra], ['quorvia_classic', '12px']);
      await opcion(p, 'select.tema').selectOption('DARK');
      await opcion(p, 'select.tamanio').selectOption('16px');
      const despues = await raiz(p);
      assert.deepEqual([despues.tema, despues.letra], ['dark', '16px']);
      assert.notEqual(despues.fondo, antes.fondo);
      await esperar(() => guardadas(red).length >= 2);
      assert.deepEqual(guardadas(red), ['QV_ESCRITORIO_TEMA=DARK', 'QV_ESCRITORIO_TAMANIO=16px']);
    });
  });

  test('the first day of the week is saved, and the option pages hear of every change of the preferences', async () => {
    await conSesion({}, async (p, { red }) => {
      await abrirOpciones(p);
      assert.equal(await opcion(p, 'select.primer-dia').inputValue(), 'LUNES');
      await opcion(p, 'select.primer-dia').selectOption('DOMINGO');
      await esperar(() => guardadas(red).length > 0);
      assert.deepEqual(guardadas(red), ['PRIMER_DIA_SEMANA=7']);
      // A change made elsewhere shows in the select too.
      await p.evaluate(() =>
        window.prueba.store.dispatch({ type: 'preferencias/setPrimerDiaSemana', payload: 1 }),
      );
      assert.equal(await opcion(p, 'select.primer-dia').inputValue(), 'LUNES');
      const pagina = await p.evaluate(() => {
        const { cargas, oidas } = window.prueba.encontrar('prueba-opciones_usuario');
        return { cargas, oidas };
      });
      assert.deepEqual(pagina, { cargas: 1, oidas: [7, 1] });
    });
  });

  test('the same country again does not reload; another one saves the locale and reloads', async () => {
    await conSesion({}, async (p, { red }) => {
      await abrirOpciones(p);
      await opcion(p, 'select.idioma').selectOption('en');
      assert.equal(await opcion(p, 'select.pais').inputValue(), '');
      await opcion(p, 'select.idioma').selectOption('es');
      await opcion(p, 'select.pais').selectOption('ES');
      // The next change is the only one that reloads and saves: the same country did neither.
      await opcion(p, 'select.pais').selectOption('MX');
      await p.waitForFunction(() => window.prueba.estado.recargas > 0);
      assert.equal(await p.evaluate(() => window.prueba.estado.recargas), 1);
      assert.deepEqual(guardadas(red), ['LOCALE=es_MX']);
    });
  });

  test('the show-client switch follows the time-sheet configuration', async () => {
    await conSesion({}, async (p, { red }) => {
      await abrirOpciones(p);
      const casos = [
        // configuration, the user's preference, [on, enabled]
        ['OPCIONAL', false, [false, true]],
        ['OPCIONAL', true, [true, true]],
        ['OBLIGATORIO', false, [true, false]],
        ['DESHABILITADO', true, [false, false]],
      ];
      for (const [campo, preferencia, esperado] of casos) {
        await p.evaluate(
          ([c, pref]) => {
            const { store, tiemposSlice } = window.prueba;
            const configuracion = store.getState().tiempos.configuracionTiempos;
            store.dispatch(
              tiemposSlice.actions.setConfiguracionTiempos({ ...configuracion, campoClienteObligatorio: c }),
            );
            store.dispatch({ type: 'preferencias/setMostrarCliente', payload: pref });
          },
          [campo, preferencia],
        );
        const interruptor = opcion(p, '.mostrar-cliente input');
        assert.deepEqual([await interruptor.isChecked(), await interruptor.isEnabled()], esperado, campo);
      }
      // A disabled client field keeps the switch off whatever is clicked; an optional one saves the choice.
      await opcion(p, '.mostrar-cliente').click({ force: true });
      assert.equal(await opcion(p, '.mostrar-cliente input').isChecked(), false);
      await p.evaluate(() => {
        const { store, tiemposSlice } = window.prueba;
        const configuracion = store.getState().tiempos.configuracionTiempos;
        store.dispatch(
          tiemposSlice.actions.setConfiguracionTiempos({
            ...configuracion,
            campoClienteObligatorio: 'OPCIONAL',
          }),
        );
      });
      await opcion(p, '.mostrar-cliente input').click();
      await esperar(() => guardadas(red).length > 0);
      assert.deepEqual(guardadas(red), ['PT_MOSTRAR_CLIENTE=false']);
      assert.match(await opcion(p, '.mostrar-cliente').textContent(), /Mostrar filtro cliente/);
    });
  });

  test('switching start at login on under a blocking policy warns, then shows the real state', async () => {
    await conSesion({}, async (p) => {
      await p.evaluate(() => {
        Object.assign(window.prueba.estado, { directiva: true, avisosArranque: ['policy-blocked'] });
      });
      await abrirOpciones(p);
      const interruptor = opcion(p, 'quorvia-switch_arranque_con_sesion input');
      assert.equal(await interruptor.isChecked(), false);
      await interruptor.click();
      await p.waitForSelector('kelo-messagebox_panel');
      assert.equal(
        await p.locator('kelo-messagebox_panel .text').textContent(),
        'Una directiva de su organización impide abrir programas al iniciar sesión',
      );
      assert.equal(await interruptor.isChecked(), false);
      await pulsarEnCaja(p, 'OK');

      // Without the policy the switch turns on, and a refresh reads what the system has.
      await p.evaluate(() => Object.assign(window.prueba.estado, { directiva: false, avisosArranque: [] }));
      await interruptor.click();
      // Once the change is over, the box shows the state read back from the system.
      await p.waitForFunction(() => {
        const opciones = window.prueba.encontrar('prueba-opciones_usuario');
        const arranque = opciones.shadowRoot.querySelector('quorvia-switch_arranque_con_sesion');
        return arranque.activo && !arranque.ocupado;
      });
      assert.equal(await interruptor.isChecked(), true);
      assert.equal(await p.evaluate(() => window.prueba.estado.arranque), true);
      await p.evaluate(() => (window.prueba.estado.arranque = false));
      await p.evaluate(() => window.prueba.encontrar('prueba-opciones_usuario').mostrar());
      assert.equal(await interruptor.isChecked(), false);
      assert.equal(
        await p.evaluate(() => window.prueba.encontrar('prueba-opciones_usuario').cambiosArranque),
        2,
      );
    });
  });
});

describe('notice icon', () => {
  test('an unknown key is logged and only the known notice is shown', async () => {
    // A company without a calendar this year: the notice manager raises the calendar notice itself.
    const ajustar = (estado) => (estado.asignaciones.empresa = null);
    await conSesion({ ajustar }, async (p, { avisos }) => {
      await p.evaluate(() => window.prueba.aviso('calendariosPendientes;avisosInventados'));
      await p.waitForFunction(() => window.prueba.encontrar('quorvia-aviso').hasAttribute('activo'));
      await esperar(() => avisos.some((a) => a.startsWith('quorvia-aviso')));
      assert.deepEqual(
        avisos.filter((a) => a.startsWith('quorvia-aviso')),
        [
          "quorvia-aviso: clave de aviso desconocida 'avisosInventados'. Claves válidas: calendariosPendientes, notasGastosUsuarioPendientes, notasGastosResponsablePendientes",
        ],
      );
      const texto = await p.evaluate(() =>
        window.prueba
          .encontrar('quorvia-aviso')
          .shadowRoot.querySelector('.icono')
          .getAttribute('aria-label'),
      );
      assert.equal(texto, 'La empresa aún no tiene definido un calendario para 2026');

      await p.evaluate(() =>
        window.prueba.store.dispatch(
          window.prueba.coreSlice.actions.setAvisos({ calendariosPendientes: null }),
        ),
      );
      const caja = await p.evaluate(() => {
        const aviso = window.prueba.encontrar('quorvia-aviso');
        return [aviso.hasAttribute('activo'), aviso.getBoundingClientRect().width];
      });
      assert.deepEqual(caja, [false, 0]);
    });
  });

  test('several notices are listed the highest level first, one per line', async () => {
    await conSesion({}, async (p) => {
      const texto = await p.evaluate(async () => {
        const { store, coreSlice } = window.prueba;
        const aviso = await window.prueba.aviso(
          'notasGastosUsuarioPendientes;notasGastosResponsablePendientes',
        );
        store.dispatch(
          coreSlice.actions.setAvisos({
            notasGastosUsuarioPendientes: { nivel: 1, mensaje: 'Notas propias: 2' },
            notasGastosResponsablePendientes: { nivel: 2, mensaje: 'Notas por gestionar: 5' },
          }),
        );
        await aviso.updateComplete;
        return aviso.shadowRoot.querySelector('.icono').getAttribute('aria-label');
      });
      assert.equal(texto, 'Notas por gestionar: 5\nNotas propias: 2');
    });
  });
});

describe('unsaved edits before the program reloads or ends', () => {
  const acciones = [
    {
      accion: '"Salir" in the session menu',
      lanzar: async (p) => {
        await menuSesion(p);
        await p.locator('kelo-context_menu_item[data-entrada="SALIR_DE_QUORVIA"]').click();
      },
      veces: () => window.prueba.falso.comandos().filter((c) => c === 'exit_app').length,
      guardadas: [],
    },
    {
      accion: '"Actualizar" in the user options',
      lanzar: (p) =>
        p.evaluate(() =>
          window.prueba
            .encontrar('prueba-opciones_usuario')
            .shadowRoot.querySelector('kelo-button.actualizar')
            .click(),
        ),
      veces: () => window.prueba.estado.recargas,
      guardadas: [],
    },
    {
      accion: 'another country in the user options',
      lanzar: (p) => p.locator('prueba-opciones_usuario select.pais').selectOption('MX'),
      veces: () => window.prueba.estado.recargas,
      guardadas: ['LOCALE=es_MX'],
    },
  ];
  for (const { accion, lanzar, veces, guardadas: esperadas } of acciones) {
    test(`${accion} asks about unsaved edits first; a cancel keeps everything, a "No" goes on`, async () => {
      await conSesion({}, async (p, { red }) => {
        await p.evaluate(async () => (await window.prueba.opciones()).mostrar());
        await p.evaluate(() => window.prueba.abrirConCambios());
        await lanzar(p);
        await pulsarEnCaja(p, 'CANCEL');
        await p.waitForSelector('kelo-messagebox_panel', { state: 'detached' });
        assert.equal(await p.locator('prueba-opciones_usuario select.pais').inputValue(), 'ES');

        await lanzar(p);
        await pulsarEnCaja(p, 'NO');
        await p.waitForFunction(veces);
        // Once, for the answer "No": the cancel before did nothing.
        assert.equal(await p.evaluate(veces), 1);
        assert.deepEqual(guardadas(red), esperadas);
        const preguntas = await p.evaluate(
          () => window.prueba.encontrar('prueba-panel_con_cambios').preguntas,
        );
        assert.equal(preguntas, 2);
      });
    });
  }
});
