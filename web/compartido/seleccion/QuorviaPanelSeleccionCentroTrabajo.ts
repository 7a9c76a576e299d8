import { html, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroTrabajo } from '../../recursos/iconos/iconosAplicacion';
import { CentroTrabajo } from '../../server/registros/organizacion/CentroTrabajo';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { selectCentrosTrabajo } from '../../server/store/selectores';
import { AbsDialogoSeleccion } from './AbsDialogoSeleccion';

/** Chooses work centres among the store's. */
export class QuorviaPanelSeleccionCentroTrabajo extends AbsDialogoSeleccion<CentroTrabajo> {
  protected readonly campoId = 'idCentroTrabajo';
  protected readonly claveNingunoSeleccionado = 'SELECCIONE_ALGUN_CENTRO_DE_TRABAJO';

  /** Resolves the ids chosen, or nothing when cancelled. */
  static show(
    titulo: string,
    mensaje: string,
    idsIgnorar: readonly number[] = [],
    multiSeleccion = false,
    owner?: KeloWindow,
  ): Promise<number[] | undefined> {
    return AbsDialogoSeleccion.mostrar(new QuorviaPanelSeleccionCentroTrabajo(), {
      titulo,
      mensaje,
      idsIgnorar,
      multiSeleccion,
      owner,
    });
  }

  override getIcon(): KeloIcon {
    return new KeloIcon(icots_centroTrabajo, '1rem');
  }

  protected leerEntidades(): CentroTrabajo[] {
    const estado = estadoRegistrado();
    return (estado ? selectCentrosTrabajo(estado) : [])
      .filter((c) => !this.idsIgnorar.includes(c.idCentroTrabajo))
      .map((c) => new CentroTrabajo().update(c));
  }

  override ordenar(a: CentroTrabajo, b: CentroTrabajo): number {
    return KeloString.compare(a.nombre ?? '', b.nombre ?? '');
  }

  protected renderFila(centro: CentroTrabajo): TemplateResult {
    return html`<span class="fila">${icots_centroTrabajo}<span>${centro.nombre}</span></span>`;
  }
}

defineElement('quorvia-panel_seleccion_centro_trabajo', QuorviaPanelSeleccionCentroTrabajo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_centro_trabajo': QuorviaPanelSeleccionCentroTrabajo;
  }
}
