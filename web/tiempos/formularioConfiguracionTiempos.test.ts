import { describe, expect, test } from 'vitest';
import { ConfiguracionTiempos, TipoBloqueo, UsarNS } from './entidades/ConfiguracionTiempos';
import {
  conFechaGlobal,
  conTipoBloqueo,
  formularioDe,
  recogerConfiguracion,
  type FormularioConfiguracion,
} from './formularioConfiguracionTiempos';

const cargada = (cambios: Partial<ConfiguracionTiempos> = {}) =>
  new ConfiguracionTiempos({
    id: 1,
    usarNS: UsarNS.NO,
    formatoNS: null,
    fechaBloqueoGlobal: null,
    fechaPrebloqueo: '2026-01-31',
    prebloquearHistorico: true,
    diaReinicio: 1,
    mesReinicio: 1,
    nombreCentroCoste: 'Proyecto',
    ...cambios,
  } as never);

/** The form of the loaded configuration after `cambiar`. */
function tras(c: ConfiguracionTiempos, cambiar: (f: FormularioConfiguracion) => FormularioConfiguracion) {
  return recogerConfiguracion(c, cambiar(formularioDe(c)));
}

describe('collecting the configuration editor', () => {
  test.each([
    // loaded, switch on at the end, stored
    [UsarNS.SI_CT, false, UsarNS.SI_CT],
    [UsarNS.SI_CT, true, UsarNS.SI],
    [UsarNS.SI, false, UsarNS.NO],
    [UsarNS.SI, true, UsarNS.SI],
    [UsarNS.NO, false, UsarNS.NO],
    [UsarNS.NO, true, UsarNS.SI],
  ])('automatic codes loaded %s with the switch %s are stored as %s', (usarNS, on, esperado) => {
    const c = cargada({ usarNS });
    const recogida = tras(c, (f) => ({ ...f, codigosAutomaticos: on }));
    expect(recogida.usarNS).toBe(esperado);
  });

  test('an untouched form holds no changes, codes per work centre included', () => {
    for (const usarNS of Object.values(UsarNS)) {
      const c = cargada({ usarNS });
      expect(recogerConfiguracion(c, formularioDe(c)).equals(c)).toBe(true);
    }
  });

  test('the code template and the fiscal year are taken only while the codes are on', () => {
    const c = cargada();
    const cambiarPlantilla = (f: FormularioConfiguracion, on: boolean) => ({
      ...f,
      codigosAutomaticos: on,
      valores: new ConfiguracionTiempos().update({
        ...f.valores,
        formatoNS: '{DD}{YY}{0000}',
        mesReinicio: 9,
      }),
    });
    expect(tras(c, (f) => cambiarPlantilla(f, false))).toMatchObject({ formatoNS: '', mesReinicio: 1 });
    expect(tras(c, (f) => cambiarPlantilla(f, true))).toMatchObject({
      formatoNS: '{DD}{YY}{0000}',
      mesReinicio: 9,
    });
    // Turned on without choosing, the first template is stored.
    expect(tras(c, (f) => ({ ...f, codigosAutomaticos: true })).formatoNS).toBe('{DD}{TT}{YY}-{0000}');
  });

  test('the global date is sent only with its switch on, and empty travels as null', () => {
    const c = cargada({ fechaBloqueoGlobal: '2026-01-15' });
    expect(tras(c, (f) => ({ ...f, bloqueoGlobal: false })).obj().fechaBloqueoGlobal).toBeNull();
    expect(tras(c, (f) => f).obj().fechaBloqueoGlobal).toBe('2026-01-15');
  });

  test.each([
    ['2026-02-28', '2026-02-28'],
    ['2026-01-10', '2026-01-31'],
    ['', '2026-01-31'],
  ])('a global date of "%s" leaves the pre-blocking date at %s', (global, prebloqueo) => {
    expect(conFechaGlobal(cargada(), global).fechaPrebloqueo).toBe(prebloqueo);
  });

  test('an automatic-blocking choice takes its own days', () => {
    const c = cargada({ bloquearHistorico: true, tipoBloqueo: TipoBloqueo.FIN_MES, unidadesBloqueo: 5 });
    const recogida = tras(c, (f) => ({ ...f, valores: conTipoBloqueo(f.valores, TipoBloqueo.HOY, 2) }));
    expect(recogida).toMatchObject({ tipoBloqueo: TipoBloqueo.HOY, unidadesBloqueo: 2 });
  });

  test.each([
    [false, '  Obra ', 'Obra'],
    [true, 'Obra', 'Proyecto'],
  ])('with per-language texts %s the noun typed "%s" is stored as "%s"', (multi, escrito, guardado) => {
    const c = cargada({ textosMultiidoma: multi });
    const recogida = tras(c, (f) => ({
      ...f,
      valores: new ConfiguracionTiempos().update({ ...f.valores, nombreCentroCoste: escrito }),
    }));
    expect(recogida.nombreCentroCoste).toBe(guardado);
  });
});
