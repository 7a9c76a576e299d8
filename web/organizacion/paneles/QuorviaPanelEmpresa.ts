import { css, html, LitElement, type PropertyValues, type TemplateResult } from 'lit';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { barraEdicion, estilosPanelEdicion } from '../../compartido/edicion/barraEdicion';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { notificarDatosCambiados } from '../../compartido/edicion/eventoDatosCambiados';
import { fusionEnCaliente } from '../../compartido/edicion/fusionEnCaliente';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTextarea';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloObject } from '../../kelo/util/KeloObject';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_empresa } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { PoliticaSegundoFactor } from '../../server/acceso/PoliticaSegundoFactor';
import { ServicioCore } from '../../server/core/ServicioCore';
import { ConfiguracionOrganizacion } from '../../server/registros/organizacion/ConfiguracionOrganizacion';
import { Empresa } from '../../server/registros/organizacion/Empresa';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectConfiguracionOrganizacion, selectEmpresa } from '../../server/store/selectores';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { store } from '../../server/store/store';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import '../../compartido/logo/YqPanelLogo';

/** The currency an empty currency field stands for. */
const MONEDA_POR_DEFECTO = '€';

const POLITICAS: readonly { value: PoliticaSegundoFactor; clave: string }[] = [
  { value: PoliticaSegundoFactor.DESACTIVADO, clave: 'DESACTIVADA' },
  { value: PoliticaSegundoFactor.OPCIONAL, clave: 'OPCIONAL' },
  { value: PoliticaSegundoFactor.OBLIGATORIO, clave: 'OBLIGATORIA' },
];

/** The text fields, in order. */
const TEXTOS: readonly {
  campo: 'nombre' | 'descripcion' | 'url' | 'moneda';
  clave: string;
  maximo: number;
}[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50 },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 250 },
  { campo: 'url', clave: 'URL', maximo: 255 },
  { campo: 'moneda', clave: 'MONEDA', maximo: 3 },
];

/** "GMT+1", "GMT-3", "GMT+5:30". */
export function textoHusoHorario(horas: number): string {
  const signo = horas < 0 ? '-' : '+';
  const absoluto = Math.abs(horas);
  const minutos = Math.round((absoluto % 1) * 60);
  return `GMT${signo}${Math.floor(absoluto)}${minutos ? `:${String(minutos).padStart(2, '0')}` : ''}`;
}

/** The largest logo the server takes, and how the warning says it. */
const MAXIMO_LOGO = 819200;
const TEXTO_MAXIMO_LOGO = '800 KB';
const TIPOS_LOGO = ['image/jpeg', 'image/png', 'image/gif', 'image/bmp'];
const EXTENSIONES_LOGO = ['jpg', 'jpeg', 'png', 'gif', 'bmp'];

/** A JPEG, PNG, GIF or BMP image, by its type or, when the system gives none, by its name. */
export function esImagenLogo(archivo: Pick<File, 'name' | 'type'>): boolean {
  if (archivo.type) return TIPOS_LOGO.includes(archivo.type);
  return EXTENSIONES_LOGO.includes(archivo.name.toLowerCase().split('.').pop() ?? '');
}

const empresaDelStore = () => new Empresa(selectEmpresa(store.getState()));
const configuracionDelStore = () =>
  new ConfiguracionOrganizacion(selectConfiguracionOrganizacion(store.getState()));

/**
 * The company's own data: its name, description, address on the web, currency, time zone and summer
 * time, and the organisation settings kept beside it (absences on or off, the second-factor policy).
 * The form edits copies of the store's records; a version arriving from elsewhere refreshes only the
 * fields the user has not touched. Without the right to manage the company everything is read-only.
 */
export class QuorviaPanelEmpresa extends LitElement {
  static readonly codigoRuta = 'org_empresa';
  static override properties = {
    empresa: { state: true },
    configuracion: { state: true },
  };

  static override styles = [
    estilosPanelEdicion,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 30%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 50rem;
      }
      kelo-input_text,
      kelo-input_textarea,
      kelo-select {
        min-width: 0;
      }
      .interruptor,
      .logo {
        display: flex;
        align-items: center;
        gap: 0.375rem;
      }
      .logo {
        flex-wrap: wrap;
        gap: 0.5rem;
      }
      yq-panel_logo {
        flex: 0 0 auto;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  protected empresa = empresaDelStore();
  protected configuracion = configuracionDelStore();
  /** The versions the form was filled with: what the pending edits are measured against. */
  private base = { empresa: this.empresa, configuracion: this.configuracion };
  private dejarDeObservar: (() => void)[] = [];
  private readonly alCerrarVentana = preguntarAlCerrar(this);

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelEmpresa());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_empresa, '1rem');
  }

  getTitle(): string {
    return translate('EMPRESA');
  }

  getDefaultSize(): KeloSize {
    return { width: '50rem', height: '32rem' };
  }

  getMinSize(): KeloSize {
    return { width: '30rem', height: '24rem' };
  }

  getMaxSize(): undefined {
    return undefined;
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_EMPRESA);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
    this.dejarDeObservar = [
      observarCambiosStore(selectEmpresa, () => this.refrescarEmpresa()),
      observarCambiosStore(selectConfiguracionOrganizacion, () => this.refrescarConfiguracion()),
    ];
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
    for (const dejar of this.dejarDeObservar) dejar();
    this.dejarDeObservar = [];
  }

  private refrescarEmpresa(): void {
    const nueva = empresaDelStore();
    this.empresa = new Empresa(fusionEnCaliente(this.empresa.obj(), this.base.empresa.obj(), nueva.obj()));
    this.base = { ...this.base, empresa: nueva };
  }

  private refrescarConfiguracion(): void {
    const nueva = configuracionDelStore();
    this.configuracion = new ConfiguracionOrganizacion(
      fusionEnCaliente(this.configuracion.obj(), this.base.configuracion.obj(), nueva.obj()),
    );
    this.base = { ...this.base, configuracion: nueva };
  }

  // ---- pending edits and saving ----

  private configuracionCambiada(): boolean {
    const { configuracion } = this;
    const guardada = configuracionDelStore();
    return (
      configuracion.habilitarAusencias !== guardada.habilitarAusencias ||
      configuracion.politicaSegundoFactor !== guardada.politicaSegundoFactor
    );
  }

  existenCambios(): boolean {
    return !KeloObject.deepEqual(this.empresa.obj(), empresaDelStore().obj()) || this.configuracionCambiada();
  }

  hasPendingEdits(): boolean {
    return this.puedeModificar() && this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return this.puedeModificar() ? guardarCambiosPreguntando(this) : Promise.resolve(true);
  }

  async guardar(): Promise<boolean> {
    if (!this.puedeModificar()) return !this.existenCambios();
    const empresa = new Empresa(this.empresa);
    empresa.nombre = empresa.nombre.trim();
    if (!empresa.nombre) {
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
        this.owner,
      );
      this.renderRoot.querySelector<HTMLElement>('#nombre')?.focus();
      return false;
    }
    empresa.moneda = empresa.moneda.trim() || MONEDA_POR_DEFECTO;
    const boton = this.renderRoot.querySelector('#btnGuardar');
    try {
      if ((await ServicioCore.setEmpresa(empresa.obj(), this.owner, true)) !== true) {
        KeloResult.showWest(false, boton);
        return false;
      }
      store.dispatch(coreSlice.actions.setEmpresa(empresa.obj()));
      if (this.configuracionCambiada()) {
        const configuracion = new ConfiguracionOrganizacion({
          ...configuracionDelStore().obj(),
          habilitarAusencias: this.configuracion.habilitarAusencias,
          politicaSegundoFactor: this.configuracion.politicaSegundoFactor,
        });
        const guardada = await ServicioOrganizacion.setConfiguracionOrganizacion(
          configuracion,
          this.owner,
          true,
        );
        if (!guardada) {
          KeloResult.showWest(false, boton);
          return false;
        }
        store.dispatch(organizacionSlice.actions.setConfiguracionOrganizacion(guardada));
      }
    } catch (error) {
      KeloResult.showWest(false, boton);
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return false;
    }
    this.empresa = empresaDelStore();
    this.configuracion = configuracionDelStore();
    this.base = { empresa: this.empresa, configuracion: this.configuracion };
    KeloResult.showWest(true, boton);
    notificarDatosCambiados(this, { accion: 'set', id: empresa.idEmpresa });
    return true;
  }

  deshacer(): void {
    if (!this.puedeModificar()) return;
    this.empresa = empresaDelStore();
    this.configuracion = configuracionDelStore();
    this.base = { empresa: this.empresa, configuracion: this.configuracion };
  }

  // The company is neither created nor deleted here.
  nuevo(): Promise<void> {
    return Promise.resolve();
  }

  eliminar(): Promise<boolean> {
    return Promise.resolve(false);
  }

  // ---- drawing ----

  private ponerEmpresa<C extends keyof Empresa>(campo: C, valor: Empresa[C]): void {
    const copia = new Empresa(this.empresa);
    copia[campo] = valor;
    this.empresa = copia;
  }

  private ponerConfiguracion<C extends keyof ConfiguracionOrganizacion>(
    campo: C,
    valor: ConfiguracionOrganizacion[C],
  ): void {
    const copia = new ConfiguracionOrganizacion(this.configuracion);
    copia[campo] = valor;
    this.configuracion = copia;
  }

  /** The picker starts on the zone in the form; closing it without confirming changes nothing. */
  private async elegirZonaHoraria(): Promise<void> {
    if (!this.puedeModificar()) return;
    const { QuorviaPanelSeleccionZonaHoraria } = await import('./QuorviaPanelSeleccionZonaHoraria');
    const zona = await QuorviaPanelSeleccionZonaHoraria.show(this.empresa.zonaHoraria, this.owner);
    if (zona !== undefined) this.ponerEmpresa('zonaHoraria', zona);
  }

  /** A chosen image goes up when it is of a kind and size the server takes; the logo is read again either way. */
  private async subirLogo(archivo: File): Promise<void> {
    if (!this.puedeModificar()) return;
    const aviso = !esImagenLogo(archivo)
      ? translate('SELECCIONE_UN_ARCHIVO_CON_FORMATO_JPG_PNG_GIF_O_BMP')
      : archivo.size > MAXIMO_LOGO
        ? translate('EL_TAMANO_MAXIMO_PERMITIDO_ES_DE_X', TEXTO_MAXIMO_LOGO)
        : undefined;
    if (aviso) {
      await getMessageBox().showWarning(translate('LOGOTIPO'), aviso, this.owner);
      return;
    }
    await ServicioCore.subirLogo(archivo, undefined, true).catch((error: unknown) =>
      console.warn('No se ha podido subir el logo:', error),
    );
    store.dispatch(coreSlice.actions.refreshLogo());
  }

  private async borrarLogo(): Promise<void> {
    if (!this.puedeModificar()) return;
    await ServicioCore.delLogo(undefined, true).catch((error: unknown) =>
      console.warn('No se ha podido eliminar el logo:', error),
    );
    store.dispatch(coreSlice.actions.refreshLogo());
  }

  private renderLogo(soloLectura: boolean): TemplateResult {
    return html`<label for="logo">${translate('LOGOTIPO')}</label>
      <span class="logo">
        <yq-panel_logo id="logo" solo-logo></yq-panel_logo>
        <kelo-button
          id="btnSubirLogo"
          ?disabled=${soloLectura}
          @click=${() => this.renderRoot.querySelector<HTMLInputElement>('#archivoLogo')?.click()}
          >${translate('SUBIR_ARCHIVO')}...</kelo-button
        >
        <kelo-button id="btnBorrarLogo" ?disabled=${soloLectura} @click=${() => void this.borrarLogo()}
          >${translate('ELIMINAR')}</kelo-button
        >
        <input
          id="archivoLogo"
          type="file"
          hidden
          accept=${TIPOS_LOGO.join(',')}
          @change=${(e: Event) => {
            const entrada = e.currentTarget as HTMLInputElement;
            const archivo = entrada.files?.[0];
            entrada.value = '';
            if (archivo) void this.subirLogo(archivo);
          }}
        />
      </span>`;
  }

  private renderTexto(c: (typeof TEXTOS)[number], soloLectura: boolean): TemplateResult {
    const alEscribir = (e: Event) => this.ponerEmpresa(c.campo, (e.currentTarget as KeloInputText).value);
    const etiqueta = html`<label for=${c.campo}>${translate(c.clave)}</label>`;
    return c.campo === 'descripcion'
      ? html`${etiqueta}<kelo-input_textarea
            id=${c.campo}
            rows="3"
            maxlength=${c.maximo}
            ?disabled=${soloLectura}
            .value=${this.empresa[c.campo]}
            @input=${alEscribir}
          ></kelo-input_textarea>`
      : html`${etiqueta}<kelo-input_text
            id=${c.campo}
            maxlength=${c.maximo}
            placeholder=${c.campo === 'moneda' ? MONEDA_POR_DEFECTO : ''}
            ?disabled=${soloLectura}
            .value=${this.empresa[c.campo]}
            @input=${alEscribir}
          ></kelo-input_text>`;
  }

  private renderInterruptor(
    id: string,
    clave: string,
    activo: boolean,
    texto: string,
    soloLectura: boolean,
    poner: (activo: boolean) => void,
  ): TemplateResult {
    return html`<label for=${id}>${translate(clave)}</label>
      <span class="interruptor"
        ><kelo-switch
          id=${id}
          ?disabled=${soloLectura}
          .checked=${activo}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => poner(e.detail.checked)}
        ></kelo-switch
        >${texto}</span
      >`;
  }

  protected override render(): TemplateResult {
    const soloLectura = !this.puedeModificar();
    const { empresa, configuracion } = this;
    return html`${barraEdicion(this, { altaYBaja: false, escritura: !soloLectura })}
      <div class="campos">
        ${TEXTOS.map((c) => this.renderTexto(c, soloLectura))}
        <label for="husoHorario">${translate('HUSO_HORARIO')}</label>
        <span
          ><kelo-button
            id="husoHorario"
            ?disabled=${soloLectura}
            @click=${() => void this.elegirZonaHoraria()}
            >${textoHusoHorario(empresa.zonaHoraria)}</kelo-button
          ></span
        >
        ${this.renderInterruptor(
          'ajustarHorarioVerano',
          'AJUSTAR_HORARIO_VERANO',
          empresa.ajustarHorarioVerano,
          '',
          soloLectura,
          (v) => this.ponerEmpresa('ajustarHorarioVerano', v),
        )}
        ${this.renderInterruptor(
          'habilitarAusencias',
          'AUSENCIAS',
          configuracion.habilitarAusencias,
          translate(configuracion.habilitarAusencias ? 'HABILITADO' : 'DESHABILITADO'),
          soloLectura,
          (v) => this.ponerConfiguracion('habilitarAusencias', v),
        )}
        <label for="politicaSegundoFactor">${translate('VERIFICACION_EN_DOS_PASOS')}</label>
        <kelo-select
          id="politicaSegundoFactor"
          ?disabled=${soloLectura}
          .data=${POLITICAS.map((p) => ({ value: p.value, name: translate(p.clave) }))}
          @kelo-change=${(e: Event) =>
            this.ponerConfiguracion(
              'politicaSegundoFactor',
              (e.currentTarget as KeloSelect).getValue() as PoliticaSegundoFactor,
            )}
        ></kelo-select>
        ${this.renderLogo(soloLectura)}
      </div>`;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const select = this.renderRoot.querySelector<KeloSelect>('#politicaSegundoFactor');
    const politica = this.configuracion.politicaSegundoFactor;
    if (select && select.getValue() !== politica) select.setValue(politica, true);
  }
}

defineElement('quorvia-panel_empresa', QuorviaPanelEmpresa);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_empresa': QuorviaPanelEmpresa;
  }
}
