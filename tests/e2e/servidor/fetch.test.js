// The HTTP fetch service through the real binary, against a recording server on the development
// address the fetch scope allows (127.0.0.1 and localhost, port 8020): the page's commands as its
// fetch transport speaks them, the jar and its ".cookies" file across restarts, streamed bodies,
// cancelling, the scope and redirects. The page's own fetch object over these commands is covered by
// its unit tests.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { crearEscritorio } from '../soporte/escritorio.js';
import { ejecutarBinario, hasta, iniciarPrograma } from '../soporte/programa.js';
import { iniciarServidorLocal } from '../soporte/servidor_local.js';
import { RUTA_SIN_ARRANQUE, esperarSinArranque } from '../soporte/sinArranque.js';
import { CUERPO_POR_CANAL } from '../soporte/canalCuerpos.js';

// Resolves once the response can take more, or is gone.
const drenado = (res) =>
  new Promise((seguir) => {
    const fin = () => {
      res.off('drain', fin).off('close', fin);
      seguir();
    };
    res.on('drain', fin).on('close', fin);
  });

const MB = 1 << 20;
const patron = (i) => (i * 7) % 251;

function cuerpoPatron(inicio, largo) {
  const b = Buffer.alloc(largo);
  for (let i = 0; i < largo; i++) b[i] = patron(inicio + i);
  return b;
}

// Writes `total` bytes of the pattern as the client takes them; `enviados` counts what reached the socket.
async function escribirPatron(res, total, estado) {
  const bloque = 64 * 1024;
  res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': total });
  for (let hecho = 0; hecho < total && !res.destroyed; hecho += bloque) {
    const trozo = cuerpoPatron(hecho, Math.min(bloque, total - hecho));
    const seguir = res.write(trozo, () => (estado.enviados += trozo.length));
    if (!seguir) await drenado(res);
    else await new Promise((r) => setTimeout(r, 0));
  }
  res.end();
}

let estadoSinFin = { enviados: 0 };
const rutas = {
  '/eco': (_p, res, r) =>
    res
      .writeHead(200, { 'content-type': 'application/json' })
      .end(JSON.stringify({ metodo: r.metodo, cabeceras: r.cabeceras, cuerpo: r.cuerpo.toString('base64') })),
  '/cookies': (_p, res, _r, url) =>
    res
      .writeHead(200, {
        'set-cookie': [
          `${url.searchParams.get('persistente')}=uno; Max-Age=3600; Path=/`,
          `${url.searchParams.get('sesion')}=dos; Path=/`,
        ],
      })
      .end('puestas'),
  '/redirigir': (_p, res, _r, url) =>
    res
      .writeHead(Number(url.searchParams.get('estado') ?? 302), { location: url.searchParams.get('a') })
      .end(),
  '/grande': (_p, res, _r, url) =>
    escribirPatron(res, Number(url.searchParams.get('bytes')), { enviados: 0 }),
  '/sin-fin': (_p, res) => escribirPatron(res, 1024 * MB, estadoSinFin),
  // the head, one piece of the body, and then nothing more until the client goes
  '/a-medias': (_p, res) => {
    res.writeHead(200, { 'content-length': 1000000 });
    res.write('primera parte');
  },
  // no head until the client goes
  '/muda': () => {},
};

// Runs the fetch commands in the page; `pedir` reads the whole body and counts its pieces.
const AYUDA = `
  const q = window.__quorvia;
  const pedir = async (url, { method = 'GET', headers = [], body = null } = {}) => {
    const rid = await q.invoke('http|fetch', { url, method, headers, body });
    const cabecera = await q.invoke('http|fetch_send', { rid });
    const partes = [];
    for (;;) {
      const { chunk, done } = await q.invoke('http|fetch_read_body', { rid });
      if (chunk) partes.push(atob(chunk));
      if (done) break;
    }
    return { rid, ...cabecera, cuerpo: partes.join(''), trozos: partes.length };
  };
  const fallo = (promesa) => promesa.then((v) => ({ ok: v }), (e) => ({ err: String(e) }));
  // A request the page names, registered and sent by one call, its body by the body channel.
  window.__rid ??= 1000;
  const conCanal = async (url) => {
    const rid = ++window.__rid;
    const cabecera = await q.invoke('http|fetch', {
      rid, url, method: 'GET', headers: [], body: null, send: true, bodyChannel: true,
    });
    return { rid, ...cabecera };
  };
  const hex = (b) => [...new Uint8Array(b)].map((x) => x.toString(16).padStart(2, '0')).join('');
  ${CUERPO_POR_CANAL}
  const leerTodo = async (nombre) => {
    const lector = cuerpo(nombre).getReader();
    const partes = [];
    try {
      for (let p = await lector.read(); !p.done; p = await lector.read()) partes.push(p.value);
    } catch (e) {
      return { err: e.message };
    }
    return { partes, todo: await new Blob(partes).arrayBuffer() };
  };
`;

let escritorio, servidor, programa;
const en = (cuerpo, ...args) =>
  programa.ejecutar(AYUDA + cuerpo, ...args).then((r) => ('err' in r ? assert.fail(r.err) : r.ok));
const archivoCookies = () => join(escritorio.env.XDG_DATA_HOME, 'com.varnok.quorvia', '.cookies');

async function reiniciar() {
  assert.equal(await programa.salirPorAnfitrion(), 0);
  await programa.cerrar();
  programa = await iniciarPrograma(escritorio);
}

// Opens a panel window of the icon document (its own bridge, without the shipped page's start) and
// switches to it; answers the main window's handle, to switch back to.
async function abrirPanel(etiqueta, titulo) {
  const principal = await programa.ventanaActual();
  await en(
    `await q.invoke('abrir_ventana_panel', { etiqueta: args[0], ruta: args[1], titulo: args[2], ancho: 400, alto: 300 });`,
    etiqueta,
    RUTA_SIN_ARRANQUE,
    titulo,
  );
  const vistas = await programa.esperarVentanas(2, 'the panel');
  await programa.cambiarA(vistas.find((h) => h !== principal));
  await esperarSinArranque(programa);
  return principal;
}

before(async () => {
  escritorio = await crearEscritorio();
  servidor = await iniciarServidorLocal(rutas);
  programa = await iniciarPrograma(escritorio);
});
after(async () => {
  await programa?.cerrar();
  await servidor?.cerrar();
  await escritorio?.cerrar();
});

describe('the jar and the cookie file', () => {
  test('a persistent cookie survives a restart and is sent again; a session cookie never reaches the file', async () => {
    await en('await pedir(args[0]);', servidor.url('/cookies?persistente=larga&sesion=corta'));
    const eco = await en('return JSON.parse((await pedir(args[0])).cuerpo);', servidor.url('/eco'));
    assert.equal(eco.cabeceras.cookie, 'larga=uno; corta=dos');

    await reiniciar();
    const escrito = JSON.parse(readFileSync(archivoCookies(), 'utf8'));
    assert.equal(escrito.length, 1);
    assert.deepEqual(Object.keys(escrito[0]), ['raw_cookie', 'path', 'domain', 'expires']);
    assert.equal(escrito[0].raw_cookie, 'larga=uno; Max-Age=3600; Path=/');
    assert.deepEqual(escrito[0].path, ['/', true]);
    assert.deepEqual(escrito[0].domain, { HostOnly: '127.0.0.1' });
    assert.match(escrito[0].expires.AtUtc, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);

    const despues = await en('return JSON.parse((await pedir(args[0])).cuerpo);', servidor.url('/eco'));
    assert.equal(despues.cabeceras.cookie, 'larga=uno');
  });

  test('a file that is not JSON starts an empty jar and is overwritten by the next save', async () => {
    assert.equal(await programa.salirPorAnfitrion(), 0);
    await programa.cerrar();
    writeFileSync(archivoCookies(), '[{"raw_cookie": roto');
    programa = await iniciarPrograma(escritorio);

    const eco = await en('return JSON.parse((await pedir(args[0])).cuerpo);', servidor.url('/eco'));
    assert.equal(eco.cabeceras.cookie, undefined);
    await en('await pedir(args[0]);', servidor.url('/cookies?persistente=nueva&sesion=efimera'));
    // saved in the background after the response, without waiting for the exit
    const escrito = await hasta(
      () => {
        try {
          return JSON.parse(readFileSync(archivoCookies(), 'utf8'));
        } catch {
          return false;
        }
      },
      { que: 'the background save' },
    );
    assert.deepEqual(
      escrito.map((c) => c.raw_cookie),
      ['nueva=uno; Max-Age=3600; Path=/'],
    );
  });

  test('a cookie file that cannot be opened stops the start', async () => {
    const aparte = await crearEscritorio();
    try {
      mkdirSync(join(aparte.env.XDG_DATA_HOME, 'com.varnok.quorvia', '.cookies'), { recursive: true });
      const r = await ejecutarBinario(aparte, []);
      assert.notEqual(r.code, 0);
      assert.match(r.stderr, /could not open the cookie file .*\.cookies: Is a directory/);
    } finally {
      await aparte.cerrar();
    }
  });
});

describe('requests and their bodies', () => {
  test('method, headers and body bytes go out as given; the head comes back without Set-Cookie', async () => {
    const bytes = Buffer.from([0, 1, 2, 254, 255, 13, 10]);
    const r = await en('return await pedir(args[0], args[1]);', servidor.url('/eco?x=1'), {
      method: 'PUT',
      headers: [
        ['X-Uno', 'a\u00f1o'],
        ['content-type', 'multipart/form-data; boundary=limite'],
      ],
      body: bytes.toString('base64'),
    });
    assert.equal(r.status, 200);
    assert.equal(r.statusText, 'OK');
    assert.equal(r.url, servidor.url('/eco?x=1'));
    const eco = JSON.parse(r.cuerpo);
    assert.equal(eco.metodo, 'PUT');
    assert.equal(Buffer.from(eco.cuerpo, 'base64').equals(bytes), true);
    assert.equal(eco.cabeceras['content-type'], 'multipart/form-data; boundary=limite');
    // the page's byte string "año" is one byte per character on the wire
    assert.equal(servidor.recibidas.at(-1).cabeceras['x-uno'], 'a\u00f1o');

    const conCookies = await en(
      'return await pedir(args[0]);',
      servidor.url('/cookies?persistente=p&sesion=s'),
    );
    assert.equal(
      conCookies.headers.some(([n]) => n.toLowerCase() === 'set-cookie'),
      false,
    );
  });

  test('a 5 MB body streams in several pieces, every byte in order', async () => {
    const total = 5 * MB;
    const r = await en(
      `const r = await pedir(args[0]);
       let iguales = r.cuerpo.length === args[1];
       for (let i = 0; iguales && i < r.cuerpo.length; i++) iguales = r.cuerpo.charCodeAt(i) === (i * 7) % 251;
       return { trozos: r.trozos, largo: r.cuerpo.length, iguales };`,
      servidor.url(`/grande?bytes=${total}`),
      total,
    );
    assert.equal(r.largo, total);
    assert.equal(r.iguales, true);
    assert.ok(r.trozos >= 5, `${r.trozos} pieces`);
  });

  test('cancelling fails a waiting send or read with "Request cancelled", and the server sees the request go', async () => {
    // the send waits for a head that never comes
    const rid = await en(
      `const rid = await q.invoke('http|fetch', { url: args[0], method: 'GET', headers: [], body: null });
       window.__envio = fallo(q.invoke('http|fetch_send', { rid }));
       return rid;`,
      servidor.url('/muda'),
    );
    await hasta(() => servidor.recibidas.some((x) => x.ruta === '/muda'), { que: 'the request to arrive' });
    const r = await en(
      `await q.invoke('http|fetch_cancel', { rid: args[0] });
       const envio = await window.__envio;
       const despues = await fallo(q.invoke('http|fetch_send', { rid: args[0] }));

       const otro = await q.invoke('http|fetch', { url: args[1], method: 'GET', headers: [], body: null });
       await q.invoke('http|fetch_send', { rid: otro });
       const primera = atob((await q.invoke('http|fetch_read_body', { rid: otro })).chunk);
       const lectura = fallo(q.invoke('http|fetch_read_body', { rid: otro }));
       await q.invoke('http|fetch_cancel_body', { rid: otro });
       return { envio, despues, primera, lectura: await lectura };`,
      rid,
      servidor.url('/a-medias'),
    );
    assert.deepEqual(r.envio, { err: 'Request cancelled' });
    assert.deepEqual(r.despues, { err: `unknown fetch request: ${rid}` });
    assert.equal(r.primera, 'primera parte');
    assert.deepEqual(r.lectura, { err: 'Request cancelled' });
    await hasta(
      () =>
        servidor.recibidas.filter((x) => ['/muda', '/a-medias'].includes(x.ruta) && x.cerrada).length === 2,
      { que: 'the server to see both requests end' },
    );
  });

  test('a body the page does not read holds the transfer back, and a reload of the page ends it', async () => {
    estadoSinFin = { enviados: 0 };
    await en(
      `const rid = await q.invoke('http|fetch', { url: args[0], method: 'GET', headers: [], body: null });
       await q.invoke('http|fetch_send', { rid });`,
      servidor.url('/sin-fin'),
    );
    // let the server write as much as it can while nobody reads
    let antes = -1;
    await hasta(
      () => {
        const quieto = estadoSinFin.enviados === antes;
        antes = estadoSinFin.enviados;
        return quieto && antes > 0;
      },
      { cada: 500, que: 'the server to be held back' },
    );
    assert.ok(estadoSinFin.enviados < 64 * MB, `${estadoSinFin.enviados} bytes of 1 GB left the server`);

    await programa.navegar('quorvia-app://quorvia.localhost/');
    await hasta(() => programa.ejecutar('return typeof window.__quorvia;').then((r) => r.ok === 'object'), {
      que: 'the page bridge',
    });
    await hasta(() => servidor.recibidas.find((x) => x.ruta === '/sin-fin').cerrada, {
      que: 'the server to see the request end',
    });
  });

  test('an unreachable server fails the send with the transport error', async () => {
    await servidor.cerrar();
    try {
      const r = await en(
        `const rid = await q.invoke('http|fetch', { url: args[0], method: 'GET', headers: [], body: null });
         return await fallo(q.invoke('http|fetch_send', { rid }));`,
        servidor.url('/eco'),
      );
      assert.match(r.err, /^error sending request: /);
    } finally {
      await servidor.abrir();
    }
  });
});

describe('the body channel', () => {
  test('a small body comes with the head; a large one streams in pieces, every byte right, by a name read once', async () => {
    const total = 20 * MB; // several of the host's pieces
    const r = await en(
      `const pequena = await conCanal(args[0]);
       const grande = await conCanal(args[1]);
       const { partes, todo } = await leerTodo(grande.bodyName);
       return {
         pequena: { cuerpo: atob(pequena.body), bodyName: pequena.bodyName },
         grande: { body: grande.body, bodyName: grande.bodyName },
         partes: partes.length,
         largo: todo.byteLength,
         hash: hex(await crypto.subtle.digest('SHA-256', todo)),
         otra: await leerTodo(grande.bodyName),
         inventada: await leerTodo('fetch/inventada'),
         ajena: await leerTodo('otro/' + grande.bodyName),
       };`,
      servidor.url('/eco'),
      servidor.url(`/grande?bytes=${total}`),
    );
    assert.equal(JSON.parse(r.pequena.cuerpo).metodo, 'GET');
    assert.equal(r.pequena.bodyName, null); // the driver carries a missing value as null
    assert.equal(r.grande.body, null);
    assert.match(r.grande.bodyName, /^fetch\/[A-Za-z0-9_-]{43}$/);
    assert.equal(r.largo, total);
    assert.equal(r.hash, createHash('sha256').update(cuerpoPatron(0, total)).digest('hex'));
    assert.ok(r.partes >= 3, `${r.partes} pieces`);
    // spent, never given, or of no service: the same failure
    for (const f of [r.otra, r.inventada, r.ajena]) assert.deepEqual(f, { err: 'unknown body' });
  });

  test("a cancelled request's body fails as an unknown one", async () => {
    const r = await en(
      `const a = await conCanal(args[0]);
       await q.invoke('http|fetch_cancel_body', { rid: a.rid });
       return await leerTodo(a.bodyName);`,
      servidor.url('/a-medias'),
    );
    assert.deepEqual(r, { err: 'unknown body' });
  });

  test('a slow body reaches the page as it comes, not when a piece fills', async () => {
    const r = await en(
      `const a = await conCanal(args[0]);
       const lector = cuerpo(a.bodyName).getReader();
       const t = performance.now();
       const { value } = await lector.read();
       await lector.cancel();
       return { bytes: value.length, ms: performance.now() - t };`,
      servidor.url('/a-medias'),
    );
    assert.ok(r.bytes > 0);
    assert.ok(r.ms < 2000, `the first bytes took ${r.ms} ms`);
  });

  test('only the top frame of our own pages gets the channel', async () => {
    const r = await en(
      `const marco = document.createElement('iframe');
       marco.srcdoc = '<p>a frame of the same origin</p>';
       const cargado = new Promise((listo) => (marco.onload = listo));
       document.body.append(marco);
       await cargado;
       const suyo = typeof marco.contentWindow.__quorviaCuerpos;
       marco.remove();
       return { propio: typeof window.__quorviaCuerpos, marco: suyo };`,
    );
    assert.deepEqual(r, { propio: 'object', marco: 'undefined' });
  });

  test('cancelling the read mid-stream ends the transfer: the server sees the connection closed', async () => {
    const ruta = '/sin-fin?canal=abortado';
    const r = await en(
      `const a = await conCanal(args[0]);
       const lector = cuerpo(a.bodyName).getReader();
       let leidos = 0;
       while (leidos < 3 * 1048576) leidos += (await lector.read()).value.length;
       await lector.cancel();
       return { leidos, tras: await lector.read() };`,
      servidor.url(ruta),
    );
    assert.ok(r.leidos >= 3 * MB);
    assert.equal(r.tras.done, true);
    await hasta(() => servidor.recibidas.find((x) => x.ruta === ruta)?.cerrada, {
      que: 'the server to see the transfer end',
    });
  });

  test("closing a window while its page reads a body ends the body's transfer", async () => {
    const ruta = '/sin-fin?canal=ventana-cerrada';
    const principal = await abrirPanel('lectora', 'Panel lector');
    try {
      const leidos = await en(
        `const a = await conCanal(args[0]);
         const lector = cuerpo(a.bodyName).getReader();
         let leidos = 0;
         while (leidos < 1048576) leidos += (await lector.read()).value.length;
         // the page goes on reading while its window closes
         (async () => { for (;;) await lector.read(); })().catch(() => {});
         setTimeout(() => q.invoke('window|close', {}), 0);
         return leidos;`,
        servidor.url(ruta),
      );
      assert.ok(leidos >= MB);
      await hasta(async () => (await programa.ventanas()).length === 1, { que: 'the panel closed' });
    } finally {
      await programa.cambiarA(principal);
    }
    await hasta(() => servidor.recibidas.find((x) => x.ruta === ruta)?.cerrada, {
      que: 'the server to see the transfer end',
    });
  });

  test('another window cannot read the body; the window it was given to still can', async () => {
    const a = await en('return await conCanal(args[0]);', servidor.url('/grande?bytes=200000'));
    const principal = await abrirPanel('canal', 'Panel del canal');
    try {
      assert.deepEqual(await en('return await leerTodo(args[0]);', a.bodyName), { err: 'unknown body' });
      // Asked after the script has answered: a window that closes may lose its script's answer, and
      // under load the driver may find the window gone before it answers.
      await en(`setTimeout(() => q.invoke('window|close', {}), 0);`).catch((e) => {
        if (!/no such window/.test(String(e?.message ?? e))) throw e;
      });
      await hasta(async () => (await programa.ventanas()).length === 1, { que: 'the panel closed' });
    } finally {
      await programa.cambiarA(principal);
    }
    const propia = await en('return (await leerTodo(args[0])).todo.byteLength;', a.bodyName);
    assert.equal(propia, 200000);
  });
});

describe('the scope and redirects', () => {
  test('a URL outside the scope is refused before any request', async () => {
    const vecino = await iniciarServidorLocal(rutas, { puerto: 8021, hosts: ['127.0.0.1'] });
    const otroHost = await iniciarServidorLocal(rutas, { hosts: ['127.0.0.2'] });
    try {
      for (const url of [
        vecino.url('/eco'),
        vecino.url('/eco', 'localhost'),
        otroHost.url('/eco', '127.0.0.2'),
        'https://127.0.0.1:8020/eco',
        'file:///etc/passwd',
      ]) {
        const r = await en(
          `return await fallo(q.invoke('http|fetch', { url: args[0], method: 'GET', headers: [], body: null }));`,
          url,
        );
        assert.deepEqual(r, { err: `url not allowed on the configured scope: ${url}` });
      }
      // nor does a redirect leave it
      const destino = vecino.url('/eco');
      const r = await en(
        `const rid = await q.invoke('http|fetch', { url: args[0], method: 'GET', headers: [], body: null });
         return await fallo(q.invoke('http|fetch_send', { rid }));`,
        servidor.url(`/redirigir?a=${encodeURIComponent(destino)}`),
      );
      assert.deepEqual(r, { err: `url not allowed on the configured scope: ${destino}` });
      assert.deepEqual(vecino.recibidas, []);
      assert.deepEqual(otroHost.recibidas, []);
    } finally {
      await vecino.cerrar();
      await otroHost.cerrar();
    }
  });

  test('a redirect to another host carries neither Authorization nor cookies', async () => {
    await en('await pedir(args[0]);', servidor.url('/cookies?persistente=de127&sesion=tambien127'));
    const destino = servidor.url('/eco', 'localhost');
    const antes = servidor.recibidas.length;
    const r = await en(
      'return await pedir(args[0], args[1]);',
      servidor.url(`/redirigir?estado=307&a=${encodeURIComponent(destino)}`),
      {
        method: 'POST',
        headers: [
          ['Authorization', 'Bearer secreto'],
          ['Cookie', 'propia=1'],
        ],
        body: Buffer.from('datos').toString('base64'),
      },
    );
    assert.equal(r.url, destino);
    const [origen, llegada] = servidor.recibidas.slice(antes);
    assert.equal(origen.cabeceras.authorization, 'Bearer secreto');
    assert.match(origen.cabeceras.cookie, /^propia=1; .*de127=uno/);
    assert.equal(llegada.host, 'localhost:8020');
    assert.equal(llegada.metodo, 'POST');
    assert.equal(llegada.cuerpo.toString(), 'datos');
    assert.equal(llegada.cabeceras.authorization, undefined);
    assert.equal(llegada.cabeceras.cookie, undefined);
  });
});
