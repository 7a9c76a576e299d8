import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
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
import { icots_cliente } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectGrupos } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import type { EstadoStore } from '../../server/store/store';
import { GrupoClientes } from '../entidades/GrupoClientes';
import { definicionGruposClientes } from '../exportacionTiempos';
import { definicionImportacionGrupo } from '../importacion/definicionesImportacionTiempos';
import { importarTiempos } from '../importacion/importarTiempos';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { ServicioTiempos } from '../ServicioTiempos';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<GrupoClientes>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 15 },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 255, tipo: 'area' },
];

const ORDEN: readonly CampoOrden<GrupoClientes>[] = [
  { campo: 'nombre', clave: 'NOMBRE' },
  { campo: 'codigo', clave: 'CODIGO' },
];

const ENVIO: EnvioOrganizacion<GrupoClientes> = {
  nuevo: (g, owner) => ServicioTiempos.newGrupo(g, owner, true),
  cambiar: (g, owner) => ServicioTiempos.setGrupo(g, owner, true),
  eliminar: (id, owner) => ServicioTiempos.delGrupo(id, owner, true),
  add: acciones.addGrupo,
  update: acciones.updateGrupo,
  remove: acciones.removeGrupo,
  nombresUnicos: true,
};

/** The groups clients are filed under (public sector, industry…); names are made unique before they are stored. */
export class QuorviaPanelGrupo extends AbsPanelOrganizacion<GrupoClientes> {
  static readonly codigoRuta = 'grp';

  protected readonly campoId = 'idGrupo';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;
  protected override readonly conInterruptorHabilitado = false;
  protected override readonly conFiltroDeshabilitados = false;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelGrupo());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_cliente, '1rem');
  }

  getTitle(): string {
    return translate('GRUPO');
  }

  override getMinSize(): KeloSize {
    return { width: '60rem', height: '40rem' };
  }

  override getDefaultSize(): KeloSize {
    return { width: '60rem', height: '40rem' };
  }

  newVacio(): GrupoClientes {
    return new GrupoClientes();
  }

  protected crear(datos: unknown): GrupoClientes {
    return new GrupoClientes(datos as GrupoClientes);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectGrupos(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE);
  }

  protected textosBusqueda(g: GrupoClientes): readonly string[] {
    return [g.nombre, g.codigo];
  }

  protected override get camposOrden(): readonly CampoOrden<GrupoClientes>[] {
    return ORDEN;
  }

  protected override definicionExportacion(): DefinicionExportacion {
    return definicionGruposClientes();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionGrupo(this.owner);
  }

  protected override importar(definicion: DefinicionImportacion): Promise<void> {
    return importarTiempos(definicion, this.owner);
  }

  protected override renderElementoLista(g: GrupoClientes) {
    return this.renderFila(g, icots_cliente, g.codigo);
  }
}

defineElement('quorvia-panel_grupo', QuorviaPanelGrupo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_grupo': QuorviaPanelGrupo;
  }
}
