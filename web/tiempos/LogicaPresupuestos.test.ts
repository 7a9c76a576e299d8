import { parse } from 'csv-parse/sync';
import { describe, expect, test } from 'vitest';
import { TipoDetallePresupuesto, TipoTarifa } from './entidades/Presupuesto';
import {
  NivelDetalle as N,
  guardarNivel,
  hayDuplicados,
  horasDeMinutos,
  importePresupuesto,
  lineaCompleta,
  margen,
  minutosDeHoras,
  nivelDe,
  porcentaje,
  tarifaTrasNivel,
  tarifasOfrecidas,
  textoCsvDetalles,
  totalesLineas,
} from './LogicaPresupuestos';

const T = TipoTarifa;
const linea = (idActividad: number, idPersonal: number, idPerfil: number, minutos = 60, tarifa = 0) => ({
  idActividad,
  idPersonal,
  idPerfil,
  minutos,
  tarifa,
});

describe('budget levels and rate kinds', () => {
  test.each([
    [N.SIN_DETALLE, TipoDetallePresupuesto.SIN_DETALLE, false, [T.SIN_CALCULO_DE_COSTES, T.TARIFA_HORA_FIJA]],
    [
      N.POR_ACTIVIDAD,
      TipoDetallePresupuesto.POR_ACTIVIDAD,
      false,
      [T.SIN_CALCULO_DE_COSTES, T.TARIFA_HORA_FIJA, T.TARIFA_HORA_POR_ACTIVIDAD],
    ],
    [
      N.POR_PERSONA,
      TipoDetallePresupuesto.POR_PERSONA,
      false,
      [T.SIN_CALCULO_DE_COSTES, T.TARIFA_HORA_FIJA, T.TARIFA_HORA_POR_PERSONA],
    ],
    [
      N.POR_PERFIL,
      TipoDetallePresupuesto.POR_PERSONA,
      true,
      [T.SIN_CALCULO_DE_COSTES, T.TARIFA_HORA_FIJA, T.TARIFA_HORA_POR_PERSONA],
    ],
    [N.POR_ACTIVIDAD_Y_PERSONA, TipoDetallePresupuesto.POR_ACTIVIDAD_Y_PERSONA, false, Object.values(T)],
    [N.POR_ACTIVIDAD_Y_PERFIL, TipoDetallePresupuesto.POR_ACTIVIDAD_Y_PERSONA, true, Object.values(T)],
  ])(
    '%s is stored as %s with profiles %s and offers its rate kinds',
    (nivel, tipoDetalle, usarPerfiles, tarifas) => {
      expect(guardarNivel(nivel)).toEqual({ tipoDetalle, usarPerfiles });
      expect(nivelDe({ tipoDetalle, usarPerfiles })).toBe(nivel);
      expect(tarifasOfrecidas(nivel)).toEqual(tarifas);
    },
  );

  test('a plain level stored with the profile flag still reads as itself', () => {
    expect(nivelDe({ tipoDetalle: TipoDetallePresupuesto.POR_ACTIVIDAD, usarPerfiles: true })).toBe(
      N.POR_ACTIVIDAD,
    );
  });

  test.each([
    [T.TARIFA_HORA_POR_ACTIVIDAD, N.POR_PERSONA, T.SIN_CALCULO_DE_COSTES],
    [T.TARIFA_HORA_POR_PERSONA, N.SIN_DETALLE, T.SIN_CALCULO_DE_COSTES],
    [T.TARIFA_HORA_POR_PERSONA, N.POR_ACTIVIDAD_Y_PERFIL, T.TARIFA_HORA_POR_PERSONA],
    [T.TARIFA_HORA_FIJA, N.SIN_DETALLE, T.TARIFA_HORA_FIJA],
  ])('the rate kind %s at the level %s becomes %s', (tarifa, nivel, esperada) => {
    expect(tarifaTrasNivel(tarifa, nivel)).toBe(esperada);
  });
});

describe('budget figures', () => {
  test('37.5 hours at 40 with 100 passed on give 1600.00, and an agreed 2000 a margin of 20 %', () => {
    const importe = importePresupuesto({
      minutos: minutosDeHoras(37.5),
      tarifa: 40,
      gastosRepercutibles: 100,
      gastosNoRepercutibles: 0,
    });
    expect(importe).toBe(1600);
    expect(margen(2000, importe)).toBe(20);
  });

  test.each([
    [0, 1600, 0],
    [2000, 0, 0],
    [1000, 1234.565, -23.46],
    [3, 1, 66.67],
  ])('margin of agreed %d over amount %d is %d', (acordado, importe, esperado) => {
    expect(margen(acordado, importe)).toBe(esperado);
  });

  test('hours and minutes round the way the field shows them', () => {
    expect(minutosDeHoras(1.255)).toBe(75);
    expect(horasDeMinutos(100)).toBe(1.67);
    expect(porcentaje(1, 3)).toBe(33.33);
    expect(porcentaje(5, 0)).toBeUndefined();
  });

  test('totals: the average rate is the cost over the hours, 0 without hours', () => {
    expect(totalesLineas([linea(1, 0, 0, 90, 40), linea(2, 0, 0, 30, 60)])).toEqual({
      minutos: 120,
      coste: 90,
      media: 45,
    });
    expect(totalesLineas([linea(1, 0, 0, 0, 40)]).media).toBe(0);
  });
});

describe('budget lines', () => {
  test.each([
    ['activity level without activity', N.POR_ACTIVIDAD, linea(0, 0, 0), false],
    ['activity level without minutes', N.POR_ACTIVIDAD, linea(3, 0, 0, 0), false],
    ['activity level complete', N.POR_ACTIVIDAD, linea(3, 0, 0), true],
    ['person level with only a profile', N.POR_PERSONA, linea(0, 0, 4), false],
    ['profile level with a profile', N.POR_PERFIL, linea(0, 0, 4), true],
    ['pair level without the person', N.POR_ACTIVIDAD_Y_PERSONA, linea(3, 0, 0), false],
    ['pair level complete', N.POR_ACTIVIDAD_Y_PERSONA, linea(3, 2, 0), true],
  ])('%s: kept %s', (_caso, nivel, l, esperado) => {
    expect(lineaCompleta(l, nivel)).toBe(esperado);
  });

  test.each([
    ['same activity', N.POR_ACTIVIDAD, [linea(1, 2, 0), linea(1, 3, 0)], true],
    [
      'same person, other activity, at the person level',
      N.POR_PERSONA,
      [linea(1, 2, 0), linea(5, 2, 0)],
      true,
    ],
    [
      'same person, other activity, at the pair level',
      N.POR_ACTIVIDAD_Y_PERSONA,
      [linea(1, 2, 0), linea(5, 2, 0)],
      false,
    ],
    ['same pair', N.POR_ACTIVIDAD_Y_PERFIL, [linea(1, 0, 7), linea(1, 9, 7)], true],
    ['two lines not chosen yet', N.POR_ACTIVIDAD, [linea(0, 0, 0), linea(0, 0, 0)], false],
  ])('duplicates: %s gives %s', (_caso, nivel, lineas, esperado) => {
    expect(hayDuplicados(lineas, nivel)).toBe(esperado);
  });
});

describe('CSV of the budget lines', () => {
  const titulos = ['Actividad', 'Personal', 'Horas', 'Tarifa', 'Coste'];
  const casos: [string, string, string][] = [
    ['plain', 'Diseño', 'Ana Ruiz'],
    ['separator and quotes', 'Obra; "fase" 2', "O'Brien, Pat"],
    ['line break', 'Línea\nsegunda', 'Ñandú é ü 日本'],
    ['formula-like texts', '=HYPERLINK("http://x")', '+34 600'],
    ['more formula starts', '-1+2', '@SUM(A1)'],
  ];
  const filas = casos.map(([, actividad, persona], i) => ({
    nombres: [actividad, persona],
    minutos: 90 + i * 30,
    tarifa: 40.5,
  }));
  const texto = textoCsvDetalles(titulos, filas, true);
  const leidas: string[][] = parse(texto, { delimiter: ';', relax_column_count: false });

  test('a CSV parser reads back the titles and every row with its columns', () => {
    expect(leidas[0]).toEqual(titulos);
    expect(leidas).toHaveLength(casos.length + 1);
    expect(texto.split('\n')[0]).toBe('"Actividad";"Personal";"Horas";"Tarifa";"Coste"');
  });

  test.each(casos.map((c, i) => [...c, i] as const))(
    '%s: names come back as typed, a formula start made text',
    (_caso, actividad, persona, i) => {
      const neutro = (s: string) => (/^[=+\-@]/.test(s) ? `'${s}` : s);
      expect(leidas[i + 1]!.slice(0, 2)).toEqual([neutro(actividad), neutro(persona)]);
    },
  );

  test('hours, rate and cost are numbers with two decimals', () => {
    expect(leidas[1]!.slice(2)).toEqual(['1.50', '40.50', '60.75']);
    expect(leidas[3]!.slice(2)).toEqual(['2.50', '40.50', '101.25']);
  });

  test('without costs only the hours follow the names', () => {
    const sin = parse(
      textoCsvDetalles(['Actividad', 'Horas'], [{ nombres: ['A'], minutos: 45, tarifa: 9 }], false),
      {
        delimiter: ';',
      },
    );
    expect(sin).toEqual([
      ['Actividad', 'Horas'],
      ['A', '0.75'],
    ]);
  });
});
