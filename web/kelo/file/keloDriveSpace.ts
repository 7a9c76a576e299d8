import { translate } from '../i18n/KeloI18n';
import { KeloString } from '../util/KeloString';
import { KeloFile } from './KeloFile';
import type { KeloFileInfo } from './KeloFileInfo';

/** Below this much free space a drive is low whatever its size. */
const LOW_BYTES = 1_073_741_824;
const LOW_SHARE = 0.1;

/** What the file panel shows of a drive's space: the text and whether it is running low. */
export interface KeloDriveSpaceText {
  text: string;
  low: boolean;
}

/**
 * The free space in words: the percentage rounded, but never 0 % while something is free nor 100 % while
 * something is used, then the free and total sizes. Nothing for a drive of no known size.
 */
export function driveSpaceText(free: number, total: number): KeloDriveSpaceText | undefined {
  if (!(total > 0) || !(free >= 0)) return undefined;
  const left = Math.min(free, total);
  let percent = Math.round((left / total) * 100);
  if (left > 0 && percent === 0) percent = 1;
  if (left < total && percent === 100) percent = 99;
  return {
    text: translate(
      'X_PERCENT_FREE_X_OF_X',
      percent,
      KeloString.bytes2text(left),
      KeloString.bytes2text(total),
    ),
    low: left < LOW_BYTES || left < total * LOW_SHARE,
  };
}

/** The space is asked again only when this changes: the drive and the first two folder levels. */
export function driveSpaceKey(folder: KeloFileInfo): string {
  const levels = KeloFile.splitPath(folder.fullPath).slice(0, 3);
  return `${folder.idDrive}|${levels.join('/').toLowerCase()}`;
}
