import { beforeAll, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { PruebaPresencia } from './entidades/PruebaPresencia';
import { Ubicacion } from './entidades/Ubicacion';
import { lineaPruebaPresencia, tipoDeUbicacion, ubicacionGuardada } from './LogicaUbicaciones';

beforeAll(cargarTextosEs);

test.each([
  [{ idCentroTrabajo: 2, idCliente: 5 }, 'CENTRO_TRABAJO'],
  [{ idCentroTrabajo: 0, idCliente: 5 }, 'CLIENTE'],
  [{ idCentroTrabajo: 0, idCliente: 0 }, 'OTROS'],
])('a location of %o is of kind %s', (datos, tipo) => {
  expect(tipoDeUbicacion(datos)).toBe(tipo);
});

test.each([
  ['CENTRO_TRABAJO', [2, 0]],
  ['CLIENTE', [0, 5]],
  ['OTROS', [0, 0]],
] as const)('saved as %s it keeps only that owner', (tipo, [idCentroTrabajo, idCliente]) => {
  const base = new Ubicacion({ idUbicacion: 4, nombre: 'Antes', idCentroTrabajo: 9 });
  const formulario = new Ubicacion({
    nombre: 'Obra',
    descripcion: 'Caseta',
    idCentroTrabajo: 2,
    idCliente: 5,
  });
  expect(ubicacionGuardada(base, formulario, tipo)).toMatchObject({
    idUbicacion: 4,
    nombre: 'Obra',
    descripcion: 'Caseta',
    idCentroTrabajo,
    idCliente,
  });
});

test.each([
  [
    { tipoPruebaPresencia: 'GPS', latitud: 40.42371, longitud: -3.6751, radio: 150 },
    'Coordenadas GPS: Lat. 40.4237 Lon. -3.6751 Rad. 150',
  ],
  [{ tipoPruebaPresencia: 'GPS', latitud: 40.4, longitud: null, radio: 150 }, 'Coordenadas GPS: 0 , 0'],
  [{ tipoPruebaPresencia: 'IP_ESTATICA', valor: '10.0.0.1' }, 'Dirección IP estática: 10.0.0.1'],
  [{ tipoPruebaPresencia: 'IP_DINAMICA', valor: 'casa.ddns.net' }, 'Dirección IP dinámica: casa.ddns.net'],
  [{ tipoPruebaPresencia: 'MAC', valor: 'aa:bb' }, 'MAC: aa:bb'],
])('a check %o is listed as "%s"', (datos, linea) => {
  expect(lineaPruebaPresencia(new PruebaPresencia(datos as never))).toBe(linea);
});
