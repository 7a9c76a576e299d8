import { describe, expect, test } from 'vitest';
import { keloChartData } from './keloChartData';

describe('keloChartData', () => {
  test('labels come from the first series and each series keeps its name, values and colour', () => {
    const data = keloChartData([
      {
        name: 'Hours',
        color: '#1e88e5',
        data: [
          { label: 'Mon', value: 8 },
          { label: 'Tue', value: 7.5 },
        ],
      },
      {
        name: 'Plan',
        color: 'red',
        data: [
          { label: 'x', value: 8 },
          { label: 'y', value: 8 },
        ],
      },
    ]);
    expect(data.labels).toEqual(['Mon', 'Tue']);
    expect(data.datasets).toEqual([
      { label: 'Hours', data: [8, 7.5], backgroundColor: '#1e88e5', borderColor: '#1e88e5', borderWidth: 1 },
      { label: 'Plan', data: [8, 8], backgroundColor: 'red', borderColor: 'red', borderWidth: 1 },
    ]);
  });

  test.each([
    ['no datasets', undefined],
    ['null', null],
    ['an object', { name: 'x' }],
    ['an empty list', []],
  ])('%s gives an empty chart', (_case, datasets) => {
    expect(keloChartData(datasets)).toEqual({ labels: [], datasets: [] });
  });

  test('values that are not finite numbers are gaps; missing labels, names and colours are empty', () => {
    const data = keloChartData([
      { data: [{ value: Number.NaN }, { label: 'b', value: Infinity }, null, { label: 3, value: '4' }] },
      { name: 'no points', color: '', data: 'none' },
    ]);
    expect(data.labels).toEqual(['', 'b', '', '3']);
    expect(data.datasets[0]).toMatchObject({
      label: '',
      data: [null, null, null, null],
      backgroundColor: undefined,
    });
    expect(data.datasets[1]).toMatchObject({ label: 'no points', data: [], borderColor: undefined });
  });
});
