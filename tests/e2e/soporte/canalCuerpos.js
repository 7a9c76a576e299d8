// Page code for the tests and benchmarks that run in the program's own page: `cuerpo(nombre)`, a body
// the host holds for this window read through the web-process channel as the page's transport reads
// it, asked for more while it holds under two pieces.
export const CUERPO_POR_CANAL = `
  const cuerpo = (nombre) => {
    const canal = window.__quorviaCuerpos;
    let id;
    return new ReadableStream({
      start(c) {
        id = canal.abrir(nombre, (trozo, fin, error) => {
          if (error !== null) return c.error(new TypeError(error)), false;
          if (trozo) c.enqueue(new Uint8Array(trozo));
          if (fin) c.close();
          return c.desiredSize > 0;
        });
      },
      pull: () => canal.seguir(id),
      cancel: () => canal.cancelar(id),
    }, { highWaterMark: 2 });
  };
`;
