import { describe, expect, test } from 'vitest';
import { formularioMultipart } from './formularioMultipart';

/** The form as a server reads it back from the body (the platform's own multipart parser). */
async function leido(formulario: FormData) {
  const { cuerpo, tipo } = await formularioMultipart(formulario);
  const vuelta = await new Response(cuerpo, { headers: { 'content-type': tipo } }).formData();
  return Promise.all(
    [...vuelta.entries()].map(async ([nombre, valor]) =>
      typeof valor === 'string'
        ? [nombre, valor]
        : [nombre, valor.name, valor.type, [...new Uint8Array(await valor.arrayBuffer())]],
    ),
  );
}

describe('a form as a multipart body', () => {
  test('fields and files come back as they went, in their order, bytes included', async () => {
    const f = new FormData();
    f.append(
      'ticket taxi.pdf',
      new File([new Uint8Array([37, 80, 68, 70, 0, 13, 10, 255])], 'ticket taxi.pdf', {
        type: 'application/pdf',
      }),
    );
    f.append('nota', 'línea uno\r\nlínea dos');
    f.append('foto', new File(['x'], 'foto.png', { type: 'image/png' }));
    expect(await leido(f)).toEqual([
      ['ticket taxi.pdf', 'ticket taxi.pdf', 'application/pdf', [37, 80, 68, 70, 0, 13, 10, 255]],
      ['nota', 'línea uno\r\nlínea dos'],
      ['foto', 'foto.png', 'image/png', [120]],
    ]);
  });

  test('a quote or a line break in a name cannot end its header: the names come back whole, the type stays', async () => {
    const f = new FormData();
    const nombre = 'x"\r\nContent-Type: text/html.pdf';
    f.append('a"; name="b', new File(['1'], nombre, { type: 'application/pdf' }));
    f.append('c', 'd');
    expect(await leido(f)).toEqual([
      ['a"; name="b', nombre, 'application/pdf', [49]],
      ['c', 'd'],
    ]);
  });

  test('a file without a type goes as bytes', async () => {
    const f = new FormData();
    f.append('a', new File(['1'], 'a.bin'));
    expect(await leido(f)).toEqual([['a', 'a.bin', 'application/octet-stream', [49]]]);
  });
});
