// The fetch bridge against curl, same local server, same run: the round trip of a small request from
// the page through the bridge and the host's fetch service (named by the page, registered and sent by
// one call, the body coming with the head), and the throughput of a large body streamed to the page as
// its transport reads it: by the body's name, in pieces of shared memory through the web process's
// extension. Beside them, what bounds the bridge: the round trip of a command the host answers at once, curl sending its requests at the
// bridge's pace rather than back to back (a server that idles between requests answers later), and
// the large body read in Base64 pieces over the bridge ("http|fetch_read_body"). Prints a table and
// writes its section of bench/results/latest.md.
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync, existsSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { iniciarServidorLocal } from '../../tests/e2e/soporte/servidor_local.js';
import { CUERPO_POR_CANAL } from '../../tests/e2e/soporte/canalCuerpos.js';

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
// Small requests per side, after a warm-up, timed in batches: the page's clock counts whole milliseconds.
const LOTES = 15;
const POR_LOTE = 40;
const GRANDE = 256 * MB;
const VUELTAS_GRANDE = 3; // large transfers per side; the best one counts

const bloque = Buffer.alloc(MB, 'x');
const rutas = {
  '/pequena': (_p, res) =>
    res.writeHead(200, { 'content-type': 'application/json' }).end('{"ok":true,"n":1}'),
  '/grande': async (_p, res) => {
    res.writeHead(200, { 'content-type': 'application/octet-stream', 'content-length': GRANDE });
    for (let hecho = 0; hecho < GRANDE && !res.destroyed; hecho += MB)
      if (!res.write(bloque)) await drenado(res);
    res.end();
  },
};

function curl(args) {
  return new Promise((res, rej) => {
    const p = spawn('curl', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    let salida = '';
    p.stdout.on('data', (d) => (salida += d));
    p.on('exit', (c) => (c === 0 ? res(salida) : rej(new Error(`curl ended with ${c}`))));
  });
}

const ordenados = (v) => [...v].sort((a, b) => a - b);
const mediana = (v) => ordenados(v)[Math.floor(v.length / 2)];
const peor = (v) => ordenados(v).at(-1);

// In the page: the commands of one fetch and its body, as the page's transport speaks them.
const PAGINA = `
  ${CUERPO_POR_CANAL}
  const q = window.__quorvia;
  window.__rid ??= 1000000;
  const decodificar = (texto) => {
    if (Uint8Array.fromBase64) return Uint8Array.fromBase64(texto);
    const binario = atob(texto);
    const bytes = new Uint8Array(binario.length);
    for (let i = 0; i < binario.length; i++) bytes[i] = binario.charCodeAt(i);
    return bytes;
  };
  const pedir = async (url) => {
    const rid = ++window.__rid;
    const cabecera = await q.invoke('http|fetch', {
      rid, url, method: 'GET', headers: [], body: null, send: true, bodyChannel: true,
    });
    if (cabecera.body !== undefined) return { bytes: decodificar(cabecera.body).length, trozos: 1 };
    const lector = cuerpo(cabecera.bodyName).getReader();
    let bytes = 0, trozos = 0;
    for (let p = await lector.read(); !p.done; p = await lector.read()) (bytes += p.value.length), trozos++;
    return { bytes, trozos };
  };
  const pedirEnTrozos = async (url) => {
    const rid = await q.invoke('http|fetch', { url, method: 'GET', headers: [], body: null });
    await q.invoke('http|fetch_send', { rid });
    let bytes = 0, trozos = 0;
    for (;;) {
      const { chunk, done } = await q.invoke('http|fetch_read_body', { rid });
      bytes += decodificar(chunk).length;
      trozos++;
      if (done) return { bytes, trozos };
    }
  };
`;

async function medir() {
  const escritorio = await crearEscritorio();
  const servidor = await iniciarServidorLocal(rutas, { hosts: ['127.0.0.1'] });
  const programa = await iniciarPrograma(escritorio);
  const en = async (cuerpo, ...args) => {
    const r = await programa.ejecutar(PAGINA + cuerpo, ...args);
    if ('err' in r) throw new Error(r.err);
    return r.ok;
  };
  try {
    const pequena = servidor.url('/pequena');
    const grande = servidor.url('/grande');

    // milliseconds per call, one figure per batch
    const lotesDe = (llamada) =>
      en(
        `for (let i = 0; i < 20; i++) await ${llamada};
         const lotes = [];
         for (let l = 0; l < args[1]; l++) {
           const t = performance.now();
           for (let i = 0; i < args[2]; i++) await ${llamada};
           lotes.push((performance.now() - t) / args[2]);
         }
         return lotes;`,
        pequena,
        LOTES,
        POR_LOTE,
      );
    const puente = await lotesDe('pedir(args[0])');
    const inmediato = await lotesDe(`q.invoke('app|version')`);
    // one curl for all the requests: one connection kept alive, as the host keeps its own
    const deCurl = async (ritmo = []) => {
      const salida = await curl([
        '-s',
        ...ritmo,
        ...Array.from({ length: LOTES * POR_LOTE + 20 }, () => [
          '-o',
          '/dev/null',
          '-w',
          '%{time_total}\\n',
          pequena,
        ]).flat(),
      ]);
      const tiempos = salida
        .trim()
        .split('\n')
        .slice(20)
        .map((s) => Number(s) * 1000);
      return Array.from(
        { length: LOTES },
        (_, l) => tiempos.slice(l * POR_LOTE, (l + 1) * POR_LOTE).reduce((a, b) => a + b, 0) / POR_LOTE,
      );
    };
    const seguido = await deCurl();
    // a request started every time the bridge starts one
    const alRitmo = await deCurl(['--rate', `${Math.round(60000 / mediana(puente))}/m`]);

    const caudal = async (funcion) => {
      const vueltas = [];
      for (let i = 0; i < VUELTAS_GRANDE; i++) {
        const r = await en(
          `const t = performance.now();
           const r = await ${funcion}(args[0]);
           return { ...r, ms: performance.now() - t };`,
          grande,
        );
        if (r.bytes !== GRANDE) throw new Error(`the page got ${r.bytes} bytes`);
        vueltas.push({ mbs: GRANDE / MB / (r.ms / 1000), trozos: r.trozos });
      }
      return vueltas.reduce((a, b) => (b.mbs > a.mbs ? b : a));
    };
    const mejorPuente = await caudal('pedir');
    const enTrozos = await caudal('pedirEnTrozos');
    const caudalCurl = [];
    for (let i = 0; i < VUELTAS_GRANDE; i++)
      caudalCurl.push(Number(await curl(['-s', '-o', '/dev/null', '-w', '%{speed_download}', grande])) / MB);

    return {
      puente: { mediana: mediana(puente), peor: peor(puente) },
      inmediato: mediana(inmediato),
      curl: { mediana: mediana(seguido), peor: peor(seguido), alRitmo: mediana(alRitmo) },
      caudal: {
        puente: mejorPuente.mbs,
        trozos: mejorPuente.trozos,
        enTrozos: enTrozos.mbs,
        curl: Math.max(...caudalCurl),
      },
    };
  } finally {
    await programa.cerrar();
    await servidor.cerrar();
    await escritorio.cerrar();
  }
}

function informe(r) {
  const anadido = r.puente.mediana - r.curl.mediana;
  const proporcion = r.caudal.puente / r.caudal.curl;
  const filas = [
    ['Small request, median batch (ms per request)', r.puente.mediana.toFixed(3), r.curl.mediana.toFixed(3)],
    ['Small request, slowest batch (ms per request)', r.puente.peor.toFixed(3), r.curl.peor.toFixed(3)],
    ["Small request, curl at the bridge's pace (ms per request)", '', r.curl.alRitmo.toFixed(3)],
    ['Command the host answers at once (ms per round trip)', r.inmediato.toFixed(3), ''],
    [`Large body, ${GRANDE / MB} MB (MB/s)`, r.caudal.puente.toFixed(0), r.caudal.curl.toFixed(0)],
    [`Large body in Base64 pieces over the bridge (MB/s)`, r.caudal.enTrozos.toFixed(0), ''],
  ];
  const lineas = [
    '## Fetch bridge',
    '',
    `${new Date().toISOString()}, ${LOTES} batches of ${POR_LOTE} small requests and the best of ${VUELTAS_GRANDE} large transfers per side, ` +
      'against one local HTTP server (Node) on 127.0.0.1:8020. "Bridge" is the page calling the host\'s fetch ' +
      "commands as its transport does: one call registers and sends, a small body decoded from the head's " +
      'answer, a large one read by its single-use name in pieces through the body channel; curl keeps one ' +
      'connection alive.',
    '',
    '| Measure | Bridge | curl |',
    '|---|---|---|',
    ...filas.map((f) => `| ${f.join(' | ')} |`),
    '',
    `- Added to a small request by the bridge (median): ${anadido.toFixed(3)} ms (goal: under 1 ms) — ` +
      (anadido < 1 ? 'met' : 'NOT met') +
      `; against curl at the same pace, ${(r.puente.mediana - r.curl.alRitmo).toFixed(3)} ms`,
    `- Throughput kept: ${(proporcion * 100).toFixed(0)} % of curl's, in ${r.caudal.trozos} pieces ` +
      `(goal: at least 50 %) — ${proporcion >= 0.5 ? 'met' : 'NOT met'}`,
    '',
  ];
  return lineas.join('\n');
}

// Replaces this benchmark's section of the results file, keeping the others.
function escribir(seccion) {
  const archivo = resolve(import.meta.dirname, '../results/latest.md');
  mkdirSync(join(archivo, '..'), { recursive: true });
  const previo = existsSync(archivo) ? readFileSync(archivo, 'utf8') : '# Benchmark results\n\n';
  const inicio = previo.indexOf('## Fetch bridge');
  let resto = previo;
  if (inicio >= 0) {
    const siguiente = previo.indexOf('\n## ', inicio + 1);
    resto = previo.slice(0, inicio) + (siguiente >= 0 ? previo.slice(siguiente + 1) : '');
  }
  writeFileSync(archivo, resto.trimEnd() + '\n\n' + seccion);
  return archivo;
}

const seccion = informe(await medir());
console.log(seccion);
console.log(`written to ${escribir(seccion)}`);
