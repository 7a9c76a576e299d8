import { describe, expect, test } from 'vitest';
import { ajustesDe, AjustesGastos, ejemploNumeroSerie, registrosDe } from './AjustesGastos';

describe('the example of the current reference number', () => {
  test.each<[string, number, number, Date, number, string]>([
    ['a year from 1 September, in March', 1, 9, new Date(2025, 2, 15), 37, '24_25/0037'],
    ['a year from 1 September, on that day', 1, 9, new Date(2025, 8, 1), 37, '25_26/0037'],
    ['a year from 1 September, the day before', 1, 9, new Date(2025, 7, 31), 5, '24_25/0005'],
    ['a calendar year', 1, 1, new Date(2025, 2, 15), 37, '2025/0037'],
    ['a year from 15 January, on 14 January', 15, 1, new Date(2100, 0, 14), 12345, '99_00/12345'],
  ])('%s', (_, dia, mes, hoy, contador, esperado) => {
    expect(ejemploNumeroSerie(dia, mes, contador, hoy)).toBe(esperado);
  });
});

describe('the records a save sends', () => {
  const equipo = {
    idEquipo: 1,
    nombre: 'Cadena',
    tipoValidador: 'USUARIO',
    idValidador: 4,
    idAutorizador: 1,
  };
  const configuracion = {
    idConfiguracion: 1,
    contadorNS: 37,
    formatoNS: '{añoL4}/{numSerieL4}',
    diaReinicio: 0,
  };
  const tipos = [
    { idTipoGrasto: 4, tipoGasto: 'KILOMETRAJE', costeUnitario: 0.26, nombre: 'Km' },
    { idTipoGrasto: 1, tipoGasto: 'DIETAS', costeUnitario: 0 },
  ];

  test('the form reads a start of 0 as 1 and the mileage price from its type', () => {
    expect(ajustesDe(equipo, configuracion, tipos).obj()).toMatchObject({
      idValidador: 4,
      diaReinicio: 1,
      mesReinicio: 1,
      costeKilometraje: 0.26,
    });
  });

  test('a step filled by a kind other than a named person sends no person; a year start changes the format', () => {
    const ajustes = new AjustesGastos({
      ...ajustesDe(equipo, configuracion, tipos).obj(),
      tipoValidador: 'SUPERVISOR_USUARIO',
      nivelAvisoValidador: 'MAXIMO',
      diaReinicio: 1,
      mesReinicio: 9,
      usarIa: true,
      costeKilometraje: 0.3,
    });
    const r = registrosDe(ajustes, equipo, configuracion, tipos);
    expect(r.equipo.obj()).toMatchObject({
      idEquipo: 1,
      nombre: 'Cadena',
      tipoValidador: 'SUPERVISOR_USUARIO',
      idValidador: 0,
      nivelAvisoValidador: 'MAXIMO',
      idAutorizador: 1,
    });
    expect(r.configuracion.obj()).toMatchObject({
      contadorNS: 37,
      diaReinicio: 1,
      mesReinicio: 9,
      formatoNS: '{añoPQ1L2}_{añoPQ2L2}/{numSerieL4}',
      usarIa: true,
    });
    expect(r.kilometraje.obj()).toMatchObject({ idTipoGrasto: 4, nombre: 'Km', costeUnitario: 0.3 });
  });
});
