import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { prepararUsuarioFichaje } from '../pruebas/ServidorFichajeGrabado';
import { AccesoFichaje } from './AccesoFichaje';
import { cambiarFichajeAutomatico } from './opcionesFichaje';

registrarModulosServidor();
let fetch: FetchGrabado;

beforeAll(async () => {
  fetch = await instalarFetch(new FetchGrabado());
});
beforeEach(() =>
  prepararUsuarioFichaje({ personal: { fichajeCierreWindows: false, fichajeConInicio: true } }),
);

describe('the automatic clock-in switches', () => {
  test('the store has the change at once and the server gets the whole settings', async () => {
    fetch.responder(respuesta(200, { idPersonal: 2, idGrupo: 1, fichajeCierreWindows: true }));
    const hecho = cambiarFichajeAutomatico('fichajeCierreWindows', true);
    expect(AccesoFichaje.personal()?.fichajeCierreWindows).toBe(true);
    await hecho;
    const enviada = JSON.parse(fetch.peticiones.at(-1)?.body ?? '{}');
    expect([fetch.peticiones.at(-1)?.method, enviada.fichajeCierreWindows, enviada.fichajeConInicio]).toEqual(
      ['PUT', true, true],
    );
  });

  test('a refused save puts the settings back as they were', async () => {
    fetch.responder(respuesta(500, { codigo: 1, mensaje: 'No' }));
    await expect(cambiarFichajeAutomatico('fichajeCierreWindows', true)).rejects.toBeDefined();
    expect(AccesoFichaje.personal()?.fichajeCierreWindows).toBe(false);
    expect(AccesoFichaje.personal()?.fichajeConInicio).toBe(true);
  });
});
