import { beforeAll, expect, test } from 'vitest';
import { KeloI18n } from '../i18n/KeloI18n';
import { driveSpaceKey, driveSpaceText } from './keloDriveSpace';
import { KeloFileInfo } from './KeloFileInfo';

const GB = 1_073_741_824;

beforeAll(() =>
  KeloI18n.loadTranslation(
    { language: 'en', messages: { X_PERCENT_FREE_X_OF_X: '{0} % free, {1} of {2}' } },
    true,
  ),
);

test.each([
  [50 * GB, 100 * GB, '50 % free, 50,00 GB of 100,00 GB', false],
  [0.2 * GB, 1000 * GB, '1 % free, 204,80 MB of 1000,00 GB', true],
  [0, 10 * GB, '0 % free, 0,00 bytes of 10,00 GB', true],
  [99.9 * GB, 100 * GB, '99 % free, 99,90 GB of 100,00 GB', false],
  [100 * GB, 100 * GB, '100 % free, 100,00 GB of 100,00 GB', false],
  [5 * GB, 100 * GB, '5 % free, 5,00 GB of 100,00 GB', true],
  [0.9 * GB, 1 * GB, '90 % free, 921,60 MB of 1,00 GB', true],
])('%d free of %d: "%s", low %s', (free, total, text, low) => {
  expect(driveSpaceText(free, total)).toEqual({ text, low });
});

test('a drive of no known size shows nothing', () => {
  expect(driveSpaceText(10, 0)).toBeUndefined();
  expect(driveSpaceText(Number.NaN, 100)).toBeUndefined();
});

test('the space is asked again only for another drive or another folder in the first two levels', () => {
  const key = (idDrive: number, fullPath: string) => driveSpaceKey(new KeloFileInfo({ idDrive, fullPath }));
  expect(key(1, '/Obras/2025/Marzo/')).toBe(key(1, '/obras/2025/Abril'));
  expect(key(1, '/Obras/2025/')).not.toBe(key(1, '/Obras/2024/'));
  expect(key(1, '/Obras/')).not.toBe(key(2, '/Obras/'));
});
