// @vitest-environment happy-dom
import { render } from 'lit';
import { describe, expect, test } from 'vitest';
import { KELO_CSS_ICON_NAMES, keloCssIcons } from './keloCssIcons';
import { keloGlyphIcons } from './keloGlyphIcons';
import type { KeloGlyph } from './keloIconDrawing';
import { keloIcons } from './keloIcons';

function drawn(icon: KeloGlyph): SVGSVGElement {
  const container = document.createElement('div');
  render(icon, container);
  const svg = container.querySelector('svg');
  if (!svg) throw new Error('the icon renders no svg element');
  return svg;
}

describe.each([
  ['keloGlyphIcons', keloGlyphIcons, 74],
  ['keloIcons', keloIcons, 171],
])('%s', (_name, icons, size) => {
  test(`holds ${size} icons, each an svg of shapes on one of the two grids, nothing fetched`, () => {
    expect(Object.keys(icons)).toHaveLength(size);
    for (const [name, icon] of Object.entries(icons)) {
      const svg = drawn(icon);
      expect(['0 0 24 24', '0 -960 960 960'], name).toContain(svg.getAttribute('viewBox'));
      expect(
        svg.querySelectorAll('path, circle, rect, line, polyline, polygon, ellipse').length,
        name,
      ).toBeGreaterThan(0);
      expect(svg.outerHTML, name).not.toMatch(/href|url\(|<image|<script/i);
    }
  });

  test('no two icons are drawn the same', () => {
    const byDrawing = new Map<string, string>();
    const repeated: string[] = [];
    for (const [name, icon] of Object.entries(icons)) {
      const markup = drawn(icon).outerHTML.replace(/<!--.*?-->/g, '');
      const earlier = byDrawing.get(markup);
      if (earlier) repeated.push(`${earlier} = ${name}`);
      byDrawing.set(markup, name);
    }
    expect(repeated).toEqual([]);
  });
});

test('65 icons of the icon set are the very glyphs of the glyph set', () => {
  const glyphs = new Set<KeloGlyph>(Object.values(keloGlyphIcons));
  const shared = Object.entries(keloIcons).filter(([, icon]) => glyphs.has(icon));
  expect(shared).toHaveLength(65);
  for (const [name, icon] of shared) expect(keloGlyphIcons[name as keyof typeof keloGlyphIcons]).toBe(icon);
});

test.each([
  ['expanded and collapsed chevrons', ['chevronDown', 'chevronRight']],
  ['rows', ['trash', 'newRow', 'deleteRow']],
  ['check and cross', ['check', 'close']],
  ['boxes', ['calendar', 'search', 'eye', 'eyeOff']],
  ['image editor', ['turnLeft', 'turnRight', 'crop', 'perspective', 'brightness', 'contrast', 'grayscale']],
  ['zoom and files', ['zoomIn', 'zoomOut', 'download', 'upload']],
  [
    'formatting',
    ['bold', 'italic', 'underline', 'strikethrough', 'alignLeft', 'bulletedList', 'clearFormat'],
  ],
])('the icon set has the roles of the controls: %s', (_role, names) => {
  for (const name of names) expect(keloIcons, name).toHaveProperty(name);
});

test('the animated clock turns its hour hand from three o’clock every 10 s and its minute hand every 2 s', () => {
  const hands = [...drawn(keloIcons.animatedClock).querySelectorAll('path')].map((hand) => {
    const turn = hand.querySelector('animateTransform');
    return [hand.getAttribute('d'), turn?.getAttribute('from'), turn?.getAttribute('dur')];
  });
  expect(hands).toEqual([
    ['M12 12h4.5', '0 12 12', '10s'],
    ['M12 12V5.5', '0 12 12', '2s'],
  ]);
  expect(drawn(keloIcons.animatedClock).innerHTML).toContain('var(--kelo-clock-bg');
});

test('each CSS icon is a class with an SVG image in a data address', () => {
  expect(KELO_CSS_ICON_NAMES).toEqual(
    expect.arrayContaining([
      'ico_alert',
      'ico_question',
      'ico_info',
      'ico_ods',
      'ico_odt_file_2',
      'ico_word',
    ]),
  );
  expect(KELO_CSS_ICON_NAMES).toHaveLength(18);
  const rules = keloCssIcons.cssText.split('\n');
  for (const name of KELO_CSS_ICON_NAMES) {
    const rule = rules.find((line) => line.startsWith(`.${name} {`));
    const data = /url\("data:image\/svg\+xml;base64,([^"]+)"\)/.exec(rule ?? '')?.[1];
    expect(data, name).toBeDefined();
    const image = new DOMParser().parseFromString(atob(data ?? ''), 'image/svg+xml');
    expect(image.documentElement.localName, name).toBe('svg');
    expect(image.documentElement.querySelector('path, rect, circle'), name).not.toBeNull();
  }
});
