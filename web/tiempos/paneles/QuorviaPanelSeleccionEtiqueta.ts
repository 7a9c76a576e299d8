import type { TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_etiqueta } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { Etiqueta } from '../entidades/Etiqueta';
import { LogicaTiempos } from '../LogicaTiempos';
import { AbsPanelSeleccionArbol, type FilaArbolSeleccion } from './AbsPanelSeleccionArbol';

interface FilaEtiqueta extends FilaArbolSeleccion {
  etiqueta: Etiqueta;
}

/** The tag picker: a given list (a cost centre's group) or the enabled tags, by name; a disabled one is refused. */
export class QuorviaPanelSeleccionEtiqueta extends AbsPanelSeleccionArbol<FilaEtiqueta> {
  etiquetasFijas: readonly Etiqueta[] | undefined;
  private etiquetas: readonly Etiqueta[] = [];

  /** Resolves to the chosen tag's id, or nothing when the picker is closed otherwise. */
  static show(
    etiquetasFijas: readonly Etiqueta[] | undefined,
    idSeleccionado: number,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    return this.abrir(
      Object.assign(new QuorviaPanelSeleccionEtiqueta(), { etiquetasFijas, idSeleccionado }),
      owner,
    );
  }

  protected get nombre(): string {
    return LogicaTiempos.NombreEtiqueta;
  }

  protected get icono(): TemplateResult {
    return icots_etiqueta;
  }

  protected leer(): Promise<void> {
    this.etiquetas = this.etiquetasFijas ?? LogicaTiempos.getEtiquetas();
    return Promise.resolve();
  }

  protected construirFilas(): FilaEtiqueta[] {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    return this.etiquetas
      .filter((e) => KeloString.normalizeSimilarText(e.nombre).includes(texto))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre))
      .map((e) => ({ clave: e.idEtiqueta, texto: e.nombre, nivel: 0, etiqueta: e }));
  }

  protected idDe(fila: FilaEtiqueta): number | undefined {
    return fila.etiqueta.idEtiqueta;
  }

  /** A fixed list is the cost centre's own choice: it is not changed from here. */
  protected override editor() {
    if (this.etiquetasFijas || !LogicaSesion.tienePermiso(Permiso.PT_CONFIGURACION)) return undefined;
    return () => import('./QuorviaPanelEtiqueta').then((m) => m.QuorviaPanelEtiqueta);
  }

  protected override rechazo(fila: FilaEtiqueta): string | undefined {
    if (!fila.etiqueta.deshabilitada) return undefined;
    return `${LogicaTiempos.NombreEtiqueta} ${translate('DESHABILITADA').toLocaleLowerCase()}`;
  }
}

defineElement('quorvia-panel_seleccion_etiqueta', QuorviaPanelSeleccionEtiqueta);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_etiqueta': QuorviaPanelSeleccionEtiqueta;
  }
}
