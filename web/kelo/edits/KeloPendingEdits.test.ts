// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { KeloPendingEdits } from './KeloPendingEdits';

class PanelWithEdits extends HTMLElement {
  edits = false;
  hasPendingEdits() {
    return this.edits;
  }
}
class QuietPanel extends HTMLElement {
  static ignorePendingEdits = true;
}
customElements.define('test-panel', PanelWithEdits);
customElements.define('test-quiet_panel', QuietPanel);

const withdraw: (() => void)[] = [];
let windows: Element[];

function typeInto(element: Element) {
  element.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
}

beforeEach(() => {
  document.body.innerHTML = `
    <kelo-window id="w1"><test-panel></test-panel></kelo-window>
    <kelo-window id="w2"><div><input id="plain"></div></kelo-window>
    <kelo-window id="w3"><test-quiet_panel><input id="quiet"></test-quiet_panel></kelo-window>`;
  windows = [...document.querySelectorAll('kelo-window')];
  withdraw.push(KeloPendingEdits.registerContainers(() => windows));
});

afterEach(() => withdraw.splice(0).forEach((remove) => remove()));

describe('typed input', () => {
  test('marks the nearest container, also from inside a shadow root', () => {
    expect(KeloPendingEdits.has()).toBe(false);
    const host = document.createElement('kelo-input_text');
    document.querySelector('#w2 div')!.appendChild(host);
    const inner = document.createElement('input');
    host.attachShadow({ mode: 'open' }).appendChild(inner);
    typeInto(inner);
    expect(KeloPendingEdits.containerHasEdits(windows[1])).toBe(true);
    expect(KeloPendingEdits.containerHasEdits(windows[0])).toBe(false);
    expect(KeloPendingEdits.has()).toBe(true);
  });

  test('input in a search box does not count', () => {
    const search = document.createElement('kelo-input_search');
    search.appendChild(document.createElement('input'));
    windows[1].appendChild(search);
    typeInto(search.firstElementChild!);
    expect(KeloPendingEdits.has()).toBe(false);
  });

  test('a panel class that ignores pending edits clears its container', () => {
    typeInto(document.getElementById('quiet')!);
    expect(KeloPendingEdits.containerHasEdits(windows[2])).toBe(false);
  });

  test('a closed window no longer counts', () => {
    typeInto(document.getElementById('plain')!);
    windows[1].remove();
    expect(KeloPendingEdits.has()).toBe(false);
  });
});

describe('panels', () => {
  test('a panel that says it has edits', () => {
    const panel = windows[0].firstElementChild as PanelWithEdits;
    panel.edits = true;
    expect(KeloPendingEdits.has()).toBe(true);
    expect(KeloPendingEdits.getPanels(windows[0])).toEqual([panel]);
  });

  test('the childPanel counts and a registered check is asked', () => {
    const child = document.createElement('div');
    Object.assign(windows[1], { childPanel: child });
    expect(KeloPendingEdits.getPanels(windows[1])).toContain(child);
    const remove = KeloPendingEdits.addPanelCheck((panel) => panel === child);
    expect(KeloPendingEdits.containerHasEdits(windows[1])).toBe(true);
    remove();
    expect(KeloPendingEdits.containerHasEdits(windows[1])).toBe(false);
  });

  test('a panel whose answer fails counts as having edits', () => {
    const panel = windows[0].firstElementChild as PanelWithEdits;
    panel.hasPendingEdits = () => {
      throw new Error('broken');
    };
    expect(KeloPendingEdits.panelHasEdits(panel)).toBe(true);
  });

  test('withdrawn providers are not asked', () => {
    (windows[0].firstElementChild as PanelWithEdits).edits = true;
    withdraw.splice(0).forEach((remove) => remove());
    expect(KeloPendingEdits.has()).toBe(false);
  });
});
