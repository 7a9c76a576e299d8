import { KeloFileInfo, KeloFileType } from './KeloFileInfo';

/** An HTTP answer: the browser's `Response` and the platform's HTTP answers both fit. */
export interface KeloFetchResponse {
  ok: boolean;
  status: number;
  headers: { get(name: string): string | null };
  text(): Promise<string>;
  json(): Promise<unknown>;
  blob(): Promise<Blob>;
}

export type KeloFetch = (url: string, init?: RequestInit) => Promise<KeloFetchResponse>;

/** A failed upload chunk whose answer was not JSON (a gateway's HTML page, an empty body). */
export class KeloUploadError extends Error {
  constructor(
    readonly status: number,
    readonly body: string,
  ) {
    super(`HTTP ${status}${body.trim() ? `: ${body.trim().slice(0, 200)}` : ''}`);
    this.name = 'KeloUploadError';
  }
}

export type KeloUploadProgress = (sent: number, total: number) => void;

/** File paths ("\" or "/" separated), the fetch hook of the framework and chunked uploads. */
export class KeloFile {
  private static installedFetch: KeloFetch | undefined;

  /** Routes the framework's fetches through the given function (the platform's HTTP service at start). */
  static setFetch(fetchFunction: KeloFetch | undefined): void {
    KeloFile.installedFetch = fetchFunction;
  }

  static fetch(url: string, init?: RequestInit): Promise<KeloFetchResponse> {
    return KeloFile.installedFetch ? KeloFile.installedFetch(url, init) : globalThis.fetch(url, init);
  }

  /** "\" when the path holds one, else "/"; empty for an empty path. */
  static getFolderSeparator(path: string): string {
    if (!path) return '';
    return path.includes('\\') ? '\\' : '/';
  }

  static getFileName(path: string): string {
    const separator = KeloFile.getFolderSeparator(path);
    return separator ? path.slice(path.lastIndexOf(separator) + 1) : '';
  }

  /** The part after the name's last dot; empty without one and for names such as ".profile". */
  static getFileExtension(path: string): string {
    const name = KeloFile.getFileName(path);
    const dot = name.lastIndexOf('.');
    return dot > 0 ? name.slice(dot + 1) : '';
  }

  /** The path before the last separator, or the path itself when it has none. */
  static getParentFolder(path: string): string {
    const separator = KeloFile.getFolderSeparator(path);
    const index = separator ? path.lastIndexOf(separator) : -1;
    return index < 0 ? path : path.slice(0, index);
  }

  static splitPath(path: string): string[] {
    const separator = KeloFile.getFolderSeparator(path);
    if (!separator) return [];
    const trimmed = path.endsWith(separator) ? path.slice(0, -separator.length) : path;
    return trimmed.split(separator);
  }

  /** The accumulated path of each segment, separator included: "/a/b" gives "/", "/a/", "/a/b/". */
  static pathToFolderArray(path: string): string[] {
    const separator = KeloFile.getFolderSeparator(path);
    let accumulated = '';
    return KeloFile.splitPath(path).map((segment) => (accumulated += segment + separator));
  }

  /** One folder entry per segment; an empty segment (the root of "/a") is named "root". */
  static pathToFileInfoArray(path: string): KeloFileInfo[] {
    const folders = KeloFile.pathToFolderArray(path);
    return KeloFile.splitPath(path).map(
      (segment, index) =>
        new KeloFileInfo({
          name: segment || 'root',
          fullPath: folders[index],
          fileType: KeloFileType.DIRECTORY,
        }),
    );
  }

  /**
   * Sends the file in consecutive chunks, each a multipart POST with the extra fields and the part
   * "content". After each chunk the progress callback gets (offset of that chunk, size), and (size, size)
   * at the end. A refused chunk rejects with the server's JSON answer, or with a `KeloUploadError`
   * holding the status and text when the answer is not JSON.
   */
  static async uploadBigFile(
    file: Blob,
    url: string,
    fields: Record<string, string> = {},
    chunkSize = 1024,
    startOffset = 0,
    onProgress?: KeloUploadProgress,
    fetchFunction?: KeloFetch,
  ): Promise<void> {
    if (file.size === 0) throw new Error('KeloFile: the file to upload is empty');
    if (!(chunkSize >= 1)) throw new Error(`KeloFile: invalid chunk size ${chunkSize}`);
    const send = fetchFunction ?? KeloFile.fetch;
    const fileName = file instanceof File ? file.name : 'blob';
    for (let offset = Math.max(0, startOffset); offset < file.size; offset += chunkSize) {
      const form = new FormData();
      for (const [name, value] of Object.entries(fields)) form.append(name, value);
      form.append('content', file.slice(offset, offset + chunkSize), fileName);
      const answer = await send(url, { method: 'POST', body: form });
      if (!answer.ok) throw await KeloFile.refusal(answer);
      onProgress?.(offset, file.size);
    }
    onProgress?.(file.size, file.size);
  }

  /** A refused upload's reason: its JSON answer, else a `KeloUploadError` with the status and text. */
  static async refusal(answer: KeloFetchResponse): Promise<unknown> {
    const body = await answer.text().catch(() => '');
    try {
      return JSON.parse(body) ?? new KeloUploadError(answer.status, body);
    } catch {
      return new KeloUploadError(answer.status, body);
    }
  }
}
