import type { KeloIconSource } from '../icon/KeloIcon';
import type { KeloWindow } from '../window/KeloWindow';
import type { KeloFileInfo } from './KeloFileInfo';
import type { KeloFileLoadType, KeloFilePanelMode, KeloFileTypeDescription } from './KeloFilePanelTypes';

/** An answer now or later. */
type Maybe<T> = T | Promise<T>;
/** Every callback gets the panel's owner window last. */
type Owner = KeloWindow | undefined;

export interface KeloFileLoadRequest {
  /** The folder whose entries are wanted; none for the top-level folders. */
  pathFileInfo: KeloFileInfo | undefined;
  loadType: KeloFileLoadType;
  /** The patterns of the chosen filter, ";" separated. */
  filter: string;
}

export interface KeloFileSearchRequest {
  text: string;
  folder: KeloFileInfo;
  loadType: KeloFileLoadType;
}

/** Where the owner's own search scope starts, and its name in the scope select. */
export interface KeloFileSearchRoot {
  text: string;
  folder: KeloFileInfo;
}

/** What a file panel shows and does; its storage lives entirely in the callbacks. */
export interface KeloFilePanelOptions {
  mode?: KeloFilePanelMode;
  message?: string;
  windowTitle?: string;
  confirmButtonText?: string;
  multiSelect?: boolean;
  /** False lists folders only. */
  filesAndFolders?: boolean;
  /** Names and patterns alternating, "|" separated: "Images|*.jpg;*.png|All files (*.*)|*.*". */
  filter?: string;
  filterIndex?: number;
  startPath?: string;
  fileName?: string;
  icoMap?: Record<string, KeloIconSource>;
  fileTypeDescriptions?: KeloFileTypeDescription[];
  shortcuts?: KeloFileInfo[];
  shortcutsTitle?: string;
  searchRoot?: KeloFileSearchRoot;
  searchWholeDrive?: boolean;
  allowDelete?: boolean;
  allowRename?: boolean;
  allowUpload?: boolean;
  allowMove?: boolean;
  allowBatchRename?: boolean;
  loadItemsCallback?: (request: KeloFileLoadRequest, owner: Owner) => Maybe<KeloFileInfo[]>;
  searchItemsCallback?: (request: KeloFileSearchRequest, owner: Owner) => Maybe<KeloFileInfo[]>;
  removeItemCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<boolean>;
  renameItemCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<KeloFileInfo | undefined>;
  batchRenameItemCallback?: (
    entries: KeloFileInfo[],
    commonName: string,
    owner: Owner,
  ) => Maybe<KeloFileInfo[]>;
  moveItemsCallback?: (entries: KeloFileInfo[], target: KeloFileInfo, owner: Owner) => Maybe<KeloFileInfo[]>;
  newFileItemCallback?: (folder: KeloFileInfo, owner: Owner) => Maybe<KeloFileInfo | undefined>;
  newFolderItemCallback?: (folder: KeloFileInfo, owner: Owner) => Maybe<KeloFileInfo | undefined>;
  uploadItemCallback?: (folder: KeloFileInfo, file: File, owner: Owner) => Maybe<KeloFileInfo | undefined>;
  openItemCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<string | undefined>;
  openLocalItemCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<unknown>;
  downloadItemCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<unknown>;
  loadFavoritesCallback?: (owner: Owner) => Maybe<KeloFileInfo[]>;
  addFavoriteCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<unknown>;
  removeFavoriteCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<boolean>;
  renameFavoriteCallback?: (entry: KeloFileInfo, owner: Owner) => Maybe<unknown>;
  loadRecentsCallback?: (owner: Owner) => Maybe<KeloFileInfo[]>;
  folderUsedCallback?: (folder: KeloFileInfo, owner: Owner) => Maybe<unknown>;
  driveSpaceCallback?: (
    folder: KeloFileInfo,
    owner: Owner,
  ) => Maybe<{ free: number; total: number } | undefined>;
}
