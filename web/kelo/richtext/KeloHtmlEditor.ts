import { css, html, LitElement, type PropertyValues } from 'lit';
import { redo, undo } from 'prosemirror-history';
import { DOMParser as ProseMirrorParser, type Schema } from 'prosemirror-model';
import {
  EditorState,
  Plugin,
  Selection,
  TextSelection,
  type Command,
  type Transaction,
} from 'prosemirror-state';
import { EditorView } from 'prosemirror-view';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloSpellcheck } from '../text/KeloSpellcheck';
import { KeloTextCase, type KeloTextCaseMode } from '../text/KeloTextCase';
import {
  clearFormat,
  copyFormat,
  paintFormat,
  setAlignment,
  setAttributeMark,
  setBlockStyle,
  stepFontSize,
  toggleList,
  toggleSimpleMark,
  type KeloBlockStyle,
  type KeloCopiedFormat,
} from './keloHtmlCommands';
import { DEFAULT_HIGHLIGHT, MIN_WRITING_HEIGHT } from './keloHtmlConstants';
import {
  CONTENT_CLASS,
  documentText,
  escapeHtml,
  inertBody,
  parseHtml,
  plainTextHtml,
  renderStaticContent,
  serializeHtml,
} from './keloHtmlContent';
import { keloHtmlContentStyles } from './keloHtmlContentStyles';
import { EMPTY_FORMAT_STATE, formatState, type KeloHtmlFormatState } from './keloHtmlFormatState';
import { editingPlugins } from './keloHtmlKeys';
import { buildSchema, getSchema, type KeloTextAlign } from './keloHtmlSchema';
import type { KeloHtmlCommandName, KeloHtmlToolbarTarget, KeloPaletteKind } from './keloHtmlToolbarControls';
import { showFloatingPanel } from './keloFloatingPanel';
import './KeloHtmlColorPalette';
import './KeloHtmlEditorRibbon';
import { KeloHtmlEditorRibbon } from './KeloHtmlEditorRibbon';
import './KeloHtmlEditorToolbar';
import { KeloHtmlEditorToolbar } from './KeloHtmlEditorToolbar';

/** Where `focusAt` puts the caret. */
export type KeloFocusPlace =
  'start' | 'end' | 'current' | { line: 'first' | 'last'; x: number } | { x: number; y: number };
export type KeloCaretEdge = 'up' | 'down' | 'left' | 'right';

const UNSUPPORTED_FILE = 'Formato no soportado. Usa .html, .htm o .txt';

function rootFontSize(): number {
  return parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
}

function download(content: string, type: string, name: string): void {
  const url = URL.createObjectURL(new Blob([content], { type }));
  const anchor = Object.assign(document.createElement('a'), { href: url, download: name });
  anchor.click();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

/**
 * The framework's rich-text editor: formatted text kept as HTML, edited with the engine and the
 * framework's schema, with a format toolbar, a context ribbon and a format painter around it.
 */
export class KeloHtmlEditor extends LitElement implements KeloHtmlToolbarTarget {
  static readonly CONTENT_CLASS = CONTENT_CLASS;
  static readonly MIN_WRITING_HEIGHT = MIN_WRITING_HEIGHT;
  static readonly contentStyles = keloHtmlContentStyles;

  static getSchema(): Schema {
    return getSchema();
  }

  static buildSchema(): Schema {
    return buildSchema();
  }

  static renderStaticContent(html: string): DocumentFragment {
    return renderStaticContent(html);
  }

  static override properties = {
    readOnly: { type: Boolean, reflect: true },
    disabled: { type: Boolean, reflect: true },
    disableToolbar: { type: Boolean },
    fixedToolbar: { type: Boolean },
    borderNone: { type: Boolean, reflect: true },
    autoHeight: { type: Boolean, reflect: true },
    editorSpellcheck: { type: Boolean },
    toolbarHost: { attribute: false },
    toolbarOn: { state: true },
    painter: { state: true },
    revision: { state: true },
  };

  static override styles = [
    keloHtmlContentStyles,
    css`
      :host {
        display: flex;
        flex-direction: column;
        box-sizing: border-box;
        min-height: 0;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: var(--kelo-controlBorderRadius, 4px);
        background: var(--kelo-controlBackground);
        color: var(--kelo-text);
        overflow: hidden;
      }
      :host([borderNone]) {
        border: none;
        border-radius: 0;
        background: transparent;
      }
      :host([autoHeight]) {
        overflow: visible;
      }
      :host([disabled]) {
        opacity: 0.6;
      }
      kelo-html_editor_toolbar {
        flex: none;
        padding: 0.25rem 0.375rem;
        border-bottom: 1px solid var(--kelo-controlBorder);
      }
      kelo-html_editor_toolbar[hidden] {
        display: none;
      }
      .frame {
        flex: 1;
        min-height: 0;
        overflow: auto;
        padding: 0.375rem 0.5rem;
        cursor: text;
      }
      :host([autoHeight]) .frame {
        overflow: visible;
      }
      :host([borderNone]) .frame {
        padding: 0;
      }
      .kelo-html_content {
        outline: none;
        min-height: 100%;
        white-space: pre-wrap;
      }
      .painting .kelo-html_content {
        cursor: copy;
      }
    `,
  ];

  readOnly = false;
  disabled = false;
  disableToolbar = false;
  fixedToolbar = false;
  borderNone = false;
  autoHeight = false;
  editorSpellcheck = true;
  toolbarHost: Element | undefined;
  painter: 'off' | 'once' | 'repeat' = 'off';
  currentTextColor = '';
  currentHighlight = DEFAULT_HIGHLIGHT;
  format: KeloHtmlFormatState = EMPTY_FORMAT_STATE;

  private toolbarOn = false;
  private revision = 0;
  private copied: KeloCopiedFormat | undefined;
  private view: EditorView | undefined;
  private readonly mount = Object.assign(document.createElement('div'), { className: CONTENT_CLASS });
  private loadedHtml = '';
  private loadedDoc: EditorState['doc'] | undefined;
  private savedSelection: Selection | undefined;
  private closeFloating: (() => void)[] = [];
  private ribbon: KeloHtmlEditorRibbon | undefined;
  private detachedToolbar: KeloHtmlEditorToolbar | undefined;
  private resizeObserver: ResizeObserver | undefined;
  private lastHeight = 0;
  /** A selection made by the user is waiting for the painter (the mouse or a key is still down). */
  private selecting = false;

  // --- value -------------------------------------------------------------------------------------

  /** The HTML; exactly the HTML last loaded while the document has not changed since. */
  getValue(): string {
    const view = this.view;
    if (!view || view.state.doc === this.loadedDoc) return this.loadedHtml;
    return serializeHtml(view.state.doc);
  }

  /** Replaces the document and forgets the history. */
  setValue(value: string): void {
    this.loadedHtml = value ?? '';
    this.ensureView().updateState(this.newState(parseHtml(this.loadedHtml)));
    this.loadedDoc = this.view!.state.doc;
    this.savedSelection = undefined;
    this.refreshControls();
  }

  getPlainText(): string {
    return this.view ? documentText(this.view.state.doc) : documentText(parseHtml(this.loadedHtml));
  }

  /** One paragraph holding the text, its lines separated by hard breaks. */
  setPlainText(text: string): void {
    this.setValue(plainTextHtml(text ?? ''));
  }

  insertTextAtCursor(text: string): void {
    if (this.blocked || !text) return;
    this.atSavedSelection((state, dispatch) => {
      dispatch?.(state.tr.insertText(text).scrollIntoView());
      return true;
    });
  }

  insertHtmlAtCursor(value: string): void {
    if (this.blocked || !value) return;
    const slice = ProseMirrorParser.fromSchema(getSchema()).parseSlice(inertBody(value));
    this.atSavedSelection((state, dispatch) => {
      dispatch?.(state.tr.replaceSelection(slice).scrollIntoView());
      return true;
    });
  }

  // --- toolbar -----------------------------------------------------------------------------------

  isToolbarVisible(): boolean {
    return !this.blocked && !this.disableToolbar && (this.fixedToolbar || this.toolbarOn);
  }

  showToolbar(): boolean {
    return this.setToolbarVisible(true);
  }

  hideToolbar(): boolean {
    return this.setToolbarVisible(false);
  }

  /** Switches the toolbar; showing it is refused when it would leave less than the minimum writing height. */
  setToolbarVisible(visible: boolean): boolean {
    if (visible && !this.toolbarOn && !this.toolbarFits()) return false;
    this.changeToolbar(() => (this.toolbarOn = visible));
    return true;
  }

  get offersToolbarSwitch(): boolean {
    return !this.fixedToolbar && !this.disableToolbar;
  }

  get offersShowToolbar(): boolean {
    return this.offersToolbarSwitch && !this.isToolbarVisible() && this.toolbarFits();
  }

  // --- caret -------------------------------------------------------------------------------------

  override focus(options?: FocusOptions): void {
    if (this.blocked) return;
    this.ensureView().focus();
    if (options?.preventScroll === false) this.view!.dispatch(this.view!.state.tr.scrollIntoView());
  }

  focusAt(place: KeloFocusPlace): void {
    const view = this.ensureView();
    if (this.blocked) return;
    const { doc } = view.state;
    let selection: Selection | undefined;
    if (place === 'start') selection = Selection.atStart(doc);
    else if (place === 'end') selection = Selection.atEnd(doc);
    else if (place === 'current') selection = this.savedSelection ?? view.state.selection;
    else {
      const box = view.dom.getBoundingClientRect();
      const y =
        'y' in place
          ? place.y
          : place.line === 'first'
            ? view.coordsAtPos(Selection.atStart(doc).from).top + 1
            : view.coordsAtPos(Selection.atEnd(doc).from).bottom - 1;
      const x = Math.max(box.left + 1, Math.min(place.x, box.right - 1));
      const found = view.posAtCoords({ left: x, top: y });
      selection = found ? TextSelection.near(doc.resolve(found.pos)) : Selection.atEnd(doc);
    }
    view.focus();
    view.dispatch(view.state.tr.setSelection(selection));
  }

  /** Whether the caret (an empty selection) stands at that edge of the whole text. */
  isCaretAtEdge(edge: KeloCaretEdge): boolean {
    const view = this.view;
    if (!view) return true;
    const { selection, doc } = view.state;
    if (!selection.empty) return false;
    if (edge === 'left') return selection.from <= Selection.atStart(doc).from;
    if (edge === 'right') return selection.from >= Selection.atEnd(doc).from;
    if (!view.endOfTextblock(edge)) return false;
    const block = selection.$from.start();
    const edgeBlock =
      edge === 'up' ? Selection.atStart(doc).$from.start() : Selection.atEnd(doc).$from.start();
    return block === edgeBlock;
  }

  getCaretRect(): DOMRect | undefined {
    const view = this.view;
    if (!view) return undefined;
    const { left, right, top, bottom } = view.coordsAtPos(view.state.selection.head);
    return new DOMRect(left, top, right - left, bottom - top);
  }

  // --- text case, spell check, controls, files ----------------------------------------------------

  /** Changes the case of the selection (or of the block at the caret); answers whether the text changed. */
  changeTextCase(mode: KeloTextCaseMode | ((text: string) => KeloTextCaseMode)): boolean {
    const view = this.view;
    if (!view || this.blocked) return false;
    const { state } = view;
    let { from, to } = state.selection;
    if (from === to) [from, to] = [state.selection.$from.start(), state.selection.$from.end()];
    const piece = state.doc.textBetween(from, to, '\n');
    const wanted = typeof mode === 'function' ? mode(piece) : mode;
    const before = state.doc.textBetween(state.selection.$from.start(), from, '\n');
    const tr = state.tr;
    let offset = 0;
    state.doc.nodesBetween(from, to, (node, pos) => {
      if (!node.isText) return true;
      const start = Math.max(from, pos);
      const end = Math.min(to, pos + node.nodeSize);
      const text = node.text!.slice(start - pos, end - pos);
      const preceding = before + piece.slice(0, offset);
      offset += text.length;
      const changed = KeloTextCase.transform(text, wanted, preceding);
      if (changed !== text) {
        tr.replaceWith(tr.mapping.map(start), tr.mapping.map(end), state.schema.text(changed, node.marks));
      }
      return false;
    });
    if (!tr.docChanged) return false;
    view.dispatch(tr);
    return true;
  }

  get spellcheckable(): boolean {
    return this.editorSpellcheck;
  }

  applySpellcheck(): void {
    this.mount.spellcheck = this.editorSpellcheck && KeloSpellcheck.isEnabledFor(this);
  }

  queryControls(selector: string): Element[] {
    return [...this.renderRoot.querySelectorAll(selector)];
  }

  downloadAsHtml(name = 'editor.html'): void {
    const page = `<!doctype html><html><head><meta charset="utf-8"><title>${escapeHtml(name)}</title></head><body>${this.getValue()}</body></html>`;
    download(page, 'text/html;charset=utf-8', name);
  }

  downloadAsTxt(name = 'editor.txt'): void {
    download(this.getPlainText(), 'text/plain;charset=utf-8', name);
  }

  /** Loads an HTML page's body or a text file; any other kind of file is refused. */
  async loadFromFile(file: File): Promise<void> {
    const name = file.name.toLowerCase();
    if (name.endsWith('.html') || name.endsWith('.htm')) {
      this.setValue(inertBody(await file.text()).innerHTML);
    } else if (name.endsWith('.txt')) {
      this.setPlainText(await file.text());
    } else {
      throw new Error(UNSUPPORTED_FILE);
    }
  }

  // --- toolbar target ----------------------------------------------------------------------------

  command(name: KeloHtmlCommandName, value = ''): void {
    if (this.blocked) return;
    const { marks, nodes } = getSchema();
    const run = (command: Command) => this.atSavedSelection(command);
    switch (name) {
      case 'paste':
        void navigator.clipboard?.readText().then((text) => this.insertTextAtCursor(text));
        return;
      case 'copy': {
        const state = this.ensureView().state;
        const { from, to, empty } = state.selection;
        const text = empty ? this.getPlainText() : state.doc.textBetween(from, to, '\n', '\n');
        void navigator.clipboard?.writeText(text);
        return;
      }
      case 'undo':
        return void run(undo);
      case 'redo':
        return void run(redo);
      case 'family':
        return void run(setAttributeMark(marks.fontFamily, value ? { font: value } : undefined));
      case 'size':
        return void run(setAttributeMark(marks.fontSize, value ? { size: `${value}px` } : undefined));
      case 'grow':
        return void run(stepFontSize(marks.fontSize, 1));
      case 'shrink':
        return void run(stepFontSize(marks.fontSize, -1));
      case 'textColor':
        return void run(
          setAttributeMark(
            marks.textColor,
            this.currentTextColor ? { color: this.currentTextColor } : undefined,
          ),
        );
      case 'highlight':
        return void run(toggleSimpleMark(marks.highlight, { color: this.currentHighlight }));
      case 'bold':
        return void run(toggleSimpleMark(marks.strong));
      case 'italic':
        return void run(toggleSimpleMark(marks.em));
      case 'underline':
        return void run(toggleSimpleMark(marks.underline));
      case 'clearFormat':
        this.painter = 'off';
        return void run(clearFormat);
      case 'align':
        return void run(setAlignment(value as KeloTextAlign));
      case 'numbered':
        return void run(toggleList(nodes.ordered_list));
      case 'bulleted':
        return void run(toggleList(nodes.bullet_list));
      case 'style':
        return void run(setBlockStyle(value as KeloBlockStyle));
      case 'showToolbar':
        this.closeAllFloating();
        this.showToolbar();
        return;
      case 'hideToolbar':
        this.hideToolbar();
        return;
    }
  }

  openPalette(kind: KeloPaletteKind, anchor: Element): void {
    if (this.blocked) return;
    const palette = document.createElement('kelo-html_color_palette');
    palette.heading = translate(kind === 'textColor' ? 'TEXT_COLOR' : 'HIGHLIGHT_COLOR');
    palette.selected = kind === 'textColor' ? this.currentTextColor : this.currentHighlight;
    palette.addEventListener('kelo-color', (event) => {
      const { color } = (event as CustomEvent<{ color: string }>).detail;
      close();
      if (kind === 'textColor') {
        this.currentTextColor = color;
        this.command('textColor');
      } else {
        this.currentHighlight = color || DEFAULT_HIGHLIGHT;
        this.atSavedSelection(setAttributeMark(getSchema().marks.highlight, color ? { color } : undefined));
      }
    });
    const close = this.floating(palette, 'kelo-html_palette', anchor.getBoundingClientRect(), (path) =>
      path.includes(anchor),
    );
  }

  /** The copy-format button: copies the format and arms the painter, or disarms it when it is armed. */
  pressCopyFormat(repeat: boolean): void {
    if (this.blocked) return;
    if (!repeat && this.painter !== 'off') {
      this.painter = 'off';
      this.refreshControls();
      return;
    }
    const view = this.ensureView();
    const state = this.savedSelection
      ? view.state.apply(view.state.tr.setSelection(this.savedSelection))
      : view.state;
    this.copied = copyFormat(state);
    this.painter = repeat ? 'repeat' : 'once';
    view.focus();
    this.refreshControls();
  }

  // --- lifecycle ---------------------------------------------------------------------------------

  override connectedCallback(): void {
    super.connectedCallback();
    document.addEventListener(KeloSpellcheck.CHANGE_EVENT, this.onSpellcheckChange);
    this.resizeObserver = new ResizeObserver(() => this.onResize());
    this.resizeObserver.observe(this);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    document.removeEventListener(KeloSpellcheck.CHANGE_EVENT, this.onSpellcheckChange);
    this.resizeObserver?.disconnect();
    this.closeAllFloating();
    // The view and its state stay: an editor moved elsewhere in the page keeps its text and history.
  }

  protected override willUpdate(changed: PropertyValues): void {
    if ((changed.has('readOnly') || changed.has('disabled')) && this.blocked) {
      this.closeAllFloating();
      this.painter = 'off';
      if (this.view?.hasFocus()) (this.view.dom as HTMLElement).blur();
    }
    if (changed.has('readOnly') || changed.has('disabled')) this.view?.setProps({});
  }

  protected override render() {
    const inside = !this.toolbarHost;
    return html`${
        inside
          ? html`<kelo-html_editor_toolbar
              .target=${this as KeloHtmlToolbarTarget}
              .revision=${this.revision}
              ?hidden=${!this.isToolbarVisible()}
              ?inert=${this.blocked}
              part="toolbar"
            ></kelo-html_editor_toolbar>`
          : ''
      }
      <div
        class="frame ${this.painter !== 'off' ? 'painting' : ''}"
        part="frame"
        @mousedown=${this.onFrameDown}
        @contextmenu=${this.onContextMenu}
      ></div>`;
  }

  protected override updated(changed: PropertyValues): void {
    const frame = this.renderRoot.querySelector('.frame')!;
    if (this.mount.parentNode !== frame) frame.append(this.mount);
    this.ensureView();
    this.applySpellcheck();
    if (changed.has('toolbarHost') || this.toolbarHost) this.drawDetachedToolbar();
  }

  // --- internals ---------------------------------------------------------------------------------

  private get blocked(): boolean {
    return this.readOnly || this.disabled;
  }

  private newState(doc: EditorState['doc']): EditorState {
    const guard = new Plugin({
      // A blocked editor takes no change, whoever asks for it.
      filterTransaction: (tr) => !tr.docChanged || !this.blocked,
    });
    return EditorState.create({ doc, plugins: [guard, ...editingPlugins(doc.type.schema)] });
  }

  private ensureView(): EditorView {
    if (this.view) return this.view;
    const doc = parseHtml(this.loadedHtml);
    this.loadedDoc = doc;
    this.view = new EditorView(
      { mount: this.mount },
      {
        state: this.newState(doc),
        editable: () => !this.blocked,
        dispatchTransaction: (tr) => this.onTransaction(tr),
        handleDOMEvents: {
          mousedown: () => void (this.selecting = true),
          mouseup: () => this.afterUserSelection(),
          keyup: () => this.afterUserSelection(),
          keydown: (_view, event) => {
            if (event.key === 'Escape' && this.painter !== 'off') {
              this.painter = 'off';
              return true;
            }
            this.selecting = event.shiftKey;
            return false;
          },
        },
      },
    );
    return this.view;
  }

  private onTransaction(tr: Transaction): void {
    const view = this.view!;
    view.updateState(view.state.apply(tr));
    this.savedSelection = view.state.selection;
    if (tr.docChanged) {
      this.closeAllFloating();
      this.dispatchEvent(
        new CustomEvent('value-changed', {
          detail: { value: this.getValue() },
          bubbles: true,
          composed: true,
        }),
      );
    }
    if (tr.selectionSet && !this.selecting) this.afterUserSelection();
    this.refreshControls();
  }

  /** The painter paints the first non-empty selection the user makes once the mouse or key is up. */
  private afterUserSelection(): void {
    this.selecting = false;
    const view = this.view;
    if (!view || this.painter === 'off' || !this.copied || view.state.selection.empty) return;
    const format = this.copied;
    if (this.painter === 'once') this.painter = 'off';
    paintFormat(format)(view.state, (tr) => view.dispatch(tr));
  }

  /** Runs a command on the selection saved before the pointer went to a toolbar, with the focus back. */
  private atSavedSelection(command: Command): boolean {
    const view = this.ensureView();
    if (this.blocked) return false;
    view.focus();
    const saved = this.savedSelection;
    if (saved && !saved.eq(view.state.selection) && saved.to <= view.state.doc.content.size) {
      view.dispatch(view.state.tr.setSelection(saved));
    }
    return command(view.state, (tr) => view.dispatch(tr), view);
  }

  private refreshControls(): void {
    this.format = this.view ? formatState(this.view.state) : EMPTY_FORMAT_STATE;
    this.revision++;
    if (this.ribbon) this.ribbon.revision = this.revision;
    if (this.detachedToolbar) this.detachedToolbar.revision = this.revision;
  }

  private changeToolbar(change: () => void): void {
    const before = this.isToolbarVisible();
    change();
    const after = this.isToolbarVisible();
    this.requestUpdate();
    if (before === after) return;
    this.dispatchEvent(
      new CustomEvent('toolbar-toggled', { detail: { visible: after }, bubbles: true, composed: true }),
    );
  }

  /** Whether showing the toolbar inside the editor leaves the minimum writing height. */
  private toolbarFits(): boolean {
    if (this.autoHeight || this.toolbarHost) return true;
    const toolbar = this.renderRoot?.querySelector<HTMLElement>('kelo-html_editor_toolbar');
    if (!toolbar || !this.isConnected) return true;
    const wasHidden = toolbar.hidden;
    toolbar.style.visibility = 'hidden';
    toolbar.hidden = false;
    const toolbarHeight = toolbar.getBoundingClientRect().height;
    toolbar.hidden = wasHidden;
    toolbar.style.visibility = '';
    const ownHeight = this.getBoundingClientRect().height - (wasHidden ? 0 : toolbarHeight);
    return ownHeight - toolbarHeight >= MIN_WRITING_HEIGHT * rootFontSize();
  }

  private onResize(): void {
    const height = this.getBoundingClientRect().height;
    const shrank = height < this.lastHeight;
    this.lastHeight = height;
    if (!shrank || !this.toolbarOn || this.fixedToolbar || this.autoHeight || this.toolbarHost) return;
    const toolbar = this.renderRoot.querySelector<HTMLElement>('kelo-html_editor_toolbar');
    const toolbarHeight = toolbar?.getBoundingClientRect().height ?? 0;
    if (height - toolbarHeight < MIN_WRITING_HEIGHT * rootFontSize()) {
      this.changeToolbar(() => (this.toolbarOn = false));
    }
  }

  private drawDetachedToolbar(): void {
    const host = this.toolbarHost;
    if (!host) {
      this.detachedToolbar?.remove();
      this.detachedToolbar = undefined;
      return;
    }
    const root = host.shadowRoot ?? host;
    if (!this.detachedToolbar) this.detachedToolbar = document.createElement('kelo-html_editor_toolbar');
    if (this.detachedToolbar.parentNode !== root) root.append(this.detachedToolbar);
    Object.assign(this.detachedToolbar, { target: this, revision: this.revision });
    this.detachedToolbar.hidden = !this.isToolbarVisible();
    this.detachedToolbar.inert = this.blocked;
  }

  private floating(
    panel: HTMLElement,
    kind: string,
    anchor: { left: number; top: number; right: number; bottom: number },
    keepsOpen?: (path: EventTarget[], event: Event) => boolean,
  ): () => void {
    const close = showFloatingPanel(panel, {
      kind,
      anchor,
      keepsOpen: (path, event) =>
        (keepsOpen?.(path, event) ?? false) ||
        path.some((target) => (target as Element).localName === 'kelo-select_context') ||
        // the editor's own scrolling leaves its pop-ups open
        path[0] === this.renderRoot.querySelector('.frame'),
      onClose: () => {
        this.closeFloating = this.closeFloating.filter((c) => c !== close);
        if (panel === this.ribbon) this.ribbon = undefined;
      },
    });
    this.closeFloating.push(close);
    return close;
  }

  private closeAllFloating(): void {
    for (const close of [...this.closeFloating]) close();
  }

  private readonly onFrameDown = (event: MouseEvent) => {
    // A press in the frame around the text puts the caret at the end.
    if (event.target !== event.currentTarget || this.blocked) return;
    event.preventDefault();
    this.focusAt('end');
  };

  private readonly onContextMenu = (event: MouseEvent) => {
    if (this.blocked) return;
    event.preventDefault();
    if (this.ribbon) {
      this.closeAllFloating();
      return;
    }
    const ribbon = document.createElement('kelo-html_editor_ribbon');
    Object.assign(ribbon, { target: this, revision: this.revision });
    this.ribbon = ribbon;
    const point = { left: event.clientX, top: event.clientY, right: event.clientX, bottom: event.clientY };
    this.floating(ribbon, 'kelo-html_ribbon', point, (path, pressOrScroll) => {
      // the right press that toggles the ribbon, and the ribbon's palettes
      const toggling = (pressOrScroll as MouseEvent).button === 2 && path.includes(this);
      return toggling || path.some((target) => (target as Element).localName === 'kelo-html_color_palette');
    });
  };

  private readonly onSpellcheckChange = () => this.applySpellcheck();
}

defineElement('kelo-html_editor', KeloHtmlEditor);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-html_editor': KeloHtmlEditor;
  }
}
