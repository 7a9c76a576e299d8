import { css } from 'lit';

/** A text box that fills the control holding it (a number or time box). */
export const keloFillingTextStyles = css`
  kelo-input_text {
    flex: 1;
    width: auto;
    min-width: 0;
    align-self: stretch;
  }
`;

/** A text box inside another control's frame: the outer frame draws the border, focus ring and background. */
export const keloInnerFieldStyles = css`
  ${keloFillingTextStyles}
  kelo-input_text::part(frame) {
    min-height: 0;
    border: none;
    border-radius: 0;
    box-shadow: none;
    background: transparent;
  }
`;
