import { describe, expect, test } from 'vitest';
import { cropRectangle, grabHandle, initialHandles, moveHandle } from './keloCropHandles';
import { applyHomography, quadResultSize, solveHomography, warpPerspective } from './keloHomography';
import { adjustPixels, contrastFactor, rotatedSize } from './keloImagePixels';
import { KeloCropMode } from './KeloImageTypes';

describe('rotation and colour', () => {
  test.each([
    [0, 400, 300],
    [90, 300, 400],
    [180, 400, 300],
    [270, 300, 400],
    [45, 495, 495],
    [30, 497, 460],
  ])('a 400 × 300 image turned %d° needs %d × %d', (degrees, width, height) => {
    expect(rotatedSize(400, 300, degrees)).toEqual({ width, height });
  });

  test('brightness 0, contrast 0 and no grey leave every pixel as it was', () => {
    const pixels = new Uint8ClampedArray([0, 12, 128, 255, 250, 3, 77, 10]);
    adjustPixels(pixels, { brillo: 0, contraste: 0, escalaGrises: false });
    expect([...pixels]).toEqual([0, 12, 128, 255, 250, 3, 77, 10]);
  });

  test('brightness is clamped, contrast spreads about 128, grey takes the mean, alpha stays', () => {
    const bright = new Uint8ClampedArray([250, 10, 128, 7]);
    adjustPixels(bright, { brillo: 20, contraste: 0, escalaGrises: false });
    expect([...bright]).toEqual([255, 30, 148, 7]);

    const f = contrastFactor(50);
    const contrasted = new Uint8ClampedArray([100, 128, 240, 99]);
    adjustPixels(contrasted, { brillo: 0, contraste: 50, escalaGrises: false });
    expect([...contrasted]).toEqual([Math.round(f * -28 + 128), 128, 255, 99]);

    const grey = new Uint8ClampedArray([30, 60, 90, 200]);
    adjustPixels(grey, { brillo: 0, contraste: 0, escalaGrises: true });
    expect([...grey]).toEqual([60, 60, 60, 200]);
  });
});

describe('perspective', () => {
  const square = [
    { x: 0, y: 0 },
    { x: 10, y: 0 },
    { x: 10, y: 10 },
    { x: 0, y: 10 },
  ];

  test('the homography takes each corner to its counterpart', () => {
    const quad = [
      { x: 3, y: 2 },
      { x: 40, y: 5 },
      { x: 35, y: 30 },
      { x: 1, y: 25 },
    ];
    const h = solveHomography(square, quad)!;
    for (let i = 0; i < 4; i++) {
      const p = applyHomography(h, square[i].x, square[i].y)!;
      expect(p.x).toBeCloseTo(quad[i].x, 9);
      expect(p.y).toBeCloseTo(quad[i].y, 9);
    }
  });

  test('four points on one line have no homography', () => {
    const line = [0, 1, 2, 3].map((x) => ({ x, y: x }));
    expect(solveHomography(square, line)).toBeUndefined();
  });

  test('a trapezoid straightens to its longer horizontal edge by its longer vertical edge', () => {
    const trapezoid = [
      { x: 20, y: 10 },
      { x: 80, y: 10 },
      { x: 100, y: 70 },
      { x: 0, y: 70 },
    ];
    expect(quadResultSize(trapezoid)).toEqual({ width: 100, height: Math.round(Math.hypot(20, 60)) });
  });

  test('the identity warp samples the source, and what maps outside stays empty', () => {
    const source = { width: 4, height: 4, data: new Uint8ClampedArray(64) };
    for (let i = 0; i < 16; i++) source.data.set([i * 10, 0, 0, 255], i * 4);
    const corners = [
      { x: 0, y: 0 },
      { x: 4, y: 0 },
      { x: 4, y: 4 },
      { x: 0, y: 4 },
    ];
    const out = warpPerspective(source, corners, 4, 4);
    expect(out[(1 * 4 + 2) * 4]).toBe(60);
    expect(out[(1 * 4 + 2) * 4 + 3]).toBe(255);
    expect(out[(3 * 4 + 3) * 4 + 3]).toBe(0);
  });
});

describe('crop handles', () => {
  const size = { width: 200, height: 100 };

  test('start 16 px inside the corners, in each mode’s order', () => {
    expect(initialHandles(KeloCropMode.RECT, 200, 100)).toEqual([
      { x: 16, y: 16 },
      { x: 184, y: 84 },
      { x: 184, y: 16 },
      { x: 16, y: 84 },
    ]);
    expect(initialHandles(KeloCropMode.QUAD, 200, 100).map((p) => `${p.x},${p.y}`)).toEqual([
      '16,16',
      '184,16',
      '184,84',
      '16,84',
    ]);
  });

  test('a press within 10 px grabs the first handle in order', () => {
    const handles = initialHandles(KeloCropMode.RECT, 200, 100);
    expect(grabHandle(handles, { x: 22, y: 24 })).toBe(0);
    expect(grabHandle(handles, { x: 30, y: 30 })).toBe(-1);
  });

  test.each([
    [0, { x: 30, y: 20 }, ['30,20', '184,84', '184,20', '30,84']],
    [1, { x: 150, y: 70 }, ['16,16', '150,70', '150,16', '16,70']],
    [2, { x: 170, y: 30 }, ['16,30', '170,84', '170,30', '16,84']],
    [3, { x: 40, y: 60 }, ['40,16', '184,60', '184,16', '40,60']],
  ])('moving rectangle handle %d keeps the rectangle axis-aligned', (index, point, expected) => {
    const moved = moveHandle(
      KeloCropMode.RECT,
      initialHandles(KeloCropMode.RECT, 200, 100),
      index,
      point,
      size,
    );
    expect(moved.map((p) => `${p.x},${p.y}`)).toEqual(expected);
    const [tl, br, tr, bl] = moved;
    expect([tl.y === tr.y, bl.y === br.y, tl.x === bl.x, tr.x === br.x]).toEqual([true, true, true, true]);
  });

  test('a quadrilateral handle moves alone and never leaves the preview', () => {
    const moved = moveHandle(
      KeloCropMode.QUAD,
      initialHandles(KeloCropMode.QUAD, 200, 100),
      2,
      { x: 500, y: -9 },
      size,
    );
    expect(moved.map((p) => `${p.x},${p.y}`)).toEqual(['16,16', '184,16', '200,0', '16,84']);
  });

  test('the crop rectangle spans the first two handles whichever way round', () => {
    expect(
      cropRectangle([
        { x: 50, y: 40 },
        { x: 10, y: 90 },
      ]),
    ).toEqual({ x: 10, y: 40, width: 40, height: 50 });
  });
});
