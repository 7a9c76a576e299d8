/** Where a pop-up is placed relative to its anchor: outside on a side, centred, or inside against a side. */
export enum KeloPosition {
  NORTH = 'NORTH',
  SOUTH = 'SOUTH',
  EAST = 'EAST',
  WEST = 'WEST',
  CENTER = 'CENTER',
  INNER_NORTH = 'INNER_NORTH',
  INNER_SOUTH = 'INNER_SOUTH',
  INNER_EAST = 'INNER_EAST',
  INNER_WEST = 'INNER_WEST',
}
