// The clock button and the workday register of the shipped page through the real binary against the
// service simulator on real time: a day clocked from the toolbar, the history the simulator holds, and
// screenshots of the register in the light and dark themes, at the largest text size and in English.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { capturarVentana, png } from '../soporte/captura.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';

const EMAIL = 'ana@demo.test';
const CLAVE = 'Clave-E2E-5521k';
const CAPTURA = resolve(
  import.meta.dirname,
  '../../..',
  process.env.QUORVIA_BUILD ?? 'build',
  'e2e-capturas',
);

let sim, escritorio, programa;
/** Whose session the window shows. */
let quien = EMAIL;
const { en, hastaVista, hastaTitulo, cargar, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);
const persona = (email) => sim.simulador.estado.personaPorEmail(email);

// In the page: the toolbar's clock button, the register panel and its grid, through the shadow roots.
const REGISTRO = `
  const todos = (selector, raiz = document) => {
    const vistos = [...raiz.querySelectorAll(selector)];
    for (const e of raiz.querySelectorAll('*')) if (e.shadowRoot) vistos.push(...todos(selector, e.shadowRoot));
    return vistos;
  };
  const uno = (selector) => todos(selector)[0];
  const boton = () => uno('quorvia-boton_fichaje');
  const menu = () => boton().entradas.map((e) => e.clave + (e.texto === '-' ? '' : ': ' + e.texto));
  const panel = () => uno('quorvia-panel_registro_jornada');
  const historial = () => panel()?.shadowRoot?.querySelector('quorvia-historial_jornadas');
  const dias = () =>
    [...(historial()?.shadowRoot?.querySelectorAll('.columna.dia') ?? [])].map((c) => ({
      fecha: c.dataset.fecha,
      horas: [...c.querySelector('quorvia-historial_info_jornada').shadowRoot.querySelectorAll('[data-hora]')].map(
        (h) => Number(h.dataset.hora),
      ),
      jornada: c.querySelector('quorvia-historial_total_jornada').shadowRoot.querySelector('.jornada')?.textContent ?? '',
    }));
  const opciones = () => panel()?.shadowRoot?.querySelector('quorvia-opciones_usuario_fichaje');
`;
const enRegistro = (cuerpo, ...args) => en(`${REGISTRO}\n${cuerpo}`, ...args);

/** The clock button's menu once the clock-in state has settled on `condicion`. */
async function hastaMenu(condicion, que) {
  let menu = [];
  await hasta(
    async () => {
      menu = await enRegistro('return boton() ? menu() : [];').catch(() => []);
      return condicion(menu);
    },
    { plazo: 30000, que },
  ).catch(async (error) => {
    const { vista } = paginaApp(
      () => programa,
      () => escritorio,
    );
    console.log('What the page showed:', JSON.stringify({ menu, vista: await vista() }, null, 1));
    throw error;
  });
  return menu;
}

/** The stored workday of today for Ana, as "state: marks". */
async function hoyEnServidor() {
  const hoy = new Date().toLocaleDateString('sv');
  const r = await fetch(`${sim.url}/__sim/fichaje/jornadas?email=${EMAIL}&desde=${hoy}&hasta=${hoy}`);
  const jornadas = await r.json();
  return jornadas.map((j) => `${j.estado}: ${j.fichas.map((f) => (f.esEntrada ? 'E' : 'S')).join('')}`);
}

/** A screenshot of the main window, once the options have slid away and the grid has settled. */
async function capturar(nombre) {
  await new Promise((r) => setTimeout(r, 700));
  const { ancho, alto, rgb } = await capturarVentana(escritorio, tituloConUsuario(persona(quien)));
  mkdirSync(CAPTURA, { recursive: true });
  writeFileSync(join(CAPTURA, `registro-${nombre}.png`), png(ancho, alto, rgb));
}

before(async () => {
  sim = await iniciarSimulador({ port: 8020 });
  persona(EMAIL).cuenta.clave = CLAVE;
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await entrar(EMAIL, CLAVE);
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hastaTitulo(tituloConUsuario(persona(EMAIL)));
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the clock button through a day', () => {
  test('out, in, out and validated: the quick entry, the marks listed and the server agree', async () => {
    // The demo's history ends yesterday: today starts without marks.
    let menu = await hastaMenu((m) => m.includes('rapido: Entrar'), 'the quick entry to clock in');
    assert.ok(menu.includes('sin_fichas: Aún no se ha iniciado la jornada'), menu.join('\n'));
    assert.ok(
      menu.some((e) => e.startsWith('jornada: ') && e.endsWith('(Ausente)')),
      menu.join('\n'),
    );

    await enRegistro(
      "uno('quorvia-boton_fichaje').shadowRoot.querySelector('kelo-choice_button').click(); return null;",
    );
    menu = await hastaMenu((m) => m.includes('rapido: Salida'), 'the quick entry to clock out');
    assert.equal(menu.filter((e) => e.startsWith('ficha: ')).length, 1);
    assert.ok(
      menu.some((e) => / Entrada$/.test(e)),
      menu.join('\n'),
    );
    assert.ok(menu.includes('deshacer: Deshacer último fichaje de Entrar'), menu.join('\n'));
    assert.deepEqual(await hoyEnServidor(), ['0: E']);

    // Two minutes on (within the session's life): a mark in the same minute would open the editor instead.
    await control('reloj', { avanzarMs: 120_000 });

    await enRegistro(
      "uno('quorvia-boton_fichaje').shadowRoot.querySelector('kelo-choice_button').click(); return null;",
    );
    menu = await hastaMenu(
      (m) => m.includes('rapido: Entrar') && m.some((e) => / Salida$/.test(e)),
      'out again',
    );
    assert.equal(menu.filter((e) => e.startsWith('ficha: ')).length, 2);
    // The exit validated the workday.
    assert.deepEqual(await hoyEnServidor(), ['1: ES']);
  });
});

describe('the workday register', () => {
  test('the history entry opens the register with the days the simulator holds', async () => {
    await enRegistro("boton().entradas.find((e) => e.clave === 'historial').accion(); return null;");
    await hasta(async () => (await enRegistro('return dias().length;')) > 0, {
      plazo: 30000,
      que: 'the grid',
    });
    const primero = await enRegistro('return dias()[0].fecha;');
    const ultimo = await enRegistro('return dias().at(-1).fecha;');
    const r = await fetch(
      `${sim.url}/__sim/fichaje/jornadas?email=${EMAIL}&desde=${primero}&hasta=${ultimo}`,
    );
    const guardadas = (await r.json()).filter((j) => j.fichas.length);
    assert.ok(guardadas.length > 0, 'the demo holds workdays in the period shown');
    let vistos = [];
    await hasta(
      async () => {
        vistos = await enRegistro('return dias();');
        return guardadas.every(
          (j) => vistos.find((d) => d.fecha === j.fecha)?.horas.length === j.fichas.length,
        );
      },
      { plazo: 30000, que: 'the stored marks in the grid' },
    );
    for (const j of guardadas) {
      const dia = vistos.find((d) => d.fecha === j.fecha);
      assert.deepEqual(
        dia.horas,
        j.fichas.map((f) => f.hora).sort((a, b) => a - b),
        j.fecha,
      );
    }
    // On the register the clock button leaves out the history and the validation.
    const menu = await enRegistro('return menu();');
    assert.ok(!menu.some((e) => e.startsWith('historial')), menu.join('\n'));
  });

  test('screenshots: light and dark theme, the largest text, English', async () => {
    /** Chooses a value in the register's user options as the user does, then hides them. */
    const elegir = (selector, valor) =>
      enRegistro(
        `const botonOpciones = panel().shadowRoot.querySelector('kelo-button.opciones');
         if (!opciones().visible) botonOpciones.click();
         for (let i = 0; i < 100 && !opciones().shadowRoot?.querySelector(args[0]); i++) await new Promise((r) => setTimeout(r, 50));
         const campo = opciones().shadowRoot.querySelector(args[0]);
         campo.value = args[1];
         campo.dispatchEvent(new Event('change', { bubbles: true, composed: true }));
         await new Promise((r) => setTimeout(r, 300));
         opciones().ocultar();
         return document.documentElement.dataset.keloTheme ?? null;`,
        selector,
        valor,
      );
    const abrirMenu = () =>
      enRegistro("boton().shadowRoot.querySelector('kelo-choice_button').toggleMenu(); return null;");

    await capturar('claro');
    await abrirMenu();
    await capturar('claro-menu');
    await abrirMenu();
    await elegir('select.tema', 'BRIGHT');
    await capturar('vivo');
    await abrirMenu();
    await capturar('vivo-menu');
    await abrirMenu();
    assert.equal(await elegir('select.tema', 'DARK'), 'dark');
    await capturar('oscuro');
    await abrirMenu();
    await capturar('oscuro-menu');
    await abrirMenu();
    await enRegistro("boton().entradas.find((e) => e.clave === 'equipo').accion(); return null;");
    await hasta(
      async () =>
        (await enRegistro(
          "return uno('quorvia-actividad_equipo')?.shadowRoot?.querySelectorAll('li.persona').length ?? 0;",
        )) > 0,
      { plazo: 30000, que: 'the team list' },
    );
    await capturar('oscuro-equipo');
    await enRegistro("uno('quorvia-actividad_equipo').cerrar(); return null;");
    await enRegistro("panel().shadowRoot.querySelector('kelo-button.opciones').click(); return null;");
    await capturar('oscuro-opciones');
    await enRegistro('opciones().ocultar(); return null;');
    await elegir('select.tamanio', '24px');
    await capturar('oscuro-maximo');
    await elegir('select.tema', 'DEFAULT');
    await elegir('select.tamanio', '12px');
    await elegir('select.idioma', 'en');
    // A new country reloads the page; the remembered session comes back on the time sheets.
    await elegir('select.pais', 'US').catch(() => null);
    await hastaVista((v) => v.shell && !v.login, 'the shell after the reload');
    await hastaMenu((m) => m.includes('cabecera: Workday register'), 'the clock button in English');
    // The reload comes back to the register the address names.
    await hasta(async () => (await enRegistro('return dias().length;').catch(() => 0)) > 0, {
      plazo: 30000,
      que: 'the grid in English',
    });
    await capturar('ingles');
    await abrirMenu();
    await capturar('ingles-menu');
    await abrirMenu();
  });
});

describe('the validation of other people', () => {
  test("a validator's register: the people offered, the chosen one's days, the team drawer", async () => {
    await control('tokens/revocar', { email: EMAIL });
    await control('sesiones/caducar');
    await cargar('/qvkelo-dev/');
    await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
    const javier = persona('javier.ruiz@demo.test');
    javier.cuenta.clave = CLAVE;
    quien = javier.email;
    await entrar(javier.email, CLAVE);
    await hastaVista((v) => v.shell && !v.login, 'the shell of the validator');
    await hastaMenu((m) => m.some((e) => e.startsWith('validar')), 'the validation entry');
    await enRegistro("boton().entradas.find((e) => e.clave === 'validar').accion(); return null;");
    let ofrecidas = [];
    await hasta(
      async () => {
        ofrecidas = await enRegistro(
          `const s = panel()?.shadowRoot?.querySelector('select.idPersonal');
           return s ? [...s.options].map((o) => Number(o.value)) : [];`,
        ).catch(() => []);
        return ofrecidas.length > 0;
      },
      { plazo: 30000, que: 'the people to validate' },
    );
    const ana = persona(EMAIL).idPersonal;
    assert.ok(ofrecidas.includes(ana), `Ana among ${ofrecidas}`);
    await enRegistro(
      `const s = panel().shadowRoot.querySelector('select.idPersonal');
       s.value = String(args[0]);
       s.dispatchEvent(new Event('change'));
       return null;`,
      ana,
    );
    await hasta(async () => (await enRegistro('return panel().getEstadoRuta();')).endsWith(`/${ana}`), {
      que: 'the route state naming Ana',
    });
    await hasta(async () => (await enRegistro('return dias().filter((d) => d.horas.length).length;')) > 0, {
      plazo: 30000,
      que: "Ana's marks in the validator's grid",
    });
    await capturar('validacion');
    await enRegistro("boton().entradas.find((e) => e.clave === 'equipo').accion(); return null;");
    await hasta(
      async () =>
        (await enRegistro(
          "return uno('quorvia-actividad_equipo')?.shadowRoot?.querySelectorAll('li.persona').length ?? 0;",
        )) > 0,
      { plazo: 30000, que: 'the team list' },
    );
    await capturar('equipo');
  });
});
