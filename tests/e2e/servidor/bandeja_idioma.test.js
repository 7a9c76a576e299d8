// The tray's texts follow the user's language once a session has started: the shipped page signs in
// against the service simulator, as a user whose language option is Greek, and again after a restart
// that restores the remembered session; the tray host stand-in reads the menu.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../soporte/bandeja.js';
import { paginaApp } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';

const CLAVE = 'Clave-E2E-5521k';
const EN_GRIEGO = ['Άνοιγμα Quorvia', 'Έξοδος από το Quorvia'];

let sim, escritorio, programa, bandeja;
const { hastaVista, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);

const textosBandeja = (que) =>
  hasta(async () => JSON.stringify(await bandeja.etiquetas()) === JSON.stringify(EN_GRIEGO), {
    plazo: 30000,
    que,
  });

before(async () => {
  sim = await iniciarSimulador({ port: 8020, reloj: '2026-03-02T08:00:00Z' });
  const ana = sim.simulador.estado.personaPorEmail('ana@demo.test');
  ana.cuenta.clave = CLAVE;
  sim.simulador.estado.opciones.set(ana.idPersonal, [{ codigo: 'LOCALE', valor: 'el_GR' }]);
  escritorio = await crearEscritorio();
  bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  programa = await iniciarPrograma(escritorio);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
});
after(async () => {
  await programa?.cerrar();
  bandeja?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

test('after a sign-in and after a restart with the remembered session, the tray is in Greek', async () => {
  assert.deepEqual(await bandeja.etiquetas(), ['Abrir Quorvia', 'Salir de Quorvia']);
  await entrar('ana@demo.test', CLAVE);
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await textosBandeja('the tray in Greek after the sign-in');

  assert.equal(await programa.salirPorAnfitrion(), 0);
  await programa.cerrar();
  programa = await iniciarPrograma(escritorio, { nombre: 'reinicio' });
  await hastaVista((v) => v.shell && !v.login, 'the restored shell');
  await textosBandeja('the tray in Greek after the restart');
});
