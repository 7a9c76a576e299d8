import type { ChartConfiguration, ChartType } from 'chart.js';
import { css, html, LitElement, nothing } from 'lit';
import { Chart } from '../../kelo/chart/keloChartJs';
import { defineElement } from '../../kelo/element/defineElement';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import type { GraficoRespuestaIA } from '../entidades/MensajeStreamIA';

const logger = new KeloLogger('ia.VarnokiaResponseChart');

const TIPOS = new Set(['line', 'pie', 'doughnut']);
/** The theme's colours the datasets take in order, and what stands for each outside a theme. */
const PALETA: [string, string][] = [
  ['--kelo-backgroundStartBar', '#1976d2'],
  ['--kelo-success', '#2e7d32'],
  ['--kelo-warning', '#ed6c02'],
  ['--kelo-error', '#d32f2f'],
  ['--kelo-itemActive', '#7b1fa2'],
  ['--kelo-controlBorder', '#757575'],
];

/**
 * The chart's configuration from an answer's chart: its type (bars unless line, pie or doughnut), its
 * data with the palette's colours where a dataset brings none, filling its frame, titled but without
 * showing the title (the heading above shows it).
 */
export function configuracionGrafico(grafico: GraficoRespuestaIA, paleta: string[]): ChartConfiguration {
  const tipo = (TIPOS.has(String(grafico.chart.type)) ? grafico.chart.type : 'bar') as ChartType;
  const datos = grafico.chart.data ?? {};
  const series = Array.isArray(datos.datasets) ? datos.datasets : [];
  const datasets = series
    .filter((d) => typeof d === 'object' && d !== null)
    .map((d, i) => {
      const color = paleta[i % paleta.length];
      if (d.backgroundColor !== undefined || d.borderColor !== undefined) return { ...d };
      return { ...d, backgroundColor: tipo === 'line' ? color : paleta, borderColor: color, borderWidth: 1 };
    });
  const opciones =
    typeof grafico.chart.options === 'object' && grafico.chart.options !== null ? grafico.chart.options : {};
  const plugins = (opciones.plugins ?? {}) as Record<string, unknown>;
  return {
    type: tipo,
    data: { labels: Array.isArray(datos.labels) ? datos.labels : [], datasets } as ChartConfiguration['data'],
    options: {
      ...opciones,
      responsive: true,
      maintainAspectRatio: false,
      plugins: { ...plugins, title: { display: false, text: grafico.titulo ?? '' } },
    },
  };
}

/** A chart of an answer: its heading, and the chart drawn with the theme's palette, rebuilt when it changes. */
export class VarnokiaResponseChart extends LitElement {
  static override properties = { grafico: { attribute: false } };

  static override styles = css`
    :host {
      display: block;
      color: var(--kelo-text);
    }
    h4 {
      margin: 0 0 0.5rem;
      font-size: 1rem;
    }
    .marco {
      position: relative;
      height: var(--qv-responseChartHeight, 18rem);
      max-width: 40rem;
    }
  `;

  grafico: GraficoRespuestaIA | undefined;
  private chart: Chart | undefined;

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.chart?.destroy();
    this.chart = undefined;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (this.hasUpdated) this.requestUpdate('grafico');
  }

  protected override render() {
    return html`${this.grafico?.titulo ? html`<h4>${this.grafico.titulo}</h4>` : nothing}
      <div class="marco"><canvas></canvas></div>`;
  }

  protected override updated(cambios: Map<string, unknown>): void {
    if (!cambios.has('grafico')) return;
    this.chart?.destroy();
    this.chart = undefined;
    const canvas = this.renderRoot.querySelector('canvas');
    if (!canvas || !this.grafico) return;
    const estilo = getComputedStyle(this);
    const paleta = PALETA.map(([variable, defecto]) => estilo.getPropertyValue(variable).trim() || defecto);
    try {
      this.chart = new Chart(canvas, configuracionGrafico(this.grafico, paleta));
    } catch (error) {
      // A chart the library cannot draw leaves its heading alone; the answer goes on.
      logger.error('No se ha podido dibujar el gráfico de la respuesta.', error);
    }
  }
}

defineElement('varnokia-response_chart', VarnokiaResponseChart);

declare global {
  interface HTMLElementTagNameMap {
    'varnokia-response_chart': VarnokiaResponseChart;
  }
}
