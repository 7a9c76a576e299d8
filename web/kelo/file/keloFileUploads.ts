import type { KeloFileInfo } from './KeloFileInfo';

/** How far a run of uploads has gone: the file being sent, its place (from 1) and the number of files. */
export type KeloUploadTurn = (file: File, position: number, total: number) => void;

/** What a run of uploads did: the entries uploaded and, when one failed, that file (the run stops there). */
export interface KeloUploadRun {
  uploaded: KeloFileInfo[];
  failed?: File;
}

/**
 * Uploads the files one after the other, telling each turn; the first that the callback refuses (an
 * answer of nothing, or a failure) ends the run.
 */
export async function uploadInTurn(
  files: readonly File[],
  upload: (file: File) => Promise<KeloFileInfo | undefined>,
  onTurn: KeloUploadTurn = () => {},
): Promise<KeloUploadRun> {
  const uploaded: KeloFileInfo[] = [];
  for (const [index, file] of files.entries()) {
    onTurn(file, index + 1, files.length);
    const entry = await upload(file).catch(() => undefined);
    if (!entry) return { uploaded, failed: file };
    uploaded.push(entry);
  }
  return { uploaded };
}
