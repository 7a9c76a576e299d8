// Bytes travel over the bridge's JSON as Base64.

const TRAMO = 0x8000; // keeps String.fromCharCode's argument list well under engine limits

export function bytesABase64(bytes: Uint8Array): string {
  let binario = '';
  for (let inicio = 0; inicio < bytes.length; inicio += TRAMO) {
    binario += String.fromCharCode(...bytes.subarray(inicio, inicio + TRAMO));
  }
  return btoa(binario);
}

export function base64ABytes(texto: string): Uint8Array {
  const binario = atob(texto);
  const bytes = new Uint8Array(binario.length);
  for (let i = 0; i < binario.length; i++) bytes[i] = binario.charCodeAt(i);
  return bytes;
}
