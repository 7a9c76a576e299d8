import { html, type TemplateResult } from 'lit';
import { AbsDialogoSeleccion } from '../../compartido/seleccion/AbsDialogoSeleccion';
import '../../kelo/button/KeloButton';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_anadir, icots_ubicacion } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { fichajeSlice } from '../../server/store/slices/fichajeSlice';
import { selectUbicaciones } from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { Ubicacion } from '../entidades/Ubicacion';
import { ServicioFichaje } from '../ServicioFichaje';
import { QuorviaPanelNuevaUbicacion } from './QuorviaPanelNuevaUbicacion';

const TAMANO: KeloSize = { width: '25rem', height: '25rem' };

/** Chooses locations among the store's; a new one can be named and created on the way. */
export class QuorviaPanelSeleccionUbicacion extends AbsDialogoSeleccion<Ubicacion> {
  protected readonly campoId = 'idUbicacion';
  protected readonly claveNingunoSeleccionado = 'SELECCION_DE_UBICACION';

  /** Resolves the ids chosen, or nothing when cancelled. */
  static show(
    titulo: string,
    mensaje: string,
    idsIgnorar: readonly number[] = [],
    multiSeleccion = false,
    owner?: KeloWindow,
  ): Promise<number[] | undefined> {
    return AbsDialogoSeleccion.mostrar(new QuorviaPanelSeleccionUbicacion(), {
      titulo,
      mensaje,
      idsIgnorar,
      multiSeleccion,
      owner,
    });
  }

  override getIcon(): KeloIcon {
    return new KeloIcon(icots_ubicacion, '1rem');
  }

  override getDefaultSize(): KeloSize {
    return TAMANO;
  }

  protected leerEntidades(): Ubicacion[] {
    return selectUbicaciones(store.getState())
      .map((u) => new Ubicacion(u))
      .filter((u) => !this.idsIgnorar.includes(u.idUbicacion));
  }

  override ordenar(a: Ubicacion, b: Ubicacion): number {
    return KeloString.compare(a.nombre, b.nombre);
  }

  protected renderFila(ubicacion: Ubicacion): TemplateResult {
    return html`<span class="fila">${icots_ubicacion}<span>${ubicacion.nombre}</span></span>`;
  }

  /** A new location: named, created, put in the store and chosen. */
  private async nueva(): Promise<void> {
    const nombre = await QuorviaPanelNuevaUbicacion.show(this.owner);
    if (!nombre) return;
    try {
      const creada = await ServicioFichaje.nuevaUbicacion(new Ubicacion({ nombre }), this.owner, true);
      if (!creada) return;
      const ubicacion = new Ubicacion(creada);
      store.dispatch(fichajeSlice.actions.addUbicacion(ubicacion.obj()));
      this.recargar();
      await this.updateComplete;
      this.lista?.setSelectedValue(ubicacion.idUbicacion, true);
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    }
  }

  protected override renderFiltros(): TemplateResult {
    return html`<span class="fila">
      <kelo-button id="nueva" @click=${() => void this.nueva()}
        >${icots_anadir} ${translate('NUEVO')}</kelo-button
      >
    </span>`;
  }
}

defineElement('quorvia-panel_seleccion_ubicacion', QuorviaPanelSeleccionUbicacion);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_ubicacion': QuorviaPanelSeleccionUbicacion;
  }
}
