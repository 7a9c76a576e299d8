// The session-end clock-out end to end: the shipped page arms the host from the user's settings and the
// remembered login, the stand-in session manager ends the desktop session, and the simulator receives the
// clock-out and decides the exit. The program hides in the tray (it starts with --autostart).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { iniciarObservadorBandeja } from '../soporte/bandeja.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { iniciarGestorSesion } from '../soporte/sesion.js';
import { control, peticiones, vaciarPeticiones } from '../soporte/simulador.js';

const EMAIL = 'ana@demo.test';
const CLAVE = 'Clave-E2E-5521k';
const RUTA = '/QuorviaWeb/restkelo/fich/salidaCierreSesion';
const LOGOUT = 1;

let sim;
const persona = () => sim.simulador.estado.personaPorEmail(EMAIL);

before(async () => {
  sim = await iniciarSimulador({ port: 8020 });
  persona().cuenta.clave = CLAVE;
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
});
after(() => sim?.close());

/** Today's stored workday of Ana as "state: marks" ("E" entry, "S" exit). */
async function hoyEnServidor() {
  const hoy = new Date().toLocaleDateString('sv');
  const r = await fetch(`${sim.url}/__sim/fichaje/jornadas?email=${EMAIL}&desde=${hoy}&hasta=${hoy}`);
  return (await r.json()).map(
    (j) => `${j.estado}: ${j.fichas.map((f) => (f.esEntrada ? 'E' : 'S')).join('')}`,
  );
}

const aSalidas = async () => (await peticiones()).filter((p) => p.ruta === RUTA);

/**
 * A desktop with the stand-in session manager and a tray, and the program started hidden in the tray; Ana
 * signs in (remembered or not) with the session-end option as given and clocks in from the toolbar.
 */
async function conSesion({ salir = true, recordar = true } = {}) {
  const hoy = new Date().toLocaleDateString('sv');
  await fetch(`${sim.url}/__sim/fichaje/jornada`, {
    method: 'DELETE',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email: EMAIL, fecha: hoy }),
  });
  await control('fichaje/personal', { email: EMAIL, fichajeCierreWindows: salir });
  const escritorio = await crearEscritorio();
  const gestor = await iniciarGestorSesion(escritorio.direccionBus);
  const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  const programa = await iniciarPrograma(escritorio, { args: ['--autostart'] });
  const { en, hastaVista, conEntorno, entrar } = paginaApp(
    () => programa,
    () => escritorio,
  );
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await entrar(EMAIL, CLAVE, { recordar });
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  const boton = `const todos = (s, r = document) => {
      const v = [...r.querySelectorAll(s)];
      for (const e of r.querySelectorAll('*')) if (e.shadowRoot) v.push(...todos(s, e.shadowRoot));
      return v;
    };
    const boton = todos('quorvia-boton_fichaje')[0];`;
  await hasta(async () => en(`${boton} return !!boton;`), { plazo: 30000, que: 'the clock button' });
  await en(`${boton} await boton.fichajeRapido(); return null;`);
  await hasta(async () => (await hoyEnServidor()).join() === '0: E', { plazo: 15000, que: 'the entry' });
  await vaciarPeticiones();
  return {
    gestor,
    programa,
    async cerrar() {
      await fetch(`${sim.url}/__sim/fallo`, { method: 'DELETE' });
      await programa.cerrar();
      gestor.cerrar();
      bandeja.cerrar();
      await escritorio.cerrar();
    },
  };
}

describe('the session-end clock-out', () => {
  test('asked for, remembered and present: one request with the remembered login, the exit recorded, exit 0', async () => {
    const c = await conSesion();
    try {
      // The guard is armed once the session has started; the page gives no sign of it, so give it a moment.
      await new Promise((r) => setTimeout(r, 1500));
      const respuesta = await c.gestor.consultarFin();
      assert.equal(respuesta.correcto, true);
      assert.ok(c.gestor.estaInhibido(LOGOUT), 'the end is held while the request runs');
      assert.equal(c.gestor.inhibidores[0].motivo, 'Quorvia está registrando su salida');
      assert.equal(await c.programa.esperarSalida(), 0);
      const enviadas = await aSalidas();
      // The server accepted the remembered yqid and rmt: it answers 200 only for a live remembered login.
      assert.deepEqual(
        enviadas.map((p) => `${p.metodo} ${p.status}`),
        ['POST 200'],
      );
      assert.deepEqual(await hoyEnServidor(), ['1: ES']);
      assert.ok(!c.programa.registro().includes('rmt-'), 'no token in the log');
    } finally {
      await c.cerrar();
    }
  });

  const desarmados = [
    ['the option off', { salir: false }],
    ['no remember-me', { recordar: false }],
  ];
  for (const [caso, opciones] of desarmados) {
    test(`disarmed (${caso}): the end is not held and nothing is sent`, async () => {
      const c = await conSesion(opciones);
      try {
        await new Promise((r) => setTimeout(r, 1500));
        assert.equal((await c.gestor.consultarFin()).correcto, true);
        assert.equal(c.gestor.estaInhibido(LOGOUT), false);
        await c.gestor.finalizar();
        assert.equal(await c.programa.esperarSalida(), 0);
        assert.deepEqual(await aSalidas(), []);
        assert.deepEqual(await hoyEnServidor(), ['0: E']);
      } finally {
        await c.cerrar();
      }
    });
  }

  const fallos = [
    ['the server answers 500', { status: 500, modo: 'estado' }],
    ['the server drops the connection unanswered', { status: 503, modo: 'cerrar' }],
  ];
  for (const [caso, fallo] of fallos) {
    test(`${caso}: the session still ends within the host's limit, exit 0`, async () => {
      const c = await conSesion();
      try {
        await new Promise((r) => setTimeout(r, 1500));
        await control('fallo', fallo);
        assert.equal((await c.gestor.consultarFin()).correcto, true);
        assert.equal(await c.programa.esperarSalida(20000), 0);
        assert.match(c.programa.registro(), /No se pudo fichar la salida al cerrar la sesión del sistema: /);
      } finally {
        await c.cerrar();
      }
    });
  }
});
