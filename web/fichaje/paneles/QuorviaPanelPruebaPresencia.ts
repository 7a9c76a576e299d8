import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_presencia } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { PruebaPresencia } from '../entidades/PruebaPresencia';
import { TipoPruebaPresencia, textoMetodoDeteccion } from '../entidades/TipoPruebaPresencia';
import { Geolocalizacion } from '../geolocalizacion/Geolocalizacion';
import { motivoRechazo, pruebaCambiada, pruebaResultado, TIPOS_EDITABLES } from '../LogicaPruebaPresencia';
import { MapasGoogle, type PosicionMapa } from '../mapas/MapasGoogle';
import { ServicioFichaje } from '../ServicioFichaje';

const logger = new KeloLogger('panel.fichaje.QuorviaPanelPruebaPresencia');
/** A dynamic-DNS name of the kind the box expects. */
const EJEMPLO_DOMINIO = 'mioficina.ddns.net';
const RADIO_BUSQUEDA = 30;
const LECTURA_POSICION = {
  timeoutMs: 15_000,
  enableHighAccuracy: true,
  maximumAgeMs: 0,
  precisionObjetivo: 10,
};

const latLng = (p: google.maps.LatLng | google.maps.LatLngLiteral | null | undefined) =>
  p
    ? typeof p.lat === 'function'
      ? { lat: p.lat(), lng: (p as google.maps.LatLng).lng() }
      : (p as PosicionMapa)
    : undefined;

/**
 * The editor of one presence check: a static network address, a dynamic-DNS name, or a GPS circle set
 * on a map by dragging its centre, by coordinates or by a postal address. Answers the check accepted.
 */
export class QuorviaPanelPruebaPresencia extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    prueba: { state: true },
  };

  static override styles = [
    keloDialogStyles,
    css`
      :host {
        color: var(--kelo-text);
      }
      .linea {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem;
      }
      .linea kelo-input_text {
        flex: 1;
        min-width: 12rem;
      }
      .coordenadas kelo-input_number {
        width: 9rem;
      }
      .mapa {
        flex: 1;
        min-height: 10rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
        overflow: hidden;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  /** The check as opened; none for a new one. */
  original: PruebaPresencia | undefined;
  prueba = new PruebaPresencia();
  private cerrandoConResultado = false;
  private direccionBuscada = '';
  private divMapa: HTMLElement | undefined;
  private mapa: google.maps.Map | undefined;
  private marcador: google.maps.marker.AdvancedMarkerElement | undefined;
  private circulo: google.maps.Circle | undefined;

  /** Resolves with the check accepted, or none when cancelled or closed. */
  static async show(prueba?: PruebaPresencia, owner?: KeloWindow): Promise<PruebaPresencia | undefined> {
    const panel = new QuorviaPanelPruebaPresencia();
    panel.original = prueba ? new PruebaPresencia(prueba) : undefined;
    panel.prueba = new PruebaPresencia(prueba);
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return ventana.result === KeloMessageResult.OK ? pruebaResultado(panel.prueba) : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_presencia, '1rem');
  }

  getTitle(): string {
    return translate('PRUEBAS_DE_PRESENCIA');
  }

  private get esGps(): boolean {
    return this.prueba.tipoPruebaPresencia === TipoPruebaPresencia.GPS;
  }

  getMinSize(): KeloSize {
    return { width: '36rem', height: '11rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '50rem', height: this.esGps ? '30rem' : '11rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
  }

  private poner(cambio: Partial<PruebaPresencia>): void {
    this.prueba = new PruebaPresencia({ ...this.prueba, ...cambio });
  }

  // Accepting and closing

  private async aceptar(): Promise<boolean> {
    const motivo = motivoRechazo(this.prueba);
    if (motivo) {
      await getMessageBox().showWarning(motivo.titulo, motivo.texto, this.owner);
      return false;
    }
    if (!this.owner) return false;
    this.cerrandoConResultado = true;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
    return true;
  }

  private cancelar(): void {
    if (!this.owner) return;
    this.cerrandoConResultado = true;
    this.owner.requestClose();
  }

  /** Closing with changes asks whether to keep them: yes accepts them if they are valid. */
  private readonly alCerrar = (): void => {
    const ventana = this.owner;
    if (!ventana || this.cerrandoConResultado || !pruebaCambiada(this.original, this.prueba)) return;
    ventana.waitToClose();
    void (async () => {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('GUARDAR'),
        translate('_DESEA_GUARDAR_LOS_CAMBIOS_'),
        ventana,
      );
      if (respuesta === KeloMessageResult.NO) return ventana.close();
      ventana.stopClosing();
      if (respuesta === KeloMessageResult.YES) await this.aceptar();
    })();
  };

  // Addresses

  private async detectar(): Promise<void> {
    try {
      const direccion = await ServicioFichaje.getDireccionDeRed(this.owner, true);
      if (direccion) this.poner({ valor: direccion });
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    }
  }

  private async comprobar(): Promise<void> {
    let valida: boolean;
    try {
      valida = (await ServicioFichaje.getURLValida(this.prueba.valor.trim(), this.owner, true)) === true;
    } catch {
      valida = false;
    }
    const caja = getMessageBox();
    if (valida)
      await caja.showInfo(
        translate('PRUEBA_CORRECTA'),
        `${translate('URL_VALIDA')}\n${translate('PRUEBA_CORRECTA')}`,
        this.owner,
      );
    else
      await caja.showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_VALIDAR_LA_DIRECCION_INDICADA')}\n` +
          `${translate('INDIQUE_UN_DOMINIO_VALIDO_SIN_ESPECIFICAR_PROTOCOLOS')}\n` +
          `${translate('EJEMPLO')}: ${EJEMPLO_DOMINIO}`,
        this.owner,
      );
  }

  // The GPS circle

  /** A map for the element the GPS form has just drawn; a new element (the kind changed back) gets a new one. */
  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    // The select takes its value once its options are there.
    const tipo = this.renderRoot.querySelector<KeloSelect>('#tipo');
    if (tipo && tipo.getValue() !== this.prueba.tipoPruebaPresencia)
      tipo.setValue(this.prueba.tipoPruebaPresencia, true);
    const div = this.renderRoot.querySelector<HTMLElement>('.mapa') ?? undefined;
    if (div !== this.divMapa) {
      this.divMapa = div;
      this.mapa = this.marcador = this.circulo = undefined;
      if (div) void this.crearMapa(div);
    }
  }

  private async crearMapa(div: HTMLElement): Promise<void> {
    const mapas = MapasGoogle.get();
    try {
      const centro = this.centro() ?? { lat: 40.4168, lng: -3.7038 };
      const mapa = await mapas.generarMapa(div, {
        center: centro,
        zoom: MapasGoogle.getZoom(this.prueba.radio),
        disableDefaultUI: true,
      });
      if (div !== this.divMapa) return;
      this.mapa = mapa;
      this.marcador = mapas.generarMarcadorUbicacion(mapa);
      this.marcador.position = centro;
      this.circulo = mapas.generarPerimetroUbicacion(mapa, this.prueba.radio, centro);
      this.marcador.addListener('drag', () => this.circulo?.setCenter(this.marcador?.position ?? null));
      this.marcador.addListener('dragend', () => {
        const p = latLng(this.marcador?.position as google.maps.LatLngLiteral);
        if (p) this.poner({ latitud: p.lat, longitud: p.lng });
        this.circulo?.setCenter(p ?? null);
      });
    } catch (error) {
      logger.error(error);
    }
    if (!this.prueba.getCoordenadasDefinidas()) await this.leerPosicionActual();
  }

  private centro(): PosicionMapa | undefined {
    return this.prueba.getCoordenadasDefinidas()
      ? { lat: this.prueba.latitud, lng: this.prueba.longitud }
      : undefined;
  }

  /** Marker and circle follow the coordinates and radius; the map centres on them at the radius's zoom. */
  private moverCirculo(): void {
    const centro = this.centro();
    if (!this.mapa || !centro) return;
    if (this.marcador) this.marcador.position = centro;
    this.circulo?.setCenter(centro);
    this.circulo?.setRadius(this.prueba.radio);
    this.mapa.setCenter(centro);
    this.mapa.setZoom(MapasGoogle.getZoom(this.prueba.radio));
  }

  private async ponerCirculo(cambio: Partial<PruebaPresencia>): Promise<void> {
    this.poner(cambio);
    await this.updateComplete;
    this.moverCirculo();
  }

  /** The device's position once, its accuracy as the radius. */
  private async leerPosicionActual(): Promise<void> {
    try {
      const p = await Geolocalizacion.obtenerCoordenadasGps(LECTURA_POSICION);
      if (this.prueba.getCoordenadasDefinidas()) return;
      await this.ponerCirculo({ latitud: p.latitud, longitud: p.longitud, radio: p.precision });
    } catch (error) {
      logger.info(`No se ha logrado obtener la geolocalización. ${textoError(error)}`);
    }
  }

  private async buscarDireccion(): Promise<void> {
    const lugar = await MapasGoogle.get().getLocationDireccion(this.direccionBuscada);
    if (!lugar) return;
    const radio = this.prueba.radio > 0 ? this.prueba.radio : RADIO_BUSQUEDA;
    await this.ponerCirculo({ latitud: lugar.lat, longitud: lugar.lng, radio });
  }

  private async abrirEnNavegador(): Promise<void> {
    if (!this.prueba.getCoordenadasDefinidas()) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('INDIQUE_UNA_POSICION_GPS'),
        this.owner,
      );
      return;
    }
    const url = MapasGoogle.generarUrlWebGoogleMaps(this.prueba.latitud, this.prueba.longitud);
    await getPlatform().urlOpener.openUrl({ url, target: 'external' });
  }

  // Drawing

  private numero(
    id: string,
    clave: string,
    valor: number,
    paso: number,
    campo: 'latitud' | 'longitud' | 'radio',
  ) {
    return html`<label for=${id}>${translate(clave)}</label>
      <kelo-input_number
        id=${id}
        .step=${paso}
        .value=${valor}
        @kelo-change=${(e: CustomEvent<{ value: number }>) =>
          void this.ponerCirculo({ [campo]: Number(e.detail.value) || 0 })}
      ></kelo-input_number>`;
  }

  private formularioGps() {
    const p = this.prueba;
    return html`<div>${translate('INDIQUE_LAS_COORDENADAS_DE_LA_OFICINA_Y_UN_RADIO_DE_MARGEN')}</div>
      <div class="linea coordenadas">
        ${this.numero('latitud', 'LATITUD', p.latitud, 0.000001, 'latitud')}
        ${this.numero('longitud', 'LONGITUD', p.longitud, 0.000001, 'longitud')}
        ${this.numero('radio', 'RADIO_EN_METROS', p.radio, 0.1, 'radio')}
      </div>
      <div class="linea">
        <kelo-input_text
          id="direccion"
          placeholder=${translate('BUSCAR_USANDO_UNA_DIRECCION_POSTAL')}
          @input=${(e: Event) => (this.direccionBuscada = (e.currentTarget as KeloInputText).value)}
          @keydown=${(e: KeyboardEvent) => {
            if (e.key === 'Enter') void this.buscarDireccion();
          }}
        ></kelo-input_text>
        <kelo-button id="ir" @click=${() => void this.buscarDireccion()}>${translate('IR')}</kelo-button>
        <kelo-button id="abrir" @click=${() => void this.abrirEnNavegador()}
          >${translate('ABRIR')}</kelo-button
        >
      </div>
      <div class="mapa"></div>`;
  }

  private formularioDireccion() {
    const estatica = this.prueba.tipoPruebaPresencia === TipoPruebaPresencia.IP_ESTATICA;
    const indicacion = estatica
      ? translate('INDIQUE_LA_DIRECCION_IP_ESTATICA_DE_SU_ROUTER')
      : `${translate('INDIQUE_LA_URL_VINCULADA_A_SU_ROUTER')}. DynDNS, NO-IP...`;
    return html`<div>${indicacion}</div>
      <div class="linea">
        <kelo-input_text
          id="valor"
          .value=${this.prueba.valor}
          @input=${(e: Event) => this.poner({ valor: (e.currentTarget as KeloInputText).value })}
        ></kelo-input_text>
        ${
          estatica
            ? html`<kelo-button id="detectar" @click=${() => void this.detectar()}
                >${translate('DETECTAR')}</kelo-button
              >`
            : html`<kelo-button id="comprobar" @click=${() => void this.comprobar()}
                >${translate('COMPROBAR')}</kelo-button
              >`
        }
      </div>`;
  }

  protected override render() {
    const tipos = TIPOS_EDITABLES.map((t) => ({ value: t, name: textoMetodoDeteccion(t) }));
    return html`<div class="linea">
        <label for="tipo">${translate('TIPO')}</label>
        <kelo-select
          id="tipo"
          .data=${tipos}
          @kelo-change=${(e: Event) =>
            this.poner({
              tipoPruebaPresencia: (e.currentTarget as KeloSelect).getValue() as TipoPruebaPresencia,
            })}
        ></kelo-select>
      </div>
      ${this.esGps ? this.formularioGps() : this.formularioDireccion()}
      ${this.esGps ? nothing : html`<div style="flex: 1"></div>`}
      <div class="buttons">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" class="cancel" @click=${() => this.cancelar()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_prueba_presencia', QuorviaPanelPruebaPresencia);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_prueba_presencia': QuorviaPanelPruebaPresencia;
  }
}
