import { css, html } from 'lit';
import { despliegue } from '../../boot/despliegue';
import { getPlatform } from '../../boot/plataforma';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFixedSizePanel } from '../../kelo/desktop/KeloFixedSizePanel';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { ServicioCore } from '../../server/core/ServicioCore';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { logoFabricante } from './logoFabricante';
import { defineElement } from '../../kelo/element/defineElement';

const TAMANO: KeloSize = { width: '30rem', height: '20rem' };

/** The program's about panel: the product and its maker, and the versions of the program and the server. */
export class QuorviaPanelAcercade extends KeloFixedSizePanel implements KeloIGeneralPanel {
  static readonly codigoRuta = 'acerca_de';

  static override properties = { version: { state: true } };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 1rem;
      color: var(--kelo-text);
      text-align: center;
    }
    .icono {
      font-size: 5rem;
      line-height: 0;
    }
    p {
      margin: 0;
    }
    .etiqueta {
      color: var(--kelo-textSecondary, #6b7280);
    }
    .logo {
      width: 7.5rem;
      height: 2rem;
      margin-top: 0.75rem;
    }
    a {
      color: var(--kelo-linkText, #2563eb);
    }
  `;

  owner: KeloWindow | undefined = undefined;
  readonly isUnique = true;
  private version = '';

  /** The window of the panel: an open one is given again, since only one may be open. */
  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.enableResize(false);
    ventana.startPosition = KeloWindowPosition.CENTER;
    ventana.setPanel(new QuorviaPanelAcercade());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  // Once: bringing the window to the front moves it in the page, which connects the panel again.
  protected override firstUpdated(): void {
    ServicioCore.getVersionClienteServidor().then(
      (version) => (this.version = version),
      (error) => console.warn('No se pudo leer la versión del programa:', error),
    );
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_acercaDe, '1rem');
  }

  getTitle(): string {
    return translate('ACERCA_DE_QUORVIA');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  /** Links leave the program: they open in the system's browser. */
  private abrir(evento: Event, url: string): void {
    evento.preventDefault();
    getPlatform()
      .urlOpener.openUrl({ url, target: 'external' })
      .catch((error) => console.warn('No se pudo abrir el enlace:', error));
  }

  private enlace(url: string, clase: string) {
    return html`<a class=${clase} href=${url} @click=${(e: Event) => this.abrir(e, url)}>${url}</a>`;
  }

  protected override render() {
    return html`<span class="icono">${IconosApp.icots_quorvia}</span>
      <p>${this.enlace(despliegue.urlWebProducto, 'producto')}</p>
      <p>
        <span class="etiqueta">Empresa:</span> <span class="empresa">${despliegue.nombreFabricante}</span>
      </p>
      <p>
        <span class="etiqueta">${translate('VERSION')}</span>
        <span class="version">${this.version}</span>
      </p>
      ${logoFabricante}
      <p>${this.enlace(despliegue.urlWebFabricante, 'fabricante')}</p>`;
  }
}

defineElement('quorvia-panel_acercade', QuorviaPanelAcercade);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_acercade': QuorviaPanelAcercade;
  }
}
