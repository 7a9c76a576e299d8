// The start-up benchmark's sections of bench/results/latest.md, from the rounds it measured: the goals
// beside the peer and the floors, the cold start's moments, the script before the login, the vault's
// opening and the memory.
import { cumplido, maquina, maximo, mediana, minimo, tabla } from '../soporte/medicion.js';
import { origenModulo } from '../soporte/modulos.js';
import { MOMENTOS, REPOSO_MS } from './sujetos.js';

export const OBJETIVOS = {
  pintadoPar: 1.0,
  pintadoSuelo: 1.4,
  pintadoMismaPagina: 1.1,
  memoriaPar: 0.75,
  memoriaSueloMB: 45,
  guionKB: 300,
};

const MB = (kb) => kb / 1024;
const kB = (bytes) => bytes / 1000;
const finitos = (v) => v.filter(Number.isFinite);
const celda = (v, decimales = 0) =>
  finitos(v).length
    ? `${mediana(finitos(v)).toFixed(decimales)} (${minimo(finitos(v)).toFixed(decimales)}–${maximo(finitos(v)).toFixed(decimales)})`
    : '—';
const momento = (vueltas, m) => vueltas.map((v) => v.momentos[m] ?? NaN);
const pintado = (vueltas) => mediana(finitos(momento(vueltas, 'pintado')));
const totalMemoria = (vuelta) => vuelta.memoria.procesos.reduce((a, p) => a + p.pss, 0);
const bytesGuion = (vuelta) => vuelta.guion.reduce((a, m) => a + m.bytes, 0);

/** Every figure the goals table and the README need, from the medians of the rounds. */
function figuras(r) {
  const deMemoria = (total) => {
    const m = (vueltas) => MB(mediana(vueltas.map(total)));
    return {
      firmado: m(r.firmado),
      par: m(r.par),
      suelo: m(r.sueloSinGuion),
      mismaPagina: m(r.mismaPagina),
      login: m(r.programa),
      // round by round: the two starts of a round ran within a minute of each other
      sobreSuelo: MB(mediana(r.firmado.map((f, i) => total(f) - total(r.sueloSinGuion[i])))),
    };
  };
  return {
    pintado: {
      programa: pintado(r.programa),
      par: pintado(r.par),
      suelo: pintado(r.suelo),
      mismaPagina: pintado(r.mismaPagina),
    },
    cajas: mediana(finitos(momento(r.programa, 'quorvia-login-cajas'))),
    cajasMismaPagina: mediana(finitos(momento(r.mismaPagina, 'quorvia-login-cajas'))),
    boveda: mediana(finitos(r.programa.map((v) => v.boveda?.fin ?? NaN))),
    // the goals take each subject's memory as it holds it alone: other runs on the machine move its PSS
    memoria: deMemoria((v) => v.memoria.propia),
    pss: deMemoria(totalMemoria),
    guion: kB(mediana(r.programa.map(bytesGuion))),
    guionMismaPagina: kB(mediana(r.mismaPagina.map(bytesGuion))),
  };
}

function seccionObjetivos(r, f) {
  const n = (x, d = 0) => (Number.isFinite(x) ? x.toFixed(d) : '—');
  const medida = (texto, valores) => [texto, ...valores];
  const otraMeta = ['', '', '', '', ''];
  const veces = (l) => (Number.isInteger(l) ? l.toFixed(1) : String(l));
  // a goal that the program's figure be at most `limite` times another subject's
  const razon = (programa, otro, limite, quien) => [
    `at most ${veces(limite)} × ${quien}`,
    `${(programa / otro).toFixed(2)} ×`,
    cumplido(programa / otro <= limite),
  ];
  const p = f.pintado;
  const m = f.memoria;
  const filas = [
    [
      ...medida(
        'Cold start to the login painted (ms)',
        [p.programa, p.par, p.suelo, p.mismaPagina].map((x) => n(x)),
      ),
      ...razon(p.programa, p.par, OBJETIVOS.pintadoPar, 'the peer'),
    ],
    [...otraMeta, ...razon(p.programa, p.suelo, OBJETIVOS.pintadoSuelo, 'the floor')],
    [
      ...otraMeta,
      ...razon(
        p.programa,
        p.mismaPagina,
        OBJETIVOS.pintadoMismaPagina,
        'the same-page floor (what the host adds)',
      ),
    ],
    [
      ...medida("… the login's boxes shown, after the remembered-login check (ms)", [
        n(f.cajas),
        '—',
        '—',
        n(f.cajasMismaPagina),
      ]),
      '—',
      `vault opened ahead of the page at ${n(f.boveda)} ms (scrypt work factor ${r.factorTrabajo})`,
      '',
    ],
    [
      ...medida(`Memory after sign-in, ${REPOSO_MS / 1000} s idle, PSS alone (MB)`, [
        n(m.firmado, 1),
        n(m.par, 1),
        n(m.suelo, 1),
        `${n(m.mismaPagina, 1)} at the login`,
      ]),
      ...razon(m.firmado, m.par, OBJETIVOS.memoriaPar, 'the peer'),
    ],
    [
      ...otraMeta,
      `at most the floor + ${OBJETIVOS.memoriaSueloMB} MB`,
      `floor + ${n(m.sobreSuelo, 1)} MB`,
      cumplido(m.sobreSuelo <= OBJETIVOS.memoriaSueloMB),
    ],
    [
      ...medida(`… at the login, ${REPOSO_MS / 1000} s idle, PSS alone (MB)`, [
        n(m.login, 1),
        '—',
        '—',
        n(m.mismaPagina, 1),
      ]),
      '—',
      `${n(m.login - m.mismaPagina, 1)} MB above the same-page floor`,
      '',
    ],
    [
      ...medida('Script fetched before the login is painted, uncompressed (kB)', [
        n(f.guion, 1),
        '—',
        '—',
        n(f.guionMismaPagina, 1),
      ]),
      `at most ${OBJETIVOS.guionKB} kB`,
      `${n(f.guion, 1)} kB`,
      cumplido(f.guion <= OBJETIVOS.guionKB),
    ],
  ];
  return [
    '## Start-up and footprint against the peer',
    '',
    `${new Date().toISOString()} (${maquina()}), medians of ${r.vueltas} rounds of one run, each round the program, the ` +
      'peer, the floor, the same-page floor, the program signed in and the floor without script, in one ' +
      'private Xvfb desktop. "Peer": Chromium in app mode showing the floor\'s static page from a local file, a ' +
      'fresh profile each start (its figure in the first row is its first contentful paint); "floor": a minimal ' +
      'WebKitGTK program (bench/soporte/suelo.c) showing that page from a custom scheme; "same-page floor": the ' +
      "same program serving the built web application from the program's own scheme and host with a bridge that " +
      "answers at once (bench/soporte/puente_inmediato.js), so the program's ratio to it is what the host adds. " +
      'The sections below give the details.',
    '',
    tabla(['Measure', 'Program', 'Peer', 'Floor', 'Same-page floor', 'Goal', 'Now', ''], filas),
    '',
    "Memory is each subject's proportional set size as it is with nothing else on the machine sharing its " +
      'pages ("alone" in "Memory"): every page its processes map, counted once. Their PSS as read moves with ' +
      `what else runs (other test runs' browsers and web engines share their libraries): here program signed ` +
      `in ${n(f.pss.firmado, 1)} MB, peer ${n(f.pss.par, 1)} MB (${(f.pss.firmado / f.pss.par).toFixed(2)} ×), ` +
      `floor ${n(f.pss.suelo, 1)} MB (floor + ${n(f.pss.sobreSuelo, 1)} MB).`,
    '',
  ].join('\n');
}

function seccionArranque(r) {
  const sujetos = [r.programa, r.mismaPagina, r.suelo, r.par];
  const filas = MOMENTOS.map(([m, texto]) => [texto, ...sujetos.map((s) => celda(momento(s, m)))]);
  const sinRespuesta = [...new Set(r.mismaPagina.flatMap((v) => v.sinRespuesta))];
  return [
    '## Cold start',
    '',
    `${new Date().toISOString()} (${maquina()}), ${r.vueltas} starts of each subject, alternating (after one start of each ` +
      'that does not count), ms from the spawn, median (min–max). "Program": the test binary with its timestamps ' +
      'on, a stand-in tray host and the simulator on 127.0.0.1:8020 as its chosen server, no session; its data ' +
      'folder keeps the vault snapshot from the first start on, as a user\'s does. "Painted" for the program and ' +
      'the same-page floor is the later of the first contentful paint and the first frame after ' +
      '`quorvia-login` rendered; for the floor and the peer, the first contentful paint of the static page. The ' +
      'last row is outside the ratios: the login shows its card at once and its boxes once it has tried the ' +
      'remembered login, which needs the vault opened (see "Vault").',
    '',
    tabla(['Moment', 'Program', 'Same-page floor', 'Floor', 'Peer'], filas),
    '',
    sinRespuesta.length
      ? `The same-page floor's bridge had no answer for ${sinRespuesta.map((c) => `\`${c.split(':')[1]}\``).join(', ')} ` +
        "(it answered null): the page may have taken another way than the program's."
      : "The same-page floor's bridge had an answer for every command the page sent.",
    '',
  ].join('\n');
}

const MODULOS_MAYORES = 25;
const ORIGENES_MAYORES = 15;

/** The modules of `partes` (paths served), summed by `clave`, largest first. */
function sumarModulos(modulosPorParte, partes, clave) {
  const sumas = new Map();
  for (const parte of partes)
    for (const m of modulosPorParte.get(parte.replace(/^\//, '')) ?? [])
      sumas.set(clave(m.modulo), (sumas.get(clave(m.modulo)) ?? 0) + m.bytes);
  return [...sumas].sort((a, b) => b[1] - a[1]);
}

function seccionGuion(r, f) {
  // the start whose script was the median one: every start fetches the same files
  const porBytes = [...r.programa].sort((a, b) => bytesGuion(a) - bytesGuion(b));
  const tipica = porBytes[Math.floor(porBytes.length / 2)];
  const partes = [...tipica.guion].sort((a, b) => b.bytes - a.bytes);
  const rutas = partes.map((m) => m.ruta);
  const encontradas = rutas.filter((ruta) => r.modulos.has(ruta.replace(/^\//, ''))).length;
  const filaKB = ([nombre, bytes]) => [`\`${nombre}\``, kB(bytes).toFixed(1)];
  return [
    '## Script before the login',
    '',
    `${new Date().toISOString()}, the script files the program served its page before the login was painted ` +
      '(its cold starts above), in kB of 1,000 bytes as built (dist/desktop): what the engine parses and compiles ' +
      'before the paint. The page fetches modules it imports statically before running them, and those it ' +
      'imports on demand (a step of the start) when the step runs.',
    '',
    tabla(
      ['Part', 'kB'],
      [...partes.map((m) => filaKB([m.ruta, m.bytes])), [`**all ${partes.length}**`, f.guion.toFixed(1)]],
    ),
    '',
    `- Script before the login is painted: ${f.guion.toFixed(1)} kB (goal: at most ${OBJETIVOS.guionKB} kB) — ` +
      cumplido(f.guion <= OBJETIVOS.guionKB),
    `- The same-page floor fetched ${f.guionMismaPagina.toFixed(1)} kB before its login painted.`,
    '',
    `What those parts are made of, from the web build run again in memory (bench/soporte/modulos.js; ${encontradas} of ` +
      `the ${partes.length} parts found in it): each source module's share of its part, in kB as built, ` +
      'summed over the parts; the lengths are read before minification, so the shares are close, not exact.',
    '',
    tabla(
      ['Largest modules', 'kB'],
      sumarModulos(r.modulos, rutas, (m) => m)
        .slice(0, MODULOS_MAYORES)
        .map(filaKB),
    ),
    '',
    tabla(
      ['By folder or package', 'kB'],
      sumarModulos(r.modulos, rutas, origenModulo).slice(0, ORIGENES_MAYORES).map(filaKB),
    ),
    '',
  ].join('\n');
}

function seccionBoveda(r) {
  const aperturas = r.programa.map((v) => v.boveda).filter(Boolean);
  const de = (campo) => aperturas.map((b) => b[campo]);
  const enUi = aperturas.filter((b) => b.hiloUi).length;
  const clave = mediana(r.aperturas.map((a) => a.clave));
  const instantanea = mediana(r.aperturas.map((a) => a.instantanea));
  const anfitrion = mediana(finitos(momento(r.programa, 'anfitrion')));
  const inicio = mediana(de('inicio'));
  const procesoWeb = mediana(finitos(de('procesoWeb')));
  const antes = aperturas.filter((b) => b.inicio < b.procesoWeb).length;
  return [
    '## Vault',
    '',
    `${new Date().toISOString()} (${maquina()}), the opening of the vault that the login's remembered-login check waits for ` +
      "(the key's Argon2id, then the snapshot's scrypt and payload), in the program's cold starts above: " +
      "the longest burst of CPU on one of the program's threads, sampled every 2 ms from /proc (no thread " +
      "of the program runs so long at a stretch otherwise), and the moment the program's web process appeared, " +
      'which the web view starts. ms from the spawn, median (min–max). Alone: the same steps over the ' +
      `program's own files on one thread (bench/soporte/abrir_boveda.cpp), median of ${r.aperturas.length}.`,
    '',
    tabla(
      ['Moment', 'ms'],
      [
        ['host library loaded', celda(momento(r.programa, 'anfitrion'))],
        ['web process started', celda(de('procesoWeb'))],
        ['the opening started', celda(de('inicio'))],
        ['the opening ended: the vault is open', celda(de('fin'))],
        ["the login's boxes shown", celda(momento(r.programa, 'quorvia-login-cajas'))],
        ['the opening, CPU time', celda(de('cpu'))],
        ['alone: the key (Argon2id)', clave.toFixed(0)],
        [
          `alone: the snapshot (scrypt, work factor ${r.factorTrabajo}, and its payload)`,
          instantanea.toFixed(0),
        ],
      ],
    ),
    '',
    `- The snapshot's scrypt work factor: ${r.factorTrabajo} (read from the snapshot's own header).`,
    `- Thread: ${enUi ? `the UI thread in ${enUi} of ${aperturas.length} starts` : `a worker thread, not the UI thread, in all ${aperturas.length} starts`}.`,
    `- Order: the opening started ${antes === aperturas.length ? 'before' : antes ? `before in ${antes} of ${aperturas.length} starts, otherwise after` : 'after'} the web view's ` +
      `web process (${inicio.toFixed(0)} ms against ${procesoWeb.toFixed(0)} ms). Started as soon as the host library is ` +
      `loaded (${anfitrion.toFixed(0)} ms), it would end near ${(anfitrion + clave + instantanea).toFixed(0)} ms.`,
    '',
  ].join('\n');
}

/** Kilobytes by kind of process, and the sum ("all"). */
function porTipo(memoria) {
  const grupos = { todo: { pss: 0, sucia: 0 } };
  for (const p of memoria)
    for (const g of [(grupos[p.nombre] ??= { pss: 0, sucia: 0 }), grupos.todo]) {
      g.pss += p.pss;
      g.sucia += p.sucia;
    }
  return grupos;
}

function seccionMemoria(r) {
  const sujetos = [
    ['Program, signed in', r.firmado],
    ['Program, at the login', r.programa],
    ['Same-page floor, at the login', r.mismaPagina],
    ['Floor, without script', r.sueloSinGuion],
    ['Peer', r.par],
  ];
  const celdaMB = (v) =>
    v.length ? `${MB(mediana(v)).toFixed(1)} (${MB(minimo(v)).toFixed(1)}–${MB(maximo(v)).toFixed(1)})` : '—';
  const filas = sujetos.flatMap(([nombre, vueltas]) => {
    const grupos = vueltas.map((v) => porTipo(v.memoria.procesos));
    const tipos = [...new Set(grupos.flatMap((g) => Object.keys(g)))].filter((t) => t !== 'todo').sort();
    const de = (tipo, campo) => grupos.filter((g) => tipo in g).map((g) => g[tipo][campo]);
    return [...tipos, 'todo'].map((t, i) => [
      i === 0 ? nombre : '',
      t === 'todo' ? '**all**' : t,
      celdaMB(de(t, 'pss')),
      celdaMB(de(t, 'sucia')),
      t === 'todo' ? celdaMB(vueltas.map((v) => v.memoria.propia).filter(Number.isFinite)) : '',
    ]);
  });
  const estados = [...new Set(r.firmado.map((v) => v.estado))];
  return [
    '## Memory',
    '',
    `${new Date().toISOString()} (${maquina()}), the rounds above; MB (MiB) after ${REPOSO_MS / 1000} s idle, median (min–max), ` +
      'over every process of each subject (for the peer, its process group and its crash handlers). The signed-in ' +
      'program is the test binary under the WebDriver, signed in as the demo user against the simulator in a ' +
      'profile of its own (the automation session counts with it); the floor runs without the timestamp script ' +
      'of the cold starts, which would give its static page a script engine it does not need. The proportional ' +
      "set size (PSS) shares each page among the processes that map it, so a library's pages weigh more when no " +
      'other program on the machine maps them (each subject ran alone); the private dirty pages (heap, stacks, ' +
      'written data) are the process\'s own. "Alone" counts each physical page the subject\'s processes map ' +
      'once, and wholly even where a process outside them maps it too (from their page maps): their PSS as it ' +
      "would be with nothing else on the machine, which other runs' browsers and web engines do not move.",
    ...(estados.length === 1 && estados[0] === 'signed-in'
      ? []
      : [
          `The sign-in did not happen (${estados.join(', ')}): the signed-in figure is of the page it showed.`,
        ]),
    '',
    tabla(['Subject', 'Process', 'PSS', 'Private dirty', 'Alone'], filas),
    '',
  ].join('\n');
}

/** [title, section] of each section, and the figures behind the goals. */
export function informes(r) {
  const f = figuras(r);
  return [
    ['Start-up and footprint against the peer', seccionObjetivos(r, f)],
    ['Cold start', seccionArranque(r)],
    ['Script before the login', seccionGuion(r, f)],
    ['Vault', seccionBoveda(r)],
    ['Memory', seccionMemoria(r)],
  ];
}
