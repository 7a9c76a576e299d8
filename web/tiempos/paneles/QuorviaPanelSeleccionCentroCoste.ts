import { html, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import type { EditorSeleccionable } from '../../compartido/edicion/seleccionEdicion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  selectCentrosCoste,
  selectCentrosCosteAsignados,
  selectClientes,
  selectDepartamentos,
  selectTiposTrabajo,
} from '../../server/store/selectores';
import { store } from '../../server/store/store';
import {
  filasSeleccionCentroCoste,
  type CentroArbol,
  type FilaSeleccionCentro,
  type FuentesSeleccionCentro,
} from '../seleccionCentroCoste';
import { AbsPanelSeleccionArbol } from './AbsPanelSeleccionArbol';

/** The tree's sources over the given cost centres, with the company's departments, work types and clients. */
function fuentesDe(centros: readonly CentroArbol[]): FuentesSeleccionCentro {
  const departamentos = LogicaOrganizacion.getDepartamentosEnJerarquia();
  const niveles = new Map(
    departamentos.map((d) => [d.idDepartamento, LogicaOrganizacion.getNivelDepartamento(d.idDepartamento)]),
  );
  return {
    centros,
    departamentos,
    nivel: (id) => niveles.get(id) ?? 0,
    tiposTrabajo: LogicaOrganizacion.getTiposTrabajo(),
    clientes: LogicaTiempos.getClientes(),
  };
}

/** The session user's sources and the store's lists they were made from. */
let deSesion: { listas: readonly unknown[]; fuentes: FuentesSeleccionCentro } | undefined;

/**
 * The session user's assigned cost centres, read without building records, with the rest of the sources:
 * kept between openings while the store's lists stay the same, so that the tree's sorted and searchable
 * form and its rows are made once until the store changes.
 */
function fuentesDeSesion(): FuentesSeleccionCentro {
  const estado = store.getState();
  const todos = selectCentrosCoste(estado);
  const ids = selectCentrosCosteAsignados(estado);
  const listas = [
    todos,
    ids,
    selectDepartamentos(estado),
    selectTiposTrabajo(estado),
    selectClientes(estado),
  ];
  if (!deSesion || listas.some((l, i) => l !== deSesion!.listas[i])) {
    const asignados = new Set(ids);
    // the store's plain data has the fields the tree reads
    const centros = (todos as unknown as readonly CentroArbol[]).filter((c) =>
      asignados.has(c.idCentroCoste),
    );
    deSesion = { listas, fuentes: fuentesDe(centros) };
  }
  return deSesion.fuentes;
}

/**
 * The picker of a person's open cost centres: a tree by department and work type, searched by name or
 * code and by client; only cost centres can be chosen.
 */
export class QuorviaPanelSeleccionCentroCoste extends AbsPanelSeleccionArbol<FilaSeleccionCentro> {
  idPersonal = 0;
  /** What the tree is built from, read once when the picker opens: each search only walks it. */
  private fuentes: FuentesSeleccionCentro | undefined;
  private busquedaCliente = '';

  /** Resolves to the chosen cost centre's id, or nothing when the picker is closed otherwise. */
  static show(idPersonal: number, idSeleccionado: number, owner?: KeloWindow): Promise<number | undefined> {
    return this.abrir(
      Object.assign(new QuorviaPanelSeleccionCentroCoste(), { idPersonal, idSeleccionado }),
      owner,
    );
  }

  protected get nombre(): string {
    return LogicaTiempos.NombreCentroCoste;
  }

  protected get icono(): TemplateResult {
    return icots_centroCoste;
  }

  protected async leer(): Promise<void> {
    this.fuentes = LogicaTiempos.esUsuarioSesion(this.idPersonal)
      ? fuentesDeSesion()
      : fuentesDe(await LogicaTiempos.getCentrosCosteAsignadosDe(this.idPersonal, this.owner));
  }

  protected construirFilas(): FilaSeleccionCentro[] {
    return this.fuentes ? filasSeleccionCentroCoste(this.fuentes, this.busqueda, this.busquedaCliente) : [];
  }

  protected idDe(fila: FilaSeleccionCentro): number | undefined {
    return fila.centro?.idCentroCoste;
  }

  /**
   * The cost-centre editor, with the right to change cost centres. Whatever was done there (a new cost
   * centre, a team joined), the store's lists are read again before the tree is.
   */
  protected override editor() {
    if (!LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE)) return undefined;
    return async (): Promise<EditorSeleccionable> => {
      const { QuorviaPanelCentroCoste } = await import('./QuorviaPanelCentroCoste');
      return {
        elegir: async (idInicial, owner) => {
          const elegido = await QuorviaPanelCentroCoste.elegir(idInicial, owner);
          await LogicaTiempos.recargarCentrosCoste();
          return elegido;
        },
      };
    };
  }

  protected override renderBusquedas(): TemplateResult {
    return html`${super.renderBusquedas()}
    ${this.renderBusqueda(
      'buscarCliente',
      translate('BUSCAR_POR_X', LogicaTiempos.NombreCliente.toLocaleLowerCase()),
      (t) => (this.busquedaCliente = t),
    )}`;
  }

  protected override renderLateral(): TemplateResult {
    return html`<div class="descripcion" id="descripcion">${this.elegida?.centro?.descripcion ?? ''}</div>`;
  }
}

defineElement('quorvia-panel_seleccion_centro_coste', QuorviaPanelSeleccionCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_centro_coste': QuorviaPanelSeleccionCentroCoste;
  }
}
