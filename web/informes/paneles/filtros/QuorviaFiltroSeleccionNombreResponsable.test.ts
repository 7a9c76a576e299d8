// @vitest-environment happy-dom
// The names the responsible-person filter offers (only those who sign when the people have a signing
// field, with their profile when the settings ask for it) and the name it sends, in Base64 of UTF-8.
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../../pruebas/textos';
import { AbsLogicaCore } from '../../../server/registros/AbsLogicaCore';
import { servicioCoreRegistry, storeRegistry } from '../../../server/registros/registros';
import type { EstadoCompartido } from '../../../server/registros/StoreCompartido';
import { QuorviaFiltroSeleccionNombreResponsable } from './QuorviaFiltroSeleccionNombreResponsable';

let campos: unknown[] = [];
let conPerfil = false;
const persona = (idPersonal: number, nombre: string, apellido1: string, firma?: boolean) => ({
  idPersonal,
  nombre,
  apellido1,
  idPerfil: 1,
  propiedadesExtra: firma === undefined ? null : JSON.stringify({ Firma: firma }),
});

beforeAll(() => {
  cargarTextosEs();
  servicioCoreRegistry.register({ getCamposExtra: () => Promise.resolve(campos) } as never);
  storeRegistry.register({
    getState: () =>
      ({
        core: {
          personal: [
            persona(1, 'Íñigo', 'Núñez', true),
            persona(2, 'Ana', 'García', false),
            persona(3, 'Beatriz', 'Sanz'),
          ],
        },
        organizacion: { perfiles: [{ idPerfil: 1, nombre: 'Jefe de obra' }] },
        tiempos: { configuracionTiempos: { ie_mostrarPerfilSupervisor: conPerfil } },
      }) as unknown as EstadoCompartido,
    dispatch: () => undefined,
  } as never);
});

beforeEach(async () => {
  campos = [];
  conPerfil = false;
  await AbsLogicaCore.cargarCamposExtra(true);
});

describe('the names offered', () => {
  test('everybody, sorted ignoring accents, while no field is the signing one', () => {
    expect(new QuorviaFiltroSeleccionNombreResponsable().nombresOfrecidos()).toEqual([
      'Ana García',
      'Beatriz Sanz',
      'Íñigo Núñez',
    ]);
  });

  test('only those who sign once a people field has the constant "firma" (any case), with their profile when asked', async () => {
    campos = [{ idCampoExtra: 1, tipoEntidad: 'PERSONAL', nombre: 'Firma', constante: 'firma' }];
    await AbsLogicaCore.cargarCamposExtra(true);
    conPerfil = true;
    expect(new QuorviaFiltroSeleccionNombreResponsable().nombresOfrecidos()).toEqual([
      'Íñigo Núñez (Jefe de obra)',
    ]);
  });
});

test('the name goes as Base64 of its UTF-8 bytes and reads back; a value that is not one changes nothing', () => {
  const f = new QuorviaFiltroSeleccionNombreResponsable();
  f.setFiltro([
    { nombre: 'nombreResponsable', valor: Buffer.from('Íñigo Núñez', 'utf8').toString('base64') },
  ]);
  expect(f.nombre).toBe('Íñigo Núñez');
  expect(f.getFiltro()).toEqual([{ nombre: 'nombreResponsable', valor: 'w43DsWlnbyBOw7rDsWV6' }]);
  f.setFiltro([{ nombre: 'nombreResponsable', valor: '%%%' }]);
  expect(f.nombre).toBe('Íñigo Núñez');
});
