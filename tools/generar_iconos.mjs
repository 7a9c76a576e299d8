// Draws the program icon (a clock face on a rounded tile) and writes the icon files of icons/.
// Run once when the drawing changes: node tools/generar_iconos.mjs
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

function dibujar(n) {
  const px = new Uint8Array(n * n * 4);
  const s = n / 32;
  const cubrir = (d) => Math.max(0, Math.min(1, 0.5 - d * s)); // signed distance -> coverage
  for (let y = 0; y < n; y++) {
    for (let x = 0; x < n; x++) {
      const cx = (x + 0.5) / s - 16;
      const cy = (y + 0.5) / s - 16;
      // rounded tile
      const q = Math.max(Math.abs(cx) - 11, 0) ** 2 + Math.max(Math.abs(cy) - 11, 0) ** 2;
      const dTile = Math.sqrt(q) - 4 + Math.min(Math.max(Math.abs(cx) - 11, Math.abs(cy) - 11), 0);
      const r = Math.hypot(cx, cy);
      const dAnillo = Math.abs(r - 9.5) - 1.4;
      const segmento = (ax, ay, bx, by, w) => {
        const vx = bx - ax,
          vy = by - ay;
        const t = Math.max(0, Math.min(1, ((cx - ax) * vx + (cy - ay) * vy) / (vx * vx + vy * vy)));
        return Math.hypot(cx - ax - t * vx, cy - ay - t * vy) - w;
      };
      const dAgujas = Math.min(segmento(0, 0, 0, -6.5, 1.1), segmento(0, 0, 4.5, 2.2, 1.1));
      const fondo = cubrir(dTile);
      const tinta = Math.min(fondo, Math.max(cubrir(dAnillo), cubrir(dAgujas)));
      const i = (y * n + x) * 4;
      const [r0, g0, b0] = [0x1f, 0x7a, 0x8c];
      px[i] = Math.round(r0 + (255 - r0) * tinta);
      px[i + 1] = Math.round(g0 + (255 - g0) * tinta);
      px[i + 2] = Math.round(b0 + (255 - b0) * tinta);
      px[i + 3] = Math.round(255 * fondo);
    }
  }
  return px;
}

const crcTabla = Array.from({ length: 256 }, (_, k) => {
  let c = k;
  for (let j = 0; j < 8; j++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (buf) => {
  let c = 0xffffffff;
  for (const b of buf) c = crcTabla[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function trozo(tipo, datos) {
  const cab = Buffer.alloc(8);
  cab.writeUInt32BE(datos.length, 0);
  cab.write(tipo, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([cab.subarray(4), datos])), 0);
  return Buffer.concat([cab, datos, crc]);
}
function png(n, px) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(n, 0);
  ihdr.writeUInt32BE(n, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  const filas = Buffer.alloc(n * (n * 4 + 1));
  for (let y = 0; y < n; y++) filas.set(px.subarray(y * n * 4, (y + 1) * n * 4), y * (n * 4 + 1) + 1);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    trozo('IHDR', ihdr),
    trozo('IDAT', deflateSync(filas, { level: 9 })),
    trozo('IEND', Buffer.alloc(0)),
  ]);
}

const p32 = dibujar(32);
const png32 = png(32, p32);
const png128 = png(128, dibujar(128));
const png256 = png(256, dibujar(256));
writeFileSync('icons/32x32.png', png32);
writeFileSync('icons/32x32.rgba', p32);
writeFileSync('icons/128x128.png', png128);
writeFileSync('icons/128x128@2x.png', png256);

// ICO with PNG images (32 and 256)
const imagenes = [
  [32, png32],
  [256, png256],
];
const cabIco = Buffer.alloc(6 + 16 * imagenes.length);
cabIco.writeUInt16LE(1, 2);
cabIco.writeUInt16LE(imagenes.length, 4);
let desplazamiento = cabIco.length;
imagenes.forEach(([n, datos], k) => {
  const e = 6 + 16 * k;
  cabIco[e] = n % 256;
  cabIco[e + 1] = n % 256;
  cabIco.writeUInt16LE(1, e + 4);
  cabIco.writeUInt16LE(32, e + 6);
  cabIco.writeUInt32LE(datos.length, e + 8);
  cabIco.writeUInt32LE(desplazamiento, e + 12);
  desplazamiento += datos.length;
});
const ico = Buffer.concat([cabIco, ...imagenes.map(([, d]) => d)]);
writeFileSync('icons/icon.ico', ico);
writeFileSync('web/public/favicon.ico', ico);

// ICNS with PNG images (ic07 128px, ic08 256px)
const entrada = (tipo, datos) => {
  const c = Buffer.alloc(8);
  c.write(tipo, 0, 'ascii');
  c.writeUInt32BE(datos.length + 8, 4);
  return Buffer.concat([c, datos]);
};
const cuerpo = Buffer.concat([entrada('ic07', png128), entrada('ic08', png256)]);
const cabIcns = Buffer.alloc(8);
cabIcns.write('icns', 0, 'ascii');
cabIcns.writeUInt32BE(cuerpo.length + 8, 4);
writeFileSync('icons/icon.icns', Buffer.concat([cabIcns, cuerpo]));
