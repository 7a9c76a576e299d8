// @vitest-environment happy-dom
import { beforeEach, expect, test } from 'vitest';
import { KeloHtml } from './KeloHtml';

let host: HTMLElement;
let inner: HTMLElement;

beforeEach(() => {
  document.body.innerHTML = `<section id="outer" class="zone"><kelo-window id="win"><div class="box"></div></kelo-window></section>`;
  host = document.querySelector('.box')!;
  const shadow = host.attachShadow({ mode: 'open' });
  shadow.innerHTML = '<p><span>x</span></p>';
  inner = shadow.querySelector('span')!;
});

test('findParentByNodeName includes the node and crosses shadow roots', () => {
  expect(KeloHtml.findParentByNodeName(inner, 'SPAN')).toBe(inner);
  expect(KeloHtml.findParentByNodeName(inner, 'Kelo-Window')).toBe(document.getElementById('win'));
  expect(KeloHtml.findParentByNodeName(inner, 'table')).toBeUndefined();
});

test('findParentByClass and findParentById look at ancestors only', () => {
  const outer = document.getElementById('outer')!;
  expect(KeloHtml.findParentByClass(host, 'zone')).toBe(outer);
  expect(KeloHtml.findParentByClass(outer, 'zone')).toBeUndefined();
  expect(KeloHtml.findParentById(host, 'outer')).toBe(outer);
  expect(KeloHtml.findParentById(outer, 'outer')).toBeUndefined();
});

test('isChild through shadow roots', () => {
  const outer = document.getElementById('outer')!;
  expect(KeloHtml.isChild(outer, inner)).toBe(true);
  expect(KeloHtml.isChild(inner, outer)).toBe(false);
  expect(KeloHtml.isChild(outer, outer)).toBe(false);
  expect(KeloHtml.isElement(outer)).toBe(true);
  expect(KeloHtml.isElement({ nodeType: 1 })).toBe(false);
});

test('findFirstPositionedParent falls back to the body', () => {
  expect(KeloHtml.findFirstPositionedParent(host)).toBe(document.body);
  const win = document.getElementById('win')!;
  win.style.position = 'relative';
  expect(KeloHtml.findFirstPositionedParent(host)).toBe(win);
});
