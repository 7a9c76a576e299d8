#!/usr/bin/env node
// Local stand-in of the service for the end-to-end tests and scripts/run: HTTP and WebSocket
// on 127.0.0.1 with the demo company in memory.
//
//   node simulador/servidor.js [--port 8020] [--fixtures DIR] [--reloj ISO] [--registro] [--estado FILE]
//
// --port 0 takes a free port; --reloj freezes the clock at that instant; --registro prints one
// line per request (secrets masked); --estado keeps the state in FILE between runs. Once listening
// it prints one line with its address.

import { createServer } from 'node:http';
import { pathToFileURL } from 'node:url';
import { Simulador } from './lib/Simulador.js';

export const PUERTO_POR_DEFECTO = 8020;

/**
 * Starts the simulator.
 * @param {{port?: number, fixtures?: string, reloj?: string | number, registro?: boolean, estado?: string}} [opciones]
 * @returns {Promise<{url: string, puerto: number, simulador: Simulador, close: () => Promise<void>}>}
 */
export async function iniciarSimulador(opciones = {}) {
  const simulador = new Simulador({
    fixtures: opciones.fixtures,
    reloj: opciones.reloj,
    eco: opciones.registro,
    estado: opciones.estado,
  });
  const servidor = createServer((req, res) => void simulador.manejar(req, res));
  servidor.on('upgrade', (req, socket, cabeza) => simulador.canal.aceptar(req, socket, cabeza));
  servidor.on('clientError', (_error, socket) => socket.destroy());
  await new Promise((resolve, reject) => {
    servidor.once('error', reject);
    servidor.listen(opciones.port ?? PUERTO_POR_DEFECTO, '127.0.0.1', () => resolve(undefined));
  });
  const direccion = servidor.address();
  const puerto = typeof direccion === 'object' && direccion ? direccion.port : 0;
  simulador.puerto = puerto;
  return {
    url: `http://127.0.0.1:${puerto}`,
    puerto,
    simulador,
    close: () =>
      new Promise((resolve) => {
        simulador.guardar();
        simulador.canal.cerrarServidor();
        servidor.close(() => resolve());
        servidor.closeAllConnections();
      }),
  };
}

/** @param {string[]} argumentos */
export function leerArgumentos(argumentos) {
  /** @type {{port: number, fixtures?: string, reloj?: string, registro: boolean, estado?: string}} */
  const opciones = { port: PUERTO_POR_DEFECTO, registro: false };
  for (let i = 0; i < argumentos.length; i++) {
    const nombre = argumentos[i];
    const valor = () => {
      const v = argumentos[++i];
      if (v === undefined) throw new Error(`falta el valor de ${nombre}`);
      return v;
    };
    if (nombre === '--port') {
      const puerto = Number(valor());
      if (!Number.isInteger(puerto) || puerto < 0 || puerto > 65535)
        throw new Error('--port debe ser un puerto entre 0 y 65535');
      opciones.port = puerto;
    } else if (nombre === '--fixtures') opciones.fixtures = valor();
    else if (nombre === '--estado') opciones.estado = valor();
    else if (nombre === '--reloj') opciones.reloj = valor();
    else if (nombre === '--registro') opciones.registro = true;
    else throw new Error(`opción desconocida: ${nombre}`);
  }
  return opciones;
}

async function principal() {
  let opciones;
  try {
    opciones = leerArgumentos(process.argv.slice(2));
  } catch (e) {
    console.error(`simulador: ${/** @type {Error} */ (e).message}`);
    process.exit(2);
  }
  try {
    const { url, close } = await iniciarSimulador(opciones);
    console.log(`simulador: escuchando en ${url}`);
    const parar = () => close().then(() => process.exit(0));
    process.once('SIGINT', parar);
    process.once('SIGTERM', parar);
  } catch (e) {
    console.error(`simulador: ${/** @type {Error} */ (e).message}`);
    process.exit(1);
  }
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) void principal();
