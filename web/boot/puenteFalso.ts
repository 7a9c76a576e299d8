import type { PuenteAnfitrion } from './puente';

type Respuesta = unknown | ((args: unknown) => unknown);

/**
 * A stand-in for the host's bridge in unit tests: answers commands from a table (a function computes the
 * answer or throws the host's error text), records every call, and delivers events to the listeners.
 */
export function crearPuenteFalso(respuestas: Record<string, Respuesta> = {}) {
  const llamadas: [string, unknown][] = [];
  const oyentes = new Map<string, Set<(carga: unknown) => void>>();
  const puente: PuenteAnfitrion = {
    invoke: async (cmd, args) => {
      llamadas.push([cmd, args]);
      if (!(cmd in respuestas)) throw `Command ${cmd} not found`;
      const respuesta = respuestas[cmd];
      return typeof respuesta === 'function' ? respuesta(args) : respuesta;
    },
    listen: (evento, fn) => {
      if (!oyentes.has(evento)) oyentes.set(evento, new Set());
      oyentes.get(evento)!.add(fn);
      return () => oyentes.get(evento)?.delete(fn);
    },
  };
  return {
    puente,
    respuestas,
    llamadas,
    comandos: () => llamadas.map(([cmd]) => cmd),
    emitir: (evento: string, carga: unknown) => oyentes.get(evento)?.forEach((fn) => fn(carga)),
    oyentes: (evento: string) => oyentes.get(evento)?.size ?? 0,
  };
}
