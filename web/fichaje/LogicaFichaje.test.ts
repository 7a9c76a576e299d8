import { registrarModulosServidor } from '../pruebas/modulosServidor';
// @vitest-environment happy-dom
import { render } from 'lit';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { getPlatform } from '../boot/plataforma';
import { KeloClock } from '../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../pruebas/ServidorFichajeGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { organizacionSlice } from '../server/store/slices/organizacionSlice';
import { store } from '../server/store/store';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { LogicaEstadoFichaje as E } from './LogicaEstadoFichaje';
import { LogicaFichaje as F } from './LogicaFichaje';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const servidor = new ServidorFichajeGrabado();
const AYER = '2026-03-01';
const HOY = '2026-03-02';
const RANGO = `GET /jornada_detallada/2/${AYER}/${HOY}`;
const lunesA = (horas: number, minutos = 0) => new Date(2026, 2, 2, horas, minutos);
const horasEnStore = () => E.Fichas.map((f) => `${f.esEntrada ? 'E' : 'S'}${f.hora}`);

beforeAll(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  await instalarFetch(servidor.fetch);
  store.dispatch(
    organizacionSlice.actions.setTiposAusencia([
      { idTipoAusencia: 1, nombre: 'Vacaciones' },
      { idTipoAusencia: 2, nombre: 'Enfermedad', compensaHoras: true },
    ]),
  );
});

beforeEach(() => {
  KeloClock.set(lunesA(9));
  getPlatform().info.type = 'desktop';
  prepararUsuarioFichaje();
  servidor.jornadas.clear();
  servidor.fallos.clear();
  servidor.respuestaJornadas = undefined;
  servidor.pedidas();
});

describe('the quick clock-in', () => {
  test('without a workday it creates the workday with the entry in one request', async () => {
    const ficha = await F.fichajeRapido();
    const [, alta] = servidor.fetch.peticiones;
    expect(servidor.pedidas()).toEqual([RANGO, `POST /jornada_detallada/${HOY}T09:00:00`, RANGO]);
    expect(JSON.parse(alta.body ?? '')).toMatchObject({
      idJornada: 0,
      estado: 0,
      fecha: HOY,
      idPersonal: 2,
      esRegistro: false,
      fichas: [{ hora: -1, esEntrada: true, idJornada: 0 }],
    });
    expect([ficha.hora, ficha.esEntrada, E.Presente, horasEnStore()]).toEqual([540, true, true, ['E540']]);
  });

  test('an exit is added to the workday and the workday is validated', async () => {
    servidor.jornada(HOY, { idJornada: 20, fichas: [[480, true]] });
    KeloClock.set(lunesA(14));
    const ficha = await F.fichajeRapido();
    expect(servidor.pedidas()).toEqual([RANGO, `POST /ficha/${HOY}`, 'POST /validar/1/20', RANGO]);
    expect([ficha.esEntrada, ficha.hora, E.Presente, E.Jornada?.estado]).toEqual([false, 840, false, 1]);
  });

  test('a workday the user had validated is reopened first', async () => {
    servidor.jornada(HOY, {
      idJornada: 20,
      estado: 1,
      fichas: [
        [480, true],
        [840, false],
      ],
    });
    KeloClock.set(lunesA(15));
    await F.fichajeRapido();
    expect(servidor.pedidas()).toEqual([RANGO, 'POST /invalidar/1/20', `POST /ficha/${HOY}`, RANGO]);
    expect(horasEnStore()).toEqual(['E480', 'S840', 'E900']);
  });

  test.each([
    ['validated by a validator', { estado: 2 }, 'La jornada ya ha sido validada.\nOperación cancelada.'],
    ['fully validated', { estado: 10 }, 'La jornada ya ha sido validada.\nOperación cancelada.'],
    [
      'rejected, with its reason',
      { estado: -1, motivoRechazo: 'Falta la salida del martes' },
      'El intento de validación de jornada ha sido rechazado por el supervisor.\nMotivo: Falta la salida del martes.\nCorrija los datos de jornada',
    ],
  ])('a workday %s is refused and nothing is sent', async (_caso, datos, mensaje) => {
    servidor.jornada(HOY, {
      idJornada: 20,
      ...datos,
      fichas: [
        [480, true],
        [840, false],
      ],
    });
    await expect(F.fichajeRapido()).rejects.toMatchObject({ mensaje });
    expect(servidor.pedidas()).toEqual([RANGO]);
  });

  test('clocking only from the desktop application is refused elsewhere, before anything is asked', async () => {
    prepararUsuarioFichaje({ grupo: { soloAppEscritorio: true } });
    getPlatform().info.type = 'web';
    await expect(F.fichajeRapido()).rejects.toMatchObject({
      mensaje: 'Solo se permite fichar desde la aplicación de escritorio.',
    });
    await expect(F.deshacerUltimoFichaje()).rejects.toMatchObject({ codigo: 200 });
    expect(servidor.pedidas()).toEqual([]);
  });

  test('an exit whose validation is refused stays stored, and the store shows it', async () => {
    servidor.jornada(HOY, { idJornada: 20, fichas: [[480, true]] });
    servidor.fallos.set('POST /validar', respuesta(409, { codigo: 207, mensaje: 'Hay fichajes impares' }));
    await expect(F.fichajeRapido()).rejects.toMatchObject({
      mensaje:
        'Jornada guardada correctamente.\nAún no podemos validarla, ya que existen fichajes impares o alguna otra incidencia.\n. Hay fichajes impares',
    });
    expect(servidor.pedidas()).toEqual([RANGO, `POST /ficha/${HOY}`, 'POST /validar/1/20', RANGO]);
    expect([horasEnStore(), E.Presente]).toEqual([['E480', 'S540'], false]);
  });

  test.each([
    [
      'the new workday',
      undefined,
      'POST /jornada_detallada',
      'No se ha podido dar de alta una nueva jornada. No',
    ],
    [
      'the mark',
      [[480, true]] as [number, boolean][],
      'POST /ficha',
      'No se ha podido registrar la ficha. No',
    ],
  ])('a refusal of %s is told with the server’s message', async (_caso, fichas, ruta, mensaje) => {
    if (fichas) servidor.jornada(HOY, { idJornada: 20, fichas });
    servidor.fallos.set(ruta, respuesta(409, { codigo: 207, mensaje: 'No' }));
    await expect(F.fichajeRapido()).rejects.toMatchObject({ codigo: 207, mensaje });
    expect(servidor.pedidas().slice(-1)).toEqual([RANGO]);
  });

  test('a workday of the server that cannot be relied on is refused before any mark is sent', async () => {
    servidor.respuestaJornadas = [{ idJornada: 30, fecha: HOY, idPersonal: 5, fichas: [] }];
    await expect(F.fichajeRapido()).rejects.toMatchObject({
      mensaje: expect.stringMatching(/^El servidor ha devuelto una jornada no válida/),
    });
    expect(servidor.pedidas()).toEqual([RANGO]);
  });

  test('a night shift clocked out after midnight lands on yesterday’s workday', async () => {
    KeloClock.set(lunesA(5, 30));
    servidor.horarioPrevisto = [
      { hora: 1320, esEntrada: true },
      { hora: 1800, esEntrada: false },
    ];
    servidor.jornada(AYER, { idJornada: 40, fichas: [[1320, true]] });
    const ficha = await F.fichajeRapido();
    expect(servidor.pedidas()).toEqual([RANGO, `POST /ficha/${AYER}`, 'POST /validar/1/40', RANGO]);
    expect([ficha.hora, ficha.esEntrada]).toEqual([1770, false]);
    // Clocked out, yesterday's workday is no longer current.
    expect([E.FechaJornadaActual, E.Presente]).toEqual([HOY, false]);
  });
});

describe('undoing the last mark', () => {
  test.each([
    ['no workday', undefined, [RANGO]],
    [
      'an entry: deleted, nothing to validate',
      { fichas: [[480, true, 101]] },
      [RANGO, 'DELETE /ficha/101', RANGO],
    ],
    [
      'an exit of a workday the user validated: reopened, deleted, left open',
      {
        estado: 1,
        fichas: [
          [480, true, 101],
          [840, false, 102],
        ],
      },
      [RANGO, 'POST /invalidar/1/20', 'DELETE /ficha/102', RANGO],
    ],
    [
      'a second entry: deleted, and the workday ending with an exit is validated again',
      {
        fichas: [
          [480, true, 101],
          [840, false, 102],
          [900, true, 103],
        ],
      },
      [RANGO, 'DELETE /ficha/103', 'POST /validar/1/20', RANGO],
    ],
  ])('%s', async (_caso, datos, pedidas) => {
    if (datos) servidor.jornada(HOY, { idJornada: 20, ...datos } as never);
    await F.deshacerUltimoFichaje();
    expect(servidor.pedidas()).toEqual(pedidas);
  });

  test('a workday a validator has acted on is refused with its message, and nothing is sent', async () => {
    servidor.jornada(HOY, {
      idJornada: 20,
      estado: 2,
      fichas: [
        [480, true],
        [840, false],
      ],
    });
    await expect(F.deshacerUltimoFichaje()).rejects.toMatchObject({
      mensaje: 'La jornada ya ha sido validada.\nOperación cancelada.',
    });
    expect(servidor.pedidas()).toEqual([RANGO]);
  });

  test('a deletion the server does not confirm is told', async () => {
    servidor.jornada(HOY, { idJornada: 20, fichas: [[480, true]] });
    servidor.fallos.set('DELETE /ficha', respuesta(200, 'false'));
    await expect(F.deshacerUltimoFichaje()).rejects.toMatchObject({
      mensaje: 'No se ha podido eliminar la ficha',
    });
    expect(horasEnStore()).toEqual(['E480']);
  });
});

describe('the repeat test', () => {
  test('a mark at or after the server’s time is a repetition; any failure is none', async () => {
    servidor.jornada(HOY, { idJornada: 20, fichas: [[600, true]] });
    KeloClock.set(lunesA(9, 58));
    expect(await F.fichaRepetida()).toBe(true);
    KeloClock.set(lunesA(10, 1));
    expect(await F.fichaRepetida()).toBe(false);
    servidor.fallos.set('GET /ficha/plantilla', respuesta(500, { codigo: 205, mensaje: 'No' }));
    KeloClock.set(lunesA(9, 58));
    expect(await F.fichaRepetida()).toBe(false);
  });
});

describe('the workday summary', () => {
  const jornada = (datos: object) =>
    new JornadaDetallada({ idJornada: 20, fecha: HOY, idPersonal: 2, ...datos });
  const marcas = (...lista: [number, boolean][]) => lista.map(([hora, esEntrada]) => ({ hora, esEntrada }));

  test.each([
    ['a split day', marcas([540, true], [840, false], [900, true], [1110, false]), 510],
    ['an open entry is not counted', marcas([540, true], [840, false], [900, true]), 300],
    ['an exit with no open entry before it is skipped', marcas([480, false], [540, true], [600, false]), 60],
    ['two exits close one entry once', marcas([540, true], [600, false], [660, false]), 60],
  ])('%s: worked minutes', (_caso, fichas, minutos) => {
    const resumen = F.geResumentJornada(jornada({ fichas, horasCalendario: 510 }), 1, 0, 1, false);
    expect([resumen.tiempoJornada, resumen.tiempoHorario, resumen.tiempoDiferencia]).toEqual([
      minutos,
      510,
      minutos - 510,
    ]);
  });

  test.each([
    ['no workday', undefined, [false, false, undefined]],
    ['an open workday in own mode', jornada({ estado: 0 }), [true, true, 'icots_estadoPendiente_wf']],
    ['validated in own mode', jornada({ estado: 1 }), [true, true, 'icots_estadoEnviado_wf']],
    [
      'fully validated, not toggled in own mode',
      jornada({ estado: 10 }),
      [true, false, 'icots_estadoValidado'],
    ],
    ['a step under way takes the open icon', jornada({ estado: 4 }), [true, false, 'icots_estadoPendiente']],
    ['an empty day not stored is hidden', jornada({ idJornada: 0 }), [false, true, undefined]],
  ])('%s: shown, toggled and its icon', (_caso, dato, esperado) => {
    const resumen = F.geResumentJornada(dato, 1, 0, 1, false);
    expect([resumen.estadoVisible, resumen.btnEstadoVisible, resumen.imgEstado]).toEqual(esperado);
  });

  test('the incidents of the group the row belongs to go with the summary', () => {
    prepararUsuarioFichaje({ grupo: { esRegistro: true, toleranciaDuracion: 15 } });
    const texto = (idGrupo: number) => {
      const resumen = F.geResumentJornada(
        jornada({ esRegistro: true, horasCalendario: 480, fichas: marcas([540, true], [780, false]) }),
        idGrupo,
        0,
        1,
        false,
      );
      const div = document.createElement('div');
      if (resumen.incidencia) render(resumen.incidencia, div);
      return div.textContent;
    };
    expect(texto(1)).toBe('La duración de la jornada es inferior a la teórica.');
    expect(texto(0)).toBe('');
  });

  test('the state text: the state, a rejection’s reason and the observations', () => {
    const html = (...argumentos: Parameters<typeof F.getTextoEstadoJornada>) => {
      const div = document.createElement('div');
      render(F.getTextoEstadoJornada(...argumentos), div);
      return div.innerHTML.replace(/<!--[^]*?-->/g, '');
    };
    expect(html(true, -1, 'Falta la salida', 'Reunión fuera')).toBe(
      '<b>Estado</b>: Jornada rechazada por supervisor<br><b>Motivo</b>: Falta la salida<br><b>Observaciones</b>: Reunión fuera',
    );
    expect(html(false, 1, 'ignorado', ' ')).toBe('<b>Estado</b>: Pendiente de validar por el supervisor');
    expect(html(true, 10)).toBe('<b>Estado</b>: Jornada validada');
  });

  test.each([
    ['a whole-day absence: nothing to register', { minutos: -1, idTipoAusencia: 1 }, 0],
    ['a partial absence of a type that compensates hours', { minutos: 120, idTipoAusencia: 2 }, 360],
    ['a partial absence of another type', { minutos: 120, idTipoAusencia: 1 }, 480],
  ])('foreseen minutes with %s', (_caso, ausencia, minutos) => {
    expect(F.getMinutosPrevistos(jornada({ horasCalendario: 480, ausencia }))).toBe(minutos);
  });
});

describe('who reviews whose workdays', () => {
  test.each([
    ['the user with clock-in', 2, {}, true],
    ['the user without a group', 2, { personal: { idGrupo: 0 } }, false],
    ['a person of a group the user validates', 6, { validaciones: [{ idGrupo: 3, paso: 1 }] }, true],
    ['a person of another group', 6, { validaciones: [{ idGrupo: 1, paso: 1 }] }, false],
    ['a person without settings', 9, { validaciones: [{ idGrupo: 3, paso: 1 }] }, false],
  ])('%s', (_caso, idPersonal, usuario, esperado) => {
    prepararUsuarioFichaje(usuario);
    store.dispatch({
      type: 'fichaje/setConfiguracionesPersonalFichaje',
      payload: [{ idPersonal: 6, idGrupo: 3 }],
    });
    expect(F.puedeRevisarJornadas(idPersonal)).toBe(esperado);
    store.dispatch({ type: 'core/setModulos', payload: [] });
    expect(F.puedeRevisarJornadas(idPersonal)).toBe(false);
  });
});
