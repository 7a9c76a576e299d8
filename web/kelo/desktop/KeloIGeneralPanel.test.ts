// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { KeloLogger, KeloLogLevel } from '../logger/KeloLogger';
import { isKeloGeneralPanel } from './KeloIGeneralPanel';

class FullPanel extends HTMLElement {
  owner = undefined;
  getIcon() {}
  getTitle() {}
  getMinSize() {}
  getMaxSize() {}
  getDefaultSize() {}
}
class HalfPanel extends HTMLElement {
  getTitle() {}
  getMinSize() {}
  getMaxSize() {}
}
customElements.define('test-full_panel', FullPanel);
customElements.define('test-half_panel', HalfPanel);

const spyLog = () => vi.spyOn(console, 'log').mockImplementation(() => {});
let log: ReturnType<typeof spyLog>;

beforeEach(() => {
  KeloLogger.setRouteLevel('logic.interface', KeloLogLevel.DEBUG);
  log = spyLog();
});

afterEach(() => {
  KeloLogger.setRouteLevel('logic.interface', KeloLogLevel.INFO);
  vi.restoreAllMocks();
});

test('a complete panel answers the interface without a word', () => {
  expect(isKeloGeneralPanel(new FullPanel())).toBe(true);
  expect(log).not.toHaveBeenCalled();
});

test('each missing member is named on a debug line, with the context and the element id', () => {
  const panel = new HalfPanel();
  panel.id = 'editor';
  expect(isKeloGeneralPanel(panel, 'KeloWindow')).toBe(false);
  expect(isKeloGeneralPanel({})).toBe(false);
  expect(log.mock.calls.map((call) => call[1])).toEqual([
    'KeloWindow - KeloIGeneralPanel(#editor) -> Not meet propety: owner',
    'KeloWindow - KeloIGeneralPanel(#editor) -> Not meet function: getIcon',
    'KeloWindow - KeloIGeneralPanel(#editor) -> Not meet function: getDefaultSize',
    'KeloIGeneralPanel(?) -> Not meet propety: owner',
    'KeloIGeneralPanel(?) -> Not meet function: getIcon',
    'KeloIGeneralPanel(?) -> Not meet function: getTitle',
    'KeloIGeneralPanel(?) -> Not meet function: getMinSize',
    'KeloIGeneralPanel(?) -> Not meet function: getMaxSize',
    'KeloIGeneralPanel(?) -> Not meet function: getDefaultSize',
  ]);
  expect(log.mock.calls[0][0]).toMatch(/\[DEBUG\] \[logic\.interface\.desktop\.KeloInterfaceTool\]$/);
});
