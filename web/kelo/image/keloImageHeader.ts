/** What the first bytes of an image file say: its format, its size, and whether the file is whole. */
export interface KeloImageHeader {
  mime: string;
  width: number;
  height: number;
  /** False when the file ends before the image does (a cut download or copy). */
  complete: boolean;
}

const startsWith = (bytes: Uint8Array, prefix: number[], offset = 0) =>
  prefix.every((value, i) => bytes[offset + i] === value);
const ascii = (bytes: Uint8Array, offset: number, length: number) =>
  String.fromCharCode(...bytes.subarray(offset, offset + length));
const u16be = (b: Uint8Array, o: number) => (b[o] << 8) | b[o + 1];
const u16le = (b: Uint8Array, o: number) => b[o] | (b[o + 1] << 8);
const u24le = (b: Uint8Array, o: number) => b[o] | (b[o + 1] << 8) | (b[o + 2] << 16);
const u32be = (b: Uint8Array, o: number) =>
  ((b[o] << 24) >>> 0) + ((b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]);
const u32le = (b: Uint8Array, o: number) =>
  (b[o] | (b[o + 1] << 8) | (b[o + 2] << 16)) + ((b[o + 3] << 24) >>> 0);

/** The index of the two bytes after `from`, or -1. */
function indexOfPair(bytes: Uint8Array, first: number, second: number, from: number): number {
  for (let i = bytes.indexOf(first, from); i >= 0 && i + 1 < bytes.length; i = bytes.indexOf(first, i + 1)) {
    if (bytes[i + 1] === second) return i;
  }
  return -1;
}

function png(bytes: Uint8Array): KeloImageHeader | undefined {
  if (bytes.length < 24 || ascii(bytes, 12, 4) !== 'IHDR') return undefined;
  const tail = bytes.subarray(Math.max(0, bytes.length - 4096));
  const complete = ascii(tail, 0, tail.length).includes('IEND');
  return { mime: 'image/png', width: u32be(bytes, 16), height: u32be(bytes, 20), complete };
}

const SOF = new Set([0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf]);

/** Walks the segments up to the first scan; the image is whole when an end marker follows the scan. */
function jpeg(bytes: Uint8Array): KeloImageHeader | undefined {
  let offset = 2;
  let size: { width: number; height: number } | undefined;
  while (offset + 4 <= bytes.length) {
    if (bytes[offset] !== 0xff) return undefined;
    const marker = bytes[offset + 1];
    if (marker === 0xff) {
      offset++;
      continue;
    }
    if (marker === 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
      offset += 2;
      continue;
    }
    const length = u16be(bytes, offset + 2);
    if (SOF.has(marker) && offset + 9 <= bytes.length) {
      size = { height: u16be(bytes, offset + 5), width: u16be(bytes, offset + 7) };
    }
    if (marker === 0xda) {
      if (!size) return undefined;
      return {
        mime: 'image/jpeg',
        ...size,
        complete: indexOfPair(bytes, 0xff, 0xd9, offset + 2 + length) >= 0,
      };
    }
    offset += 2 + length;
  }
  return size && { mime: 'image/jpeg', ...size, complete: false };
}

function gif(bytes: Uint8Array): KeloImageHeader | undefined {
  if (bytes.length < 10) return undefined;
  return {
    mime: 'image/gif',
    width: u16le(bytes, 6),
    height: u16le(bytes, 8),
    complete: bytes.lastIndexOf(0x3b) > 12,
  };
}

function webp(bytes: Uint8Array): KeloImageHeader | undefined {
  if (bytes.length < 30) return undefined;
  const complete = u32le(bytes, 4) + 8 <= bytes.length;
  const chunk = ascii(bytes, 12, 4);
  let size: { width: number; height: number } | undefined;
  if (chunk === 'VP8 ') size = { width: u16le(bytes, 26) & 0x3fff, height: u16le(bytes, 28) & 0x3fff };
  else if (chunk === 'VP8L') {
    const bits = u32le(bytes, 21);
    size = { width: (bits & 0x3fff) + 1, height: ((bits >>> 14) & 0x3fff) + 1 };
  } else if (chunk === 'VP8X') size = { width: u24le(bytes, 24) + 1, height: u24le(bytes, 27) + 1 };
  return size && { mime: 'image/webp', ...size, complete };
}

function bmp(bytes: Uint8Array): KeloImageHeader | undefined {
  if (bytes.length < 26) return undefined;
  const height = u32le(bytes, 22) | 0;
  return {
    mime: 'image/bmp',
    width: u32le(bytes, 18) | 0,
    height: Math.abs(height),
    complete: u32le(bytes, 2) <= bytes.length,
  };
}

/**
 * The header of a PNG, JPEG, GIF, WebP or BMP file read from its bytes (whatever its name or stated type
 * says), or nothing when the bytes are none of these.
 */
export function readImageHeader(bytes: Uint8Array): KeloImageHeader | undefined {
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return png(bytes);
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return jpeg(bytes);
  if (ascii(bytes, 0, 6) === 'GIF87a' || ascii(bytes, 0, 6) === 'GIF89a') return gif(bytes);
  if (ascii(bytes, 0, 4) === 'RIFF' && ascii(bytes, 8, 4) === 'WEBP') return webp(bytes);
  if (ascii(bytes, 0, 2) === 'BM') return bmp(bytes);
  return undefined;
}
