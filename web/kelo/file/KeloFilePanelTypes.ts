/** What a load of the file panel asks for. */
export enum KeloFileLoadType {
  FILES_FOLDERS = 'FILES_FOLDERS',
  FILES = 'FILES',
  FOLDERS = 'FOLDERS',
}

/** Where the file panel searches: the current folder only, with its subfolders, the owner's root, or the drive. */
export enum KeloFileSearchScope {
  FOLDER = 'FOLDER',
  SUBFOLDERS = 'SUBFOLDERS',
  ROOT = 'ROOT',
  DRIVE = 'DRIVE',
}

export enum KeloFilePanelMode {
  OPEN_FILE = 'OPEN_FILE',
  OPEN_FILES = 'OPEN_FILES',
  SAVE_FILE = 'SAVE_FILE',
  SELECT_FOLDER = 'SELECT_FOLDER',
  BROWSE_DRIVE = 'BROWSE_DRIVE',
}

/** A description the owner gives to files of an extension. */
export interface KeloFileTypeDescription {
  extension: string;
  description: string;
}

/** One choice of the filter select: its name and its name patterns ("*.jpg"). */
export interface KeloFileFilter {
  name: string;
  patterns: string[];
}
