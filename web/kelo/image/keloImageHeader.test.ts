import { expect, test } from 'vitest';
import { readImageHeader } from './keloImageHeader';

const bytes = (...parts: (number[] | string)[]) =>
  new Uint8Array(parts.flatMap((p) => (typeof p === 'string' ? [...p].map((c) => c.charCodeAt(0)) : p)));
const be32 = (n: number) => [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255];
const le16 = (n: number) => [n & 255, n >> 8];

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const png = (end: boolean) =>
  bytes(PNG, be32(13), 'IHDR', be32(10000), be32(10000), [8, 6, 0, 0, 0], end ? 'IEND' : '');

// SOI, an APP1 segment holding a thumbnail's own end marker, the frame (height 480, width 640), a scan.
const jpeg = (end: boolean) =>
  bytes(
    [0xff, 0xd8, 0xff, 0xe1, 0, 6, 0xff, 0xd9, 0, 0],
    [0xff, 0xc0, 0, 11, 8, 1, 0xe0, 2, 0x80, 1, 1, 0x11, 0],
    [0xff, 0xda, 0, 8, 1, 1, 0, 0, 0x3f, 0, 0x12, 0x34, 0xff, 0x00, 0x56],
    end ? [0xff, 0xd9] : [],
  );

test.each([
  [
    'a PNG, its size from IHDR',
    png(true),
    { mime: 'image/png', width: 10000, height: 10000, complete: true },
  ],
  ['a PNG without IEND', png(false), { mime: 'image/png', width: 10000, height: 10000, complete: false }],
  [
    'a JPEG, its size from the frame',
    jpeg(true),
    { mime: 'image/jpeg', width: 640, height: 480, complete: true },
  ],
  // the thumbnail's end marker before the scan does not make a cut file whole
  ['a JPEG cut in its scan', jpeg(false), { mime: 'image/jpeg', width: 640, height: 480, complete: false }],
  [
    'a GIF',
    bytes('GIF89a', le16(30), le16(20), [0, 0, 0, 0x2c, 0x3b]),
    { mime: 'image/gif', width: 30, height: 20, complete: true },
  ],
])('%s', (_name, data, header) => {
  expect(readImageHeader(data)).toEqual(header);
});

test.each([
  ['a text file', bytes('hello, this is not an image at all')],
  ['a PDF', bytes('%PDF-1.7\n1 0 obj <<>> endobj')],
  ['HTML', bytes('<!DOCTYPE html><html><body>502</body></html>')],
  ['a JPEG start and nothing else', bytes([0xff, 0xd8, 0xff])],
  ['nothing', bytes()],
])('%s is not an image', (_name, data) => {
  expect(readImageHeader(data)).toBeUndefined();
});
