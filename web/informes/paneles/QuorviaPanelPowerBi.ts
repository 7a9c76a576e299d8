import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import { invocar, puenteAnfitrion } from '../../boot/puente';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { Formato } from '../../server/preferencias/Formato';
import { descargaConAviso } from '../descargaConAviso';
import { instalarConector } from '../instalacionConector';
import { leerFechasPowerBi, RecursoApi, urlRecursoApi } from '../recursosApi';

/** The text of a key with a link in place of its "{0}". */
function textoConEnlace(clave: string, enlace: TemplateResult): TemplateResult {
  const texto = translate(clave);
  const i = texto.indexOf('{0}');
  return i < 0 ? html`${texto}` : html`${texto.slice(0, i)}${enlace}${texto.slice(i + 3)}`;
}

/** "(date)" in the user's format; empty without a date. */
const entreParentesis = (fecha: Date | undefined) => (fecha ? `(${Formato.fecha(fecha)})` : '');

/**
 * The BI desktop program's connector of the service: the dates of the connector and its sample template,
 * the connector installed into the custom-connector folder of the user's documents (or downloaded when
 * that cannot be done) and the template downloaded.
 */
export class QuorviaPanelPowerBi extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'api_power_bi';

  static override properties = {
    fechaConector: { state: true },
    fechaPlantilla: { state: true },
    descargando: { state: true },
  };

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
      align-items: baseline;
    }
    dt {
      font-weight: 600;
    }
    dd {
      margin: 0;
      display: flex;
      flex-wrap: wrap;
      gap: 0.5rem;
      align-items: baseline;
    }
    .aviso {
      color: var(--kelo-warningText, var(--kelo-text));
    }
    a {
      color: var(--kelo-link, var(--kelo-accent, inherit));
      cursor: pointer;
      text-decoration: underline;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  fechaConector = '';
  fechaPlantilla = '';
  /** A download or an installation is under way. */
  descargando = false;

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelPowerBi(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.conector, '1rem');
  }

  getTitle(): string {
    return translate('CONECTOR_POWER_BI');
  }

  getDefaultSize(): KeloSize {
    return { width: '48rem', height: '28rem' };
  }

  getMinSize(): KeloSize {
    return { width: '36rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getEstadoRuta(): string {
    return '';
  }

  setEstadoRuta(): void {}

  protected override firstUpdated(): void {
    void this.cargarFechas();
  }

  /** The dates document; when it cannot be read the dates stay empty, without a message. */
  async cargarFechas(): Promise<void> {
    const fechas = await leerFechasPowerBi();
    this.fechaConector = entreParentesis(fechas.conector);
    this.fechaPlantilla = entreParentesis(fechas.plantilla);
  }

  /** On the desktop the connector is installed; elsewhere, and when that fails, it is downloaded. */
  async descargarConector(): Promise<void> {
    if (this.descargando) return;
    if (getPlatform().info.type !== 'desktop') {
      await this.descargar(urlRecursoApi(RecursoApi.CONECTOR));
      return;
    }
    this.descargando = true;
    let ruta: string | undefined;
    try {
      ruta = await instalarConector(urlRecursoApi(RecursoApi.CONECTOR), {
        puente: puenteAnfitrion(),
        fetch: (url, init) => getPlatform().http.fetch(url, init),
      });
    } catch (error) {
      console.warn('No se ha podido instalar el conector de Power BI:', error);
    } finally {
      this.descargando = false;
    }
    if (!ruta) {
      await this.descargar(urlRecursoApi(RecursoApi.CONECTOR));
      return;
    }
    await invocar(puenteAnfitrion(), 'opener|reveal_item_in_dir', { path: ruta }).catch(() => undefined);
    await getMessageBox().showInfo(
      translate('CONECTOR_POWER_BI'),
      translate('CONECTOR_POWER_BI_INSTALADO_EN_X', ruta),
      this.owner,
    );
  }

  /** An ordinary download of a server resource; one at a time. */
  async descargar(url: string): Promise<void> {
    if (this.descargando) return;
    this.descargando = true;
    try {
      await descargaConAviso({ url }, this.owner);
    } finally {
      this.descargando = false;
    }
  }

  private abrirAyuda(evento: Event): void {
    evento.preventDefault();
    void getPlatform().urlOpener.openUrl({ url: translate('URL_QV_AYUDA_CONECTOR_PBI'), target: 'external' });
  }

  private descargarPlantilla(evento: Event): void {
    evento.preventDefault();
    void this.descargar(urlRecursoApi(RecursoApi.PLANTILLA));
  }

  protected override render(): TemplateResult {
    const ayuda = html`<a id="ayuda" href="#" @click=${(e: Event) => this.abrirAyuda(e)}
      >${translate('DIRECCION').toLocaleLowerCase()}</a
    >`;
    const plantilla = html`<a id="plantilla" href="#" @click=${(e: Event) => this.descargarPlantilla(e)}
      >${translate('AQUI')}</a
    >`;
    return html`<h2>${translate('CONECTOR_POWER_BI')}</h2>
      <dl>
        <dt>${translate('DESCRIPCION')}</dt>
        <dd>${translate('DESCRIPCION_CONECTOR_POWER_BI')}.</dd>
        ${
          getPlatform().info.os === 'windows'
            ? nothing
            : html`<dt class="aviso">${translate('ATENCION')}</dt>
                <dd class="aviso" id="aviso">${translate('AVISO_POWER_BI_SOLO_WINDOWS')}.</dd>`
        }
        <dt>${translate('CONECTOR')}</dt>
        <dd>
          <kelo-button
            id="descargar"
            ?disabled=${this.descargando}
            @click=${() => void this.descargarConector()}
            >${translate('DESCARGAR')}...</kelo-button
          ><span id="fechaConector">${this.fechaConector}</span>
        </dd>
        <dt>${translate('AYUDA')}</dt>
        <dd><span>${textoConEnlace('VAYA_A_LA_SIGUIENTE_X_PARA_OBTENER_MAS_AYUDA', ayuda)}</span></dd>
        <dt>${translate('PLANTILLA')}</dt>
        <dd>
          <span
            >${textoConEnlace(
              'PUEDE_DESCARGARSE_LA_PLANTILLA_DE_EJEMPLO_PARA_MICROSOFT_POWER_BI_DESKTOP_X',
              plantilla,
            )}</span
          ><span id="fechaPlantilla">${this.fechaPlantilla}</span>
        </dd>
      </dl>`;
  }
}

defineElement('quorvia-panel_power_bi', QuorviaPanelPowerBi);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_power_bi': QuorviaPanelPowerBi;
  }
}
