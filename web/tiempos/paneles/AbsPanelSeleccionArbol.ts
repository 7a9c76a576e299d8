import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { EditorSeleccionable } from '../../compartido/edicion/seleccionEdicion';

/** A row of a picker's tree: a heading to group by, or a record to pick. */
export interface FilaArbolSeleccion {
  clave: number | string;
  texto: string;
  nivel: number;
}

/**
 * A picker of one record from a tree of headings and records, searched as it is typed: Accept, Enter,
 * space or a double click confirm the selected record; headings cannot be chosen. A picker says what
 * its rows are, which of them are records and which records may not be taken.
 */
export abstract class AbsPanelSeleccionArbol<F extends FilaArbolSeleccion>
  extends LitElement
  implements KeloIGeneralPanel
{
  static override properties = {
    filas: { state: true },
    elegida: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      color: var(--kelo-text);
    }
    .cuerpo {
      display: flex;
      flex: 1;
      min-height: 0;
      gap: 0.75rem;
    }
    .izquierda {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      flex: 3 1 0;
      min-width: 0;
    }
    kelo-list {
      flex: 1;
      min-height: 0;
    }
    .descripcion {
      flex: 2 1 0;
      min-width: 0;
      white-space: pre-wrap;
      overflow: auto;
    }
    .botones {
      display: flex;
      flex-wrap: wrap;
      justify-content: flex-end;
      gap: 0.5rem;
    }
    .edicion {
      display: flex;
      gap: 0.5rem;
      margin-right: auto;
    }
  `;

  owner: KeloWindow | undefined;
  idSeleccionado = 0;
  /** The chosen record's id, once confirmed. */
  seleccion: number | undefined;
  protected filas: F[] = [];
  protected elegida: F | undefined;
  protected busqueda = '';

  /** The company's noun of what is picked. */
  protected abstract get nombre(): string;
  protected abstract get icono(): TemplateResult;
  /** Reads what the tree is built from; the rows follow with `filtrar`. */
  protected abstract leer(): Promise<void>;
  /** The rows for the current searches. */
  protected abstract construirFilas(): F[];
  /** The record a row stands for; nothing for a heading. */
  protected abstract idDe(fila: F): number | undefined;

  /** Why the row's record may not be taken; nothing when it may. */
  protected rechazo(_fila: F): string | undefined {
    return undefined;
  }

  /**
   * The editor of these records, reached by "Nuevo" and "Editar" to create or change one; nothing hides
   * both buttons (the user may not change them, or the picker offers a fixed list).
   */
  protected editor(): (() => Promise<EditorSeleccionable>) | undefined {
    return undefined;
  }

  /**
   * The editor opened on a new record or on the selected one; once it closes the tree is read again and
   * the record accepted there is selected, or the one that was.
   */
  async editar(nuevo: boolean): Promise<void> {
    const cargarEditor = this.editor();
    if (!cargarEditor) return;
    const fila = this.filaSeleccionada;
    const id = fila && this.idDe(fila);
    if (!nuevo && id === undefined) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('SELECCIONE_ANTES_UN_X_DE_LA_LISTA', this.nombre.toLocaleLowerCase()),
        this.owner,
      );
      return;
    }
    const elegido = await (await cargarEditor()).elegir(nuevo ? 0 : id!, this.owner);
    this.idSeleccionado = elegido ?? id ?? 0;
    await this.cargar(id);
  }

  /** Opens the panel as a modal dialog; resolves to the chosen id, or nothing when it closes otherwise. */
  protected static async abrir(
    panel: AbsPanelSeleccionArbol<FilaArbolSeleccion>,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    const cerrada = await showDialogWindow(ventana);
    return cerrada.result === KeloMessageResult.OK ? panel.seleccion : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(this.icono, '1rem');
  }

  getTitle(): string {
    return `${translate('SELECCION_DE')} ${this.nombre}`;
  }

  getMinSize(): KeloSize {
    return { width: '40rem', height: '32rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '62rem', height: '42rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargar();
  }

  /** `anterior`: the record to select when `idSeleccionado` is not listed (an edited one the person lacks). */
  private async cargar(anterior = 0): Promise<void> {
    await this.leer();
    this.filtrar();
    await this.updateComplete;
    const fila = (id: number) => (id > 0 ? this.filas.find((f) => this.idDe(f) === id) : undefined);
    const inicial = fila(this.idSeleccionado) ?? fila(anterior);
    if (inicial) this.lista?.setSelectedValue(inicial.clave, true);
    else this.lista?.clearSelection();
    this.elegida = inicial;
  }

  filtrar(): void {
    this.filas = this.construirFilas();
  }

  get lista(): KeloList | null {
    return this.renderRoot?.querySelector<KeloList>('kelo-list') ?? null;
  }

  private get filaSeleccionada(): F | undefined {
    const clave = this.lista?.selected[0];
    return clave === undefined ? undefined : this.filas.find((f) => f.clave === clave);
  }

  async aceptar(): Promise<void> {
    const fila = this.filaSeleccionada;
    const id = fila && this.idDe(fila);
    const aviso =
      id === undefined
        ? translate('SELECCIONE_ANTES_UN_X_DE_LA_LISTA', this.nombre.toLocaleLowerCase())
        : this.rechazo(fila!);
    if (aviso !== undefined) {
      await getMessageBox().showWarning(translate('ATENCION'), aviso, this.owner);
      return;
    }
    this.seleccion = id;
    this.cerrarCon(KeloMessageResult.OK);
  }

  private cerrarCon(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  /** A row as the list draws it: headings in bold, records with the picker's icon, both by depth. */
  protected renderFila(fila: F): TemplateResult {
    const grupo = this.idDe(fila) === undefined;
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; padding-left: ${fila.nivel * 1.25}rem; ${
        grupo ? 'font-weight: 600' : ''
      }"
      >${grupo ? nothing : this.icono}<span>${fila.texto}</span></span
    >`;
  }

  /** Arrow down in a search box goes to the first record of the tree. */
  protected bajar(e: KeyboardEvent): void {
    if (e.key !== 'ArrowDown') return;
    e.preventDefault();
    const primera = this.filas.find((f) => this.idDe(f) !== undefined);
    if (!primera) return;
    this.lista?.setSelectedValue(primera.clave);
    this.lista?.focus();
  }

  private confirmarConTecla(e: KeyboardEvent): void {
    if (e.key !== 'Enter' && e.key !== ' ') return;
    e.preventDefault();
    e.stopPropagation();
    void this.aceptar();
  }

  /** A search box that keeps its text in `campo` and walks the tree again on every change. */
  protected renderBusqueda(id: string, placeholder: string, campo: (texto: string) => void): TemplateResult {
    return html`<kelo-input_search
      id=${id}
      placeholder=${placeholder}
      @kelo-change=${(e: Event) => {
        campo((e.currentTarget as KeloInputSearch).getValue());
        this.filtrar();
      }}
      @keydown=${(e: KeyboardEvent) => this.bajar(e)}
    ></kelo-input_search>`;
  }

  /** Above the tree: one search box. */
  protected renderBusquedas(): TemplateResult {
    return this.renderBusqueda('buscar', `${translate('BUSCAR')}...`, (t) => (this.busqueda = t));
  }

  /** Beside the tree: nothing, unless the picker shows something of the selected record. */
  protected renderLateral(): TemplateResult | typeof nothing {
    return nothing;
  }

  private renderEdicion(): TemplateResult | typeof nothing {
    if (!this.editor()) return nothing;
    return html`<span class="edicion">
      <kelo-button id="nuevo" @click=${() => void this.editar(true)}>${translate('NUEVO')}...</kelo-button>
      <kelo-button id="editar" @click=${() => void this.editar(false)}>${translate('EDITAR')}...</kelo-button>
    </span>`;
  }

  protected override firstUpdated(): void {
    this.lista?.setValueAtt('clave');
    this.lista?.setItemRender((item) => this.renderFila(item as F));
  }

  protected override updated(cambios: PropertyValues): void {
    if (cambios.has('filas'))
      this.lista?.setUnselectables(this.filas.filter((f) => this.idDe(f) === undefined).map((f) => f.clave));
  }

  protected override render() {
    return html`<div class="cuerpo">
        <div class="izquierda">
          ${this.renderBusquedas()}
          <kelo-list
            .data=${this.filas}
            @kelo-selection_change=${(e: CustomEvent<F | undefined>) => (this.elegida = e.detail)}
            @kelo-dblclick=${() => void this.aceptar()}
            @keydown=${(e: KeyboardEvent) => this.confirmarConTecla(e)}
          ></kelo-list>
        </div>
        ${this.renderLateral()}
      </div>
      <div class="botones">
        ${this.renderEdicion()}
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" class="cancel" @click=${() => this.cerrarCon(KeloMessageResult.CANCEL)}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}
