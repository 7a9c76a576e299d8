import { describe, expect, test } from 'vitest';
import {
  AJUSTES_ETIQUETADO,
  avisoEtiquetado,
  datosEtiquetado,
  type AjustesEtiquetado,
} from './etiquetadoPartes';

const ajustes = (cambios: Partial<AjustesEtiquetado>): AjustesEtiquetado => ({
  ...AJUSTES_ETIQUETADO,
  idCC: 7,
  desde: '2026-02-02',
  hasta: '2026-02-08',
  idEtiqueta: 2,
  ...cambios,
});

describe('the mass tagging of entries', () => {
  test.each([
    ['no cost centre', { idCC: 0 }, ['ES_NECESARIO_INDICAR_UN_X', 'centro']],
    [
      'a period by default, without its dates',
      { desde: '', hasta: '' },
      ['NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO', 'centro'],
    ],
    ['no tag chosen', { idEtiqueta: undefined }, ['ES_NECESARIO_INDICAR_UNA_X', 'etiqueta']],
    ['removing the tag is a choice', { idEtiqueta: 0 }, undefined],
    ['every entry without dates', { todasLasFechas: true, desde: '', hasta: '' }, undefined],
  ])('%s', (_caso, cambios, aviso) => {
    expect(avisoEtiquetado(ajustes(cambios))).toEqual(aviso);
  });

  test('the body carries the dates of a period only, and 0 for every department and person', () => {
    expect(datosEtiquetado(ajustes({}))).toEqual({
      idCC: 7,
      idEtiqueta: 2,
      fechaInicio: '2026-02-02',
      fechaFin: '2026-02-08',
      sinEtiquetar: true,
      idDepartamento: 0,
      idPersonal: 0,
    });
    expect(
      datosEtiquetado(ajustes({ todasLasFechas: true, sinEtiquetar: false, idEtiqueta: 0, idPersonal: 2 })),
    ).toEqual({
      idCC: 7,
      idEtiqueta: 0,
      sinEtiquetar: false,
      idDepartamento: 0,
      idPersonal: 2,
    });
  });
});
