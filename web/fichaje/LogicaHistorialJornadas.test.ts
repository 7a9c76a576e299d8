import { beforeAll, describe, expect, test, vi } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import {
  guardarEstados,
  LogicaHistorialJornadas as H,
  type DialogoGuardado,
} from './LogicaHistorialJornadas';

beforeAll(() => cargarTextosEs());

const marcas = (...horas: number[]) => horas.map((hora, i) => ({ hora, esEntrada: i % 2 === 0 }));
const dia = (fecha: string, datos: object = {}) => new JornadaDetallada({ idPersonal: 2, fecha, ...datos });
const PROPIO = H.estadosConmutables(false);

describe('the route state', () => {
  test.each([
    ['own mode: a date', '20260305', false, { fecha: new Date(2026, 2, 5) }],
    ['validation: date and person', 'v/20260305/17', true, { fecha: new Date(2026, 2, 5), idPersonal: 17 }],
    ['the 30th of February is no date', 'v/20260230/17', true, { idPersonal: 17 }],
    ['a person outside validation mode is ignored', '20260305/17', false, { fecha: new Date(2026, 2, 5) }],
    ['seven digits, a negative id, nothing', 'v/2026035/-4', true, {}],
    ['no state', undefined, true, {}],
  ])('%s', (_caso, estado, modoValidacion, esperado) => {
    expect(H.leerEstadoRuta(estado, modoValidacion)).toEqual(esperado);
  });

  test('written back as read', () => {
    const pivote = new Date(2026, 0, 9);
    expect(H.estadoRuta(false, pivote)).toBe('20260109');
    expect(H.estadoRuta(true, pivote)).toBe('v/20260109');
    expect(H.leerEstadoRuta(H.estadoRuta(true, pivote, 17), true)).toEqual({ fecha: pivote, idPersonal: 17 });
  });
});

describe('the cells of a day', () => {
  const horario = [
    { hora: 540, esEntrada: true },
    { hora: -1, esEntrada: true },
    { hora: 840, esEntrada: false },
  ];
  test.each([
    [
      'stored: its marks in time order, overlapping and late ones kept',
      dia('2026-03-02', { idJornada: 4, fichas: [{ hora: 1500, esEntrada: false }, ...marcas(600, 540)] }),
      true,
      false,
      [540, 600, 1500],
    ],
    [
      'a register group not stored: the schedule with a time',
      dia('2026-03-02', { horarioPrevisto: horario }),
      true,
      false,
      [540, 840],
    ],
    ['the same in validation mode: nothing', dia('2026-03-02', { horarioPrevisto: horario }), true, true, []],
    [
      'a whole-day absence: nothing',
      dia('2026-03-02', {
        horarioPrevisto: horario,
        ausencia: { idAusencia: 3, minutos: -1, fechaInicio: '2026-03-02', fechaFin: '2026-03-02' },
      }),
      true,
      false,
      [],
    ],
    [
      'a clocking group not stored: nothing',
      dia('2026-03-02', { horarioPrevisto: horario }),
      false,
      false,
      [],
    ],
    [
      'a day without schedule nor marks',
      dia('2026-03-02', { horarioPrevisto: null, fichas: null }),
      true,
      false,
      [],
    ],
  ])('%s', (_caso, jornada, esRegistro, modoValidacion, horas) => {
    expect(H.marcasDia(jornada, esRegistro, modoValidacion).map((m) => m.hora)).toEqual(horas);
  });

  test('rows: the fullest day, never fewer than two', () => {
    expect(H.filas([dia('2026-03-02')], false, false)).toBe(2);
    expect(
      H.filas(
        [dia('2026-03-02', { idJornada: 1, fichas: marcas(1, 2, 3) }), dia('2026-03-03')],
        false,
        false,
      ),
    ).toBe(3);
    expect(H.filas([], false, false)).toBe(2);
  });
});

describe('the block toggle', () => {
  const semana = [
    dia('2026-03-02', { idJornada: 1, estado: 1, fichas: marcas(540, 840) }),
    dia('2026-03-03', { horasCalendario: 480 }),
    dia('2026-03-04'),
  ];
  const estados = semana.map((j) => j.estado);
  test.each([
    ['a period that ends tomorrow: hidden', new Date(2026, 2, 5), new Date(2026, 2, 4), undefined],
    ['ended with a day to validate: validate', new Date(2026, 2, 4), new Date(2026, 2, 4), 'validar'],
  ])('%s', (_caso, ultimo, hoy, accion) => {
    expect(H.accionBloque(estados, semana, PROPIO, ultimo, hoy)).toBe(accion);
  });

  test('validating takes the stored day and the one with foreseen work, not the empty one; then it offers to undo', () => {
    const validados = H.aplicarBloque('validar', estados, semana, PROPIO);
    expect(validados).toEqual([1, 1, 0]);
    expect(H.accionBloque(validados, semana, PROPIO, new Date(2026, 2, 4), new Date(2026, 2, 9))).toBe(
      'anular',
    );
    expect(H.aplicarBloque('anular', validados, semana, PROPIO)).toEqual([0, 0, 0]);
  });
});

describe('saving the states', () => {
  const dialogo = (): DialogoGuardado & { avisos: string[]; progresos: number[] } => {
    const d = {
      avisos: [] as string[],
      progresos: [] as number[],
      confirmarAnulacion: vi.fn(async () => true),
      incoherente: vi.fn(async (fecha: string) => void d.avisos.push(fecha)),
      progreso: (p: number) => void d.progresos.push(p),
    };
    return d;
  };
  const servicio = () => ({
    nuevaJornada: vi.fn(async (j: JornadaDetallada) => ({ ...j, idJornada: 90 + Number(j.fecha.slice(-1)) })),
    validarJornadas: vi.fn(async () => [1, 0]),
  });

  test('a stored day with a lone entry warns for its date and sends nothing', async () => {
    const jornadas = [
      dia('2026-03-02', { idJornada: 5, fichas: marcas(480) }),
      dia('2026-03-03', { horasCalendario: 480 }),
    ];
    const d = dialogo();
    const s = servicio();
    expect(await guardarEstados(1, false, jornadas, [1, 1], PROPIO, d, s)).toBe('cancelado');
    expect(d.avisos).toEqual(['2026-03-02']);
    expect(s.nuevaJornada).not.toHaveBeenCalled();
    expect(s.validarJornadas).not.toHaveBeenCalled();
  });

  test('days not stored are created (a register group with its schedule), then one request validates and un-validates', async () => {
    const jornadas = [
      dia('2026-03-02', { idJornada: 5, estado: 0, fichas: marcas(540, 840) }),
      dia('2026-03-03', { horasCalendario: 300, horarioPrevisto: marcas(540, -1, 840) }),
      dia('2026-03-04', { idJornada: 7, estado: 1, fichas: marcas(540, 840) }),
    ];
    const d = dialogo();
    const s = servicio();
    expect(await guardarEstados(1, true, jornadas, [1, 1, 0], PROPIO, d, s)).toBe('guardado');
    expect(d.confirmarAnulacion).toHaveBeenCalledWith(false);
    const [creada] = s.nuevaJornada.mock.calls[0];
    expect([creada.estado, creada.fecha, creada.fichas.map((f) => f.hora)]).toEqual([
      0,
      '2026-03-03',
      [540, 840],
    ]);
    expect(s.validarJornadas).toHaveBeenCalledWith(1, [5, 93], [7], undefined, true);
    expect(d.progresos).toEqual([0, 50, 100]);
  });

  test('un-validating that the user declines sends nothing; no change sends nothing', async () => {
    const jornadas = [dia('2026-03-02', { idJornada: 5, estado: 1, fichas: marcas(540, 840) })];
    const d = dialogo();
    d.confirmarAnulacion = vi.fn(async () => false);
    const s = servicio();
    expect(await guardarEstados(1, false, jornadas, [0], PROPIO, d, s)).toBe('cancelado');
    expect(await guardarEstados(1, false, jornadas, [1], PROPIO, d, s)).toBe('sin_cambios');
    expect(s.validarJornadas).not.toHaveBeenCalled();
  });

  test('a creation without an answer fails the save with its text', async () => {
    const s = servicio();
    s.nuevaJornada = vi.fn(async () => undefined as never);
    const jornadas = [dia('2026-03-03', { horasCalendario: 480 })];
    await expect(guardarEstados(1, false, jornadas, [1], PROPIO, dialogo(), s)).rejects.toThrow(
      'No se ha podido crear la jornada',
    );
    expect(s.validarJornadas).not.toHaveBeenCalled();
  });
});
