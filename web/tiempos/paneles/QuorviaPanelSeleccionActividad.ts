import type { TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_actividad } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { Actividad } from '../entidades/Actividad';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  filasActividadesFijas,
  filasSeleccionActividad,
  type FilaSeleccionActividad,
  type FuentesSeleccionActividad,
} from '../seleccionActividad';
import { AbsPanelSeleccionArbol } from './AbsPanelSeleccionArbol';

/**
 * The activity picker: a given list (a cost centre's group) as it is, otherwise the tree of enabled
 * activities by kind and department. A disabled activity is refused.
 */
export class QuorviaPanelSeleccionActividad extends AbsPanelSeleccionArbol<FilaSeleccionActividad> {
  actividadesFijas: readonly Actividad[] | undefined;
  private fuentes: FuentesSeleccionActividad | undefined;

  /** Resolves to the chosen activity's id, or nothing when the picker is closed otherwise. */
  static show(
    actividadesFijas: readonly Actividad[] | undefined,
    idSeleccionado: number,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    return this.abrir(
      Object.assign(new QuorviaPanelSeleccionActividad(), { actividadesFijas, idSeleccionado }),
      owner,
    );
  }

  protected get nombre(): string {
    return LogicaTiempos.NombreActividad;
  }

  protected get icono(): TemplateResult {
    return icots_actividad;
  }

  protected leer(): Promise<void> {
    if (this.actividadesFijas) return Promise.resolve();
    const departamentos = LogicaOrganizacion.getDepartamentosEnJerarquia();
    const niveles = new Map(
      departamentos.map((d) => [d.idDepartamento, LogicaOrganizacion.getNivelDepartamento(d.idDepartamento)]),
    );
    const T = LogicaTiempos;
    this.fuentes = {
      actividades: T.getActividades(),
      departamentos,
      nivel: (id) => niveles.get(id) ?? 0,
      actividadesDepartamento: (id) => T.getIdActividadesDepartamento(id),
      textos: {
        comunes: `${T.NombreActividades} (${translate('COMUN')})`,
        inactividad: translate('INACTIVIDAD'),
        sinAsignar: `${T.NombreActividades} (${translate('SIN_ASIGNAR')})`,
        sinDefinir: translate('SIN_DEFINIR'),
      },
    };
    return Promise.resolve();
  }

  protected construirFilas(): FilaSeleccionActividad[] {
    if (this.actividadesFijas) return filasActividadesFijas(this.actividadesFijas, this.busqueda);
    return this.fuentes ? filasSeleccionActividad(this.fuentes, this.busqueda) : [];
  }

  protected idDe(fila: FilaSeleccionActividad): number | undefined {
    return fila.actividad?.idActividad;
  }

  /** A fixed list is the cost centre's own choice: it is not changed from here. */
  protected override editor() {
    if (this.actividadesFijas || !LogicaSesion.tienePermiso(Permiso.PT_ACTIVIDAD)) return undefined;
    return () => import('./QuorviaPanelActividad').then((m) => m.QuorviaPanelActividad);
  }

  protected override rechazo(fila: FilaSeleccionActividad): string | undefined {
    if (fila.actividad?.habilitada !== false) return undefined;
    const nombre = LogicaTiempos.NombreActividad.toLocaleLowerCase();
    return `${translate('SELECCIONAR')} ${nombre} ${translate('HABILITADA').toLocaleLowerCase()}`;
  }
}

defineElement('quorvia-panel_seleccion_actividad', QuorviaPanelSeleccionActividad);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_actividad': QuorviaPanelSeleccionActividad;
  }
}
