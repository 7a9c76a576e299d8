import { css, html } from 'lit';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { eye, eyeOff } from '../icon/keloGlyphs';
import { keloTooltip } from '../tooltip/KeloTooltip';
import { KeloInputText } from './KeloInputText';

/**
 * A password box: the text box with its text masked unless `visible`; the eye button inside it (out of
 * the Tab order) switches `visible` and gives the focus back to the box. While masked the text cannot be
 * copied, cut or dragged out: the screen would show dots but hand over the password. Never spell-checked
 * and no case changes.
 */
export class KeloInputPassword extends KeloInputText {
  static override properties = {
    ...KeloInputText.properties,
    visible: { type: Boolean, reflect: true },
    showTooltip: { type: String, attribute: 'show-tooltip' },
    hideTooltip: { type: String, attribute: 'hide-tooltip' },
  };

  static override styles = [
    ...KeloInputText.styles,
    css`
      .box.masked {
        -webkit-text-security: disc;
        text-security: disc;
      }
    `,
  ];

  visible = false;
  /** Empty for the framework's "SHOW" text. */
  showTooltip = '';
  /** Empty for the framework's "HIDE" text. */
  hideTooltip = '';

  override get spellcheckable(): boolean {
    return false;
  }

  override changeTextCase(): boolean {
    return false;
  }

  protected override refusesCopy(): boolean {
    return !this.visible;
  }

  protected override boxClasses(): string {
    return this.visible ? '' : 'masked';
  }

  protected override renderEnd() {
    const label = this.visible
      ? this.hideTooltip || translate('HIDE')
      : this.showTooltip || translate('SHOW');
    return html`<button
      class="adornment eye"
      type="button"
      tabindex="-1"
      aria-label=${label}
      aria-pressed=${this.visible ? 'true' : 'false'}
      ?disabled=${this.disabled}
      ${keloTooltip(label)}
      @mousedown=${(event: MouseEvent) => event.preventDefault()}
      @click=${this.toggleVisible}
    >
      ${this.visible ? eyeOff : eye}
    </button>`;
  }

  private readonly toggleVisible = () => {
    if (this.disabled) return;
    this.visible = !this.visible;
    this.focus({ preventScroll: true });
  };
}

defineElement('kelo-input_password', KeloInputPassword);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_password': KeloInputPassword;
  }
}
