// @vitest-environment happy-dom
import { html, LitElement, render } from 'lit';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloTooltip, keloTooltip } from './KeloTooltip';

class TooltipHost extends LitElement {
  tooltip = new KeloTooltip(this, 'Guardar\n<b>Ctrl+S</b>');
}
customElements.define('test-tooltip_host', TooltipHost);

const boxes = () =>
  [...document.body.children].filter(
    (element): element is HTMLElement => element.getAttribute('role') === 'tooltip',
  );

function pointer(element: Element, type: string, x = 100, y = 100) {
  element.dispatchEvent(new PointerEvent(type, { clientX: x, clientY: y }));
}

beforeEach(() => {
  vi.useFakeTimers();
  (window as unknown as { happyDOM: { setViewport(v: object): void } }).happyDOM.setViewport({
    width: 1000,
    height: 700,
  });
});

afterEach(() => {
  vi.runAllTimers();
  vi.useRealTimers();
  document.body.innerHTML = '';
});

describe('controller', () => {
  test('shows after 400 ms of hovering, as text with line breaks, and hides by itself after 5 s', async () => {
    const host = document.createElement('test-tooltip_host') as TooltipHost;
    document.body.appendChild(host);
    pointer(host, 'pointerenter');
    vi.advanceTimersByTime(399);
    expect(boxes()).toHaveLength(0);
    vi.advanceTimersByTime(1);
    const [box] = boxes();
    expect(box.querySelector('b')).toBeNull();
    expect(box.textContent).toBe('Guardar<b>Ctrl+S</b>');
    expect(box.querySelectorAll('br')).toHaveLength(1);
    expect(box.style.position).toBe('fixed');
    expect(box.style.zIndex).toBe('9999');
    expect(box.style.pointerEvents).toBe('none');
    expect([box.style.left, box.style.top]).toEqual(['112px', '112px']);

    vi.advanceTimersByTime(5000);
    expect(box.style.opacity).toBe('0');
    vi.advanceTimersByTime(180);
    expect(boxes()).toHaveLength(0);
  });

  test('follows the pointer inside the viewport and hides on leaving or clicking', () => {
    const host = document.createElement('test-tooltip_host') as TooltipHost;
    document.body.appendChild(host);
    pointer(host, 'pointerenter');
    vi.advanceTimersByTime(400);
    const [box] = boxes();
    vi.spyOn(box, 'getBoundingClientRect').mockReturnValue({ width: 200, height: 50 } as DOMRect);
    pointer(host, 'pointermove', 950, 690);
    expect([box.style.left, box.style.top]).toEqual(['788px', '638px']);
    pointer(host, 'click');
    vi.advanceTimersByTime(180);
    expect(boxes()).toHaveLength(0);

    pointer(host, 'pointerenter');
    vi.advanceTimersByTime(200);
    pointer(host, 'pointerleave');
    vi.advanceTimersByTime(1000);
    expect(boxes()).toHaveLength(0);
  });

  test('nothing shows without content; an element and a template are shown as given', () => {
    const host = document.createElement('test-tooltip_host') as TooltipHost;
    document.body.appendChild(host);
    host.tooltip.setTooltip('');
    pointer(host, 'pointerenter');
    vi.advanceTimersByTime(1000);
    expect(boxes()).toHaveLength(0);

    const card = document.createElement('section');
    host.tooltip.setTooltip(card);
    host.tooltip.show(10, 10);
    expect(boxes()[0].querySelector('section')).toBe(card);

    host.tooltip.setTooltip(html`<em>${'<script>'}</em>`);
    host.tooltip.show(10, 10);
    expect(boxes()).toHaveLength(1);
    expect(boxes()[0].querySelector('em')!.textContent).toBe('<script>');
    host.tooltip.hide();
  });

  test('each element has its own box; a disconnected element hides its tooltip', () => {
    const first = document.createElement('test-tooltip_host') as TooltipHost;
    const second = document.createElement('test-tooltip_host') as TooltipHost;
    document.body.append(first, second);
    first.tooltip.show();
    second.tooltip.show();
    expect(boxes()).toHaveLength(2);
    first.remove();
    vi.advanceTimersByTime(180);
    expect(boxes()).toHaveLength(1);
  });
});

describe('template directive', () => {
  test('tooltips of several elements share one box', () => {
    const container = document.createElement('div');
    document.body.appendChild(container);
    render(
      html`<span id="a" ${keloTooltip('Uno')}></span><span id="b" ${keloTooltip('Dos')}></span>`,
      container,
    );
    const [a, b] = [container.querySelector('#a')!, container.querySelector('#b')!];
    pointer(a, 'pointerenter');
    vi.advanceTimersByTime(400);
    expect(boxes().map((box) => box.textContent)).toEqual(['Uno']);
    // The pointer reaches the second element while the first one's tooltip still shows.
    pointer(b, 'pointerenter');
    vi.advanceTimersByTime(400);
    const [box] = boxes();
    expect(boxes()).toHaveLength(1);
    expect(box.textContent).toBe('Dos');
    // Leaving the first element does not hide the second one's tooltip.
    pointer(a, 'pointerleave');
    expect(box.style.opacity).toBe('1');
  });

  test('the content follows re-renders', () => {
    const container = document.createElement('div');
    document.body.appendChild(container);
    const view = (text: string) => html`<span ${keloTooltip(text)}></span>`;
    render(view('Antes'), container);
    render(view('Después'), container);
    pointer(container.querySelector('span')!, 'pointerenter');
    vi.advanceTimersByTime(400);
    expect(boxes()[0].textContent).toBe('Después');
  });

  test('anywhere but on an element it fails', () => {
    const container = document.createElement('div');
    expect(() => render(html`<span title=${keloTooltip('x')}></span>`, container)).toThrow(
      'keloTooltip solo puede usarse en elementos',
    );
  });
});
