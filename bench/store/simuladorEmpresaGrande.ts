// The simulator with the large company, in a process of its own (so that the client's CPU time is the
// client's alone), for the benchmarks of this folder.
import { spawn, type ChildProcess } from 'node:child_process';
import { rmSync } from 'node:fs';
import { PUERTO_SIMULADOR } from '../../web/pruebas/sesionSimulador';
// @ts-expect-error: a JavaScript module without types
import { escribirEmpresaGrande } from './empresaGrande.js';

/** Starts it on the benchmarks' port; the answer stops it and removes its fixtures. */
export async function iniciarSimuladorEmpresaGrande(): Promise<() => void> {
  const carpeta: string = escribirEmpresaGrande();
  const simulador: ChildProcess = spawn(
    process.execPath,
    [
      'simulador/servidor.js',
      '--port',
      String(PUERTO_SIMULADOR),
      '--fixtures',
      carpeta,
      '--reloj',
      '2026-03-02T08:00:00Z',
    ],
    { stdio: ['ignore', 'pipe', 'inherit'] },
  );
  await new Promise<void>((resolver, rechazar) => {
    simulador.once('exit', (codigo) => rechazar(new Error(`el simulador terminó con ${codigo}`)));
    simulador.stdout?.on('data', (datos: Buffer) => {
      if (datos.toString().includes('escuchando')) resolver();
    });
  });
  return () => {
    simulador.kill();
    rmSync(carpeta, { recursive: true, force: true });
  };
}
