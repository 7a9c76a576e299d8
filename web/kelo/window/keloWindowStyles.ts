import { css } from 'lit';

/** The look of an inner window: frame, title bar, content, resize grips, cover, backdrop and snap frame. */
export const keloWindowStyles = css`
  :host {
    position: absolute;
    display: flex;
    flex-direction: column;
    box-sizing: border-box;
    min-width: 0;
    min-height: 0;
    outline: none;
    color: var(--kelo-text);
    font-family: var(--kelo-font-family);
  }
  :host([state='MINIMIZED']) {
    display: none;
  }
  :host([state='SMASHED']) {
    top: 0;
    left: 0;
    right: 0;
    bottom: 0;
  }
  :host([close-on-backdrop]) {
    z-index: 8000;
  }
  .backdrop {
    position: fixed;
    inset: 0;
    background: color-mix(in srgb, var(--kelo-text) 25%, transparent);
  }
  .frame {
    position: relative;
    flex: 1;
    display: flex;
    flex-direction: column;
    min-height: 0;
    background: var(--kelo-windowBackground1);
    border: 1px solid var(--kelo-windowBorder);
    border-radius: var(--kelo-windowBorderRadius, 0.5rem);
    box-shadow: var(--kelo-windowShadow);
    overflow: hidden;
  }
  :host([state='MAXIMIZED']) .frame,
  :host([state='SMASHED']) .frame {
    box-shadow: none;
    border-radius: 0;
  }
  :host([state='SMASHED']) .frame {
    border: none;
  }
  :host(.modal) .frame {
    animation: kelo-window-shake 320ms ease-out;
  }
  @keyframes kelo-window-shake {
    0% {
      transform: translateX(0);
    }
    12% {
      transform: translateX(-6px);
    }
    25% {
      transform: translateX(6px);
    }
    38% {
      transform: translateX(-5px);
    }
    50% {
      transform: translateX(5px);
    }
    63% {
      transform: translateX(-3px);
    }
    75% {
      transform: translateX(3px);
    }
    88% {
      transform: translateX(-1px);
    }
    100% {
      transform: translateX(0);
    }
  } /* prettier-ignore */
  .titlebar {
    flex: none;
    display: flex;
    align-items: center;
    gap: 0.375rem;
    height: 1.875rem;
    padding: 0 0.25rem 0 0.5rem;
    background: var(--kelo-windowTitleBackground);
    color: var(--kelo-windowTitleText);
    user-select: none;
    cursor: default;
  }
  :host([state='SMASHED']) .titlebar {
    display: none;
  }
  .mac .titlebar,
  .titlebar.mac {
    padding: 0 0.5rem;
  }
  .title-icon {
    display: inline-flex;
    align-items: center;
  }
  .title {
    flex: 1;
    min-width: 0;
    font-weight: bold;
    white-space: nowrap;
    overflow: hidden;
    text-overflow: ellipsis;
  }
  .titlebar.mac .title {
    text-align: center;
  }
  .controls {
    display: flex;
    align-items: center;
    gap: 0.125rem;
  }
  .control {
    display: inline-flex;
    align-items: center;
    justify-content: center;
    width: 1.75rem;
    height: 1.5rem;
    padding: 0;
    border: none;
    border-radius: 0.25rem;
    background: transparent;
    color: inherit;
    cursor: pointer;
  }
  .control:hover {
    background: var(--kelo-itemBackgroundHover);
  }
  .control.close:hover {
    background: var(--kelo-error);
    color: #ffffff;
  }
  .control svg {
    width: 1rem;
    height: 1rem;
  }
  .titlebar.mac .controls {
    gap: 0.5rem;
  }
  .titlebar.mac .control {
    width: 0.875rem;
    height: 0.875rem;
    border-radius: 50%;
    border: 1px solid var(--kelo-windowMacControlBorder);
    color: transparent;
  }
  .titlebar.mac .control svg {
    width: 0.5rem;
    height: 0.5rem;
  }
  .titlebar.mac .controls:hover .control {
    color: var(--kelo-windowMacControlGlyph);
  }
  .titlebar.mac .control.close {
    background: var(--kelo-windowMacCloseBackground);
  }
  .titlebar.mac .control.minimize {
    background: var(--kelo-windowMacMinimizeBackground);
  }
  .titlebar.mac .control.maximize,
  .titlebar.mac .control.restore {
    background: var(--kelo-windowMacMaximizeBackground);
  }
  :host(:not([active])) .titlebar.mac .control {
    background: var(--kelo-windowMacInactiveControlBackground);
    border-color: var(--kelo-windowMacInactiveControlBorder);
  }
  .content {
    position: relative;
    flex: 1;
    min-height: 0;
    display: flex;
    flex-direction: column;
    padding: var(--kelo-windowContentPadding, 0.5rem);
    overflow: auto;
  }
  :host([state='SMASHED']) .content {
    padding: 0;
  }
  ::slotted(*) {
    flex: 1 1 auto;
    min-height: 0;
  }
  .cover {
    position: absolute;
    inset: 0;
  }
  .grip {
    position: absolute;
    z-index: 1;
  }
  .grip.n,
  .grip.s {
    left: 0.5rem;
    right: 0.5rem;
    height: 0.5rem;
    cursor: ns-resize;
  }
  .grip.e,
  .grip.w {
    top: 0.5rem;
    bottom: 0.5rem;
    width: 0.5rem;
    cursor: ew-resize;
  }
  .grip.ne,
  .grip.nw,
  .grip.se,
  .grip.sw {
    width: 0.75rem;
    height: 0.75rem;
  }
  .grip.n,
  .grip.ne,
  .grip.nw {
    top: -0.25rem;
  }
  .grip.s,
  .grip.se,
  .grip.sw {
    bottom: -0.25rem;
  }
  .grip.e,
  .grip.ne,
  .grip.se {
    right: -0.25rem;
  }
  .grip.w,
  .grip.nw,
  .grip.sw {
    left: -0.25rem;
  }
  .grip.ne,
  .grip.sw {
    cursor: nesw-resize;
  }
  .grip.nw,
  .grip.se {
    cursor: nwse-resize;
  }
  :host([state='SMASHED']) .grip.n,
  :host([state='SMASHED']) .grip.ne,
  :host([state='SMASHED']) .grip.nw {
    top: 0;
  }
  :host([state='SMASHED']) .grip.s,
  :host([state='SMASHED']) .grip.se,
  :host([state='SMASHED']) .grip.sw {
    bottom: 0;
  }
  :host([state='SMASHED']) .grip.e,
  :host([state='SMASHED']) .grip.ne,
  :host([state='SMASHED']) .grip.se {
    right: 0;
  }
  :host([state='SMASHED']) .grip.w,
  :host([state='SMASHED']) .grip.nw,
  :host([state='SMASHED']) .grip.sw {
    left: 0;
  }
  :host([disable-resize]) .grip,
  :host([state='MINIMIZED']) .grip,
  :host([state='MAXIMIZED']) .grip {
    display: none;
  }
  .snap {
    position: fixed;
    display: none;
    z-index: 8500;
    box-sizing: content-box;
    border: 0.4rem solid var(--kelo-windowBorder);
    border-radius: var(--kelo-windowBorderRadius, 0.5rem);
    box-shadow: var(--kelo-windowShadow);
    pointer-events: none;
  }
`;
