// Start-up and footprint of the program against the peer a user would pick instead (Chromium in app
// mode on a static page) and against two floors: the engine's (a minimal WebKitGTK program on that
// static page) and the same page's (that program serving the built web application with a bridge that
// answers at once), so that the program's ratio to the latter is what its host adds. All in one run,
// round after round in one private Xvfb desktop with the simulator on 127.0.0.1:8020: the program, the
// peer, the floor, the same-page floor, the program signed in, the floor without script. Besides: the
// script the page fetched before its login painted, and the vault's opening ahead of the page. Prints
// and writes its sections of bench/results/latest.md.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../../tests/e2e/soporte/bandeja.js';
import { iniciarSimulador } from '../../simulador/servidor.js';
import {
  carpetaBuild,
  compilar,
  elegirServidorDesarrollo,
  escribirSeccion,
  raizProyecto,
} from '../soporte/medicion.js';
import { modulosDeLasPartes } from '../soporte/modulos.js';
import { informes } from './informe.js';
import {
  vueltaFirmado,
  vueltaMismaPagina,
  vueltaPar,
  vueltaPrograma,
  vueltaSuelo,
  vueltaSueloSinGuion,
} from './sujetos.js';

// after one start of each that does not count; QUORVIA_VUELTAS sets fewer for a quick look
const VUELTAS = Number(process.env.QUORVIA_VUELTAS) || 11;
const APERTURAS_BOVEDA = 5;

/** The vault's opening alone, over the program's own files, on one thread (bench/soporte/abrir_boveda.cpp). */
function abrirBoveda(carpetaDatos) {
  const binario = compilar({
    fuente: join(import.meta.dirname, '../soporte/abrir_boveda.cpp'),
    nombre: 'abrir_boveda',
    compilador: 'c++',
    banderas: ['-std=c++20', '-I', join(raizProyecto, 'src')],
    otros: [join(carpetaBuild, 'libquorvia_nucleo.a')],
    paquetes: ['glib-2.0', 'libsodium', 'libcrypto', 'liblz4', 'libargon2'],
  });
  return execFileSync(binario, [carpetaDatos, String(APERTURAS_BOVEDA)], { encoding: 'utf8' })
    .trim()
    .split('\n')
    .map((l) => {
      const [clave, instantanea] = l.split('\t').map(Number);
      return { clave, instantanea };
    });
}

async function medir() {
  const escritorio = await crearEscritorio();
  const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  const sim = await iniciarSimulador({ port: 8020 });
  const r = { programa: [], par: [], suelo: [], mismaPagina: [], firmado: [], sueloSinGuion: [] };
  try {
    await elegirServidorDesarrollo(escritorio);
    // The first start of each does not count: the libraries are then in the page cache.
    await vueltaPrograma(escritorio, { memoria: false });
    await vueltaPar(escritorio, { memoria: false });
    await vueltaSuelo(escritorio);
    await vueltaMismaPagina(escritorio, { memoria: false });
    for (let i = 0; i < VUELTAS; i++) {
      r.programa.push(await vueltaPrograma(escritorio));
      r.par.push(await vueltaPar(escritorio));
      r.suelo.push(await vueltaSuelo(escritorio));
      r.mismaPagina.push(await vueltaMismaPagina(escritorio));
      r.firmado.push(await vueltaFirmado(escritorio, i));
      r.sueloSinGuion.push(await vueltaSueloSinGuion(escritorio));
      process.stderr.write(`round ${i + 1} of ${VUELTAS}\r`);
    }
    const datos = join(escritorio.env.XDG_DATA_HOME, 'com.varnok.quorvia');
    r.aperturas = abrirBoveda(datos);
    // the work factor the snapshot was written with: its age stanza "-> scrypt <salt> <factor>"
    r.factorTrabajo = Number(
      /^-> scrypt \S+ (\d+)$/m.exec(readFileSync(join(datos, 'vault.hold'), 'latin1'))?.[1],
    );
  } finally {
    await sim.close();
    bandeja.cerrar();
    await escritorio.cerrar();
  }
  return { ...r, vueltas: VUELTAS, modulos: await modulosDeLasPartes() };
}

for (const [titulo, seccion] of informes(await medir())) {
  console.log(seccion);
  console.log(`written to ${escribirSeccion(titulo, seccion)}`);
}
