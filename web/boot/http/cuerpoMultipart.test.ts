import { expect, test } from 'vitest';
import { cuerpoMultipart } from './cuerpoMultipart';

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

test('a form with fields and a file is read back, part by part, by a server-side multipart reader', async () => {
  const partesFormulario = await lectorServidor();
  const form = new FormData();
  const bytes = new Uint8Array([0x25, 0x50, 0x44, 0x46, 0x0d, 0x0a, 0x00, 0xff]);
  form.append('nota "rápida".pdf', new File([bytes], 'nota "rápida".pdf', { type: 'application/pdf' }));
  form.append('ida', '12');
  form.append('comentario', 'dos\r\nlíneas');
  const { cuerpo, tipo } = await cuerpoMultipart(form);
  const partes = partesFormulario({
    tipo: 'multipart/form-data',
    cabeceras: { 'content-type': tipo },
    cuerpo: Buffer.from(cuerpo),
  });
  expect(partes.map((p) => [p.nombre, p.archivo, p.datos.toString('latin1')])).toEqual([
    ['nota %22rápida%22.pdf', 'nota %22rápida%22.pdf', Buffer.from(bytes).toString('latin1')],
    ['ida', undefined, '12'],
    ['comentario', undefined, Buffer.from('dos\r\nlíneas').toString('latin1')],
  ]);
});
