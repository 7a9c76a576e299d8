import { expect, test } from 'vitest';
import { crearPlatformInfo } from './PlatformInfo';

test.each([
  ['Win32', 'windows'],
  ['Windows', 'windows'],
  ['MacIntel', 'macos'],
  ['Linux x86_64', 'linux'],
  ['', 'linux'],
])('the platform text %j gives the system %s', (plataforma, os) => {
  expect(crearPlatformInfo(plataforma)).toEqual({
    type: 'desktop',
    os,
    isTouch: false,
    isOfflineCapable: true,
  });
});
