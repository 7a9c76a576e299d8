import { describe, expect, test } from 'vitest';
import {
  AJUSTES_MOVIMIENTO,
  avisoMovimiento,
  datosMovimiento,
  esExitoCambioMasivo,
  periodoValido,
  type AjustesMovimiento,
} from './movimientoPartes';

const ajustes = (cambios: Partial<AjustesMovimiento>): AjustesMovimiento => ({
  ...AJUSTES_MOVIMIENTO,
  idOrigen: 1,
  idDestino: 2,
  ...cambios,
});

describe('the mass move of entries', () => {
  test.each([
    ['no source', { idOrigen: 0 }, 'ES_NECESARIO_INDICAR_UN_X_DE_ORIGEN'],
    ['no destination', { idDestino: 0 }, 'ES_NECESARIO_INDICAR_UN_X_DE_DESTINO'],
    ['the same source and destination', { idDestino: 1 }, 'EL_X_DE_DESTINO_DEBE_SER_DISTINTO_DEL_DE_ORIGEN'],
    [
      'a period without its end',
      { todasLasFechas: false, desde: '2026-02-02' },
      'NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO',
    ],
    [
      'a period that ends before it starts',
      { todasLasFechas: false, desde: '2026-02-09', hasta: '2026-02-02' },
      'NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO',
    ],
    [
      'some people, none listed',
      { todosLosUsuarios: false },
      'SI_VA_A_MOVER_UNICAMENTE_LOS_PARTES_DE_TIEMPO_DE_ALGUNOS_USUARIOS_DEBE_INDICAR_EN_LA_LISTA_QUE_USUARIOS_SON',
    ],
    [
      'a one-day period of some people',
      {
        todasLasFechas: false,
        desde: '2026-02-02',
        hasta: '2026-02-02',
        todosLosUsuarios: false,
        idsUsuario: [2],
      },
      undefined,
    ],
    ['every entry of everybody', {}, undefined],
  ])('%s: %s', (_caso, cambios, aviso) => {
    expect(avisoMovimiento(ajustes(cambios))).toBe(aviso);
  });

  test('dates left as they are when every entry moves are not sent, nor the people when all move', () => {
    expect(datosMovimiento(ajustes({ desde: '2026-02-02', hasta: '2026-02-08', idsUsuario: [2] }))).toEqual({
      idCCOrigen: 1,
      idCCDestino: 2,
      idsUsuario: [],
      eliminarCC: false,
    });
    expect(
      datosMovimiento(
        ajustes({
          todasLasFechas: false,
          desde: '2026-02-02',
          hasta: '2026-02-08',
          todosLosUsuarios: false,
          idsUsuario: [2, 5],
          eliminarCC: true,
        }),
      ),
    ).toEqual({
      idCCOrigen: 1,
      idCCDestino: 2,
      fechaInicio: '2026-02-02',
      fechaFin: '2026-02-08',
      idsUsuario: [2, 5],
      eliminarCC: true,
    });
  });

  test.each([
    [99, false],
    [100, true],
    [199, true],
    [200, false],
    [206, false],
  ])('answer code %d is a success: %s', (codigo, exito) => {
    expect(esExitoCambioMasivo(codigo)).toBe(exito);
  });

  test('an empty period is valid only when every entry is meant', () => {
    expect(periodoValido({ todasLasFechas: true, desde: '', hasta: '' })).toBe(true);
    expect(periodoValido({ todasLasFechas: false, desde: '', hasta: '' })).toBe(false);
  });
});
