// A recording HTTP server on the addresses the client's fetch scope allows (port 8020 on 127.0.0.1
// and localhost), or on any other local address given. Another program may hold the port for a while
// (the simulator, a test of another checkout): listening waits for it.
import { createServer } from 'node:http';
import { once } from 'node:events';
import { setTimeout as esperar } from 'node:timers/promises';

async function escuchar(servidor, puerto, host, plazo) {
  const limite = Date.now() + plazo;
  for (let avisado = false; ;) {
    servidor.listen(puerto, host);
    const [error] = await Promise.race([
      once(servidor, 'listening').then(() => [null]),
      once(servidor, 'error'),
    ]);
    if (!error) return true;
    if (error.code === 'EADDRNOTAVAIL' || error.code === 'EAFNOSUPPORT') return false;
    if (error.code !== 'EADDRINUSE' || Date.now() > limite) throw error;
    if (!avisado) console.error(`${host}:${puerto} is in use; waiting for it`);
    avisado = true;
    await esperar(500);
  }
}

/**
 * `rutas` maps a path to `(peticion, res, recibida)`; `recibida` is the request as recorded, its body
 * read. Unknown paths answer 404.
 */
export async function iniciarServidorLocal(
  rutas = {},
  { puerto = 8020, hosts = ['127.0.0.1', '::1'], plazo = 300000 } = {},
) {
  const recibidas = [];
  const respuestas = new Set();
  const atender = async (peticion, res) => {
    const trozos = [];
    for await (const t of peticion) trozos.push(t);
    const url = new URL(peticion.url, 'http://x');
    const recibida = {
      metodo: peticion.method,
      host: peticion.headers.host,
      ruta: peticion.url,
      cabeceras: peticion.headers,
      cuerpo: Buffer.concat(trozos),
      cerrada: false,
    };
    recibidas.push(recibida);
    respuestas.add(res);
    res.on('close', () => {
      recibida.cerrada = true;
      respuestas.delete(res);
    });
    const ruta = rutas[url.pathname];
    if (ruta) await ruta(peticion, res, recibida, url);
    else res.writeHead(404).end();
  };

  let servidores = [];
  const abrir = async () => {
    for (const host of hosts) {
      const s = createServer(atender);
      s.keepAliveTimeout = 60000;
      if (await escuchar(s, puerto, host, plazo)) servidores.push(s);
    }
  };
  const cerrar = async () => {
    for (const r of respuestas) r.destroy();
    await Promise.all(
      servidores.map((s) => {
        s.closeAllConnections();
        return new Promise((res) => s.close(res));
      }),
    );
    servidores = [];
  };
  await abrir();
  return {
    recibidas,
    url: (ruta, host = '127.0.0.1') => `http://${host}:${puerto}${ruta}`,
    cerrar,
    // Nobody listens until `abrir` again.
    abrir,
  };
}
