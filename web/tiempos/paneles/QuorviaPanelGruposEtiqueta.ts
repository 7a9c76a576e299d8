import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import type { CampoOrganizacion, EnvioOrganizacion } from '../../organizacion/paneles/AbsPanelOrganizacion';
import { icots_etiqueta } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectEtiquetas, selectGruposEtiqueta } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store, type EstadoStore } from '../../server/store/store';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { Etiqueta } from '../entidades/Etiqueta';
import { GrupoEtiqueta } from '../entidades/GrupoEtiqueta';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';
import { AbsPanelGruposMiembros, type MiembroPosible } from './AbsPanelGruposMiembros';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<GrupoEtiqueta>[] = [
  { campo: 'nombre', clave: 'NOMBRE_DEL_GRUPO', maximo: 50, obligatorio: true },
];

/** The groups of tags a cost centre offers in entries. */
export class QuorviaPanelGruposEtiqueta extends AbsPanelGruposMiembros<GrupoEtiqueta> {
  static readonly codigoRuta = 'pts_get';

  protected readonly campoId = 'idGrupoEtiqueta';
  protected readonly campoMiembros = 'idEtiquetas';
  protected readonly campos = CAMPOS;
  protected readonly envio: EnvioOrganizacion<GrupoEtiqueta> = {
    nuevo: (g, owner) => ServicioTiempos.newGrupoEtiqueta(this.limpio(g), owner, true),
    cambiar: (g, owner) => ServicioTiempos.setGrupoEtiqueta(this.limpio(g), owner, true),
    eliminar: (id, owner) => ServicioTiempos.delGrupoEtiqueta(id, owner, true),
    add: acciones.addGrupoEtiqueta,
    update: acciones.updateGrupoEtiqueta,
    remove: acciones.removeGrupoEtiqueta,
  };

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelGruposEtiqueta());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_etiqueta, '1rem');
  }

  getTitle(): string {
    return translate('GRUPOS_DE_X', LogicaTiempos.NombreEtiqueta);
  }

  override getDefaultSize(): KeloSize {
    return { width: '70rem', height: '50rem' };
  }

  protected get nombreMiembros(): string {
    return LogicaTiempos.NombreEtiquetas;
  }

  /** Disabled tags too: a group may still hold them. Tags have no code: the search is on the name. */
  protected posibles(): MiembroPosible[] {
    return (selectEtiquetas(store.getState()) ?? [])
      .map((d) => new Etiqueta(d as Datos<Etiqueta>))
      .map((e) => ({
        id: e.idEtiqueta,
        nombre: e.nombre,
        habilitado: !e.deshabilitada,
      }));
  }

  newVacio(): GrupoEtiqueta {
    return new GrupoEtiqueta();
  }

  protected crear(datos: unknown): GrupoEtiqueta {
    return new GrupoEtiqueta(datos as GrupoEtiqueta);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectGruposEtiqueta(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE);
  }

  protected textosBusqueda(g: GrupoEtiqueta): readonly string[] {
    return [g.nombre];
  }

  protected override renderElementoLista(g: GrupoEtiqueta) {
    return this.renderFila(g, icots_etiqueta);
  }
}

defineElement('quorvia-panel_grupos_etiqueta', QuorviaPanelGruposEtiqueta);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_grupos_etiqueta': QuorviaPanelGruposEtiqueta;
  }
}
