// What the benchmarks of this folder measure: the client's CPU time and the wall time of a step, and
// their medians against a goal.

export const recolectar = () => (globalThis as { gc?: () => void }).gc?.();

export interface Medida {
  paredMs: number;
  cpuMs: number;
}

export async function medir(accion: () => Promise<unknown>): Promise<Medida> {
  recolectar();
  const cpu = process.cpuUsage();
  const inicio = performance.now();
  await accion();
  const paredMs = performance.now() - inicio;
  const { user, system } = process.cpuUsage(cpu);
  return { paredMs, cpuMs: (user + system) / 1000 };
}

export function resumen(nombre: string, medidas: Medida[], objetivo: number): string {
  const mediana = (valores: number[]) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];
  const cpu = mediana(medidas.map((m) => m.cpuMs));
  const pared = mediana(medidas.map((m) => m.paredMs));
  const min = Math.min(...medidas.map((m) => m.cpuMs));
  return (
    `${nombre}: client CPU median ${cpu.toFixed(1)} ms (min ${min.toFixed(1)}), wall median ` +
    `${pared.toFixed(1)} ms; goal < ${objetivo} ms: ${cpu < objetivo ? 'met' : 'NOT met'}`
  );
}
