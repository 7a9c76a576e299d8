import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/icon/KeloIcon';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/slider/KeloSlider';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { navegacion } from '../../compartido/navegacion/navegacion';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { icots_actualizar, icots_imprimir } from '../../recursos/iconos/iconosAplicacion';
import {
  estadoRutaPrevisualizacion,
  leerEstadoPrevisualizacion,
  type DatosPrevisualizacion,
} from '../DatosPrevisualizacion';
import { FormatoInforme } from '../entidades/ParametrosInforme';
import { LogicaInformes } from '../LogicaInformes';
import { ServicioInformes } from '../ServicioInformes';
import { QuorviaGenerarInforme } from './QuorviaGenerarInforme';

const ZOOM_MIN = 25;
const ZOOM_MAX = 200;
const ZOOM_PASO = 5;
/** The formats the report is exported in, with their tooltips. */
const EXPORTACIONES: [FormatoInforme, () => string][] = [
  [FormatoInforme.PDF, () => translate('EXPORTAR_A_PDF')],
  [FormatoInforme.WORD, () => translate('EXPORTAR_A_WORD')],
  [FormatoInforme.EXCEL, () => translate('EXPORTAR_A_EXCEL')],
  [FormatoInforme.ODT, () => translate('EXPORTAR_A_ODT')],
  [FormatoInforme.ODS, () => translate('EXPORTAR_A_ODS')],
];

/**
 * The page the report's HTML is shown in. The frame is sandboxed without scripts: a report's HTML can
 * neither run code nor reach the program's bridge; same origin only so that its size can be measured.
 */
function documentoInforme(cuerpo: string): string {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><style>
html, body { margin: 0; background: #fff; color: #000; }
body { display: inline-block; min-width: 100%; padding: 0.5rem; box-sizing: border-box; }
.separadorPagina { height: 1rem; margin: 0 -0.5rem; background: #8a8f98; }
</style></head><body>${cuerpo}</body></html>`;
}

/** A report's preview: its HTML at a zoom, printed, exported in the other formats or generated again. */
export class QuorviaPanelPrevisualizarInforme extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'inf_pre';

  static override properties = {
    zoom: { state: true },
    html: { state: true },
    abrirTrasGenerar: { state: true },
    tamanio: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      padding: 0.25rem 0.5rem 0.5rem;
    }
    .barra kelo-slider {
      width: 9rem;
    }
    .separador {
      flex: 1;
    }
    .marco {
      flex: 1;
      min-height: 0;
      overflow: auto;
      display: flex;
      background: var(--kelo-backgroundDesktop);
    }
    .contenedor {
      margin: auto;
      flex: none;
      overflow: hidden;
    }
    iframe {
      display: block;
      border: 0;
      background: #fff;
      transform-origin: 0 0;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = false;
  private datos: DatosPrevisualizacion | undefined;
  private zoom = 100;
  private html: string | undefined;
  private abrirTrasGenerar = true;
  /** The report's size at 100 %, measured once it is shown. */
  private tamanio: { ancho: number; alto: number } | undefined;

  /** The title of a preview: the report's name after the word. */
  static titulo(datos?: DatosPrevisualizacion): string {
    const nombre = datos?.elementoSeleccionado?.nombre;
    return nombre ? `${translate('INFORME')}: ${nombre}` : translate('INFORME');
  }

  /** Opens a preview in a native window of its own, or in an inner window where that cannot be. */
  static async abrir(datos: DatosPrevisualizacion, owner?: KeloWindow): Promise<void> {
    const propia = await navegacion.abrirEnVentanaPropia(
      'quorvia-panel_previsualizar_informe',
      estadoRutaPrevisualizacion(datos),
      `informe-${Date.now()}`,
      this.titulo(datos),
      1100,
      1000,
    );
    if (!propia) void showDialogWindow(this.getWindowConParametros(datos, owner));
  }

  static getWindowConParametros(datos: DatosPrevisualizacion, owner?: KeloWindow): KeloWindow {
    const panel = new QuorviaPanelPrevisualizarInforme();
    panel.datos = datos;
    return createDialogWindow(panel, owner, true);
  }

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelPrevisualizarInforme(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.informe, '1rem');
  }

  getTitle(): string {
    return QuorviaPanelPrevisualizarInforme.titulo(this.datos);
  }

  getMinSize(): KeloSize {
    return { width: '30rem', height: '20rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '70rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getEstadoRuta(): string {
    return this.datos ? estadoRutaPrevisualizacion(this.datos) : '';
  }

  setEstadoRuta(estado: string): void {
    this.datos = leerEstadoPrevisualizacion(estado);
    this.owner?.updateTitle?.();
    if (this.isConnected) void this.refrescar();
  }

  protected override firstUpdated(): void {
    void this.refrescar();
  }

  /** Generates the report's HTML again and shows it. */
  async refrescar(): Promise<void> {
    if (!this.datos) return;
    this.html = undefined;
    this.tamanio = undefined;
    const parametros = { ...this.datos.parametros, formatoInforme: FormatoInforme.HTML };
    await new QuorviaGenerarInforme(FormatoInforme.HTML, this.owner)
      .generar(parametros, true, '', false, (texto) => {
        this.html = LogicaInformes.normalizarHtmlInforme(texto) ?? '';
      })
      .catch(() => undefined);
  }

  /** Generates the report in another format, to open, save or print it. */
  private exportar(formato: FormatoInforme, imprimir = false): void {
    if (!this.datos) return;
    const parametros = { ...this.datos.parametros, formatoInforme: formato };
    void new QuorviaGenerarInforme(formato, this.owner)
      .generar(
        parametros,
        this.abrirTrasGenerar,
        this.datos.elementoSeleccionado?.nombre ?? '',
        false,
        undefined,
        imprimir,
      )
      .catch(() => undefined);
  }

  /** The frame's document has loaded: its size at 100 % is what the zoom scales. */
  private medir(evento: Event): void {
    const doc = (evento.currentTarget as HTMLIFrameElement).contentDocument;
    const raiz = doc?.body;
    if (!raiz) return;
    this.tamanio = { ancho: Math.ceil(raiz.scrollWidth), alto: Math.ceil(raiz.scrollHeight) };
  }

  private cambiarZoom(valor: number): void {
    const marco = this.renderRoot.querySelector<HTMLElement>('.marco');
    const proporcion = marco && marco.scrollHeight > 0 ? marco.scrollTop / marco.scrollHeight : 0;
    this.zoom = Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, valor));
    void this.updateComplete.then(() => {
      if (marco) marco.scrollTop = proporcion * marco.scrollHeight;
    });
  }

  private rueda(evento: WheelEvent): void {
    if (!evento.ctrlKey && !evento.metaKey) return;
    evento.preventDefault();
    this.cambiarZoom(this.zoom + (evento.deltaY < 0 ? ZOOM_PASO : -ZOOM_PASO));
  }

  protected override render() {
    const escala = this.zoom / 100;
    const t = this.tamanio;
    return html`<div class="barra">
        <span id="zoom">${translate('ZOOM')}: (${this.zoom}%)</span>
        <kelo-slider
          .min=${ZOOM_MIN}
          .max=${ZOOM_MAX}
          .step=${ZOOM_PASO}
          .value=${this.zoom}
          @kelo-value_change=${(e: CustomEvent<{ value: number }>) => this.cambiarZoom(e.detail.value)}
        ></kelo-slider>
        <kelo-button
          class="icon"
          id="imprimir"
          ${keloTooltip(translate('IMPRIMIR'))}
          @click=${() => this.exportar(FormatoInforme.PDF, true)}
          ><kelo-icon .src=${icots_imprimir} width="1.25rem" height="1.25rem"></kelo-icon
        ></kelo-button>
        ${EXPORTACIONES.map(
          ([f, tooltip]) =>
            html`<kelo-button
              class="icon"
              id=${`exportar-${f}`}
              ${keloTooltip(tooltip())}
              @click=${() => this.exportar(f)}
              ><kelo-icon
                .src=${ServicioInformes.getIconoFormato(f)}
                width="1.25rem"
                height="1.25rem"
              ></kelo-icon
            ></kelo-button>`,
        )}
        <kelo-switch
          id="abrir"
          .checked=${this.abrirTrasGenerar}
          ${keloTooltip(translate('INTENTAR_ABRIR_TRAS_GENERAR'))}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.abrirTrasGenerar = e.detail.checked)}
          >${translate('ABRIR')}</kelo-switch
        >
        <span class="separador"></span>
        <kelo-button
          class="icon"
          id="regenerar"
          ${keloTooltip(translate('VOLVER_A_GENERAR'))}
          @click=${() => void this.refrescar()}
          ><kelo-icon .src=${icots_actualizar} width="1.25rem" height="1.25rem"></kelo-icon
        ></kelo-button>
      </div>
      <div class="marco" @wheel=${(e: WheelEvent) => this.rueda(e)}>
        ${
          this.html === undefined
            ? nothing
            : html`<div
                class="contenedor"
                style=${t ? `width:${t.ancho * escala}px;height:${t.alto * escala}px` : ''}
              >
                <iframe
                  id="informe"
                  title=${this.getTitle()}
                  sandbox="allow-same-origin"
                  .srcdoc=${documentoInforme(this.html)}
                  style=${t ? `width:${t.ancho}px;height:${t.alto}px;transform:scale(${escala})` : 'width:100%;height:100%'}
                  @load=${(e: Event) => this.medir(e)}
                ></iframe>
              </div>`
        }
      </div>`;
  }
}

defineElement('quorvia-panel_previsualizar_informe', QuorviaPanelPrevisualizarInforme);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_previsualizar_informe': QuorviaPanelPrevisualizarInforme;
  }
}
