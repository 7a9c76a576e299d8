import { KeloString } from '../util/KeloString';
import type { KeloFileInfo } from './KeloFileInfo';

/** Where a start path leads: the folders found in order and, when one is missing, the level not found. */
export interface KeloStartPathResult {
  chain: KeloFileInfo[];
  missing?: string;
}

const levelsOf = (path: string) => path.split(/[\\/]/).filter(Boolean);
const normalized = (path: string) => levelsOf(path).join('/').toLocaleLowerCase();

/**
 * Follows a start path ("/" or "\" separated) down the folders: each level is the child of a similar name
 * or the child whose full path the start path begins with (which may stand for several levels). The
 * children of each folder found are loaded as needed; a loader that fails counts as one with no children.
 */
export async function resolveStartPath(
  startPath: string,
  roots: readonly KeloFileInfo[],
  loadFolders: (folder: KeloFileInfo) => Promise<KeloFileInfo[]>,
): Promise<KeloStartPathResult> {
  const levels = levelsOf(startPath);
  const whole = normalized(startPath);
  const chain: KeloFileInfo[] = [];
  let children: readonly KeloFileInfo[] = roots;
  for (let index = 0; index < levels.length;) {
    const level = levels[index];
    const byName = children.find((child) => KeloString.areSimilar(child.name, level));
    const byPath = byName
      ? undefined
      : children.find((child) => {
          const path = normalized(child.fullPath);
          return (
            path !== '' &&
            (whole === path || whole.startsWith(`${path}/`)) &&
            levelsOf(child.fullPath).length > index
          );
        });
    const found = byName ?? byPath;
    if (!found) return { chain, missing: level };
    chain.push(found);
    index = byPath ? levelsOf(byPath.fullPath).length : index + 1;
    if (index < levels.length) children = await loadFolders(found).catch(() => []);
  }
  return { chain };
}
