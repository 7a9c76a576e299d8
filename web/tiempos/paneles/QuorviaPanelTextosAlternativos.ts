import { css, html, LitElement, type TemplateResult } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { TextoAlternativo, type TipoTextoAlternativo } from '../entidades/TextoAlternativo';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';
import {
  camposDe,
  codigosTextos,
  idiomasConTextos,
  registrosTextos,
  textosCambiados,
  type CamposTextos,
} from '../textosAlternativos';

const logger = new KeloLogger('paneles.QuorviaPanelTextosAlternativos');

/** The application's languages. */
const IDIOMAS = ['es', 'en', 'ca', 'de', 'el', 'eu', 'fr', 'it', 'pt'];

/** Each noun's label and default singular and plural. */
const NOMBRES: Record<TipoTextoAlternativo, [string, string, string]> = {
  CENTRO_COSTE: ['CENTRO_DE_COSTE', 'CENTRO_DE_COSTE', 'CENTROS_DE_COSTE'],
  ACTIVIDAD: ['ACTIVIDAD', 'ACTIVIDAD', 'ACTIVIDADES'],
  CLIENTE: ['CLIENTE', 'CLIENTE', 'CLIENTES'],
  ETIQUETA: ['ETIQUETA', 'ETIQUETA', 'ETIQUETAS'],
};

/** The cost-centre, activity, client and tag nouns per language, which replace the company's nouns for its users. */
export class QuorviaPanelTextosAlternativos extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    idiomas: { state: true },
    idioma: { state: true },
    campos: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      gap: 0.75rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      color: var(--kelo-text);
    }
    .izquierda {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      flex: 0 0 14rem;
      min-width: 0;
    }
    kelo-list {
      flex: 1;
      min-height: 4rem;
    }
    .fila {
      display: flex;
      flex-wrap: wrap;
      gap: 0.375rem;
      align-items: center;
    }
    .derecha {
      flex: 1;
      min-width: 0;
      overflow: auto;
    }
    .campos {
      display: grid;
      grid-template-columns: auto minmax(0, 1fr) minmax(0, 1fr);
      gap: 0.375rem 0.5rem;
      align-items: center;
    }
    h4 {
      margin: 0 0 0.5rem;
    }
  `;

  owner: KeloWindow | undefined;
  protected idiomas: string[] = [];
  protected idioma = '';
  protected campos: CamposTextos = {};
  private textos: TextoAlternativo[] = [];

  /** Resolves once the window has closed. */
  static async show(owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelTextosAlternativos();
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('TEXTOS_ALTERNATIVOS');
  }

  getMinSize(): KeloSize {
    return { width: '35rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '60rem', height: '31.5rem' };
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
    void this.leer();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  private get conEtiquetas(): boolean {
    return LogicaTiempos.getConfiguracionTiempos().usarEtiquetas;
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('kelo-list');
  }

  /** Every language's texts again; the languages added by hand stay listed. */
  private async leer(): Promise<void> {
    try {
      const datos = (await ServicioTiempos.getTextosAlternativos(this.owner, true)) ?? [];
      this.textos = datos.map((d) => new TextoAlternativo(d as Partial<TextoAlternativo>));
    } catch (error) {
      logger.error('No se han podido recuperar los textos alternativos.', error);
    }
    this.idiomas = [...new Set([...idiomasConTextos(this.textos), ...this.idiomas])].sort();
  }

  private get guardados(): CamposTextos {
    return this.idioma ? camposDe(this.textos, this.idioma) : {};
  }

  existenCambios(): boolean {
    return this.idioma !== '' && textosCambiados(this.campos, this.guardados, this.conEtiquetas);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  private mostrar(idioma: string): void {
    this.idioma = idioma;
    this.campos = structuredClone(this.guardados);
  }

  private async alElegirIdioma(idioma: string): Promise<void> {
    if (idioma === this.idioma) return;
    if (await this.guardarCambiosPreguntando()) this.mostrar(idioma);
    else this.lista?.setSelectedValue(this.idioma, true);
  }

  private async nuevo(): Promise<void> {
    const elegido = this.renderRoot.querySelector<KeloSelect>('kelo-select#nuevoIdioma')?.getValue();
    if (typeof elegido !== 'string' || !elegido) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('SELECCIONE_ANTES_UN_IDIOMA'),
        this.owner,
      );
      return;
    }
    if (!(await this.guardarCambiosPreguntando())) return;
    this.idiomas = [...new Set([...this.idiomas, elegido])].sort();
    this.mostrar(elegido);
  }

  async guardar(): Promise<boolean> {
    if (!this.idioma) return false;
    const boton = this.renderRoot.querySelector('#btnGuardar');
    try {
      const registros = registrosTextos(this.idioma, this.campos, this.conEtiquetas);
      const ok =
        (await ServicioTiempos.setTextosAlternativos(this.idioma, registros, this.owner, true)) === true;
      KeloResult.showWest(ok, boton);
      if (ok) {
        await this.leer();
        this.mostrar(this.idioma);
      }
      return ok;
    } catch (error) {
      KeloResult.showWest(false, boton);
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR')}.\n${textoError(error)}`,
        this.owner,
      );
      return false;
    }
  }

  private async eliminar(): Promise<void> {
    if (!this.idioma) return;
    const caja = getMessageBox();
    const respuesta = await caja.showQuestionYesNo(
      translate('ELIMINAR'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    try {
      if ((await ServicioTiempos.delTextosAlternativos(this.idioma, this.owner, true)) !== true) return;
      const quitado = this.idioma;
      this.idioma = '';
      this.campos = {};
      this.idiomas = this.idiomas.filter((i) => i !== quitado);
      await this.leer();
    } catch (error) {
      await caja.showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_ELIMINAR')}.\n${textoError(error)}`,
        this.owner,
      );
    }
  }

  private poner(codigo: TipoTextoAlternativo, forma: 'singular' | 'plural', valor: string): void {
    const actual = this.campos[codigo] ?? { singular: '', plural: '' };
    this.campos = { ...this.campos, [codigo]: { ...actual, [forma]: valor } };
  }

  protected override firstUpdated(): void {
    const lista = this.lista!;
    lista.setValueAtt('codigo');
    lista.setItemRender((f) => {
      const { codigo } = f as { codigo: string };
      const conTextos = idiomasConTextos(this.textos).includes(codigo);
      return html`<span>${conTextos ? '✓' : '○'} ${codigo}</span>`;
    });
  }

  protected override updated(): void {
    const lista = this.lista;
    const filas = this.idiomas.map((codigo) => ({ codigo }));
    if (lista && JSON.stringify(lista.getData()) !== JSON.stringify(filas)) lista.setData(filas);
    if (lista && this.idioma && !lista.selected.includes(this.idioma))
      lista.setSelectedValue(this.idioma, true);
  }

  protected override render(): TemplateResult {
    const libres = IDIOMAS.filter((i) => !this.idiomas.includes(i)).map((i) => ({ value: i, name: i }));
    const sinIdioma = this.idioma === '';
    const campo = (codigo: TipoTextoAlternativo, forma: 'singular' | 'plural', defecto: string) =>
      html`<kelo-input_text
        id=${`${codigo}_${forma}`}
        ?disabled=${sinIdioma}
        placeholder=${translate(defecto)}
        .value=${this.campos[codigo]?.[forma] ?? ''}
        @input=${(e: Event) => this.poner(codigo, forma, (e.currentTarget as KeloInputText).value)}
      ></kelo-input_text>`;
    return html`<div class="izquierda">
        <kelo-select id="nuevoIdioma" .data=${libres}></kelo-select>
        <span class="fila">
          <kelo-button id="btnNuevo" @click=${() => void this.nuevo()}>${translate('NUEVO')}</kelo-button>
          <kelo-button id="btnEliminar" ?disabled=${sinIdioma} @click=${() => void this.eliminar()}
            >${translate('ELIMINAR')}</kelo-button
          >
        </span>
        <kelo-list
          @kelo-selection_change=${(e: CustomEvent<{ codigo: string }>) =>
            void this.alElegirIdioma(e.detail?.codigo ?? '')}
        ></kelo-list>
      </div>
      <div class="derecha">
        <h4>${translate('TEXTOS_ALTERNATIVOS')}${sinIdioma ? '' : ` (${this.idioma})`}</h4>
        <div class="campos">
          <span></span><b>${translate('SINGULAR')}</b><b>${translate('PLURAL')}</b>
          ${codigosTextos(this.conEtiquetas).map((codigo) => {
            const [clave, singular, plural] = NOMBRES[codigo];
            return html`<label>${translate(clave)}</label>${campo(codigo, 'singular', singular)}${campo(
                codigo,
                'plural',
                plural,
              )}`;
          })}
        </div>
        <span class="fila" style="justify-content: flex-end; margin-top: 0.5rem">
          <kelo-button
            id="btnGuardar"
            class="confirm"
            ?disabled=${sinIdioma}
            @click=${() => void this.guardar()}
            >${translate('GUARDAR')}</kelo-button
          >
        </span>
      </div>`;
  }
}

defineElement('quorvia-panel_textos_alternativos', QuorviaPanelTextosAlternativos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_textos_alternativos': QuorviaPanelTextosAlternativos;
  }
}
