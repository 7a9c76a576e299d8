import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloI18n, translate } from '../../kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { CargadorIdiomas, type CargadorTabla, type TablaMensajes } from './CargadorIdiomas';

const es: TablaMensajes = {
  ADMINISTRAR_X: 'Administrar {0}',
  GUARDAR: 'Guardar',
  SOLO_ES: 'Solo en español',
};
const en: TablaMensajes = { ADMINISTRAR_X: 'Manage {0}', GUARDAR: 'Save', OK: 'OK' };
const ca: TablaMensajes = { GUARDAR: 'Desa' };
const de: TablaMensajes = { GUARDAR: 'Speichern' };

/** A loader that answers when told to, so tests can look at the state while a load is under way. */
function cargaControlada(tabla: TablaMensajes) {
  let terminar: (tabla: TablaMensajes) => void = () => undefined;
  let fallar: (error: Error) => void = () => undefined;
  const cargar = vi.fn<CargadorTabla>(
    () =>
      new Promise<TablaMensajes>((resolve, reject) => {
        terminar = resolve;
        fallar = reject;
      }),
  );
  return { cargar, terminar: () => terminar(tabla), fallar: (e: Error) => fallar(e) };
}

/** The framework's tables, counting what is fetched. */
const marco = () => ({ es: vi.fn(async () => keloMessagesEs), en: vi.fn(async () => keloMessagesEn) });

function nuevoCargador(extra: Record<string, CargadorTabla> = {}, cargadoresMarco = marco()) {
  return new CargadorIdiomas(
    es,
    {
      en: async () => en,
      ca: async () => ca,
      de: async () => de,
      ...extra,
    },
    cargadoresMarco,
  );
}

let errores: unknown[][];
beforeEach(() => {
  errores = [];
  vi.spyOn(console, 'log').mockImplementation((...args: unknown[]) => void errores.push(args));
});
afterEach(() => vi.restoreAllMocks());

describe('CargadorIdiomas', () => {
  test.each([
    ['es', ['es']],
    ['CA', ['ca']],
    ['eu', ['eu']],
    ['en', ['en']],
    ['de', ['en', 'de']],
    ['el', ['en', 'el']],
  ])('languages needed for %s', (idioma, necesarios) => {
    expect(nuevoCargador().getIdiomasNecesarios(idioma)).toEqual(necesarios);
  });

  test('a key missing from the Catalan table shows in Spanish, never in English', async () => {
    const cargador = nuevoCargador();
    await cargador.cargar('ca');
    const { language, messages } = cargador.getTraduccion('ca')!;
    expect(language).toBe('CA');
    expect(messages.GUARDAR).toBe('Desa');
    expect(messages.ADMINISTRAR_X).toBe('Administrar {0}');
    expect(messages.OK).toBe('Aceptar');
  });

  test('German shows English until its table arrives, then German', async () => {
    const aleman = cargaControlada(de);
    const cargador = nuevoCargador({ de: aleman.cargar });
    const carga = cargador.cargar('de');
    expect(cargador.estaCargado('de')).toBe(false);
    await vi.waitFor(() => expect(aleman.cargar).toHaveBeenCalled());
    expect(cargador.getTraduccion('de')!.messages.GUARDAR).toBe('Save');
    aleman.terminar();
    await carga;
    expect(cargador.estaCargado('de')).toBe(true);
    const { messages } = cargador.getTraduccion('de')!;
    expect([messages.GUARDAR, messages.ADMINISTRAR_X, messages.SOLO_ES]).toEqual([
      'Speichern',
      'Manage {0}',
      'Solo en español',
    ]);
  });

  test.each([
    ['es', 'es', 'Cerrar'],
    ['eu', 'es', 'Cerrar'],
    ['en', 'en', 'Close'],
    ['fr', 'en', 'Close'],
  ])('%s fetches the framework table in %s alone, then shows it', async (idioma, tabla, cerrar) => {
    const cargadoresMarco = marco();
    const cargador = nuevoCargador({}, cargadoresMarco);
    expect(cargador.getTraduccion(idioma)!.messages.CLOSE).toBeUndefined();
    expect(cargador.estaCargado(idioma)).toBe(false);
    await Promise.all([cargador.cargar(idioma), cargador.cargar(idioma)]);
    expect(cargador.estaCargado(idioma)).toBe(true);
    expect(cargador.getTraduccion(idioma)!.messages.CLOSE).toBe(cerrar);
    expect([cargadoresMarco.es.mock.calls.length, cargadoresMarco.en.mock.calls.length]).toEqual(
      tabla === 'es' ? [1, 0] : [0, 1],
    );
  });

  test("a language with no table of its own shows English, the framework's and the application's, then Spanish", async () => {
    const cargador = nuevoCargador();
    await cargador.cargar('fr');
    const { messages } = cargador.getTraduccion('fr')!;
    expect([messages.CLOSE, messages.GUARDAR, messages.SOLO_ES]).toEqual([
      'Close',
      'Save',
      'Solo en español',
    ]);
  });

  test('a language without a table of its own waits only for the framework table and shows its fallback', async () => {
    const cargador = nuevoCargador();
    await cargador.cargar('eu');
    expect(cargador.estaCargado('eu')).toBe(true);
    expect(cargador.getTraduccion('eu')!.messages.GUARDAR).toBe('Guardar');
  });

  test('concurrent requests share one load', async () => {
    const ingles = cargaControlada(en);
    const cargador = nuevoCargador({ en: ingles.cargar });
    const cargas = [cargador.cargar('en'), cargador.cargar('de'), cargador.cargarUno('EN')];
    await vi.waitFor(() => expect(ingles.cargar).toHaveBeenCalled());
    ingles.terminar();
    await Promise.all(cargas);
    expect(ingles.cargar).toHaveBeenCalledTimes(1);
  });

  test('a failed load leaves English in place, logs once per attempt and can be retried', async () => {
    let intentos = 0;
    const griego: CargadorTabla = async () => {
      intentos++;
      if (intentos === 1) throw new Error('chunk failed');
      return { GUARDAR: 'Αποθήκευση' };
    };
    const cargador = nuevoCargador({ el: griego });

    await expect(cargador.cargar('el')).resolves.toBeUndefined();
    expect(cargador.estaCargado('el')).toBe(false);
    expect(cargador.getTraduccion('el')!.messages.GUARDAR).toBe('Save');
    expect(errores).toHaveLength(1);
    expect(errores[0][1]).toBe("No se ha podido cargar el idioma 'el': Error: chunk failed");

    await cargador.cargar('el');
    expect(intentos).toBe(2);
    expect(errores).toHaveLength(1);
    expect(cargador.getTraduccion('el')!.messages.GUARDAR).toBe('Αποθήκευση');
  });

  test('registrar stores a table under the lower-case code', () => {
    const cargador = nuevoCargador();
    cargador.registrar('FR', { GUARDAR: 'Enregistrer' });
    expect(cargador.estaCargado('fr')).toBe(false);
    expect(cargador.getTraduccion('fr')!.messages.GUARDAR).toBe('Enregistrer');
  });

  test('an empty code gives no translation', () => {
    expect(nuevoCargador().getTraduccion('')).toBeUndefined();
  });

  test('loaded with the replace flag, no text of the previous language survives', async () => {
    const cargador = nuevoCargador();
    await cargador.cargar('de');
    KeloI18n.loadTranslation({ language: 'XX', messages: { SOLO_XX: 'x' } }, true);
    KeloI18n.loadTranslation(cargador.getTraduccion('es')!, true);
    expect(translate('SOLO_XX')).toBe('SOLO_XX');
    expect(translate('ADMINISTRAR_X', 'usuarios')).toBe('Administrar usuarios');
  });
});
