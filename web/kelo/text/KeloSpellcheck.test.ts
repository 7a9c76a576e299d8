// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { KeloSpellcheck } from './KeloSpellcheck';

type Scope = HTMLElement & { spellcheckEnabled?: boolean | null; owner?: Element; spellcheckable?: boolean };

let windowA: Scope;
let windowB: Scope;
let field: Scope;

beforeEach(() => {
  document.body.innerHTML =
    '<kelo-window id="a"></kelo-window><kelo-window id="b"><div><p></p></div></kelo-window>';
  windowA = document.getElementById('a') as Scope;
  windowB = document.getElementById('b') as Scope;
  const shadowHost = windowB.querySelector('p')!;
  field = document.createElement('kelo-input_text') as Scope;
  shadowHost.attachShadow({ mode: 'open' }).appendChild(field);
});

afterEach(() => {
  KeloSpellcheck.enabled = false;
});

test('the global switch applies without a scope, and a change is announced once', () => {
  const listener = vi.fn();
  document.addEventListener(KeloSpellcheck.CHANGE_EVENT, listener);
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(false);
  KeloSpellcheck.enabled = true;
  KeloSpellcheck.enabled = true;
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(true);
  expect(listener).toHaveBeenCalledOnce();
  expect((listener.mock.calls[0][0] as CustomEvent).detail).toEqual({ enabled: true });
  document.removeEventListener(KeloSpellcheck.CHANGE_EVENT, listener);
});

test.each([
  ['on', true],
  ['', true],
  ['false', false],
])('the attribute "%s" on an ancestor decides: %s', (value, expected) => {
  KeloSpellcheck.enabled = !expected;
  windowB.querySelector('div')!.setAttribute('kelo-spellcheck', value);
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(expected);
});

test('a boolean spellcheckEnabled wins over an attribute further up', () => {
  windowB.setAttribute('kelo-spellcheck', 'true');
  windowB.querySelector<Scope>('div')!.spellcheckEnabled = false;
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(false);
});

test('an owned window without its own setting inherits from its owner', () => {
  windowA.spellcheckEnabled = true;
  windowB.spellcheckEnabled = null;
  windowB.owner = windowA;
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(true);
  windowA.spellcheckEnabled = false;
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(false);
});

test('owners that point at each other end the walk at the global switch', () => {
  windowA.spellcheckEnabled = null;
  windowB.spellcheckEnabled = null;
  windowA.owner = windowB;
  windowB.owner = windowA;
  KeloSpellcheck.enabled = true;
  expect(KeloSpellcheck.isEnabledFor(field)).toBe(true);
});

test('hasCheckableControls looks into shadow trees', () => {
  expect(KeloSpellcheck.hasCheckableControls(windowB)).toBe(false);
  field.spellcheckable = true;
  expect(KeloSpellcheck.hasCheckableControls(windowB)).toBe(true);
  expect(KeloSpellcheck.hasCheckableControls(windowA)).toBe(false);
});
