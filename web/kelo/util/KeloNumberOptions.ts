/** How a number is shown and edited: the integer and decimal formats of `KeloFormat` and number boxes. */
export interface KeloNumberOptions {
  /** Values are rounded to a multiple of it; its decimals set the decimals shown. */
  step?: number;
  /** Pads the decimals with zeros up to the step's decimals. */
  fixedDecimals?: boolean;
  showThousandsSeparator?: boolean;
  /** A value equal to it is shown as an empty text. */
  blanckValue?: number;
  /** Negative values shown as their absolute value in parentheses. */
  accountingNotation?: boolean;
  max?: number;
  min?: number;
  highlightNegatives?: boolean;
  highlightColor?: string;
}
