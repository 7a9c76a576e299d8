import { css, unsafeCSS } from 'lit';
import fondo from './background_login.svg';

// Quoted, as the build may inline the picture as a data address.

/** The login page: a translucent card over the background picture; on narrow screens the card fills them. */
export const estilosLogin = css`
  :host {
    display: block;
    position: fixed;
    inset: 0;
    overflow: auto;
    background:
      url(${unsafeCSS(JSON.stringify(fondo))}) center / cover no-repeat,
      #dbeafe;
    color: var(--kelo-text, #111827);
    font-family: var(--kelo-font-family, system-ui, sans-serif);
  }
  .tarjeta {
    position: absolute;
    top: 3rem;
    left: 10%;
    width: 34rem;
    box-sizing: border-box;
    display: flex;
    flex-direction: column;
    gap: 1.25rem;
    padding: 2rem 2.5rem;
    border-radius: 1.5rem;
    background: var(--quorvia-loginCard, rgba(255, 255, 255, 0.72));
    backdrop-filter: blur(14px);
    -webkit-backdrop-filter: blur(14px);
    border: 1px solid var(--quorvia-loginCardBorder, rgba(255, 255, 255, 0.6));
    box-shadow: 0 24px 64px rgba(15, 23, 42, 0.28);
  }
  @media (max-width: 700px) {
    .tarjeta {
      inset: 0;
      width: auto;
      min-height: 100%;
      border-radius: 0;
    }
  }
  header {
    display: flex;
    align-items: center;
    gap: 0.875rem;
  }
  .icono {
    font-size: 3rem;
    line-height: 0;
  }
  h1 {
    margin: 0;
    font-size: 1.75rem;
    font-weight: 600;
  }
  .eslogan {
    margin: 0;
    color: var(--kelo-textSecondary, #6b7280);
  }
  h2 {
    margin: 0;
    font-size: 1.125rem;
    font-weight: 600;
  }
  p {
    margin: 0;
    line-height: 1.4;
  }
  .paso,
  .sso {
    display: flex;
    flex-direction: column;
    gap: 0.75rem;
  }
  .sso {
    padding-top: 0.25rem;
    border-top: 1px solid var(--quorvia-loginSeparator, rgba(15, 23, 42, 0.08));
  }
  kelo-button {
    width: 100%;
  }
  .email {
    align-self: flex-start;
    max-width: 100%;
    padding: 0.25rem 0.75rem;
    font: inherit;
    color: inherit;
    background: var(--kelo-controlBackground, rgba(255, 255, 255, 0.8));
    border: 1px solid var(--kelo-controlBorder, #d5dbe4);
    border-radius: 1rem;
    cursor: pointer;
    overflow: hidden;
    text-overflow: ellipsis;
  }
  .email::before {
    content: '‹ ';
  }
  .soporte {
    align-self: flex-start;
    padding: 0.125rem 0.625rem;
    border-radius: 1rem;
    background: var(--quorvia-brand, #dd5757);
    color: #fff;
    font-size: 0.9em;
  }
  .enlace {
    align-self: flex-start;
    padding: 0;
    font: inherit;
    color: var(--quorvia-info, #00b1ff);
    background: none;
    border: none;
    cursor: pointer;
    text-decoration: underline;
  }
  .fila {
    display: flex;
    gap: 0.75rem;
  }
  label.fila {
    align-items: center;
  }
  /* as the list's element lays its select out, also before its code arrives */
  quorvia-desplegable {
    display: flex;
    flex-direction: column;
  }
  .fila label {
    flex: 1;
    display: flex;
    flex-direction: column;
    gap: 0.25rem;
    font-size: 0.9em;
    color: var(--kelo-textSecondary, #6b7280);
  }
  .comprobando {
    display: flex;
    flex-direction: column;
    gap: 0.5rem;
    color: var(--kelo-textSecondary, #6b7280);
  }
  .comprobando .barra {
    position: relative;
    height: 0.25rem;
    overflow: hidden;
    border-radius: 0.125rem;
    background: var(--kelo-progressbarbackground, rgba(15, 23, 42, 0.1));
  }
  .comprobando .barra::after {
    content: '';
    position: absolute;
    inset: 0 auto 0 0;
    width: 35%;
    border-radius: inherit;
    background: var(--kelo-progressbarcolor, #22c55e);
    animation: recorrer 1.2s ease-in-out infinite;
  }
  @keyframes recorrer {
    from {
      transform: translateX(-100%);
    }
    to {
      transform: translateX(300%);
    }
  }
  @media (prefers-reduced-motion: reduce) {
    .comprobando .barra::after {
      animation: none;
      width: 100%;
    }
  }
  nav {
    display: flex;
    flex-wrap: wrap;
    gap: 1.25rem;
    justify-content: center;
  }
`;
