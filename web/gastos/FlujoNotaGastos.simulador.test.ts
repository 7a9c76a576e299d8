import { registrarModulosServidor } from '../pruebas/modulosServidor';
// The approval flow against the service simulator: for each state of a note, each party and each change
// they might ask for, the client's buttons and the server's rules must agree (a change is offered exactly
// when the server takes it, and leads to the state the server answers); then the undo window of an
// authorisation, counted by the client and checked by the server. The note is ana's "Congreso de
// ingeniería civil en Bilbao" (numbered, with lines), placed in each state by the simulator's control;
// javier validates her notes, the administrator authorises, lucia settles and sergio has no step.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { abrirSesionSimulador, controlSimulador, usarSimuladorEn } from '../pruebas/sesionSimulador';
import { iniciarSimulador, RELOJ_SIMULADOR, type Simulador } from '../pruebas/simulador';
import { cargarTextosEs } from '../pruebas/textos';
import type { EstadoNotaGastos } from './entidades/NotaGastos';
import { NotaGastos } from './entidades/NotaGastos';
import { ResponsablesNotaGastos } from './entidades/ResponsablesNotaGastos';
import { botonesFlujo, cambiarEstadoNota, INTERVALO_DESHACER_MS, VentanaDeshacer } from './FlujoNotaGastos';
import { ServicioNotaGastos as S } from './ServicioNotaGastos';

registrarModulosServidor();

const NOTA = 2;
const PARTES = {
  empleado: { email: 'ana@demo.test', id: 2 },
  validador: { email: 'javier.ruiz@demo.test', id: 4 },
  autorizador: { email: 'admin@demo.test', id: 1 },
  liquidador: { email: 'lucia.fernandez@demo.test', id: 5 },
  ajeno: { email: 'sergio.moreno@demo.test', id: 8 },
} as const;
type Parte = keyof typeof PARTES;

let sim: Simulador;

beforeAll(async () => {
  sim = await iniciarSimulador();
  usarSimuladorEn(sim.url);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
});

afterAll(() => sim?.close());

beforeEach(async () => {
  await controlSimulador('/reiniciar', {});
  await controlSimulador('/reloj', { instante: RELOJ_SIMULADOR });
});

/** Places the note in a state, as the step that led there was just taken by its party. */
async function colocar(estado: EstadoNotaGastos) {
  const sellos: Record<string, object> = {
    AUTORIZADO: { idPersonalValidacion: 4, idPersonalAutorizacion: 1 },
    LIQUIDADO: { idPersonalValidacion: 4, idPersonalAutorizacion: 1, idPersonalLiquidacion: 5 },
  };
  await controlSimulador('/gastos/nota', { idNotaGastos: NOTA, estado, ...sellos[estado] });
}

/** The note and its resolved people as the party reads them (nothing for who may not read it). */
async function leer(parte: Parte) {
  await abrirSesionSimulador(PARTES[parte].email);
  const notas = await S.getNotasGastos(
    { idPersonal: 0, estados: [], idCentroTrabajo: 0, soloSiAccionRequerida: false },
    undefined,
    true,
  );
  const datos = notas?.find((n) => n.idNotaGastos === NOTA);
  const responsables = datos ? await S.getResponsablesNotaGastos(NOTA, undefined, true) : undefined;
  return {
    nota: new NotaGastos(datos ?? { idNotaGastos: NOTA, estado: 'DESCONOCIDO' }),
    responsables: responsables ? new ResponsablesNotaGastos(responsables) : null,
  };
}

/** The server's answer to the change: the state it leaves, or its refusal code. */
async function pedir(destino: EstadoNotaGastos): Promise<string | number> {
  try {
    return (await S.setEstadoNotaGastos(NOTA, destino, 'Motivo de prueba', undefined, true))!.estado!;
  } catch (error) {
    return (error as { codigo: number }).codigo;
  }
}

/** Only the one who authorised or settled has an undo window open on their screen. */
const hizoElPaso = (estado: string, parte: Parte) =>
  (estado === 'AUTORIZADO' && parte === 'autorizador') || (estado === 'LIQUIDADO' && parte === 'liquidador');

// [state, party, change asked for, taken, within the undo window of the one who made the last step]
const CASOS: [EstadoNotaGastos, Parte, EstadoNotaGastos, boolean, boolean?][] = [
  ['BORRADOR', 'empleado', 'ENVIADO', true],
  ['BORRADOR', 'empleado', 'BORRADO', true],
  ['BORRADOR', 'validador', 'ENVIADO', false],
  ['BORRADOR', 'ajeno', 'BORRADO', false],
  ['ENVIADO', 'validador', 'VALIDADO', true],
  ['ENVIADO', 'validador', 'RECHAZADA_VALIDACION', true],
  ['ENVIADO', 'autorizador', 'VALIDADO', false],
  ['ENVIADO', 'liquidador', 'RECHAZADA_VALIDACION', false],
  ['ENVIADO', 'empleado', 'VALIDADO', false],
  ['ENVIADO', 'empleado', 'BORRADOR', false],
  ['ENVIADO', 'ajeno', 'VALIDADO', false],
  ['VALIDADO', 'autorizador', 'AUTORIZADO', true],
  ['VALIDADO', 'autorizador', 'RECHAZADA_AUTORIZACION', true],
  ['VALIDADO', 'liquidador', 'AUTORIZADO', false],
  ['VALIDADO', 'validador', 'AUTORIZADO', false],
  ['VALIDADO', 'validador', 'ENVIADO', false],
  ['AUTORIZADO', 'liquidador', 'LIQUIDADO', true],
  ['AUTORIZADO', 'autorizador', 'VALIDADO', true, true],
  ['AUTORIZADO', 'autorizador', 'VALIDADO', false, false],
  ['AUTORIZADO', 'liquidador', 'VALIDADO', false, true],
  ['AUTORIZADO', 'autorizador', 'LIQUIDADO', false],
  ['AUTORIZADO', 'empleado', 'RECIBIDO', false],
  ['LIQUIDADO', 'empleado', 'RECIBIDO', true],
  ['LIQUIDADO', 'liquidador', 'AUTORIZADO', true, true],
  ['LIQUIDADO', 'liquidador', 'AUTORIZADO', false, false],
  ['LIQUIDADO', 'ajeno', 'RECIBIDO', false],
  ['LIQUIDADO', 'autorizador', 'AUTORIZADO', false, true],
  ['RECHAZADA_VALIDACION', 'empleado', 'BORRADOR', true],
  ['RECHAZADA_VALIDACION', 'validador', 'BORRADOR', false],
  ['RECHAZADA_AUTORIZACION', 'empleado', 'BORRADOR', true],
  ['RECHAZADA_AUTORIZACION', 'autorizador', 'VALIDADO', false],
  ['BORRADO', 'empleado', 'BORRADOR', true],
  ['BORRADO', 'autorizador', 'BORRADOR', false],
  ['RECIBIDO', 'empleado', 'LIQUIDADO', false],
  ['RECIBIDO', 'liquidador', 'AUTORIZADO', false, true],
];

describe('who may take each step, on the client and on the server', () => {
  test.each(CASOS)('%s, %s asks for %s: %s', async (estado, parte, destino, tomado, enVentana = false) => {
    await colocar(estado);
    if (!enVentana) await controlSimulador('/reloj', { avanzarMs: 31_000 });
    const { nota, responsables } = await leer(parte);
    const botones = botonesFlujo({
      nota,
      administrador: parte !== 'empleado',
      idUsuario: PARTES[parte].id,
      responsables,
      segundosDeshacer: enVentana && hizoElPaso(estado, parte) ? 12 : 0,
    });
    const ofrecido = [botones.avance, botones.retroceso].some(
      (b) => b.visibilidad === 'habilitado' && b.destino === destino,
    );
    expect(ofrecido).toBe(tomado);
    // Who may not read the note is refused for want of rights; the rest by the chain's rules.
    expect(await pedir(destino)).toBe(tomado ? destino : parte === 'ajeno' ? 201 : 207);
  });
});

describe('the undo window of an authorisation', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] });
  });
  afterEach(() => {
    vi.useRealTimers();
  });

  /** The administrator authorises the note; the answer and the open window. */
  async function autorizar() {
    await colocar('VALIDADO');
    const { nota, responsables } = await leer('autorizador');
    const ventana = new VentanaDeshacer();
    const autorizada = await cambiarEstadoNota(nota, 'AUTORIZADO', null, ventana);
    const deshacer = () =>
      botonesFlujo({
        nota: autorizada,
        administrador: true,
        idUsuario: 1,
        responsables,
        segundosDeshacer: ventana.segundosPara(NOTA),
      }).retroceso;
    /** Both clocks move on. */
    const pasar = async (segundos: number) => {
      vi.advanceTimersByTime(segundos * INTERVALO_DESHACER_MS);
      await controlSimulador('/reloj', { avanzarMs: segundos * 1000 });
    };
    return { autorizada, ventana, deshacer, pasar };
  }

  test('pressed at 12 seconds left, the note goes back to VALIDADO and the window closes', async () => {
    const { autorizada, ventana, deshacer, pasar } = await autorizar();
    expect([autorizada.estado, autorizada.idPersonalAutorizacion]).toEqual(['AUTORIZADO', 1]);
    expect(deshacer()).toMatchObject({ visibilidad: 'habilitado', texto: 'DESHACER', segundos: 30 });
    await pasar(18);
    expect(deshacer()).toMatchObject({ visibilidad: 'habilitado', segundos: 12, destino: 'VALIDADO' });
    const deshecha = await cambiarEstadoNota(autorizada, 'VALIDADO', null, ventana);
    expect([deshecha.estado, deshecha.idPersonalAutorizacion, ventana.segundosPara(NOTA)]).toEqual([
      'VALIDADO',
      0,
      0,
    ]);
  });

  test('it counts 30 down to 1 and then is disabled; the server refuses the undo once the time is past', async () => {
    const { ventana, deshacer, pasar } = await autorizar();
    const vistos: number[] = [];
    for (let i = 0; i < 30; i++) {
      vistos.push(ventana.segundosPara(NOTA));
      await pasar(1);
    }
    expect(vistos).toEqual(Array.from({ length: 30 }, (_, i) => 30 - i));
    expect(deshacer()).toMatchObject({ visibilidad: 'deshabilitado' });
    expect(deshacer().segundos).toBeUndefined();
    await pasar(1);
    expect(await pedir('VALIDADO')).toBe(207);
  });

  test('a refused change leaves the note where the server has it and opens no window', async () => {
    await colocar('VALIDADO');
    const { nota } = await leer('liquidador');
    const ventana = new VentanaDeshacer();
    await expect(cambiarEstadoNota(nota, 'AUTORIZADO', null, ventana)).rejects.toMatchObject({ codigo: 207 });
    expect(ventana.segundosPara(NOTA)).toBe(0);
  });
});
