import { css, html, LitElement } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloString } from '../../kelo/util/KeloString';
import { JerarquiaDepartamentos } from '../../server/registros/organizacion/JerarquiaDepartamentos';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectCentrosTrabajo, selectDepartamentos } from '../../server/store/selectores';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import type { FiltroPersonal } from './filtroPersonal';

interface Opcion {
  value: number;
  name: string;
}

const porNombre = (a: { nombre?: string | null }, b: { nombre?: string | null }) =>
  KeloString.compare(a.nombre ?? '', b.nombre ?? '');

/**
 * The work-centre and department filters of a list of people ("TODOS" first; departments in hierarchy
 * order by their full path). Follows the store's centres and departments while shown; each change of
 * either gives "kelo-change" with the filter.
 */
export class YqFiltrosPersonal extends LitElement {
  static override properties = {
    centros: { state: true },
    departamentos: { state: true },
  };

  // Each label above its select, so that the filters fit the narrow column beside a form at any text size.
  static override styles = css`
    :host {
      display: grid;
      grid-template-columns: minmax(0, 1fr);
      gap: 0.125rem;
      min-width: 0;
    }
    label {
      color: var(--kelo-text);
      overflow-wrap: anywhere;
    }
    label:not(:first-child) {
      margin-top: 0.25rem;
    }
    kelo-select {
      min-width: 0;
    }
  `;

  private centros: Opcion[] = [];
  private departamentos: Opcion[] = [];
  private filtro: FiltroPersonal = { idCentroTrabajo: 0, idDepartamento: 0 };
  private dejarDeObservar: (() => void)[] = [];

  getFiltro(): FiltroPersonal {
    return { ...this.filtro };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.leer();
    this.dejarDeObservar = [
      observarCambiosStore(selectCentrosTrabajo, () => this.leer()),
      observarCambiosStore(selectDepartamentos, () => this.leer()),
    ];
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
    this.dejarDeObservar = [];
  }

  private leer(): void {
    const estado = estadoRegistrado();
    const todos = { value: 0, name: translate('TODOS') };
    this.centros = [
      todos,
      ...[...(estado ? selectCentrosTrabajo(estado) : [])]
        .sort(porNombre)
        .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre ?? '' })),
    ];
    const jerarquia = JerarquiaDepartamentos.de(estado ? selectDepartamentos(estado) : []);
    this.departamentos = [
      todos,
      ...jerarquia.enJerarquia(porNombre).map((d) => ({
        value: d.idDepartamento,
        name: jerarquia.nombreAbsoluto(d.idDepartamento, ' > '),
      })),
    ];
    // A filter whose centre or department is gone falls back to all.
    const existe = (opciones: Opcion[], id: number) => opciones.some((o) => o.value === id);
    if (
      existe(this.centros, this.filtro.idCentroTrabajo) &&
      existe(this.departamentos, this.filtro.idDepartamento)
    )
      return;
    this.filtro = {
      idCentroTrabajo: existe(this.centros, this.filtro.idCentroTrabajo) ? this.filtro.idCentroTrabajo : 0,
      idDepartamento: existe(this.departamentos, this.filtro.idDepartamento) ? this.filtro.idDepartamento : 0,
    };
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: this.getFiltro() }));
  }

  private cambiar(campo: keyof FiltroPersonal, evento: Event): void {
    // The select's own change would leave the element as if it were the filter's.
    evento.stopPropagation();
    this.filtro = {
      ...this.filtro,
      [campo]: Math.max(0, (evento.currentTarget as KeloSelect).getNumValue(0)),
    };
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: this.getFiltro() }));
  }

  protected override updated(): void {
    this.renderRoot.querySelector<KeloSelect>('#centro')?.setValue(this.filtro.idCentroTrabajo, true);
    this.renderRoot.querySelector<KeloSelect>('#departamento')?.setValue(this.filtro.idDepartamento, true);
  }

  protected override render() {
    return html`<label for="centro">${translate('FILTRO_POR_CENTRO_DE_TRABAJO')}</label>
      <kelo-select
        id="centro"
        .data=${this.centros}
        @kelo-change=${(e: Event) => this.cambiar('idCentroTrabajo', e)}
      ></kelo-select>
      <label for="departamento">${translate('FILTRO_POR_DEPARTAMENTO')}</label>
      <kelo-select
        id="departamento"
        .data=${this.departamentos}
        @kelo-change=${(e: Event) => this.cambiar('idDepartamento', e)}
      ></kelo-select>`;
  }
}

defineElement('yq-filtros_personal', YqFiltrosPersonal);

declare global {
  interface HTMLElementTagNameMap {
    'yq-filtros_personal': YqFiltrosPersonal;
  }
}
