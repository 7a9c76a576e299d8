// The schedule form and the record it writes: each frequency row's fields, a stored record matched
// back to its row (none when nothing matches), and which differences count as changes.
import { describe, expect, test } from 'vitest';
import { informeProgramado, type MensajeProgramado } from '../entidades/InformeProgramado';
import {
  formularioCambiado,
  formularioDe,
  idFrecuenciaDe,
  mensajeConFormulario,
} from './programacionInformes';

const base = (campos: Partial<MensajeProgramado> = {}): MensajeProgramado => ({
  ...informeProgramado({}).mensajeProgramado,
  idMensajeProgramado: 7,
  descripcion: 'Horas',
  ...campos,
});

describe('the record a form writes', () => {
  test.each([
    [1, 'DIA', 1, ''],
    [2, 'SEMANA', 1, '1,2,3,4,5'],
    [3, 'SEMANA', 1, ''],
    [4, 'SEMANA', 2, ''],
    [5, 'MES', 1, ''],
  ])('frequency %i is %s every %i with days "%s", and reads back as itself', (id, unidad, longitud, dias) => {
    const m = mensajeConFormulario(base(), {
      frecuencia: id,
      hora: 120,
      fechaInicio: '2026-03-02',
      habilitado: true,
    });
    expect(m).toMatchObject({
      frecuenciaMensajeProgramado: unidad,
      longitudFrecuencia: longitud,
      repeticion: dias,
      hora: 120,
      fechaInicio: '2026-03-02',
      idMensajeProgramado: 7,
      descripcion: 'Horas',
    });
    expect(idFrecuenciaDe(m)).toBe(id);
  });

  test('a stored record no row stands for shows no frequency, and a slot not offered shows none', () => {
    const raro = base({
      frecuenciaMensajeProgramado: 'SEMANA',
      longitudFrecuencia: 3,
      repeticion: '',
      hora: 600,
    });
    expect(formularioDe(raro)).toMatchObject({ frecuencia: 0, hora: undefined });
    // missing days stand for none: a weekly record without them is "every week"
    expect(
      idFrecuenciaDe({ frecuenciaMensajeProgramado: 'SEMANA', longitudFrecuencia: 1, repeticion: '' }),
    ).toBe(3);
  });
});

describe('changes against the stored record', () => {
  const guardado = mensajeConFormulario(base(), {
    frecuencia: 2,
    hora: 540,
    fechaInicio: '2026-03-02',
    habilitado: true,
  });
  test.each([
    ['nothing', {}, false],
    ['the frequency', { frecuencia: 3 }, true],
    ['the slot', { hora: 660 }, true],
    ['the start', { fechaInicio: '2026-03-03' }, true],
    ['the e-mail switch', { habilitado: false }, true],
  ])('%s changed: %s', (_caso, cambio, esperado) => {
    expect(formularioCambiado(guardado, { ...formularioDe(guardado), ...cambio })).toBe(esperado);
  });
});

test('a server record missing its parts gets both, with their defaults', () => {
  expect(informeProgramado({ mensajeProgramado: { idMensajeProgramado: 3, descripcion: 'x' } })).toEqual({
    mensajeProgramado: {
      idMensajeProgramado: 3,
      fechaInicio: '',
      fechaFin: '',
      descripcion: 'x',
      longitudFrecuencia: 0,
      repeticion: '',
      hora: 0,
      localizacion: '',
      habilitado: false,
      idPersonal: 0,
    },
    mensajeInforme: { idMensajeProgramado: 0, deAdministrador: false, enviarSiempre: false, filtro: '' },
  });
});
