import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Entidad } from '../../server/registros/Entidad';
import { PanelSeleccion } from './PanelSeleccion';

/** What a selection dialog is opened with. */
export interface OpcionesDialogoSeleccion {
  titulo: string;
  mensaje: string;
  idsIgnorar?: readonly number[];
  multiSeleccion?: boolean;
  owner?: KeloWindow;
}

/**
 * A modal dialog that chooses one record (or several) from a list: its message with the count chosen,
 * the screen's filters above the list, and accept or cancel. A screen supplies its records, its row and
 * the text of the warning when nothing is chosen.
 */
export abstract class AbsDialogoSeleccion<T extends Entidad> extends PanelSeleccion<
  Entidad,
  typeof LitElement
>(LitElement) {
  static override properties = {
    visibles: { state: true },
    seleccionados: { state: true },
  };

  static override styles = [
    keloDialogStyles,
    css`
      .mensaje {
        white-space: pre-wrap;
        color: var(--kelo-text);
      }
      #lista {
        flex: 1;
        min-height: 0;
      }
      .fila {
        display: flex;
        align-items: center;
        gap: 0.375rem;
      }
      .fila svg {
        width: 1.1rem;
        height: 1.1rem;
        flex: none;
      }
      .secundario {
        opacity: 0.7;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  titulo = '';
  mensaje = '';
  idsIgnorar: readonly number[] = [];
  multiSeleccion = false;
  protected visibles: T[] = [];
  private seleccionados = 0;

  /** The warning's second line when accepting with nothing chosen. */
  protected abstract readonly claveNingunoSeleccionado: string;
  /** The records to choose from, without the ignored ones. */
  protected abstract leerEntidades(): T[];
  protected abstract renderFila(entidad: T): TemplateResult;

  /** Above the list: the screen's filters and search. */
  protected renderFiltros(): TemplateResult | typeof nothing {
    return nothing;
  }

  /** Opens the panel in its dialog; resolves the chosen ids, or nothing when cancelled. */
  static async mostrar(
    panel: AbsDialogoSeleccion<Entidad>,
    opciones: OpcionesDialogoSeleccion,
  ): Promise<number[] | undefined> {
    Object.assign(panel, {
      titulo: opciones.titulo,
      mensaje: opciones.mensaje,
      idsIgnorar: opciones.idsIgnorar ?? [],
      multiSeleccion: opciones.multiSeleccion ?? false,
    });
    const ventana = await showDialogWindow(createDialogWindow(panel, opciones.owner, true));
    return Array.isArray(ventana.result) ? (ventana.result as number[]) : undefined;
  }

  override getTitle(): string {
    return this.titulo;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.recargar();
  }

  /** The records again (the store changed), keeping the search, the filters and what was chosen. */
  protected recargar(): void {
    this.entidades = this.leerEntidades().sort((a, b) => this.ordenar(a as T, b as T));
    this.filtrarEntidades();
  }

  /** The records that pass the screen's filters; all of them unless the screen narrows them. */
  protected cumpleFiltros(_entidad: T): boolean {
    return true;
  }

  override filtrarEntidades(): void {
    this.visibles = (this.entidades as T[]).filter((e) => this.cumpleFiltros(e));
  }

  private get elegidos(): number[] {
    return (this.lista?.selected ?? []).filter((id): id is number => typeof id === 'number');
  }

  private seleccionarTodo(): void {
    this.lista?.setSelectedValues(
      this.visibles.map((e) => e.getId()),
      false,
    );
  }

  private async aceptar(): Promise<void> {
    const ids = this.elegidos;
    if (!ids.length) {
      await getMessageBox().showWarning(
        this.titulo,
        `${translate('NINGUN_ELEMENTO_SELECCIONADO')}\n${translate(this.claveNingunoSeleccionado)}`,
        this.owner,
      );
      return;
    }
    if (!this.owner) return;
    this.owner.result = ids;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    const lista = this.lista;
    lista?.setValueAtt(this.campoId);
    lista?.setItemRender((item) => this.renderFila(item as T));
  }

  /** The record field the list identifies rows by. */
  protected abstract readonly campoId: string;

  protected override updated(cambios: PropertyValues): void {
    if (cambios.has('visibles')) this.lista?.setData(this.visibles);
  }

  protected override render(): TemplateResult {
    const mensaje = this.seleccionados ? `${this.mensaje} (${this.seleccionados})` : this.mensaje;
    return html`<div class="mensaje">${mensaje}</div>
      ${this.renderFiltros()}
      <kelo-list
        id="lista"
        ?extended-selection-mode=${this.multiSeleccion}
        @kelo-selection_change=${() => (this.seleccionados = this.elegidos.length)}
        @kelo-dblclick=${() => void this.aceptar()}
      ></kelo-list>
      <div class="buttons">
        ${
          this.multiSeleccion
            ? html`<kelo-button id="seleccionarTodo" @click=${() => this.seleccionarTodo()}
                >${translate('SELECCIONAR_TODO')}</kelo-button
              >`
            : nothing
        }
        <kelo-button class="confirm" @click=${() => void this.aceptar()}>${translate('ACEPTAR')}</kelo-button>
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}
