import { describe, expect, test } from 'vitest';
import { caretAllowsExit } from './keloCaretExit';

const box = (value: string, selectionStart: number, selectionEnd = selectionStart) => ({
  value,
  selectionStart,
  selectionEnd,
});

describe('caretAllowsExit', () => {
  test.each<[string, ReturnType<typeof box> | null, boolean, boolean]>([
    ['caret in the middle', box('abcd', 2), false, false],
    ['caret at the start', box('abcd', 0), true, false],
    ['caret at the end', box('abcd', 4), false, true],
    ['all the text selected', box('abcd', 0, 4), true, true],
    ['part of the text selected at the end', box('abcd', 2, 4), false, false],
    ['an empty box', box('', 0), true, true],
    ['no box', null, true, true],
  ])('%s', (_, field, left, right) => {
    expect([caretAllowsExit(field, 'left'), caretAllowsExit(field, 'right')]).toEqual([left, right]);
  });
});
