// Screenshots of the program's native windows as the X server shows them, written as PNG files.
import { spawn } from 'node:child_process';
import { deflateSync } from 'node:zlib';
import { ventanaX11 } from './programa.js';

/** The pixels of the native window titled `titulo`, as the X server shows them. */
export function capturarVentana(escritorio, titulo) {
  return new Promise((res, rej) => {
    const p = spawn(ventanaX11, ['capture', titulo], {
      env: escritorio.env,
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    const trozos = [];
    p.stdout.on('data', (d) => trozos.push(d));
    // 'close', not 'exit': the whole image has been read only once its pipe is closed.
    p.on('close', (codigo) => {
      if (codigo !== 0) return rej(new Error(`ventana-x11 capture ended with ${codigo}`));
      const ppm = Buffer.concat(trozos);
      const [cabecera, ancho, alto] = /^P6\n(\d+) (\d+)\n255\n/.exec(ppm.toString('latin1', 0, 32)) ?? [];
      if (!cabecera) return rej(new Error('ventana-x11 capture wrote no image'));
      res({ ancho: Number(ancho), alto: Number(alto), rgb: ppm.subarray(cabecera.length) });
    });
  });
}

const CRC = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (datos) => {
  let c = 0xffffffff;
  for (const b of datos) c = CRC[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
/** A PNG file of 8-bit RGB pixels, rows unfiltered. */
export function png(ancho, alto, rgb) {
  const bloque = (tipo, datos) => {
    const largo = Buffer.alloc(4);
    largo.writeUInt32BE(datos.length);
    const cuerpo = Buffer.concat([Buffer.from(tipo, 'latin1'), datos]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(cuerpo));
    return Buffer.concat([largo, cuerpo, crc]);
  };
  const cabecera = Buffer.alloc(13);
  cabecera.writeUInt32BE(ancho, 0);
  cabecera.writeUInt32BE(alto, 4);
  cabecera.set([8, 2, 0, 0, 0], 8);
  const filas = [];
  for (let y = 0; y < alto; y++)
    filas.push(Buffer.from([0]), rgb.subarray(y * ancho * 3, (y + 1) * ancho * 3));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    bloque('IHDR', cabecera),
    bloque('IDAT', deflateSync(Buffer.concat(filas))),
    bloque('IEND', Buffer.alloc(0)),
  ]);
}

/** The looks users choose that screens are captured in, each with the name its files carry. */
export const ASPECTOS = [
  ['claro', {}],
  ['oscuro', { tema: 'DARK' }],
  ['texto_maximo', { tamanio: '24px' }],
  ['ingles_oscuro', { tema: 'DARK', lengua: 'en' }],
];
