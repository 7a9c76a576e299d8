// A collator comparison costs far more than a plain one, and sorting tens of thousands of distinct texts by
// the collator takes most of a sort's time. The collator compares most texts character by character, so
// each text first gets a key that a comparison of numbers sorts alike (each code unit replaced by its place
// among the texts' units in the collator's order); one collator comparison per neighbouring pair then
// confirms that order. Where it does not hold (a letter sorting as two, two letters sorting as one,
// combining marks, surrogate pairs) the texts are sorted by the collator.

const FIRST_SURROGATE = 0xd800;
const PAST_SURROGATES = 0xe000;

/**
 * Each code unit's place among those of the texts in the collator's order, from 1 (units it holds equal
 * sharing one, units it ignores 0); none when a text holds a surrogate, which only pairs compare.
 */
function unitPlaces(texts: readonly string[], collator: Intl.Collator): Int32Array | undefined {
  const seen = new Uint8Array(0x10000);
  for (const text of texts) {
    for (let index = 0; index < text.length; index++) seen[text.charCodeAt(index)] = 1;
  }
  const units: string[] = [];
  for (let unit = 0; unit < seen.length; unit++) {
    if (!seen[unit]) continue;
    if (unit >= FIRST_SURROGATE && unit < PAST_SURROGATES) return undefined;
    units.push(String.fromCharCode(unit));
  }
  units.sort(collator.compare);
  const places = new Int32Array(0x10000);
  let place = 0;
  units.forEach((unit, index) => {
    if (collator.compare(unit, '') === 0) return;
    if (place === 0 || collator.compare(units[index - 1], unit) !== 0) place++;
    places[unit.charCodeAt(0)] = place;
  });
  return places;
}

/**
 * The indexes of the texts in the order of their keys (each unit's place, those the collator ignores left
 * out), texts of one key in the collator's order; none when the texts hold a surrogate.
 */
function orderByKeys(texts: readonly string[], collator: Intl.Collator): number[] | undefined {
  const places = unitPlaces(texts, collator);
  if (!places) return undefined;
  // the keys one after the other, text i's from starts[i] to starts[i + 1]
  const codes = new Uint16Array(texts.reduce((total, text) => total + text.length, 0));
  const starts = new Int32Array(texts.length + 1);
  let length = 0;
  texts.forEach((text, index) => {
    starts[index] = length;
    for (let at = 0; at < text.length; at++) {
      const place = places[text.charCodeAt(at)];
      if (place !== 0) codes[length++] = place;
    }
  });
  starts[texts.length] = length;
  return texts
    .map((_, index) => index)
    .sort((a, b) => {
      const endA = starts[a + 1];
      const endB = starts[b + 1];
      for (let atA = starts[a], atB = starts[b]; atA < endA && atB < endB; atA++, atB++) {
        if (codes[atA] !== codes[atB]) return codes[atA] - codes[atB];
      }
      // a key sorts before the longer keys it begins
      return endA - starts[a] - (endB - starts[b]) || collator.compare(texts[a], texts[b]);
    });
}

/**
 * The texts' ranks when the order (indexes of the texts) is the collator's; none when a neighbouring pair
 * is not in it.
 */
function ranksInOrder(order: readonly number[], texts: readonly string[], collator: Intl.Collator) {
  const ranks = new Int32Array(texts.length);
  let rank = 0;
  for (let place = 1; place < order.length; place++) {
    const comparison = collator.compare(texts[order[place - 1]], texts[order[place]]);
    if (comparison > 0) return undefined;
    if (comparison < 0) rank = place;
    ranks[order[place]] = rank;
  }
  return ranks;
}

/** The texts' ranks through the keys when their order holds, otherwise by the collator. */
function ranksOf(texts: readonly string[], collator: Intl.Collator): Int32Array {
  const byKeys = orderByKeys(texts, collator);
  const ranks = byKeys && ranksInOrder(byKeys, texts, collator);
  if (ranks) return ranks;
  const order = texts.map((_, index) => index).sort((a, b) => collator.compare(texts[a], texts[b]));
  return ranksInOrder(order, texts, collator)!;
}

/**
 * The texts' places in the collator's order, texts it holds equal sharing one: whole numbers from 0, a
 * text's rank the count of distinct texts before it. Each distinct text is placed once, however often it
 * repeats; the collator compares the texts without their carriage returns.
 */
export function keloTextRanks(texts: readonly string[], collator: Intl.Collator): number[] {
  const slotOf = new Map<string, number>();
  const distinct: string[] = [];
  const slots = texts.map((text) => {
    let slot = slotOf.get(text);
    if (slot === undefined) {
      slot = distinct.push(text.includes('\r') ? text.replace(/\r/g, '') : text) - 1;
      slotOf.set(text, slot);
    }
    return slot;
  });
  const ranks = ranksOf(distinct, collator);
  return slots.map((slot) => ranks[slot]);
}
