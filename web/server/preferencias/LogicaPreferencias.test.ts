// @vitest-environment happy-dom
import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { getPlatform } from '../../boot/plataforma';
import { KeloAppMode } from '../../kelo/device/KeloAppMode';
import { KeloErgonomics, KeloHandedness, KeloTouchSize } from '../../kelo/device/KeloErgonomics';
import { KeloI18n, translate } from '../../kelo/i18n/KeloI18n';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { KeloPreferences } from '../../kelo/preferences/KeloPreferences';
import { KeloFormat, KeloWeekDay } from '../../kelo/util/KeloFormat';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { IDIOMAS } from './idiomas';
import { LogicaPreferencias as L } from './LogicaPreferencias';
import { instalarStorePruebas } from '../../pruebas/storePruebas';

let fetch: FetchGrabado;
let store: ReturnType<typeof instalarStorePruebas>;

/** The option saves sent, as [code, value]. */
const guardadas = () =>
  fetch.peticiones.map((p: PeticionGrabada) => {
    expect(p.method).toBe('PUT');
    const opcion = JSON.parse(p.body ?? '') as { codigo: string; valor: unknown };
    expect(p.url.endsWith(`/QuorviaWeb/restkelo/core/opcionUsuario/${opcion.codigo}`)).toBe(true);
    return [opcion.codigo, opcion.valor];
  });

const raiz = () => document.documentElement;

beforeAll(async () => {
  fetch = await instalarFetch(new FetchGrabado((p) => respuesta(200, p.body)));
});

beforeEach(() => {
  localStorage.clear();
  for (const nombre of ['language', 'qv_language']) KeloCookie.delete(nombre);
  fetch.peticiones.length = 0;
  CajaMensajesGrabada.instalar();
  store = instalarStorePruebas();
  KeloAppMode.setFixed('desktop');
});

afterEach(() => vi.restoreAllMocks());

describe('changes', () => {
  const p = () => store.estado.preferencias;

  // change, value, option code, the slice field afterwards
  test.each([
    ['cambiarTema', 'DARK', 'QV_ESCRITORIO_TEMA', () => p().tema],
    ['cambiarTamanio', '16px', 'QV_ESCRITORIO_TAMANIO', () => p().tamanio],
    ['cambiarEfectosAnimacion', false, 'EFECTOS_ANIMACION', () => p().efectosAnimacion],
    ['cambiarPrimerDiaSemana', KeloWeekDay.SUNDAY, 'PRIMER_DIA_SEMANA', () => p().locale.primerDiaSemana],
    ['cambiarFormatoTiempo', 'MINUTOS', 'PT_FORMATO_TIEMPO', () => p().tiempos.formato_tiempo],
    ['cambiarVistaTiempos', 'MES', 'PT_TIPO_VISTA', () => p().tiempos.vista],
    ['cambiarVistaFichaje', 'SEMANA', 'FICH_TIPO_VISTA', () => p().fichaje.vista],
    [
      'cambiarActividadesPropuestas',
      'TODAS',
      'PT_ACTIVIDADES_VINCULADAS_A',
      () => p().tiempos.actividad.propuesta,
    ],
    ['cambiarAlarmaActivada', true, 'PT_ALARMA', () => p().tiempos.alarma.activada],
    ['cambiarAlarmaHora', 0, 'PT_ALARMA_HORA', () => p().tiempos.alarma.hora],
    ['cambiarAlarmaMensaje', 'Partes', 'PT_ALARMA_MENSAJE', () => p().tiempos.alarma.mensaje],
    ['cambiarMostrarCliente', false, 'PT_MOSTRAR_CLIENTE', () => p().general.mostrar_cliente],
  ] as const)('%s(%j) saves %s once; the same value again saves nothing', (cambio, valor, codigo, campo) => {
    const cambiar = L[cambio] as (valor: unknown) => boolean;
    expect(cambiar(valor)).toBe(true);
    expect(campo()).toBe(valor);
    expect(cambiar(valor)).toBe(false);
    expect(guardadas()).toEqual([[codigo, valor]]);
  });

  test('switching an option on and off again saves both', () => {
    expect(L.cambiarAlarmaActivada(true)).toBe(true);
    expect(L.cambiarAlarmaActivada(false)).toBe(true);
    expect(L.cambiarEfectosAnimacion(false)).toBe(true);
    expect(L.cambiarEfectosAnimacion(true)).toBe(true);
    expect(guardadas()).toEqual([
      ['PT_ALARMA', true],
      ['PT_ALARMA', false],
      ['EFECTOS_ANIMACION', false],
      ['EFECTOS_ANIMACION', true],
    ]);
  });

  test.each([
    ['cambiarTema', ''],
    ['cambiarTema', undefined],
    ['cambiarTamanio', null],
    ['cambiarAlarmaHora', -1],
    ['cambiarAlarmaHora', 1440],
    ['cambiarAlarmaHora', Number.NaN],
    ['cambiarAlarmaHora', Number.POSITIVE_INFINITY],
    ['cambiarAlarmaMensaje', '   '],
    ['cambiarFormatoTiempo', 'HORAS'], // already the slice's
  ] as const)('%s(%j) changes nothing', (cambio, valor) => {
    expect((L[cambio] as (valor: unknown) => boolean)(valor)).toBe(false);
    expect(store.acciones).toEqual([]);
    expect(fetch.peticiones).toEqual([]);
  });

  test('the reminder message is trimmed; the time takes the last minute of the day', () => {
    expect(L.cambiarAlarmaMensaje('  Rellena los partes \n')).toBe(true);
    expect(L.cambiarAlarmaHora(1439)).toBe(true);
    expect(guardadas()).toEqual([
      ['PT_ALARMA_MENSAJE', 'Rellena los partes'],
      ['PT_ALARMA_HORA', 1439],
    ]);
  });

  test.each(['OBLIGATORIO', 'DESHABILITADO'])(
    'with the client field %s the show-client option stays',
    (uso) => {
      store = instalarStorePruebas(uso);
      expect(L.cambiarMostrarCliente(false)).toBe(false);
      expect(fetch.peticiones).toEqual([]);
    },
  );

  test('in mobile mode theme and size are the mobile options', () => {
    KeloAppMode.setFixed('mobile');
    expect(L.cambiarTema('BRIGHT')).toBe(true);
    expect(L.cambiarTamanio('18px')).toBe(true);
    expect(guardadas()).toEqual([
      ['QV_MOVIL_TEMA', 'BRIGHT'],
      ['QV_MOVIL_TAMANIO', '18px'],
    ]);
    expect(L.getTamanioAplicable('18px')).toBe('18px');
    expect(L.getTamanioAplicable('12px')).toBe(KeloPreferences.getDefaultFontSize());
    KeloAppMode.setFixed('desktop');
    expect(L.getTamanioAplicable('12px')).toBe('12px');
  });

  test('theme and size take effect on the page at once', () => {
    expect(L.cambiarTema('DARK')).toBe(true);
    expect(raiz().getAttribute('data-kelo-theme')).toBe('dark');
    expect(L.cambiarTamanio('16px')).toBe(true);
    expect(raiz().style.fontSize).toBe('16px');
    expect(L.getTamanioActual()).toBe('16px');
  });

  test('a failed save is shown by the REST layer and the change stays', async () => {
    fetch.responder(respuesta(500, { codigo: 300, mensaje: 'Sin permiso' }));
    const cajas = CajaMensajesGrabada.instalar();
    expect(L.cambiarVistaTiempos('MES')).toBe(true);
    await vi.waitFor(() => expect(cajas.resumen).toHaveLength(1));
    expect(cajas.resumen[0]).toContain('Sin permiso');
    expect(store.estado.preferencias.tiempos.vista).toBe('MES');
  });
});

describe('cambiarLocale', () => {
  test('answers once its save has been answered, with the page already in the new locale', async () => {
    let responder!: (r: Response) => void;
    fetch.responder(() => new Promise<Response>((r) => (responder = r)));
    let respondido: boolean | undefined;
    const cambio = L.cambiarLocale('ca_ES').then((r) => (respondido = r));
    await vi.waitFor(() => expect(fetch.peticiones).toHaveLength(1));
    // Everything else the change does can finish meanwhile; the answer still waits for the save.
    await IDIOMAS.cargar('ca');
    await new Promise((r) => setTimeout(r));
    expect(respondido).toBeUndefined();
    responder(respuesta(200, { codigo: 'LOCALE', valor: 'ca_ES' }));
    await cambio;
    expect(respondido).toBe(true);
    expect(guardadas()).toEqual([['LOCALE', 'ca_ES']]);
    expect(store.estado.preferencias.locale).toMatchObject({ idioma: 'ca', pais: 'ES' });
    expect([KeloCookie.get('language'), KeloCookie.get('qv_language')]).toEqual(['ca_ES', 'ca']);
    expect(getPlatform().storage.get(L.CLAVE_LOCALE_LOGIN)).toBe('ca_ES');
    expect(KeloI18n.getLoadedLanguage()).toBe('CA');
    expect(KeloFormat.get().locale).toBe('ca-ES');
  });

  test('a failed save is ignored: the locale still changes', async () => {
    fetch.responder(respuesta(503));
    const cajas = CajaMensajesGrabada.instalar();
    expect(await L.cambiarLocale('de-AT')).toBe(true);
    expect(cajas.resumen).toHaveLength(1);
    expect(store.estado.preferencias.locale).toMatchObject({ idioma: 'de', pais: 'AT' });
  });

  test.each(['', 'es', 'es_', 'es-es', 'ES_ES'])('%j is refused or already in use', async (locale) => {
    expect(await L.cambiarLocale(locale)).toBe(false);
    expect(fetch.peticiones).toEqual([]);
    expect(store.acciones).toEqual([]);
  });
});

describe('aplicarPreferencias', () => {
  test('applies the slice to the framework, keeps it for the next start and writes the locale cookies', async () => {
    Object.assign(store.estado.preferencias, { tema: 'BRIGHT', tamanio: '14px', efectosAnimacion: false });
    Object.assign(store.estado.preferencias.locale, {
      idioma: 'pt',
      pais: 'PT',
      primerDiaSemana: KeloWeekDay.SUNDAY,
    });
    await L.aplicarPreferencias();
    expect(raiz().getAttribute('data-kelo-theme')).toBe('bright');
    expect(raiz().style.fontSize).toBe('14px');
    expect(KeloI18n.getLoadedLanguage()).toBe('PT');
    expect(KeloFormat.get()).toMatchObject({
      locale: 'pt-PT',
      thousandsSeparator: ' ',
      decimalsSeparator: ',',
      firstDayOfWeek: KeloWeekDay.SUNDAY,
    });
    expect(KeloErgonomics.isMotionReduced()).toBe(true);
    expect(KeloPreferences.getSavedPreferences()).toMatchObject({
      theme: 'BRIGHT',
      language: 'pt',
      autoFormat: true,
    });
    expect([KeloCookie.get('language'), KeloCookie.get('qv_language')]).toEqual(['pt_PT', 'en']);
    expect(getPlatform().storage.get(L.CLAVE_LOCALE_LOGIN)).toBe('pt_PT');
  });

  test('an empty theme or size gives the defaults', async () => {
    Object.assign(store.estado.preferencias, { tema: '', tamanio: '' });
    await L.aplicarPreferencias();
    expect(raiz().getAttribute('data-kelo-theme')).toBe('quorvia_classic');
    expect(raiz().style.fontSize).toBe('12px');
  });
});

describe('configurarApp', () => {
  test('first start: the classic theme, 12px and the login locale with its format', async () => {
    getPlatform().storage.set(L.CLAVE_LOCALE_LOGIN, 'de_CH');
    await L.configurarApp();
    expect(raiz().getAttribute('data-kelo-theme')).toBe('quorvia_classic');
    expect(document.getElementById('kelo-theme')?.textContent).toContain('--quorvia-brand: #dd5757');
    expect(raiz().style.fontSize).toBe('12px');
    expect(KeloI18n.getLoadedLanguage()).toBe('DE');
    expect(KeloFormat.get()).toMatchObject({ locale: 'de-CH', thousandsSeparator: '’' });
    // the weekday initials of the framework come from the German abbreviations
    expect(translate('TUESDAY_AB1')).toBe('DI');
    // the store speaks it too until the user's options say otherwise
    expect(store.estado.preferencias.locale).toMatchObject({ idioma: 'de', pais: 'CH' });
  });

  test("saved preferences in another language take the login locale's language and format", async () => {
    KeloPreferences.saveLocalPreferences({
      theme: 'DARK',
      fontSize: '16px',
      language: 'es',
      autoFormat: false,
    });
    getPlatform().storage.set(L.CLAVE_LOCALE_LOGIN, 'en_GB');
    await L.configurarApp();
    expect(raiz().getAttribute('data-kelo-theme')).toBe('dark');
    expect(raiz().style.fontSize).toBe('16px');
    expect(KeloI18n.getLoadedLanguage()).toBe('EN');
    expect(KeloFormat.get().locale).toBe('en-GB');
  });

  test('saved preferences in the same language keep their format unless formats are automatic', async () => {
    const propio = {
      locale: 'es-ES',
      firstDayOfWeek: KeloWeekDay.MONDAY,
      thousandsSeparator: '',
      decimalsSeparator: ',',
      dateFormat: 'd-M-yyyy',
    };
    getPlatform().storage.set(L.CLAVE_LOCALE_LOGIN, 'es_MX');
    KeloPreferences.saveLocalPreferences({ language: 'es', format: propio, autoFormat: false });
    await L.configurarApp();
    expect(KeloFormat.get().dateFormat).toBe('d-M-yyyy');
    KeloPreferences.saveLocalPreferences({ autoFormat: true });
    await L.configurarApp();
    expect(KeloFormat.get()).toMatchObject({ locale: 'es-MX', dateFormat: 'dd/MM/yy' });
  });
});

describe('ergonomics and the locale in use', () => {
  test('the kept ergonomics over the defaults; motion follows the animation option', () => {
    localStorage.setItem(
      L.CLAVE_ERGONOMIA,
      JSON.stringify({ handedness: 'LEFT', reduceMotion: true, otro: 1 }),
    );
    expect(L.getErgonomia()).toMatchObject({
      handedness: KeloHandedness.LEFT,
      touchSize: KeloTouchSize.DEFAULT,
      reduceMotion: false,
    });
    expect(L.getErgonomia()).not.toHaveProperty('otro');
    localStorage.setItem(L.CLAVE_ERGONOMIA, '[no');
    expect(L.getErgonomia().handedness).toBe(KeloHandedness.RIGHT);
  });

  test('cambiarErgonomia keeps everything but the motion setting and applies it', () => {
    L.cambiarErgonomia({ touchSize: KeloTouchSize.LARGE, reduceMotion: true });
    expect(JSON.parse(localStorage.getItem(L.CLAVE_ERGONOMIA)!)).not.toHaveProperty('reduceMotion');
    expect(KeloErgonomics.getTouchSize()).toBe(KeloTouchSize.LARGE);
    expect(raiz().getAttribute('data-kelo-touch-size')).toBe('large');
    expect(L.getErgonomia().touchSize).toBe(KeloTouchSize.LARGE);
  });

  test("the slice's locale, else the locale cookie, else the browser's", () => {
    vi.spyOn(navigator, 'languages', 'get').mockReturnValue(['fr-BE']);
    expect(L.detectarLocaleEnUso()).toBe('es_ES');
    Object.assign(store.estado.preferencias.locale, { idioma: '', pais: '' });
    expect(L.detectarLocaleEnUso()).toBe('fr_BE');
    KeloCookie.set('language', 'it_CH', 90);
    expect(L.detectarLocaleEnUso()).toBe('it_CH');
    expect(L.getCountry()).toBe('CH');
  });
});
