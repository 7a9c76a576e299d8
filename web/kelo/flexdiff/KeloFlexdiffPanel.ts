import { css, html, LitElement } from 'lit';
import '../button/KeloButton';
import '../button/KeloImageButton';
import { KeloListCompare } from '../compare/KeloListCompare';
import type { KeloCompareOptions, KeloCompareSide } from '../compare/KeloCompareTypes';
import '../container/KeloSplitter';
import { KeloCurrentDesktop } from '../desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { defineElement } from '../element/defineElement';
import '../flexgrid/KeloFlexgrid';
import type { KeloFlexgrid } from '../flexgrid/KeloFlexgrid';
import type { KeloFlexgridColumnState, KeloFlexgridField } from '../flexgrid/KeloFlexgridTypes';
import { translate } from '../i18n/KeloI18n';
import { chevronDown, chevronUp } from '../icon/keloGlyphs';
import { KeloIcon } from '../icon/KeloIcon';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import type { KeloWindow } from '../window/KeloWindow';
import {
  compareOptions,
  conflictCount,
  differenceCount,
  flatten,
  mergeResult,
  nextConflict,
  nextDifference,
  previousDifference,
  richFields,
  type KeloDiffLine,
} from './keloFlexdiffLines';
import { fieldMark, rowLook, wordMarks, type KeloDiffPane } from './keloFlexdiffMarks';
import { KeloFlexdiffMode, type KeloFlexdiffOptions, type KeloFlexdiffResult } from './KeloFlexdiffTypes';

type Rec = Record<string, unknown>;
const PANES: readonly KeloDiffPane[] = ['left', 'right', 'result'];

/**
 * Two versions of a list or tree of records side by side with their differences marked and, in merge
 * mode, the version built from them below, with the choices between them and the conflicts left.
 */
export class KeloFlexdiffPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = { current: { state: true }, revision: { state: true } };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      min-height: 0;
      height: 100%;
      box-sizing: border-box;
      gap: 0.375rem;
      padding: 0.375rem;
    }
    .bar {
      flex: none;
      display: flex;
      align-items: center;
      gap: 0.375rem;
      flex-wrap: wrap;
    }
    .summary {
      margin-right: auto;
      color: var(--kelo-textSecondary);
    }
    kelo-splitter {
      flex: 1;
      min-height: 0;
    }
    .top {
      display: flex;
      gap: 0.375rem;
      width: 100%;
      min-height: 0;
    }
    .pane {
      flex: 1;
      display: flex;
      flex-direction: column;
      min-width: 0;
      min-height: 0;
      width: 100%;
    }
    .label {
      flex: none;
      font-weight: 600;
      padding: 0.125rem 0;
    }
    kelo-flexgrid {
      flex: 1;
      border: 1px solid var(--kelo-controlBorder);
    }
  `;

  owner: KeloWindow | undefined;
  options: KeloFlexdiffOptions | undefined;
  private lines: KeloDiffLine[] = [];
  private compare: KeloCompareOptions<Rec> | undefined;
  private rich = new Set<string>();
  /** Per pane: the item of each line, and the line of each item. */
  private items: Record<KeloDiffPane, KeloTreeItem[]> = { left: [], right: [], result: [] };
  private lineOf = new Map<number, number>();
  private floors = new Map<number, number>();
  private wordCache = new Map<string, ReturnType<typeof wordMarks>>();
  private leader: KeloDiffPane = 'left';
  private syncing = false;
  private current: number | undefined;
  private revision = 0;
  private accepted: KeloFlexdiffResult | undefined;

  /** Resolves, once the window closes, to the merge when the user accepted it, else to nothing. */
  static async show(
    options: KeloFlexdiffOptions,
    owner?: KeloWindow,
  ): Promise<KeloFlexdiffResult | undefined> {
    const window = KeloFlexdiffPanel.getWindow(options, owner);
    const shown = await showDialogWindow(window);
    return shown.result === KeloMessageResult.OK
      ? (shown.childPanel as KeloFlexdiffPanel).accepted
      : undefined;
  }

  static getWindow(options: KeloFlexdiffOptions, owner?: KeloWindow): KeloWindow {
    const panel = new KeloFlexdiffPanel();
    panel.options = options;
    return createDialogWindow(panel, owner, true);
  }

  get merging(): boolean {
    return this.options?.mode === KeloFlexdiffMode.MERGE;
  }

  getLines(): KeloDiffLine[] {
    return this.lines;
  }

  getResult(): KeloFlexdiffResult {
    this.grid('result')?.commit();
    return mergeResult(this.lines);
  }

  getIcon(): KeloIcon {
    const icon = (this.owner?.desktop ?? KeloCurrentDesktop.current)?.defaulIcon;
    return new KeloIcon(icon, '1.25rem');
  }

  getTitle(): string {
    return this.options?.title ?? '';
  }

  getMinSize(): KeloSize {
    return { width: '40rem', height: '30rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '100rem', height: '60rem' };
  }

  // --- loading -----------------------------------------------------------------------------------

  override connectedCallback(): void {
    super.connectedCallback();
    if (this.options && !this.compare) this.load(this.options);
  }

  private load(options: KeloFlexdiffOptions): void {
    this.compare = compareOptions(options);
    this.rich = richFields(options);
    this.lines = KeloListCompare.compare(
      flatten(options.left.data),
      flatten(options.right.data),
      this.compare,
    );
    if (this.merging) KeloListCompare.merge(this.lines, this.compare);
    for (const pane of PANES) this.items[pane] = this.paneItems(pane);
  }

  /** One item per line, arranged by the pane's depths; a line without a row there is a blank after the row before. */
  private paneItems(pane: KeloDiffPane): KeloTreeItem[] {
    const stack: KeloTreeItem[] = [];
    const items: KeloTreeItem[] = [];
    this.lines.forEach((line, index) => {
      const item = new KeloTreeItem();
      this.lineOf.set(item.treeId, index);
      items.push(item);
      let depth: number;
      if (pane === 'result') {
        item.tag = line.result?.present ? line.result.data : {};
        depth = line.result?.present ? line.result.shared.depth : Math.max(0, stack.length - 1);
      } else {
        const row = line[pane];
        item.tag = row ? row.data : {};
        depth = row ? row.depth : Math.max(0, stack.length - 1);
      }
      const level = Math.min(depth, stack.length);
      stack.length = level;
      const parent = stack[level - 1];
      if (parent) {
        parent.childItems = [...(parent.childItems ?? []), item];
        parent.expandable = parent.expanded = true;
        item.parentItem = parent;
      }
      stack.push(item);
    });
    return items;
  }

  private topItems(pane: KeloDiffPane): KeloTreeItem[] {
    return this.items[pane].filter((item) => !item.parentItem);
  }

  // --- drawing -----------------------------------------------------------------------------------

  protected override render() {
    const options = this.options;
    if (!options) return html``;
    const differences = differenceCount(this.lines);
    const conflicts = conflictCount(this.lines);
    const line = this.current === undefined ? undefined : this.lines[this.current];
    const onDifference = line !== undefined && KeloListCompare.isDifference(line);
    const summary =
      (differences > 0
        ? translate('FLEXDIFF_X_DIFFERENCES', differences)
        : translate('FLEXDIFF_NO_DIFFERENCES')) +
      (this.merging ? ` · ${translate('FLEXDIFF_X_CONFLICTS', conflicts)}` : '');
    return html`<div class="bar">
        <kelo-image_button
          class="previous"
          .icon=${chevronUp}
          .tooltip=${translate('FLEXDIFF_PREVIOUS_DIFFERENCE')}
          ?disabled=${differences === 0}
          @click=${() => this.goTo(previousDifference(this.lines, this.current))}
        ></kelo-image_button>
        <kelo-image_button
          class="next"
          .icon=${chevronDown}
          .tooltip=${translate('FLEXDIFF_NEXT_DIFFERENCE')}
          ?disabled=${differences === 0}
          @click=${() => this.goTo(nextDifference(this.lines, this.current))}
        ></kelo-image_button>
        <span class="summary">${summary}</span>
        ${
          this.merging
            ? html`<kelo-button
                  class="next-conflict"
                  .text=${translate('FLEXDIFF_NEXT_CONFLICT')}
                  ?disabled=${conflicts === 0}
                  @click=${() => this.goTo(nextConflict(this.lines, this.current))}
                ></kelo-button>
                ${(['left', 'right'] as const).map(
                  (side) =>
                    html`<kelo-button
                      class="use-${side}"
                      .text=${translate('FLEXDIFF_USE_ROW_FROM_X', options[side].label)}
                      ?disabled=${!onDifference}
                      @click=${() => this.takeRow(this.current!, side)}
                    ></kelo-button>`,
                )}
                <kelo-button
                  class="confirm ok"
                  .text=${translate('OK')}
                  @click=${() => void this.accept()}
                ></kelo-button>
                <kelo-button
                  class="cancel"
                  .text=${translate('CANCEL')}
                  @click=${() => this.owner?.requestClose()}
                ></kelo-button>`
            : html`<kelo-button
                class="close"
                .text=${translate('CLOSE')}
                @click=${() => this.owner?.requestClose()}
              ></kelo-button>`
        }
      </div>
      <kelo-splitter
        vertical
        start-size-panel1="55%"
        min-panel1="8rem"
        min-panel2="8rem"
        ?hide-panel2=${!this.merging}
      >
        <div class="top" slot="panel1">
          ${this.paneTemplate('left', options.left.label)} ${this.paneTemplate('right', options.right.label)}
        </div>
        <div class="pane" slot="panel2">
          ${this.merging ? this.paneTemplate('result', options.resultLabel ?? translate('FLEXDIFF_RESULT')) : ''}
        </div>
      </kelo-splitter>`;
  }

  private paneTemplate(pane: KeloDiffPane, label: string) {
    return html`<div class="pane ${pane}">
      <div class="label">${label}</div>
      <kelo-flexgrid
        data-pane=${pane}
        ?readOnly=${pane !== 'result'}
        rowLines
        columnLines
        @pointerdown=${() => (this.leader = pane)}
        @wheel=${() => (this.leader = pane)}
        @keydown=${() => (this.leader = pane)}
        @focusin=${() => (this.leader = pane)}
        @kelo-scroll=${() => this.onScroll(pane)}
        @kelo-selected=${(event: CustomEvent<{ item: KeloTreeItem }>) => this.onSelected(event.detail.item)}
        @kelo-columns_change=${(event: CustomEvent<{ columns: KeloFlexgridColumnState[] }>) =>
          this.onColumns(pane, event.detail.columns)}
        @kelo-rows_resized=${() => pane !== 'result' && this.align()}
        @kelo-valueChanged=${(event: CustomEvent<{ item: KeloTreeItem; field: string }>) => this.onEdited(event)}
        @kelo-contextmenu=${(event: CustomEvent) => this.onContextMenu(pane, event)}
      ></kelo-flexgrid>
    </div>`;
  }

  protected override firstUpdated(): void {
    for (const pane of PANES) {
      const grid = this.grid(pane);
      if (!grid || !this.options) continue;
      grid.rowLook = (item) => rowLook(this.lines[this.lineOf.get(item.treeId)!], pane);
      grid.fieldMark = (item, field) =>
        fieldMark(this.lines[this.lineOf.get(item.treeId)!], pane, field.field);
      grid.textMarks = (item, field) => this.textMarks(pane, item, field);
      grid.rowMinHeight = (item) =>
        pane === 'result' ? undefined : this.floors.get(this.lineOf.get(item.treeId)!);
      grid.setColumns(this.options.columns);
      grid.setData(this.topItems(pane));
    }
    const top = this.renderRoot.querySelector('.top');
    if (top) {
      let first = true;
      // heights are measured again when the top area changes width (not at its first measurement)
      new ResizeObserver(() => {
        if (first) first = false;
        else this.align(true);
      }).observe(top);
    }
  }

  private grid(pane: KeloDiffPane): KeloFlexgrid | null {
    return this.renderRoot?.querySelector<KeloFlexgrid>(`kelo-flexgrid[data-pane="${pane}"]`) ?? null;
  }

  private textMarks(pane: KeloDiffPane, item: KeloTreeItem, field: KeloFlexgridField) {
    if (pane === 'result' || !field.field || !this.rich.has(field.field)) return [];
    const index = this.lineOf.get(item.treeId)!;
    const key = `${index}\u0000${pane}\u0000${field.field}`;
    let marks = this.wordCache.get(key);
    if (!marks) {
      marks = wordMarks(this.lines[index], pane, field.field, this.options?.base !== undefined);
      this.wordCache.set(key, marks);
    }
    return marks;
  }

  /** Every pane drawn again; the result grid reloaded keeping its state after a row decision. */
  private redraw(reloadResult = false): void {
    if (reloadResult) {
      const grid = this.grid('result');
      if (grid) {
        const anchor = grid.getScrollAnchor();
        this.items.result = this.paneItems('result');
        grid.setData(this.topItems('result'), true);
        grid.setScrollAnchor(anchor.index, anchor.offset);
      }
    }
    for (const pane of PANES) this.grid(pane)?.refresh();
    this.revision++;
  }

  // --- keeping the panes together ----------------------------------------------------------------

  /** Each line as high as the taller of its two rows, so that the two versions stay row for row. */
  private align(force = false): void {
    const left = this.grid('left');
    const right = this.grid('right');
    if (!left || !right) return;
    const natural = [left.measureRows(), right.measureRows()];
    let changed = force;
    for (const heights of natural) {
      for (const [index, height] of heights) {
        if (index < 0) continue;
        const other = natural[heights === natural[0] ? 1 : 0].get(index) ?? 0;
        const floor = Math.max(height, other);
        if (Math.abs((this.floors.get(index) ?? 0) - floor) > 0.5) {
          this.floors.set(index, floor);
          changed = true;
        }
      }
    }
    if (changed) {
      left.requestUpdate();
      right.requestUpdate();
    }
  }

  private onScroll(pane: KeloDiffPane): void {
    if (this.syncing || pane !== this.leader) return;
    const leader = this.grid(pane)!;
    const anchor = leader.getScrollAnchor();
    this.syncing = true;
    for (const other of PANES) {
      if (other === pane) continue;
      const grid = this.grid(other);
      grid?.setScrollAnchor(anchor.index, anchor.offset);
      if (other !== 'result' && pane !== 'result') grid?.setScrollLeft(leader.getScrollLeft());
    }
    requestAnimationFrame(() => (this.syncing = false));
  }

  private onColumns(pane: KeloDiffPane, state: KeloFlexgridColumnState[]): void {
    if (this.syncing) return;
    this.syncing = true;
    for (const other of PANES) if (other !== pane) this.grid(other)?.setColumnsState(state);
    this.syncing = false;
    this.align(true);
  }

  private onSelected(item: KeloTreeItem): void {
    const index = this.lineOf.get(item.treeId);
    if (index !== undefined) this.select(index);
  }

  private select(index: number): void {
    this.current = index;
    for (const pane of PANES) {
      const item = this.items[pane][index];
      if (item) this.grid(pane)?.setSelected(item, true);
    }
  }

  /** Selects the line and scrolls so that the line before it is at the top. */
  private goTo(index: number | undefined): void {
    if (index === undefined) return;
    this.select(index);
    this.grid(this.leader)?.setScrollAnchor(Math.max(0, index - 1), 0);
    this.leader = 'left';
    this.grid('left')?.setScrollAnchor(Math.max(0, index - 1), 0);
  }

  // --- merge decisions ---------------------------------------------------------------------------

  private takeRow(index: number, side: KeloCompareSide): void {
    this.grid('result')?.commit();
    KeloListCompare.takeRow(this.lines[index], side);
    this.redraw(true);
  }

  private takeField(index: number, field: string, side: KeloCompareSide): void {
    this.grid('result')?.commit();
    KeloListCompare.takeField(this.lines[index], field, side);
    this.redraw(true);
  }

  private setPresent(index: number, present: boolean): void {
    this.grid('result')?.commit();
    KeloListCompare.setPresent(this.lines[index], present);
    this.redraw(true);
  }

  private onEdited(event: CustomEvent<{ item: KeloTreeItem; field: string }>): void {
    const index = this.lineOf.get(event.detail.item.treeId);
    if (index === undefined || !(event.target as HTMLElement).matches('[data-pane="result"]')) return;
    KeloListCompare.markEdited(this.lines[index], event.detail.field);
    this.redraw();
  }

  private onContextMenu(
    pane: KeloDiffPane,
    event: CustomEvent<{ item: KeloTreeItem; event: MouseEvent; field?: KeloFlexgridField }>,
  ): void {
    const index = this.lineOf.get(event.detail.item.treeId);
    if (!this.merging || index === undefined || !this.options) return;
    const line = this.lines[index];
    if (!KeloListCompare.isDifference(line)) return;
    this.select(index);
    const field = event.detail.field?.field;
    const sourced = field !== undefined && line.result?.fields.has(field);
    const entry = (text: string, act: () => void) => new KeloContextMenuItem(text, undefined, [], act);
    const label = (side: KeloCompareSide) => this.options![side].label;
    const entries: KeloContextMenuItem[] = [];
    if (pane === 'result') {
      for (const side of ['left', 'right'] as const) {
        if (sourced && KeloListCompare.sideRow(line, side)) {
          entries.push(
            entry(translate('FLEXDIFF_USE_FIELD_FROM_X', label(side)), () =>
              this.takeField(index, field, side),
            ),
          );
        }
      }
      for (const side of ['left', 'right'] as const) {
        entries.push(
          entry(translate('FLEXDIFF_USE_ROW_FROM_X', label(side)), () => this.takeRow(index, side)),
        );
      }
      entries.push(
        line.result?.present
          ? entry(translate('FLEXDIFF_EXCLUDE_ROW'), () => this.setPresent(index, false))
          : entry(translate('FLEXDIFF_INCLUDE_ROW'), () => this.setPresent(index, true)),
      );
    } else if (line[pane]) {
      if (sourced)
        entries.push(entry(translate('FLEXDIFF_USE_THIS_FIELD'), () => this.takeField(index, field, pane)));
      entries.push(entry(translate('FLEXDIFF_USE_THIS_ROW'), () => this.takeRow(index, pane)));
    } else {
      entries.push(entry(translate('FLEXDIFF_LEAVE_ROW_OUT'), () => this.takeRow(index, pane)));
    }
    new KeloContextMenu(entries).showOnMouseEvent(event.detail.event);
  }

  /** OK: with conflicts left, asks first; Yes (or none left) keeps the result and closes. */
  private async accept(): Promise<void> {
    const result = this.getResult();
    if (result.conflicts > 0) {
      const answer = await KeloMessageBox.showQuestionYesNo(
        this.getTitle(),
        translate('FLEXDIFF_PENDING_CONFLICTS', result.conflicts),
        this.owner,
      );
      if (answer !== KeloMessageResult.YES) return;
    }
    this.accepted = result;
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }
}

defineElement('kelo-flexdiff_panel', KeloFlexdiffPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-flexdiff_panel': KeloFlexdiffPanel;
  }
}
