import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { isPanelEdicion } from '../../compartido/edicion/tiposPanelEdicion';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowState } from '../../kelo/window/KeloWindowTypes';
import { icots_empresa } from '../../recursos/iconos/iconosAplicacion';
import {
  selectConfiguracionOrganizacion,
  selectConfiguracionTiempos,
  selectEmpresa,
  selectModulos,
  selectPermisos,
} from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import '../../compartido/logo/YqPanelLogo';
import '../escritorio/QuorviaAviso';
import { crearSubPanel, type SubPanel } from './fabricaSubPaneles';
import { grupoDeCodigo, menuVisible, type GrupoMenu } from './menuAdministrar';

const MENU_ANCHO_REM = 16;
const TAMANO: KeloSize = { width: '100rem', height: '60rem' };

/**
 * The administration hub: a menu of the organisation's, the time sheets', the expenses', the workday
 * register's and the interface's settings, by the user's modules and permissions, and the chosen
 * screen beside it. Leaving a screen with pending edits asks about them first.
 */
export class QuorviaPanelAdministrar extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'a';
  static override properties = {
    grupoAbierto: { state: true },
    codigoActivo: { state: true },
    menu: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    nav {
      flex: 0 1 ${MENU_ANCHO_REM}rem;
      min-width: 8rem;
      max-width: 25%;
      overflow: auto;
      border-right: 1px solid var(--kelo-controlBorder);
      padding: 0.25rem 0;
    }
    button {
      display: block;
      width: 100%;
      box-sizing: border-box;
      border: 0;
      background: none;
      color: inherit;
      font: inherit;
      text-align: start;
      padding: 0.375rem 0.75rem;
      cursor: pointer;
      overflow-wrap: anywhere;
    }
    button:hover,
    button:focus-visible {
      background: var(--kelo-listaFondoHover);
    }
    .grupo {
      font-weight: 600;
    }
    .entrada {
      padding-inline-start: 1.5rem;
    }
    /* The entries outside any group stand apart from the last group's. */
    .suelta {
      margin-top: 0.5rem;
      border-top: 1px solid var(--kelo-controlBorder);
      padding-inline-start: 0.75rem;
    }
    .entrada[aria-current='page'] {
      background: var(--kelo-listaFondoSeleccion, var(--kelo-listaFondoHover));
      font-weight: 600;
    }
    .area {
      flex: 1;
      min-width: 0;
      min-height: 0;
      display: flex;
      flex-direction: column;
    }
    .area > * {
      flex: 1;
      min-height: 0;
    }
    .logo {
      font-size: 1.5rem;
      opacity: 0.8;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  protected grupoAbierto: string | undefined;
  protected codigoActivo: string | undefined;
  protected menu: GrupoMenu[] = [];
  private subPanel: SubPanel | undefined;
  private dejarDeObservar: (() => void)[] = [];

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    const panel = new QuorviaPanelAdministrar();
    panel.owner = ventana;
    ventana.setPanel(panel);
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_empresa, '1rem');
  }

  getTitle(): string {
    const sub = this.subPanel?.getTitle();
    return sub ? `${translate('ADMINISTRAR')} - ${sub}` : translate('ADMINISTRAR');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.menu = menuVisible();
    // The menu follows the user's rights and the settings that hide entries; the logo view, the company.
    const redibujar = () => (this.menu = menuVisible());
    this.dejarDeObservar = [
      observarCambiosStore(selectPermisos, redibujar),
      observarCambiosStore(selectModulos, redibujar),
      observarCambiosStore(selectConfiguracionOrganizacion, redibujar),
      observarCambiosStore(selectConfiguracionTiempos, redibujar),
      observarCambiosStore(selectEmpresa, () => this.requestUpdate()),
    ];
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
  }

  hasPendingEdits(): boolean {
    return this.subPanel?.hasPendingEdits?.() ?? false;
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return this.subPanel?.guardarCambiosPreguntando?.() ?? Promise.resolve(true);
  }

  // ---- route ----

  getEstadoRuta(): string {
    if (!this.codigoActivo) return '';
    const propio = this.subPanel?.getEstadoRuta?.() ?? '';
    return propio ? `${this.codigoActivo}/${propio}` : this.codigoActivo;
  }

  async setEstadoRuta(estado: string): Promise<void> {
    const [codigo = '', ...resto] = estado.replace(/^\/+|\/+$/g, '').split('/');
    if (!codigo) return;
    if (codigo !== this.codigoActivo && !(await this.abrirPanel(codigo))) return;
    if (resto.length) await this.subPanel?.setEstadoRuta?.(resto.join('/'));
  }

  actualizarRuta(): void {
    this.owner?.updateTitle();
    this.dispatchEvent(new CustomEvent('kelo-updateRoute', { bubbles: true, composed: true }));
  }

  // ---- sub-panels ----

  /** "logo" shows the company; another code opens its group and its screen. False when the change was refused. */
  async abrirPanel(codigo: string): Promise<boolean> {
    if (codigo === 'logo') return this.activarPanel(undefined, undefined);
    const grupo = grupoDeCodigo(codigo);
    if (!grupo) return false;
    this.grupoAbierto = grupo.clave ?? '';
    if (codigo === this.codigoActivo) return true;
    return this.activarPanel(codigo, await crearSubPanel(codigo));
  }

  private async activarPanel(codigo: string | undefined, panel: SubPanel | undefined): Promise<boolean> {
    const actual = this.subPanel;
    if (actual && isPanelEdicion(actual) && !(await actual.guardarCambiosPreguntando())) return false;
    if (panel) {
      panel.owner = this.owner;
      panel.panelRutaPadre = this;
    }
    this.subPanel = panel;
    this.codigoActivo = panel ? codigo : undefined;
    await this.updateComplete;
    this.crecerVentana(panel);
    this.actualizarRuta();
    return true;
  }

  /** The window grows to hold the sub-panel's smallest size beside the menu, and is centred again. */
  private crecerVentana(panel: SubPanel | undefined): void {
    const ventana = this.owner;
    if (!ventana || !panel) return;
    const minimo = panel.getMinSize();
    if (minimo) {
      ventana.style.minWidth = `calc(${minimo.width} + ${MENU_ANCHO_REM + 1}rem)`;
      ventana.style.minHeight = minimo.height;
    }
    if (ventana.state !== KeloWindowState.RESTORED) return;
    const { width, height } = ventana.getBounds();
    const caja = ventana.containerBox();
    ventana.setBounds((caja.height - height) / 2, (caja.width - width) / 2, width, height);
  }

  private alternarGrupo(clave: string): void {
    this.grupoAbierto = this.grupoAbierto === clave ? undefined : clave;
  }

  private renderGrupo(grupo: GrupoMenu): TemplateResult {
    const entradas = grupo.entradas.map(
      (e) =>
        html`<button
          class=${grupo.clave ? 'entrada' : 'entrada suelta'}
          data-codigo=${e.codigo}
          aria-current=${e.codigo === this.codigoActivo ? 'page' : 'false'}
          @click=${() => void this.abrirPanel(e.codigo)}
        >
          ${e.texto()}${marcaAvisos(e.avisos)}
        </button>`,
    );
    if (!grupo.clave) return html`${entradas}`;
    const abierto = this.grupoAbierto === grupo.clave;
    return html`<button
        class="grupo"
        data-grupo=${grupo.clave}
        aria-expanded=${abierto ? 'true' : 'false'}
        @click=${() => this.alternarGrupo(grupo.clave!)}
      >
        ${translate(grupo.clave)}${marcaAvisos(grupo.avisos)}
      </button>
      ${abierto ? entradas : nothing}`;
  }

  private renderLogo(): TemplateResult {
    return html`<yq-panel_logo class="logo"></yq-panel_logo>`;
  }

  protected override render(): TemplateResult {
    return html`<nav>${this.menu.map((g) => this.renderGrupo(g))}</nav>
      <div class="area">${this.subPanel ?? this.renderLogo()}</div>`;
  }
}

/** The mark of an entry's or a header's notices; it takes no room while none is active. */
function marcaAvisos(avisos: readonly string[] | undefined): TemplateResult | typeof nothing {
  return avisos?.length ? html` <quorvia-aviso .avisos=${avisos}></quorvia-aviso>` : nothing;
}

defineElement('quorvia-panel_administrar', QuorviaPanelAdministrar);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_administrar': QuorviaPanelAdministrar;
  }
}
