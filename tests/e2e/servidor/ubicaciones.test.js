// The administrator through the real binary against the service simulator: in the locations screen he
// opens a GPS presence check of the Madrid office, whose editor draws the check's circle on the maps
// stand-in, changes only its radius and accepts; the simulator then holds the new radius. From the marks map
// of Ana's workday he turns a mark's position outside every circle into a check of a location he picks.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';

const ADMIN = 'admin@demo.test';
const CLAVE = 'Clave-E2E-5120u';

let sim, escritorio, programa;
const { en, hastaVista, hastaTitulo, cargar, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);
const persona = (email) => sim.simulador.estado.personaPorEmail(email);
const ANA = 'ana@demo.test';
const pruebaGps = () => sim.simulador.estado.fichajes.pruebas.find((p) => p.idPruebaPresencia === 2);

// In the page, through the shadow roots: the locations screen and the check editor.
const PAGINA = `
  const todos = (selector, raiz = document) => {
    const vistos = [...raiz.querySelectorAll(selector)];
    for (const e of raiz.querySelectorAll('*')) if (e.shadowRoot) vistos.push(...todos(selector, e.shadowRoot));
    return vistos;
  };
  const uno = (selector) => todos(selector)[0];
  const pantalla = () => uno('quorvia-panel_ubicaciones');
  const editor = () => uno('quorvia-panel_prueba_presencia');
`;
const enPagina = (cuerpo, ...args) => en(`${PAGINA}\n${cuerpo}`, ...args);

before(async () => {
  sim = await iniciarSimulador({ port: 8020 });
  persona(ADMIN).cuenta.clave = CLAVE;
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  await entrar(ADMIN, CLAVE);
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hastaTitulo(tituloConUsuario(persona(ADMIN)));
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('a GPS presence check in the locations screen', () => {
  test('the editor draws the check, and a changed radius alone is saved', async () => {
    assert.equal(pruebaGps().radio, 150);
    await cargar('/qvkelo-dev/fich_ubicaciones');
    await hasta(
      () =>
        enPagina(
          `const fila = todos('.row', pantalla()?.shadowRoot ?? document).find((r) => r.textContent.includes('Oficina central Madrid'));
           if (!fila) return false;
           fila.click();
           return true;`,
        ),
      { plazo: 30000, que: 'the Madrid office in the list' },
    );
    const lineas = await hasta(
      () =>
        enPagina(`const l = [...(pantalla()?.shadowRoot.querySelectorAll('.prueba') ?? [])].map((e) => e.textContent.trim());
                  return l.length === 2 ? l : null;`),
      { plazo: 30000, que: "the office's checks" },
    );
    assert.deepEqual(lineas, [
      'Dirección IP estática: 127.0.0.1',
      'Coordenadas GPS: Lat. 40.4237 Lon. -3.6751 Rad. 150',
    ]);
    await enPagina(
      `pantalla().shadowRoot.querySelector('.prueba[data-id="2"]')
         .dispatchEvent(new MouseEvent('dblclick', { bubbles: true, composed: true }));
       return null;`,
    );
    const circulo = await hasta(
      () =>
        enPagina(`const c = editor()?.shadowRoot.querySelector('[data-mapa="circulo"]');
                  return c ? [c.dataset.centro, c.dataset.radio] : null;`),
      { plazo: 30000, que: "the check's circle on the map" },
    );
    assert.deepEqual(circulo, ['40.423700,-3.675100', '150']);
    await enPagina(
      `const radio = editor().shadowRoot.querySelector('kelo-input_number#radio');
       radio.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: 200 } }));
       await editor().updateComplete;
       return null;`,
    );
    await hasta(
      () =>
        enPagina(
          `return editor().shadowRoot.querySelector('[data-mapa="circulo"]').dataset.radio === '200';`,
        ),
      { que: 'the circle following the radius' },
    );
    await enPagina("editor().shadowRoot.querySelector('kelo-button#aceptar').click(); return null;");
    await hasta(() => pruebaGps().radio === 200, { plazo: 30000, que: 'the new radius in the simulator' });
    assert.deepEqual([pruebaGps().latitud, pruebaGps().longitud, pruebaGps().valor], [40.4237, -3.6751, '']);
  });
});

describe('a presence check from a mark of the marks map', () => {
  const FECHA = new Date(Date.now() - 12 * 86_400_000).toLocaleDateString('sv');

  test('the position\'s "+" picks a location, proposes a 50 m circle and saves it', async () => {
    const r = await fetch(`${sim.url}/__sim/fichaje/jornada`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify({
        email: ANA,
        fecha: FECHA,
        esRegistro: false,
        fichas: [
          { hora: 540, esEntrada: true, instante: `${FECHA}T08:00:00`, latitud: 41.6, longitud: -0.95 },
        ],
      }),
    });
    assert.equal(r.status, 200);
    await cargar(`/qvkelo-dev/detalle_fichas_jornada/${persona(ANA).idPersonal}/${FECHA}`);
    const MAPA = "const mapa = () => uno('quorvia-panel_detalle_fichas_jornada');";
    await hasta(
      () =>
        enPagina(`${MAPA}
          const boton = mapa() && todos('kelo-button.anadir[data-de="posicion"]', mapa().shadowRoot)[0];
          if (!boton) return false;
          boton.click();
          return true;`),
      { plazo: 30000, que: "the position's add button" },
    );
    await hasta(
      () =>
        enPagina(`const selector = uno('quorvia-panel_seleccion_ubicacion');
          const fila = selector && todos('.row', selector.shadowRoot).find((f) => f.textContent.includes('Taller Zaragoza'));
          if (!fila) return false;
          fila.click();
          fila.dispatchEvent(new MouseEvent('dblclick', { bubbles: true, composed: true }));
          return true;`),
      { plazo: 30000, que: 'the location picker' },
    );
    const circulo = await hasta(
      () =>
        enPagina(`const c = editor()?.shadowRoot.querySelector('[data-mapa="circulo"]');
                  return c ? [c.dataset.centro, c.dataset.radio] : null;`),
      { plazo: 30000, que: 'the proposed circle' },
    );
    assert.deepEqual(circulo, ['41.600000,-0.950000', '50']);
    await enPagina("editor().shadowRoot.querySelector('kelo-button#aceptar').click(); return null;");
    const nueva = await hasta(
      () => sim.simulador.estado.fichajes.pruebas.find((p) => p.idUbicacion === 3 && p.latitud === 41.6),
      { plazo: 30000, que: 'the new check in the simulator' },
    );
    assert.deepEqual([nueva.tipoPruebaPresencia, nueva.longitud, nueva.radio], ['GPS', -0.95, 50]);
    await hasta(() => enPagina("return !!uno('kelo-messagebox_panel');"), { que: 'the saved notice' });
    await enPagina(
      "uno('kelo-messagebox_panel').shadowRoot.querySelector('kelo-button').click(); return null;",
    );
    // Read again, the mark's position now lies in a circle: no add button is left for it.
    await hasta(
      () =>
        enPagina(
          `${MAPA} return todos('kelo-button.anadir[data-de="posicion"]', mapa().shadowRoot).length === 0;`,
        ),
      { plazo: 30000, que: 'the rows read again' },
    );
  });
});
