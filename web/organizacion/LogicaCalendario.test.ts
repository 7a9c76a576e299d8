import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { ServidorRutas } from '../pruebas/ServidorRutas';
import { cargarTextosEs } from '../pruebas/textos';
import type { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import { coreSlice } from '../server/store/slices/coreSlice';
import { organizacionSlice } from '../server/store/slices/organizacionSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { store } from '../server/store/store';
import { InfoTipoDia } from './entidades/InfoTipoDia';
import { LogicaCalendario as L } from './LogicaCalendario';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

// A company whose user has a calendar for 2025 only: a principal schedule of 480 minutes Monday to Friday,
// 420 in July, two dated schedules in September (300 listed first, then 200) and one that is neither
// principal nor dated; New Year and a closing week in August; absences of every state.
const HORARIOS = [
  {
    idHorario: 1,
    nombre: 'General',
    principal: true,
    lunes: 480,
    martes: 480,
    miercoles: 480,
    jueves: 480,
    viernes: 480,
  },
  {
    idHorario: 2,
    nombre: 'Verano',
    fechaInicio: '2025-07-01',
    fechaFin: '2025-07-31',
    miercoles: 420,
    sabado: 0,
  },
  { idHorario: 3, nombre: 'Sin uso', lunes: 999, martes: 999, miercoles: 999, jueves: 999, viernes: 999 },
  { idHorario: 4, nombre: 'Septiembre', fechaInicio: '2025-09-01', fechaFin: '2025-09-30', miercoles: 300 },
  {
    idHorario: 5,
    nombre: 'Segunda quincena',
    fechaInicio: '2025-09-15',
    fechaFin: '2025-09-30',
    miercoles: 200,
  },
];
const FIESTAS = [
  { idFiesta: 1, fechaInicio: '2025-01-01', fechaFin: '', descripcion: 'Año Nuevo' },
  {
    idFiesta: 2,
    fechaInicio: '2025-08-11',
    fechaFin: '2025-08-15',
    descripcion: 'Cierre de agosto',
    esVacacion: true,
  },
];
const ausencia = (
  id: number,
  fechaInicio: string,
  fechaFin: string | null,
  estado: EstadoAusencia,
  extra = {},
) => ({
  idAusencia: id,
  idPersonal: 2,
  fechaInicio,
  fechaFin,
  minutos: -1,
  idTipoAusencia: 1,
  estado,
  ...extra,
});
const AUSENCIAS = [
  ausencia(1, '2025-06-18', '2025-06-18', 'CONCEDIDO', { minutos: 120, idTipoAusencia: 2 }),
  ausencia(2, '2025-06-19', '2025-06-19', 'SOLICITADO'),
  ausencia(3, '2025-08-13', '2025-08-13', 'CONCEDIDO'),
  ausencia(4, '2025-10-06', null, 'CONCEDIDO', {
    minutos: 60,
    idTipoAusencia: 2,
    fechaFinIndefinida: true,
  }),
  ausencia(5, '2025-06-20', '2025-06-20', 'RECHAZADO'),
];

const servidor = new ServidorRutas();

function empresa() {
  const r = servidor.rutas;
  r.clear();
  r.set('GET /org/calendarioPersonal/2/2025', {
    idCalendario: 12025,
    periodo: 2025,
    tipoVacaciones: 'LABORABLES',
  });
  r.set('GET /org/calendarioPersonal/2/2026', respuesta(204));
  r.set('GET /org/calendarioPersonal/3/2025', { idCalendario: 12025, periodo: 2025 });
  r.set('GET /org/fiestas/12025', FIESTAS);
  r.set('GET /org/horarios/12025', HORARIOS);
  r.set('GET /org/ausencias/3/2025-06-18/2025-06-18', []);
}

beforeAll(async () => {
  KeloClock.set(new Date(2025, 5, 18, 10, 0));
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  await instalarFetch(servidor.fetch);
  store.dispatch(
    organizacionSlice.actions.setTiposAusencia([
      { idTipoAusencia: 1, nombre: 'Vacaciones', descuentaVacaciones: true },
      { idTipoAusencia: 2, nombre: 'Enfermedad', compensaHoras: true },
    ]),
  );
});

beforeEach(() => {
  empresa();
  servidor.pedidas();
  store.dispatch(coreSlice.actions.resetCore());
  store.dispatch(
    sesionSlice.actions.setUsuario({ idPersonal: 2, email: 'ana@demo.test', fechaAlta: '2025-02-03' }),
  );
  store.dispatch(
    coreSlice.actions.setAusencias({
      primerFecha: '2024-01-01',
      ultimaFecha: '2026-12-31',
      ausencias: AUSENCIAS,
    }),
  );
});

describe('working minutes of the session user', () => {
  test.each([
    ['the principal schedule on a June Wednesday', '2025-06-11', 480],
    ['a dated schedule valid that day beats the principal one', '2025-07-09', 420],
    ['a Saturday of both schedules', '2025-07-12', 0],
    ['of two dated schedules the first listed wins, even after the principal', '2025-09-17', 300],
    ['a schedule neither principal nor dated is never used', '2025-06-16', 480],
    ['a holiday range beats a granted absence', '2025-08-13', 0],
    ['a granted absence of 120 minutes', '2025-06-18', 360],
    ['a requested absence does not count', '2025-06-19', 480],
    ['a rejected absence does not count', '2025-06-20', 480],
    ['an open-ended granted absence goes on after its first day', '2025-10-15', 420],
    ['a day before the user joined', '2025-01-29', 0],
    ['a year without calendar', '2026-01-07', 0],
  ])('%s: %s gives %i', async (_caso, fecha, minutos) => {
    expect(await L.getMinutosTrabajoEnFecha(fecha)).toBe(minutos);
  });

  test('a range across the year end is computed year by year, with zeros where there is no calendar', async () => {
    expect(await L.getMinutosTrabajoUsuario('2025-12-30', '2026-01-02')).toEqual([420, 420, 0, 0]);
    expect(await L.getMinutosTrabajoDe('2025-12-31', '2026-01-01', 2)).toEqual([420, 0]);
  });

  test('calendars, holidays and schedules are read once and kept', async () => {
    await L.getMinutosTrabajoEnFecha('2025-06-11');
    servidor.pedidas();
    await L.getMinutosTrabajoEnFecha('2025-06-12');
    expect(servidor.pedidas()).toEqual([]);
    expect(store.getState().core.horarios[12025]).toHaveLength(5);
  });

  test('hours are minutes over 60 to the hundredth', () => {
    const horario = [{ idHorario: 1, principal: true, lunes: 450, martes: 100 }];
    expect(L.getHorasTrabajo('2025-06-16', '2025-06-17', [], horario, [])).toEqual([7.5, 1.67]);
    expect(L.getHorasTrabajo('sin fecha', '2025-06-17', [], horario, [])).toBeNull();
  });
});

describe('day types', () => {
  const tipos = async (desde: string, hasta: string, idPersonal?: number) =>
    (await L.getTiposDia(desde, hasta, idPersonal)).map(({ tipo, descripcion, minutosCompensados }) =>
      [tipo, descripcion, minutosCompensados].filter((v) => v !== undefined),
    );

  test.each([
    ['a partial absence of a type that compensates', '2025-06-18', [['AUSENCIA_PARCIAL', 'Enfermedad', 120]]],
    ['requested and rejected absences leave the day normal', '2025-06-19', [['NORMAL', '']]],
    [
      'a granted absence on a holiday of a working-days calendar',
      '2025-08-13',
      [['FESTIVO', 'Cierre de agosto']],
    ],
    ['a weekend', '2025-07-12', [['FIN_SEMANA', '']]],
    [
      'an open-ended absence marks only its first day',
      '2025-10-06/2025-10-07',
      [
        ['AUSENCIA_PARCIAL', 'Enfermedad', 60],
        ['NORMAL', ''],
      ],
    ],
    [
      'a year without calendar',
      '2025-12-31/2026-01-01',
      [
        ['NORMAL', ''],
        ['FUERA_CALENDARIO', ''],
      ],
    ],
  ])('%s', async (_caso, rango, esperado) => {
    const [desde, hasta = desde] = rango.split('/');
    expect(await tipos(desde, hasta)).toEqual(esperado);
  });

  test('another person is asked each time, with their own absences', async () => {
    expect(await tipos('2025-06-18', '2025-06-18', 3)).toEqual([['NORMAL', '']]);
    expect(servidor.pedidas()).toEqual([
      'GET /org/calendarioPersonal/3/2025',
      'GET /org/fiestas/12025',
      'GET /org/horarios/12025',
      'GET /org/ausencias/3/2025-06-18/2025-06-18',
    ]);
  });

  test('the header of a day: today, what it is and the compensated time', async () => {
    const [info] = await L.getTiposDia('2025-06-18', '2025-06-18');
    expect(InfoTipoDia.getTextoCabecera('2025-06-18', info)).toBe('Hoy · Enfermedad · 2 h');
    expect(InfoTipoDia.getTextoCabecera('2025-06-21', { tipo: 'FIN_SEMANA', descripcion: '' })).toBe(
      'Fin de semana',
    );
    expect(InfoTipoDia.getTextoCabecera('2025-06-20', { tipo: 'NORMAL', descripcion: '' })).toBeUndefined();
  });
});

describe('the absence cache', () => {
  test('a range beyond both ends of the window is fetched once and widens it on both sides', async () => {
    store.dispatch(
      coreSlice.actions.setAusencias({
        primerFecha: '2025-03-01',
        ultimaFecha: '2025-09-30',
        ausencias: [
          { idAusencia: 1, idPersonal: 2, fechaInicio: '2025-06-18', estado: 'SOLICITADO' },
          { idAusencia: 9, idPersonal: 2 },
        ],
      }),
    );
    servidor.rutas.set('GET /org/ausencias/2/2024-11-15/2026-01-10', [AUSENCIAS[0]]);
    const encontradas = await L.getAusencias('2025-01-15', '2025-11-10');
    expect(servidor.pedidas()).toEqual(['GET /org/ausencias/2/2024-11-15/2026-01-10']);
    const { primerFechaAusencias, ultimaFechaAusencias, ausencias } = store.getState().core;
    expect([primerFechaAusencias, ultimaFechaAusencias]).toEqual(['2024-11-15', '2026-01-10']);
    expect(ausencias.map((a) => [a.idAusencia, a.estado])).toEqual([
      [9, undefined],
      [1, 'CONCEDIDO'],
    ]);
    expect(encontradas.map((a) => a.idAusencia)).toEqual([1]);
  });

  test.each([
    [
      'only the start before the window',
      '2025-02-10',
      '2025-05-01',
      'GET /org/ausencias/2/2024-12-10/2025-03-01',
    ],
    [
      'only the end after the window',
      '2025-09-01',
      '2025-10-31',
      'GET /org/ausencias/2/2025-09-30/2025-12-31',
    ],
  ])('%s: fetched from the new side to the window', async (_caso, desde, hasta, pedida) => {
    store.dispatch(
      coreSlice.actions.setAusencias({ primerFecha: '2025-03-01', ultimaFecha: '2025-09-30', ausencias: [] }),
    );
    servidor.rutas.set(pedida, []);
    await L.getAusencias(desde, hasta);
    await L.getAusencias(desde, hasta);
    expect(servidor.pedidas()).toEqual([pedida]);
  });

  test('a failed fetch gives none and leaves the cache as it was', async () => {
    store.dispatch(
      coreSlice.actions.setAusencias({ primerFecha: '2025-03-01', ultimaFecha: '2025-09-30', ausencias: [] }),
    );
    const antes = store.getState().core;
    expect(await L.getAusencias('2025-01-15', '2025-11-10')).toEqual([]);
    expect(store.getState().core).toBe(antes);
  });

  test.each([
    ['a granted whole-day absence', '2025-08-13', true, true],
    ['a partial one is not whole-day', '2025-06-18', true, false],
    ['a partial one is an absence', '2025-06-18', false, true],
    ['a requested one counts', '2025-06-19', true, true],
    ['a rejected one never does', '2025-06-20', false, false],
    ['no absence', '2025-06-17', false, false],
  ])('esAusencia: %s', async (_caso, fecha, todoElDia, esperado) => {
    expect(await L.esAusencia(fecha, todoElDia)).toBe(esperado);
  });

  test('absences split across vacation years are read again into the cache', async () => {
    servidor.rutas.set('GET /org/ausencias/2/2025-12-22/2026-01-09', [
      ausencia(7, '2025-12-22', '2025-12-31', 'CONCEDIDO'),
      ausencia(8, '2026-01-02', '2026-01-09', 'CONCEDIDO'),
    ]);
    const nueva = ausencia(7, '2025-12-22', '2026-01-09', 'SOLICITADO');
    expect(L.ausenciaRepartida(nueva)).toBe(true);
    expect(L.ausenciaRepartida(nueva, { ...nueva, fechaFin: '2026-01-09' })).toBe(false);
    expect((await L.recargarAusenciasRepartidas(nueva)).map((a) => a.idAusencia)).toEqual([7, 8]);
    expect(store.getState().core.ausencias.map((a) => a.idAusencia)).toEqual([1, 2, 3, 4, 5, 7, 8]);
  });
});

describe('names', () => {
  test('day and month names, absence types and the sum of entry-exit pairs', () => {
    expect(L.getDiaSemanaTexto('2025-06-18')).toBe('Miércoles');
    expect([L.getNombreMes('2025-06-18'), L.getNombreMesPorNumero(13), L.getDiaSemanaTexto(null)]).toEqual([
      'Junio',
      '',
      '',
    ]);
    expect([L.getNombreTipoAusencia(2), L.getNombreTipoAusencia(0), L.getTipoAusencia(99)]).toEqual([
      'Enfermedad',
      '',
      undefined,
    ]);
    const marcas = [{ h: 540 }, { h: 840 }, { h: -1 }, { h: 960 }, { h: 1000 }, { h: 1100 }, { h: 1200 }];
    expect(L.acumularTiempoEntradaSalida(marcas, 'h')).toBe(400);
  });
});
