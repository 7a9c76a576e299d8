// The kind of an uploaded document by its first bytes: the name's extension is not trusted.

const TIPOS = [
  { firma: Buffer.from('%PDF-'), tipo: 'application/pdf' },
  { firma: Buffer.from([0xff, 0xd8, 0xff]), tipo: 'image/jpeg' },
  { firma: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), tipo: 'image/png' },
];

/** "application/pdf", "image/jpeg", "image/png", or nothing for anything else. @param {Buffer} datos */
export const tipoDeArchivo = (datos) =>
  TIPOS.find(({ firma }) => datos.subarray(0, firma.length).equals(firma))?.tipo;
