import { html, LitElement } from 'lit';
import '../button/KeloButton';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { keloMessageIcon } from '../messagebox/keloMessageIcons';
import { KeloMessageType } from '../messagebox/KeloMessageTypes';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import { KeloClock } from '../util/KeloClock';
import { KeloFormat, KeloWeekDay, type KeloFormatRecord } from '../util/KeloFormat';
import type { KeloWindow } from '../window/KeloWindow';
import { keloPreferenceFormStyles } from './keloPreferenceFormStyles';
import { selectOptions } from './keloSelectOptions';

/** How the format dialog was left. */
export enum KeloPreferenceFormatResult {
  CANCEL = 0,
  AUTO = 1,
  COMMIT = 2,
}

/** The two ways of writing numbers: the pattern shown, its decimal and its thousands separator. */
const SEPARATORS = [
  { value: '#,###.##', decimalsSeparator: '.', thousandsSeparator: ',' },
  { value: '#.###,##', decimalsSeparator: ',', thousandsSeparator: '.' },
];

const DATE_FORMATS = [
  'dd/MM/yyyy',
  'yyyy/MM/dd',
  'MM/dd/yyyy',
  'd/M/yyyy',
  'yyyy/M/d',
  'M/d/yyyy',
  'dd-MM-yyyy',
  'yyyy-MM-dd',
  'MM-dd-yyyy',
  'd-M-yyyy',
  'yyyy-M-d',
  'M-d-yyyy',
];

/** 1234.56 as a decimal with thousands separators, written with the given separators. */
function numberSample(decimalsSeparator: string, thousandsSeparator: string): string {
  return `1${thousandsSeparator}234${decimalsSeparator}56`;
}

/**
 * The formats dialog: number separators, date format and first day of the week, each with a sample,
 * starting from the current format. "OK" answers COMMIT with the chosen format, "AUTO" answers AUTO,
 * "CANCEL" and closing answer CANCEL.
 */
export class KeloPreferenceFormat extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    format: { state: true },
  };

  static override styles = [keloPreferenceFormStyles];

  owner: KeloWindow | undefined;
  isUnique = true;
  result = KeloPreferenceFormatResult.CANCEL;
  protected format: KeloFormatRecord;

  constructor(initial?: Partial<KeloFormatRecord> | null) {
    super();
    this.format = { ...new KeloFormat(initial ?? KeloFormat.get()) };
  }

  /** Resolves to the panel once its window has closed; its `result` tells how. */
  static async showOnWindow(
    initial?: Partial<KeloFormatRecord> | null,
    owner?: KeloWindow,
  ): Promise<KeloPreferenceFormat> {
    const panel = new KeloPreferenceFormat(initial);
    const shown = await showDialogWindow(createDialogWindow(panel, owner, false));
    return shown.childPanel as KeloPreferenceFormat;
  }

  /** The chosen format ({locale} unchanged). */
  getResultValue(): KeloFormatRecord {
    const { locale, dateFormat, decimalsSeparator, thousandsSeparator, firstDayOfWeek } = this.format;
    return { locale, dateFormat, decimalsSeparator, thousandsSeparator, firstDayOfWeek };
  }

  getIcon(): KeloIcon {
    return new KeloIcon(keloMessageIcon(KeloMessageType.INFO), '1.25rem');
  }

  getTitle(): string {
    return translate('PREFERENCE_FORMATS');
  }

  getMinSize(): KeloSize {
    return this.getDefaultSize();
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '32rem', height: '17rem' };
  }

  protected override render() {
    const { decimalsSeparator, thousandsSeparator, dateFormat, firstDayOfWeek } = this.format;
    const separators =
      SEPARATORS.find((entry) => entry.decimalsSeparator === decimalsSeparator) ?? SEPARATORS[1];
    const sampleDate = new Date(KeloClock.now().getFullYear(), 0, 1);
    return html`<div class="form">
        <label>${translate('NUMBER_SEPARATORS')}</label>
        <kelo-select
          class="separators"
          @kelo-change=${this.onSeparators}
          ${selectOptions(
            SEPARATORS.map((entry) => ({ value: entry.value, name: entry.value })),
            separators.value,
          )}
        ></kelo-select>
        <span class="sample">${numberSample(decimalsSeparator, thousandsSeparator)}</span>
        <label>${translate('DATE')}</label>
        <kelo-select
          class="date"
          @kelo-change=${this.onDate}
          ${selectOptions(
            DATE_FORMATS.map((pattern) => ({ value: pattern, name: pattern })),
            dateFormat,
          )}
        ></kelo-select>
        <span class="sample">${KeloFormat.formatDate(sampleDate, dateFormat)}</span>
        <label>${translate('FIRST_DAY_OF_WEEK')}</label>
        <kelo-select
          class="week"
          @kelo-change=${this.onWeek}
          ${selectOptions(
            [
              { value: KeloWeekDay.MONDAY, name: translate('MONDAY') },
              { value: KeloWeekDay.SUNDAY, name: translate('SUNDAY') },
            ],
            firstDayOfWeek === KeloWeekDay.SUNDAY ? KeloWeekDay.SUNDAY : KeloWeekDay.MONDAY,
          )}
        ></kelo-select>
        <span></span>
      </div>
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => this.close(KeloPreferenceFormatResult.COMMIT)}
          >${translate('OK')}</kelo-button
        >
        <kelo-button class="cancel" @click=${() => this.close(KeloPreferenceFormatResult.AUTO)}
          >${translate('AUTO')}</kelo-button
        >
        <kelo-button class="cancel" @click=${() => this.close(KeloPreferenceFormatResult.CANCEL)}
          >${translate('CANCEL')}</kelo-button
        >
      </div>`;
  }

  private close(result: KeloPreferenceFormatResult): void {
    this.result = result;
    if (this.owner) this.owner.result = result;
    this.owner?.requestClose();
  }

  private readonly onSeparators = (event: CustomEvent<KeloSelect>) => {
    const entry = SEPARATORS.find((candidate) => candidate.value === event.detail.getValue());
    if (!entry) return;
    const { decimalsSeparator, thousandsSeparator } = entry;
    this.format = { ...this.format, decimalsSeparator, thousandsSeparator };
  };

  private readonly onDate = (event: CustomEvent<KeloSelect>) => {
    const dateFormat = event.detail.getValue();
    if (dateFormat) this.format = { ...this.format, dateFormat };
  };

  private readonly onWeek = (event: CustomEvent<KeloSelect>) => {
    const day = event.detail.getNumValue();
    if (day > 0) this.format = { ...this.format, firstDayOfWeek: day as KeloWeekDay };
  };
}

defineElement('kelo-preference_format', KeloPreferenceFormat);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-preference_format': KeloPreferenceFormat;
  }
}
