import { css, html, LitElement } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/toggle/KeloSwitch';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_mapa, icots_mover } from '../../recursos/iconos/iconosAplicacion';
import { selectCentrosTrabajo, selectUsuario } from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { direccionPostal, distanciaTotal, mensajeFalloRuta, zoomDireccion } from '../LogicaDistancias';
import { MapasGoogle } from '../mapas/MapasGoogle';

const logger = new KeloLogger('panel.fichaje.QuorviaPanelDistancias');

/** The user's work centre's postal address, where a trip most often starts. */
function direccionDelCentro(): string {
  const estado = store.getState();
  const id = (selectUsuario(estado) as { idCentroTrabajo?: number } | null | undefined)?.idCentroTrabajo;
  const centro = selectCentrosTrabajo(estado).find((c) => c.idCentroTrabajo === id);
  return centro ? direccionPostal(centro) : '';
}

/**
 * The driving distance between two addresses, one way or there and back, drawn on a map: what a mileage
 * line of an expense note claims.
 */
export class QuorviaPanelDistancias extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    desde: { state: true },
    hasta: { state: true },
    idaYVuelta: { state: true },
    kmIda: { state: true },
  };

  static override styles = [
    keloDialogStyles,
    css`
      :host {
        color: var(--kelo-text);
      }
      .campos {
        display: grid;
        grid-template-columns: auto minmax(0, 1fr) auto;
        gap: 0.5rem 0.75rem;
        align-items: center;
      }
      .resultado {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.75rem;
      }
      #km {
        min-width: 6rem;
        font-weight: 600;
        font-variant-numeric: tabular-nums;
      }
      .mapa {
        flex: 1;
        min-height: 12rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
        overflow: hidden;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  desde = direccionDelCentro();
  hasta = '';
  idaYVuelta = true;
  /** One way, once a route has been found; none before. */
  kmIda: number | undefined;
  private mapa: google.maps.Map | undefined;
  private marcador: google.maps.marker.AdvancedMarkerElement | undefined;
  private rutas: google.maps.DirectionsRenderer | undefined;

  /** Resolves with the total distance in km when accepted, or none. */
  static async show(owner?: KeloWindow): Promise<number | undefined> {
    const panel = new QuorviaPanelDistancias();
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return ventana.result === KeloMessageResult.OK ? panel.total : undefined;
  }

  get total(): number | undefined {
    return this.kmIda === undefined ? undefined : distanciaTotal(this.kmIda, this.idaYVuelta);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_mapa, '1rem');
  }

  getTitle(): string {
    return translate('CALCULO_DE_DISTANCIAS');
  }

  getMinSize(): KeloSize {
    return { width: '42rem', height: '32rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '70rem', height: '50rem' };
  }

  protected override firstUpdated(): void {
    this.renderRoot.querySelector<KeloInputText>('#desde')?.focus();
    void this.crearMapa();
  }

  private async crearMapa(): Promise<void> {
    const div = this.renderRoot.querySelector<HTMLElement>('.mapa');
    if (!div) return;
    const mapas = MapasGoogle.get();
    try {
      this.mapa = await mapas.generarMapa(div, {
        center: { lat: 40.4168, lng: -3.7038 },
        zoom: 6,
        zoomControl: true,
        mapTypeControl: true,
        fullscreenControl: true,
      });
    } catch (error) {
      logger.error(error);
      return;
    }
    const desde = this.desde.trim();
    const lugar = desde ? await mapas.getLocationDireccion(desde) : undefined;
    if (!lugar || !this.mapa) return;
    this.mapa.setCenter(lugar);
    this.mapa.setZoom(zoomDireccion(desde));
    this.marcador = mapas.generarMarcadorUbicacion(this.mapa, desde, false);
    this.marcador.position = lugar;
  }

  /** The route between the two addresses, drawn; false when there is none. */
  async comprobar(): Promise<boolean> {
    const desde = this.desde.trim();
    const hasta = this.hasta.trim();
    if (!desde || !hasta) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('REVISA_LOS_PARAMETROS_DE_ORIGEN_Y_DESTINO'),
        this.owner,
      );
      return false;
    }
    const mapas = MapasGoogle.get();
    try {
      const ruta = await mapas.calcularRuta(desde, hasta);
      this.kmIda = MapasGoogle.getDistanciaKmRuta(ruta);
      if (this.marcador) this.marcador.map = null;
      if (this.mapa) {
        this.rutas ??= mapas.generarRenderRutas(this.mapa);
        this.rutas.setDirections(ruta);
      }
      return true;
    } catch (error) {
      this.kmIda = undefined;
      await getMessageBox().showWarning(translate('ATENCION'), mensajeFalloRuta(error), this.owner);
      return false;
    }
  }

  private intercambiar(): void {
    [this.desde, this.hasta] = [this.hasta, this.desde];
  }

  private async mostrarEnNavegador(): Promise<void> {
    const url = MapasGoogle.generarUrlWebRuta(this.desde.trim(), this.hasta.trim());
    await getPlatform().urlOpener.openUrl({ url, target: 'external' });
  }

  private async aceptar(): Promise<void> {
    if (!(await this.comprobar()) || !this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  private texto(id: 'desde' | 'hasta', alEnter: () => void) {
    return html`<kelo-input_text
      id=${id}
      .value=${this[id]}
      @input=${(e: Event) => (this[id] = (e.currentTarget as KeloInputText).value)}
      @keydown=${(e: KeyboardEvent) => {
        if (e.key === 'Enter') alEnter();
      }}
    ></kelo-input_text>`;
  }

  protected override render() {
    const total = this.total;
    return html`<div class="campos">
        <label for="desde">${translate('DESDE')}</label>
        ${this.texto('desde', () => {
          this.renderRoot.querySelector<KeloInputText>('#hasta')?.focus();
          void this.comprobar();
        })}
        <kelo-button
          id="intercambiar"
          class="icon"
          .tooltip=${translate('INTERCAMBIAR_ORIGEN_Y_DESTINO')}
          @click=${() => this.intercambiar()}
          >${icots_mover}</kelo-button
        >
        <label for="hasta">${translate('HASTA')}</label>
        ${this.texto('hasta', () => void this.comprobar())}
        <span></span>
      </div>
      <div class="resultado">
        <span>${translate('IDA')}</span>
        <kelo-switch
          id="idaYVuelta"
          .checked=${this.idaYVuelta}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.idaYVuelta = e.detail.checked)}
        ></kelo-switch>
        <span>${translate('IDA_Y_VUELTA')}</span>
        <kelo-button id="comprobar" @click=${() => void this.comprobar()}
          >${translate('COMPROBAR')}</kelo-button
        >
        <span id="km">${total === undefined ? '' : `${KeloFormat.formatNum(total, 'N2')} Km`}</span>
        <kelo-button id="navegador" @click=${() => void this.mostrarEnNavegador()}
          >${translate('MOSTRAR_EN_NAVEGADOR')}</kelo-button
        >
      </div>
      <div class="mapa"></div>
      <div class="buttons">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_distancias', QuorviaPanelDistancias);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_distancias': QuorviaPanelDistancias;
  }
}
