import { html, type TemplateResult } from 'lit';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import type { CampoOrganizacion, EnvioOrganizacion } from '../../organizacion/paneles/AbsPanelOrganizacion';
import { icots_actividad } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectGruposActividad } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import type { EstadoStore } from '../../server/store/store';
import { GrupoActividad } from '../entidades/GrupoActividad';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';
import { AbsPanelGruposMiembros, type MiembroPosible } from './AbsPanelGruposMiembros';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<GrupoActividad>[] = [
  { campo: 'nombre', clave: 'NOMBRE_DEL_GRUPO', maximo: 50, obligatorio: true },
];

/** The groups of activities a cost centre offers in entries. */
export class QuorviaPanelGruposActividad extends AbsPanelGruposMiembros<GrupoActividad> {
  static readonly codigoRuta = 'pts_gact';

  protected readonly campoId = 'idGrupoActividad';
  protected readonly campoMiembros = 'idActividades';
  protected readonly campos = CAMPOS;
  protected readonly envio: EnvioOrganizacion<GrupoActividad> = {
    nuevo: (g, owner) => ServicioTiempos.newGrupoActividad(this.limpio(g), owner, true),
    cambiar: (g, owner) => ServicioTiempos.setGrupoActividad(this.limpio(g), owner, true),
    eliminar: (id, owner) => ServicioTiempos.delGrupoActividad(id, owner, true),
    add: acciones.addGrupoActividad,
    update: acciones.updateGrupoActividad,
    remove: acciones.removeGrupoActividad,
  };

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelGruposActividad());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_actividad, '1rem');
  }

  getTitle(): string {
    return translate('GRUPOS_DE_X', LogicaTiempos.NombreActividad);
  }

  override getDefaultSize(): KeloSize {
    return { width: '70rem', height: '50rem' };
  }

  protected get nombreMiembros(): string {
    return LogicaTiempos.NombreActividades;
  }

  protected posibles(): MiembroPosible[] {
    return LogicaTiempos.getActividades().map((a) => ({
      id: a.idActividad,
      nombre: a.nombre,
      codigo: a.codigo,
      habilitado: a.habilitada,
    }));
  }

  protected override abrirEditorMiembros(): void {
    void import('./QuorviaPanelActividad').then((m) =>
      KeloCurrentDesktop.addWindow(m.QuorviaPanelActividad.getWindow()),
    );
  }

  newVacio(): GrupoActividad {
    return new GrupoActividad();
  }

  protected crear(datos: unknown): GrupoActividad {
    return new GrupoActividad(datos as GrupoActividad);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectGruposActividad(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_ACTIVIDAD);
  }

  protected textosBusqueda(g: GrupoActividad): readonly string[] {
    return [g.nombre];
  }

  protected override renderElementoLista(g: GrupoActividad) {
    return this.renderFila(g, icots_actividad);
  }

  protected override renderCamposExtra(): TemplateResult {
    return html`<label ${keloTooltip(translate('TOOLTIP_GRUPO_ACTIVIDAD_POR_DEPARTAMENTO'))}
      ><kelo-switch
        id="porDepartamento"
        ?disabled=${!this.puedeModificar() || this.variosSeleccionados}
        .checked=${this.formulario.porDepartamento}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner('porDepartamento', e.detail.checked)}
      ></kelo-switch>
      ${translate('FILTRAR_POR_DEPARTAMENTO')}</label
    >`;
  }
}

defineElement('quorvia-panel_grupos_actividad', QuorviaPanelGruposActividad);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_grupos_actividad': QuorviaPanelGruposActividad;
  }
}
