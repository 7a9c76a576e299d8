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

interface Parte {
  nombre: string;
  archivo?: string;
  datos: Buffer;
}

/** The simulator's own multipart reader: plain JavaScript outside the typed tree, imported by its address. */
async function lectorServidor(): Promise<(peticion: unknown) => Parte[]> {
  const modulo = new URL('../../../simulador/lib/multipart.js', import.meta.url).href;
  const { partesFormulario } = (await import(/* @vite-ignore */ modulo)) as {
    partesFormulario: (peticion: unknown) => Parte[];
  };
  return partesFormulario;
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

  test('the simulator reads it back part by part, a quoted name escaped as browsers do', async () => {
    const partesFormulario = await lectorServidor();
    const f = new FormData();
    const bytes = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x0d, 0x0a, 0x00, 0xff]);
    f.append('nota "rápida".pdf', new File([bytes], 'nota "rápida".pdf', { type: 'application/pdf' }));
    f.append('ida', '12');
    const { cuerpo, tipo } = await formularioMultipart(f);
    const partes = partesFormulario({
      tipo: 'multipart/form-data',
      cabeceras: { 'content-type': tipo },
      cuerpo: Buffer.from(await cuerpo.arrayBuffer()),
    });
    expect(partes.map((p) => [p.nombre, p.archivo, p.datos.toString('latin1')])).toEqual([
      ['nota %22rápida%22.pdf', 'nota %22rápida%22.pdf', Buffer.from(bytes).toString('latin1')],
      ['ida', undefined, '12'],
    ]);
  });
});
