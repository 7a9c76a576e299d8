import { beforeAll, describe, expect, test } from 'vitest';
import { translate } from '../kelo/i18n/KeloI18n';
import { cargarTextosEs } from '../pruebas/textos';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import { EstadoJornada } from './entidades/EstadoJornada';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { analizarIncidencias, incidenciasFicha, minutoRegistradoEnJornada } from './incidenciasJornada';

beforeAll(() => {
  cargarTextosEs();
  Ausencia.nombreTipoAusencia = (id) => (id === 3 ? 'Médico' : '');
});

const FECHA = '2026-03-02';
const grupo = (cambios: Partial<ConfiguracionGrupoFichaje> = {}) =>
  new ConfiguracionGrupoFichaje({
    idGrupo: 1,
    toleranciaEntrada: 30,
    toleranciaSalida: 30,
    toleranciaDuracion: 15,
    ubicacionDesconocida: false,
    ...cambios,
  });
const h = (hh: number, mm = 0) => hh * 60 + mm;
/** Marks at the given minutes, alternating entry and exit from an entry. */
const marcas = (...horas: number[]) =>
  horas.map((hora, i) => ({ hora, esEntrada: i % 2 === 0, idUbicacion: 1 }));
const HORARIO = marcas(h(9), h(14), h(15), h(18));

function jornada(datos: object = {}): JornadaDetallada {
  return new JornadaDetallada({
    idJornada: 7,
    fecha: FECHA,
    estado: EstadoJornada.ABIERTA,
    esRegistro: true,
    horarioPrevisto: HORARIO,
    horasCalendario: 480,
    ...datos,
  });
}
const t = (clave: string) => translate(clave);
/** The sentences of the given keys, as the analysis writes them. */
const frases = (claves: string[] | undefined) => claves?.map((c) => `${t(c)}.`);

describe('incidents of a workday against its schedule', () => {
  test.each([
    ['within the tolerances', marcas(h(9, 20), h(14), h(15), h(18, 10)), undefined],
    [
      'an early entry and 40 minutes too long',
      marcas(h(8, 20), h(14), h(15), h(18)),
      [
        'NO_COINCIDE_LA_HORA_DE_ENTRADA_CON_EL_HORARIO_TEORICO',
        'SE_HA_SUPERADO_LA_DURACION_TEORICA_DE_LA_JORNADA',
      ],
    ],
    [
      'a late exit only, with the duration kept',
      marcas(h(9, 25), h(14), h(15), h(18, 35)),
      ['NO_COINCIDE_LA_HORA_DE_SALIDA_CON_EL_HORARIO_TEORICO'],
    ],
    [
      'both ends off and short',
      marcas(h(10), h(14), h(15), h(17)),
      [
        'NO_COINCIDEN_LAS_HORAS_DE_ENTRADA_Y_SALIDA_CON_EL_HORARIO_TEORICO',
        'LA_DURACION_DE_LA_JORNADA_ES_INFERIOR_A_LA_TEORICA',
      ],
    ],
    ['an odd number of marks is not compared', marcas(h(6), h(14), h(15)), undefined],
    [
      'a night shift past midnight against a night schedule',
      marcas(h(22), h(30)),
      undefined,
      marcas(h(22), h(30)),
    ],
  ])('%s', (_caso, fichas, esperado, horario = HORARIO) => {
    expect(analizarIncidencias(jornada({ fichas, horarioPrevisto: horario }), grupo())).toEqual(
      frases(esperado),
    );
  });

  test('without timed scheduled marks the calendar hours are the measure', () => {
    const sinHoras = [
      { hora: -1, esEntrada: true },
      { hora: -1, esEntrada: false },
    ];
    const dia = (horasCalendario: number) =>
      jornada({ fichas: marcas(h(9), h(13)), horarioPrevisto: sinHoras, horasCalendario });
    expect(analizarIncidencias(dia(240), grupo())).toBeUndefined();
    expect(analizarIncidencias(dia(480), grupo())).toEqual(
      frases(['LA_DURACION_DE_LA_JORNADA_ES_INFERIOR_A_LA_TEORICA']),
    );
  });

  test.each([
    ['not stored', { idJornada: 0 }],
    ['validated', { estado: EstadoJornada.VALIDADA }],
  ])('nothing is analysed for a workday %s', (_caso, datos) => {
    expect(analizarIncidencias(jornada({ fichas: marcas(h(6), h(23)), ...datos }), grupo())).toBeUndefined();
  });

  test('a part-day absence is noted first, and alone without a group', () => {
    const ausencia = { idTipoAusencia: 3, minutos: 120 };
    const dia = jornada({ fichas: marcas(h(6), h(23)), ausencia });
    const nota = `${t('PARTE_DE_LA_JORNADA_MARCADA_COMO_AUSENCIA')} (Médico).`;
    expect(analizarIncidencias(dia, undefined)).toEqual([nota]);
    expect(analizarIncidencias(dia, grupo())?.[0]).toBe(nota);
    const todoElDia = jornada({ fichas: marcas(h(9), h(17)), ausencia: { ...ausencia, minutos: -1 } });
    expect(analizarIncidencias(todoElDia, grupo())?.[0]).not.toBe(nota);
  });
});

const CLAVES_FICHAJE = [
  'FICHAJE_DESDE_UBICACION_DESCONOCIDA',
  'FICHAS_GENERADAS_EN_FECHA_DISTINTA_A_LA_DE_LA_JORNADA',
  'LA_HORA_REGISTRADA_MEDIANTE_FICHAJE_NO_COINCIDE_CON_LA_REGISTRADA_MANUALMENTE_POR_EL_USUARIO',
];

describe('incidents of clocked marks', () => {
  // The server stamps instants in UTC; the zone's hours give the wall clock.
  const fichada = (hora: number, instante: string, zonaHoraria = 1, idUbicacion = 1) => ({
    hora,
    instante,
    zonaHoraria,
    idUbicacion,
  });
  const clocked = (...fichas: object[]) =>
    jornada({ esRegistro: false, fichas: fichas.map((f, i) => ({ ...f, esEntrada: i % 2 === 0 })) });

  test.each([
    [
      'marks at their stamped times',
      [fichada(h(9), '2026-03-02T08:00:00'), fichada(h(17), '2026-03-02T16:00:00')],
      [],
    ],
    [
      'an hour changed by hand',
      [fichada(h(9), '2026-03-02T08:00:00'), fichada(h(18), '2026-03-02T16:00:00')],
      ['LA_HORA_REGISTRADA_MEDIANTE_FICHAJE_NO_COINCIDE_CON_LA_REGISTRADA_MANUALMENTE_POR_EL_USUARIO'],
    ],
    [
      // 22:30 UTC with two hours is 00:30 of the next day: another date, and then no hour comparison.
      'a mark that falls on the next day',
      [fichada(h(22), '2026-03-02T20:00:00', 2), fichada(h(22, 30), '2026-03-02T22:30:00', 2)],
      ['FICHAS_GENERADAS_EN_FECHA_DISTINTA_A_LA_DE_LA_JORNADA'],
    ],
    [
      'an unknown location',
      [fichada(h(9), '2026-03-02T08:00:00', 1, 0), fichada(h(17), '2026-03-02T16:00:00')],
      ['FICHAJE_DESDE_UBICACION_DESCONOCIDA'],
    ],
  ])('%s', (_caso, fichas, esperadas) => {
    // The schedule matches none of these days exactly: only the clocked incidents are looked at.
    const deFichaje = new Set(frases(CLAVES_FICHAJE));
    const resultado = analizarIncidencias(clocked(...fichas), grupo({ ubicacionDesconocida: true }));
    expect((resultado ?? []).filter((texto) => deFichaje.has(texto))).toEqual(frases(esperadas));
  });

  test.each([
    // A night-shift exit stamped after midnight compares with the hour counted on from 1440.
    ['a night exit at its stamped time', 1470, '2026-03-02T23:30:00', 1, []],
    ['a night exit typed as 00:30 of the same day', 30, '2026-03-02T23:30:00', 1, ['hora']],
    ['a daytime mark at its time', h(9), '2026-03-02T08:00:00', 1, []],
    ['a daytime mark moved', h(9, 5), '2026-03-02T08:00:00', 1, ['hora']],
    ['a mark without instant counts as 0', h(9), '', 1, ['hora']],
  ])('row: %s', (_caso, horaFila, instante, zonaHoraria, esperadas) => {
    const ficha = { instante, zonaHoraria, idUbicacion: 1 };
    const textos = incidenciasFicha(ficha, horaFila, FECHA, grupo({ ubicacionDesconocida: true }));
    expect(textos.map(() => 'hora')).toEqual(esperadas);
  });

  test('a row from an unknown location is flagged only when the group asks', () => {
    const ficha = { instante: '2026-03-02T08:00:00', zonaHoraria: 1, idUbicacion: 0 };
    expect(incidenciasFicha(ficha, h(9), FECHA, grupo({ ubicacionDesconocida: true }))).toEqual([
      t('FICHAJE_DESDE_UBICACION_DESCONOCIDA'),
    ]);
    expect(incidenciasFicha(ficha, h(9), FECHA, grupo())).toEqual([]);
    expect(incidenciasFicha(ficha, h(9), FECHA, undefined)).toEqual([]);
  });

  test('the registered minute on the workday axis', () => {
    expect(minutoRegistradoEnJornada({ instante: '2026-03-03T01:15:00', zonaHoraria: 0 }, FECHA)).toBe(1515);
    expect(minutoRegistradoEnJornada({ instante: 'no', zonaHoraria: 0 }, FECHA)).toBe(0);
  });
});
