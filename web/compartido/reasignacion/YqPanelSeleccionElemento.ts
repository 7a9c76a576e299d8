import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Icono } from '../../recursos/iconos/dibujarIcono';

export interface ElementoSeleccionable {
  id: number;
  nombre: string;
}

/** One record chosen from a list that a search narrows by name. */
export class YqPanelSeleccionElemento extends LitElement implements KeloIGeneralPanel {
  static override properties = { visibles: { state: true } };

  static override styles = [
    keloDialogStyles,
    css`
      .mensaje {
        white-space: pre-wrap;
        color: var(--kelo-text);
      }
      kelo-list {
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
    `,
  ];

  owner: KeloWindow | undefined;
  titulo = '';
  mensaje = '';
  elementos: ElementoSeleccionable[] = [];
  icono: Icono | undefined;
  private visibles: ElementoSeleccionable[] = [];

  /** Resolves the id chosen, or nothing when cancelled. */
  static async show(
    titulo: string,
    mensaje: string,
    elementos: readonly ElementoSeleccionable[],
    icono: Icono | undefined,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    const panel = Object.assign(new YqPanelSeleccionElemento(), {
      titulo,
      mensaje,
      icono,
      elementos: [...elementos],
      visibles: [...elementos],
    });
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return typeof ventana.result === 'number' ? ventana.result : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(this.icono, '1.25rem');
  }

  getTitle(): string {
    return this.titulo;
  }

  getMinSize(): KeloSize {
    return { width: '24rem', height: '24rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '30rem', height: '30rem' };
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector('kelo-list');
  }

  private filtrar(evento: Event): void {
    const texto = (evento.currentTarget as KeloInputSearch).getValue().trim();
    this.visibles = texto
      ? this.elementos.filter((e) => KeloString.contains(e.nombre, texto))
      : [...this.elementos];
  }

  private async aceptar(): Promise<void> {
    const elegido = this.lista?.getSelectedItem() as ElementoSeleccionable | undefined;
    if (!elegido) {
      await getMessageBox().showWarning(this.titulo, translate('NINGUN_ELEMENTO_SELECCIONADO'), this.owner);
      return;
    }
    if (!this.owner) return;
    this.owner.result = elegido.id;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    this.lista?.setItemRender((item) => {
      const elemento = item as ElementoSeleccionable;
      return html`<span class="fila">${this.icono}<span>${elemento.nombre}</span></span>`;
    });
  }

  protected override render() {
    return html`<div class="mensaje">${this.mensaje}</div>
      <kelo-input_search
        placeholder="${translate('BUSCAR')}..."
        @kelo-change=${(e: Event) => this.filtrar(e)}
      ></kelo-input_search>
      <kelo-list .data=${this.visibles} @dblclick=${() => void this.aceptar()}></kelo-list>
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => void this.aceptar()}>${translate('ACEPTAR')}</kelo-button>
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('yq-panel_seleccion_elemento', YqPanelSeleccionElemento);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_seleccion_elemento': YqPanelSeleccionElemento;
  }
}
