import { css, html } from 'lit';
import { KeloCurrentDesktop } from '../desktop/KeloCurrentDesktop';
import type { KeloSize } from '../desktop/KeloSize';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import type { KeloWindow } from '../window/KeloWindow';
import { createDialogWindow, showDialogWindow } from './keloDialogWindow';
import { KeloDialogPanel } from './KeloDialogPanel';

/** What the dialog needs of the framework's rich-text editor (`kelo-html_editor`). */
interface KeloHtmlEditorElement extends HTMLElement {
  fixedToolbar?: boolean;
  getValue?(): string;
  setValue?(value: string): void;
}

export interface KeloRitchTextboxOptions {
  /** The editor's toolbar always shown (true by default). */
  fixedToolbar?: boolean;
  /** Empty for the text of "CONFIRM". */
  confirmButtonText?: string;
  /** 75rem by 38rem by default. */
  size?: KeloSize;
}

/**
 * The rich-text dialog: the framework's rich-text editor loaded with the initial HTML and a confirm
 * button. Closing it any other way with changes asks first whether to leave them.
 */
export class KeloRitchTextboxPanel extends KeloDialogPanel {
  static override styles = [
    KeloDialogPanel.styles,
    css`
      kelo-html_editor {
        flex: 1;
        min-height: 0;
      }
    `,
  ];

  initialHtml = '';
  /** The confirmed HTML. */
  html = '';
  fixedToolbar = true;
  size: KeloSize = { width: '75rem', height: '38rem' };
  private confirmed = false;

  /** Resolves to the confirmed HTML, or to nothing when the dialog closes otherwise. */
  static async show(
    title: string,
    initialHtml: string,
    owner?: KeloWindow,
    options: KeloRitchTextboxOptions = {},
  ): Promise<string | undefined> {
    const window = KeloRitchTextboxPanel.getWindow(title, initialHtml, owner, options);
    const shown = await showDialogWindow(window);
    return shown.result === KeloMessageResult.OK
      ? (shown.childPanel as KeloRitchTextboxPanel).html
      : undefined;
  }

  static getWindow(
    title: string,
    initialHtml: string,
    owner?: KeloWindow,
    options: KeloRitchTextboxOptions = {},
  ): KeloWindow {
    const panel = new KeloRitchTextboxPanel();
    Object.assign(panel, {
      windowTitle: title,
      initialHtml: initialHtml ?? '',
      html: initialHtml ?? '',
      fixedToolbar: options.fixedToolbar ?? true,
      confirmText: options.confirmButtonText ?? '',
      size: options.size ?? { width: '75rem', height: '38rem' },
    });
    return createDialogWindow(panel, owner, true);
  }

  override getIcon(): KeloIcon {
    const icon = (this.owner?.desktop ?? KeloCurrentDesktop.current)?.defaulIcon;
    return icon ? new KeloIcon(icon, '1.25rem') : super.getIcon();
  }

  getMinSize(): KeloSize {
    return { width: '30rem', height: '16rem' };
  }

  getDefaultSize(): KeloSize {
    return this.size;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.onClosing);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.onClosing);
  }

  private get editor(): KeloHtmlEditorElement | null {
    return this.renderRoot?.querySelector<KeloHtmlEditorElement>('kelo-html_editor') ?? null;
  }

  /** The editor's HTML (the initial HTML while no editor is there to ask). */
  private currentHtml(): string {
    return this.editor?.getValue?.() ?? this.initialHtml;
  }

  protected renderContent() {
    return html`<kelo-html_editor .fixedToolbar=${this.fixedToolbar}></kelo-html_editor>`;
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    const editor = this.editor;
    editor?.setValue?.(this.initialHtml);
    editor?.focus();
  }

  protected confirm(): void {
    this.html = this.currentHtml();
    this.confirmed = true;
    this.closeConfirmed();
  }

  private readonly onClosing = () => {
    const window = this.owner;
    if (!window || this.confirmed || this.currentHtml() === this.initialHtml) return;
    window.waitToClose();
    void KeloMessageBox.showQuestionOkCancel(
      translate('ATTENTION'),
      translate('CHANGES_WILL_NOT_BE_SAVED_EXIT_ANYWAY'),
      window,
    ).then((answer) => (answer === KeloMessageResult.OK ? window.close() : window.stopClosing()));
  };
}

defineElement('kelo-ritch_textbox_panel', KeloRitchTextboxPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-ritch_textbox_panel': KeloRitchTextboxPanel;
  }
}
