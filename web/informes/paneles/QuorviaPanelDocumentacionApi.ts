import { css, html, LitElement, type TemplateResult } from 'lit';
import { InfoServidorApp } from '../../boot/InfoServidor';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloProgress } from '../../kelo/progress/KeloProgress';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { descargaConAviso } from '../descargaConAviso';
import { RecursoApi, urlRecursoApi } from '../recursosApi';
import type { FileDownloadRequest } from '../../boot/Platform';

/** The public API's documentation: its description, the authentication guide and the OpenAPI documents. */
export class QuorviaPanelDocumentacionApi extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'api_documentacion';

  static override styles = css`
    :host {
      display: block;
      box-sizing: border-box;
      height: 100%;
      overflow: auto;
      padding: 1rem 1.25rem;
      color: var(--kelo-text);
    }
    h2 {
      margin: 0 0 1rem;
      font-size: 1.3rem;
    }
    dl {
      display: grid;
      grid-template-columns: minmax(8rem, max-content) minmax(0, 1fr);
      gap: 1rem 1.25rem;
      margin: 0;
    }
    dt {
      font-weight: 600;
    }
    dd {
      margin: 0;
    }
    p {
      margin: 0 0 0.5rem;
    }
    .botones {
      display: flex;
      flex-wrap: wrap;
      gap: 0.375rem;
      margin-bottom: 0.5rem;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelDocumentacionApi(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.programaApi, '1rem');
  }

  getTitle(): string {
    return translate('DOCUMENTACION_DEL_API');
  }

  getDefaultSize(): KeloSize {
    return { width: '48rem', height: '32rem' };
  }

  getMinSize(): KeloSize {
    return { width: '36rem', height: '24rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getEstadoRuta(): string {
    return '';
  }

  setEstadoRuta(): void {}

  /** A download with the waiting box shown while it runs. */
  async descargar(peticion: FileDownloadRequest): Promise<boolean> {
    const espera = new KeloProgress(
      IconosEntidades.programaApi,
      '',
      -1,
      `${translate('DESCARGANDO_DOCUMENTO')}...`,
    );
    void espera.show(this.owner);
    try {
      return await descargaConAviso(peticion, this.owner);
    } finally {
      espera.close();
    }
  }

  private openApi(extension: 'json' | 'yaml'): Promise<boolean> {
    const nombre = `openapi.${extension}`;
    return this.descargar({
      url: `${InfoServidorApp.getUrlBase()}/QuorviaWeb/api/${nombre}`,
      filename: nombre,
    });
  }

  protected override render(): TemplateResult {
    const frase = (clave: string) => html`<p>${translate(clave)}.</p>`;
    return html`<h2>${translate('DOCUMENTACION_DEL_API')}</h2>
      <dl>
        <dt>${translate('DESCRIPCION')}</dt>
        <dd>${frase('DESCRIPCION_API')}</dd>
        <dt>${translate('AUTENTICACION')}</dt>
        <dd>
          ${frase('AUTENTICACION_API')}
          <kelo-button
            id="guia"
            @click=${() => void this.descargar({ url: urlRecursoApi(RecursoApi.GUIA_OAUTH2) })}
            >${translate('DESCARGAR')}...</kelo-button
          >
        </dd>
        <dt>${translate('OPEN_API')}</dt>
        <dd>
          ${frase('DOCUMENTACION_API_1')}
          <div class="botones">
            <kelo-button id="json" @click=${() => void this.openApi('json')}>JSON</kelo-button>
            <kelo-button id="yaml" @click=${() => void this.openApi('yaml')}>YAML</kelo-button>
          </div>
          ${frase('DOCUMENTACION_API_2')}
          <kelo-button
            id="swagger"
            @click=${() =>
              void getPlatform().urlOpener.openUrl({
                url: `${InfoServidorApp.getUrlBase()}/QuorviaWeb/swagger-ui/`,
                target: 'external',
              })}
            >${translate('DOCUMENTACION')}</kelo-button
          >
        </dd>
      </dl>`;
  }
}

defineElement('quorvia-panel_documentacion_api', QuorviaPanelDocumentacionApi);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_documentacion_api': QuorviaPanelDocumentacionApi;
  }
}
