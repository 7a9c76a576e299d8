import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import {
  selectModulos,
  selectPreferencias,
  selectPreferenciasLocale,
  selectUsuario,
} from '../../server/store/selectores';
import { live } from 'lit/directives/live.js';
import '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { KeloFormat, KeloWeekDay } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { PoliticaSegundoFactor } from '../../server/acceso/PoliticaSegundoFactor';
import { ServicioCore } from '../../server/core/ServicioCore';
import { YqNuevaClave } from '../login/YqNuevaClave';
import { YqSegundoFactor, type EstadoSegundoFactor } from '../login/YqSegundoFactor';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { enlacesSesion } from '../../server/sesion/EnlacesSesion';
import { store, type EstadoStore } from '../../server/store/store';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import type { EstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { guardarCambiosVentanas } from '../ventanas/guardarCambiosVentanas';
import { keloSwitchStyles } from '../../kelo/theme/keloSwitchStyles';
import { ObservadorStore } from './ObservadorStore';
import { recargarTrasGuardar } from './salirYRecargar';
import { VisibilidadAsistenteIA } from './VisibilidadAsistenteIA';
import '../desplegable/QuorviaDesplegable';
import './QuorviaSwitchArranqueConSesion';
import type { QuorviaSwitchArranqueConSesion } from './QuorviaSwitchArranqueConSesion';
import { defineElement } from '../../kelo/element/defineElement';

/** Theme ids and their labels, in the order offered. */
const TEMAS: Readonly<Record<string, string>> = {
  DEFAULT: 'CLARO',
  QUORVIA_CLASSIC: 'CLASICO',
  BRIGHT: 'VIVO',
  DARK: 'OSCURO',
};
/** Text sizes and their labels. */
const TAMANIOS: readonly [string, string][] = [
  ['8px', 'PEQUENO'],
  ['10px', 'MEDIO'],
  ['12px', 'POR_DEFECTO'],
  ['14px', 'GRANDE'],
  ['16px', 'MAS_GRANDE'],
  ['24px', 'MAXIMO'],
];
const TEMA_DEFECTO = 'QUORVIA_CLASSIC';
const TAMANIO_DEFECTO = '12px';

/** A feature pill: a text key, or a product name shown as it is. */
type Pill = { clave: string } | { nombre: string };

/** The modules shown as cards, in order, with their title key and the features they list. */
const MODULOS: readonly [Modulo, string, Partial<Record<Caracteristica, Pill>>][] = [
  [
    Modulo.PARTE_TIEMPOS,
    'PARTES_DE_TIEMPO',
    {
      PRESUPUESTOS: { clave: 'PRESUPUESTOS' },
      PAVEX_2008: { clave: 'AUDITORIA' },
      ICAC: { clave: 'ICAC' },
      JUSTIFICANTES: { clave: 'JUSTIFICANTES' },
    },
  ],
  [Modulo.NOTA_GASTOS, 'NOTAS_DE_GASTOS', {}],
  [Modulo.AUDITORIA, 'AUDITORIA', {}],
  [Modulo.IA, 'IA', {}],
  [Modulo.FICHAJE, 'FICHAJE', {}],
  [Modulo.API, 'API', {}],
  [
    Modulo.INFORMES_ESPECIALES,
    'INFORMES_ESPECIALES',
    {
      IE_LIFE: { nombre: 'Life' },
      IE_LIFE_V2: { nombre: 'Life v2' },
      IE_H2020: { nombre: 'H2020' },
      IE_H2020_HEUROPE: { nombre: 'H2020 / Horizon Europe' },
      IE_TIME_RECORDING_DECLARATION: { nombre: 'Time Recording' },
      IE_FP7: { nombre: 'FP7' },
    },
  ],
  [
    Modulo.FUNCIONALIDAD_EXTRA,
    'FUNCIONES_EXTRA',
    {
      FE_DELEGADOS_DEPARTAMENTO: { clave: 'DELEGADOS_DE_DEPARTAMENTO' },
      FE_CODIGO_CENTRO_COSTE_EXTENDIDO: { clave: 'CODIGOS_DE_CENTRO_DE_COSTE_EXTENDIDOS' },
    },
  ],
];

/** What the options read of the time-sheet configuration. */
interface ConfiguracionCliente {
  campoClienteObligatorio?: string;
  nombreCliente?: string;
}

const configuracionCliente = (estado: EstadoStore) =>
  (estado.tiempos.configuracionTiempos ?? {}) as ConfiguracionCliente;

/** The locale the options start from: the slice's, else the "language" cookie, else the browser's. */
function localeInicial(preferencias: EstadoPreferencias): string {
  const { idioma, pais } = preferencias.locale;
  const delSlice = idioma && pais ? `${idioma}_${pais}` : '';
  if (delSlice.length >= 3) return delSlice;
  return KeloCookie.get(LogicaPreferencias.COOKIE_LOCALE) ?? KeloFormat.getBrowserLocale();
}

/**
 * The user options: a panel that slides down over the principal panel with the preferences (language,
 * country, theme, text size and a subclass's own), the account (password, two-step verification) and
 * the modules of the company, its version and the reload. The option pages of the modules extend it
 * through its hooks and building blocks.
 */
export class QuorviaOpcionesUsuario extends LitElement {
  static override properties = {
    visible: { type: Boolean },
    version: {},
    ignorarEventos: { type: Boolean },
    estadoSegundoFactor: { attribute: false },
    idioma: { state: true },
    pais: { state: true },
    tema: { state: true },
    tamanio: { state: true },
  };

  static override styles = [
    keloSwitchStyles,
    css`
      :host {
        position: absolute;
        /* over the toolbar, and over the cover of its window, like the toolbar */
        z-index: 2;

        top: 0;
        left: 0;
        right: 0;
        box-sizing: border-box;
        max-width: 90rem;
        margin: 0 auto;
        padding: 1rem 1.5rem;
        color: var(--kelo-text);
        background: var(--kelo-windowBackground1, #fff);
        border-radius: 0 0 var(--kelo-windowBorderRadius, 0.5rem) var(--kelo-windowBorderRadius, 0.5rem);
        box-shadow: var(--kelo-floatingShadow);
        transform: translateY(-110%);
        opacity: 0.4;
        pointer-events: none;
        transition:
          transform 0.3s,
          opacity 0.3s;
      }
      :host([open]) {
        transform: none;
        opacity: 1;
        pointer-events: auto;
      }
      .columnas {
        display: grid;
        grid-template-columns: repeat(3, minmax(0, 1fr));
        gap: 1.5rem;
      }
      section {
        display: flex;
        flex-direction: column;
        gap: 0.75rem;
      }
      h3 {
        margin: 0;
        font-size: 1.1rem;
      }
      label.campo {
        display: flex;
        flex-direction: column;
        gap: 0.25rem;
      }
      .cuenta {
        align-items: flex-start;
      }
      .avatar {
        font-size: 3rem;
      }
      .dato {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem;
      }
      .etiqueta {
        color: var(--kelo-textSecondary);
      }
      .segundo-factor .titulo {
        display: inline-flex;
        align-items: center;
        gap: 0.375rem;
        flex-basis: 100%;
      }
      .segundo-factor.activo {
        color: var(--kelo-success, #16a34a);
      }
      .tarjetas {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
      }
      .tarjeta {
        padding: 0.5rem 0.75rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      }
      .pills {
        display: flex;
        flex-wrap: wrap;
        gap: 0.25rem;
        margin-top: 0.25rem;
      }
      .pill {
        padding: 0 0.5rem;
        font-size: 0.85rem;
        border-radius: 1rem;
        background: var(--kelo-selectedItemBackground);
      }
      footer {
        display: flex;
        align-items: center;
        gap: 0.5rem;
        margin-top: 1rem;
      }
      footer .espacio {
        flex: 1;
      }
    `,
  ];

  visible = false;
  version = '';
  /** True while the controls are being filled: their change events are not the user's. */
  ignorarEventos = true;
  estadoSegundoFactor: EstadoSegundoFactor | undefined;
  owner: KeloWindow | undefined;
  protected idioma = '';
  protected pais = '';
  protected tema = TEMA_DEFECTO;
  protected tamanio = TAMANIO_DEFECTO;
  private relleno = false;

  constructor() {
    super();
    new ObservadorStore(this, [(estado) => estado.preferencias], () =>
      this.alCambiarPreferencias(selectPreferencias(store.getState())),
    );
    new ObservadorStore(this, [(estado) => estado.tiempos.configuracionTiempos, (estado) => estado.sesion]);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.relleno) this.rellenar();
  }

  /** Slides the options down, with the start-at-login state and the two-step state read again. */
  async mostrar(): Promise<void> {
    this.visible = true;
    this.setAttribute('open', '');
    await this.updateComplete;
    const arranque = this.renderRoot.querySelector<QuorviaSwitchArranqueConSesion>(
      'quorvia-switch_arranque_con_sesion',
    );
    await Promise.all([arranque?.refrescar(), this.leerSegundoFactor()]);
  }

  ocultar(): void {
    this.visible = false;
    this.removeAttribute('open');
  }

  // Hooks of the option pages that extend the options.

  /** The subclass's own controls at the foot of the preferences column. */
  protected renderPreferenciasPanel(): TemplateResult | typeof nothing {
    return nothing;
  }

  /** Fills the subclass's own controls; called once, while events are ignored. */
  protected cargarPreferenciasPanel(): void {}

  /** Hears of every change of the `preferencias` slice after the filling. */
  protected alCambiarPreferencias(_preferencias: EstadoPreferencias): void {}

  // Building blocks for the option pages.

  protected renderPrimerDiaSemana(): TemplateResult {
    const domingo = selectPreferenciasLocale(store.getState()).primerDiaSemana === KeloWeekDay.SUNDAY;
    return html`<label class="campo"
      ><span class="etiqueta">${translate('PRIMER_DIA_DE_LA_SEMANA')}</span>
      <quorvia-desplegable
        ><select
          class="primer-dia"
          @change=${(e: Event) => this.alCambiarPrimerDia((e.target as HTMLSelectElement).value)}
        >
          <option value="LUNES" .selected=${live(!domingo)}>${translate('LUNES')}</option>
          <option value="DOMINGO" .selected=${live(domingo)}>${translate('DOMINGO')}</option>
        </select></quorvia-desplegable
      ></label
    >`;
  }

  /** The start-at-login switch; `callback` hears its "kelo-change". */
  protected renderArranqueConSesion(callback?: (evento: CustomEvent<{ checked: boolean }>) => void) {
    return html`<quorvia-switch_arranque_con_sesion
      .owner=${this.owner}
      @kelo-change=${(evento: CustomEvent<{ checked: boolean }>) => callback?.(evento)}
    ></quorvia-switch_arranque_con_sesion>`;
  }

  /**
   * The show-client switch, as the time-sheet configuration allows: the user's choice only while the
   * client field is optional, always on when it is mandatory, always off when it is disabled.
   */
  protected renderMostrarCliente(): TemplateResult {
    const estado = store.getState();
    const { campoClienteObligatorio, nombreCliente } = configuracionCliente(estado);
    const opcional = campoClienteObligatorio === 'OPCIONAL';
    const activo =
      campoClienteObligatorio === 'OBLIGATORIO' || (opcional && estado.preferencias.general.mostrar_cliente);
    const nombre = (nombreCliente?.trim() || translate('CLIENTE')).toLowerCase();
    return html`<label class="kelo-switch-label mostrar-cliente">
      <input
        class="kelo-switch"
        type="checkbox"
        role="switch"
        .checked=${live(activo)}
        ?disabled=${!opcional}
        @change=${(e: Event) => this.alCambiarMostrarCliente((e.target as HTMLInputElement).checked)}
      />
      <span>${translate('MOSTRAR_FILTRO_X', nombre)}</span>
    </label>`;
  }

  /** The switch of the floating AI assistant, offered only in a support session. */
  protected renderAsistenteIa(): TemplateResult | typeof nothing {
    if (!VisibilidadAsistenteIA.Disponible) return nothing;
    return html`<label class="kelo-switch-label asistente-ia">
      <input
        class="kelo-switch"
        type="checkbox"
        role="switch"
        .checked=${live(VisibilidadAsistenteIA.Activado)}
        @change=${(e: Event) => this.alCambiarAsistente((e.target as HTMLInputElement).checked)}
      />
      <span>${translate('MOSTRAR_ASISTENTE_IA')}</span>
    </label>`;
  }

  // Filling and changes.

  /** Fills the controls from the store, once; the store's changes re-render them afterwards. */
  private rellenar(): void {
    this.ignorarEventos = true;
    void ServicioCore.getVersionClienteServidor()
      .then((version) => (this.version = version))
      .catch((error: unknown) => console.warn('No se pudo leer la versión:', error));
    const preferencias = selectPreferencias(store.getState());
    const locale = localeInicial(preferencias);
    this.idioma = LogicaPreferencias.getLocaleLanguage(locale);
    this.pais = LogicaPreferencias.getLocaleCountry(locale);
    this.tema = preferencias.tema || TEMA_DEFECTO;
    this.tamanio = preferencias.tamanio || TAMANIO_DEFECTO;
    this.cargarPreferenciasPanel();
    this.relleno = true;
    this.ignorarEventos = false;
  }

  private async leerSegundoFactor(): Promise<void> {
    try {
      this.estadoSegundoFactor =
        (await ServicioCore.getEstadoSegundoFactor<EstadoSegundoFactor>(this.owner)) ?? undefined;
    } catch (error) {
      console.warn('No se pudo leer el estado de la verificación en dos pasos:', error);
    }
  }

  private alCambiarIdioma(idioma: string): void {
    if (this.ignorarEventos) return;
    this.idioma = idioma.toLowerCase();
    this.pais = '';
  }

  /**
   * A country completes the locale. A real change reloads the page into it, after the open windows have
   * saved or dropped their changes; a cancel there puts the selects back on the locale in use.
   */
  private async alCambiarPais(pais: string): Promise<void> {
    if (this.ignorarEventos || !pais) return;
    this.pais = pais;
    const { idioma: idiomaActual, pais: paisActual } = selectPreferenciasLocale(store.getState());
    const igual = this.idioma === idiomaActual.toLowerCase() && pais === paisActual.toUpperCase();
    if (!igual && !(await guardarCambiosVentanas(KeloCurrentDesktop.current))) {
      this.idioma = idiomaActual.toLowerCase();
      this.pais = paisActual.toUpperCase();
      return;
    }
    if (await LogicaPreferencias.cambiarLocale(`${this.idioma}_${pais}`, this.owner))
      enlacesSesion.recargarPagina();
  }

  private alCambiarTema(tema: string): void {
    if (this.ignorarEventos) return;
    this.tema = tema;
    LogicaPreferencias.cambiarTema(tema, this.owner);
  }

  private alCambiarTamanio(tamanio: string): void {
    if (this.ignorarEventos) return;
    this.tamanio = tamanio;
    LogicaPreferencias.cambiarTamanio(tamanio, this.owner);
  }

  private alCambiarPrimerDia(dia: string): void {
    if (this.ignorarEventos) return;
    const primerDia = dia === 'DOMINGO' ? KeloWeekDay.SUNDAY : KeloWeekDay.MONDAY;
    LogicaPreferencias.cambiarPrimerDiaSemana(primerDia, this.owner);
  }

  private alCambiarMostrarCliente(mostrar: boolean): void {
    if (this.ignorarEventos) return;
    LogicaPreferencias.cambiarMostrarCliente(mostrar, this.owner);
    // A refused change must not stay in the switch.
    this.requestUpdate();
  }

  private alCambiarAsistente(mostrar: boolean): void {
    if (this.ignorarEventos) return;
    VisibilidadAsistenteIA.cambiar(mostrar);
  }

  private cambiarClave(): void {
    const usuario = selectUsuario(store.getState());
    if (!usuario) return;
    this.ocultar();
    void YqNuevaClave.show(usuario.idPersonal, true, this.owner);
  }

  private async configurarSegundoFactor(): Promise<void> {
    this.ocultar();
    await YqSegundoFactor.show(this.owner);
    await this.leerSegundoFactor();
  }

  // Rendering.

  private opcion(valor: string, texto: string, elegido: string) {
    return html`<option value=${valor} .selected=${live(valor === elegido)}>${texto}</option>`;
  }

  private renderPreferencias() {
    const idiomas = LogicaPreferencias.getQuorviaLanguages();
    const paises = LogicaPreferencias.getLenguageCountrys(this.idioma);
    return html`<section class="preferencias">
      <h3>${translate('PREFERENCIAS')}</h3>
      <label class="campo"
        ><span class="etiqueta">${translate('IDIOMA')}</span>
        <quorvia-desplegable
          ><select
            class="idioma"
            @change=${(e: Event) => this.alCambiarIdioma((e.target as HTMLSelectElement).value)}
          >
            ${idiomas.map(({ codigo, nombre }) => this.opcion(codigo.toLowerCase(), nombre, this.idioma))}
          </select></quorvia-desplegable
        ></label
      >
      <label class="campo"
        ><span class="etiqueta">${translate('UBICACION')}</span>
        <quorvia-desplegable
          ><select
            class="pais"
            @change=${(e: Event) => void this.alCambiarPais((e.target as HTMLSelectElement).value)}
          >
            ${this.pais ? nothing : html`<option value="" selected disabled></option>`}
            ${paises.map((pais) => this.opcion(pais, LogicaPreferencias.getCountryName(pais), this.pais))}
          </select></quorvia-desplegable
        ></label
      >
      <label class="campo"
        ><span class="etiqueta">${translate('TEMA')}</span>
        <quorvia-desplegable
          ><select
            class="tema"
            @change=${(e: Event) => this.alCambiarTema((e.target as HTMLSelectElement).value)}
          >
            ${Object.entries(TEMAS).map(([tema, clave]) => this.opcion(tema, translate(clave), this.tema))}
          </select></quorvia-desplegable
        ></label
      >
      <label class="campo"
        ><span class="etiqueta">${translate('TAMANIO')}</span>
        <quorvia-desplegable
          ><select
            class="tamanio"
            @change=${(e: Event) => this.alCambiarTamanio((e.target as HTMLSelectElement).value)}
          >
            ${TAMANIOS.map(([tamanio, clave]) => this.opcion(tamanio, translate(clave), this.tamanio))}
          </select></quorvia-desplegable
        ></label
      >
      ${this.renderPreferenciasPanel()}
    </section>`;
  }

  private renderSegundoFactor() {
    const estado = this.estadoSegundoFactor;
    if (!estado || estado.politica === PoliticaSegundoFactor.DESACTIVADO) return nothing;
    return html`<div class="dato segundo-factor ${estado.activo ? 'activo' : ''}">
      <span class="titulo"
        ><span class="icono">${IconosApp.icots_segundoFactor}</span
        ><span class="etiqueta">${translate('VERIFICACION_EN_DOS_PASOS')}</span></span
      >
      <span>${translate(estado.activo ? 'ACTIVADA' : 'DESACTIVADA')}</span>
      <kelo-button class="configurar" @click=${() => void this.configurarSegundoFactor()}
        >${translate('CONFIGURAR')}</kelo-button
      >
    </div>`;
  }

  private renderCuenta() {
    const estado = store.getState();
    const usuario = estado.sesion.usuario;
    const empresa = (estado.core.empresa as { nombre?: string } | null | undefined)?.nombre ?? '';
    return html`<section class="cuenta">
      <span class="avatar">${AbsLogicaCore.getIconoUsuario(usuario, '3rem')}</span>
      <strong class="empresa">${empresa}</strong>
      <div class="dato">
        <span class="etiqueta">${translate('USUARIO')}</span>
        <span class="usuario">${AbsLogicaCore.getNombreNatural(usuario)}</span>
      </div>
      <div class="dato">
        <span class="etiqueta">${translate('CLAVE')}</span>
        <kelo-button class="cambiar-clave" @click=${() => this.cambiarClave()}
          >${translate('CAMBIAR_CLAVE')}</kelo-button
        >
      </div>
      ${this.renderSegundoFactor()}
    </section>`;
  }

  private renderModulos() {
    const activos = selectModulos(store.getState());
    const tarjetas = MODULOS.flatMap(([modulo, titulo, pills]) => {
      const entrada = activos.find((m) => m.tipoModulo === modulo);
      if (!entrada) return [];
      const suyas = Object.entries(pills).filter(([c]) =>
        entrada.caracteristicas?.includes(c as Caracteristica),
      );
      return [
        html`<div class="tarjeta" data-modulo=${modulo}>
          <strong>${translate(titulo)}</strong>
          ${
            suyas.length
              ? html`<div class="pills">
                  ${suyas.map(
                    ([, pill]) =>
                      html`<span class="pill"
                        >${'clave' in pill ? translate(pill.clave) : pill.nombre}</span
                      >`,
                  )}
                </div>`
              : nothing
          }
        </div>`,
      ];
    });
    return html`<section class="modulos">
      <h3>${translate('MODULOS')}</h3>
      <div class="tarjetas">${tarjetas}</div>
    </section>`;
  }

  protected override render() {
    return html`<div class="columnas">
        ${this.renderPreferencias()} ${this.renderCuenta()} ${this.renderModulos()}
      </div>
      <footer>
        <span class="etiqueta">${translate('VERSION')}</span>
        <span class="version">${this.version}</span>
        <span class="espacio"></span>
        <kelo-button class="actualizar" @click=${() => void recargarTrasGuardar()}
          >${translate('ACTUALIZAR')}</kelo-button
        >
        <kelo-button class="ocultar" @click=${() => this.ocultar()}>${translate('OCULTAR')}</kelo-button>
      </footer>`;
  }
}

defineElement('quorvia-opciones_usuario', QuorviaOpcionesUsuario);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_usuario': QuorviaOpcionesUsuario;
  }
}
