import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { Ausencia } from '../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../server/registros/organizacion/EstadoAusencia';
import { TipoAusencia } from '../server/registros/organizacion/TipoAusencia';
import {
  DuracionAusencia,
  PeriodoAusencias,
  camposDe,
  comprobarCampos,
  construirAusencia,
  estadoTrasCambio,
  motivoNoEditable,
  preguntaConflicto,
  rangoPeriodo,
  type CamposAusencia,
} from './LogicaAusencias';

beforeAll(cargarTextosEs);

const VACACIONES = new TipoAusencia({
  idTipoAusencia: 1,
  descuentaVacaciones: true,
  necesitaAprovacion: true,
});
const ENFERMEDAD = new TipoAusencia({ idTipoAusencia: 2 });
const GESTIONES = new TipoAusencia({ idTipoAusencia: 7, necesitaAprovacion: true });

const campos = (c: Partial<CamposAusencia>): CamposAusencia => ({
  idTipoAusencia: 1,
  duracion: DuracionAusencia.UN_DIA,
  fechaInicio: '2026-03-09',
  fechaFin: '',
  horas: 0,
  comentario: '',
  ...c,
});

describe('the record the form gives', () => {
  test.each([
    [
      'one day ends on its start',
      { duracion: DuracionAusencia.UN_DIA, fechaFin: '2026-03-20' },
      ['2026-03-09', '2026-03-09', false, -1],
    ],
    [
      'several days end on their end',
      { duracion: DuracionAusencia.VARIOS_DIAS, fechaFin: '2026-03-13' },
      ['2026-03-09', '2026-03-13', false, -1],
    ],
    [
      'several days without an end run open-ended',
      { duracion: DuracionAusencia.VARIOS_DIAS },
      ['2026-03-09', null, true, -1],
    ],
    [
      'a fraction of 1.5 hours is 90 minutes on one day',
      { duracion: DuracionAusencia.FRACCION, horas: 1.5 },
      ['2026-03-09', '2026-03-09', false, 90],
    ],
    [
      'hours are rounded to whole minutes',
      { duracion: DuracionAusencia.FRACCION, horas: 0.7 },
      ['2026-03-09', '2026-03-09', false, 42],
    ],
    [
      'no start gives no dates',
      { fechaInicio: '', duracion: DuracionAusencia.VARIOS_DIAS },
      [null, null, false, -1],
    ],
  ] as const)('%s', (_caso, c, [inicio, fin, indefinida, minutos]) => {
    const a = construirAusencia(new Ausencia({ idAusencia: 4, estado: EstadoAusencia.RECHAZADO }), campos(c));
    expect([a.fechaInicio, a.fechaFin, a.fechaFinIndefinida, a.minutos]).toEqual([
      inicio,
      fin,
      indefinida,
      minutos,
    ]);
    // What the form does not set is kept from the selected absence.
    expect([a.idAusencia, a.estado]).toEqual([4, EstadoAusencia.RECHAZADO]);
  });

  test('a stored absence fills the form back as it was given', () => {
    for (const c of [
      campos({ duracion: DuracionAusencia.VARIOS_DIAS, fechaFin: '2026-03-13' }),
      campos({ duracion: DuracionAusencia.FRACCION, horas: 2.5, idTipoAusencia: 7 }),
      campos({ duracion: DuracionAusencia.VARIOS_DIAS, idTipoAusencia: 2 }),
      campos({}),
    ])
      expect(camposDe(construirAusencia(new Ausencia(), c))).toEqual(c);
  });
});

describe('what keeps the form from being saved', () => {
  test.each([
    ['no type', campos({}), undefined, ['EL_CAMPO_X_ES_OBLIGATORIO', 'Tipo de ausencia']],
    ['no start', campos({ fechaInicio: '' }), VACACIONES, ['EL_CAMPO_X_ES_OBLIGATORIO', 'Fecha inicio']],
    [
      'an open-ended vacation',
      campos({ duracion: DuracionAusencia.VARIOS_DIAS }),
      VACACIONES,
      ['EL_CAMPO_X_ES_OBLIGATORIO', 'Fecha fin'],
    ],
    [
      'a fraction of no hours',
      campos({ duracion: DuracionAusencia.FRACCION }),
      GESTIONES,
      ['INDIQUE_LAS_HORAS_DE_LA_FRACCION_DE_JORNADA'],
    ],
    [
      'a fraction that rounds to no minutes',
      campos({ duracion: DuracionAusencia.FRACCION, horas: 0.004 }),
      GESTIONES,
      ['INDIQUE_LAS_HORAS_DE_LA_FRACCION_DE_JORNADA'],
    ],
    ['an open-ended illness', campos({ duracion: DuracionAusencia.VARIOS_DIAS }), ENFERMEDAD, undefined],
    [
      'a fraction with hours',
      campos({ duracion: DuracionAusencia.FRACCION, horas: 1 }),
      GESTIONES,
      undefined,
    ],
  ] as const)('%s', (_caso, c, tipo, esperado) => {
    const aviso = comprobarCampos(c, tipo);
    expect(aviso ? [aviso.clave, ...aviso.valores] : undefined).toEqual(esperado);
  });
});

describe('editing and the state after a change', () => {
  const de = (estado: EstadoAusencia) => new Ausencia({ idAusencia: 3, estado });
  const deshabilitado = new TipoAusencia({ ...ENFERMEDAD, habilitado: false });

  test.each([
    [
      'a granted request, by its owner',
      de(EstadoAusencia.CONCEDIDO),
      VACACIONES,
      false,
      'NO_SE_PERMITE_EDITAR_AUSENCIAS_YA_AUTORIZADAS',
    ],
    ['a granted request, by an administrator', de(EstadoAusencia.CONCEDIDO), VACACIONES, true, undefined],
    ['a pending request, by its owner', de(EstadoAusencia.SOLICITADO), VACACIONES, false, undefined],
    ['a granted absence that needs no approval', de(EstadoAusencia.CONCEDIDO), ENFERMEDAD, false, undefined],
    [
      'an absence of a disabled type, even by an administrator',
      de(EstadoAusencia.CONCEDIDO),
      deshabilitado,
      true,
      'NO_SE_PERMITE_EDITAR_AUSENCIAS_CON_SU_TIPO_DESHABILITADO',
    ],
    ['a new absence of a disabled type', new Ausencia(), deshabilitado, false, undefined],
  ] as const)('%s', (_caso, a, tipo, administrador, motivo) => {
    expect(motivoNoEditable(a, tipo, administrador)).toBe(motivo);
  });

  test.each([
    [EstadoAusencia.SOLICITADO, VACACIONES, true, EstadoAusencia.SOLICITADO],
    [EstadoAusencia.RECHAZADO, VACACIONES, true, EstadoAusencia.SOLICITADO],
    [EstadoAusencia.CONCEDIDO, VACACIONES, true, EstadoAusencia.CONCEDIDO],
    [EstadoAusencia.CONCEDIDO, ENFERMEDAD, true, EstadoAusencia.CONCEDIDO],
    [EstadoAusencia.RECHAZADO, VACACIONES, false, EstadoAusencia.CONCEDIDO],
  ] as const)('%s of %o changed (own: %s) is %s', (estado, tipo, propia, esperado) => {
    expect(estadoTrasCambio(de(estado), tipo, propia)).toBe(esperado);
  });
});

test.each([
  [PeriodoAusencias.ULTIMOS_DOCE_MESES, '2025-03-02', '2027-03-02'],
  [PeriodoAusencias.ANIO_ACTUAL, '2026-01-01', '2026-12-31'],
  [PeriodoAusencias.ANIO_ANTERIOR, '2025-01-01', '2025-12-31'],
  [PeriodoAusencias.TODOS, '1900-01-01', '2100-12-31'],
])('the period %s covers %s to %s', (periodo, desde, hasta) => {
  expect(rangoPeriodo(periodo, new Date(2026, 2, 2))).toEqual({ desde, hasta });
});

test.each([
  ['La ausencia coincide con 3 partes de tiempo', 'La ausencia coincide con 3 partes de tiempo.'],
  ['¿Coincide?', '¿Coincide?'],
  ['Coincide con:', 'Coincide con:'],
])('the overlap question ends the server text "%s" with one stop', (mensaje, linea) => {
  expect(preguntaConflicto(mensaje).split('\n')).toEqual([
    'No se ha podido guardar.',
    linea,
    '¿Desea intentar borrar la información que coincide con la ausencia?',
  ]);
});
