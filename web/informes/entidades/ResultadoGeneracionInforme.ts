/** How a generation ended: the finished file's address, or the server's reason. */
export type ResultadoGeneracionInforme = { ok: true; url: string } | { ok: false; mensaje: string };
