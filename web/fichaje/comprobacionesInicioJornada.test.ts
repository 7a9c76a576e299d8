import { registrarModulosServidor } from '../pruebas/modulosServidor';
// The start-of-day checks on a fake clock over the recording clock-in server: the automatic clock-in at the
// first start of a working day, the missing-exit question, each at most once a day. The calendar's answers
// (working minutes, holidays, absences) are set per case.
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { getPlatform } from '../boot/plataforma';
import { LocalStorageStore } from '../boot/LocalStorageStore';
import { registrarNavegacion } from '../compartido/navegacion/navegacion';
import { KeloMessageResult } from '../kelo/messagebox/KeloMessageTypes';
import { KeloClock } from '../kelo/util/KeloClock';
import { KeloFormat } from '../kelo/util/KeloFormat';
import { LogicaCalendario } from '../organizacion/LogicaCalendario';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { instalarFetch } from '../pruebas/FetchGrabado';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../pruebas/ServidorFichajeGrabado';
import { AlmacenMemoria } from '../pruebas/sesionSimulador';
import { cargarTextosEs } from '../pruebas/textos';
import { coreSlice } from '../server/store/slices/coreSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { store } from '../server/store/store';
import {
  comprobarCierreFichajeJornadaAnterior,
  comprobarFichajeConPrimerInicio,
  getJornadaSinSalidaDiaAnterior,
} from './comprobacionesInicioJornada';
import { ConfiguracionFichaje } from './entidades/ConfiguracionFichaje';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { LogicaEstadoFichaje as E } from './LogicaEstadoFichaje';

registrarModulosServidor();

const servidor = new ServidorFichajeGrabado();
let caja: CajaMensajesGrabada;
let almacen: AlmacenMemoria;
const abiertas: string[] = [];

/** 2026-03-02 is a Monday. */
const dia = (d: number, horas = 7) => new Date(2026, 2, d, horas);
const fecha = (d: number) => `2026-03-${String(d).padStart(2, '0')}`;
const FEB = (d: number) => `2026-02-${String(d).padStart(2, '0')}`;
const marcas = (...horas: number[]) => horas.map((hora, i) => [hora, i % 2 === 0] as [number, boolean]);
const clave = 'configuracion_fichaje_2';

/** The calendar: working days Monday to Friday; holidays and whole-day absences by date. */
function calendario({
  fiestas = [] as string[],
  ausencias = [] as string[],
  laborables = [1, 2, 3, 4, 5],
} = {}) {
  const leer = (f: unknown) => new Date(String(f).length === 10 ? `${String(f)}T12:00` : (f as Date));
  vi.spyOn(LogicaCalendario, 'getMinutosTrabajoEnFecha').mockImplementation(async (f) =>
    laborables.includes(leer(f).getDay()) ? 480 : 0,
  );
  vi.spyOn(LogicaCalendario, 'esFiesta').mockImplementation(async (f) =>
    fiestas.includes(KeloFormat.formatDate(leer(f), 'yyyy-MM-dd')),
  );
  vi.spyOn(LogicaCalendario, 'esAusencia').mockImplementation(async (f) =>
    ausencias.includes(KeloFormat.formatDate(leer(f), 'yyyy-MM-dd')),
  );
}

async function arrancar(ahora: Date): Promise<void> {
  KeloClock.set(ahora);
  await E.actualziarEstadoFichaje();
}
const entradasCreadas = () => servidor.pedidas().filter((p) => p.startsWith('POST /jornada_detallada'));

beforeAll(async () => {
  cargarTextosEs();
  KeloFormat.setFormat({ locale: 'es-ES' });
  caja = CajaMensajesGrabada.instalar();
  await instalarFetch(servidor.fetch);
  registrarNavegacion({ abrir: async (codigo, estado) => void abiertas.push(`${codigo} ${estado}`) });
});
beforeEach(() => {
  almacen = new AlmacenMemoria();
  getPlatform().storage = new LocalStorageStore(almacen);
  // The record of another person first: the instance of the person asked for is taken afresh.
  ConfiguracionFichaje.getInstance(99);
  prepararUsuarioFichaje({ personal: { fichajeConInicio: true } });
  store.dispatch(sesionSlice.actions.setModoSoporte(false));
  servidor.jornadas.clear();
  servidor.horarioPrevisto = [];
  calendario();
  caja.cajas.length = 0;
  caja.respuestaPregunta = KeloMessageResult.NO;
  abiertas.length = 0;
});
afterEach(() => vi.restoreAllMocks());

describe('the automatic clock-in', () => {
  test('the first start of a working day clocks one entry; a second start that day none', async () => {
    await arrancar(dia(2));
    servidor.pedidas();
    await comprobarFichajeConPrimerInicio();
    expect(entradasCreadas()).toEqual(['POST /jornada_detallada/2026-03-02T07:00:00']);
    expect(JSON.parse(almacen.getItem(clave)!)).toEqual({
      ultimoDiaFichajeAutomatico: fecha(2),
      ultimoDiaCorregirJornada: null,
    });
    servidor.jornadas.clear();
    await arrancar(dia(2, 10));
    await comprobarFichajeConPrimerInicio();
    expect(entradasCreadas()).toEqual([]);
  });

  test('a Saturday clocks nothing, yet counts as tried', async () => {
    await arrancar(dia(7, 9));
    servidor.pedidas();
    await comprobarFichajeConPrimerInicio();
    expect(entradasCreadas()).toEqual([]);
    expect(ConfiguracionFichaje.getInstance(2).ultimoDiaFichajeAutomatico).toBe(fecha(7));
  });

  test('support mode runs neither check and stores nothing', async () => {
    servidor.jornada(fecha(1), { fichas: marcas(480) });
    store.dispatch(sesionSlice.actions.setModoSoporte(true));
    await arrancar(dia(2));
    servidor.pedidas();
    await comprobarFichajeConPrimerInicio();
    await comprobarCierreFichajeJornadaAnterior();
    expect(servidor.pedidas().filter((p) => !p.startsWith('GET'))).toEqual([]);
    expect(caja.cajas).toEqual([]);
    expect(almacen.getItem(clave)).toBeNull();
  });

  test('a day already marked (or a later one) is not tried; a corrupt record is read as empty', async () => {
    almacen.setItem(clave, JSON.stringify({ ultimoDiaFichajeAutomatico: fecha(3) }));
    await arrancar(dia(2));
    servidor.pedidas();
    await comprobarFichajeConPrimerInicio();
    expect(entradasCreadas()).toEqual([]);
    almacen.setItem(clave, '{no es json');
    ConfiguracionFichaje.getInstance(99);
    const aviso = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    await comprobarFichajeConPrimerInicio();
    expect(aviso).toHaveBeenCalledWith('ConfiguracionFichaje: datos corruptos en localStorage');
    expect(entradasCreadas()).toHaveLength(1);
  });

  test('a refused clock-in warns once and is not tried again that day', async () => {
    servidor.fallos.set(
      'POST /jornada_detallada',
      new Response(JSON.stringify({ codigo: 1, mensaje: 'Servidor caído' }), { status: 500 }),
    );
    await arrancar(dia(2));
    await comprobarFichajeConPrimerInicio();
    expect(caja.resumen).toEqual([expect.stringMatching(/^aviso: .*Servidor caído/)]);
    servidor.fallos.clear();
    servidor.pedidas();
    await comprobarFichajeConPrimerInicio();
    expect(entradasCreadas()).toEqual([]);
  });

  // Each case breaks one condition, in the order they are looked at: no later one is asked.
  test.each([
    ['all hold', {}, true, ['minutos', 'fiesta', 'ausencia']],
    ['no clock-in module', { sinModulo: true }, false, []],
    ['no personal settings', { personal: null }, false, []],
    ['a group that keeps registers', { grupo: { esRegistro: true } }, false, []],
    ['clock-in at start off', { personal: { fichajeConInicio: false } }, false, []],
    ['no working minutes today', { laborables: [] }, false, ['minutos']],
    ['a holiday', { fiestas: [fecha(2)] }, false, ['minutos', 'fiesta']],
    ['a whole-day absence', { ausencias: [fecha(2)] }, false, ['minutos', 'fiesta', 'ausencia']],
  ])('getFicharEntrada: %s', async (_caso, c: Record<string, unknown>, esperado, preguntas) => {
    KeloClock.set(dia(2));
    prepararUsuarioFichaje({
      grupo: (c.grupo as Record<string, unknown>) ?? {},
      personal: (c.personal as Record<string, unknown>) ?? { fichajeConInicio: true },
    });
    if (c.personal === null)
      store.dispatch({ type: 'fichaje/setConfiguracionPersonalFichaje', payload: null });
    if (c.sinModulo) store.dispatch(coreSlice.actions.setModulos([]));
    calendario(c as { fiestas?: string[]; ausencias?: string[]; laborables?: number[] });
    expect(await E.getFicharEntrada()).toBe(esperado);
    const nombres = {
      minutos: LogicaCalendario.getMinutosTrabajoEnFecha,
      fiesta: LogicaCalendario.esFiesta,
      ausencia: LogicaCalendario.esAusencia,
    };
    const preguntadas = Object.entries(nombres)
      .filter(([, f]) => vi.mocked(f).mock.calls.length > 0)
      .map(([n]) => n);
    expect(preguntadas).toEqual(preguntas);
  });
});

describe('the missing-exit check', () => {
  const jornadas = (...lista: [string, object][]) =>
    lista.map(([f, datos]) => new JornadaDetallada({ idJornada: 5, fecha: f, esRegistro: false, ...datos }));
  const entrada = { fichas: [{ hora: 480, esEntrada: true }] };
  const completa = {
    fichas: [
      { hora: 480, esEntrada: true },
      { hora: 1020, esEntrada: false },
    ],
  };

  test.each([
    ['Friday left open, the weekend passed over', jornadas([FEB(27), entrada]), FEB(27)],
    [
      'Friday complete: Thursday is not looked at',
      jornadas([FEB(27), completa], [FEB(26), entrada]),
      undefined,
    ],
    ['an open register is not asked about', jornadas([FEB(27), { ...entrada, esRegistro: true }]), undefined],
    ['Friday with no workday decides alone', jornadas([FEB(26), entrada]), undefined],
  ])('on Monday: %s', async (_caso, lista, esperada) => {
    expect((await getJornadaSinSalidaDiaAnterior(lista, dia(2)))?.fecha).toBe(esperada);
  });

  test('the question names the day; yes opens it in the editor, and it is asked once that day', async () => {
    servidor.jornada(FEB(27), { fichas: marcas(480) });
    caja.respuestaPregunta = KeloMessageResult.YES;
    await arrancar(dia(2, 9));
    await comprobarCierreFichajeJornadaAnterior();
    expect(caja.resumen).toEqual([
      'pregunta: No tiene registro de hora de salida de la jornada del viernes, 27 de febrero.\n¿Lo quiere corregir ahora?',
    ]);
    expect(abiertas).toEqual([`detalle_registro_jornada u/2/${FEB(27)}`]);
    await comprobarCierreFichajeJornadaAnterior();
    expect(caja.cajas).toHaveLength(1);
  });

  test('yesterday even but still open on a working day: asked to confirm', async () => {
    servidor.jornada(fecha(2), { estado: 0, fichas: marcas(480, 1020) });
    await arrancar(dia(3, 9));
    await comprobarCierreFichajeJornadaAnterior();
    expect(caja.resumen).toEqual([
      'pregunta: Está pendiente confirmar la jornada de ayer.\n¿Lo quiere corregir ahora?',
    ]);
    expect(abiertas).toEqual([]);
  });

  test('a group that keeps registers is not asked, and nothing is stored', async () => {
    prepararUsuarioFichaje({ grupo: { esRegistro: true } });
    servidor.jornada(FEB(27), { fichas: marcas(480) });
    await arrancar(dia(2, 9));
    await comprobarCierreFichajeJornadaAnterior();
    expect(caja.cajas).toEqual([]);
    expect(almacen.getItem(clave)).toBeNull();
  });
});
