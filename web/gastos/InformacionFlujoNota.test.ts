import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../kelo/util/KeloFormat';
import { cargarTextosEs } from '../pruebas/textos';
import { EquipoNotaGastos } from './entidades/EquipoNotaGastos';
import { NotaGastos } from './entidades/NotaGastos';
import { ResponsablesNotaGastos } from './entidades/ResponsablesNotaGastos';
import { flujoNota, tooltipEstado } from './InformacionFlujoNota';

registrarModulosServidor();
beforeAll(() => cargarTextosEs());

const equipo = new EquipoNotaGastos({
  tipoValidador: 'SUPERVISOR_USUARIO',
  tipoAutorizador: 'USUARIO',
  tipoLiquidador: 'USUARIO',
});
const todos = new ResponsablesNotaGastos({
  idNotaGastos: 7,
  idValidador: 4,
  idAutorizador: 1,
  idLiquidador: 5,
});
const NOMBRES: Record<number, string> = { 1: 'Marta López', 4: 'Javier Ruiz', 5: 'Lucía Fernández' };
const nota = (datos: object) => new NotaGastos({ idNotaGastos: 7, idPersonal: 2, ...datos });
/** Each step as "text", with "*" for the current one and the pending ones' kind and person. */
const resumen = (n: NotaGastos, responsables = todos) => {
  const { pasos, problema } = flujoNota(n, equipo, responsables);
  return {
    pasos: pasos.map(
      (p) => `${p.actual ? '*' : ''}${p.texto}${p.tipo ? ` (${p.tipo}: ${p.idPersona})` : ''}`,
    ),
    problema,
  };
};

describe('the flow information of a note', () => {
  test.each([
    [
      'sent: validation is current, every later step pending with its people',
      { estado: 'ENVIADO' },
      [
        '*Pdte. validación (Responsable del departamento (Usuario): 4)',
        'Pdte. autorización (Usuario asignado: 1)',
        'Pdte. liquidación (Usuario asignado: 5)',
        'Pdte. acusar recibo',
      ],
    ],
    [
      'authorised: the first two done, settlement current',
      { estado: 'AUTORIZADO', idPersonalValidacion: 4 },
      ['Validado', 'Autorizado', '*Pdte. liquidación (Usuario asignado: 5)', 'Pdte. acusar recibo'],
    ],
    [
      'refused at authorisation: that step stands, still pending',
      { estado: 'RECHAZADA_AUTORIZACION', idPersonalValidacion: 4 },
      [
        'Pdte. validación (Responsable del departamento (Usuario): 4)',
        '*Pdte. autorización (Usuario asignado: 1)',
        'Pdte. liquidación (Usuario asignado: 5)',
        'Pdte. acusar recibo',
      ],
    ],
    [
      'received: all done',
      { estado: 'RECIBIDO', idPersonalValidacion: 4 },
      ['Validado', 'Autorizado', 'Liquidado', 'Recibido'],
    ],
  ])('%s', (_caso, datos, pasos) => {
    expect(resumen(nota(datos))).toEqual({ pasos, problema: false });
  });

  test('a pending step nobody was resolved for is a problem; a done one is not', () => {
    const sinValidador = new ResponsablesNotaGastos({ ...todos.obj(), idValidador: 0 });
    expect(resumen(nota({ estado: 'ENVIADO' }), sinValidador).problema).toBe(true);
    expect(resumen(nota({ estado: 'VALIDADO', idPersonalValidacion: 4 }), sinValidador).problema).toBe(false);
    expect(
      resumen(nota({ estado: 'VALIDADO' }), new ResponsablesNotaGastos({ idLiquidador: -1 })).problema,
    ).toBe(true);
  });
});

describe('the tooltip of a note’s state', () => {
  const nombre = (id: number) => NOMBRES[id] ?? '';
  test.each([
    [
      'refused at validation: who and why',
      {
        estado: 'RECHAZADA_VALIDACION',
        fechaEstado: '2026-02-04',
        idPersonalValidacion: 4,
        motivo: 'Falta el ticket',
      },
      [
        KeloFormat.formatDate('2026-02-04'),
        'Rechazada validación',
        'No validado por Javier Ruiz',
        'Motivo: Falta el ticket',
      ],
    ],
    [
      'settled: the people of each step taken',
      {
        estado: 'LIQUIDADO',
        fechaEstado: '2026-01-30',
        idPersonalValidacion: 4,
        idPersonalAutorizacion: 1,
        idPersonalLiquidacion: 5,
      },
      [
        KeloFormat.formatDate('2026-01-30'),
        'Pdte. acusar recibo',
        'Validado por Javier Ruiz',
        'Autorizado por Marta López',
        'Liquidado por Lucía Fernández',
      ],
    ],
    ['a new draft: its state alone', { estado: 'BORRADOR' }, ['Borrador']],
  ])('%s', (_caso, datos, lineas) => {
    expect(tooltipEstado(nota(datos), nombre).split('\n')).toEqual(lineas);
  });
});
