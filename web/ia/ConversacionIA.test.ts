import { describe, expect, test } from 'vitest';
import { ConversacionIA, tiempoEstado } from './ConversacionIA';

const linea = (m: object) => `${JSON.stringify(m)}\n`;
const TABLA = { columnas: [{ field: 'a' }], filas: [{ a: 1 }] };
const GRAFICO = { chart: { type: 'pie', data: { labels: ['x'], datasets: [{ data: [1] }] } } };

function conversacion() {
  const avisos = { errores: [] as string[], rotas: [] as string[], entrada: [] as boolean[] };
  const c = new ConversacionIA(
    {
      error: (t) => avisos.errores.push(t),
      lineaRota: (e) => avisos.rotas.push(e),
      entrada: (activa) => avisos.entrada.push(activa),
    },
    () => 1000,
  );
  return { c, avisos };
}

/** The conversation as kinds and contents, the status line apart. */
const vista = (c: ConversacionIA) =>
  c.mensajes.map((m) =>
    m.tipo === 'answer' ? `answer:${m.markdown}` : m.tipo === 'question' ? `question:${m.texto}` : m.tipo,
  );

describe('reading a stream into the conversation', () => {
  test('text split inside a JSON line shows once, complete; a table closes the answer and text after it opens another', () => {
    const { c } = conversacion();
    c.preguntar('¿Horas?', []);
    c.empezarStream('Esperando respuesta...');
    const texto = linea({ tipo: 'texto', mensaje: 'Hola, ' }) + linea({ tipo: 'texto', mensaje: 'mundo' });
    c.leer(texto.slice(0, 20));
    expect(vista(c)).toEqual(['question:¿Horas?']);
    c.leer(texto.slice(20));
    c.leer(linea({ tipo: 'tabla', tabla: TABLA }) + linea({ tipo: 'texto', mensaje: 'Después' }));
    c.leer(
      linea({ tipo: 'grafico', grafico: GRAFICO }) +
        linea({ tipo: 'break' }) +
        linea({ tipo: 'texto', mensaje: 'Fin' }),
    );
    expect(vista(c)).toEqual([
      'question:¿Horas?',
      'answer:Hola, mundo',
      'table',
      'answer:Después',
      'chart',
      'answer:Fin',
    ]);
    expect(c.mensajes.map((m) => m.id)).toEqual([1, 2, 3, 4, 5, 6]);
  });

  test.each([
    ['an "estado"', { tipo: 'estado', mensaje: 'Pensando' }, 'Pensando', true],
    [
      'an "info" about querying data, in any case',
      { tipo: 'info', mensaje: 'CONSULTANDO datos de X' },
      'CONSULTANDO datos de X',
      true,
    ],
    ['another "info", which is answer text', { tipo: 'info', mensaje: 'Nota' }, undefined, false],
  ])('%s', (_caso, mensaje, estado, pinta) => {
    const { c, avisos } = conversacion();
    expect(c.leer(linea(mensaje))).toBe(pinta);
    expect(c.estado as { texto: string } | undefined).toEqual(
      estado ? { texto: estado, inicio: 1000 } : undefined,
    );
    expect(avisos.entrada).toEqual([false]);
    if (!estado) expect(vista(c)).toEqual(['answer:Nota']);
  });

  test('a new status replaces the text of the one shown and keeps its start; text, tokens and tables remove it', () => {
    const { c } = conversacion();
    c.empezarStream('Esperando');
    c.leer(linea({ tipo: 'estado', mensaje: 'Pensando' }));
    expect(c.estado).toEqual({ texto: 'Pensando', inicio: 1000 });
    for (const m of [{ tipo: 'texto', mensaje: 'a' }, { tipo: 'token' }, { tipo: 'tabla', tabla: TABLA }]) {
      c.leer(linea({ tipo: 'estado', mensaje: 'otra vez' }));
      c.leer(linea(m));
      expect(c.estado).toBeUndefined();
    }
  });

  test('an error is shown and releases the input, and the lines after it are still read', () => {
    const { c, avisos } = conversacion();
    c.leer(
      linea({ tipo: 'texto', mensaje: 'a' }) +
        linea({ tipo: 'error', mensaje: 'Cuota agotada' }) +
        linea({ tipo: 'texto', mensaje: 'b' }),
    );
    expect(avisos.errores).toEqual(['Cuota agotada']);
    expect(avisos.entrada).toEqual([false, true, false]);
    expect(vista(c)).toEqual(['answer:ab']);
  });

  test('unknown kinds, tables and charts without their object, and broken lines are skipped; the answer goes on', () => {
    const { c, avisos } = conversacion();
    c.leer(
      linea({ tipo: 'texto', mensaje: 'a' }) +
        linea({ tipo: 'desconocido', mensaje: 'x' }) +
        linea({ tipo: 'tabla' }) +
        linea({ tipo: 'tabla', tabla: { columnas: 'no', filas: [] } }) +
        linea({ tipo: 'grafico', grafico: { chart: null } }) +
        '{roto\n' +
        linea({ tipo: 'texto', mensaje: 'b' }),
    );
    expect(vista(c)).toEqual(['answer:ab']);
    expect(avisos.rotas).toHaveLength(1);
  });

  test('a new stream drops what a cut one left half-read', () => {
    const { c } = conversacion();
    c.leer('{"tipo":"texto","mens');
    c.terminarStream();
    c.empezarStream('Esperando');
    c.leer(linea({ tipo: 'texto', mensaje: 'nuevo' }));
    expect(vista(c)).toEqual(['answer:nuevo']);
  });
});

test.each([
  [0, '0:00'],
  [59_999, '0:59'],
  [61_000, '1:01'],
  [3_599_000, '59:59'],
  [3_600_000, '1:00:00'],
  [3_725_000, '1:02:05'],
])('a status shown for %i ms reads %s', (ms, texto) => {
  expect(tiempoEstado(ms)).toBe(texto);
});
