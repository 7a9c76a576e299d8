// The updater through the real binary: the check against a local HTTPS server whose certificate only
// the test trusts, downloads with their events and signature checks, and the hand-over to the package
// installer followed by a new start.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash, randomBytes } from 'node:crypto';
import {
  chmodSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { crearEscritorio } from './soporte/escritorio.js';
import { binarioPruebas, hasta, iniciarPrograma } from './soporte/programa.js';
import { crearCertificado, crearClaves, firmar, iniciarServidor } from './soporte/actualizaciones.js';

const rutaManifiesto = '/qv_kelo/updates/latest.json';
const invocar = (programa, comando, args) =>
  programa.ejecutar('return await window.__quorvia.invoke(args[0], args[1]);', comando, args);
const comprobar = (programa, timeout = 10000) => invocar(programa, 'updater|check', { timeout });

// Runs download_and_install with a listener on `evento`; answers {err} or {ok} and the events received.
const descargar = (programa, rid, evento) =>
  programa.ejecutar(
    `const eventos = [];
     window.__eventos = eventos;
     window.__quorvia.listen(args[1], (e) => eventos.push(e));
     try {
       return { ok: await window.__quorvia.invoke('updater|download_and_install', { rid: args[0], onEvent: args[1] }), eventos };
     } catch (e) {
       return { err: String(e), eventos };
     }`,
    rid,
    evento,
  );

function leerLineaOrden(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').slice(0, -1);
  } catch {
    return null;
  }
}

// The processes running the test binary with exactly `orden` as their command line.
const procesosCon = (orden) =>
  readdirSync('/proc')
    .filter((p) => /^\d+$/.test(p))
    .map(Number)
    .filter((p) => JSON.stringify(leerLineaOrden(p)) === JSON.stringify(orden));

let servidor, carpeta, certificado, claves, otras, paquete;
before(async () => {
  carpeta = mkdtempSync(join(tmpdir(), 'quorvia-actualizaciones-'));
  certificado = crearCertificado(carpeta);
  servidor = await iniciarServidor(certificado);
  claves = crearClaves(carpeta, 'buena');
  otras = crearClaves(carpeta, 'otra');
  paquete = Buffer.concat([Buffer.from('!<arch>\ndebian-binary   '), randomBytes(300_000)]);
});
after(() => {
  servidor?.cerrar();
  if (carpeta) rmSync(carpeta, { recursive: true, force: true });
});

// A program in a desktop of its own, with the updater's test settings `ajustes`.
async function conPrograma(ajustes, args = []) {
  const escritorio = await crearEscritorio();
  Object.assign(escritorio.env, ajustes);
  const programa = await iniciarPrograma(escritorio, { args });
  return {
    escritorio,
    programa,
    async cerrar() {
      await programa.cerrar();
      await escritorio.cerrar();
    },
  };
}

const manifiesto = (version, plataformas) =>
  JSON.stringify({
    version,
    notes: 'Notas de la versión',
    pub_date: '2024-05-01T10:00:00Z',
    platforms: plataformas,
  });
const deb = (url, firma) => ({ 'linux-x86_64-deb': { url, signature: firma } });

describe('with the deployment settings pointed at the test server', () => {
  let entorno, programa, temporal, registro;
  const args = ['dos palabras', 'comillas " y $HOME; `true`'];
  before(async () => {
    temporal = join(carpeta, 'tmp');
    mkdirSync(temporal);
    registro = join(carpeta, 'instalado');
    const instalador = join(carpeta, 'instalador falso.sh');
    // Stands in for the package installer: records its arguments and what the package folder held.
    writeFileSync(
      instalador,
      `#!/bin/sh
{ printf '%s\\n' "$@"; stat -c %a "$(dirname "$3")" "$3"; sha256sum < "$3" | cut -d' ' -f1; } > "${registro}.tmp"
mv "${registro}.tmp" "${registro}"
`,
    );
    chmodSync(instalador, 0o755);
    entorno = await conPrograma(
      {
        TMPDIR: temporal,
        QUORVIA_PRUEBAS_URL_ACTUALIZACIONES: servidor.base + rutaManifiesto,
        QUORVIA_PRUEBAS_CLAVE_ACTUALIZACIONES: claves.publica,
        QUORVIA_PRUEBAS_CA_ACTUALIZACIONES: certificado.certificado,
        QUORVIA_PRUEBAS_INSTALADOR: `'${instalador}' --modo prueba`,
      },
      args,
    );
    programa = entorno.programa;
    // The page looks for an update itself at start (the server has no manifest yet, so it finds none);
    // the checks below count their requests after that one.
    const inicio = await hasta(() => servidor.peticiones.find((p) => p.ruta === rutaManifiesto), {
      que: "the page's check at start",
    });
    assert.match(inicio.cabeceras['user-agent'], /^quorvia-updater\/1\.1\.6$/);
  });
  after(() => entorno?.cerrar());

  test('the check answers by the manifest and the status', async () => {
    const paqueteDeb = deb(`${servidor.base}/p.deb`, 'firma');
    const casos = [
      { que: 'same version', cuerpo: manifiesto('1.1.6', paqueteDeb), esperado: { ok: null } },
      { que: 'same version with v', cuerpo: manifiesto('v1.1.6', paqueteDeb), esperado: { ok: null } },
      { que: 'patch', cuerpo: manifiesto('1.1.7', paqueteDeb), version: '1.1.7' },
      {
        que: 'minor with v, generic Linux key',
        cuerpo: manifiesto('v1.2.0', { 'linux-x86_64': paqueteDeb['linux-x86_64-deb'] }),
        version: '1.2.0',
      },
      {
        que: 'pre-release of the running version',
        cuerpo: manifiesto('1.1.6-rc.1', paqueteDeb),
        esperado: { ok: null },
      },
      {
        que: 'only a foreign platform',
        cuerpo: manifiesto('1.2.0', { 'windows-x86_64': paqueteDeb['linux-x86_64-deb'] }),
        esperado: {
          err: 'None of the fallback platforms `["linux-x86_64-deb", "linux-x86_64"]` were found in the response `platforms` object',
        },
      },
      { que: 'no content', estado: 204, cuerpo: '', esperado: { ok: null } },
      {
        que: 'not found',
        estado: 404,
        cuerpo: 'no',
        esperado: { err: 'Could not fetch a valid release JSON from the remote' },
      },
      {
        que: 'broken JSON',
        cuerpo: '{"version": "1.2.0",',
        error: /^failed to deserialize update response: \[json\.exception\.parse_error/,
      },
      {
        que: 'slow answer past the time-out',
        cuerpo: manifiesto('1.2.0', paqueteDeb),
        retraso: 4000,
        timeout: 1000,
        error: /^update request failed: Operation timed out/,
      },
    ];
    for (const c of casos) {
      servidor.responder(rutaManifiesto, {
        estado: c.estado ?? 200,
        cuerpo: c.cuerpo,
        tipo: 'application/json',
        retraso: c.retraso,
      });
      const antes = servidor.peticiones.length;
      const r = await comprobar(programa, c.timeout);
      if (c.version) {
        assert.equal(typeof r.ok?.rid, 'number', c.que);
        assert.deepEqual(
          r.ok,
          {
            rid: r.ok.rid,
            version: c.version,
            currentVersion: '1.1.6',
            date: '2024-05-01T10:00:00Z',
            body: 'Notas de la versión',
            rawJson: JSON.parse(c.cuerpo),
          },
          c.que,
        );
      } else if (c.error) {
        assert.match(r.err ?? '', c.error, c.que);
      } else {
        assert.deepEqual(r, c.esperado, c.que);
      }
      assert.equal(servidor.peticiones.length, antes + 1, c.que);
      const { ruta, cabeceras } = servidor.peticiones.at(-1);
      assert.equal(ruta, rutaManifiesto);
      assert.equal(cabeceras.accept, 'application/json');
      assert.match(cabeceras['user-agent'], /^quorvia-updater\/1\.1\.6$/);
    }
  });

  // Offers version 1.2.0 with the package at `ruta` and its signature; answers the update's handle.
  async function ofrecer(ruta, firma, respuesta) {
    servidor.responder(ruta, respuesta);
    servidor.responder(rutaManifiesto, { cuerpo: manifiesto('1.2.0', deb(servidor.base + ruta, firma)) });
    const r = await comprobar(programa);
    assert.equal(r.ok?.version, '1.2.0');
    return r.ok.rid;
  }
  const suma = (eventos) =>
    eventos.filter((e) => e.event === 'Progress').reduce((s, e) => s + e.data.chunkLength, 0);

  test('a refused download installs nothing and writes nothing', async () => {
    const alterado = Buffer.from(paquete);
    alterado[1000] ^= 1;
    const firma = firmar(carpeta, claves, paquete);
    const comentario = Buffer.from(firma.toString().replace('paquete de prueba', 'paquete de pruebo'));
    const casos = [
      {
        que: 'signed with another key',
        ruta: '/otra.deb',
        firma: firmar(carpeta, otras, paquete).toString('base64'),
        respuesta: { cuerpo: paquete },
        err: 'The signature was created with a different key than the one provided',
        longitud: paquete.length,
      },
      {
        que: 'tampered package, sent without a length',
        ruta: '/alterado.deb',
        firma: firma.toString('base64'),
        respuesta: { cuerpo: alterado, trozos: 4 },
        err: 'The signature verification failed',
      },
      {
        que: 'tampered trusted comment',
        ruta: '/comentario.deb',
        firma: comentario.toString('base64'),
        respuesta: { cuerpo: paquete },
        err: 'The signature verification failed',
        longitud: paquete.length,
      },
      {
        que: 'signature that is not Base64',
        ruta: '/base64.deb',
        firma: '¡esto no es base64!',
        respuesta: { cuerpo: paquete },
        err: 'the update signature is not valid Base64',
        longitud: paquete.length,
      },
      {
        que: 'package not found',
        ruta: '/falta.deb',
        firma: firma.toString('base64'),
        respuesta: { estado: 404, cuerpo: 'no' },
        err: 'Download request failed with status: 404',
      },
    ];
    for (const [i, c] of casos.entries()) {
      const rid = await ofrecer(c.ruta, c.firma, c.respuesta);
      const r = await descargar(programa, rid, `actualizacion-${i}`);
      assert.equal(r.ok?.err, c.err, c.que);
      assert.equal(servidor.peticiones.at(-1).cabeceras.accept, 'application/octet-stream', c.que);
      const eventos = await hasta(
        async () => {
          const e = (await programa.ejecutar('return window.__eventos;')).ok;
          return (c.respuesta.estado ?? 200) !== 200 || e.at(-1)?.event === 'Finished' ? e : null;
        },
        { que: `the events of ${c.que}` },
      );
      if ((c.respuesta.estado ?? 200) !== 200) {
        assert.deepEqual(eventos, [], c.que);
        continue;
      }
      assert.deepEqual(
        eventos[0],
        { event: 'Started', data: c.longitud === undefined ? {} : { contentLength: c.longitud } },
        c.que,
      );
      assert.equal(suma(eventos), paquete.length, c.que);
      assert.ok(
        eventos.slice(1, -1).every((e) => e.event === 'Progress' && e.data.chunkLength > 0),
        c.que,
      );
    }
    assert.equal(existsSync(registro), false, 'the installer never ran');
    assert.deepEqual(
      readdirSync(temporal).filter((n) => n.startsWith('quorvia-actualizacion')),
      [],
    );
  });

  test('handles and arguments are checked', async () => {
    assert.deepEqual(await invocar(programa, 'updater|download_and_install', { rid: 99999, onEvent: 'x' }), {
      err: 'no update is known by this handle',
    });
    assert.deepEqual(await invocar(programa, 'updater|download_and_install', { rid: '1', onEvent: 'x' }), {
      err: 'invalid args `rid` for command `updater|download_and_install`: expected a number, found a string',
    });
    assert.deepEqual(await invocar(programa, 'updater|check', { timeout: -5 }), {
      err: 'invalid args `timeout` for command `updater|check`: expected a number of milliseconds from 1 to 86400000, found -5',
    });
  });

  test('a verified package goes to the installer after the program ends, and the program starts again', async () => {
    const orden = leerLineaOrden(programa.pid);
    assert.equal(orden[0], binarioPruebas);
    assert.deepEqual(orden.slice(-2), args);

    const rid = await ofrecer(
      '/quorvia_1.2.0_amd64.deb',
      firmar(carpeta, claves, paquete).toString('base64'),
      {
        cuerpo: paquete,
      },
    );
    // The program ends instead of answering.
    await programa.ejecutar(
      `window.__quorvia.invoke('updater|download_and_install', { rid: args[0], onEvent: 'instalar' });
       return null;`,
      rid,
    );
    assert.equal(await programa.esperarSalida(), 0);

    await hasta(() => existsSync(registro), { que: 'the installer' });
    const [modo, prueba, ruta, permisosCarpeta, permisosPaquete, resumen] = readFileSync(registro, 'utf8')
      .trim()
      .split('\n');
    assert.deepEqual([modo, prueba], ['--modo', 'prueba']);
    assert.match(ruta, new RegExp(`^${temporal}/quorvia-actualizacion-[^/]+/quorvia\\.deb$`));
    assert.deepEqual([permisosCarpeta, permisosPaquete], ['700', '600']);
    assert.equal(resumen, createHash('sha256').update(paquete).digest('hex'));

    // Started again with the same command line, arguments intact; the package folder is gone.
    const nuevo = await hasta(() => procesosCon(orden).find((p) => p !== programa.pid), {
      que: 'the new start',
    });
    process.kill(nuevo, 'SIGTERM');
    assert.equal(existsSync(join(ruta, '..')), false);
  });
});

describe('settings that stop the check before anything is fetched, or a certificate nobody trusts', () => {
  test('an empty public key fails the check and fetches nothing', async () => {
    const c = await conPrograma({
      QUORVIA_PRUEBAS_URL_ACTUALIZACIONES: servidor.base + rutaManifiesto,
      QUORVIA_PRUEBAS_CLAVE_ACTUALIZACIONES: '',
      QUORVIA_PRUEBAS_CA_ACTUALIZACIONES: certificado.certificado,
    });
    try {
      const antes = servidor.peticiones.length;
      assert.deepEqual(await comprobar(c.programa), { err: 'no public key is configured for updates' });
      assert.equal(servidor.peticiones.length, antes);
    } finally {
      await c.cerrar();
    }
  });

  test('without the test certificate the server is not trusted', async () => {
    const c = await conPrograma({
      QUORVIA_PRUEBAS_URL_ACTUALIZACIONES: servidor.base + rutaManifiesto,
      QUORVIA_PRUEBAS_CLAVE_ACTUALIZACIONES: claves.publica,
    });
    try {
      servidor.responder(rutaManifiesto, {
        cuerpo: manifiesto('1.2.0', deb(`${servidor.base}/p.deb`, 'firma')),
      });
      const antes = servidor.peticiones.length;
      const r = await comprobar(c.programa);
      assert.match(r.err ?? '', /^update request failed: .*certificate/i);
      assert.equal(servidor.peticiones.length, antes);
    } finally {
      await c.cerrar();
    }
  });
});
