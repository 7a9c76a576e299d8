import { css, html, LitElement, type TemplateResult } from 'lit';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../kelo/dataview/KeloDataviewColumn';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateLower } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import '../../kelo/button/KeloButton';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { icots_anadir, icots_info, icots_mapa } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { PruebaPresencia } from '../entidades/PruebaPresencia';
import { store } from '../../server/store/store';
import { Ficha } from '../entidades/Ficha';
import { JornadaDetallada } from '../entidades/JornadaDetallada';
import { TipoPruebaPresencia } from '../entidades/TipoPruebaPresencia';
import type { UbicacionDetallada } from '../entidades/UbicacionDetallada';
import {
  avisoUbicacionPosterior,
  centroInicial,
  direccionConocida,
  filasDetalleFichas,
  posicionesUbicaciones,
  textoCoordenadas,
  textoFichaje,
  textoUbicacion,
  tienePosicion,
  ubicacionQueContiene,
  type FilaDetalleFicha,
} from '../LogicaDetalleFichas';
import { LogicaFichaje } from '../LogicaFichaje';
import { imagenChincheta } from '../mapas/imagenChincheta';
import { MapasGoogle, type PosicionMapa } from '../mapas/MapasGoogle';
import { ServicioFichaje } from '../ServicioFichaje';

const logger = new KeloLogger('panel.fichaje.QuorviaPanelDetalleFichasJornada');
const TAMANO: KeloSize = { width: '80rem', height: '60rem' };
const VERDE = '#188038';
const OTRO = '#5f6368';
const FECHA = /^\d{4}-\d{2}-\d{2}$/;
/** The margin a check made from a mark's position starts with, in metres. */
const RADIO_PROPUESTO = 50;

const idUsuario = () => store.getState().sesion.usuario?.idPersonal ?? 0;

/**
 * The marks of one workday with their clock data (when, from which address, at which position, where
 * they were recognised) above a map of their positions and of the company's locations. Choosing rows
 * shows only their pins.
 */
export class QuorviaPanelDetalleFichasJornada extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'detalle_fichas_jornada';

  static override properties = {
    jornada: { state: true },
    ubicaciones: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.75rem;
      color: var(--kelo-text);
    }
    kelo-dataview {
      flex: 0 0 35%;
      min-height: 8rem;
    }
    .mapa {
      flex: 1;
      min-height: 12rem;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.375rem;
      overflow: hidden;
    }
    .aviso {
      display: inline-flex;
      align-items: center;
      gap: 0.25rem;
    }
  `;

  owner: KeloWindow | undefined;
  jornada = new JornadaDetallada({ idPersonal: idUsuario() });
  private ubicaciones: UbicacionDetallada[] = [];
  private filas: FilaDetalleFicha[] = [];
  private mapa: google.maps.Map | undefined;
  private chinchetas = new Map<FilaDetalleFicha, google.maps.marker.AdvancedMarkerElement>();
  private observador: ResizeObserver | undefined;
  /** Each load draws its map once; a later load replaces it. */
  private carga = 0;

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelDetalleFichasJornada());
    return ventana;
  }

  /** Opens the marks map of a workday over the owner; resolves once its window closes. */
  static async show(jornada: JornadaDetallada, owner?: KeloWindow): Promise<void> {
    const ventana = QuorviaPanelDetalleFichasJornada.getWindow();
    ventana.owner = owner;
    const panel = ventana.childPanel as QuorviaPanelDetalleFichasJornada;
    const cerrada = new Promise<void>((resolve) =>
      ventana.addEventListener('kelo-closeWindow', () => resolve(), { once: true }),
    );
    await KeloCurrentDesktop.addWindow(ventana);
    await panel.abrir(jornada.idPersonal, jornada.fecha);
    await cerrada;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_mapa, '1rem');
  }

  getTitle(): string {
    return translate('DETALLE_DE_FICHAS_DE_JORNADA');
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  getEstadoRuta(): string {
    return `${this.jornada.idPersonal}/${this.jornada.fecha}`;
  }

  /** "idPersonal/yyyy-MM-dd"; anything else is the user's own workday of today. */
  setEstadoRuta(estado: string): void {
    const [id, fecha] = estado.split('/');
    const idPersonal = Number(id);
    if (Number.isInteger(idPersonal) && idPersonal > 0 && FECHA.test(fecha ?? ''))
      void this.abrir(idPersonal, fecha);
    else void this.abrir(idUsuario(), new Date().toLocaleDateString('sv'));
  }

  /** Reads the workday and the locations, then draws the rows and the map. */
  async abrir(idPersonal: number, fecha: string): Promise<void> {
    const carga = ++this.carga;
    let jornada = new JornadaDetallada({ idPersonal, fecha });
    let ubicaciones: UbicacionDetallada[] = [];
    try {
      const [respuesta, detalladas] = await Promise.all([
        ServicioFichaje.getJornadasDetalladas(idPersonal, fecha, fecha, this.owner, true),
        LogicaFichaje.getUbicacionesDetalladas(),
      ]);
      if (respuesta?.length === 1) jornada = new JornadaDetallada(respuesta[0]);
      ubicaciones = detalladas;
    } catch (error) {
      logger.error('No se han podido leer las fichas de la jornada', error);
    }
    if (carga !== this.carga) return;
    this.jornada = jornada;
    this.ubicaciones = ubicaciones;
    this.filas = filasDetalleFichas(jornada.fichas.map((f) => new Ficha(f)));
    await this.updateComplete;
    const vista = this.vista;
    if (vista) {
      if (!vista.areColumnsDefined()) vista.setColumns(this.columnas() as KeloDataviewColumn[]);
      vista.setData(this.filas);
    }
    await this.dibujarMapa(carga);
  }

  private get vista(): KeloDataview | null {
    return this.renderRoot.querySelector('kelo-dataview');
  }

  private columnas(): KeloDataviewColumn<FilaDetalleFicha>[] {
    const columna = (
      label: string,
      width: string,
      render: (f: FilaDetalleFicha) => TemplateResult | string,
    ) => new KeloDataviewColumn<FilaDetalleFicha>({ label: translate(label), width, render });
    return [
      columna('ID', '3rem', (f) => String(f.numero)),
      columna('HORA', '5rem', (f) => KeloFormat.formatTime(f.ficha.hora, false, -1)),
      columna('FICHAJE', '12rem', (f) => textoFichaje(f.ficha)),
      columna('DIRECCION_DE_RED', '1*', (f) => this.celdaDireccion(f.ficha)),
      columna('COORDENADAS_GPS', '1*', (f) => this.celdaCoordenadas(f.ficha)),
      columna('UBICACION', '1*', (f) => textoUbicacion(f.ficha, this.ubicaciones)),
    ];
  }

  /** Presence checks are created from the marks only by those who configure clock-in. */
  private get puedeCrearPruebas(): boolean {
    return AbsLogicaSesion.tienePermiso(Permiso.FICH_CONFIGURAR);
  }

  private botonAnadir(ficha: Ficha, porDireccion: boolean): TemplateResult {
    return html`<kelo-button
      class="icon anadir"
      data-de=${porDireccion ? 'direccion' : 'posicion'}
      @click=${(e: Event) => {
        e.stopPropagation();
        void this.anadirPrueba(ficha, porDireccion);
      }}
      >${icots_anadir}</kelo-button
    >`;
  }

  private celdaDireccion(ficha: Ficha): TemplateResult | string {
    const direccion = ficha.direccionRed;
    if (!direccion || !this.puedeCrearPruebas || direccionConocida(direccion, this.ubicaciones))
      return direccion;
    return html`<span class="aviso">${direccion}${this.botonAnadir(ficha, true)}</span>`;
  }

  /**
   * A position within a location's circle that the server did not recognise by GPS belongs there now:
   * the mark was made before the location's check existed. One outside every circle may start a check.
   */
  private celdaCoordenadas(ficha: Ficha): TemplateResult | string {
    const texto = textoCoordenadas(ficha);
    if (!texto) return texto;
    const dentro = ubicacionQueContiene(ficha, this.ubicaciones);
    if (!dentro)
      return this.puedeCrearPruebas
        ? html`<span class="aviso">${texto}${this.botonAnadir(ficha, false)}</span>`
        : texto;
    if (ficha.metodoDeteccion === TipoPruebaPresencia.GPS) return texto;
    return html`<span class="aviso" title=${avisoUbicacionPosterior(dentro.nombre)}
      >${texto}${icots_info}</span
    >`;
  }

  /**
   * A check of a location chosen (or created) from the mark's address or position, edited before it is
   * sent; the rows and the map are read again after it.
   */
  private async anadirPrueba(ficha: Ficha, porDireccion: boolean): Promise<void> {
    const [{ QuorviaPanelSeleccionUbicacion }, { QuorviaPanelPruebaPresencia }] = await Promise.all([
      import('./QuorviaPanelSeleccionUbicacion'),
      import('./QuorviaPanelPruebaPresencia'),
    ]);
    const ids = await QuorviaPanelSeleccionUbicacion.show(
      translate('SELECCION_DE_UBICACION'),
      translate('SELECCIONE_UNA_X', translateLower('UBICACION')),
      [],
      false,
      this.owner,
    );
    const idUbicacion = ids?.[0];
    if (!idUbicacion) return;
    const propuesta = porDireccion
      ? new PruebaPresencia({
          idUbicacion,
          tipoPruebaPresencia: TipoPruebaPresencia.IP_ESTATICA,
          valor: ficha.direccionRed,
        })
      : new PruebaPresencia({
          idUbicacion,
          tipoPruebaPresencia: TipoPruebaPresencia.GPS,
          latitud: ficha.latitud,
          longitud: ficha.longitud,
          radio: RADIO_PROPUESTO,
        });
    const prueba = await QuorviaPanelPruebaPresencia.show(propuesta, this.owner);
    if (!prueba) return;
    try {
      await ServicioFichaje.nuevaPruebaPresencia(
        new PruebaPresencia({ ...prueba, idUbicacion }),
        this.owner,
        true,
      );
      await getMessageBox().showInfo(
        translate('DATOS_GUARDADOS'),
        `${translate('PRUEBA_DE_PRESENCIA_GUARDADA')}\n${translate('SE_TENDRA_EN_CUENTA_EN_LOS_SIGUIENTES_REGISTROS_DE_JORNADA')}`,
        this.owner,
      );
    } catch (error) {
      logger.info('No se ha podido guardar la prueba de presencia', error);
    }
    await this.abrir(this.jornada.idPersonal, this.jornada.fecha);
  }

  private async dibujarMapa(carga: number): Promise<void> {
    const elemento = this.renderRoot.querySelector<HTMLElement>('.mapa');
    if (!elemento) return;
    const centro = centroInicial(
      this.filas.map((f) => f.ficha),
      this.ubicaciones,
    );
    const mapas = MapasGoogle.get();
    let mapa: google.maps.Map;
    try {
      mapa = await mapas.generarMapa(elemento, {
        center: centro ?? { lat: 0, lng: 0 },
        zoom: 16,
        disableDefaultUI: true,
      });
    } catch (error) {
      // Without the maps the rows still tell everything.
      logger.error(error);
      return;
    }
    if (carga !== this.carga) return;
    this.mapa = mapa;
    mapas.generarUbicaciones(mapa, this.ubicaciones);
    this.chinchetas = new Map(
      this.filas
        .filter((f) => tienePosicion(f.ficha))
        .map((f) => {
          const conocida = f.ficha.idUbicacion > 0;
          const chincheta = new google.maps.marker.AdvancedMarkerElement({
            map: mapa,
            position: { lat: f.ficha.latitud, lng: f.ficha.longitud },
            title: String(f.numero),
            content: imagenChincheta(conocida ? VERDE : OTRO, String(f.numero)),
          });
          return [f, chincheta];
        }),
    );
    this.mostrarElegidas();
    // The window may still be taking its size: the pins are fitted again to the map's final one.
    this.observador?.disconnect();
    this.observador = new ResizeObserver(() => this.mostrarElegidas());
    this.observador.observe(elemento);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.observador?.disconnect();
  }

  /** The pins of the chosen rows (all when none is chosen), the map fitted to them. */
  private mostrarElegidas(): void {
    const mapa = this.mapa;
    if (!mapa) return;
    const elegidas = new Set((this.vista?.getSelectedItems() ?? []) as FilaDetalleFicha[]);
    const visibles: PosicionMapa[] = [];
    for (const [fila, chincheta] of this.chinchetas) {
      const visible = !elegidas.size || elegidas.has(fila);
      chincheta.map = visible ? mapa : null;
      if (visible) visibles.push({ lat: fila.ficha.latitud, lng: fila.ficha.longitud });
    }
    MapasGoogle.get().ajustarMapaAMarcadores(
      mapa,
      visibles.length ? visibles : posicionesUbicaciones(this.ubicaciones),
      17,
    );
  }

  protected override render() {
    return html`<kelo-dataview
        multiselect
        toggle-selection
        @kelo-selected=${() => this.mostrarElegidas()}
      ></kelo-dataview>
      <div class="mapa"></div>`;
  }
}

defineElement('quorvia-panel_detalle_fichas_jornada', QuorviaPanelDetalleFichasJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_detalle_fichas_jornada': QuorviaPanelDetalleFichasJornada;
  }
}
