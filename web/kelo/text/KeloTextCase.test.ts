// @vitest-environment happy-dom
import { describe, expect, test } from 'vitest';
import { KeloTextCase, KeloTextCaseMode as Mode } from './KeloTextCase';

describe('transform', () => {
  test.each([
    ['hola MUNDO', Mode.UPPER, '', 'HOLA MUNDO'],
    ['Hola MUNDO', Mode.LOWER, '', 'hola mundo'],
    ["el niño de o’neil y d'artagnan-2x", Mode.TITLE, '', "El Niño De O’neil Y D'artagnan-2x"],
    ['MUNDO cruel', Mode.TITLE, 'hola ', 'Mundo Cruel'],
    ['DO cruel', Mode.TITLE, 'mun', 'do Cruel'],
    [
      'EL PRIMERO. el segundo! ¿y el tercero? "cuarto"… quinto',
      Mode.SENTENCE,
      '',
      'El primero. El segundo! ¿Y el tercero? "Cuarto"… Quinto',
    ],
    ['uno\n  dos\r\ntres', Mode.SENTENCE, '', 'Uno\n  Dos\r\nTres'],
    ['e.g. algo', Mode.SENTENCE, '', 'E.g. Algo'],
    ['3 CASAS', Mode.SENTENCE, '', '3 casas'],
    ['SEGUNDA frase', Mode.SENTENCE, 'Fin.  ', 'Segunda frase'],
    ['SEGUNDA frase', Mode.SENTENCE, 'Fin\n', 'Segunda frase'],
    ['MEDIO de frase', Mode.SENTENCE, 'en el ', 'medio de frase'],
    ['Ñandú', Mode.SENTENCE, '   ', 'Ñandú'],
  ])('%j in %s after %j', (text, mode, before, expected) => {
    expect(KeloTextCase.transform(text, mode, before)).toBe(expected);
  });
});

describe('nextMode', () => {
  test.each([
    ['Hola mundo', Mode.TITLE],
    ['Hola Mundo', Mode.LOWER],
    ['hola mundo', Mode.UPPER],
    ['HOLA MUNDO', Mode.SENTENCE],
    ['hOLA mUNDO', Mode.SENTENCE],
    // One word: sentence and title case are the same, so title is skipped.
    ['Hola', Mode.LOWER],
    ['1234', Mode.SENTENCE],
  ])('%j goes to %s', (text, expected) => {
    expect(KeloTextCase.nextMode(text)).toBe(expected);
  });
});

describe('the focused control', () => {
  test('apply and cycle reach the nearest control with changeTextCase through shadow roots', () => {
    document.body.innerHTML = '<kelo-input_text></kelo-input_text>';
    const control = document.body.firstElementChild as HTMLElement & { changeTextCase?: unknown };
    const calls: unknown[] = [];
    let text = 'hola mundo';
    control.changeTextCase = (mode: Mode | ((t: string) => Mode)) => {
      const chosen = typeof mode === 'function' ? mode(text) : mode;
      calls.push(chosen);
      text = KeloTextCase.transform(text, chosen);
      return true;
    };
    const input = document.createElement('input');
    control.attachShadow({ mode: 'open' }).appendChild(input);
    input.focus();

    expect(KeloTextCase.getTarget()).toBe(control);
    expect(KeloTextCase.cycle()).toBe(true);
    expect(KeloTextCase.apply(Mode.TITLE)).toBe(true);
    expect(calls).toEqual([Mode.UPPER, Mode.TITLE]);
    expect(text).toBe('Hola Mundo');
  });

  test('without a focused control nothing changes', () => {
    document.body.innerHTML = '<input>';
    document.querySelector('input')!.focus();
    expect(KeloTextCase.apply(Mode.UPPER)).toBe(false);
    expect(KeloTextCase.cycle()).toBe(false);
  });
});
