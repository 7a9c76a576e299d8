import { describe, expect, test } from 'vitest';
import { placeSelectDropDown } from './keloSelectPosition';

const view = { width: 1000, height: 600 };
const base = { view, em: 10, contentWidth: 0, frame: 10 };

describe('select drop-down placement', () => {
  test('below the select when it fits there', () => {
    const place = placeSelectDropDown({
      ...base,
      select: { left: 100, top: 50, bottom: 80, width: 200 },
      listHeight: 200,
    });
    expect(place).toEqual({ left: 100, top: 80, width: 200, listMaxHeight: undefined, above: false });
  });

  test('above near the bottom when there is more room above, cut to that room', () => {
    const place = placeSelectDropDown({
      ...base,
      select: { left: 100, top: 500, bottom: 530, width: 200 },
      listHeight: 800,
    });
    expect(place.above).toBe(true);
    expect(place.listMaxHeight).toBe(480);
    expect(place.top).toBe(10);
  });

  test('below and cut when there is more room below, even if it does not fit', () => {
    const place = placeSelectDropDown({
      ...base,
      select: { left: 100, top: 100, bottom: 130, width: 200 },
      listHeight: 800,
    });
    expect(place.above).toBe(false);
    expect(place.listMaxHeight).toBe(450);
  });

  test('as wide as its content within the view, and kept inside it', () => {
    const wide = placeSelectDropDown({
      ...base,
      contentWidth: 5000,
      select: { left: 900, top: 50, bottom: 80, width: 80 },
      listHeight: 50,
    });
    expect(wide.width).toBe(980);
    expect(wide.left).toBe(10);
    const right = placeSelectDropDown({
      ...base,
      contentWidth: 300,
      select: { left: 900, top: 50, bottom: 80, width: 80 },
      listHeight: 50,
    });
    expect(right).toMatchObject({ width: 300, left: 690 });
  });

  test('a list that fits nowhere keeps at least one pixel', () => {
    const place = placeSelectDropDown({
      ...base,
      view: { width: 1000, height: 40 },
      select: { left: 0, top: 5, bottom: 35, width: 100 },
      listHeight: 100,
    });
    expect(place.listMaxHeight).toBe(1);
  });
});
