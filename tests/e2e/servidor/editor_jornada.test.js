// Javier through the real binary against the service simulator: his clock-in reads the position the test
// binary scripts for the web view's geolocation; then, as the validator of the office group, he validates
// and rejects workdays of Ana's in the workday editor, opened from its address.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';

const JAVIER = 'javier.ruiz@demo.test';
const ANA = 'ana@demo.test';
const CLAVE = 'Clave-E2E-7731q';
// A fix of 50 m, then one of 8 m: the reading keeps the better and ends with it.
const GUION_GPS = '40.4237,-3.6751,50;40.4238,-3.6752,8';

let sim, escritorio, programa;
const { en, hastaVista, hastaTitulo, cargar, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);
const persona = (email) => sim.simulador.estado.personaPorEmail(email);
const diasAtras = (n) => new Date(Date.now() - n * 86_400_000).toLocaleDateString('sv');

async function control(ruta, cuerpo) {
  const r = await fetch(`${sim.url}/__sim/fichaje${ruta}`, {
    method: cuerpo === undefined ? 'GET' : 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
  });
  const texto = await r.text();
  assert.equal(r.status, 200, `${ruta}: ${texto}`);
  return JSON.parse(texto);
}
const jornadaDe = async (email, fecha) =>
  (await control(`/jornadas?email=${email}&desde=${fecha}&hasta=${fecha}`))[0];

// In the page, through the shadow roots: the editor and its buttons.
const EDITOR = `
  const todos = (selector, raiz = document) => {
    const vistos = [...raiz.querySelectorAll(selector)];
    for (const e of raiz.querySelectorAll('*')) if (e.shadowRoot) vistos.push(...todos(selector, e.shadowRoot));
    return vistos;
  };
  const uno = (selector) => todos(selector)[0];
  const editor = () => uno('quorvia-panel_detalle_jornada');
  const boton = (id) => editor()?.shadowRoot.querySelector('kelo-button#' + id);
`;
const enEditor = (cuerpo, ...args) => en(`${EDITOR}\n${cuerpo}`, ...args);

/** Opens the editor on Ana's workday of that date in validation mode, once it has loaded. */
async function abrirEditor(fecha) {
  await cargar(`/qvkelo-dev/detalle_registro_jornada/v/2/${fecha}`);
  await hasta(() => enEditor('return editor()?.jornada.idJornada > 0 && !!boton("validar");'), {
    plazo: 30000,
    que: 'the editor with the workday',
  });
}
const editorCerrado = () =>
  hasta(() => enEditor('return !editor();'), { plazo: 30000, que: 'the editor closed' });

before(async () => {
  sim = await iniciarSimulador({ port: 8020 });
  persona(JAVIER).cuenta.clave = CLAVE;
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  escritorio = await crearEscritorio();
  escritorio.env.QUORVIA_PRUEBAS_GPS = GUION_GPS;
  programa = await iniciarPrograma(escritorio);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await entrar(JAVIER, CLAVE);
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hastaTitulo(tituloConUsuario(persona(JAVIER)));
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('a clock-in with the scripted position', () => {
  test('the mark the server stores carries the best fix read', async () => {
    await hasta(
      () =>
        enEditor("return !!uno('quorvia-boton_fichaje')?.shadowRoot?.querySelector('kelo-choice_button');"),
      {
        plazo: 30000,
        que: 'the clock button',
      },
    );
    await enEditor(
      "uno('quorvia-boton_fichaje').shadowRoot.querySelector('kelo-choice_button').click(); return null;",
    );
    const hoy = diasAtras(0);
    const ficha = await hasta(async () => (await jornadaDe(JAVIER, hoy))?.fichas?.[0], {
      plazo: 30000,
      que: "javier's mark",
    });
    assert.deepEqual([ficha.latitud, ficha.longitud, ficha.precision], [40.4238, -3.6752, 8]);
  });
});

describe('the validator in the workday editor', () => {
  const FECHA = diasAtras(9);
  const marcas = [
    [540, true],
    [840, false],
    [900, true],
    [1080, false],
  ];

  test('validating a workday Ana sent moves it on and closes the editor', async () => {
    await control('/jornada', { email: ANA, fecha: FECHA, estado: 1, esRegistro: true, fichas: marcas });
    await abrirEditor(FECHA);
    assert.deepEqual(
      await enEditor(
        "return ['validar', 'borrar'].map((id) => boton(id).dataset.clave + (boton(id).disabled ? ' off' : ''));",
      ),
      ['VALIDAR', 'RECHAZAR'],
    );
    await enEditor("boton('validar').click(); return null;");
    await editorCerrado();
    assert.ok((await jornadaDe(ANA, FECHA)).estado > 1);
  });

  test('rejecting with a reason sends the reason and the workday is rejected', async () => {
    await control('/jornada', { email: ANA, fecha: FECHA, estado: 1, esRegistro: true, fichas: marcas });
    await abrirEditor(FECHA);
    await enEditor("boton('borrar').click(); return null;");
    await hasta(() => enEditor("return !!uno('kelo-textbox_panel');"), { que: 'the reason dialog' });
    await enEditor(
      `const dialogo = uno('kelo-textbox_panel');
       dialogo.text = args[0];
       await dialogo.updateComplete;
       dialogo.shadowRoot.querySelector('kelo-button.confirm').click();
       return null;`,
      'Falta la tarde',
    );
    await editorCerrado();
    const jornada = await jornadaDe(ANA, FECHA);
    assert.deepEqual([jornada.estado, jornada.motivoRechazo], [-1, 'Falta la tarde']);
  });
});

describe('the marks map from the workday editor', () => {
  const FECHA = diasAtras(11);
  // In the Madrid office's circle, recognised by GPS; then outside every circle, at no known location.
  const marcas = [
    {
      hora: 540,
      esEntrada: true,
      instante: `${FECHA}T07:00:00`,
      zonaHoraria: 1,
      direccionRed: '127.0.0.1',
      latitud: 40.4238,
      longitud: -3.6752,
      idUbicacion: 1,
      metodoDeteccion: 'GPS',
    },
    {
      hora: 600,
      esEntrada: false,
      instante: `${FECHA}T08:00:00`,
      zonaHoraria: 1,
      latitud: 40.5,
      longitud: -3.6,
    },
  ];
  const MAPA = `
    const mapa = () => uno('quorvia-panel_detalle_fichas_jornada');
    const pines = () => todos('[data-mapa="marcador"]', mapa()?.shadowRoot ?? document);
  `;

  test("the row's map button opens the marks map with a pin per positioned mark and the locations", async () => {
    await control('/jornada', { email: ANA, fecha: FECHA, estado: 1, esRegistro: false, fichas: marcas });
    await abrirEditor(FECHA);
    await enEditor(
      `const fila = editor().shadowRoot.querySelector('quorvia-ficha_jornada');
       fila.shadowRoot.querySelector('kelo-button.detalle').click();
       return null;`,
    );
    const vistos = await hasta(
      async () => {
        const v = await enEditor(
          `${MAPA}
           const titulos = pines().map((p) => p.title);
           return titulos.includes('1') && titulos.includes('2') ? titulos : null;`,
        );
        return v;
      },
      { plazo: 30000, que: 'the pins of the marks map' },
    );
    // The marks by number, and the four demo locations by name at their checks.
    assert.deepEqual(
      [...vistos].sort(),
      [
        '1',
        '2',
        'Delegación Barcelona',
        'Obra pasarela del Gállego',
        'Oficina central Madrid',
        'Taller Zaragoza',
      ].sort(),
    );
    const filas = await enEditor(
      `${MAPA}
       return mapa().shadowRoot.querySelector('kelo-dataview').getData().map((f) => [f.numero, f.ficha.hora]);`,
    );
    assert.deepEqual(filas, [
      [1, 540],
      [2, 600],
    ]);
    // Both pins are in view: the map was fitted to them.
    const dentro = await enEditor(
      `${MAPA}
       const lienzo = mapa().shadowRoot.querySelector('[data-mapa="mapa"]').getBoundingClientRect();
       return pines().filter((p) => /^[12]$/.test(p.title)).map((p) => {
         const r = p.getBoundingClientRect();
         return r.left >= lienzo.left && r.right <= lienzo.right && r.bottom <= lienzo.bottom + 1;
       });`,
    );
    assert.deepEqual(dentro, [true, true]);
    // Javier does not configure clock-in: no mark offers to become a presence check.
    assert.equal(await enEditor(`${MAPA} return todos('kelo-button.anadir', mapa().shadowRoot).length;`), 0);
  });
});
