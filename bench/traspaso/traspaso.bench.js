// Warm start: a second start of the program hands its command line over to the running instance,
// which shows its main window. Timed from the second process's spawn to the running instance's
// "main" being mapped (its own timestamp), with the second process's end beside it. The running
// instance starts hidden in the tray ("--autostart" with a stand-in tray host) and its window is closed
// back into the tray after each round, as a user would. Beside it, the floor program's way from its
// spawn to main(): what loading WebKitGTK alone costs. Prints a table and writes its section of
// bench/results/latest.md.
import { once } from 'node:events';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../../tests/e2e/soporte/bandeja.js';
import { cerrarVentana, estadoVentana, hasta } from '../../tests/e2e/soporte/programa.js';
import { iniciarSimulador } from '../../simulador/servidor.js';
import {
  ahora,
  argumentosSuelo,
  arrancar,
  binarioPruebas,
  construirSuelo,
  cumplido,
  escribirSeccion,
  maximo,
  mediana,
  minimo,
  tabla,
  maquina,
} from '../soporte/medicion.js';

const VUELTAS = 15;
const OBJETIVO_MS = 100;
const TITULO = 'Quorvia';

async function medir() {
  const escritorio = await crearEscritorio();
  const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  const sim = await iniciarSimulador({ port: 8020 });
  const primera = arrancar(binarioPruebas, { args: ['--autostart'], env: escritorio.env });
  const vueltas = [];
  try {
    await primera.hasta('navegacion');
    await bandeja.elemento();
    // one round that does not count: the second start's libraries are then in the page cache
    for (let i = 0; i <= VUELTAS; i++) {
      const segunda = arrancar(binarioPruebas, { env: escritorio.env });
      const desde = segunda.inicio;
      const fin = once(segunda.proceso, 'exit').then(([codigo]) => ({ codigo, ms: ahora() - desde }));
      const mapeada = (await primera.hasta('ventana-mapeada-main', { desde })) - desde;
      const { codigo, ms: terminada } = await fin;
      if (codigo !== 0) throw new Error(`the second start ended with ${codigo}`);
      const entrada = (await segunda.hasta('inicio')) - desde;
      // the floor links WebKitGTK and little else: its own way to main() is the libraries' share
      const suelo = arrancar(construirSuelo(), { args: argumentosSuelo, env: escritorio.env });
      const entradaSuelo = (await suelo.hasta('inicio')) - suelo.inicio;
      await suelo.cerrar();
      if (i > 0) vueltas.push({ entrada, mapeada, terminada, entradaSuelo });
      await cerrarVentana(escritorio, TITULO);
      await hasta(async () => (await estadoVentana(escritorio, TITULO)) === 'unmapped', {
        que: 'main hidden',
      });
    }
  } finally {
    await primera.cerrar();
    await sim.close();
    bandeja.cerrar();
    await escritorio.cerrar();
  }
  return vueltas;
}

function informe(vueltas) {
  const celda = (campo) => {
    const v = vueltas.map((x) => x[campo]);
    return [mediana(v), minimo(v), maximo(v)].map((n) => n.toFixed(1));
  };
  const mapeada = mediana(vueltas.map((v) => v.mapeada));
  return [
    '## Warm start',
    '',
    `${new Date().toISOString()} (${maquina()}), ${VUELTAS} second starts of the test binary (after one that does not count) ` +
      'while an instance runs hidden in the tray, in one private Xvfb desktop; ms from the second ' +
      "process's spawn.",
    '',
    tabla(
      ['Moment', 'Median', 'Min', 'Max'],
      [
        ['second start entered its start-up (main)', ...celda('entrada')],
        ['"main" mapped by the running instance', ...celda('mapeada')],
        ['second start ended', ...celda('terminada')],
        ['for comparison: the floor program entered main', ...celda('entradaSuelo')],
      ],
    ),
    '',
    `- "main" shown (median): ${mapeada.toFixed(1)} ms (goal: under ${OBJETIVO_MS} ms) — ` +
      cumplido(mapeada < OBJETIVO_MS),
    '',
  ].join('\n');
}

const seccion = informe(await medir());
console.log(seccion);
console.log(`written to ${escribirSeccion('Warm start', seccion)}`);
