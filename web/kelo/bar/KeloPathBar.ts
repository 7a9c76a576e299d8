import { css, html, LitElement } from 'lit';
import { KeloFile } from '../file/KeloFile';
import { KeloFileInfo, KeloFileType } from '../file/KeloFileInfo';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { keloCrumbStyles } from './keloCrumbStyles';
import { defineElement } from '../element/defineElement';

function folder(name: string, fullPath: string): KeloFileInfo {
  return new KeloFileInfo({ name, fullPath, fileType: KeloFileType.DIRECTORY });
}

/**
 * A folder path as one button per folder (the drive's first when a drive is set); a click on the free
 * space turns it into a text field. Dispatches "kelo-change" with the chosen or typed folder.
 */
export class KeloPathBar extends LitElement {
  static override properties = {
    path: { type: String },
    drive: { attribute: false },
    folderSeparator: { type: String, attribute: 'folder-separator' },
    editing: { state: true },
  };

  static override styles = [
    keloBaseStyles,
    keloCrumbStyles,
    css`
      input {
        flex: 1;
        min-width: 0;
        border: none;
        box-shadow: none;
        min-height: 1.75rem;
      }
    `,
  ];

  path = '';
  /** A drive entry; its `tag` holds the drive's root path. */
  drive: KeloFileInfo | undefined;
  /** Unset: "\" when the path holds one, else "/". */
  folderSeparator = '';
  private editing = false;

  /** The folders shown, each with its accumulated path. */
  folders(): KeloFileInfo[] {
    const separator = this.folderSeparator || KeloFile.getFolderSeparator(this.path) || '/';
    const entries: KeloFileInfo[] = [];
    let accumulated = '';
    let rest = this.path;
    if (this.drive) {
      const root = String(this.drive.tag ?? '');
      entries.push(folder(this.drive.name, root));
      accumulated = root.endsWith(separator) || root === '' ? root : root + separator;
      rest = this.path.startsWith(root) ? this.path.slice(root.length) : this.path;
      if (rest.startsWith(separator)) rest = rest.slice(separator.length);
    }
    if (rest === '') return entries;
    const trimmed = rest.endsWith(separator) ? rest.slice(0, -separator.length) : rest;
    for (const segment of trimmed.split(separator)) {
      accumulated += segment + separator;
      entries.push(folder(segment || 'root', accumulated));
    }
    return entries;
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    if (changed.has('path')) this.editing = false;
  }

  protected override render() {
    if (this.editing)
      return html`<input
        .value=${this.path}
        @keydown=${(event: KeyboardEvent) => {
          if (event.key === 'Enter') this.commit(event.target as HTMLInputElement);
        }}
        @blur=${(event: FocusEvent) => this.commit(event.target as HTMLInputElement)}
      />`;
    const folders = this.folders();
    return html`${folders.map(
      (entry, index) =>
        html`<button class="crumb" @click=${() => this.emitChange(entry)}>${entry.name}</button
          ><span class="separator ${index === folders.length - 1 ? 'last' : ''}">&gt;</span>`,
    )}`;
  }

  protected override updated(changed: Map<string, unknown>): void {
    if (!changed.has('editing') || !this.editing) return;
    const input = this.renderRoot.querySelector('input');
    input?.focus();
    input?.select();
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.addEventListener('click', this.onClick);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.removeEventListener('click', this.onClick);
  }

  /** Only a click on the free space, not on a folder button, turns the bar into a text field. */
  private readonly onClick = (event: MouseEvent) => {
    if (this.editing || event.composedPath()[0] !== this) return;
    this.editing = true;
  };

  private commit(input: HTMLInputElement): void {
    if (!this.editing) return;
    this.editing = false;
    const typed = input.value.trim();
    if (typed === '' || typed === this.path) return;
    const separator = this.folderSeparator || KeloFile.getFolderSeparator(typed) || '/';
    const segments = typed.split(separator).filter((segment) => segment !== '');
    this.emitChange(folder(segments.at(-1) ?? typed, typed));
  }

  private emitChange(entry: KeloFileInfo): void {
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: entry }));
  }
}

defineElement('kelo-path_bar', KeloPathBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-path_bar': KeloPathBar;
  }
}
