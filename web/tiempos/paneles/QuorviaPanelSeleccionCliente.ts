import type { TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_cliente } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { Cliente } from '../entidades/Cliente';
import type { GrupoClientes } from '../entidades/GrupoClientes';
import { LogicaTiempos } from '../LogicaTiempos';
import { filasSeleccionCliente, type FilaSeleccionCliente } from '../seleccionCliente';
import { AbsPanelSeleccionArbol } from './AbsPanelSeleccionArbol';

/** The picker of a person's clients, under their groups when the company has client groups. */
export class QuorviaPanelSeleccionCliente extends AbsPanelSeleccionArbol<FilaSeleccionCliente> {
  idPersonal = 0;
  private clientes: Cliente[] = [];
  private grupos: GrupoClientes[] = [];

  /** Resolves to the chosen client's id, or nothing when the picker is closed otherwise. */
  static show(idPersonal: number, idSeleccionado: number, owner?: KeloWindow): Promise<number | undefined> {
    return this.abrir(
      Object.assign(new QuorviaPanelSeleccionCliente(), { idPersonal, idSeleccionado }),
      owner,
    );
  }

  protected get nombre(): string {
    return LogicaTiempos.NombreCliente;
  }

  protected get icono(): TemplateResult {
    return icots_cliente;
  }

  protected async leer(): Promise<void> {
    this.clientes = await LogicaTiempos.getClientesAsignadosDe(this.idPersonal, this.owner);
    this.grupos = LogicaTiempos.getGrupos();
  }

  protected construirFilas(): FilaSeleccionCliente[] {
    return filasSeleccionCliente(this.clientes, this.grupos, translate('SIN_GRUPO_ASIGNADO'), this.busqueda);
  }

  protected idDe(fila: FilaSeleccionCliente): number | undefined {
    return fila.cliente?.idCliente;
  }

  protected override editor() {
    if (!LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE)) return undefined;
    return () => import('./QuorviaPanelCliente').then((m) => m.QuorviaPanelCliente);
  }
}

defineElement('quorvia-panel_seleccion_cliente', QuorviaPanelSeleccionCliente);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_cliente': QuorviaPanelSeleccionCliente;
  }
}
