import { html, nothing } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import '../../../kelo/toggle/KeloSwitch';
import { KeloString } from '../../../kelo/util/KeloString';
import { LogicaOrganizacion } from '../../../organizacion/LogicaOrganizacion';
import { JerarquiaDepartamentos } from '../../../server/registros/organizacion/JerarquiaDepartamentos';
import { estadoRegistrado } from '../../../server/store/estadoRegistrado';
import { selectCentrosTrabajo, selectDepartamentos } from '../../../server/store/selectores';
import type { CentroCoste } from '../../../tiempos/entidades/CentroCoste';
import { LogicaTiempos } from '../../../tiempos/LogicaTiempos';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The cost-centre record inside the report's filter, in the order the server reads it. */
export interface FiltroCentroCosteInforme {
  centroCoste: number;
  centroTrabajo: number;
  cliente: number;
  grupo: number;
  departamento: number;
  tipoTrabajo: number;
  /** Closed cost centres count. */
  cerrados: boolean;
}

interface Opcion {
  value: number;
  name: string;
}

const comparar = KeloString.textComparer(true);
const porNombre = (a: Opcion, b: Opcion) => comparar(a.name, b.name);
const CAMPOS: (keyof Omit<FiltroCentroCosteInforme, 'cerrados'>)[] = [
  'centroCoste',
  'centroTrabajo',
  'cliente',
  'grupo',
  'departamento',
  'tipoTrabajo',
];

/**
 * Which cost centres the report covers: by work centre, department (with those below it), work type,
 * client group, client or one cost centre, and whether closed ones count. The cost centres offered are
 * the visible ones in administration mode and the assigned ones otherwise, without those closed before
 * the period's start; the clients offered are those of the group that keep a cost centre.
 */
export class QuorviaFiltroCentroCoste extends AbsFiltroInforme {
  static override properties = {
    ...AbsFiltroInforme.properties,
    modoAdministracion: { type: Boolean },
    fechaInicio: { type: String },
  };

  modoAdministracion = false;
  /** Cost centres closed before it are not offered. */
  fechaInicio = '';
  filtro: FiltroCentroCosteInforme = {
    centroCoste: 0,
    centroTrabajo: 0,
    cliente: 0,
    grupo: 0,
    departamento: 0,
    tipoTrabajo: 0,
    cerrados: true,
  };

  override connectedCallback(): void {
    super.connectedCallback();
    if (this.filtro.cerrados) void this.cargarCerrados();
  }

  private async cargarCerrados(): Promise<void> {
    await LogicaTiempos.cargarCentrosCosteCerrados();
    this.requestUpdate();
  }

  protected cabecera(): string {
    return `${translate('FILTRO')} ${LogicaTiempos.NombreCentroCoste}`;
  }

  getFiltro(): ParFiltro[] {
    const f = this.filtro;
    const ordenado: FiltroCentroCosteInforme = {
      centroCoste: f.centroCoste,
      centroTrabajo: f.centroTrabajo,
      cliente: f.cliente,
      grupo: f.grupo,
      departamento: f.departamento,
      tipoTrabajo: f.tipoTrabajo,
      cerrados: f.cerrados,
    };
    return [{ nombre: 'filtroCentroCoste', valor: JSON.stringify(ordenado) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const texto = valorPar(pares, 'filtroCentroCoste');
    if (!texto) return;
    try {
      const leido = JSON.parse(texto) as Partial<Record<keyof FiltroCentroCosteInforme, unknown>>;
      const filtro = { ...this.filtro, cerrados: leido.cerrados !== false };
      for (const c of CAMPOS) filtro[c] = Math.max(0, Number(leido[c]) || 0);
      this.filtro = filtro;
    } catch {
      // A filter that is not the record leaves the element as it was.
    }
    this.requestUpdate();
  }

  /** No cost centre is left by the choices: the report cannot be generated. */
  get todoFiltrado(): boolean {
    return this.centrosFiltrados(true).length === 0;
  }

  /** The cost centres the choices leave; without the client and cost-centre choices when `sinCliente` is false. */
  private centrosFiltrados(conCliente: boolean): CentroCoste[] {
    const f = this.filtro;
    const base = this.modoAdministracion
      ? LogicaTiempos.getCentrosCosteVisibles()
      : LogicaTiempos.getCentrosCosteAsignados();
    const estado = estadoRegistrado();
    const departamentos = f.departamento
      ? new Set(
          JerarquiaDepartamentos.de(estado ? selectDepartamentos(estado) : []).descendientes(f.departamento),
        )
      : undefined;
    const delGrupo = f.grupo
      ? new Set(LogicaTiempos.getClientesGrupo(f.grupo).map((c) => c.idCliente))
      : undefined;
    return base.filter(
      (c) =>
        (!c.fechaCierre || !this.fechaInicio || c.fechaCierre >= this.fechaInicio) &&
        (!f.centroTrabajo || c.idCentroTrabajo === f.centroTrabajo) &&
        (f.tipoTrabajo
          ? c.idTipoTrabajo === f.tipoTrabajo
          : !departamentos || departamentos.has(c.idDepartamento)) &&
        (f.cerrados || !c.cerrado) &&
        (!delGrupo || delGrupo.has(c.idCliente)) &&
        (!conCliente || !f.cliente || c.idCliente === f.cliente) &&
        (!conCliente || !f.centroCoste || c.idCentroCoste === f.centroCoste),
    );
  }

  /** A choice reloads only the lists after it: those choices go back to all when no longer offered. */
  private cambiar(campo: keyof FiltroCentroCosteInforme, valor: number | boolean): void {
    this.filtro = { ...this.filtro, [campo]: valor };
    if (campo === 'cerrados' && valor === true) void this.cargarCerrados();
    if (campo === 'departamento') {
      const tipos = new Set(this.tiposTrabajo().map((t) => t.value));
      if (!tipos.has(this.filtro.tipoTrabajo)) this.filtro = { ...this.filtro, tipoTrabajo: 0 };
    }
    if (!this.clientes().some((c) => c.value === this.filtro.cliente))
      this.filtro = { ...this.filtro, cliente: 0 };
    if (!this.centrosFiltrados(false).some((c) => c.idCentroCoste === this.filtro.centroCoste))
      this.filtro = { ...this.filtro, centroCoste: 0 };
    this.cambio();
  }

  private tiposTrabajo(): Opcion[] {
    const tipos = this.filtro.departamento
      ? LogicaOrganizacion.getTiposTrabajoDepatamento(this.filtro.departamento, false, true)
      : LogicaOrganizacion.getTiposTrabajo();
    return tipos.map((t) => ({ value: t.idTipoTrabajo, name: t.nombre ?? '' })).sort(porNombre);
  }

  private clientes(): Opcion[] {
    const conCentro = new Set(this.centrosFiltrados(false).map((c) => c.idCliente));
    return LogicaTiempos.getClientesGrupo(this.filtro.grupo)
      .filter((c) => conCentro.has(c.idCliente))
      .map((c) => ({ value: c.idCliente, name: c.nombre ?? '' }))
      .sort(porNombre);
  }

  protected override updated(): void {
    for (const [id, campo] of [
      ['centro', 'centroTrabajo'],
      ['departamento', 'departamento'],
      ['tipo', 'tipoTrabajo'],
      ['grupo', 'grupo'],
      ['cliente', 'cliente'],
      ['centroCoste', 'centroCoste'],
    ] as const)
      this.renderRoot.querySelector<KeloSelect>(`#${id}`)?.setValue(this.filtro[campo], true);
  }

  private select(id: string, campo: keyof FiltroCentroCosteInforme, etiqueta: string, opciones: Opcion[]) {
    return html`<label for=${id}>${etiqueta}</label>
      <kelo-select
        id=${id}
        .data=${[{ value: 0, name: translate('TODOS') }, ...opciones]}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.cambiar(campo, Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0)));
        }}
      ></kelo-select>`;
  }

  protected campos() {
    const estado = estadoRegistrado();
    const centros = (estado ? selectCentrosTrabajo(estado) : [])
      .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre ?? '' }))
      .sort(porNombre);
    const jerarquia = JerarquiaDepartamentos.de(estado ? selectDepartamentos(estado) : []);
    const departamentos = jerarquia
      .enJerarquia((a, b) => (a.nombre ?? '').localeCompare(b.nombre ?? ''))
      .map((d) => ({ value: d.idDepartamento, name: jerarquia.nombreAbsoluto(d.idDepartamento, ' > ') }));
    const grupos = LogicaTiempos.getGrupos()
      .map((g) => ({ value: g.idGrupo, name: g.nombre ?? '' }))
      .sort(porNombre);
    const centrosCoste = this.centrosFiltrados(false)
      .filter((c) => !this.filtro.cliente || c.idCliente === this.filtro.cliente)
      .map((c) => ({ value: c.idCentroCoste, name: c.nombre }))
      .sort(porNombre);
    return html`${this.select('centro', 'centroTrabajo', translate('CENTRO_DE_TRABAJO'), centros)}
      ${this.select('departamento', 'departamento', translate('DEPARTAMENTO'), departamentos)}
      ${this.select('tipo', 'tipoTrabajo', translate('TIPO_DE_TRABAJO'), this.tiposTrabajo())}
      ${this.select('grupo', 'grupo', translate('GRUPO'), grupos)}
      ${this.select('cliente', 'cliente', LogicaTiempos.NombreCliente, this.clientes())}
      ${this.select('centroCoste', 'centroCoste', LogicaTiempos.NombreCentroCoste, centrosCoste)}
      <span class="fila ancho">
        <kelo-switch
          id="cerrados"
          .checked=${this.filtro.cerrados}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
            e.stopPropagation();
            this.cambiar('cerrados', e.detail.checked);
          }}
          >${translate('INCLUIR_CERRADOS')}</kelo-switch
        >
        ${
          this.todoFiltrado
            ? html`<span class="aviso" id="aviso"
                >${translate('NO_EXISTEN_X_CON_ESTOS_CRITERIOS', LogicaTiempos.NombreCentrosCoste)}</span
              >`
            : nothing
        }
      </span>`;
  }
}

defineElement('quorvia-filtro_centro_coste', QuorviaFiltroCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_centro_coste': QuorviaFiltroCentroCoste;
  }
}
