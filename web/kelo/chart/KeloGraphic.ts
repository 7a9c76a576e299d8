import type { ChartConfiguration, ChartType } from 'chart.js';
import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { Chart } from './keloChartJs';
import { keloChartData, type KeloGraphicDataset } from './keloChartData';

const TYPES: readonly string[] = [
  'bar',
  'line',
  'pie',
  'doughnut',
  'polarArea',
  'radar',
  'scatter',
  'bubble',
];

/**
 * A Chart.js chart of the series in `datasets` on a 400 by 400 canvas, titled `graphicsTitle`. A change of
 * the series or the title redraws the same chart with only the new data; a change of `type` or
 * `horizontal` replaces it. A type Chart.js does not know draws as bars.
 */
export class KeloGraphic extends LitElement {
  static override properties = {
    datasets: { attribute: false },
    type: { type: String },
    horizontal: { type: Boolean },
    graphicsTitle: { type: String },
  };

  static override styles = css`
    :host {
      display: inline-block;
      width: 400px;
      height: 400px;
    }
    canvas {
      display: block;
    }
  `;

  datasets: KeloGraphicDataset[] = [];
  type = 'bar';
  horizontal = false;
  graphicsTitle = 'Title';
  private chart: Chart | undefined;

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.chart?.destroy();
    this.chart = undefined;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // Back in the page after a removal: the chart was destroyed with it.
    if (this.hasUpdated) this.requestUpdate();
  }

  protected override render() {
    return html`<canvas width="400" height="400"></canvas>`;
  }

  protected override updated(changed: Map<string, unknown>): void {
    const canvas = this.renderRoot.querySelector('canvas');
    if (!canvas) return;
    const type = this.chartType();
    if (this.chart && !changed.has('type') && !changed.has('horizontal')) {
      this.chart.data = keloChartData(this.datasets);
      const title = this.chart.options.plugins?.title;
      if (title) title.text = this.graphicsTitle;
      this.chart.update();
      return;
    }
    this.chart?.destroy();
    this.chart = new Chart(canvas, this.configuration(type));
  }

  private chartType(): ChartType {
    return (TYPES.includes(this.type) ? this.type : 'bar') as ChartType;
  }

  /** Texts and lines in the theme's colours, read when the chart is made. */
  private configuration(type: ChartType): ChartConfiguration {
    const style = getComputedStyle(this);
    const textColor = style.getPropertyValue('--kelo-text').trim() || undefined;
    const lineColor = style.getPropertyValue('--kelo-controlBorder').trim() || undefined;
    const axes = type === 'bar' || type === 'line' || type === 'scatter' || type === 'bubble';
    return {
      type,
      data: keloChartData(this.datasets),
      options: {
        responsive: false,
        indexAxis: this.horizontal ? 'y' : 'x',
        color: textColor,
        borderColor: lineColor,
        scales: axes
          ? {
              x: { ticks: { color: textColor }, grid: { color: lineColor } },
              y: { ticks: { color: textColor }, grid: { color: lineColor } },
            }
          : {},
        plugins: { title: { display: true, text: this.graphicsTitle, color: textColor } },
      },
    };
  }
}

defineElement('kelo-graphic', KeloGraphic);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-graphic': KeloGraphic;
  }
}
