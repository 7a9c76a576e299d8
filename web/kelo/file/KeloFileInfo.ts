export enum KeloFileType {
  FILE = 'FILE',
  DIRECTORY = 'DIRECTORY',
  SHORTCUT = 'SHORTCUT',
  URL = 'URL',
  DRIVE = 'DRIVE',
}

/** A file or folder entry, built from any object that holds some of its fields. */
export class KeloFileInfo {
  name = '';
  mime = '';
  fullPath = '';
  namePath = '';
  readOnly = false;
  fileType = KeloFileType.FILE;
  size = 0;
  tag: unknown = undefined;
  idDrive = 0;
  modified = '';
  created = '';
  webUrl = '';

  constructor(source?: Partial<KeloFileInfo> | null) {
    if (!source) return;
    for (const field of Object.keys(this) as (keyof KeloFileInfo)[]) {
      const value = source[field];
      if (value !== undefined && value !== null) (this as Record<string, unknown>)[field] = value;
    }
  }
}
