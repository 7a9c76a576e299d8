import { describe, expect, test } from 'vitest';
import { base64ABytes, bytesABase64 } from './base64';

const todos = Uint8Array.from({ length: 256 }, (_, i) => i);
const casos: [string, Uint8Array][] = [
  ['nothing', new Uint8Array()],
  ['one byte', Uint8Array.of(0xff)],
  ['two bytes', Uint8Array.of(0, 1)],
  ['every byte value', todos],
  ['more than one stretch of the portable path', Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) % 256)],
];

describe('base64', () => {
  test.each(casos)('%s goes there and back as standard Base64', (_caso, bytes) => {
    const texto = bytesABase64(bytes);
    expect(texto).toBe(Buffer.from(bytes).toString('base64'));
    expect(base64ABytes(texto)).toEqual(bytes);
  });
});
