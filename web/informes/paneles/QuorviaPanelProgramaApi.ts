import { css, html, nothing, type TemplateResult } from 'lit';
import { InfoServidorApp } from '../../boot/InfoServidor';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import '../../kelo/button/KeloButton';
import '../../kelo/container/KeloGroupBox';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { chevronDown, copy, plus, trash } from '../../kelo/icon/keloGlyphs';
import '../../kelo/input/KeloInputPassword';
import type { KeloInputPassword } from '../../kelo/input/KeloInputPassword';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/toggle/KeloSwitch';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { ServicioCore } from '../../server/core/ServicioCore';
import { Entidad } from '../../server/registros/Entidad';
import { ProgramaDetallado, type DatosProgramaDetallado } from '../entidades/ProgramaDetallado';
import {
  anadirIp,
  anadirRedireccion,
  anadirRedireccionesConocidas,
  CLAVES_REDIRECCIONES_CONOCIDAS,
  programaDelFormulario,
  redireccionesConocidas,
  RUTA_AUTORIZACION,
  RUTA_TOKEN,
  RUTA_TOKEN_MCP,
  urlMcp,
  type ClaveRedireccionesConocidas,
  type FormularioPrograma,
} from '../LogicaProgramasApi';

const MAXIMO_NOMBRE = 45;
const MAXIMO_URL = 512;
const MAXIMO_IP = 64;
const TAMANIO: KeloSize = { width: '60rem', height: '48rem' };

const formularioVacio = (): FormularioPrograma => ({
  nombre: '',
  privado: false,
  redirecciones: [],
  ipPermitidas: [],
  restringirIp: false,
});

/** Copies a text to the system clipboard; nothing for an empty one, and a refusal is of no consequence. */
function copiar(texto: string): void {
  if (!texto) return;
  void globalThis.navigator?.clipboard?.writeText(texto).catch(() => undefined);
}

/**
 * The outside applications registered as OAuth 2 clients of the public API and the MCP endpoint: their
 * names, redirect and source addresses, the client id and secret the server issued, and the endpoints
 * they are to use.
 */
export class QuorviaPanelProgramaApi extends AbsPanelEdicion<ProgramaDetallado> {
  static readonly codigoRuta = 'api_programa';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    mostrado: { state: true },
    textoRedireccion: { state: true },
    textoIp: { state: true },
    raizControlador: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .izquierda {
        flex: 0 1 28%;
        min-width: 12rem;
        max-width: none;
      }
      .formulario {
        display: flex;
        flex-direction: column;
        gap: 0.75rem;
        min-width: 34rem;
      }
      .ayuda {
        margin: 0;
        color: var(--kelo-textSecondary, var(--kelo-text));
      }
      .campos {
        display: grid;
        grid-template-columns: minmax(9rem, max-content) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
      }
      .fila {
        display: flex;
        gap: 0.375rem;
        align-items: center;
        min-width: 0;
      }
      .fila > kelo-input_text,
      .fila > kelo-input_password {
        flex: 1;
        min-width: 0;
      }
      .direcciones {
        grid-column: 2;
        display: flex;
        flex-direction: column;
        gap: 0.25rem;
        margin: 0;
        padding: 0;
        list-style: none;
      }
      .direcciones li {
        display: flex;
        gap: 0.375rem;
        align-items: center;
        overflow-wrap: anywhere;
      }
      .direcciones li span {
        flex: 1;
        min-width: 0;
      }
      #nombre {
        width: 24rem;
        max-width: 100%;
      }
    `,
  ];

  protected readonly campoId = 'idPrograma';
  readonly isUnique = true;
  private formulario = formularioVacio();
  /** The program the form shows, for its issued id and secret. */
  private mostrado = new ProgramaDetallado();
  private textoRedireccion = '';
  private textoIp = '';
  /** Where the authorisation and token endpoints live: the server, until the server names its controller. */
  private raizControlador = InfoServidorApp.getUrlBase();

  get default(): ProgramaDetallado {
    return new ProgramaDetallado();
  }

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelProgramaApi(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.programaApi, '1rem');
  }

  getTitle(): string {
    return translate('APLICACIONES_CLIENTE_DEL_API');
  }

  getDefaultSize(): KeloSize {
    return TAMANIO;
  }

  override getMinSize(): KeloSize {
    return TAMANIO;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargarEntidades();
  }

  async cargarEntidades(): Promise<void> {
    const datos = await ServicioCore.getProgramasDetallados<DatosProgramaDetallado>(this.owner);
    this.entidades = Entidad.hydrateList(datos, ProgramaDetallado);
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
    await this.pedirRaizControlador();
  }

  private async pedirRaizControlador(): Promise<void> {
    try {
      const raiz = await ServicioCore.getUriServidorControlador(undefined, true);
      if (raiz) this.raizControlador = raiz;
    } catch {
      // The server's own address stays as the root.
    }
  }

  rellenarCamposFormulario(programa: ProgramaDetallado): void {
    this.mostrado = new ProgramaDetallado(programa);
    this.formulario = {
      nombre: programa.nombre,
      privado: programa.privado,
      redirecciones: programa.redirecciones.map((r) => ({ ...r })),
      ipPermitidas: programa.ipPermitidas.map((i) => ({ ...i })),
      restringirIp: programa.ipPermitidas.length > 0,
    };
    this.textoRedireccion = '';
    this.textoIp = '';
    const secreto = this.renderRoot?.querySelector<KeloInputPassword>('#secreto');
    if (secreto) secreto.visible = false;
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(new ProgramaDetallado());
  }

  newVacio(): ProgramaDetallado {
    return new ProgramaDetallado();
  }

  recogerDatosCampos(): ProgramaDetallado {
    const almacenado = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    return programaDelFormulario(almacenado ?? this.default, this.formulario);
  }

  override async comprobarCamposObrigatorios(programa: ProgramaDetallado): Promise<boolean> {
    if (programa.nombre.trim()) return true;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
      this.owner,
    );
    this.campo('#nombre')?.focus();
    return false;
  }

  async sendNewEntidad(programa: ProgramaDetallado): Promise<ProgramaDetallado | undefined> {
    const datos = await ServicioCore.nuevoProgramaDetallado<DatosProgramaDetallado>(
      programa,
      this.owner,
      true,
    );
    return datos ? new ProgramaDetallado(datos) : undefined;
  }

  /** The answer, which holds what the server stored, replaces the program. */
  async sendSetEntidad(programa: ProgramaDetallado): Promise<boolean> {
    const datos = await ServicioCore.setProgramaDetallado<DatosProgramaDetallado>(programa, this.owner, true);
    if (!datos) return false;
    const guardado = new ProgramaDetallado(datos);
    this.entidades = this.entidades.map((p) => (p.getId() === guardado.getId() ? guardado : p));
    this.actualizarOrdenarEntidades();
    return true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    return (await ServicioCore.eliminarProgramaDetallado(id, this.owner, true)) === true;
  }

  /** Rows live in the list's own shadow tree, which the panel's styles do not reach. */
  protected override renderElementoLista(programa: ProgramaDetallado): TemplateResult {
    return html`<span style="display: flex; align-items: center; gap: 0.5rem"
      >${new KeloIcon(IconosEntidades.programaApi, '1.5rem')}<span>${programa.nombre}</span></span
    >`;
  }

  // ---- addresses ----

  private campo(selector: string): KeloInputText | null {
    return this.renderRoot.querySelector<KeloInputText>(selector);
  }

  private poner(cambio: Partial<FormularioPrograma>): void {
    this.formulario = { ...this.formulario, ...cambio };
  }

  async anadirRedireccionEscrita(): Promise<void> {
    const r = anadirRedireccion(this.formulario.redirecciones, this.textoRedireccion);
    if ('lista' in r) {
      this.poner({ redirecciones: r.lista });
      this.textoRedireccion = '';
      return;
    }
    if (r.error === 'vacio') return;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate('URL_REDIRECCION_NO_VALIDA'),
      this.owner,
    );
    this.campo('#redireccion')?.focus();
  }

  async anadirConocidas(clave: ClaveRedireccionesConocidas): Promise<void> {
    const r = anadirRedireccionesConocidas(this.formulario.redirecciones, redireccionesConocidas(clave));
    if (r.nuevas > 0) {
      this.poner({ redirecciones: r.lista });
      return;
    }
    await getMessageBox().showInfo(
      translate('ATENCION'),
      translate('LAS_REDIRECCIONES_DE_ESTE_SERVICIO_YA_ESTAN_EN_LA_LISTA'),
      this.owner,
    );
  }

  async anadirIpEscrita(): Promise<void> {
    const r = anadirIp(this.formulario.ipPermitidas, this.textoIp);
    if ('lista' in r) {
      this.poner({ ipPermitidas: r.lista });
      this.textoIp = '';
      return;
    }
    if (r.error === 'vacio') return;
    await getMessageBox().showWarning(translate('ATENCION'), translate('DIRECCION_IP_NO_VALIDA'), this.owner);
    this.campo('#ip')?.focus();
  }

  /** The address leaves the list and goes back into its box, to be corrected. */
  private quitarRedireccion(indice: number): void {
    this.textoRedireccion = this.formulario.redirecciones[indice]?.url ?? '';
    this.poner({ redirecciones: this.formulario.redirecciones.filter((_, i) => i !== indice) });
  }

  private quitarIp(indice: number): void {
    this.textoIp = this.formulario.ipPermitidas[indice]?.ip ?? '';
    this.poner({ ipPermitidas: this.formulario.ipPermitidas.filter((_, i) => i !== indice) });
  }

  private mostrarConocidas(boton: Element): void {
    new KeloContextMenu(
      CLAVES_REDIRECCIONES_CONOCIDAS.map(
        (clave) =>
          new KeloContextMenuItem(translate(clave), undefined, [], () => void this.anadirConocidas(clave)),
      ),
    ).showOnElement(boton);
  }

  // ---- form ----

  private botonIcono(
    id: string,
    glifo: typeof copy,
    clave: string,
    accion: (e: Event) => void,
  ): TemplateResult {
    return html`<kelo-button id=${id} class="icon" .tooltip=${translate(clave)} @click=${accion}
      >${new KeloIcon(glifo, '1rem')}</kelo-button
    >`;
  }

  private entradaConAlta(
    id: string,
    maximo: number,
    valor: string,
    escribir: (texto: string) => void,
    anadir: () => Promise<void>,
  ): TemplateResult {
    return html`<kelo-input_text
      id=${id}
      maxlength=${maximo}
      .value=${valor}
      @input=${(e: Event) => escribir((e.currentTarget as KeloInputText).value)}
      @keydown=${(e: KeyboardEvent) => {
        if (e.key === 'Enter') void anadir();
      }}
    ></kelo-input_text>`;
  }

  private listaDirecciones(
    id: string,
    textos: readonly string[],
    quitar: (i: number) => void,
  ): TemplateResult {
    return html`<ul class="direcciones" id=${id}>
      ${textos.map(
        (texto, i) =>
          html`<li>
            <span>${texto}</span>${this.botonIcono(`${id}-quitar-${i}`, trash, 'ELIMINAR', () => quitar(i))}
          </li>`,
      )}
    </ul>`;
  }

  private renderPrograma(): TemplateResult {
    const f = this.formulario;
    const p = this.mostrado;
    const guardado = p.idPrograma > 0 && p.client_id !== '';
    return html`<kelo-group_box .text=${translate('APLICACION_CLIENTE')}>
      <div class="campos">
        <label for="nombre">${translate('NOMBRE')}</label>
        <kelo-input_text
          id="nombre"
          maxlength=${MAXIMO_NOMBRE}
          .value=${f.nombre}
          @input=${(e: Event) => this.poner({ nombre: (e.currentTarget as KeloInputText).value })}
        ></kelo-input_text>
        <label for="idCliente">${translate('ID_DE_CLIENTE')}</label>
        <div class="fila">
          <kelo-input_text
            id="idCliente"
            readonly
            .value=${guardado ? p.client_id : translate('SE_GENERA_AL_GUARDAR')}
          ></kelo-input_text>
          ${this.botonIcono('copiarId', copy, 'COPIAR', () => copiar(guardado ? p.client_id : ''))}
        </div>
        <label for="secreto">${translate('SECRETO_DE_CLIENTE')}</label>
        <div class="fila">
          <kelo-input_password
            id="secreto"
            readonly
            .value=${p.client_secret}
            .placeholder=${translate('SE_GENERA_AL_GUARDAR')}
            .showTooltip=${translate('MOSTRAR')}
            .hideTooltip=${translate('OCULTAR')}
          ></kelo-input_password>
          ${this.botonIcono('copiarSecreto', copy, 'COPIAR', () => copiar(p.client_secret))}
        </div>
        <label for="redireccion">${translate('URL_DE_REDIRECCION_PERMITIDAS')}</label>
        <div class="fila">
          ${this.entradaConAlta(
            'redireccion',
            MAXIMO_URL,
            this.textoRedireccion,
            (t) => (this.textoRedireccion = t),
            () => this.anadirRedireccionEscrita(),
          )}
          ${this.botonIcono('anadirRedireccion', plus, 'ANADIR', () => void this.anadirRedireccionEscrita())}
          ${this.botonIcono('conocidas', chevronDown, 'ANADIR', (e) =>
            this.mostrarConocidas(e.currentTarget as Element),
          )}
        </div>
        ${this.listaDirecciones(
          'redirecciones',
          f.redirecciones.map((r) => r.url),
          (i) => this.quitarRedireccion(i),
        )}
        <label for="privado">${translate('APLICACION_CONFIDENCIAL')}</label>
        <kelo-switch
          id="privado"
          .checked=${f.privado}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner({ privado: e.detail.checked })}
        ></kelo-switch>
        <label for="restringirIp">${translate('RESTRINGIR_POR_DIRECCION_IP')}</label>
        <kelo-switch
          id="restringirIp"
          .checked=${f.restringirIp}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
            this.poner({ restringirIp: e.detail.checked })}
        ></kelo-switch>
        ${f.restringirIp ? this.renderIps() : nothing}
      </div>
    </kelo-group_box>`;
  }

  private renderIps(): TemplateResult {
    return html`<label for="ip">${translate('IP_PERMITIDAS')}</label>
      <div class="fila">
        ${this.entradaConAlta(
          'ip',
          MAXIMO_IP,
          this.textoIp,
          (t) => (this.textoIp = t),
          () => this.anadirIpEscrita(),
        )}
        ${this.botonIcono('anadirIp', plus, 'ANADIR', () => void this.anadirIpEscrita())}
      </div>
      ${this.listaDirecciones(
        'ips',
        this.formulario.ipPermitidas.map((i) => i.ip),
        (i) => this.quitarIp(i),
      )}`;
  }

  private renderEndpoints(): TemplateResult {
    const mcp = urlMcp();
    const filas: [string, string, string][] = [
      ['urlBase', translate('URL_BASE_DEL_API'), InfoServidorApp.getUrlBase()],
      ['autorizacion', translate('AUTORIZACION'), this.raizControlador + RUTA_AUTORIZACION],
      ['token', translate('TOKEN'), this.raizControlador + RUTA_TOKEN],
      ['tokenMcp', `${translate('TOKEN')} (MCP)`, mcp + RUTA_TOKEN_MCP],
      ['mcp', translate('MCP'), mcp],
    ];
    return html`<kelo-group_box .text=${translate('ENDPOINTS')}>
      <p class="ayuda">${translate('AYUDA_ENDPOINTS')}</p>
      <div class="campos">
        ${filas.map(
          ([id, etiqueta, valor]) =>
            html`<label for=${id}>${etiqueta}</label>
              <div class="fila">
                <kelo-input_text id=${id} readonly .value=${valor}></kelo-input_text>
                ${this.botonIcono(`copiar-${id}`, copy, 'COPIAR', () => copiar(valor))}
              </div>`,
        )}
      </div>
    </kelo-group_box>`;
  }

  protected renderFormulario(): TemplateResult {
    return html`<p class="ayuda">${translate('AYUDA_APLICACIONES_CLIENTE')}</p>
      ${this.renderPrograma()} ${this.renderEndpoints()}`;
  }
}

defineElement('quorvia-panel_programa_api', QuorviaPanelProgramaApi);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_programa_api': QuorviaPanelProgramaApi;
  }
}
