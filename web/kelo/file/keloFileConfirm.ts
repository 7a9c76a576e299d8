import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import { KeloFilePanelMode } from './KeloFilePanelTypes';

/** What the panel holds when the user confirms. */
export interface KeloFileConfirmState {
  /** The folder shown. */
  folder: KeloFileInfo | undefined;
  /** The entries of the folder shown. */
  entries: readonly KeloFileInfo[];
  selected: readonly KeloFileInfo[];
  /** The name typed, when saving. */
  fileName: string;
}

/**
 * Whether confirming may close the panel: nothing to say, a warning (a message key), or a question before
 * replacing a file of the folder that has the name typed (ignoring case).
 */
export type KeloFileConfirmCheck =
  { kind: 'ok' } | { kind: 'warning'; key: string } | { kind: 'replace'; name: string };

const isFile = (entry: KeloFileInfo) =>
  entry.fileType !== KeloFileType.DIRECTORY && entry.fileType !== KeloFileType.DRIVE;

export function checkConfirm(mode: KeloFilePanelMode, state: KeloFileConfirmState): KeloFileConfirmCheck {
  switch (mode) {
    case KeloFilePanelMode.SAVE_FILE: {
      if (!state.folder) return { kind: 'warning', key: 'FIRST_SELECT_FOLDER' };
      const name = state.fileName.trim();
      if (!name) return { kind: 'warning', key: 'SET_THE_NEW_FILE_NAME' };
      const lower = name.toLocaleLowerCase();
      const existing = state.entries.find((e) => isFile(e) && e.name.toLocaleLowerCase() === lower);
      return existing ? { kind: 'replace', name: existing.name } : { kind: 'ok' };
    }
    case KeloFilePanelMode.SELECT_FOLDER:
      return state.selected.some((e) => !isFile(e)) || state.folder
        ? { kind: 'ok' }
        : { kind: 'warning', key: 'FIRST_SELECT_FOLDER' };
    case KeloFilePanelMode.BROWSE_DRIVE:
      return { kind: 'ok' };
    default:
      return state.selected.some(isFile) ? { kind: 'ok' } : { kind: 'warning', key: 'FIRST_SELECT_A_FILE' };
  }
}
