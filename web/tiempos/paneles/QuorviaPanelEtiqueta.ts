import { defineElement } from '../../kelo/element/defineElement';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import {
  AbsPanelOrganizacion,
  type CampoOrden,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from '../../organizacion/paneles/AbsPanelOrganizacion';
import { icots_etiqueta } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectEtiquetas } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import type { EstadoStore } from '../../server/store/store';
import { Etiqueta } from '../entidades/Etiqueta';
import { definicionEtiquetas } from '../exportacionTiempos';
import { definicionImportacionEtiqueta } from '../importacion/definicionesImportacionTiempos';
import { importarTiempos } from '../importacion/importarTiempos';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<Etiqueta>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 45, obligatorio: true },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 255, tipo: 'area' },
  { campo: 'deshabilitada', clave: 'DESHABILITADA', tipo: 'interruptor' },
];

const ORDEN: readonly CampoOrden<Etiqueta>[] = [{ campo: 'nombre', clave: 'NOMBRE' }];

const ENVIO: EnvioOrganizacion<Etiqueta> = {
  nuevo: (e, owner) => ServicioTiempos.newEtiqueta(e, owner, true),
  cambiar: (e, owner) => ServicioTiempos.setEtiqueta(e, owner, true),
  eliminar: (id, owner) => ServicioTiempos.delEtiqueta(id, owner, true),
  add: acciones.addEtiqueta,
  update: acciones.updateEtiqueta,
  remove: acciones.removeEtiqueta,
};

/** The tags entries are classified by; a disabled tag stays on the entries that have it but is no longer offered. */
export class QuorviaPanelEtiqueta extends AbsPanelOrganizacion<Etiqueta> {
  protected readonly campoId = 'idEtiqueta';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;
  protected override readonly conInterruptorHabilitado = false;
  protected override readonly claveOcultarDeshabilitados = 'OCULTAR_DESHABILITADAS';

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelEtiqueta());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_etiqueta, '1rem');
  }

  getTitle(): string {
    return LogicaTiempos.NombreEtiqueta;
  }

  override getMinSize(): KeloSize {
    return { width: '40rem', height: '28rem' };
  }

  override getDefaultSize(): KeloSize {
    return { width: '52rem', height: '34rem' };
  }

  newVacio(): Etiqueta {
    return new Etiqueta();
  }

  protected crear(datos: unknown): Etiqueta {
    return new Etiqueta(datos as Etiqueta);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectEtiquetas(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_ACTIVIDAD);
  }

  protected textosBusqueda(e: Etiqueta): readonly string[] {
    return [e.nombre];
  }

  protected override get camposOrden(): readonly CampoOrden<Etiqueta>[] {
    return ORDEN;
  }

  protected override definicionExportacion(): DefinicionExportacion {
    return definicionEtiquetas(LogicaTiempos.NombreEtiquetas);
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionEtiqueta(this.owner);
  }

  protected override importar(definicion: DefinicionImportacion): Promise<void> {
    return importarTiempos(definicion, this.owner);
  }

  protected override renderElementoLista(e: Etiqueta) {
    return this.renderFila(e, icots_etiqueta);
  }
}

defineElement('quorvia-panel_etiqueta', QuorviaPanelEtiqueta);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_etiqueta': QuorviaPanelEtiqueta;
  }
}
