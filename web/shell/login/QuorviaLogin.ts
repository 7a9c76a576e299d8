import { html, LitElement, nothing, type PropertyValues } from 'lit';
import { live } from 'lit/directives/live.js';
import { Entorno, InfoServidorApp } from '../../boot/InfoServidor';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloString } from '../../kelo/util/KeloString';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { despacharPreferencias, getEstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { ProveedorSSO, TipoSSO } from '../../server/acceso/InicioSesionUnico';
import { CodigoResultado } from '../../server/rest/CodigoResultado';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { estilosCampos } from './estilosCampos';
import { keloSwitchStyles } from '../../kelo/theme/keloSwitchStyles';
import { estilosLogin } from './estilosLogin';
import { InicioSSO } from '../../server/login/InicioSSO';
import { guardarRecordarme } from '../../server/login/recordarme';
import { restauracionAlIniciar } from '../../server/login/restaurarAlIniciar';
import { SegundoFactorUtil } from '../../server/login/SegundoFactorUtil';
import { textoError } from '../../server/login/textoError';
import { ServicioAuth } from '../../server/login/ServicioAuth';
import { defineElement } from '../../kelo/element/defineElement';
import { trasPintar } from '../../kelo/element/trasPintar';

export type PasoLogin = 'login_0' | 'login_1' | 'login_2';

/** Dispatched (bubbling, across shadow roots) once a sign-in succeeded: the start sequence goes on. */
export const EVENTO_SESION_INICIADA = 'quorvia-sesion_iniciada';

type Campo = 'email' | 'clave' | 'codigo';

/**
 * The code of the selects' lists, fetched once the card has been painted so that it is not part of the
 * script the engine takes before the first paint; until it arrives the selects are the engine's own.
 */
const cargarListasTrasPintar = (): Promise<unknown> =>
  trasPintar()
    .then(() => import('../desplegable/QuorviaDesplegable'))
    .catch((error: unknown) => console.warn('No se pudieron cargar las listas desplegables:', error));

const PROVEEDORES: readonly [ProveedorSSO, string][] = [
  [ProveedorSSO.GOOGLE, 'INICIAR_SESION_CON_GOOGLE'],
  [ProveedorSSO.AZURE, 'INICIAR_SESION_CON_MS_365'],
  [ProveedorSSO.APPLE, 'INICIAR_SESION_CON_APPLE'],
];

const ENLACES: readonly [string, string][] = [
  ['MAS_INFORMACION', 'URL_QV_QUE_HACE'],
  ['AYUDA', 'URL_QV_AYUDA'],
  ['CONTACTENOS', 'URL_QV_CONTACTO'],
];

const URL_ABSOLUTA = /^https?:\/\//i;

const fallo = (error: unknown) => `${translate('IMPOSIBLE_INICIAR_SESION')}\n${textoError(error)}`;

/**
 * The login page: e-mail, then password, then (when the server asks) the second-factor code; single
 * sign-on with an outside provider; the restore of a remembered session at the start; support mode, the
 * server environment, the language and the country. A check of what was typed warns "IMPOSIBLE_CONTINUAR",
 * a failed sign-in "ATENCION", each in a message box, after which the box concerned takes the focus.
 * The password is kept only from the password step until the sign-in succeeds, the user goes back, or a
 * failure outside the code step.
 */
export class QuorviaLogin extends LitElement {
  static override properties = {
    paso: { state: true },
    emailLogin: { state: true },
    emailSoporte: { state: true },
    rememberMe: { state: true },
    validandoCodigo: { state: true },
    mostrarEntorno: { state: true },
    iniciando: { state: true },
    emailEscrito: { state: true },
    idioma: { state: true },
    pais: { state: true },
  };

  static override styles = [keloSwitchStyles, estilosCampos, estilosLogin];

  paso: PasoLogin = 'login_0';
  /** The e-mail accepted by the last Next. */
  emailLogin = '';
  /** The customer's e-mail in support mode, empty otherwise. */
  emailSoporte = '';
  /** The password, kept between the password step and the code step. */
  clave = '';
  rememberMe = true;
  /** A sign-in is under way: nothing else is sent until it ends. */
  validandoCodigo = false;
  mostrarEntorno = false;
  private iniciando = true;
  private emailEscrito = '';
  private idioma = '';
  private pais = '';
  private ssoEnCurso = false;
  /** A warning is open: keys and a completed code send nothing until it is answered. */
  private avisando = false;

  private readonly alPulsarTecla = (evento: KeyboardEvent) => this.onTecla(evento);

  override connectedCallback(): void {
    super.connectedCallback();
    globalThis.addEventListener('keydown', this.alPulsarTecla);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    globalThis.removeEventListener('keydown', this.alPulsarTecla);
  }

  protected override async firstUpdated(cambios: PropertyValues): Promise<void> {
    super.firstUpdated(cambios);
    this.mostrarEntorno = InfoServidorApp.getEntorno() !== Entorno.PRODUCCION;
    const listas = cargarListasTrasPintar();
    const locale = LogicaPreferencias.getLocaleInicioSesion();
    // A restored session leaves the page blank until the start sequence replaces it: the boxes never
    // flash up while the session is activated. Asking for the password again takes a new page.
    if (await restauracionAlIniciar.intentar(locale)) {
      this.sesionIniciada();
      return;
    }
    despacharPreferencias('setLocale', locale);
    const [idioma = '', pais = ''] = locale.split(/[_-]/);
    this.idioma = idioma.toLowerCase();
    this.pais = pais.toUpperCase();
    await listas;
    this.iniciando = false;
    await this.enfocar('email');
  }

  // ---- steps ----

  async onSiguienteLogin(): Promise<void> {
    const email = this.emailEscrito.trim();
    if (!email) return this.noContinuar('ES_NECESARIO_INDICAR_UN_EMAIL', 'email');
    if (!KeloString.isValidEmail(email))
      return this.noContinuar('EL_EMAIL_INDICADO_NO_TIENE_UN_FORMATO_CORRECTO_', 'email');
    this.emailLogin = this.emailEscrito = email;
    await this.irAPaso('login_1');
  }

  /** Back to the e-mail step: the kept password is forgotten. */
  async volverAlEmail(): Promise<void> {
    this.clave = '';
    await this.irAPaso('login_0');
  }

  async onLogin(): Promise<void> {
    if (this.validandoCodigo || this.avisando) return;
    const enCodigo = this.paso === 'login_2';
    const clave = enCodigo ? this.clave : (this.caja('clave')?.value ?? '');
    const codigo = enCodigo ? (this.caja('codigo')?.value ?? '') : undefined;
    if (enCodigo && !codigo?.trim())
      return this.noContinuar('ES_NECESARIO_INDICAR_EL_CODIGO_DE_VERIFICACION', 'codigo');
    if (!clave.trim()) return this.noContinuar('ES_NECESARIO_INDICAR_LA_CONTRASENA', 'clave');
    this.validandoCodigo = true;
    try {
      if (this.emailSoporte) await this.apuntarAlServidorDelCliente();
      this.clave = clave;
      const respuesta = await ServicioAuth.identificarse(
        this.emailLogin,
        clave,
        this.localeSeleccionado(),
        this.rememberMe,
        this.emailSoporte,
        codigo,
      );
      if (!respuesta) throw this.credencialesIncorrectas();
      if (!this.emailSoporte) ServicioAuth.setUltimoEmail(this.emailLogin);
      InfoServidorApp.setUrlBase(respuesta.uri);
      await guardarRecordarme(respuesta);
      this.olvidarClave();
      this.sesionIniciada();
    } catch (error) {
      await this.falloDeLogin(error, enCodigo);
    } finally {
      this.validandoCodigo = false;
    }
  }

  async onOlvidoPassword(): Promise<void> {
    const caja = getMessageBox();
    const titulo = translate('CAMBIO_DE_CLAVE');
    const pregunta = `${translate('_ESTA_SEGURO_DE_QUERER_REINICIAR_SU_CLAVE_')}\n${translate('SE_LE_ENVIARA_UNA_SOLICITUD_DE_CONFIRMACION_A_SU_EMAIL')}`;
    if (
      (await caja.showQuestionYesNo(titulo, pregunta, undefined, undefined, true)) !== KeloMessageResult.YES
    )
      return;
    const resultado = await ServicioAuth.reiniciarClave(this.emailLogin, this.localeSeleccionado());
    if (resultado.ok()) {
      await caja.showInfo(
        titulo,
        `${translateSentence('REINICIO_DE_CLAVE_SOLICITADO')}\n${translateSentence('REVISE_SU_CORREO')}`,
      );
    } else {
      await caja.showWarning(
        titulo,
        `${translateSentence('IMPOSIBLE_REINICIAR_LA_CLAVE')}\n${textoError(resultado)}`,
      );
    }
  }

  /** Opens the provider's page in the system's browser; the end of the sign-on comes back as a link. */
  async onSsoClick(proveedor: ProveedorSSO): Promise<void> {
    if (this.ssoEnCurso) return;
    this.ssoEnCurso = true;
    try {
      const respuesta = await ServicioAuth.identificarseSSO(
        TipoSSO.OAUTH2,
        proveedor,
        this.emailLogin,
        this.localeSeleccionado(),
        this.rememberMe,
      );
      const url = (respuesta ?? '').trim();
      if (!URL_ABSOLUTA.test(url)) throw new Error(url || 'URL SSO vacía');
      InicioSSO.iniciar();
      try {
        await getPlatform().urlOpener.openUrl({ url, target: 'external' });
      } catch (error) {
        InicioSSO.cancelar();
        throw error;
      }
    } catch (error) {
      await this.avisar('ATENCION', fallo(error));
    } finally {
      this.ssoEnCurso = false;
    }
  }

  /** Support mode: the typed e-mail is the customer's; the staff member signs in with their own account. */
  async activarModoSoporte(): Promise<void> {
    const cliente = this.emailEscrito.trim();
    if (cliente && !KeloString.isValidEmail(cliente))
      return this.noContinuar('EL_EMAIL_INDICADO_NO_TIENE_UN_FORMATO_CORRECTO_', 'email');
    this.emailSoporte = cliente;
    this.emailEscrito = ServicioAuth.getUltimoEmail();
    await this.enfocar('email');
  }

  private async apuntarAlServidorDelCliente(): Promise<void> {
    const servidor = await ServicioAuth.getServidorDeUsuario(this.emailSoporte);
    if (!servidor) throw this.credencialesIncorrectas();
    InfoServidorApp.setUrlBase(servidor);
  }

  private credencialesIncorrectas(): ResultadoRest {
    return new ResultadoRest().set(
      CodigoResultado.ERROR,
      translate('EL_NOMBRE_DE_USUARIO_Y_O_LA_CONTRASENIA_SON_INCORRECTOS'),
    );
  }

  private async falloDeLogin(error: unknown, enCodigo: boolean): Promise<void> {
    if (error instanceof ResultadoRest && error.codigo === CodigoResultado.ERROR_SEGUNDO_FACTOR) {
      if (!enCodigo) {
        await this.irAPaso('login_2');
        return;
      }
      const caja = this.caja('codigo');
      if (caja) caja.value = '';
      await this.avisar('ATENCION', fallo(error), 'codigo');
      return;
    }
    if (!enCodigo) this.olvidarClave();
    await this.avisar('ATENCION', fallo(error), enCodigo ? 'codigo' : 'clave');
  }

  /** Forgets the password: the kept copy and what the box still holds. */
  private olvidarClave(): void {
    this.clave = '';
    const caja = this.caja('clave');
    if (caja) caja.value = '';
  }

  private sesionIniciada(): void {
    this.dispatchEvent(new CustomEvent(EVENTO_SESION_INICIADA, { bubbles: true, composed: true }));
  }

  private async irAPaso(paso: PasoLogin): Promise<void> {
    this.paso = paso;
    await this.enfocar(paso === 'login_0' ? 'email' : paso === 'login_1' ? 'clave' : 'codigo');
  }

  /** What was typed does not let the sign-in go on. */
  private noContinuar(clave: string, campo: Campo): Promise<void> {
    return this.avisar('IMPOSIBLE_CONTINUAR', translate(clave), campo);
  }

  /** A warning in a message box; once it is answered the box concerned takes the focus. */
  private async avisar(titulo: string, texto: string, campo?: Campo): Promise<void> {
    this.avisando = true;
    try {
      await getMessageBox().showWarning(translate(titulo), texto);
    } finally {
      this.avisando = false;
    }
    if (campo) await this.enfocar(campo);
  }

  private async enfocar(campo: Campo): Promise<void> {
    await this.updateComplete;
    this.caja(campo)?.focus();
  }

  private caja(campo: Campo): HTMLInputElement | null {
    return this.renderRoot.querySelector<HTMLInputElement>(`#${campo}`);
  }

  // ---- keyboard ----

  private onTecla(evento: KeyboardEvent): void {
    const origen = evento.composedPath()[0];
    if (evento.ctrlKey && evento.altKey && !evento.shiftKey) {
      if (evento.code === 'KeyS') {
        evento.preventDefault();
        this.mostrarEntorno = !this.mostrarEntorno;
        return;
      }
      if (evento.key === 'Enter') {
        evento.preventDefault();
        if (this.paso === 'login_0' && !this.iniciando) void this.activarModoSoporte();
        return;
      }
    }
    if (evento.key === 'Enter' && !evento.isComposing) {
      if (this.avisando) return;
      if (origen === this.caja('email')) {
        evento.preventDefault();
        void this.onSiguienteLogin();
      } else if (origen === this.caja('clave') || origen === this.caja('codigo')) {
        evento.preventDefault();
        void this.onLogin();
      }
    } else if (evento.key === 'Tab' && origen === this.caja('email')) {
      this.completarEmail(evento);
    }
  }

  /** Tab completes the e-mail from the remembered ones; Ctrl+Tab walks them. */
  private completarEmail(evento: KeyboardEvent): void {
    if (evento.shiftKey || evento.altKey || getPlatform().info.type !== 'desktop') return;
    const caja = this.caja('email');
    if (!caja) return;
    const propuesto = ServicioAuth.proponerEmail(caja.value.trim(), evento.ctrlKey);
    if (!propuesto || propuesto === caja.value) return;
    evento.preventDefault();
    this.emailEscrito = caja.value = propuesto;
    caja.setSelectionRange(propuesto.length, propuesto.length);
  }

  // ---- language, country and environment ----

  private localeSeleccionado(): string {
    return `${this.idioma}_${this.pais}`;
  }

  private async onCambioIdioma(idioma: string): Promise<void> {
    this.idioma = idioma;
    const carga = LogicaPreferencias.setQuorviaLanguage(idioma);
    const paises = LogicaPreferencias.getLenguageCountrys(idioma);
    await this.onCambioPais(
      paises.length === 1 ? paises[0] : (LogicaPreferencias.defaultCountryByLanguage[idioma] ?? ''),
    );
    await carga;
    this.requestUpdate();
  }

  private async onCambioPais(pais: string): Promise<void> {
    this.pais = pais;
    const locale = this.localeSeleccionado();
    const { idioma: idiomaGuardado, pais: paisGuardado } = getEstadoPreferencias().locale;
    if (locale.length > 3 && locale !== `${idiomaGuardado}_${paisGuardado}`) {
      despacharPreferencias('setLocale', locale);
      LogicaPreferencias.guardarLocaleInicioSesion(locale);
      await LogicaPreferencias.aplicarPreferencias();
    }
    this.requestUpdate();
  }

  private abrirEnlace(clave: string): void {
    getPlatform()
      .urlOpener.openUrl({ url: translate(clave), target: 'external' })
      .catch((error: unknown) => console.error('No se pudo abrir el enlace:', error));
  }

  // ---- rendering ----

  protected override render() {
    return html`<div class="tarjeta" aria-busy=${this.iniciando || this.validandoCodigo}>
      <header>
        <span class="icono">${iconosInicio.icots_quorvia_login}</span>
        <div>
          <h1>Quorvia</h1>
          <p class="eslogan">${translate('HAZ_QUE_TU_TIEMPO_CUENTE')}</p>
        </div>
      </header>
      ${this.mostrarEntorno ? this.renderEntorno() : nothing}
      ${this.iniciando ? this.renderComprobando() : this.renderPaso()}
      ${this.iniciando || this.paso !== 'login_0' ? nothing : this.renderIdiomaYPais()}
      <nav>
        ${ENLACES.map(
          ([texto, url]) =>
            html`<button class="enlace" type="button" @click=${() => this.abrirEnlace(url)}>
              ${translate(texto)}
            </button>`,
        )}
      </nav>
    </div>`;
  }

  /** While the remembered login is looked for and tried: the vault takes a moment to open. */
  private renderComprobando() {
    return html`<div class="comprobando" role="status">
      <span class="barra" aria-hidden="true"></span>
      <span>${translate('CHECKING')}</span>
    </div>`;
  }

  private renderPaso() {
    if (this.paso === 'login_1') return this.renderClave();
    if (this.paso === 'login_2') return this.renderCodigo();
    return this.renderEmail();
  }

  private renderCaja(campo: Campo, atributos: { tipo: string; autocompletar: string; marca?: string }) {
    return html`<div class="campo">
      <input
        id=${campo}
        type=${atributos.tipo}
        autocomplete=${atributos.autocompletar}
        placeholder=${atributos.marca ?? nothing}
        spellcheck="false"
      />
    </div>`;
  }

  private renderEmail() {
    return html`<div class="paso" data-paso="login_0">
      ${this.emailSoporte ? html`<span class="soporte" title="${this.emailSoporte}">${this.emailSoporte}</span>` : nothing}
      <div class="campo">
        <input
          id="email"
          type="text"
          inputmode="email"
          autocomplete="username"
          spellcheck="false"
          placeholder=${translate('EMAIL')}
          .value=${live(this.emailEscrito)}
          @input=${(e: Event) => (this.emailEscrito = (e.target as HTMLInputElement).value)}
        />
      </div>
      <kelo-button class="confirm" id="siguiente" @click=${() => this.onSiguienteLogin()}>
        ${translate('SIGUIENTE')}
      </kelo-button>
      <div class="sso">
        ${PROVEEDORES.map(
          ([proveedor, texto]) =>
            html`<kelo-button data-proveedor=${proveedor} @click=${() => this.onSsoClick(proveedor)}>
              ${translate(texto)}
            </kelo-button>`,
        )}
      </div>
      <label class="kelo-switch-label recordar">
        <input
          class="kelo-switch"
          id="recordar"
          type="checkbox"
          role="switch"
          .checked=${live(this.rememberMe)}
          @change=${(e: Event) => (this.rememberMe = (e.target as HTMLInputElement).checked)}
        />
        ${translate('MANTENER_SESION_INICIADA_EN_ESTE_DISPOSITIVO')}
      </label>
    </div>`;
  }

  private renderVolver() {
    return html`<button
      class="email"
      id="volver"
      type="button"
      title=${this.emailLogin}
      @click=${() => this.volverAlEmail()}
    >
      ${this.emailLogin}
    </button>`;
  }

  private renderClave() {
    return html`<div class="paso" data-paso="login_1">
      ${this.renderVolver()}
      ${this.renderCaja('clave', { tipo: 'password', autocompletar: 'current-password', marca: translate('CLAVE') })}
      <kelo-button
        class="confirm"
        id="iniciar"
        ?disabled=${this.validandoCodigo}
        @click=${() => this.onLogin()}
      >
        ${translate('INICIAR_SESION')}
      </kelo-button>
      <button class="enlace" id="olvido" type="button" @click=${() => this.onOlvidoPassword()}>
        ${translate('HE_OLVIDADO_MI_CLAVE')}
      </button>
    </div>`;
  }

  private renderCodigo() {
    return html`<div class="paso" data-paso="login_2">
      ${this.renderVolver()}
      <h2>${translate('VERIFICACION_EN_DOS_PASOS')}</h2>
      <p>${translate('INFO_CODIGO_SEGUNDO_FACTOR')}</p>
      <div
        @input=${(e: Event) => {
          const texto = (e.target as HTMLInputElement).value;
          if (!this.validandoCodigo && !this.avisando && SegundoFactorUtil.codigoValido(texto))
            void this.onLogin();
        }}
      >
        ${this.renderCaja('codigo', { tipo: 'text', autocompletar: 'one-time-code' })}
      </div>
      <kelo-button
        class="confirm"
        id="iniciar"
        ?disabled=${this.validandoCodigo}
        @click=${() => this.onLogin()}
      >
        ${translate('INICIAR_SESION')}
      </kelo-button>
    </div>`;
  }

  private renderEntorno() {
    const actual = InfoServidorApp.getEntorno();
    return html`<label class="fila">
      <span>${translate('ENTORNO')}</span>
      <quorvia-desplegable
        ><select
          id="entorno"
          @change=${(e: Event) => InfoServidorApp.setEntorno((e.target as HTMLSelectElement).value as Entorno)}
        >
          ${Object.values(Entorno).map(
            (entorno) =>
              html`<option value=${entorno} .selected=${entorno === actual}>${translate(entorno)}</option>`,
          )}
        </select></quorvia-desplegable
      >
    </label>`;
  }

  private renderIdiomaYPais() {
    return html`<div class="fila">
      <label>
        ${translate('IDIOMA')}
        <quorvia-desplegable
          ><select
            id="idioma"
            @change=${(e: Event) => this.onCambioIdioma((e.target as HTMLSelectElement).value)}
          >
            ${LogicaPreferencias.getQuorviaLanguages().map(({ codigo, nombre }) => {
              const valor = codigo.toLowerCase();
              return html`<option value=${valor} .selected=${valor === this.idioma}>${nombre}</option>`;
            })}
          </select></quorvia-desplegable
        >
      </label>
      <label>
        ${translate('PAIS')}
        <quorvia-desplegable
          ><select
            id="pais"
            @change=${(e: Event) => this.onCambioPais((e.target as HTMLSelectElement).value)}
          >
            ${LogicaPreferencias.getLenguageCountrys(this.idioma).map(
              (pais) =>
                html`<option value=${pais} .selected=${pais === this.pais}>
                  ${LogicaPreferencias.getCountryName(pais)}
                </option>`,
            )}
          </select></quorvia-desplegable
        >
      </label>
    </div>`;
  }
}

defineElement('quorvia-login', QuorviaLogin);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-login': QuorviaLogin;
  }
}
