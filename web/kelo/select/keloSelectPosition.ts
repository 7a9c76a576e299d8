/** What the drop-down's place depends on, in pixels. */
export interface KeloSelectPlacementInput {
  /** The select's box in the view. */
  select: { left: number; top: number; bottom: number; width: number };
  view: { width: number; height: number };
  /** The root font size. */
  em: number;
  /** The widest content the drop-down has shown since it opened. */
  contentWidth: number;
  /** The list's full height and the drop-down's own frame around it (borders, padding). */
  listHeight: number;
  frame: number;
}

export interface KeloSelectPlacement {
  left: number;
  top: number;
  width: number;
  /** The list's height limit when it does not fit, else nothing. */
  listMaxHeight: number | undefined;
  above: boolean;
}

const within = (value: number, low: number, high: number) => Math.max(low, Math.min(value, high));

/**
 * Where a select's drop-down goes: at least as wide as the select and its widest content, at most the view
 * less 2em; below the select unless it does not fit there and fits above or there is more room above;
 * cut to the room (less its frame) when too tall; kept 1em inside the view.
 */
export function placeSelectDropDown(input: KeloSelectPlacementInput): KeloSelectPlacement {
  const { select, view, em, frame } = input;
  const width = Math.min(
    Math.max(select.width, input.contentWidth),
    Math.max(select.width, view.width - 2 * em),
  );
  const roomBelow = view.height - select.bottom - em;
  const roomAbove = select.top - em;
  const natural = input.listHeight + frame;
  const above = natural > roomBelow && (natural <= roomAbove || roomAbove > roomBelow);
  const room = above ? roomAbove : roomBelow;
  const listMaxHeight = natural > room ? Math.max(1, room - frame) : undefined;
  const height = listMaxHeight === undefined ? natural : listMaxHeight + frame;
  const left = within(select.left, em, view.width - em - width);
  const top = above ? select.top - height - 1 : select.bottom;
  return {
    left,
    top: within(top, em, Math.max(em, view.height - em - height)),
    width,
    listMaxHeight,
    above,
  };
}
