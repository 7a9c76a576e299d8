// The signed-in shell of the shipped page through the real binary against the service simulator: the
// toolbar each role sees, the user options (theme, size, language, start at login, the new password),
// the tips at the session's start, and a screenshot of the shell. What the server got is read from the
// simulator's request log; what the page shows, from its elements through their shadow roots.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { capturarVentana, png } from '../soporte/captura.js';
import { binarioPruebas, hasta, iniciarPrograma } from '../soporte/programa.js';
import { control, peticiones, vaciarPeticiones } from '../soporte/simulador.js';

const RELOJ = '2026-03-02T08:00:00Z';
const CLAVE_ANA = 'Clave-E2E-5521k';
const CLAVE_NUEVA = 'Nueva-E2E-7304w';
const CAPTURA = resolve(
  import.meta.dirname,
  '../../..',
  process.env.QUORVIA_BUILD ?? 'build',
  'e2e-capturas',
);

let sim, escritorio, programa;
const { en, hastaVista, hastaTitulo, cargar, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);
const persona = (email) => sim.simulador.estado.personaPorEmail(email);

// In the page: the principal panel's toolbar and user options, reached through the shadow roots.
const SHELL = `
  const todos = (selector, raiz = document) => {
    const vistos = [...raiz.querySelectorAll(selector)];
    for (const e of raiz.querySelectorAll('*')) if (e.shadowRoot) vistos.push(...todos(selector, e.shadowRoot));
    return vistos;
  };
  const uno = (selector) => todos(selector)[0];
  const botonera = () => uno('quorvia-botonera_principal');
  // a principal panel's stand-in carries the common options; the time sheets, their own
  const opciones = () => uno('quorvia-opciones_no_disponible, quorvia-opciones_usuario_tiempos');
  const enOpciones = (selector) => opciones()?.shadowRoot?.querySelector(selector);
  const elegir = (selector, valor) => {
    const caja = enOpciones(selector);
    caja.value = valor;
    caja.dispatchEvent(new Event('change', { bubbles: true, composed: true }));
  };
  const abrirOpciones = async () => {
    const boton = await esperar(() => botonera()?.querySelector('kelo-button.opciones'), 'the options button');
    if (!opciones()?.visible) boton.click();
    await esperar(() => opciones()?.hasAttribute('open') && enOpciones('select.tema'), 'the user options');
  };
  const entradas = () => [...(botonera()?.shadowRoot?.querySelectorAll('[data-entrada]') ?? [])].map((b) => b.dataset.entrada);
  const textoEntrada = (entrada) => botonera().shadowRoot.querySelector('[data-entrada="' + entrada + '"]').textContent.trim();
  const estilo = () => {
    const raiz = getComputedStyle(document.documentElement);
    return {
      tema: document.documentElement.dataset.keloTheme ?? null,
      marca: raiz.getPropertyValue('--quorvia-brand').trim(),
      letra: raiz.fontSize,
    };
  };
  const consejos = () => todos('yq-panel_consejo').map((c) => c.codigo);
  const cajas = () => todos('kelo-messagebox_panel');
  const responder = async (resultado) => {
    const boton = await esperar(
      () => cajas().map((c) => c.shadowRoot?.querySelector('[data-result="' + resultado + '"]')).find(Boolean),
      'the message box',
    );
    const texto = boton.getRootNode().host.shadowRoot.textContent;
    boton.click();
    return texto;
  };
`;
const enShell = (cuerpo, ...args) => en(`${SHELL}\n${cuerpo}`, ...args);

/** The shell with its toolbar after a sign-in or a restore, with the window titled after the user. */
async function hastaShellDe(email) {
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hastaTitulo(tituloConUsuario(persona(email)));
  await hasta(async () => (await enShell('return entradas();')).length > 0, {
    plazo: 30000,
    que: 'the toolbar',
  });
}

let arranques = 0;
const arrancar = async () => {
  programa = await iniciarPrograma(escritorio, { nombre: `programa-${++arranques}` });
  await hastaVista((v) => v.arrancado === 'si', 'the start');
};

/** The user quits through the host; the next start begins with an empty request log. */
async function reiniciar() {
  assert.equal(await programa.salirPorAnfitrion(), 0);
  await programa.cerrar();
  await vaciarPeticiones();
  await arrancar();
}

/** The server drops the user's sessions and tokens; a reload shows the login. */
async function cerrarSesion(email) {
  await control('tokens/revocar', { email });
  await control('sesiones/caducar');
  await cargar('/qvkelo-dev/');
  await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
}

/** The options the page saved on the server since the log was emptied: their codes, in order. */
const opcionesGuardadas = async () =>
  (await peticiones())
    .filter((p) => p.metodo === 'PUT' && p.ruta.includes('/core/opcionUsuario'))
    .map((p) => p.ruta.split('/').at(-1));

before(async () => {
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  persona('ana@demo.test').cuenta.clave = CLAVE_ANA;
  // No tip at the start unless a test gives one: an overlay over the shell would hide it.
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  escritorio = await crearEscritorio();
  await arrancar();
  await conEntorno('DESARROLLO');
  await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the toolbar', () => {
  // What entradasBotonera gives these users of the demo company: both have time sheets and expense
  // notes, and clock-in configured (the workday button); only the administrator ranks MANAGER or above; no
  // support session.
  const casos = [
    [
      'SADMIN',
      'admin@demo.test',
      'demo',
      ['ADMINISTRAR', 'PARTES', 'GASTOS', 'JORNADA', 'INFORMES', 'AYUDA'],
    ],
    ['USER', 'ana@demo.test', CLAVE_ANA, ['PARTES', 'GASTOS', 'JORNADA', 'INFORMES', 'AYUDA']],
  ];
  for (const [rol, email, clave, esperadas] of casos) {
    test(`a ${rol} sees its buttons`, async () => {
      await entrar(email, clave, { recordar: false });
      try {
        await hastaShellDe(email);
        assert.deepEqual(await enShell('return entradas();'), esperadas);
      } finally {
        await cerrarSesion(email);
      }
    });
  }
});

describe('the session of a user who is remembered', () => {
  test('a weekly tip shows once at the start; declining to see it again acknowledges it, and the next start has none', async () => {
    const ana = persona('ana@demo.test');
    sim.simulador.estado.consejosPendientes.get(ana.idPersonal).add('BIENVENIDA');
    await vaciarPeticiones();
    await entrar('ana@demo.test', CLAVE_ANA);
    await hastaShellDe('ana@demo.test');
    await hasta(async () => (await enShell('return consejos();')).length > 0, {
      plazo: 30000,
      que: 'the tip',
    });
    assert.deepEqual(await enShell('return consejos();'), ['BIENVENIDA']);

    // Closed, then "show it next time?" answered No.
    const pregunta = await enShell(
      `todos('yq-panel_consejo')[0].shadowRoot.querySelector('kelo-wizard').cancel();
       return responder('NO');`,
    );
    assert.match(pregunta, /¿Mostrar la próxima vez\?/);
    const enterado = (p) => p.metodo === 'PUT' && p.ruta.endsWith('/consejos/BIENVENIDA/enterado');
    await hasta(async () => (await peticiones()).some(enterado), { que: 'the acknowledgement' });
    const log = await peticiones();
    assert.equal(log.filter(enterado).length, 1);
    assert.equal(log.filter((p) => p.ruta.endsWith('/core/consejos')).length, 1, 'the tips were read once');
    assert.deepEqual(await enShell('return consejos();'), []);
    assert.equal(sim.simulador.estado.consejosPendientes.get(ana.idPersonal).has('BIENVENIDA'), false);

    await reiniciar();
    await hastaShellDe('ana@demo.test');
    // The start has read the pending tips (none) before it would show one.
    await hasta(async () => (await peticiones()).some((p) => p.ruta.endsWith('/core/consejos')), {
      que: 'the tips read',
    });
    assert.deepEqual(await enShell('return consejos();'), []);
  });

  test('theme and text size apply at once, are saved once each, and are there after a restart', async () => {
    const antes = await enShell('return estilo();');
    assert.deepEqual(antes, { tema: 'quorvia_classic', marca: '#dd5757', letra: '12px' });
    await vaciarPeticiones();
    await enShell(
      `await abrirOpciones();
       elegir('select.tema', 'DARK');
       elegir('select.tamanio', '16px');
       return null;`,
    );
    const esperado = { tema: 'dark', marca: '#f87171', letra: '16px' };
    await hasta(async () => JSON.stringify(await enShell('return estilo();')) === JSON.stringify(esperado), {
      que: 'the dark theme and the large text',
    });
    await hasta(async () => (await opcionesGuardadas()).length === 2, { que: 'the two option saves' });
    assert.deepEqual((await opcionesGuardadas()).sort(), ['QV_ESCRITORIO_TAMANIO', 'QV_ESCRITORIO_TEMA']);
    const ana = persona('ana@demo.test');
    const guardadas = Object.fromEntries(
      sim.simulador.estado.opciones.get(ana.idPersonal).map((o) => [o.codigo, o.valor]),
    );
    assert.equal(guardadas.QV_ESCRITORIO_TEMA, 'DARK');
    assert.equal(guardadas.QV_ESCRITORIO_TAMANIO, '16px');

    await reiniciar();
    await hastaShellDe('ana@demo.test');
    assert.deepEqual(await enShell('return estilo();'), esperado);
    assert.deepEqual(
      await enShell(
        `await abrirOpciones(); return [enOpciones('select.tema').value, enOpciones('select.tamanio').value];`,
      ),
      ['DARK', '16px'],
    );
    assert.deepEqual(await opcionesGuardadas(), [], 'the restart saved an option');
  });

  test('the start-at-login switch writes the autostart entry naming the program, and removes it', async () => {
    const entrada = join(escritorio.env.XDG_CONFIG_HOME, 'autostart', 'quorvia.desktop');
    assert.equal(existsSync(entrada), false);
    const interruptor = `enOpciones('quorvia-switch_arranque_con_sesion')`;
    const cambiar = (activar) =>
      enShell(
        `await abrirOpciones();
         const casilla = await esperar(() => ${interruptor}?.shadowRoot?.querySelector('input'), 'the switch');
         if (casilla.checked === args[0]) throw new Error('the switch is already ' + args[0]);
         casilla.click();
         await esperar(() => !${interruptor}.ocupado && ${interruptor}.activo === args[0], 'the switch to settle');
         return casilla.checked;`,
        activar,
      );

    assert.equal(await cambiar(true), true);
    const texto = readFileSync(entrada, 'utf8');
    assert.match(texto, /^\[Desktop Entry\]$/m);
    const exec = /^Exec=(.*)$/m.exec(texto)?.[1];
    assert.equal(exec, `"${binarioPruebas}" --autostart`);
    assert.doesNotMatch(texto, /^(Hidden=true|X-GNOME-Autostart-enabled=false)$/m);

    // Closed and opened again, the options read the state from the system.
    await enShell(`opciones().ocultar(); await abrirOpciones(); return null;`);
    assert.equal(await enShell(`return ${interruptor}.activo;`), true);

    assert.equal(await cambiar(false), false);
    assert.equal(existsSync(entrada), false);
  });

  test('a new password through the options: the next sign-in takes it and refuses the old one', async () => {
    await vaciarPeticiones();
    await enShell(
      `await abrirOpciones();
       enOpciones('kelo-button.cambiar-clave').click();
       const panel = await esperar(() => uno('yq-nueva_clave')?.shadowRoot?.querySelector('#actual'), 'the new-password panel');
       const raiz = panel.getRootNode();
       for (const [id, valor] of [['actual', args[0]], ['nueva', args[1]], ['repetida', args[1]]]) {
         const campo = raiz.querySelector('#' + id);
         campo.value = valor;
         campo.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
       }
       raiz.querySelector('#ok').click();
       return null;`,
      CLAVE_ANA,
      CLAVE_NUEVA,
    );
    const aviso = await enShell(`return responder('OK');`);
    assert.match(aviso, /Clave cambiada con éxito/);
    assert.equal(await enShell(`return !!uno('yq-nueva_clave');`), false, 'the panel closed');
    const cambios = (await peticiones()).filter((p) => p.ruta.endsWith('/core/claveVerificada'));
    assert.deepEqual(
      cambios.map((p) => p.status),
      [200],
    );

    await cerrarSesion('ana@demo.test');
    await entrar('ana@demo.test', CLAVE_ANA, { recordar: true });
    const { avisos } = await hastaVista((v) => v.avisos?.length === 1, 'the warning');
    assert.match(avisos[0], /incorrectos/);
    await en(
      "document.querySelector('kelo-messagebox_panel').shadowRoot.querySelector('kelo-button').click(); return null;",
    );
    await hastaVista((v) => v.avisos?.length === 0, 'the warning answered');
    await en(
      `escribir('clave', args[0]);
       caja('iniciar').click();
       return null;`,
      CLAVE_NUEVA,
    );
    await hastaShellDe('ana@demo.test');
  });

  test('a new language and country: one option save, and the page comes back in that language', async () => {
    assert.equal(await enShell(`return textoEntrada('INFORMES');`), 'Informes');
    await vaciarPeticiones();
    await enShell(
      `await abrirOpciones();
       elegir('select.idioma', 'en');
       await esperar(() => enOpciones('select.pais option[value="US"]'), 'the countries of English');
       elegir('select.pais', 'US');
       return null;`,
    );
    await hasta(
      async () =>
        (await enShell(`return botonera() ? textoEntrada('INFORMES') : null;`).catch(() => null)) ===
        'Reports',
      { plazo: 30000, que: 'the toolbar in English' },
    );
    assert.deepEqual(await opcionesGuardadas(), ['LOCALE']);
    const ana = persona('ana@demo.test');
    const locale = sim.simulador.estado.opciones.get(ana.idPersonal).find((o) => o.codigo === 'LOCALE');
    assert.equal(locale?.valor, 'en_US');
    assert.deepEqual(await enShell(`return ['PARTES', 'GASTOS'].map(textoEntrada);`), [
      'Timesheets',
      'Expenses',
    ]);
  });

  test('a screenshot of the shell has the size of the window', async () => {
    const titulo = tituloConUsuario(persona('ana@demo.test'));
    const { ancho, alto, rgb } = await capturarVentana(escritorio, titulo);
    mkdirSync(CAPTURA, { recursive: true });
    const archivo = join(CAPTURA, 'escritorio.png');
    writeFileSync(archivo, png(ancho, alto, rgb));

    const guardado = readFileSync(archivo);
    assert.equal(guardado.subarray(0, 8).toString('latin1'), '\x89PNG\r\n\x1a\n');
    const tamanio = { ancho: guardado.readUInt32BE(16), alto: guardado.readUInt32BE(20) };
    const ventana = await en('return { ancho: outerWidth, alto: outerHeight };');
    assert.deepEqual(tamanio, ventana);
    // Not a blank window: the shell painted more than one colour.
    const colores = new Set();
    for (let i = 0; i < rgb.length && colores.size < 2; i += 3 * 97) colores.add(rgb.readUIntBE(i, 3));
    assert.equal(colores.size, 2);
  });

  test('closing the session from the session menu: the login stays after a reload and a restart', async () => {
    await vaciarPeticiones();
    await enShell(
      `const boton = await esperar(() => uno('quorvia-boton_sesion')?.shadowRoot?.querySelector('kelo-button'), 'the session button');
       boton.click();
       const cerrar = await esperar(() => uno('[data-entrada="CERRAR_SESION"]'), 'the session menu');
       cerrar.click();
       await responder('YES');
       return null;`,
    );
    await hastaVista((v) => v.paso === 'login_0', 'the login after closing the session');
    assert.ok(
      (await peticiones()).some((p) => p.metodo === 'POST' && p.ruta.endsWith('/core/cerrarSesion')),
      'the server was told the session closed',
    );

    // Nothing of the last session comes back: not at a deep route, not after a restart.
    await cargar('/qvkelo-dev/pts_cc/12');
    await hastaVista((v) => v.paso === 'login_0', 'the login after a reload');
    assert.equal(await en('return location.pathname;'), '/qvkelo-dev/');
    await reiniciar();
    await hastaVista((v) => v.paso === 'login_0', 'the login after a restart');
    await hastaTitulo('Quorvia');
  });
});
