// @vitest-environment happy-dom
import { afterEach, beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { FormatoTiempo } from '../entidades/FormatoTiempo';
import { QuorviaInputTiempo } from './QuorviaInputTiempo';
import { textoTecleado } from './tecleoTiempo';

const { HORAS, MINUTOS, HORAS_Y_MINUTOS, HORA_DE_FIN } = FormatoTiempo;

beforeAll(() => {
  KeloFormat.setFormat({ locale: 'es-ES', thousandsSeparator: '.', decimalsSeparator: ',' });
});

afterEach(() => document.body.replaceChildren());

describe('typing minutes', () => {
  // [format, text, selection, typed, text after (undefined: refused)]
  test.each([
    [HORAS, '1', [1, 1], ',', '1,'],
    [HORAS, '1,', [2, 2], '5', '1,5'],
    [HORAS, '1,5', [3, 3], '.', undefined],
    [HORAS, '', [0, 0], 'a', undefined],
    [MINUTOS, '9', [1, 1], '0', '90'],
    [MINUTOS, '9', [1, 1], ',', undefined],
    [HORAS_Y_MINUTOS, '1', [1, 1], ',', '1:'],
    [HORAS_Y_MINUTOS, '1', [1, 1], '.', '1:'],
    [HORAS_Y_MINUTOS, '1:3', [3, 3], ':', undefined],
    [HORAS_Y_MINUTOS, '1:30', [0, 4], '2', '2'],
  ] as const)('%s: %s with %j typing %s gives %s', (formato, actual, [inicio, fin], tecleado, resultado) => {
    expect(textoTecleado(actual, inicio, fin, tecleado, formato)).toBe(resultado);
  });
});

async function caja(minutos: number, formato?: FormatoTiempo) {
  const tiempo = new QuorviaInputTiempo();
  tiempo.minutos = minutos;
  if (formato) tiempo.formato = formato;
  const cambios: number[] = [];
  document.body.addEventListener('kelo-change', (e) => cambios.push((e as CustomEvent).detail.value));
  document.body.append(tiempo);
  await tiempo.updateComplete;
  return { tiempo, input: tiempo.getInput()!, cambios };
}

describe('quorvia-input_tiempo', () => {
  test.each([
    [90, HORAS, '1,5'],
    [0, HORAS, ''],
    [150, HORAS_Y_MINUTOS, '2:30'],
    [150, HORA_DE_FIN, '2:30'],
    [45, MINUTOS, '45'],
  ])('%i minutes in %s show %s', async (minutos, formato, texto) => {
    expect((await caja(minutos, formato)).input.value).toBe(texto);
  });

  test.each([
    [HORAS, '1,5', 90, '1,5'],
    [HORAS, '0,01', 1, '0,02'],
    [HORAS_Y_MINUTOS, '1:90', 150, '2:30'],
    [MINUTOS, '', 0, ''],
  ])('in %s the text %s commits %i minutes and shows %s', async (formato, texto, minutos, mostrado) => {
    const { tiempo, input, cambios } = await caja(30, formato);
    input.value = texto;
    expect(tiempo.tieneTextoSinConfirmar).toBe(true);
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
    expect([tiempo.minutos, input.value, cambios, tiempo.tieneTextoSinConfirmar]).toEqual([
      minutos,
      mostrado,
      [minutos],
      false,
    ]);
  });

  test('a commit that leaves the minutes as they were sends no change; without a format the preference holds', async () => {
    const { input, cambios } = await caja(90);
    expect(input.value).toBe('1,5');
    input.value = '1,50';
    input.dispatchEvent(new FocusEvent('blur'));
    expect(cambios).toEqual([]);
  });

  test('typed text the format refuses does not go in; a comma in hours and minutes goes in as ":"', async () => {
    const { input } = await caja(0, HORAS_Y_MINUTOS);
    const teclear = (data: string) => {
      const evento = new InputEvent('beforeinput', { inputType: 'insertText', data, cancelable: true });
      input.dispatchEvent(evento);
      return evento.defaultPrevented;
    };
    input.value = '1';
    input.setSelectionRange(1, 1);
    expect([teclear(','), input.value, input.selectionStart]).toEqual([true, '1:', 2]);
    expect([teclear('x'), input.value]).toEqual([true, '1:']);
    expect(teclear('3')).toBe(false);
  });
});
