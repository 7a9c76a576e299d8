import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionImportacionTipoTrabajo } from '../importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { definicionTiposTrabajo } from '../exportacion/definicionesExportacion';
import { html, type PropertyValues } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_departamento, icots_tipoTrabajo } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { TipoTrabajo } from '../../server/registros/organizacion/TipoTrabajo';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectTiposTrabajo } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import type { EstadoStore } from '../../server/store/store';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { confirmarCambioRama } from './preguntaCambioRama';
import { AbsPanelOrganizacion, type CampoOrganizacion, type EnvioOrganizacion } from './AbsPanelOrganizacion';
import { opcionesDepartamento } from './opcionesOrganizacion';

const acciones = organizacionSlice.actions;

const CAMPOS: readonly CampoOrganizacion<TipoTrabajo>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 20 },
  {
    campo: 'idDepartamento',
    clave: 'DEPARTAMENTO',
    tipo: 'select',
    obligatorio: true,
    opciones: (t) => opcionesDepartamento(t.idDepartamento),
  },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 250, tipo: 'area' },
];

const ENVIO: EnvioOrganizacion<TipoTrabajo> = {
  nuevo: (r, owner) => ServicioOrganizacion.newTipoTrabajo(r, owner, true),
  cambiar: (r, owner) => ServicioOrganizacion.setTipoTrabajo(r, owner, true),
  eliminar: (id, owner) => ServicioOrganizacion.delTipoTrabajo(id, owner, true),
  add: acciones.addTipoTrabajo,
  update: acciones.updateTipoTrabajo,
  remove: acciones.removeTipoTrabajo,
};

/** The kinds of work each department does, which cost centres are classified by. */
export class QuorviaPanelTipoTrabajo extends AbsPanelOrganizacion<TipoTrabajo> {
  protected override definicionExportacion(): DefinicionExportacion {
    return definicionTiposTrabajo();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionTipoTrabajo(this.owner);
  }

  static readonly codigoRuta = 'org_tipo_trabajo';

  protected readonly campoId = 'idTipoTrabajo';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelTipoTrabajo());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_tipoTrabajo, '1rem');
  }

  getTitle(): string {
    return translate('TIPO_DE_TRABAJO');
  }

  newVacio(): TipoTrabajo {
    return new TipoTrabajo();
  }

  protected crear(datos: unknown): TipoTrabajo {
    return new TipoTrabajo(datos as TipoTrabajo);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectTiposTrabajo(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CONFIGURACION);
  }

  protected textosBusqueda(t: TipoTrabajo): readonly string[] {
    return [t.nombre, t.codigo];
  }

  /** A move to a department outside the former one's branch asks first. */
  protected override async comprobarReglas(t: TipoTrabajo): Promise<boolean> {
    const anterior = this.getEntidad(t.idTipoTrabajo);
    if (!anterior || anterior.idDepartamento === t.idDepartamento) return true;
    if (LogicaOrganizacion.enDepartamento(t.idDepartamento, anterior.idDepartamento)) return true;
    return confirmarCambioRama(this.owner);
  }

  /** The header rows of the departments, which are not records and cannot be selected. */
  private cabeceras = new WeakSet<TipoTrabajo>();

  /**
   * Not searching, each department (in the tree's order) heads its work types; a department without
   * listed ones is shown only when enabled or when disabled records are not hidden. Work types of a
   * department that is not loaded go last.
   */
  override filtrarEntidades(): void {
    super.filtrarEntidades();
    if (this.busqueda.trim()) return;
    const porDepartamento = new Map<number, TipoTrabajo[]>();
    for (const t of this.entidadesFiltradas)
      porDepartamento.set(t.idDepartamento, [...(porDepartamento.get(t.idDepartamento) ?? []), t]);
    const lista: TipoTrabajo[] = [];
    this.cabeceras = new WeakSet();
    for (const d of LogicaOrganizacion.getDepartamentosEnJerarquia()) {
      const tipos = porDepartamento.get(d.idDepartamento) ?? [];
      porDepartamento.delete(d.idDepartamento);
      if (!tipos.length && !(d.habilitado || !this.ocultarDeshabilitados)) continue;
      const cabecera = this.crear({
        idTipoTrabajo: -d.idDepartamento,
        idDepartamento: d.idDepartamento,
        nombre: d.nombre,
        habilitado: d.habilitado,
      });
      this.cabeceras.add(cabecera);
      lista.push(cabecera, ...tipos);
    }
    for (const tipos of porDepartamento.values()) lista.push(...tipos);
    this.entidadesFiltradas = lista;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    if (cambios.has('entidadesFiltradas'))
      this.lista?.setUnselectables(
        this.entidadesFiltradas.filter((t) => t.idTipoTrabajo < 0).map((t) => t.idTipoTrabajo),
      );
  }

  protected override renderElementoLista(t: TipoTrabajo) {
    const nivel = this.busqueda.trim() ? 0 : this.nivelDepartamento(t.idDepartamento);
    if (this.cabeceras.has(t))
      return html`<span
        class="cabecera"
        style="display: block; padding-left: ${nivel * 0.7}rem; font-weight: 600"
        >${this.renderFila(t, icots_departamento)}</span
      >`;
    const fila = this.renderFila(
      t,
      icots_tipoTrabajo,
      LogicaOrganizacion.getNombreAbsolutoDepartamento(t.idDepartamento),
    );
    return this.busqueda.trim()
      ? fila
      : html`<span style="display: block; padding-left: ${(nivel + 1) * 0.7}rem">${fila}</span>`;
  }

  private nivelDepartamento(id: number): number {
    return Math.max(0, LogicaOrganizacion.getNivelDepartamento(id));
  }
}

defineElement('quorvia-panel_tipo_trabajo', QuorviaPanelTipoTrabajo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_tipo_trabajo': QuorviaPanelTipoTrabajo;
  }
}
