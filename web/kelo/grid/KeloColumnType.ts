/** What a column of a grid, a tree grid or a data view holds, and so how its cells show and edit it. */
export enum KeloColumnType {
  LABEL = 'LABEL',
  TEXT = 'TEXT',
  INTEGER = 'INTEGER',
  DECIMAL = 'DECIMAL',
  BOOL = 'BOOL',
  SELECT = 'SELECT',
  DATE = 'DATE',
  CUSTOM = 'CUSTOM',
}
