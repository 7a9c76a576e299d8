import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../kelo/util/KeloClock';
import { KeloFormat } from '../kelo/util/KeloFormat';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { instalarFetch } from '../pruebas/FetchGrabado';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../pruebas/ServidorFichajeGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { estadoFichajeSlice, store } from '../server/store/store';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { LogicaEstadoFichaje as E } from './LogicaEstadoFichaje';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const servidor = new ServidorFichajeGrabado();
/** Monday 2 March 2026 at a local time. */
const lunesA = (horas: number, minutos = 0) => new Date(2026, 2, 2, horas, minutos);
const AYER = '2026-03-01';
const HOY = '2026-03-02';
const RANGO = `GET /jornada_detallada/2/${AYER}/${HOY}`;

const previsto = (...horas: number[]) => horas.map((hora, i) => ({ hora, esEntrada: i % 2 === 0 }));
const jornada = (datos: object) => new JornadaDetallada({ idPersonal: 2, ...datos });
const marcas = (...horas: number[]) => horas.map((hora, i) => ({ hora, esEntrada: i % 2 === 0 }));
/** Yesterday's night shift, clocked in at 22:00 and not out. */
const nocheAbierta = { idJornada: 7, fecha: AYER, estado: 0, fichas: marcas(1320) };
const hoyVacio = { idJornada: 0, fecha: HOY, horarioPrevisto: previsto(540, 840) };

beforeAll(async () => {
  cargarTextosEs();
  KeloFormat.setFormat({ locale: 'es-ES' });
  CajaMensajesGrabada.instalar();
  await instalarFetch(servidor.fetch);
});

beforeEach(() => {
  KeloClock.set(lunesA(9));
  prepararUsuarioFichaje();
  servidor.jornadas.clear();
  servidor.respuestaJornadas = undefined;
  servidor.horarioPrevisto = previsto(540, 840, 900, 1110);
  servidor.pedidas();
});

describe('the change of day', () => {
  test.each([
    ['entries at 07:30 and 15:00: 04:30', previsto(450, 810, 900, 1140), 270],
    ['an entry at 01:00: midnight', previsto(60, 300), 0],
    ['an entry without time is not the first: 05:00', previsto(-1, 480, 900), 300],
    ['no schedule: 06:00', [], 360],
  ])('%s', (_caso, horarioPrevisto, minuto) => {
    expect(E.getHoraCambioJornada(jornada({ horarioPrevisto }))).toBe(minuto);
  });

  test('no workday: 06:00', () => {
    expect(E.getHoraCambioJornada(undefined)).toBe(360);
  });

  // Each case breaks one of the six conditions of the open night shift; the first keeps them all.
  test.each([
    ['all conditions hold', {}, true],
    ['a group that keeps registers', { grupo: { esRegistro: true } }, false],
    ['no group at all', { sinGrupo: true }, false],
    ["yesterday's workday not stored", { ayer: { idJornada: 0 } }, false],
    ["yesterday's workday is a register", { ayer: { esRegistro: true } }, false],
    ["yesterday's workday validated by the user", { ayer: { estado: 1 } }, false],
    ['yesterday clocked out', { ayer: { fichas: marcas(1320, 1740) } }, false],
    ['today already has a mark', { hoy: { idJornada: 8, fichas: marcas(300) } }, false],
    ['today stored without marks', { hoy: { idJornada: 8 } }, true],
    ['the change-of-day minute has come (06:00 against 06:00)', { ahora: lunesA(6) }, false],
    ['a minute before it', { ahora: lunesA(5, 59) }, true],
  ])('%s', (_caso, cambio: Record<string, unknown>, esperado) => {
    prepararUsuarioFichaje({ grupo: (cambio.grupo as Record<string, unknown>) ?? {} });
    if (cambio.sinGrupo) store.dispatch({ type: 'fichaje/setConfiguracionGrupoFichaje', payload: null });
    const ayer = jornada({ ...nocheAbierta, ...(cambio.ayer as object) });
    const hoy = jornada({ ...hoyVacio, ...(cambio.hoy as object) });
    expect(E.jornadaDeAyerEnCurso(ayer, hoy, (cambio.ahora as Date) ?? lunesA(5))).toBe(esperado);
  });
});

describe('the current workday in the store', () => {
  test.each([
    ['at 05:00 the open night shift is current', lunesA(5), AYER, true, 1740],
    ['at 06:00 today is', lunesA(6), HOY, false, 360],
  ])('%s', async (_caso, ahora, fecha, presente, horaActual) => {
    KeloClock.set(ahora);
    servidor.jornada(AYER, { ...nocheAbierta, fichas: [[1320, true]] });
    await E.actualziarEstadoFichaje();
    expect(servidor.pedidas()).toEqual([RANGO]);
    expect([E.FechaJornadaActual, E.Presente, E.HoraActualEnJornada, E.JornadaActualEsDeAyer]).toEqual([
      fecha,
      presente,
      horaActual,
      fecha === AYER,
    ]);
    expect(E.horaCambioJornada).toBe(360);
  });

  test('marks come sorted by minute, and the user is present after a last entry', async () => {
    servidor.jornada(HOY, {
      idJornada: 9,
      fichas: [
        [840, false],
        [900, true],
        [540, true],
      ],
    });
    await E.actualziarEstadoFichaje();
    expect(E.Fichas.map((f) => f.hora)).toEqual([540, 840, 900]);
    expect(store.getState().estadoFichaje.jornada?.idJornada).toBe(9);
    expect([E.Presente, E.Estado, E.DeshacerFichajeVisible]).toEqual([true, 'Presente', true]);
  });

  test('a date the server leaves out is an empty workday of that date', async () => {
    servidor.respuestaJornadas = [];
    await E.actualziarEstadoFichaje();
    expect(store.getState().estadoFichaje).toMatchObject({
      fechaJornadaActual: HOY,
      presente: false,
      fichas: [],
      jornada: expect.objectContaining({ idJornada: 0, fecha: HOY, idPersonal: 2 }),
    });
  });

  const deHoy = (datos: object) => [
    { idJornada: 0, fecha: AYER, idPersonal: 2 },
    { fecha: HOY, idPersonal: 2, ...datos },
  ];
  test.each([
    ['an answer that is not a list', { idJornada: 3 }],
    ['a workday without date', [{ idJornada: 3, idPersonal: 2, fichas: [] }]],
    ['a date that is no date', deHoy({ idJornada: 3, fecha: '2026-02-30x' })],
    ['the same date twice', [...deHoy({ idJornada: 3 }), { idJornada: 4, fecha: HOY, idPersonal: 2 }]],
    ["another person's workday", deHoy({ idJornada: 3, idPersonal: 5 })],
    ['an unknown state', deHoy({ idJornada: 3, estado: 42 })],
    ['a state that is no number', deHoy({ idJornada: 3, estado: 'VALIDADA' })],
    [
      'a mark without a minute',
      deHoy({ idJornada: 3, fichas: [{ idFicha: 1, hora: 'x', esEntrada: true }] }),
    ],
    [
      'a mark past the second day',
      deHoy({ idJornada: 3, fichas: [{ idFicha: 1, hora: 2880, esEntrada: true }] }),
    ],
    [
      'a mark of another workday',
      deHoy({ idJornada: 3, fichas: [{ idFicha: 1, idJornada: 4, hora: 540, esEntrada: true }] }),
    ],
  ])('%s is refused and the store is left as it was', async (_caso, answer) => {
    servidor.jornada(HOY, { idJornada: 9, fichas: [[540, true]] });
    await E.actualziarEstadoFichaje();
    const antes = store.getState().estadoFichaje;
    servidor.respuestaJornadas = answer;
    await expect(E.actualziarEstadoFichaje()).rejects.toMatchObject({
      codigo: 200,
      mensaje: expect.stringMatching(/^El servidor ha devuelto una jornada no válida: /),
    });
    expect(store.getState().estadoFichaje).toBe(antes);
  });

  test('without the clock-in module nothing is asked', async () => {
    store.dispatch({ type: 'core/setModulos', payload: [] });
    await E.actualziarEstadoFichaje();
    expect(servidor.pedidas()).toEqual([]);
  });

  test('a state read yesterday, or yesterday current past the change of day, is stale', async () => {
    KeloClock.set(lunesA(5));
    servidor.jornada(AYER, { ...nocheAbierta, fichas: [[1320, true]] });
    await E.actualziarEstadoFichaje();
    expect([E.EstadoCaducado, E.tocaComprobarInicioJornada(true)]).toEqual([false, false]);
    KeloClock.set(lunesA(6, 30));
    expect(E.EstadoCaducado).toBe(true);
    await E.comprobarInicioJornada();
    expect([E.FechaJornadaActual, E.EstadoCaducado, E.tocaComprobarInicioJornada()]).toEqual([
      HOY,
      false,
      true,
    ]);
    KeloClock.set(new Date(2026, 2, 3, 0, 10));
    expect(E.EstadoCaducado).toBe(true);
  });

  test('a change of yesterday or later may change the current workday', () => {
    expect([E.afectaAlEstado(AYER), E.afectaAlEstado('2026-02-28'), E.afectaAlEstado('2026-03-05')]).toEqual([
      true,
      false,
      true,
    ]);
  });
});

describe('the clock button', () => {
  const estado = (presente: boolean, fechaJornadaActual = HOY, fichas = marcas(540)) => {
    const a = estadoFichajeSlice.actions;
    store.dispatch(a.setPresente(presente));
    store.dispatch(a.setFichas(fichas.map((f, i) => ({ idFicha: i + 1, ...f }))));
    store.dispatch(a.setFechaJornada(fechaJornadaActual));
  };

  test('present on yesterday’s night shift, and absent today', () => {
    estado(true, AYER);
    expect([
      E.TextoSiguienteAccionRapida,
      E.TextoSiguienteAccion,
      E.TextoDeshacerAccion,
      E.ImgSiguienteAccion,
    ]).toEqual([
      'Salida · Domingo, 1 de marzo',
      'Salir y editar...',
      'Deshacer último fichaje de Entrar',
      'icots_salida',
    ]);
    estado(false, HOY, []);
    expect([E.TextoSiguienteAccionRapida, E.ToolTipSiguienteAccionRapida, E.DeshacerFichajeVisible]).toEqual([
      'Entrar',
      'Fichar entrada ahora sin dar más detalles',
      false,
    ]);
  });

  test.each([
    ['a clocking user', {}, 'icots_entrada', [true, true, true, false]],
    ['a register group', { grupo: { esRegistro: true } }, 'icots_historial', [false, false, true, false]],
    [
      'a validator without clock-in',
      { personal: { idGrupo: 0 }, validaciones: [{ idGrupo: 1, paso: 1 }] },
      'icots_validar',
      [false, false, false, true],
    ],
  ])('%s', (_caso, usuario, icono, visibles) => {
    prepararUsuarioFichaje(usuario);
    estado(false);
    expect(E.ImgSiguienteAccion).toBe(icono);
    expect([
      E.OpcionesFichajePresencialVisible,
      E.DeshacerFichajeVisible,
      E.VerHistorialVisible,
      E.OpcionValidacionVisible,
    ]).toEqual(visibles);
  });
});
