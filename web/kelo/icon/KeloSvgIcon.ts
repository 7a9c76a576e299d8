/**
 * Inline SVG markup that code supplies (an icon set's constant). Texts from servers or users are never
 * drawn as inline markup: only a value of this class, or a Lit `svg` template, reaches the page as SVG.
 */
export class KeloSvgIcon {
  constructor(readonly markup: string) {}
}
