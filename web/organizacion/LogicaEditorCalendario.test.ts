import { describe, expect, test } from 'vitest';
import {
  avisoAntesDeGuardar,
  avisoFiesta,
  avisoHorario,
  duplicado,
  fechaCaducidadVacaciones,
  fusionarFilasEnCaliente,
  horarioPrincipalPorDefecto,
  horasAMinutos,
  minutosAHoras,
  nombreArchivoFiestas,
  ordenarHorarios,
  totalesCalendario,
} from './LogicaEditorCalendario';

const semana = (minutos: number) => ({
  lunes: minutos,
  martes: minutos,
  miercoles: minutos,
  jueves: minutos,
  viernes: minutos,
});
const principal = { idHorario: 1, principal: true, ...semana(480) };
const verano = { idHorario: 2, fechaInicio: '2025-07-01', fechaFin: '2025-08-31', ...semana(420) };

// 2025 has 261 weekdays; July and August 44 of them; 24 to 26 December are Wednesday to Friday.
describe('the totals of a year', () => {
  test.each([
    ['the principal schedule alone', [], [principal], 261, 2088],
    ['a summer schedule of 7 hours from 1 July to 31 August', [], [principal, verano], 261, 217 * 8 + 44 * 7],
    ['the dated schedule listed before the principal one', [], [verano, principal], 261, 2044],
    [
      'a holiday range from 24 to 26 December',
      [{ fechaInicio: '2025-12-24', fechaFin: '2025-12-26' }],
      [principal],
      258,
      2064,
    ],
    [
      'a one-day holiday and a collective vacation day alike',
      [{ fechaInicio: '2025-01-01' }, { fechaInicio: '2025-12-24', esVacacion: true }],
      [principal],
      259,
      2072,
    ],
    ['a dated schedule alone: only its own days', [], [verano], 44, 308],
    // 25 minutes are 0.42 hours rounded; the year's 6,525 minutes are 108.75 hours, not 261 × 0.42.
    ['minutes summed before they become hours', [], [{ principal: true, ...semana(25) }], 261, 108.75],
  ])('%s', (_caso, fiestas, horarios, dias, horas) => {
    expect(totalesCalendario(2025, fiestas, horarios)).toEqual({
      diasLaborables: dias,
      horasLaborables: horas,
    });
  });

  test('a leap year counts its 29 February', () => {
    expect(totalesCalendario(2024, [], [principal]).diasLaborables).toBe(262);
  });
});

describe('hours and minutes of the schedule grid', () => {
  test.each([
    [450, 7.5],
    [100, 1.67],
    [0, 0],
  ])('%i minutes show as %f hours', (minutos, horas) => expect(minutosAHoras(minutos)).toBe(horas));

  test.each([
    [7.5, 450],
    [1.67, 100],
    [8.333, 500],
  ])('%f hours store as %i minutes', (horas, minutos) => expect(horasAMinutos(horas)).toBe(minutos));
});

describe('the vacation expiry', () => {
  test.each([
    [2025, 31, 1, '2026-01-31'],
    [2025, 31, 2, '2026-02-28'],
    [2027, 30, 2, '2028-02-29'],
    [2025, 31, 4, '2026-04-30'],
    [2025, 15, 6, '2026-06-15'],
  ])('%i, day %i of month %i: %s', (anio, dia, mes, fecha) =>
    expect(fechaCaducidadVacaciones(anio, dia, mes)).toBe(fecha),
  );
});

describe('rows refused by the grids', () => {
  test.each([
    ['a holiday in another year', { fechaInicio: '2024-12-31' }, 'LA_FECHA_DEBE_ESTAR_DENTRO_DEL_ANIO_X'],
    [
      'a holiday range ending before it starts',
      { fechaInicio: '2025-05-03', fechaFin: '2025-05-01' },
      'LA_FECHA_DE_FIN_DEBE_SER_POSTERIOR_A_LA_FECHA_DE_INICIO',
    ],
    [
      'a holiday range ending on its first day',
      { fechaInicio: '2025-05-03', fechaFin: '2025-05-03' },
      'LA_FECHA_DE_FIN_DEBE_SER_POSTERIOR_A_LA_FECHA_DE_INICIO',
    ],
    ['a holiday of one day', { fechaInicio: '2025-05-03' }, undefined],
  ])('%s', (_caso, fiesta, clave) => expect(avisoFiesta(fiesta, 2025)?.clave).toBe(clave));

  test.each([
    ['more than 24 hours a day', { ...principal, martes: 1441 }, 'UN_DIA_NO_PUEDE_TENER_MAS_DE_24_HORAS'],
    ['negative minutes', { ...principal, martes: -60 }, 'UN_DIA_NO_PUEDE_TENER_MAS_DE_24_HORAS'],
    ['exactly 24 hours', { ...principal, martes: 1440 }, undefined],
    [
      'a start after its end',
      { ...verano, fechaInicio: '2025-09-01' },
      'LA_FECHA_DE_INICIO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN',
    ],
    [
      'an end in the next year',
      { ...verano, fechaFin: '2026-01-01' },
      'LA_FECHA_DEBE_ESTAR_DENTRO_DEL_ANIO_X',
    ],
  ])('a schedule with %s', (_caso, horario, clave) => expect(avisoHorario(horario, 2025)?.clave).toBe(clave));
});

describe('the checks before saving, in order', () => {
  const calendario = { nombre: 'Madrid', periodo: 2025 };
  test.each([
    ['no name', { ...calendario, nombre: ' ' }, [], [principal], 'EL_CAMPO_X_ES_OBLIGATORIO', ['NOMBRE']],
    ['no year', { ...calendario, periodo: 0 }, [], [principal], 'EL_CAMPO_X_ES_OBLIGATORIO', ['ANIO']],
    ['no principal schedule', calendario, [], [verano], 'EL_CALENDARIO_DEBE_TENER_UN_HORARIO_PRINCIPAL', []],
    [
      'two principal schedules',
      calendario,
      [],
      [principal, { ...principal, idHorario: 3 }],
      'EL_CALENDARIO_DEBE_TENER_UN_HORARIO_PRINCIPAL',
      [],
    ],
    [
      'an auxiliary schedule without an end',
      calendario,
      [],
      [principal, { ...verano, fechaFin: '' }],
      'LOS_HORARIOS_AUXILIARES_DEBEN_TENER_UNA_FECHA_DE_INICIO_Y_UNA_FECHA_DE_FIN',
      [],
    ],
    [
      'an auxiliary schedule starting after its end',
      calendario,
      [],
      [principal, { ...verano, fechaInicio: '2025-09-01' }],
      'LA_FECHA_DE_INICIO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN',
      [],
    ],
    [
      'a holiday range ending before it starts',
      calendario,
      [{ fechaInicio: '2025-05-03', fechaFin: '2025-05-01' }],
      [principal],
      'LA_FECHA_DE_FIN_DEBE_SER_POSTERIOR_A_LA_FECHA_DE_INICIO',
      [],
    ],
  ])('%s', (_caso, c, fiestas, horarios, clave, args) =>
    expect(avisoAntesDeGuardar(c, fiestas, horarios)).toEqual({ clave, args }),
  );

  test('a sound calendar passes', () => {
    expect(avisoAntesDeGuardar(calendario, [{ fechaInicio: '2025-01-01' }], [principal, verano])).toBe(
      undefined,
    );
  });
});

test('a new calendar works eight hours Monday to Friday under its principal schedule, undated first among the rest', () => {
  const defecto = horarioPrincipalPorDefecto();
  expect([defecto.principal, defecto.lunes, defecto.viernes, defecto.sabado, defecto.fechaInicio]).toEqual([
    true,
    480,
    480,
    0,
    '',
  ]);
  const orden = ordenarHorarios([
    { nombre: 'b', fechaInicio: '2025-07-01' },
    { nombre: 'p', principal: true },
    { nombre: 'a', fechaInicio: '' },
  ]);
  expect(orden.map((h) => h.nombre)).toEqual(['p', 'a', 'b']);
});

describe('a calendar duplicated into another year', () => {
  const origen = {
    idCalendario: 12024,
    nombre: 'Madrid 2024',
    periodo: 2024,
    descripcion: 'Oficina',
    diasVacaciones: 23,
    tipoVacaciones: 'NATURALES' as const,
    fechaVacaciones: '2025-01-31',
    region: 'ES-MD',
    localidad: 'Madrid',
  };
  const copia = duplicado(
    origen,
    [principal, { ...verano, fechaInicio: '2024-07-01', fechaFin: '2024-08-31' }],
    {
      nombre: 'Madrid 2025',
      anio: 2025,
      fiestas: [
        { idFiesta: 7, idCalendario: 12024, fechaInicio: '2024-01-06', descripcion: 'Reyes' },
        { fechaInicio: '2024-02-29', descripcion: 'Bisiesto' },
        { fechaInicio: '2024-12-24', fechaFin: '2024-12-26', descripcion: 'Cierre', esVacacion: true },
      ],
    },
  );

  test('its holidays land on the same month and day, 29 February on 1 March, as new records', () => {
    expect(
      copia.fiestas.map((f) => [f.fechaInicio, f.fechaFin, f.idFiesta, f.idCalendario, f.esVacacion]),
    ).toEqual([
      ['2025-01-06', '', 0, 0, false],
      ['2025-03-01', '', 0, 0, false],
      ['2025-12-24', '2025-12-26', 0, 0, true],
    ]);
  });

  test('its schedules are new with their dates moved, and its fields follow with the expiry a year on', () => {
    expect(copia.horarios.map((h) => [h.idHorario, h.principal, h.fechaInicio, h.fechaFin, h.lunes])).toEqual(
      [
        [0, true, '', '', 480],
        [0, false, '2025-07-01', '2025-08-31', 420],
      ],
    );
    expect(copia.calendario.obj()).toMatchObject({
      idCalendario: 0,
      nombre: 'Madrid 2025',
      periodo: 2025,
      diasVacaciones: 23,
      tipoVacaciones: 'NATURALES',
      fechaVacaciones: '2026-01-31',
      region: 'ES-MD',
      localidad: 'Madrid',
    });
  });
});

test.each([
  ['Madrid 2026', 'fiestas-Madrid 2026-2026.ics'],
  ['Sede: Norte/Sur "A" <1> | B? *\\', 'fiestas-Sede_ Norte_Sur _A_ _1_ _ B_ __-2026.ics'],
  ['  ', 'fiestas-Calendario-2026.ics'],
])('the exported holidays of %j are saved as %s', (nombre, archivo) =>
  expect(nombreArchivoFiestas(nombre, 2026, 'Calendario')).toBe(archivo),
);

describe('a grid refreshed while the user edits it', () => {
  const f = (idFiesta: number, descripcion: string, fechaInicio = '2026-06-10') => ({
    idFiesta,
    descripcion,
    fechaInicio,
  });
  const anterior = [f(1, 'Reyes', '2026-01-06'), f(2, 'San Isidro', '2026-05-15'), f(3, 'Local')];
  test.each([
    [
      'untouched rows take the new version; one gone elsewhere goes',
      anterior,
      [f(1, 'Epifanía', '2026-01-06'), f(2, 'San Isidro', '2026-05-15')],
      [],
      { filas: [f(1, 'Epifanía', '2026-01-06'), f(2, 'San Isidro', '2026-05-15')], borradas: [] },
    ],
    [
      "the user's change wins over the other change of the row; the user's new row stays",
      [f(1, 'Reyes Magos', '2026-01-06'), anterior[1]!, anterior[2]!, f(0, 'Nueva', '2026-09-09')],
      [f(1, 'Epifanía', '2026-01-06'), anterior[1]!, anterior[2]!],
      [],
      {
        filas: [f(1, 'Reyes Magos', '2026-01-06'), anterior[1], anterior[2], f(0, 'Nueva', '2026-09-09')],
        borradas: [],
      },
    ],
    [
      'a row the user changed and another deleted is kept as a new one; a row added elsewhere joins',
      [anterior[0]!, anterior[1]!, f(3, 'Fiesta local')],
      [anterior[0]!, anterior[1]!, f(9, 'Otra', '2026-11-02')],
      [],
      {
        filas: [anterior[0], anterior[1], f(0, 'Fiesta local'), f(9, 'Otra', '2026-11-02')],
        borradas: [],
      },
    ],
    [
      "the user's deletion of a row that still exists stays; of one gone too, it is dropped",
      [anterior[0]!],
      [anterior[0]!, f(2, 'San Isidro Labrador', '2026-05-15')],
      [anterior[1]!, anterior[2]!],
      { filas: [anterior[0]], borradas: [anterior[1]] },
    ],
  ])('%s', (_caso, formulario, nueva, borradas, esperado) =>
    expect(fusionarFilasEnCaliente('idFiesta', formulario, anterior, nueva, borradas)).toEqual(esperado),
  );
});
