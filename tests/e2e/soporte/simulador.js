// The simulator's test controls under "/__sim/", as the end-to-end tests reach them: over HTTP, like the
// program, so that what a test sees of the server is what the server itself reports.
const BASE = 'http://127.0.0.1:8020/__sim';

async function pedir(metodo, ruta, cuerpo) {
  const r = await fetch(`${BASE}/${ruta}`, {
    method: metodo,
    ...(cuerpo && { headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(cuerpo) }),
  });
  if (!r.ok) throw new Error(`${metodo} /__sim/${ruta}: ${r.status} ${await r.text()}`);
  return r.json();
}

/** A control that changes the simulator (a clock, an outage, sessions): POST with a JSON body. */
export const control = (ruta, cuerpo = {}) => pedir('POST', ruta, cuerpo);

/** The requests the program made since the log was last emptied, secrets masked. */
export const peticiones = async () => (await pedir('GET', 'peticiones')).peticiones;

export const vaciarPeticiones = () => pedir('DELETE', 'peticiones');

/** The server's sessions: whose, their state, and whether a remember-me token belongs to them. */
export const sesionesServidor = () => pedir('GET', 'sesiones');
