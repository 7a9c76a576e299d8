import { describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import type { MensajeStreamIA } from './entidades/MensajeStreamIA';
import { leerStream, LineasStreamIA } from './lecturaStream';

cargarTextosEs();

/** A stream of a few messages with characters of two, three and four bytes, and an empty line. */
const MENSAJES: MensajeStreamIA[] = [
  { tipo: 'estado', mensaje: 'Consultando datos…' },
  { tipo: 'texto', mensaje: 'Año 2026: **ñandú**, € y 😀' },
  { tipo: 'tabla', tabla: { columnas: [{ field: 'a', label: 'Ä' }], filas: [{ a: 'ü' }] } },
  { tipo: 'texto', mensaje: 'Ελληνικά' },
];
const TEXTO = MENSAJES.map((m) => JSON.stringify(m)).join('\n\n') + '\n';
const BYTES = new TextEncoder().encode(TEXTO);

/** A response whose body arrives in the given pieces; `fallo` makes the reading fail after them. */
function respuesta(piezas: Uint8Array[], fallo?: Error): Response {
  const cola = [...piezas];
  return new Response(
    new ReadableStream<Uint8Array>({
      pull(control) {
        const pieza = cola.shift();
        if (pieza) control.enqueue(pieza);
        else if (fallo) control.error(fallo);
        else control.close();
      },
    }),
  );
}

async function leer(r: Response) {
  const lineas = new LineasStreamIA((e) => fallos.push(e));
  const fallos: string[] = [];
  const mensajes: MensajeStreamIA[] = [];
  const trozos: string[] = [];
  let fines = 0;
  await leerStream(
    r,
    async (trozo) => {
      trozos.push(trozo);
      // awaited before the next piece is read
      await new Promise((resolver) => setTimeout(resolver, 0));
      mensajes.push(...lineas.agregar(trozo));
    },
    () => fines++,
  );
  return { mensajes, trozos, fallos, fines };
}

describe('reading an answer stream', () => {
  test('the same messages come out wherever the bytes are split, inside lines and inside characters', async () => {
    for (let corte = 0; corte <= BYTES.length; corte++) {
      const piezas = [BYTES.slice(0, corte), BYTES.slice(corte)].filter((p) => p.length);
      const { mensajes, trozos, fallos, fines } = await leer(respuesta(piezas));
      expect({ corte, mensajes, fallos, fines }).toEqual({ corte, mensajes: MENSAJES, fallos: [], fines: 1 });
      expect(trozos.join('')).toBe(TEXTO);
    }
  });

  test('a stream in one-byte pieces gives the same messages', async () => {
    const piezas = [...BYTES].map((b) => Uint8Array.of(b));
    expect((await leer(respuesta(piezas))).mensajes).toEqual(MENSAJES);
  });

  test('a broken line is reported and skipped, the rest is read; text after the last line feed is not taken', async () => {
    const texto =
      '{"tipo":"texto","mensaje":"a"}\n{no es json\n[1,2]\n{"tipo":"texto","mensaje":"b"}\n{"tipo":"tex';
    const { mensajes, fallos, fines } = await leer(respuesta([new TextEncoder().encode(texto)]));
    expect(mensajes.map((m) => m.mensaje)).toEqual(['a', 'b']);
    expect(fallos).toHaveLength(2);
    expect(fines).toBe(1);
  });

  test.each([
    ['a body that cannot be read in pieces', new Response(null), 0],
    ['a reading that fails midway', respuesta([BYTES.slice(0, 60)], new TypeError('network error')), 1],
  ])('%s throws instead of ending, after the pieces it had', async (_caso, r, mensajes) => {
    let leidos = 0;
    let fines = 0;
    const lineas = new LineasStreamIA(() => undefined);
    const lectura = leerStream(
      r,
      (t) => (leidos += lineas.agregar(t).length),
      () => fines++,
    );
    await expect(lectura).rejects.toBeInstanceOf(ResultadoRest);
    expect({ leidos, fines }).toEqual({ leidos: mensajes, fines: 0 });
  });
});
