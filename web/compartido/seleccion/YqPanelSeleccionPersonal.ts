import { html, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Persona } from '../../server/registros/Persona';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { selectDepartamentos, selectPersonal } from '../../server/store/selectores';
import {
  cumpleBusqueda,
  cumpleFiltroPersonal,
  SIN_FILTRO,
  type FiltroPersonal,
} from '../personal/filtroPersonal';
import '../personal/YqFiltrosPersonal';
import { AbsDialogoSeleccion } from './AbsDialogoSeleccion';

/** The person fields the dialog reads beyond the shared ones. */
type PersonaFiltrable = Persona & { idCentroTrabajo?: number; idDepartamento?: number; dni?: string | null };

/**
 * Chooses people among those the user administers, narrowed by work centre, department (with its
 * sub-departments) and a search in the name, surnames, e-mail and personal code.
 */
export class YqPanelSeleccionPersonal extends AbsDialogoSeleccion<PersonaFiltrable> {
  protected readonly campoId = 'idPersonal';
  protected readonly claveNingunoSeleccionado = 'SELECCIONE_ALGUN_USUARIO';
  private filtro: FiltroPersonal = SIN_FILTRO;
  private busqueda = '';
  private dejarDeObservar: (() => void) | undefined;

  /** Resolves the ids chosen, or nothing when cancelled. */
  static show(
    titulo: string,
    mensaje: string,
    idsIgnorar: readonly number[] = [],
    multiSeleccion = false,
    owner?: KeloWindow,
  ): Promise<number[] | undefined> {
    return AbsDialogoSeleccion.mostrar(new YqPanelSeleccionPersonal(), {
      titulo,
      mensaje,
      idsIgnorar,
      multiSeleccion,
      owner,
    });
  }

  /** The people picker under its usual title and message, several at once, the given people left out. */
  static seleccionarVarios(idsIgnorar: readonly number[], owner?: KeloWindow): Promise<number[] | undefined> {
    return this.show(
      translate('SELECCION_DE_PERSONAL'),
      translate('SELECCIONE_ALGUN_USUARIO'),
      idsIgnorar,
      true,
      owner,
    );
  }

  override getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  override getMinSize() {
    return { width: '30rem', height: '24rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(selectPersonal, () => this.recargar());
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  protected leerEntidades(): PersonaFiltrable[] {
    return LogicaCore.getPersonalAdministrar(false, this.idsIgnorar) as PersonaFiltrable[];
  }

  override ordenar(a: PersonaFiltrable, b: PersonaFiltrable): number {
    return KeloString.compare(LogicaCore.getNombreNatural(a), LogicaCore.getNombreNatural(b));
  }

  protected override cumpleFiltros(persona: PersonaFiltrable): boolean {
    const estado = estadoRegistrado();
    return (
      cumpleFiltroPersonal(persona, this.filtro, estado ? selectDepartamentos(estado) : []) &&
      cumpleBusqueda(
        [
          persona.nombre,
          persona.apellido1,
          persona.apellido2,
          persona.email,
          persona.dni,
          LogicaCore.getNombreNatural(persona),
        ],
        this.busqueda,
      )
    );
  }

  protected override renderFiltros(): TemplateResult {
    return html`<yq-filtros_personal
        @kelo-change=${(e: CustomEvent<FiltroPersonal>) => {
          this.filtro = e.detail;
          this.filtrarEntidades();
        }}
      ></yq-filtros_personal>
      <kelo-input_search
        id="buscar"
        placeholder="${translate('BUSCAR')}..."
        @kelo-change=${(e: Event) => {
          this.busqueda = (e.currentTarget as KeloInputSearch).getValue();
          this.filtrarEntidades();
        }}
      ></kelo-input_search>`;
  }

  protected renderFila(persona: PersonaFiltrable): TemplateResult {
    return html`<span class="fila"
      >${LogicaCore.getIconoUsuario(persona, '1.1rem')}<span>${LogicaCore.getNombreNatural(persona)}</span
      ><span class="secundario">${persona.email ?? ''}</span></span
    >`;
  }
}

defineElement('yq-panel_seleccion_personal', YqPanelSeleccionPersonal);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_seleccion_personal': YqPanelSeleccionPersonal;
  }
}
