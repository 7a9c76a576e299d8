// The remembered login through the real page and binary: the page-side store (bundled from its source)
// talks to the host's vault, password and file services, and what it saved survives a restart.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { empaquetar } from './soporte/empaquetar.js';
import { iniciarPrograma } from './soporte/programa.js';

const DATOS = { uri: 'http://localhost:8020', yqid: 'persona-41', rmt: 'rmt-de-prueba-5c1d' };

const codigoAlmacen = () => empaquetar('web/boot/VaultRememberMeStore.ts', 'AlmacenBoveda');

// Runs `cuerpo` with `almacen`, a store over the page's own bridge (built once per page).
const conAlmacen = (programa, codigo, cuerpo, ...args) =>
  programa.ejecutar(
    `window.__almacen ??= new (new Function(args[0] + '; return AlmacenBoveda;')().VaultRememberMeStore)(
       window.__quorvia, 'quorvia');
     const almacen = window.__almacen;
     ${cuerpo}`,
    codigo,
    ...args,
  );

async function salir(programa) {
  assert.equal(await programa.salirPorAnfitrion(), 0);
  await programa.cerrar();
}

describe('remember-me vault', () => {
  let escritorio, codigo, carpeta;
  before(async () => {
    [escritorio, codigo] = await Promise.all([crearEscritorio(), codigoAlmacen()]);
    carpeta = join(escritorio.env.XDG_DATA_HOME, 'com.varnok.quorvia');
  });
  after(() => escritorio?.cerrar());

  test('saved data survives a restart; the files are as the host writes them and no secret is printed', async () => {
    const primero = await iniciarPrograma(escritorio, { nombre: 'primero' });
    try {
      assert.deepEqual(
        await conAlmacen(primero, codigo, 'return await almacen.saveRMData(args[1]);', DATOS),
        {
          ok: null,
        },
      );
      await salir(primero);
    } finally {
      await primero.cerrar();
    }
    const clave = readFileSync(join(carpeta, 'vault.key'), 'utf8');
    assert.match(clave, /^[A-Za-z0-9+/]{43}=$/);
    assert.equal(statSync(join(carpeta, 'vault.key')).mode & 0o777, 0o600);
    assert.equal(readFileSync(join(carpeta, 'salt.txt')).length, 32);
    const hold = readFileSync(join(carpeta, 'vault.hold'));
    assert.equal(hold.subarray(0, 7).toString('latin1'), 'PARTI\x03\x00');
    assert.match(
      hold.subarray(7, 7 + 150).toString('latin1'),
      /^age-encryption\.org\/v1\n-> scrypt \S{22} 19\n/,
    );

    const segundo = await iniciarPrograma(escritorio, { nombre: 'segundo' });
    try {
      assert.deepEqual(await conAlmacen(segundo, codigo, 'return await almacen.getRMData();'), { ok: DATOS });

      // Sign-out clears everything; the next read finds the old snapshot unreadable and resets.
      assert.deepEqual(await conAlmacen(segundo, codigo, 'return await almacen.clearAllRememberMeState();'), {
        ok: null,
      });
      assert.equal(existsSync(join(carpeta, 'vault.key')), false);
      assert.deepEqual(await conAlmacen(segundo, codigo, 'return await almacen.getRMData();'), { ok: null });
      assert.equal(existsSync(join(carpeta, 'vault.hold')), false);
      assert.equal(existsSync(join(carpeta, 'vault.key')), false);
      await salir(segundo);
    } finally {
      await segundo.cerrar();
    }
    const salida = readFileSync(join(escritorio.raiz, 'primero.log'), 'utf8') + segundo.registro();
    assert.match(salida, /PASSWORD FILE -> NO EXISTE, GENERANDO NUEVA/);
    assert.match(salida, /PASSWORD FILE -> RECUPERADA/);
    assert.match(salida, /PASSWORD FILE -> ELIMINADA/);
    for (const secreto of [clave, DATOS.rmt])
      assert.equal(salida.includes(secreto), false, 'a secret was printed');
  });
});
