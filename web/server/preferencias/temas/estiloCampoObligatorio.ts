import { css } from 'lit';

/**
 * The mark of a mandatory field in the editing panels: a short bar at the left edge of a mandatory row's
 * "nombre" label, or of any element with the class "campoObligatorio".
 */
export const estiloCampoObligatorio = css`
  .fila.obligatorio .nombre,
  .campoObligatorio {
    position: relative;
    padding-left: 0.5rem;
  }

  .fila.obligatorio .nombre::before,
  .campoObligatorio::before {
    content: '';
    position: absolute;
    left: 0;
    top: 50%;
    width: 0.125rem;
    height: 1rem;
    transform: translateY(-50%);
    border-radius: 0.125rem;
    background-color: var(--kelo-selectedItemBorder, #00b1ff);
  }
`;
