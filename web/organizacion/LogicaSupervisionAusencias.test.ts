import { describe, expect, test } from 'vitest';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import {
  ESCALA_CONFIRMADAS,
  ESCALA_SOLICITUDES,
  columnasMeses,
  combinarDias,
  diaFiesta,
  diasResaltados,
  empleadoEnAnio,
  fusionarAusencias,
  pasoEscala,
  periodoAlternativo,
} from './LogicaSupervisionAusencias';

const NOMBRES: Record<number, string> = { 1: 'Zoe', 2: 'Ana', 3: 'Luis', 4: 'Marta' };

const ausencia = (
  idPersonal: number,
  inicio: string,
  fin: string,
  estado: EstadoAusencia = EstadoAusencia.CONCEDIDO,
  campos = {},
) =>
  new Ausencia({
    idAusencia: 0,
    idPersonal,
    fechaInicio: inicio,
    fechaFin: fin,
    estado,
    idTipoAusencia: 1,
    ...campos,
  });

const resaltar = (ausencias: Ausencia[], personasMostradas: number) =>
  diasResaltados({
    anio: 2026,
    ausencias,
    personasMostradas,
    nombrePersona: (id) => NOMBRES[id] ?? `Persona ${id}`,
    nombreTipo: () => 'Vacaciones',
  });

test.each([
  ['granted', ESCALA_CONFIRMADAS, 0.05, '#abd7e6'],
  ['granted', ESCALA_CONFIRMADAS, 0.1, '#abd7e6'],
  ['granted', ESCALA_CONFIRMADAS, 0.25, '#d2ce0a'],
  ['granted', ESCALA_CONFIRMADAS, 0.75, '#ff1703'],
  ['granted', ESCALA_CONFIRMADAS, 1, '#a80d02'],
  ['granted', ESCALA_CONFIRMADAS, 1.5, '#a80d02'],
  ['request', ESCALA_SOLICITUDES, 0.2, '#32ff10'],
  ['request', ESCALA_SOLICITUDES, 0.45, '#199b0b'],
  ['request', ESCALA_SOLICITUDES, 0.75, '#0f4706'],
] as const)('on the %s scale a share of %s takes %s', (_escala, escala, cuota, color) => {
  expect(pasoEscala(escala, cuota).color).toBe(color);
});

describe('the highlighted days', () => {
  test.each([
    // [case, absences, people shown, day, colour, text colour, tooltip lines]
    [
      'one person shown: any absence takes the first step',
      [ausencia(2, '2026-03-09', '2026-03-13')],
      1,
      '2026-03-11',
      '#abd7e6',
      '#1f2937',
      ['Ana: Vacaciones'],
    ],
    [
      'three of four people on granted absence: share 0.75',
      [
        ausencia(1, '2026-03-09', '2026-03-13'),
        ausencia(2, '2026-03-10', '2026-03-10'),
        ausencia(3, '2026-03-01', '2026-03-31'),
      ],
      4,
      '2026-03-10',
      '#ff1703',
      '#1f2937',
      ['Ana: Vacaciones', 'Luis: Vacaciones', 'Zoe: Vacaciones'],
    ],
    [
      'one person counts once, however many absences she has that day',
      [
        ausencia(2, '2026-03-10', '2026-03-10'),
        ausencia(2, '2026-03-09', '2026-03-12', EstadoAusencia.CONCEDIDO, { minutos: 60 }),
      ],
      4,
      '2026-03-10',
      '#d2ce0a',
      '#1f2937',
      ['Ana: Vacaciones', 'Ana: Vacaciones'],
    ],
    [
      'a request among them takes the request scale and comes first',
      [
        ausencia(1, '2026-03-09', '2026-03-13'),
        ausencia(4, '2026-03-10', '2026-03-10', EstadoAusencia.SOLICITADO, { periodoVacacion: 2025 }),
      ],
      4,
      '2026-03-10',
      '#199b0b',
      '#1f2937',
      ['*Marta: Vacaciones (2025)', 'Zoe: Vacaciones'],
    ],
    [
      'all of them on a request: the darkest green with white text',
      [
        ausencia(1, '2026-03-10', '2026-03-10', EstadoAusencia.SOLICITADO),
        ausencia(2, '2026-03-10', '2026-03-10', EstadoAusencia.SOLICITADO),
      ],
      2,
      '2026-03-10',
      '#0f4706',
      'white',
      ['*Ana: Vacaciones', '*Zoe: Vacaciones'],
    ],
    [
      'an open-ended absence runs to the end of the year',
      [ausencia(2, '2026-11-02', '', EstadoAusencia.CONCEDIDO, { fechaFinIndefinida: true })],
      2,
      '2026-12-31',
      '#ff7708',
      '#1f2937',
      ['Ana: Vacaciones'],
    ],
    [
      'an absence begun the year before colours January',
      [ausencia(2, '2025-12-22', '2026-01-02')],
      1,
      '2026-01-01',
      '#abd7e6',
      '#1f2937',
      ['Ana: Vacaciones'],
    ],
  ] as const)('%s', (_caso, ausencias, mostradas, dia, color, texto, lineas) => {
    const d = resaltar([...ausencias], mostradas).get(dia);
    expect([d?.color, d?.textColor]).toEqual([color, texto]);
    expect(d?.ausencias?.lineas.map((l) => `${l.solicitud ? '*' : ''}${l.persona}: ${l.tipo}`)).toEqual(
      lineas,
    );
  });

  test('days outside every absence, and of other years, are not coloured', () => {
    const dias = resaltar(
      [ausencia(2, '2025-12-30', '2026-01-01'), ausencia(2, '2027-01-04', '2027-01-05')],
      1,
    );
    expect([...dias.keys()]).toEqual(['2026-01-01']);
  });

  test('the tooltip lists ten absences and says how many more there are', () => {
    const muchas = Array.from({ length: 12 }, (_, i) => ausencia(i + 10, '2026-05-04', '2026-05-04'));
    const d = resaltar(muchas, 20).get('2026-05-04');
    expect([d?.ausencias?.lineas.length, d?.ausencias?.resto]).toEqual([10, 2]);
  });

  test('an absence over a holiday keeps the holiday in the tooltip and takes the colour', () => {
    const base = new Map([['2026-05-01', diaFiesta('2026-05-01', 'Fiesta del Trabajo')]]);
    const [dia] = combinarDias(base, resaltar([ausencia(2, '2026-05-01', '2026-05-01')], 1));
    expect(dia).toMatchObject({
      color: '#abd7e6',
      bold: undefined,
      base: { descripcion: 'Fiesta del Trabajo' },
    });
    expect(dia.ausencias?.lineas).toHaveLength(1);
  });
});

test.each([
  ['2025-01-02', 2025, 2024],
  ['2025-01-02', 2024, 2025],
  ['2025-07-14', 2025, 2024],
])('a vacation from %s charged to %s may move to %s', (inicio, periodo, alternativo) => {
  expect(
    periodoAlternativo(ausencia(2, inicio, inicio, EstadoAusencia.CONCEDIDO, { periodoVacacion: periodo })),
  ).toBe(alternativo);
});

test('two loads are merged by id, records without one by their content; the later one wins', () => {
  const a = new Ausencia({ idAusencia: 5, idPersonal: 2, comentario: 'antes' });
  const b = new Ausencia({ idAusencia: 5, idPersonal: 2, comentario: 'después' });
  const sinId = ausencia(7, '2026-02-02', '2026-02-02');
  const otraSinId = ausencia(7, '2026-02-03', '2026-02-03');
  const resultado = fusionarAusencias([a, sinId], [b, ausencia(7, '2026-02-02', '2026-02-02'), otraSinId]);
  expect(resultado.map((x) => x.comentario || x.fechaInicio)).toEqual([
    'después',
    '2026-02-02',
    '2026-02-03',
  ]);
});

test.each([
  [13 * 4 * 13 + 26, 13, 4],
  [13 * 4 * 13 + 25, 13, 3],
  [100, 13, 1],
  [5000, 13, 6],
])('%s px at %s px a rem hold %s month columns', (ancho, rem, columnas) => {
  expect(columnasMeses(ancho, rem)).toBe(columnas);
});

test.each([
  [{ fechaAlta: '2021-09-13' }, 2026, true],
  [{ fechaAlta: '2027-01-01' }, 2026, false],
  [{ fechaAlta: '2020-04-15', fechaBaja: '2024-06-30' }, 2024, true],
  [{ fechaAlta: '2020-04-15', fechaBaja: '2024-06-30' }, 2025, false],
  [{}, 2026, true],
])('%o works in %s: %s', (persona, anio, empleado) => {
  expect(empleadoEnAnio(persona, anio)).toBe(empleado);
});
