import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import QRCode from 'qrcode';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { defineElement } from '../../kelo/element/defineElement';

const logger = new KeloLogger('shell.qr.QuorviaQr');

const SVG_NS = 'http://www.w3.org/2000/svg';

/** The encoder's SVG text as an element of this document; anything that is not one SVG root is refused. */
function elementoSvg(texto: string): SVGSVGElement {
  const documento = new DOMParser().parseFromString(texto, 'image/svg+xml');
  const raiz = documento.documentElement;
  if (raiz.namespaceURI !== SVG_NS || raiz.localName !== 'svg' || raiz.querySelector('parsererror'))
    throw new Error('El codificador no ha devuelto un SVG');
  return document.importNode(raiz, true) as unknown as SVGSVGElement;
}

/** A QR code of `value`, drawn as SVG of `size` pixels with a quiet zone of `margin` modules. */
export class QuorviaQr extends LitElement {
  static override properties = {
    value: { type: String },
    size: { type: Number },
    colorDark: { type: String },
    colorLight: { type: String },
    margin: { type: Number },
    codigo: { state: true },
  };

  static override styles = css`
    :host {
      display: inline-block;
      line-height: 0;
    }
    .qr {
      display: inline-block;
      overflow: hidden;
      border: 1px solid var(--kelo-controlBorder, #d5dbe4);
      border-radius: var(--kelo-windowBorderRadius, 0.5rem);
    }
  `;

  value = '';
  size = 160;
  colorDark = '#000000';
  colorLight = '#ffffff';
  margin = 1;
  /** The drawn code, or nothing while there is none. */
  private codigo: SVGSVGElement | undefined;
  /** Counts the encodings, so that only the latest one is shown. */
  private encargo = 0;

  protected override willUpdate(cambios: PropertyValues<this>): void {
    const claves = ['value', 'size', 'colorDark', 'colorLight', 'margin'] as const;
    if (claves.some((clave) => cambios.has(clave))) void this.dibujar();
  }

  private async dibujar(): Promise<void> {
    const encargo = ++this.encargo;
    if (!this.value) {
      this.codigo = undefined;
      return;
    }
    let codigo: SVGSVGElement | undefined;
    try {
      const texto = await QRCode.toString(this.value, {
        type: 'svg',
        width: this.size,
        margin: this.margin,
        color: { dark: this.colorDark, light: this.colorLight },
      });
      codigo = elementoSvg(texto);
    } catch (error) {
      logger.error('Error generando QR', error);
    }
    if (encargo === this.encargo) this.codigo = codigo;
  }

  protected override render() {
    return this.codigo ? html`<div class="qr">${this.codigo}</div>` : nothing;
  }
}

defineElement('quorvia-qr', QuorviaQr);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-qr': QuorviaQr;
  }
}
