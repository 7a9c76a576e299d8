/** A size as CSS lengths ("80rem", "700px"); an empty text leaves that side unset. */
export interface KeloSize {
  width: string;
  height: string;
}
