// @vitest-environment happy-dom
import { expect, test } from 'vitest';
import { KeloProgressBar } from './KeloProgressBar';

test.each([
  ['setValue(5, 0)', (bar: KeloProgressBar) => bar.setValue(5, 0), 0],
  ['setValue(1, 4)', (bar: KeloProgressBar) => bar.setValue(1, 4), 25],
  ['setValue(3, -2)', (bar: KeloProgressBar) => bar.setValue(3, -2), 0],
  ['setPercent(150)', (bar: KeloProgressBar) => bar.setPercent(150), 100],
  ['setPercent(-5)', (bar: KeloProgressBar) => bar.setPercent(-5), 0],
  ['setPercent(NaN)', (bar: KeloProgressBar) => bar.setPercent(NaN), 0],
])('%s shows %d %%', async (_, change, percent) => {
  const bar = new KeloProgressBar();
  document.body.append(bar);
  change(bar);
  await bar.updateComplete;
  expect(bar.value).toBe(percent);
  expect(bar.shadowRoot!.querySelector<HTMLElement>('.fill')!.style.width).toBe(`${percent}%`);
  bar.remove();
});
