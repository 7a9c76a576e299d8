import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import type { KeloFilePanelOptions } from './KeloFilePanelOptions';

/** The file panel's actions; each is also its message key. */
export enum KeloFileAction {
  UP_ONE_LEVEL = 'UP_ONE_LEVEL',
  RELOAD = 'RELOAD',
  NEW_FOLDER = 'NEW_FOLDER',
  UPLOAD_FILES = 'UPLOAD_FILES',
  NEW_FILE = 'NEW_FILE',
  OPEN_ONLINE = 'OPEN_ONLINE',
  OPEN_LOCALLY = 'OPEN_LOCALLY',
  DOWNLOAD = 'DOWNLOAD',
  GO_TO_FOLDER = 'GO_TO_FOLDER',
  RENAME = 'RENAME',
  BATCH_RENAME = 'BATCH_RENAME',
  MOVE = 'MOVE',
  REMOVE = 'REMOVE',
  ADD_TO_FAVORITES = 'ADD_TO_FAVORITES',
  REMOVE_FROM_FAVORITES = 'REMOVE_FROM_FAVORITES',
  RECENT_FOLDERS = 'RECENT_FOLDERS',
}

/** What the actions depend on at a given moment. */
export interface KeloFileActionState {
  /** The folder shown. */
  folder: KeloFileInfo | undefined;
  /** Whether the folder shown has a parent in the tree. */
  hasParent: boolean;
  /** The list shows search results, not a folder. */
  searching: boolean;
  selected: readonly KeloFileInfo[];
  /** Whether the one selected folder is a favourite. */
  favorite: boolean;
}

const isFile = (entry: KeloFileInfo) =>
  entry.fileType !== KeloFileType.DIRECTORY && entry.fileType !== KeloFileType.DRIVE;
const isFolder = (entry: KeloFileInfo) => entry.fileType === KeloFileType.DIRECTORY;

/** Each action's callback and switch: an action without its callback, or switched off, is not offered. */
function offered(action: KeloFileAction, o: KeloFilePanelOptions): boolean {
  switch (action) {
    case KeloFileAction.UP_ONE_LEVEL:
    case KeloFileAction.RELOAD:
      return !!o.loadItemsCallback;
    case KeloFileAction.NEW_FOLDER:
      return !!o.newFolderItemCallback;
    case KeloFileAction.UPLOAD_FILES:
      return !!o.uploadItemCallback && o.allowUpload !== false;
    case KeloFileAction.NEW_FILE:
      return !!o.newFileItemCallback;
    case KeloFileAction.OPEN_ONLINE:
      return !!o.openItemCallback;
    case KeloFileAction.OPEN_LOCALLY:
      return !!o.openLocalItemCallback;
    case KeloFileAction.DOWNLOAD:
      return !!o.downloadItemCallback;
    case KeloFileAction.GO_TO_FOLDER:
      return !!o.searchItemsCallback;
    case KeloFileAction.RENAME:
      return !!o.renameItemCallback && o.allowRename !== false;
    case KeloFileAction.BATCH_RENAME:
      return !!o.batchRenameItemCallback && o.allowBatchRename !== false;
    case KeloFileAction.MOVE:
      return !!o.moveItemsCallback && o.allowMove !== false;
    case KeloFileAction.REMOVE:
      return !!o.removeItemCallback && o.allowDelete !== false;
    case KeloFileAction.ADD_TO_FAVORITES:
      return !!o.addFavoriteCallback;
    case KeloFileAction.REMOVE_FROM_FAVORITES:
      return !!o.removeFavoriteCallback;
    case KeloFileAction.RECENT_FOLDERS:
      return !!o.loadRecentsCallback;
  }
}

/**
 * Whether the action can run now. Editing needs a real folder shown (not search results) and, for
 * entries, no drive among them.
 */
function enabled(action: KeloFileAction, s: KeloFileActionState): boolean {
  const inFolder = !!s.folder && !s.searching;
  const editable =
    inFolder && s.selected.length > 0 && s.selected.every((e) => e.fileType !== KeloFileType.DRIVE);
  const one = s.selected.length === 1 ? s.selected[0] : undefined;
  switch (action) {
    case KeloFileAction.UP_ONE_LEVEL:
      return s.hasParent && !s.searching;
    case KeloFileAction.RELOAD:
      return !!s.folder;
    case KeloFileAction.NEW_FOLDER:
    case KeloFileAction.UPLOAD_FILES:
    case KeloFileAction.NEW_FILE:
      return inFolder;
    case KeloFileAction.OPEN_ONLINE:
    case KeloFileAction.OPEN_LOCALLY:
      return !!one && isFile(one);
    case KeloFileAction.DOWNLOAD:
      return s.selected.length > 0 && s.selected.every(isFile);
    case KeloFileAction.GO_TO_FOLDER:
      return s.searching && !!one;
    case KeloFileAction.RENAME:
      return editable && s.selected.length === 1;
    case KeloFileAction.BATCH_RENAME:
      return editable && s.selected.length >= 2;
    case KeloFileAction.MOVE:
    case KeloFileAction.REMOVE:
      return editable;
    case KeloFileAction.ADD_TO_FAVORITES:
      return !!one && isFolder(one) && !s.favorite;
    case KeloFileAction.REMOVE_FROM_FAVORITES:
      return !!one && isFolder(one) && s.favorite;
    case KeloFileAction.RECENT_FOLDERS:
      return true;
  }
}

/** The actions of the options, each with whether it can run in the state. */
export function fileActions(
  options: KeloFilePanelOptions,
  state: KeloFileActionState,
): { action: KeloFileAction; enabled: boolean }[] {
  return Object.values(KeloFileAction)
    .filter((action) => offered(action, options))
    .map((action) => ({ action, enabled: enabled(action, state) }));
}
