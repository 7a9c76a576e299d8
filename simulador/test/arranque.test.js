// Starting the simulator: the command line, and fixture folders that replace demo files.

import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';
import { afterEach, describe, expect, test } from 'vitest';
import { iniciarSimulador, leerArgumentos } from '../servidor.js';
import { cargarFixtures, expandirAnio } from '../lib/fixtures.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const SERVIDOR = fileURLToPath(new URL('../servidor.js', import.meta.url));

/** @type {string[]} */
const carpetas = [];
afterEach(() => {
  for (const c of carpetas.splice(0)) rmSync(c, { recursive: true, force: true });
});

/** A fixtures folder holding the given files. @param {Record<string, string>} archivos */
function carpeta(archivos) {
  const dir = mkdtempSync(join(tmpdir(), 'simulador-'));
  carpetas.push(dir);
  for (const [nombre, contenido] of Object.entries(archivos)) writeFileSync(join(dir, nombre), contenido);
  return dir;
}

describe('command line', () => {
  test('prints one line with its address once listening, and answers there', async () => {
    const hijo = spawn(process.execPath, [SERVIDOR, '--port', '0', '--reloj', '2026-03-02T08:00:00Z'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    try {
      const lineas = createInterface({ input: /** @type {import('node:stream').Readable} */ (hijo.stdout) });
      const [linea] = await once(lineas, 'line');
      const direccion = /^simulador: escuchando en (http:\/\/127\.0\.0\.1:(\d+))$/.exec(linea);
      expect(direccion).not.toBeNull();
      const r = await fetch(`${direccion?.[1]}/QuorviaWeb/restkelo/core/version`);
      expect(await r.text()).toBe('5.3.0');
    } finally {
      hijo.kill('SIGTERM');
      await once(hijo, 'exit');
    }
  });

  test.each([
    [[], { port: 8020, registro: false }],
    [['--port', '0', '--fixtures', '/tmp/f', '--registro'], { port: 0, fixtures: '/tmp/f', registro: true }],
    [['--estado', '/tmp/e.json'], { port: 8020, registro: false, estado: '/tmp/e.json' }],
  ])('arguments %j', (argumentos, esperado) => {
    expect(leerArgumentos(argumentos)).toEqual(esperado);
  });

  test.each([[['--port', '70000']], [['--port']], [['--puerto', '1']]])(
    'bad arguments %j are refused',
    (argumentos) => {
      expect(() => leerArgumentos(argumentos)).toThrow();
    },
  );
});

describe('fixtures', () => {
  test('a folder replaces demo files one by one', async () => {
    const personal = [
      {
        idPersonal: 1,
        email: 'jefa@otra.test',
        nombre: 'Eva',
        rol: 'SADMIN',
        cuenta: { clave: 'Otra1234', modulos: ['FICHAJE'] },
      },
    ];
    const sim = await iniciarSimulador({
      port: 0,
      fixtures: carpeta({ 'personal.json': JSON.stringify(personal) }),
    });
    try {
      const cliente = new ClienteHttp(sim.url);
      expect((await cliente.identificarse('ana@demo.test')).status).toBe(401);
      expect((await cliente.identificarse('jefa@otra.test', { clave: 'Otra1234' })).status).toBe(200);
      expect((await cliente.core('/personalEmpresa')).json).toEqual([
        expect.objectContaining({ idPersonal: 1, email: 'jefa@otra.test', idEmpresa: 1 }),
      ]);
      expect((await cliente.pedir('GET', '/QuorviaWeb/restkelo/org/centroTrabajo')).json).toHaveLength(3);
    } finally {
      await sim.close();
    }
  });

  test.each([
    ['invalid JSON', { 'personal.json': '[{' }, /personal\.json no es JSON válido/],
    [
      'a repeated e-mail',
      {
        'personal.json': JSON.stringify(
          [1, 2].map((id) => ({ idPersonal: id, email: 'a@b.test', cuenta: { clave: 'x' } })),
        ),
      },
      /repetido/,
    ],
    [
      'a person without password',
      { 'personal.json': JSON.stringify([{ idPersonal: 1, email: 'a@b.test' }]) },
      /cuenta\.clave/,
    ],
    ['a company without modules', { 'empresa.json': JSON.stringify({ empresa: {} }) }, /empresa\.json/],
  ])('%s stops the start with a clear error', (_nombre, archivos, mensaje) => {
    expect(() => cargarFixtures(carpeta(archivos), 2026)).toThrow(mensaje);
  });

  test('year placeholders follow the clock; a bare placeholder becomes a number', () => {
    expect(expandirAnio({ a: '{anio}-08-03', b: '{anio}', c: ['{anio-1}/{anio+1}'], d: 5 }, 2026)).toEqual({
      a: '2026-08-03',
      b: 2026,
      c: ['2025/2027'],
      d: 5,
    });
  });
});

describe('the state kept between runs', () => {
  const OPCION = '/QuorviaWeb/restkelo/core/opcionUsuario/PT_TIPO_VISTA';

  const HOY = '2026-03-02';
  const JORNADAS = `/QuorviaWeb/restkelo/fich/jornada_detallada/2/${HOY}/${HOY}`;

  /** One run: a sign-in remembered, a changed option, a clock-in, and the token the server gave. */
  async function primeraVez(archivo) {
    const sim = await iniciarSimulador({ port: 0, estado: archivo, reloj: FECHA_PRUEBAS });
    try {
      const ana = new ClienteHttp(sim.url);
      const { json } = await ana.identificarse('ana@demo.test', { recordar: true });
      const cambio = await ana.pedir('PUT', OPCION, { json: { codigo: 'PT_TIPO_VISTA', valor: 'MES' } });
      expect(cambio.status).toBe(200);
      const entrada = await ana.pedir('POST', `/QuorviaWeb/restkelo/fich/jornada_detallada/${HOY}T09:00:00`, {
        json: { idJornada: 0, fecha: HOY, idPersonal: 2, estado: 0, fichas: [{ hora: -1, esEntrada: true }] },
      });
      expect(entrada.status).toBe(200);
      return json;
    } finally {
      await sim.close();
    }
  }

  test('a remembered login and the demo data as they were left come back after a restart', async () => {
    const archivo = join(carpeta({}), 'estado', 'simulador.json');
    const { yqid, rmt } = await primeraVez(archivo);
    const sim = await iniciarSimulador({ port: 0, estado: archivo, reloj: FECHA_PRUEBAS });
    try {
      const ana = new ClienteHttp(sim.url);
      const restaurada = await ana.restaurar(yqid, rmt);
      expect(restaurada.status).toBe(200);
      expect((await ana.pedir('GET', OPCION)).json).toEqual({ codigo: 'PT_TIPO_VISTA', valor: 'MES' });
      const [jornada] = (await ana.pedir('GET', JORNADAS)).json;
      expect(jornada.idJornada).not.toBe(0);
      expect(jornada.fichas).toHaveLength(1);
      // the token was spent by the restore, and that too is kept
      await sim.close();
      const otra = await iniciarSimulador({ port: 0, estado: archivo, reloj: FECHA_PRUEBAS });
      try {
        const otraVez = await new ClienteHttp(otra.url).restaurar(yqid, rmt);
        expect(otraVez.status).toBe(401);
      } finally {
        await otra.close();
      }
    } finally {
      await sim.close();
    }
  });

  test('a state kept for other demo data, or that cannot be read, is left aside: the run starts afresh', async () => {
    const dir = carpeta({});
    const archivo = join(dir, 'simulador.json');
    const { yqid, rmt } = await primeraVez(archivo);
    const otrosDatos = carpeta({
      'servicio.json': JSON.stringify({ ...cargarFixtures(undefined, 2026).servicio, version: '9.9.9' }),
    });
    for (const [opciones, contenido] of [
      [{ fixtures: otrosDatos }, undefined],
      [{}, '{ esto no es JSON'],
    ]) {
      if (contenido) writeFileSync(archivo, contenido);
      const sim = await iniciarSimulador({ port: 0, estado: archivo, ...opciones });
      try {
        const r = await new ClienteHttp(sim.url).restaurar(yqid, rmt);
        expect(r.status).toBe(401);
      } finally {
        await sim.close();
      }
    }
  });
});
