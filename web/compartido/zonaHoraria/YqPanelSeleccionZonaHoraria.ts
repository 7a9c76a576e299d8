import { css, html, LitElement, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { idZonaHoraria, textoZonaHoraria, ZONAS_HORARIAS, zonaHorariaDeId } from './zonasHorarias';

const AVISO = '[TZ]';
const CONFIRMADO = 'OK';

/**
 * Chooses a company's main time zone, a whole number of hours from GMT, from a list or on a world
 * map of the zone bands. The map is a drawing whose address the application registers; without one,
 * or when it cannot be read, the list alone serves. The list shows the offset given from the start,
 * so confirming without a choice keeps it.
 */
export class YqPanelSeleccionZonaHoraria extends LitElement {
  static override properties = {
    zonaSeleccionada: { state: true },
  };

  static override styles = [
    keloDialogStyles,
    css`
      .cabecera {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem 0.75rem;
      }
      #zona {
        width: 9rem;
      }
      #mapa {
        flex: 1 1 0;
        min-height: 0;
        display: flex;
        justify-content: center;
      }
      #mapa svg {
        width: 100%;
        height: 100%;
      }
      #mapa .zona {
        opacity: 0.001;
        cursor: pointer;
      }
      #mapa .zona:hover {
        opacity: 1;
      }
      #mapa .zona.seleccionado {
        opacity: 1;
        filter: brightness(1.15);
      }
    `,
  ];

  private static svgUrl = '';

  /** The address of the map drawing; empty shows no map. */
  static registrarSvgUrl(url: string): void {
    YqPanelSeleccionZonaHoraria.svgUrl = url;
  }

  /** A window with a new panel of the class it is called on. */
  static getWindow(this: new () => YqPanelSeleccionZonaHoraria, owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new this(), owner, true);
  }

  /** The offset chosen starting from `zona`, or nothing when the window closes without confirming. */
  static async show(
    this: new () => YqPanelSeleccionZonaHoraria,
    zona: number,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    const panel = new this();
    panel.setZonaSeleccionada(zona);
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return ventana.result === CONFIRMADO ? panel.getZonaSeleccionada() : undefined;
  }

  owner: KeloWindow | undefined;
  protected zonaSeleccionada = 0;
  /** The map's root drawing element, once loaded. */
  private mapa: SVGSVGElement | undefined;

  getIcon(): KeloIcon {
    return new KeloIcon('ico_info');
  }

  getTitle(): string {
    return translate('SELECCION_DE_ZONA_HORARIA');
  }

  getMinSize(): KeloSize {
    return { width: '50rem', height: '28rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '60rem', height: '32rem' };
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getZonaSeleccionada(): number {
    return this.zonaSeleccionada;
  }

  /** The offset becomes the panel's, shown in the list and on the map when it has its zone. */
  setZonaSeleccionada(zona: number): void {
    this.zonaSeleccionada = zona;
    this.marcarEnMapa(zona);
  }

  private get zonas(): SVGGElement[] {
    return [...(this.mapa?.querySelectorAll<SVGGElement>('g.zona') ?? [])];
  }

  private marcarEnMapa(zona: number): void {
    if (!this.mapa) return;
    const marcada = this.zonas.find((g) => g.classList.contains('seleccionado'));
    if (marcada && zonaHorariaDeId(marcada.id) === zona) return;
    marcada?.classList.remove('seleccionado');
    const id = idZonaHoraria(zona);
    const elemento = this.mapa.getElementById(id);
    if (!elemento) console.warn(`${AVISO} No existe la zona con id: ${id}`);
    else if (!elemento.classList.contains('zona'))
      console.warn(`${AVISO} El elemento ${id} no tiene class="zona"`);
    else elemento.classList.add('seleccionado');
  }

  /** Reads the drawing once; a failure only leaves the map empty. */
  private async cargarMapa(): Promise<void> {
    const url = YqPanelSeleccionZonaHoraria.svgUrl;
    if (!url) return;
    let texto: string;
    try {
      const respuesta = await fetch(encodeURI(url));
      if (!respuesta.ok) {
        console.warn(
          `${AVISO} No se ha podido cargar el mapa de zonas horarias (${respuesta.status}): ${url}`,
        );
        return;
      }
      texto = await respuesta.text();
    } catch {
      console.warn(`${AVISO} No se ha podido cargar el mapa de zonas horarias: ${url}`);
      return;
    }
    const raiz = new DOMParser().parseFromString(texto, 'image/svg+xml').documentElement;
    if (!(raiz instanceof SVGSVGElement)) {
      console.warn(`${AVISO} No se ha podido cargar el mapa de zonas horarias: ${url}`);
      return;
    }
    // A drawing is shapes only: nothing in it runs.
    for (const script of raiz.querySelectorAll('script, foreignObject')) script.remove();
    for (const elemento of [raiz, ...raiz.querySelectorAll('*')])
      for (const { name } of [...elemento.attributes])
        if (name.toLowerCase().startsWith('on')) elemento.removeAttribute(name);
    const mapa = document.importNode(raiz, true) as SVGSVGElement;
    // Every zone is drawn, almost transparent, so that it takes the pointer.
    for (const g of mapa.querySelectorAll<SVGGElement>('g.zona')) g.style.display = 'inline';
    this.renderRoot.querySelector('#mapa')?.replaceChildren(mapa);
    this.mapa = mapa;
    this.marcarEnMapa(this.zonaSeleccionada);
  }

  private zonaDelEvento(evento: Event): number | undefined {
    const g = (evento.target as Element | null)?.closest?.('g.zona');
    return g ? zonaHorariaDeId(g.id) : undefined;
  }

  private alPulsarMapa(evento: MouseEvent, confirmar: boolean): void {
    const zona = this.zonaDelEvento(evento);
    if (zona === undefined) return;
    this.setZonaSeleccionada(zona);
    if (confirmar) this.aceptar();
  }

  private aceptar(): void {
    if (!this.owner) return;
    this.owner.result = CONFIRMADO;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    void this.cargarMapa();
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const select = this.renderRoot.querySelector<KeloSelect>('#zona');
    if (select && select.getNumValue(Number.NaN) !== this.zonaSeleccionada)
      select.setValue(this.zonaSeleccionada, true);
  }

  protected override render(): TemplateResult {
    return html`<div class="cabecera">
        <label for="zona">${translate('INDIQUE_LA_ZONA_HORARIA_PRINCIPAL_DE_LA_EMPRESA')}</label>
        <kelo-select
          id="zona"
          .data=${ZONAS_HORARIAS.map((z) => ({ value: z, name: textoZonaHoraria(z) }))}
          @kelo-change=${(e: Event) =>
            this.setZonaSeleccionada((e.currentTarget as KeloSelect).getNumValue(this.zonaSeleccionada))}
        ></kelo-select>
      </div>
      <div
        id="mapa"
        @click=${(e: MouseEvent) => this.alPulsarMapa(e, false)}
        @dblclick=${(e: MouseEvent) => this.alPulsarMapa(e, true)}
      ></div>
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => this.aceptar()}>${translate('ACEPTAR')}</kelo-button>
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('yq-panel_seleccion_zona_horaria', YqPanelSeleccionZonaHoraria);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_seleccion_zona_horaria': YqPanelSeleccionZonaHoraria;
  }
}
