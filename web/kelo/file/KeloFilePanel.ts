import { html, LitElement, nothing, type TemplateResult } from 'lit';
import '../bar/KeloIconBar';
import type { KeloIconBar } from '../bar/KeloIconBar';
import { KeloIconBarItem } from '../bar/KeloIconBarItem';
import '../bar/KeloPathBar';
import '../button/KeloButton';
import '../container/KeloSplitter';
import '../dataview/KeloDataview';
import type { KeloDataview } from '../dataview/KeloDataview';
import { KeloDataviewColumn } from '../dataview/KeloDataviewColumn';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { KeloTextBox } from '../dialog/KeloTextBox';
import { defineElement } from '../element/defineElement';
import { KeloColumnType } from '../grid/KeloColumnType';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon, type KeloIconSource } from '../icon/KeloIcon';
import {
  arrowUp,
  download,
  edit,
  externalLink,
  filePlus,
  folder as folderGlyph,
  folderPlus,
  moreHorizontal,
  refresh,
  trash,
  upload,
} from '../icon/keloGlyphs';
import { folderClock, move, star } from '../icon/keloIconGlyphs';
import '../input/KeloInputSearch';
import '../input/KeloInputText';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import { KeloProgress } from '../progress/KeloProgress';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import '../tree/KeloTree';
import type { KeloTree } from '../tree/KeloTree';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import { KeloAlign } from '../util/KeloAlign';
import { KeloString } from '../util/KeloString';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloFile } from './KeloFile';
import { KeloFileAction, fileActions } from './keloFileActions';
import { checkConfirm } from './keloFileConfirm';
import { entryIcon, entryTypeText, filterEntries, parseFilters, sortEntries } from './keloFileEntries';
import { KeloFileInfo, KeloFileType } from './KeloFileInfo';
import type { KeloFilePanelOptions } from './KeloFilePanelOptions';
import {
  KeloFileLoadType,
  KeloFilePanelMode,
  KeloFileSearchScope,
  type KeloFileFilter,
} from './KeloFilePanelTypes';
import { keloFilePanelStyles } from './keloFilePanelStyles';
import { KELO_SEARCH_MIN_LENGTH, KeloFileSearch } from './KeloFileSearch';
import { driveSpaceKey, driveSpaceText, type KeloDriveSpaceText } from './keloDriveSpace';
import { uploadInTurn } from './keloFileUploads';
import { resolveStartPath } from './keloStartPath';

const logger = new KeloLogger('components.desktop.paneles.auxiliares.KeloFilePanel');

const ACTION_ICONS: Record<KeloFileAction, KeloIconSource> = {
  UP_ONE_LEVEL: arrowUp,
  RELOAD: refresh,
  NEW_FOLDER: folderPlus,
  UPLOAD_FILES: upload,
  NEW_FILE: filePlus,
  OPEN_ONLINE: externalLink,
  OPEN_LOCALLY: externalLink,
  DOWNLOAD: download,
  GO_TO_FOLDER: folderGlyph,
  RENAME: edit,
  BATCH_RENAME: edit,
  MOVE: move,
  REMOVE: trash,
  ADD_TO_FAVORITES: star,
  REMOVE_FROM_FAVORITES: star,
  RECENT_FOLDERS: folderClock,
};
/** The actions with a button of their own; the others are in the "more" menu. */
const BAR_ACTIONS = new Set<KeloFileAction>([
  KeloFileAction.UP_ONE_LEVEL,
  KeloFileAction.RELOAD,
  KeloFileAction.NEW_FOLDER,
  KeloFileAction.UPLOAD_FILES,
  KeloFileAction.RECENT_FOLDERS,
]);
/** Only in the bar: they act on the panel, not on an entry. */
const BAR_ONLY = new Set<KeloFileAction>([KeloFileAction.UP_ONE_LEVEL, KeloFileAction.RECENT_FOLDERS]);
/** Names listed in the question before removing. */
const REMOVE_NAMES = 10;
const BATCH_NAME_LENGTH = 200;

const isContainer = (entry: KeloFileInfo) =>
  entry.fileType === KeloFileType.DIRECTORY || entry.fileType === KeloFileType.DRIVE;
const samePath = (a: KeloFileInfo, b: KeloFileInfo) =>
  a.idDrive === b.idDrive && a.fullPath.toLocaleLowerCase() === b.fullPath.toLocaleLowerCase();
const entryOf = (item: KeloTreeItem | undefined) =>
  item?.tag instanceof KeloFileInfo ? item.tag : undefined;

/**
 * A browser of files and folders whose storage is the owner's callbacks: a folder tree (with shortcuts and
 * favourites above it), the entries of the folder chosen, a search, the actions the callbacks allow, and,
 * unless browsing, the name, the filter and the confirm button of its mode. A callback that fails counts
 * as answering nothing, so the panel stays usable.
 */
export class KeloFilePanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    folder: { state: true },
    searching: { state: true },
    space: { state: true },
    selectedEntries: { state: true },
    fileName: { state: true },
    filterIndex: { state: true },
    scope: { state: true },
    dropping: { state: true },
  };

  static override styles = keloFilePanelStyles;

  owner: KeloWindow | undefined;
  isUnique = false;
  readonly options: KeloFilePanelOptions;
  readonly mode: KeloFilePanelMode;
  /** The folder whose entries are listed (also while search results are shown). */
  protected folder: KeloFileInfo | undefined;
  /** The list holds search results. */
  protected searching = false;
  protected space: KeloDriveSpaceText | undefined;
  protected selectedEntries: KeloFileInfo[] = [];
  protected fileName: string;
  protected filterIndex: number;
  protected scope = KeloFileSearchScope.FOLDER;
  protected dropping = false;
  private confirmed = false;
  private readonly filters: KeloFileFilter[];
  private readonly tree: KeloTree = document.createElement('kelo-tree');
  private readonly list: KeloDataview = document.createElement('kelo-dataview');
  private readonly bar: KeloIconBar = document.createElement('kelo-icon_bar');
  private readonly folderColumn = new KeloDataviewColumn<KeloFileInfo>({
    label: translate('FOLDER'),
    width: '12rem',
    sortable: true,
    visible: false,
    render: (entry) => KeloFile.getParentFolder(entry.fullPath),
  });
  /** The tree's top-level folders, below the shortcuts and favourites. */
  private roots: KeloTreeItem[] = [];
  private favorites: KeloFileInfo[] = [];
  /** The entries of the folder shown, as loaded. */
  private entries: KeloFileInfo[] = [];
  private searchText = '';
  private spaceKey = '';
  private readonly search = new KeloFileSearch(
    (text) => this.runSearch(text),
    (_text, entries) => this.showSearchResults(entries),
  );
  private readonly started: Promise<void>;
  private startItems: { items: KeloTreeItem[]; path: string } | undefined;
  private filterChoices: { value: number; name: string }[];

  constructor(owner?: KeloWindow, options: KeloFilePanelOptions = {}) {
    super();
    this.owner = owner;
    this.options = options;
    this.mode = options.mode ?? KeloFilePanelMode.OPEN_FILE;
    this.filters = parseFilters(options.filter ?? 'All files (*.*)|*.*');
    this.filterIndex = Math.min(Math.max(0, options.filterIndex ?? 0), this.filters.length - 1);
    this.fileName = options.fileName ?? '';
    this.filterChoices = this.filters.map((f, index) => ({ value: index, name: f.name }));
    this.setUpTree();
    this.setUpList();
    this.started = new Promise((resolve) => queueMicrotask(() => void this.start().finally(resolve)));
  }

  /** The panel's window, not shown yet. */
  static getWindow(owner: KeloWindow | undefined, options: KeloFilePanelOptions = {}): KeloWindow {
    return createDialogWindow(new KeloFilePanel(owner, options), owner, true);
  }

  /** Resolves with the panel once its window has closed; `getConfirmed` tells how. */
  static async show(
    owner: KeloWindow | undefined,
    options: KeloFilePanelOptions = {},
  ): Promise<KeloFilePanel> {
    const window = await showDialogWindow(KeloFilePanel.getWindow(owner, options));
    return window.childPanel as KeloFilePanel;
  }

  getIcon(): KeloIcon {
    return new KeloIcon('ico_folder', '1.25rem');
  }

  getTitle(): string {
    return this.options.windowTitle ?? '';
  }

  getMinSize(): KeloSize {
    return { width: '25rem', height: '9rem' };
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '60rem', height: '40rem' };
  }

  /** Settles once the start folders are loaded and the start path followed. */
  whenStarted(): Promise<void> {
    return this.started;
  }

  getConfirmed(): boolean {
    return this.confirmed;
  }

  getSelectedFile(): KeloFileInfo | undefined {
    return this.getSelectedFiles()[0];
  }

  /** The chosen entries: the folder chosen when selecting a folder, else the files selected. */
  getSelectedFiles(): KeloFileInfo[] {
    if (this.mode === KeloFilePanelMode.SELECT_FOLDER) {
      const chosen = this.selectedEntries.find(isContainer) ?? this.folder;
      return chosen ? [chosen] : [];
    }
    return this.selectedEntries.filter((entry) => !isContainer(entry));
  }

  getSaveFolder(): KeloFileInfo | undefined {
    return this.folder;
  }

  getFileName(): string {
    return this.fileName.trim();
  }

  setFileName(name: string): void {
    this.fileName = name;
  }

  getCurrentPath(): string {
    return this.folder?.fullPath ?? '';
  }

  /** Shows the folder: the tree's item of that path when loaded, else the folder on its own. */
  setSelectedFolder(folder: KeloFileInfo): void {
    const item = this.findTreeItem(folder);
    if (item) this.selectTreeItem(item);
    else void this.showFolder(folder);
  }

  /** The tree's top-level folders. */
  setStartFolders(entries: KeloFileInfo[]): void {
    this.roots = sortEntries(entries).map((entry) => this.buildTreeItem(entry));
    this.loadTreeTop();
  }

  /** Top-level items built by the owner, and the path to open once the panel starts. */
  setStartItems(items: KeloTreeItem[], startPath = ''): void {
    this.startItems = { items, path: startPath };
    this.roots = items;
    this.loadTreeTop();
  }

  buildTreeItem(entry: KeloFileInfo): KeloTreeItem {
    const item = new KeloTreeItem(entry.name, 'ico_folder', true);
    item.iconExpanded = 'ico_folderOpen';
    item.tag = entry;
    return item;
  }

  /** Icons of further extensions (extension → icon). */
  addIcons(icons: Record<string, KeloIconSource>): void {
    this.options.icoMap = { ...this.options.icoMap, ...icons };
    this.list.requestUpdate();
  }

  addFileDescriptions(descriptions: KeloFilePanelOptions['fileTypeDescriptions']): void {
    this.options.fileTypeDescriptions = [
      ...(this.options.fileTypeDescriptions ?? []),
      ...(descriptions ?? []),
    ];
    this.list.requestUpdate();
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.addEventListener('keydown', this.onKeyDown);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.removeEventListener('keydown', this.onKeyDown);
  }

  protected override render(): TemplateResult {
    const browsing = this.mode === KeloFilePanelMode.BROWSE_DRIVE;
    this.refreshBar();
    return html`<div class="top">
        ${this.bar}
        <kelo-path_bar
          .path=${this.folder?.fullPath ?? ''}
          @kelo-change=${(event: CustomEvent<KeloFileInfo>) => this.setSelectedFolder(event.detail)}
        ></kelo-path_bar>
        <kelo-input_search
          placeholder=${translate('SEARCH')}
          @kelo-change=${(event: CustomEvent<{ value: string }>) => {
            // typing, pasting and clearing all end here, the first two with the input's own event before
            if (event.detail.value !== this.searchText) this.onSearchText(event.detail.value);
          }}
        ></kelo-input_search>
        ${this.renderScope()}
      </div>
      ${this.options.message ? html`<p class="message">${this.options.message}</p>` : nothing}
      <kelo-splitter start-size-panel1="30%" min-panel1="6rem" min-panel2="6rem">
        <div class="side" slot="panel1">${this.tree}</div>
        <div
          class="list ${this.dropping ? 'dropping' : ''}"
          slot="panel2"
          @dragover=${this.onDragOver}
          @dragleave=${() => (this.dropping = false)}
          @drop=${this.onDrop}
        >
          ${this.list}
        </div>
      </kelo-splitter>
      ${browsing ? nothing : this.renderBottom()}
      <input type="file" multiple @change=${this.onFilesChosen} />`;
  }

  /** The selects show the panel's choices (they have no value property to bind). */
  protected override updated(): void {
    const scope = this.renderRoot.querySelector<KeloSelect>('.scope');
    if (scope && scope.getValue() !== this.scope) scope.setValue(this.scope, true);
    const filter = this.renderRoot.querySelector<KeloSelect>('.filter');
    if (filter && filter.getValue() !== String(this.filterIndex)) filter.setValue(this.filterIndex, true);
  }

  private renderScope(): TemplateResult | typeof nothing {
    if (!this.options.searchItemsCallback) return nothing;
    const scopes = [
      { value: KeloFileSearchScope.FOLDER, name: translate('THIS_FOLDER') },
      { value: KeloFileSearchScope.SUBFOLDERS, name: translate('THIS_FOLDER_AND_SUBFOLDERS') },
      ...(this.options.searchRoot
        ? [{ value: KeloFileSearchScope.ROOT, name: this.options.searchRoot.text }]
        : []),
      ...(this.options.searchWholeDrive
        ? [{ value: KeloFileSearchScope.DRIVE, name: translate('WHOLE_DRIVE') }]
        : []),
    ];
    return html`<kelo-select
      class="scope"
      .data=${scopes}
      @kelo-change=${(event: CustomEvent<KeloSelect>) => {
        this.scope = event.detail.getValue() as KeloFileSearchScope;
        this.onSearchText(this.searchText);
      }}
    ></kelo-select>`;
  }

  private renderBottom(): TemplateResult {
    const folderMode = this.mode === KeloFilePanelMode.SELECT_FOLDER;
    const filesShown = !folderMode && this.options.filesAndFolders !== false;
    return html`<div class="bottom">
      <label for="name">${translate(folderMode ? 'FOLDER' : 'FILE_NAME')}</label>
      <kelo-input_text
        id="name"
        .value=${this.fileName}
        ?readonly=${folderMode}
        @value-changed=${(event: CustomEvent<{ value: string }>) => (this.fileName = event.detail.value)}
        @keydown=${(event: KeyboardEvent) => {
          if (event.key === 'Enter') void this.confirm();
        }}
      ></kelo-input_text>
      ${
        filesShown
          ? html`<kelo-select
              class="filter"
              .data=${this.filterChoices}
              @kelo-change=${(event: CustomEvent<KeloSelect>) => {
                this.filterIndex = Number(event.detail.getValue()) || 0;
                this.showEntries();
              }}
            ></kelo-select>`
          : nothing
      }
      <div class="buttons">
        ${
          this.space
            ? html`<span class="space ${this.space.low ? 'low' : ''}">${this.space.text}</span>`
            : nothing
        }
        <kelo-button
          class="confirm"
          .text=${this.options.confirmButtonText || translate('OPEN')}
          @click=${() => void this.confirm()}
        ></kelo-button>
        <kelo-button
          class="cancel"
          .text=${translate('CANCEL')}
          @click=${() => this.owner?.requestClose()}
        ></kelo-button>
      </div>
    </div>`;
  }

  // ---- the tree and the list

  private setUpTree(): void {
    const tree = this.tree;
    tree.addEventListener('kelo-loadTreeItems', (event) => {
      event.stopPropagation();
      void this.loadChildren((event as CustomEvent<KeloTreeItem>).detail);
    });
    tree.addEventListener('kelo-selected', (event) => {
      const entry = entryOf((event as CustomEvent<KeloTreeItem | undefined>).detail);
      if (entry) void this.showFolder(entry);
    });
    tree.addEventListener('kelo-contextmenu', (event) => {
      const { item, event: mouse } = (event as CustomEvent<{ item?: KeloTreeItem; event: MouseEvent }>)
        .detail;
      const entry = entryOf(item);
      if (!entry || !item) return;
      if (this.tree.getSelectedItem() !== item) this.tree.setSelected(item);
      this.showMenu(mouse, true);
    });
  }

  private setUpList(): void {
    const list = this.list;
    list.multiselect = !!this.options.multiSelect && this.mode !== KeloFilePanelMode.SELECT_FOLDER;
    const icons = () => this.options.icoMap ?? {};
    const column = (fields: Partial<KeloDataviewColumn<KeloFileInfo>>) =>
      new KeloDataviewColumn<KeloFileInfo>({ sortable: true, staticSize: false, ...fields });
    list.setColumns([
      column({
        width: '2rem',
        sortable: false,
        staticSize: true,
        render: (entry) => html`<kelo-icon class="entry-icon" .src=${entryIcon(entry, icons())}></kelo-icon>`,
      }),
      column({ label: translate('NAME'), field: 'name', width: '3*', minWidth: '8rem' }),
      column({
        label: translate('TYPE'),
        width: '12rem',
        render: (entry) => entryTypeText(entry, this.options.fileTypeDescriptions),
      }),
      column({
        label: translate('SIZE'),
        width: '7rem',
        textAlign: KeloAlign.RIGHT,
        render: (entry) => (isContainer(entry) ? '' : KeloString.bytes2text(entry.size)),
        sort: (a, b) => a.size - b.size,
      }),
      this.folderColumn,
      column({
        label: translate('MODIFICATION_DATE'),
        field: 'modified',
        width: '10rem',
        columnType: KeloColumnType.DATE,
      }),
      column({
        label: translate('CREATION_DATE'),
        field: 'created',
        width: '10rem',
        columnType: KeloColumnType.DATE,
        visible: false,
      }),
    ] as KeloDataviewColumn[]);
    list.addEventListener('kelo-selected', () => this.onListSelection());
    list.addEventListener('kelo-dblclick', (event) => {
      const entry = (event as CustomEvent<KeloFileInfo | undefined>).detail;
      if (entry) void this.openEntry(entry);
    });
    list.addEventListener('kelo-contextmenu', (event) =>
      this.showMenu((event as CustomEvent<MouseEvent>).detail, false),
    );
  }

  private loadTreeTop(): void {
    const groups: KeloTreeItem[] = [];
    const group = (title: string, entries: KeloFileInfo[]) => {
      if (!entries.length) return;
      const head = new KeloTreeItem(title, undefined, true);
      head.unselectable = true;
      head.expanded = true;
      head.childItems = entries.map((entry) => {
        const item = this.buildTreeItem(entry);
        if (!isContainer(entry)) {
          item.expandable = false;
          item.childItems = [];
        }
        return item;
      });
      groups.push(head);
    };
    group(this.options.shortcutsTitle ?? '', this.options.shortcuts ?? []);
    group(translate('FAVORITES'), this.favorites);
    this.tree.loadItems([...groups, ...this.roots]);
  }

  private async start(): Promise<void> {
    this.favorites = await this.ask(() => this.options.loadFavoritesCallback?.(this.owner), []);
    if (!this.roots.length) {
      const top = await this.load(undefined, KeloFileLoadType.FOLDERS);
      this.roots = sortEntries(top).map((entry) => this.buildTreeItem(entry));
    }
    this.loadTreeTop();
    const path = this.startItems?.path || this.options.startPath || '';
    if (path) await this.openStartPath(path);
  }

  /** Follows the start path down the tree; a level not found is said and the tree starts over. */
  private async openStartPath(path: string): Promise<void> {
    const rootEntries = this.roots.map((item) => entryOf(item)).filter((e): e is KeloFileInfo => !!e);
    const found = await resolveStartPath(path, rootEntries, async (folder) => {
      const item = this.findTreeItem(folder);
      if (item) await this.loadChildren(item);
      return (item?.childItems ?? []).map(entryOf).filter((e): e is KeloFileInfo => !!e);
    });
    if (found.missing !== undefined) {
      void KeloMessageBox.showWarning(
        translate('START_FOLDER'),
        translate('START_FOLDER_NOT_FOUND'),
        this.owner,
      );
      this.loadTreeTop();
      return;
    }
    const last = found.chain.at(-1);
    const item = last && this.findTreeItem(last);
    if (item) this.selectTreeItem(item);
  }

  /** Loads an item's folders into the tree (once; a reload asks again). */
  private async loadChildren(item: KeloTreeItem, again = false): Promise<void> {
    const entry = entryOf(item);
    if (!entry || (item.childrenLoaded() && !again)) return;
    const folders = (await this.load(entry, KeloFileLoadType.FOLDERS)).filter(isContainer);
    const previous = new Map((item.childItems ?? []).map((child) => [entryOf(child)?.fullPath, child]));
    const children = sortEntries(folders).map(
      (folder) => previous.get(folder.fullPath) ?? this.buildTreeItem(folder),
    );
    this.tree.loadItems(children, item);
  }

  private selectTreeItem(item: KeloTreeItem): void {
    if (item.parentItem) this.tree.setExpanded(item.parentItem, true);
    this.tree.setSelected(item);
    const entry = entryOf(item);
    if (entry) void this.showFolder(entry);
  }

  /** The tree's item of the folder: the selected item's children first, then every item loaded. */
  private findTreeItem(folder: KeloFileInfo): KeloTreeItem | undefined {
    const stack = [...(this.tree.getRoot().childItems ?? [])];
    while (stack.length) {
      const item = stack.shift()!;
      const entry = entryOf(item);
      if (entry && isContainer(entry) && samePath(entry, folder)) return item;
      stack.push(...(item.childItems ?? []));
    }
    return undefined;
  }

  private async showFolder(folder: KeloFileInfo, select?: KeloFileInfo): Promise<void> {
    const changed = !this.folder || !samePath(this.folder, folder);
    this.folder = folder;
    this.searching = false;
    this.search.cancel();
    const loadType =
      this.options.filesAndFolders === false || this.mode === KeloFilePanelMode.SELECT_FOLDER
        ? KeloFileLoadType.FOLDERS
        : KeloFileLoadType.FILES_FOLDERS;
    const entries = await this.load(folder, loadType);
    if (this.folder !== folder) return;
    this.entries = entries;
    this.showEntries(select);
    if (changed) {
      void this.ask(() => this.options.folderUsedCallback?.(folder, this.owner), undefined);
      void this.refreshSpace(folder);
    }
  }

  /** The folder's entries through the filter and the search text, in the panel's order. */
  private showEntries(select?: KeloFileInfo): void {
    if (this.searching) return;
    const filter = this.options.filesAndFolders === false ? undefined : this.filters[this.filterIndex];
    const text =
      this.searchText.trim().length < KELO_SEARCH_MIN_LENGTH || this.scope === KeloFileSearchScope.FOLDER
        ? this.searchText
        : '';
    this.setListColumnsForSearch(false);
    this.list.setData(sortEntries(filterEntries(this.entries, filter, text)));
    const shown =
      select &&
      (this.list.getData() as KeloFileInfo[]).find(
        (entry) => samePath(entry, select) && entry.name === select.name,
      );
    if (shown) this.list.setSelectedItem(shown);
    this.onListSelection();
  }

  private showSearchResults(entries: KeloFileInfo[]): void {
    this.searching = true;
    this.setListColumnsForSearch(true);
    this.list.setData(sortEntries(entries));
    this.onListSelection();
  }

  /** The folder column shows only with search results. */
  private setListColumnsForSearch(on: boolean): void {
    if (this.folderColumn.visible === on) return;
    this.folderColumn.visible = on;
    this.list.setColumns(this.list.getColumns());
  }

  private onListSelection(): void {
    this.selectedEntries = this.list.getSelectedItems() as KeloFileInfo[];
    const file = this.selectedEntries.find((entry) => !isContainer(entry));
    const folderMode = this.mode === KeloFilePanelMode.SELECT_FOLDER;
    if (folderMode) this.fileName = (this.selectedEntries[0] ?? this.folder)?.name ?? '';
    else if (file && this.mode !== KeloFilePanelMode.BROWSE_DRIVE)
      this.fileName = this.selectedEntries
        .filter((e) => !isContainer(e))
        .map((e) => e.name)
        .join('; ');
  }

  private async refreshSpace(folder: KeloFileInfo): Promise<void> {
    if (!this.options.driveSpaceCallback) return;
    const key = driveSpaceKey(folder);
    if (key === this.spaceKey) return;
    this.spaceKey = key;
    const space = await this.ask(() => this.options.driveSpaceCallback?.(folder, this.owner), undefined);
    if (this.spaceKey === key) this.space = space ? driveSpaceText(space.free, space.total) : undefined;
  }

  // ---- search

  private onSearchText(text: string): void {
    this.searchText = text;
    const searched =
      this.scope !== KeloFileSearchScope.FOLDER && text.trim().length >= KELO_SEARCH_MIN_LENGTH;
    if (!searched) {
      this.search.cancel();
      this.searching = false;
      this.showEntries();
      return;
    }
    if (!this.searchFolder()) {
      this.search.cancel();
      void KeloMessageBox.showWarning(translate('ATENCION'), translate('FIRST_SELECT_FOLDER'), this.owner);
      return;
    }
    this.search.type(text);
  }

  /** Where the scope searches: the folder shown, the owner's root, or the top folder of the drive. */
  private searchFolder(): KeloFileInfo | undefined {
    if (this.scope === KeloFileSearchScope.ROOT) return this.options.searchRoot?.folder;
    if (!this.folder) return undefined;
    if (this.scope !== KeloFileSearchScope.DRIVE) return this.folder;
    let item = this.findTreeItem(this.folder);
    while (item?.parentItem && entryOf(item.parentItem)) item = item.parentItem;
    return entryOf(item) ?? this.folder;
  }

  private runSearch(text: string): Promise<KeloFileInfo[]> {
    const folder = this.searchFolder();
    const callback = this.options.searchItemsCallback;
    if (!folder || !callback) return Promise.resolve([]);
    const loadType =
      this.options.filesAndFolders === false ? KeloFileLoadType.FOLDERS : KeloFileLoadType.FILES_FOLDERS;
    return this.ask(() => callback({ text, folder, loadType }, this.owner), []);
  }

  // ---- actions

  private actionState() {
    const one = this.selectedEntries.length === 1 ? this.selectedEntries[0] : undefined;
    const item = this.folder && this.findTreeItem(this.folder);
    return {
      folder: this.folder,
      hasParent: !!entryOf(item?.parentItem),
      searching: this.searching,
      selected: this.selectedEntries,
      favorite: !!one && this.favorites.some((f) => samePath(f, one)),
    };
  }

  private refreshBar(): void {
    const actions = fileActions(this.options, this.actionState());
    const items = actions
      .filter(({ action }) => BAR_ACTIONS.has(action))
      .map(
        ({ action, enabled }) =>
          new KeloIconBarItem(
            ACTION_ICONS[action],
            (event) => void this.run(action, event),
            translate(action),
            !enabled,
          ),
      );
    const more = actions.filter(({ action, enabled }) => enabled && !BAR_ACTIONS.has(action));
    if (more.length)
      items.push(
        new KeloIconBarItem(
          moreHorizontal,
          (event) => {
            if (event instanceof MouseEvent) this.menuOf(more.map((a) => a.action)).showOnMouseEvent(event);
          },
          translate('MORE'),
        ),
      );
    this.bar.setItems(items);
  }

  /** A menu of the actions, acting on the entries given (the list's selection when none are). */
  private menuOf(actions: KeloFileAction[], entries?: KeloFileInfo[]): KeloContextMenu {
    return new KeloContextMenu(
      actions.map(
        (action) =>
          new KeloContextMenuItem(
            translate(action),
            new KeloIcon(ACTION_ICONS[action]),
            [],
            () => void this.run(action, undefined, entries),
          ),
      ),
    );
  }

  /** The menu of entries, or of a folder of the tree (which acts on that folder). */
  private showMenu(event: MouseEvent, folderMenu: boolean): void {
    const state = this.actionState();
    const actions = fileActions(this.options, folderMenu ? { ...state, selected: [] } : state)
      .filter(({ action, enabled }) => enabled && !BAR_ONLY.has(action))
      .map(({ action }) => action);
    if (folderMenu && this.folder) {
      const favorite = this.favorites.some((f) => samePath(f, this.folder!));
      const favoriteAction = favorite
        ? KeloFileAction.REMOVE_FROM_FAVORITES
        : KeloFileAction.ADD_TO_FAVORITES;
      if (fileActions(this.options, state).some((a) => a.action === favoriteAction))
        actions.push(favoriteAction);
    }
    if (actions.length) this.menuOf(actions, folderMenu ? [] : undefined).showOnMouseEvent(event);
  }

  /** Runs the action on the entries (the list's selection when none are given; the folder shown when empty). */
  private async run(action: KeloFileAction, event?: Event, entries?: KeloFileInfo[]): Promise<void> {
    const folder = this.folder;
    const selected = [...(entries ?? this.selectedEntries)];
    const o = this.options;
    const owner = this.owner;
    switch (action) {
      case KeloFileAction.UP_ONE_LEVEL: {
        const parent = folder && this.findTreeItem(folder)?.parentItem;
        if (entryOf(parent)) this.selectTreeItem(parent!);
        return;
      }
      case KeloFileAction.RELOAD:
        return this.reload();
      case KeloFileAction.NEW_FOLDER:
        if (folder)
          return this.reload(await this.ask(() => o.newFolderItemCallback?.(folder, owner), undefined));
        return;
      case KeloFileAction.NEW_FILE:
        if (folder)
          return this.reload(await this.ask(() => o.newFileItemCallback?.(folder, owner), undefined));
        return;
      case KeloFileAction.UPLOAD_FILES:
        this.renderRoot.querySelector<HTMLInputElement>('input[type="file"]')?.click();
        return;
      case KeloFileAction.OPEN_ONLINE: {
        const url = await this.ask(() => o.openItemCallback?.(selected[0], owner), undefined);
        if (url) window.open(url, '_blank', 'noopener');
        return;
      }
      case KeloFileAction.OPEN_LOCALLY:
        await this.ask(() => o.openLocalItemCallback?.(selected[0], owner), undefined);
        return;
      case KeloFileAction.DOWNLOAD:
        for (const entry of selected) await this.ask(() => o.downloadItemCallback?.(entry, owner), undefined);
        return;
      case KeloFileAction.GO_TO_FOLDER:
        return this.goToFolderOf(selected[0]);
      case KeloFileAction.RENAME:
        return this.reload(await this.ask(() => o.renameItemCallback?.(selected[0], owner), undefined));
      case KeloFileAction.BATCH_RENAME:
        return this.batchRename(selected);
      case KeloFileAction.MOVE:
        return this.moveEntries(selected);
      case KeloFileAction.REMOVE:
        return this.removeEntries(selected);
      case KeloFileAction.ADD_TO_FAVORITES:
      case KeloFileAction.REMOVE_FROM_FAVORITES:
        return this.toggleFavorite(action, selected[0] ?? folder);
      case KeloFileAction.RECENT_FOLDERS:
        return this.showRecents(event);
    }
  }

  /** Loads the folder again, in the tree and in the list, selecting the entry when given. */
  private async reload(select?: KeloFileInfo): Promise<void> {
    const folder = this.folder;
    if (!folder) return;
    const item = this.findTreeItem(folder);
    if (item) await this.loadChildren(item, true);
    await this.showFolder(folder, select);
  }

  private async goToFolderOf(entry: KeloFileInfo | undefined): Promise<void> {
    if (!entry) return;
    const parent = new KeloFileInfo({
      name: KeloFile.getFileName(KeloFile.getParentFolder(entry.fullPath)),
      fullPath: KeloFile.getParentFolder(entry.fullPath),
      fileType: KeloFileType.DIRECTORY,
      idDrive: entry.idDrive,
    });
    const item = this.findTreeItem(parent);
    if (item) this.selectTreeItem(item);
    else await this.showFolder(parent, entry);
  }

  private async batchRename(entries: KeloFileInfo[]): Promise<void> {
    const name = await KeloTextBox.show(
      translate('BATCH_RENAME'),
      translate('BATCH_RENAME_PATTERN_MSG'),
      '',
      '',
      BATCH_NAME_LENGTH,
      this.owner,
    );
    if (!name?.trim()) return;
    const renamed = await this.ask(
      () => this.options.batchRenameItemCallback?.(entries, name.trim(), this.owner),
      [],
    );
    await this.reload(renamed[0]);
  }

  /** The target folder is chosen in a panel of the same storage that selects folders. */
  private async moveEntries(entries: KeloFileInfo[]): Promise<void> {
    const picker = await KeloFilePanel.show(this.owner, {
      ...this.options,
      mode: KeloFilePanelMode.SELECT_FOLDER,
      message: undefined,
      confirmButtonText: translate('MOVE'),
      windowTitle: translate('MOVE'),
      startPath: this.folder?.fullPath,
    });
    const target = picker.getConfirmed() ? picker.getSelectedFile() : undefined;
    if (!target) return;
    const moved = await this.ask(() => this.options.moveItemsCallback?.(entries, target, this.owner), []);
    await this.reload(moved[0]);
  }

  private async removeEntries(entries: KeloFileInfo[]): Promise<void> {
    if (!entries.length) return;
    const names = entries.slice(0, REMOVE_NAMES).map((e) => e.name);
    if (entries.length > REMOVE_NAMES) names.push('…');
    const answer = await KeloMessageBox.showQuestionYesNo(
      translate('REMOVE'),
      `${translate('ARE_YOU_SURE_TO_REMOVE_')}\n${names.join('\n')}`,
      this.owner,
      KeloMessageResult.NO,
    );
    if (answer !== KeloMessageResult.YES) return;
    for (const entry of entries) {
      const removed = await this.ask(() => this.options.removeItemCallback?.(entry, this.owner), false);
      if (!removed) break;
    }
    await this.reload();
  }

  private async toggleFavorite(action: KeloFileAction, entry: KeloFileInfo | undefined): Promise<void> {
    if (!entry) return;
    if (action === KeloFileAction.ADD_TO_FAVORITES)
      await this.ask(() => this.options.addFavoriteCallback?.(entry, this.owner), undefined);
    else if (!(await this.ask(() => this.options.removeFavoriteCallback?.(entry, this.owner), false))) return;
    this.favorites = await this.ask(() => this.options.loadFavoritesCallback?.(this.owner), this.favorites);
    this.loadTreeTop();
  }

  private async showRecents(event: Event | undefined): Promise<void> {
    const recents = await this.ask(() => this.options.loadRecentsCallback?.(this.owner), []);
    const items = recents.length
      ? recents.map(
          (entry) =>
            new KeloContextMenuItem(entry.fullPath || entry.name, undefined, [], () =>
              this.setSelectedFolder(entry),
            ),
        )
      : [new KeloContextMenuItem(translate('NO_RECENT_FOLDERS'))];
    const menu = new KeloContextMenu(items);
    if (event instanceof MouseEvent) menu.showOnMouseEvent(event);
    else menu.showOnElement(this.bar, this);
  }

  // ---- uploads

  private readonly onFilesChosen = (event: Event) => {
    const input = event.target as HTMLInputElement;
    const files = [...(input.files ?? [])];
    input.value = '';
    void this.uploadFiles(files);
  };

  private readonly onDragOver = (event: DragEvent) => {
    if (!this.canUpload() || !event.dataTransfer?.types.includes('Files')) return;
    event.preventDefault();
    this.dropping = true;
  };

  private readonly onDrop = (event: DragEvent) => {
    this.dropping = false;
    if (!this.canUpload()) return;
    event.preventDefault();
    void this.uploadFiles([...(event.dataTransfer?.files ?? [])]);
  };

  private canUpload(): boolean {
    return fileActions(this.options, this.actionState()).some(
      ({ action, enabled }) => action === KeloFileAction.UPLOAD_FILES && enabled,
    );
  }

  /** One after the other in a progress box; the first refused ends the run, which is then said. */
  async uploadFiles(files: File[]): Promise<void> {
    const folder = this.folder;
    const callback = this.options.uploadItemCallback;
    if (!folder || !callback || !files.length || !this.canUpload()) return;
    const progress = new KeloProgress(upload, translate('UPLOAD_FILES'), 0);
    void progress.show(this.owner);
    const run = await uploadInTurn(
      files,
      async (file) => callback(folder, file, this.owner),
      (file, position, total) => {
        progress.setMessage(`${file.name}\n${position} / ${total}`);
        progress.setValue(position - 1, total);
      },
    );
    progress.close();
    await this.reload(run.uploaded.at(-1));
    if (run.failed)
      await KeloMessageBox.showWarning(
        translate('ATENCION'),
        `${translate('ALGO_SALIO_MAL')}\n${run.failed.name}`,
        this.owner,
      );
  }

  // ---- opening and confirming

  /** A double click: a folder opens, a file is confirmed. */
  private async openEntry(entry: KeloFileInfo): Promise<void> {
    if (isContainer(entry)) {
      const item = this.findTreeItem(entry);
      if (item) return this.selectTreeItem(item);
      const current = this.folder && this.findTreeItem(this.folder);
      if (current) {
        await this.loadChildren(current);
        this.tree.setExpanded(current, true);
        const child = this.findTreeItem(entry);
        if (child) return this.selectTreeItem(child);
      }
      return this.showFolder(entry);
    }
    if (this.mode !== KeloFilePanelMode.BROWSE_DRIVE && this.mode !== KeloFilePanelMode.SELECT_FOLDER)
      await this.confirm();
  }

  /** Closes with OK once the mode's check passes (and, before replacing a file, the user agrees). */
  async confirm(): Promise<void> {
    const check = checkConfirm(this.mode, {
      folder: this.folder,
      entries: this.entries,
      selected: this.selectedEntries,
      fileName: this.fileName,
    });
    if (check.kind === 'warning') {
      await KeloMessageBox.showWarning(translate('ATENCION'), translate(check.key), this.owner);
      return;
    }
    if (check.kind === 'replace') {
      const answer = await KeloMessageBox.showQuestionYesNo(
        translate('ATENCION'),
        translate('THE_FILE_X_ALREADY_EXISTS_REPLACE_IT_', check.name),
        this.owner,
        KeloMessageResult.NO,
      );
      if (answer !== KeloMessageResult.YES) return;
    }
    this.confirmed = true;
    if (this.owner) {
      this.owner.result = KeloMessageResult.OK;
      this.owner.requestClose();
    }
  }

  private readonly onKeyDown = (event: KeyboardEvent) => {
    const typing = event
      .composedPath()
      .some(
        (node) =>
          node instanceof HTMLElement && (node.isContentEditable || /^(INPUT|TEXTAREA)$/.test(node.tagName)),
      );
    if (typing || event.defaultPrevented) return;
    const wanted =
      event.key === 'Backspace'
        ? KeloFileAction.UP_ONE_LEVEL
        : event.key === 'Delete'
          ? KeloFileAction.REMOVE
          : undefined;
    if (!wanted) return;
    const state = this.actionState();
    if (!fileActions(this.options, state).some(({ action, enabled }) => action === wanted && enabled)) return;
    event.preventDefault();
    void this.run(wanted);
  };

  // ---- callbacks

  private load(folder: KeloFileInfo | undefined, loadType: KeloFileLoadType): Promise<KeloFileInfo[]> {
    const filter = this.filters[this.filterIndex]?.patterns.join(';') ?? '*.*';
    return this.ask(
      () => this.options.loadItemsCallback?.({ pathFileInfo: folder, loadType, filter }, this.owner),
      [],
    ).then((entries) => (Array.isArray(entries) ? entries.map((entry) => new KeloFileInfo(entry)) : []));
  }

  /** A callback's answer; one that fails, or answers nothing, gives the fallback. */
  private async ask<T>(call: () => T | Promise<T> | undefined, fallback: T): Promise<T> {
    try {
      return (await call()) ?? fallback;
    } catch (error) {
      logger.error('a file panel callback failed', error);
      return fallback;
    }
  }
}

defineElement('kelo-file_panel', KeloFilePanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-file_panel': KeloFilePanel;
  }
}
