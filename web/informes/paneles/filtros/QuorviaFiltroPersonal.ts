import { html, LitElement, nothing } from 'lit';
import '../../../kelo/container/KeloExpander';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import '../../../kelo/toggle/KeloSwitch';
import { KeloString } from '../../../kelo/util/KeloString';
import { cumpleFiltroPersonal } from '../../../compartido/personal/filtroPersonal';
import { LogicaCore } from '../../../server/registros/LogicaCore';
import { JerarquiaDepartamentos } from '../../../server/registros/organizacion/JerarquiaDepartamentos';
import type { Personal } from '../../../server/registros/organizacion/Personal';
import { LogicaSesion } from '../../../server/sesion/LogicaSesion';
import { estadoRegistrado } from '../../../server/store/estadoRegistrado';
import { selectCentrosTrabajo, selectDepartamentos } from '../../../server/store/selectores';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { avisarCambio, estilosFiltro } from './estilosFiltro';

interface Opcion {
  value: number;
  name: string;
}

/** The person filter's record inside the report's filter. */
export interface FiltroPersonalInforme {
  centroTrabajo: number;
  departamento: number;
  personal: number;
  deshabilitados: boolean;
}

const comparar = KeloString.textComparer(true);
const porNombre = (a: Opcion, b: Opcion) => comparar(a.name, b.name);

/**
 * Who the report covers: a work centre, a department (with the departments below it), one person or
 * all, and whether disabled people count. The people offered are those the user administers (or the
 * user alone), limited to the report's list when it has one and to those working in the period.
 */
export class QuorviaFiltroPersonal extends LitElement {
  static override properties = {
    expanded: { type: Boolean, reflect: true },
    modoAdministracion: { type: Boolean },
    limiteIdsPersonal: { attribute: false },
    fechaInicio: { type: String },
    fechaFin: { type: String },
    filtro: { state: true },
  };

  static override styles = estilosFiltro;

  expanded = true;
  modoAdministracion = false;
  limiteIdsPersonal: number[] | undefined;
  /** People who left on or before it are not offered. */
  fechaInicio = '';
  /** People who start on or after it are not offered. */
  fechaFin = '';
  filtro: FiltroPersonalInforme = { centroTrabajo: 0, departamento: 0, personal: 0, deshabilitados: true };

  getFiltro(): ParFiltro[] {
    return [{ nombre: 'filtroPersonal', valor: JSON.stringify(this.filtro) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const texto = pares.find((p) => p.nombre === 'filtroPersonal')?.valor;
    if (!texto) return;
    try {
      const leido = JSON.parse(texto) as Partial<FiltroPersonalInforme>;
      this.filtro = {
        centroTrabajo: Number(leido.centroTrabajo) || 0,
        departamento: Number(leido.departamento) || 0,
        personal: Number(leido.personal) || 0,
        deshabilitados: leido.deshabilitados !== false,
      };
    } catch {
      // A filter that is not the record leaves the element as it was.
    }
  }

  existenCambios(pares: ParFiltro[]): boolean {
    return (pares.find((p) => p.nombre === 'filtroPersonal')?.valor ?? '') !== this.getFiltro()[0].valor;
  }

  /** Nobody is left by the choices: the report cannot be generated. */
  get todoFiltrado(): boolean {
    return this.personasFiltradas().length === 0;
  }

  /** The people the lists offer, before the person is chosen. */
  private candidatos(): Personal[] {
    const estado = estadoRegistrado();
    const base = (
      this.modoAdministracion
        ? LogicaCore.getPersonalAdministrar(true)
        : [LogicaSesion.getMiUsuario()].filter(Boolean)
    ) as Personal[];
    const departamentos = estado ? selectDepartamentos(estado) : [];
    return base.filter(
      (p) =>
        (!this.limiteIdsPersonal || this.limiteIdsPersonal.includes(p.idPersonal)) &&
        (!this.fechaInicio || !p.fechaBaja || p.fechaBaja > this.fechaInicio) &&
        (!this.fechaFin || !p.fechaAlta || p.fechaAlta < this.fechaFin) &&
        (this.filtro.deshabilitados || p.habilitado !== false) &&
        cumpleFiltroPersonal(
          p,
          { idCentroTrabajo: this.filtro.centroTrabajo, idDepartamento: this.filtro.departamento },
          departamentos,
        ),
    );
  }

  private personasFiltradas(): Personal[] {
    const candidatos = this.candidatos();
    return this.filtro.personal
      ? candidatos.filter((p) => p.idPersonal === this.filtro.personal)
      : candidatos;
  }

  private cambiar(campo: keyof FiltroPersonalInforme, valor: number | boolean): void {
    this.filtro = { ...this.filtro, [campo]: valor };
    avisarCambio(this);
  }

  protected override updated(): void {
    const poner = (id: string, v: number) =>
      this.renderRoot.querySelector<KeloSelect>(`#${id}`)?.setValue(v, true);
    poner('centro', this.filtro.centroTrabajo);
    poner('departamento', this.filtro.departamento);
    poner('persona', this.filtro.personal);
  }

  private select(id: string, campo: keyof FiltroPersonalInforme, opciones: Opcion[]) {
    const todos = { value: 0, name: translate('TODOS') };
    const lista = [todos, ...opciones];
    return html`<kelo-select
      id=${id}
      .data=${lista}
      ?readonly=${opciones.length <= 1 && lista.length <= 2 && campo === 'personal' && !this.modoAdministracion}
      @kelo-change=${(e: Event) => {
        e.stopPropagation();
        this.cambiar(campo, Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0)));
      }}
    ></kelo-select>`;
  }

  protected override render() {
    const estado = estadoRegistrado();
    const centros = (estado ? selectCentrosTrabajo(estado) : [])
      .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre ?? '' }))
      .sort(porNombre);
    const jerarquia = JerarquiaDepartamentos.de(estado ? selectDepartamentos(estado) : []);
    const departamentos = jerarquia
      .enJerarquia((a, b) => (a.nombre ?? '').localeCompare(b.nombre ?? ''))
      .map((d) => ({ value: d.idDepartamento, name: jerarquia.nombreAbsoluto(d.idDepartamento, ' > ') }));
    const personas = this.candidatos()
      .map((p) => ({ value: p.idPersonal, name: p.getNombrePorApellido() }))
      .sort(porNombre);
    return html`<kelo-expander
      header=${translate('FILTRO_PERSONAL')}
      .expanded=${this.expanded}
      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
        e.stopPropagation();
        this.expanded = e.detail.checked;
      }}
    >
      <div class="campos">
        ${
          this.modoAdministracion
            ? html`<label for="centro">${translate('CENTRO_DE_TRABAJO')}</label>
                ${this.select('centro', 'centroTrabajo', centros)}
                <label for="departamento">${translate('DEPARTAMENTO')}</label>
                ${this.select('departamento', 'departamento', departamentos)}`
            : nothing
        }
        <label for="persona">${translate('PERSONAL')}</label>
        ${this.select('persona', 'personal', personas)}
        <span class="fila ancho">
          <kelo-switch
            id="deshabilitados"
            .checked=${this.filtro.deshabilitados}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
              e.stopPropagation();
              this.cambiar('deshabilitados', e.detail.checked);
            }}
            >${translate('INCLUIR_DESHABILITADOS')}</kelo-switch
          >
          ${
            this.todoFiltrado
              ? html`<span class="aviso" id="aviso"
                  >${translate('NO_EXISTE_PERSONAL_CON_ESTOS_CRITERIOS')}</span
                >`
              : nothing
          }
        </span>
      </div>
    </kelo-expander>`;
  }
}

defineElement('quorvia-filtro_personal', QuorviaFiltroPersonal);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_personal': QuorviaFiltroPersonal;
  }
}
