import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { KeloFile } from '../../kelo/file/KeloFile';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { icots_empresa } from '../../recursos/iconos/iconosAplicacion';
import { ServicioCore } from '../../server/core/ServicioCore';
import { noCacheHeaders } from '../../server/rest/CabecerasRest';
import { selectEmpresa, selectVersionLogo } from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { store } from '../../server/store/store';

/**
 * The company's logo and name. The image is read again whenever the company or the logo's version in
 * the store changes; a company without a logo, or a logo that cannot be read, shows the generic one.
 */
export class YqPanelLogo extends LitElement {
  static override properties = {
    soloLogo: { type: Boolean, attribute: 'solo-logo' },
    imagen: { state: true },
    nombre: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 0.75rem;
      color: var(--kelo-text);
    }
    img {
      max-width: 16rem;
      max-height: 8rem;
      object-fit: contain;
    }
  `;

  /** Only the image, without the name below it. */
  soloLogo = false;
  /** The address of the image read, while it is shown. */
  protected imagen: string | undefined;
  protected nombre = '';
  private lecturas = 0;
  private dejarDeObservar: (() => void)[] = [];

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = [
      observarCambiosStore(selectEmpresa, () => void this.leer()),
      observarCambiosStore(selectVersionLogo, () => void this.leer()),
    ];
    void this.leer();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
    this.lecturas++;
    this.mostrar(undefined);
  }

  /** An answer overtaken by a later reading is dropped. */
  private async leer(): Promise<void> {
    const lectura = ++this.lecturas;
    const empresa = selectEmpresa(store.getState()) as { idPublico?: string; nombre?: string } | null;
    this.nombre = empresa?.nombre ?? '';
    const idPublico = empresa?.idPublico;
    let imagen: string | undefined;
    if (idPublico)
      try {
        const respuesta = await KeloFile.fetch(ServicioCore.getUrlLogo(idPublico), {
          headers: { ...noCacheHeaders },
        });
        if (respuesta.ok) imagen = URL.createObjectURL(await respuesta.blob());
      } catch (error) {
        console.warn('No se ha podido leer el logo de la empresa:', error);
      }
    if (lectura === this.lecturas) this.mostrar(imagen);
    else if (imagen) URL.revokeObjectURL(imagen);
  }

  private mostrar(imagen: string | undefined): void {
    if (this.imagen) URL.revokeObjectURL(this.imagen);
    this.imagen = imagen;
  }

  protected override render(): TemplateResult {
    const { nombre } = this;
    return html`${
      this.imagen
        ? html`<img id="imagen" src=${this.imagen} alt=${nombre} />`
        : new KeloIcon(icots_empresa, '4rem')
    }${this.soloLogo ? nothing : html`<span id="nombre">${nombre}</span>`}`;
  }
}

defineElement('yq-panel_logo', YqPanelLogo);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_logo': YqPanelLogo;
  }
}
