import { expect, test } from 'vitest';
import { KeloAppMode } from './KeloAppMode';
import { KeloDevice } from './KeloDevice';

test('without a page the device is a desktop with a mouse and the mode is desktop', () => {
  expect(KeloDevice.info()).toEqual({
    type: 'DESKTOP',
    detectedType: 'DESKTOP',
    pointer: 'MOUSE',
    orientation: 'LANDSCAPE',
    shortSide: 0,
    wide: true,
    standalone: false,
    hasVibration: false,
    hasTouch: false,
    prefersReducedMotion: false,
    prefersDarkScheme: false,
  });
  expect(KeloDevice.keyboardInset()).toBe(0);
  expect(KeloDevice.matches('(pointer: coarse)')).toBe(false);
  expect(KeloAppMode.init({ appId: 'quorvia' })).toBe('desktop');
});
