import { css, html, LitElement, nothing } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { SubidaQR } from '../../server/core/SubidaQR';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import './QuorviaQr';

/** The side of the QR code shown, in pixels. */
const LADO_QR = 180;

/**
 * A layer over a panel that shows the QR code a phone opens to send a file, while the file is awaited.
 * A click anywhere on it hides it, which abandons the attempt; so does taking the panel away.
 */
export class QuorviaSubidaQr extends LitElement {
  static override properties = { url: { state: true } };

  static override styles = css`
    :host {
      position: absolute;
      inset: 0;
      z-index: 20;
      display: none;
    }
    :host([visible]) {
      display: flex;
      align-items: center;
      justify-content: center;
      background: var(--kelo-overlayBackground, rgb(15 23 42 / 35%));
      cursor: pointer;
    }
    .tarjeta {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 0.75rem;
      max-width: min(22rem, 90%);
      padding: 1rem;
      text-align: center;
      color: var(--kelo-text);
      background: var(--kelo-windowBackground1, #fff);
      border-radius: var(--kelo-windowBorderRadius, 0.5rem);
      box-shadow: var(--kelo-windowShadow, 0 0.5rem 1.5rem rgb(0 0 0 / 30%));
    }
  `;

  /** The address the code holds; empty while there is none to show. */
  url = '';
  private readonly subida = new SubidaQR();
  /** Counts the attempts and hidings, so that only the latest attempt shows or fails. */
  private pedido = 0;

  constructor() {
    super();
    this.addEventListener('click', () => this.ocultar());
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.ocultar();
  }

  /**
   * Asks the server for a token, shows its code and waits for the phone's file. Resolves with the file,
   * or with nothing when no token came or the layer was hidden; a failure of the current attempt hides
   * the layer and is thrown.
   */
  async pedirArchivo(owner?: KeloWindow): Promise<File | undefined> {
    const pedido = ++this.pedido;
    const vigente = () => pedido === this.pedido;
    this.mostrar('');
    const [idioma, pais] = LogicaSesion.getFullLocale();
    try {
      return await this.subida.subir(idioma, pais, (url) => vigente() && this.mostrar(url), owner);
    } catch (error) {
      if (vigente()) throw error;
      return undefined;
    } finally {
      if (vigente()) this.mostrar(undefined);
    }
  }

  /** Hides the layer: the attempt under way stops and a file that arrives later is ignored. */
  ocultar(): void {
    this.pedido++;
    this.subida.cancelar();
    this.mostrar(undefined);
  }

  /** Shows the layer with the address's code (none yet when empty), or hides it given nothing. */
  private mostrar(url: string | undefined): void {
    this.url = url ?? '';
    this.toggleAttribute('visible', url !== undefined);
  }

  protected override render() {
    return this.url
      ? html`<div class="tarjeta">
          <quorvia-qr .value=${this.url} .size=${LADO_QR}></quorvia-qr>
          <span
            >${translate('ESCANEE_ESTE_CODIGO_QR_CON_UN_MOVIL_PARA_SUBIR_UNA_FOTO_DEL_JUSTIFICANTE')}</span
          >
        </div>`
      : nothing;
  }
}

defineElement('quorvia-subida_qr', QuorviaSubidaQr);

/**
 * The upload layer of the panel an element is drawn in (the host of its shadow root), added on first
 * use; the panel becomes the layer's frame.
 */
export function capaSubidaQr(elemento: Element): QuorviaSubidaQr {
  const raiz = elemento.getRootNode();
  const panel = raiz instanceof ShadowRoot ? raiz.host : undefined;
  const donde = raiz instanceof ShadowRoot ? raiz : document.body;
  let capa = donde.querySelector('quorvia-subida_qr');
  if (!capa) {
    capa = document.createElement('quorvia-subida_qr');
    donde.append(capa);
  }
  if (panel instanceof HTMLElement && getComputedStyle(panel).position === 'static')
    panel.style.position = 'relative';
  return capa;
}

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-subida_qr': QuorviaSubidaQr;
  }
}
