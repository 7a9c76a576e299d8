// What the updater's end-to-end tests need around the program: a self-signed certificate made for the
// test, a local HTTPS server whose answers a test sets per path, and packages signed with minisign.
import { execFileSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:https';
import { join } from 'node:path';
import { once } from 'node:events';

export function crearCertificado(carpeta) {
  const clave = join(carpeta, 'servidor.key');
  const certificado = join(carpeta, 'servidor.pem');
  execFileSync(
    'openssl',
    [
      'req',
      '-x509',
      '-newkey',
      'ec',
      '-pkeyopt',
      'ec_paramgen_curve:prime256v1',
      '-nodes',
      '-keyout',
      clave,
      '-out',
      certificado,
      '-days',
      '1',
      '-subj',
      '/CN=localhost',
      '-addext',
      'subjectAltName=IP:127.0.0.1,DNS:localhost',
    ],
    { stdio: 'ignore' },
  );
  return { clave, certificado };
}

// Answers GETs with what `responder(ruta, respuesta)` set for the path: {estado, cuerpo, tipo, retraso,
// trozos}. `trozos` sends the body in that many writes without a Content-Length.
export async function iniciarServidor({ clave, certificado }) {
  const respuestas = new Map();
  const peticiones = [];
  const servidor = createServer({ key: readFileSync(clave), cert: readFileSync(certificado) }, (req, res) => {
    const ruta = new URL(req.url, 'https://127.0.0.1').pathname;
    peticiones.push({ ruta, cabeceras: req.headers });
    const r = respuestas.get(ruta) ?? { estado: 404, cuerpo: 'not here' };
    const enviar = async () => {
      const cuerpo = Buffer.from(r.cuerpo ?? '');
      res.statusCode = r.estado ?? 200;
      if (r.tipo) res.setHeader('content-type', r.tipo);
      if (!r.trozos) return res.end(cuerpo);
      const tam = Math.ceil(cuerpo.length / r.trozos);
      for (let i = 0; i < cuerpo.length; i += tam) {
        res.write(cuerpo.subarray(i, i + tam));
        await new Promise((s) => setTimeout(s, 20));
      }
      res.end();
    };
    const t = setTimeout(enviar, r.retraso ?? 0);
    res.on('close', () => clearTimeout(t));
  });
  servidor.listen(0, '127.0.0.1');
  await once(servidor, 'listening');
  const base = `https://127.0.0.1:${servidor.address().port}`;
  return {
    base,
    peticiones,
    responder: (ruta, respuesta) => respuestas.set(ruta, respuesta),
    cerrar() {
      servidor.closeAllConnections();
      servidor.close();
    },
  };
}

const minisign = (args) => execFileSync('minisign', args, { stdio: 'ignore' });

// A key pair without a password; `publica` is the Base64 of the public-key file (the setting's form).
export function crearClaves(carpeta, nombre) {
  const pub = join(carpeta, `${nombre}.pub`);
  const sec = join(carpeta, `${nombre}.key`);
  minisign(['-G', '-W', '-p', pub, '-s', sec]);
  return { sec, publica: readFileSync(pub).toString('base64') };
}

// The minisign signature file over `datos` (prehashed unless `legado`).
export function firmar(carpeta, claves, datos, { legado = false, comentario = 'paquete de prueba' } = {}) {
  const archivo = join(carpeta, `firmado-${randomBytes(4).toString('hex')}`);
  writeFileSync(archivo, datos);
  minisign(['-S', '-s', claves.sec, '-m', archivo, '-t', comentario, ...(legado ? ['-l'] : [])]);
  return readFileSync(`${archivo}.minisig`);
}
