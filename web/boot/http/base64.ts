// Bytes travel over the bridge's JSON as Base64. The engine's own codec (Uint8Array.fromBase64 and
// toBase64) is several times faster on a megabyte body piece; older engines take the portable path.

const TRAMO = 0x8000; // keeps String.fromCharCode's argument list well under engine limits

interface CodecNativo {
  fromBase64?: (texto: string) => Uint8Array;
}
interface BytesConBase64 {
  toBase64?: () => string;
}

export function bytesABase64(bytes: Uint8Array): string {
  const nativo = (bytes as BytesConBase64).toBase64;
  if (nativo) return nativo.call(bytes);
  let binario = '';
  for (let inicio = 0; inicio < bytes.length; inicio += TRAMO) {
    binario += String.fromCharCode(...bytes.subarray(inicio, inicio + TRAMO));
  }
  return btoa(binario);
}

export function base64ABytes(texto: string): Uint8Array {
  const nativo = (Uint8Array as CodecNativo).fromBase64;
  if (nativo) return nativo(texto);
  const binario = atob(texto);
  const bytes = new Uint8Array(binario.length);
  for (let i = 0; i < binario.length; i++) bytes[i] = binario.charCodeAt(i);
  return bytes;
}
