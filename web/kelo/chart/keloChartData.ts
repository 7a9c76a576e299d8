/** One point of a graphic's series: its category and its value. */
export interface KeloGraphicPoint {
  label: string;
  value: number;
}

/** A series of a graphic: its name in the legend, its colour and its points. */
export interface KeloGraphicDataset {
  name: string;
  color: string;
  data: KeloGraphicPoint[];
}

/** What Chart.js draws of the graphic's series. */
export interface KeloChartData {
  labels: string[];
  datasets: {
    label: string;
    data: (number | null)[];
    backgroundColor?: string;
    borderColor?: string;
    borderWidth: number;
  }[];
}

const text = (value: unknown): string =>
  typeof value === 'string' ? value : value == null ? '' : String(value);

/** A value Chart.js can place, or a gap: text, NaN and infinities are gaps, not zeros. */
const plotted = (value: unknown): number | null =>
  typeof value === 'number' && Number.isFinite(value) ? value : null;

/**
 * The chart's labels (the first series' point labels) and one chart series per graphic series, its
 * colour as background and border. Whatever the caller passed, a list that is not one counts as empty and
 * a point without a label has an empty one, so a chart is always drawn.
 */
export function keloChartData(datasets: unknown): KeloChartData {
  const series = Array.isArray(datasets) ? (datasets as Partial<KeloGraphicDataset>[]) : [];
  const points = (set: Partial<KeloGraphicDataset> | null | undefined) =>
    Array.isArray(set?.data) ? (set.data as (Partial<KeloGraphicPoint> | null)[]) : [];
  return {
    labels: points(series[0]).map((point) => text(point?.label)),
    datasets: series.map((set) => {
      const color = typeof set?.color === 'string' && set.color ? set.color : undefined;
      return {
        label: text(set?.name),
        data: points(set).map((point) => plotted(point?.value)),
        backgroundColor: color,
        borderColor: color,
        borderWidth: 1,
      };
    }),
  };
}
