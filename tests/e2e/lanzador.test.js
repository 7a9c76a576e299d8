// The start front: where it looks for its host library and what it does without one. The front is
// copied alone into a folder of its own, as an installation would place it in "bin".
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import {
  anfitrionPlantado,
  binarioPruebas,
  binarioPublicado,
  ejecutarBinario,
  hasta,
  iniciarPrograma,
} from './soporte/programa.js';

const CARGADO = 'anfitrion plantado cargado';
const SIN_ANFITRION = /^cannot load the program library: /m;

// A folder with `binario` alone in its "bin"; `cerrar` removes it.
function instalacion(binario) {
  const raiz = mkdtempSync(join(tmpdir(), 'quorvia-lanzador-'));
  mkdirSync(join(raiz, 'bin'));
  const front = join(raiz, 'bin', basename(binario));
  copyFileSync(binario, front);
  return { raiz, front, cerrar: () => rmSync(raiz, { recursive: true, force: true }) };
}

// A start with no display and a runtime folder of its own: the front is the first instance.
function entorno(raiz, extra = {}) {
  const run = join(raiz, 'run');
  mkdirSync(run, { mode: 0o700 });
  return { env: { PATH: process.env.PATH, HOME: raiz, XDG_RUNTIME_DIR: run, ...extra } };
}

describe('the shipped front looking for its host library', () => {
  const plantar = (carpeta, contenido) => {
    mkdirSync(carpeta, { recursive: true });
    const ruta = join(carpeta, 'libquorvia-anfitrion.so');
    if (contenido === undefined) copyFileSync(anfitrionPlantado, ruta);
    else writeFileSync(ruta, contenido);
  };

  test('never from the current folder or the loader path; from beside it or ../lib/quorvia', async () => {
    const casos = [
      { caso: 'current folder and LD_LIBRARY_PATH', donde: 'ajena', cargada: false },
      { caso: 'beside the front', donde: 'bin', cargada: true },
      { caso: 'an installation', donde: 'lib/quorvia', cargada: true },
    ];
    for (const { caso, donde, cargada } of casos) {
      const inst = instalacion(binarioPublicado);
      try {
        const ajena = join(inst.raiz, 'ajena');
        plantar(join(inst.raiz, donde));
        mkdirSync(ajena, { recursive: true });
        const r = await ejecutarBinario(entorno(inst.raiz, { LD_LIBRARY_PATH: ajena }), [], {
          binario: inst.front,
          cwd: ajena,
        });
        if (cargada) {
          assert.equal(r.code, 42, caso);
          assert.match(r.stderr, new RegExp(CARGADO), caso);
        } else {
          assert.notEqual(r.code, 0, caso);
          assert.notEqual(r.code, 42, caso);
          assert.doesNotMatch(r.stderr, new RegExp(CARGADO), caso);
          assert.match(r.stderr, SIN_ANFITRION, caso);
          assert.ok(r.stderr.includes(join(inst.raiz, 'bin', 'libquorvia-anfitrion.so')), r.stderr);
        }
      } finally {
        inst.cerrar();
      }
    }
  });

  test('a first start without a loadable library ends non-zero with a clear message', async () => {
    for (const { caso, contenido } of [
      { caso: 'none anywhere' },
      { caso: 'not a library beside the front', contenido: 'no soy una biblioteca\n' },
    ]) {
      const inst = instalacion(binarioPublicado);
      try {
        if (contenido !== undefined) plantar(join(inst.raiz, 'bin'), contenido);
        const r = await ejecutarBinario(entorno(inst.raiz), [], { binario: inst.front });
        assert.equal(r.code, 1, `${caso}: ${r.stderr}`);
        assert.match(r.stderr, SIN_ANFITRION, caso);
        assert.equal(r.stdout, '', caso);
      } finally {
        inst.cerrar();
      }
    }
  });
});

test('only the test front writes its start-up timestamp, before it looks for the host library', async () => {
  for (const [binario, marca] of [
    [binarioPublicado, false],
    [binarioPruebas, true],
  ]) {
    const inst = instalacion(binario);
    try {
      const marcas = join(inst.raiz, 'marcas.js');
      writeFileSync(marcas, '');
      const r = await ejecutarBinario(entorno(inst.raiz, { QUORVIA_MARCAS: marcas }), [], {
        binario: inst.front,
      });
      assert.match(r.stderr, SIN_ANFITRION, basename(binario));
      assert.equal(
        /^quorvia-marca inicio [\d.]+$/m.test(r.stderr),
        marca,
        `${basename(binario)}: ${r.stderr}`,
      );
    } finally {
      inst.cerrar();
    }
  }
});

describe('a second start', () => {
  let escritorio, programa, inst;
  before(async () => {
    escritorio = await crearEscritorio();
    programa = await iniciarPrograma(escritorio);
    inst = instalacion(binarioPruebas);
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
    inst?.cerrar();
  });

  test('hands over without ever needing the host library', async () => {
    const enlace = 'quorvia://auth/callback?uri=http%3A%2F%2F127.0.0.1%3A8020&yqid=1&rmt=2';
    await programa.ejecutar(`window.__enlaces = [];
      window.__quorvia.listen('deep-link://new-url', (c) => window.__enlaces.push(c));`);
    const r = await ejecutarBinario(escritorio, [enlace], { binario: inst.front });
    assert.equal(r.code, 0, r.stderr);
    assert.equal(r.stderr, '');
    const enlaces = () => programa.ejecutar('return window.__enlaces;').then((x) => x.ok);
    await hasta(async () => (await enlaces()).length === 1, { que: 'the link' });
    assert.deepEqual(await enlaces(), [[enlace]]);
  });
});
