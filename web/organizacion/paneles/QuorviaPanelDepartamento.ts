import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionImportacionDepartamento } from '../importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { definicionDepartamentos } from '../exportacion/definicionesExportacion';
import { css, html, nothing, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { KeloShortcut } from '../../kelo/shortcut/KeloShortcut';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroTrabajo, icots_departamento } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Departamento } from '../../server/registros/organizacion/Departamento';
import { JerarquiaDepartamentos } from '../../server/registros/organizacion/JerarquiaDepartamentos';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectDepartamentos, selectEquipoGastos } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import { store, type EstadoStore } from '../../server/store/store';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { editorSeleccion } from './editoresSeleccion';
import {
  AbsPanelOrganizacion,
  type CampoOrden,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from './AbsPanelOrganizacion';
import { opcionesDepartamento, opcionesPersona } from './opcionesOrganizacion';
import './QuorviaDelegadosDepartamento';
import { confirmarCambioRama } from './preguntaCambioRama';
import { ampliarRolResponsable } from '../ampliarRolResponsable';

/** The expense chain's steps that a note's owner's supervisor fills: a department's person in charge, when the owner has no supervisor. */
const PASOS_GASTOS = ['tipoValidador', 'tipoAutorizador', 'tipoLiquidador'] as const;

/** Whether the company's expense notes need a person in charge in every department. */
function gastosPidenResponsable(estado: EstadoStore): boolean {
  const equipo = selectEquipoGastos(estado) as Record<string, unknown> | null | undefined;
  return (
    !!equipo &&
    LogicaSesion.moduloActivadoUsuario(Modulo.NOTA_GASTOS) &&
    PASOS_GASTOS.some((paso) => equipo[paso] === 'SUPERVISOR_USUARIO')
  );
}

/** "Remove supervisor" said of the person in charge, whichever case the word is written in. */
function textoQuitarResponsable(): string {
  const [supervisor, responsable] = [translate('SUPERVISOR'), translate('RESPONSABLE')];
  return translate('QUITAR_SUPERVISOR')
    .replace(supervisor, responsable)
    .replace(supervisor.toLowerCase(), responsable.toLowerCase());
}

const ATAJO_GUARDAR = new KeloShortcut('Mod+S');

/** The deepest the department tree may grow. */
export const NIVELES_DEPARTAMENTO = 4;

const acciones = organizacionSlice.actions;

const CAMPOS: readonly CampoOrganizacion<Departamento>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 45, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 20 },
  {
    campo: 'responsable',
    clave: 'RESPONSABLE',
    tipo: 'select',
    opciones: (d) => opcionesPersona('SIN_RESPONSABLE', d.responsable, false),
    editor: editorSeleccion('personal'),
  },
  {
    campo: 'padre',
    clave: 'DEPENDE_DE',
    tipo: 'select',
    opciones: (d) => [
      { value: 0, name: translate('SIN_DEPENDENCIA') },
      ...opcionesDepartamento(d.padre, LogicaOrganizacion.getPosiblesDepartamentosPadre(d.idDepartamento)),
    ],
  },
];

const ENVIO: EnvioOrganizacion<Departamento> = {
  nuevo: (r, owner) => ServicioOrganizacion.newDepartamento(r, owner, true),
  cambiar: (r, owner) => ServicioOrganizacion.setDepartamento(r, owner, true),
  eliminar: (id, owner) => ServicioOrganizacion.delDepartamento(id, owner, true),
  add: acciones.addDepartamento,
  update: acciones.updateDepartamento,
  remove: acciones.removeDepartamento,
  reasignacion: 'DEPARTAMENTO',
};

/**
 * The department tree: each department with its code, its person in charge and the department it
 * hangs from, at most four levels deep. The list shows the tree in order, indented by level.
 */
export class QuorviaPanelDepartamento extends AbsPanelOrganizacion<Departamento> {
  protected override definicionExportacion(): DefinicionExportacion {
    return definicionDepartamentos();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionDepartamento(this.owner);
  }

  static readonly codigoRuta = 'org_departamento';
  static override styles = [
    AbsPanelOrganizacion.styles,
    css`
      .delegados {
        margin-top: 0.5rem;
        align-items: start;
      }
      .aviso {
        margin: 0 0 0.5rem;
        font-weight: bold;
        color: var(--kelo-color-error, #c62828);
      }
    `,
  ];

  protected readonly campoId = 'idDepartamento';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;
  /** The list keeps the tree's order. */
  protected override get camposOrden(): readonly CampoOrden<Departamento>[] {
    return [];
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelDepartamento());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_departamento, '1rem');
  }

  getTitle(): string {
    return translate('DEPARTAMENTO');
  }

  newVacio(): Departamento {
    return new Departamento();
  }

  protected crear(datos: unknown): Departamento {
    return new Departamento(datos as Departamento);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectDepartamentos(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CONFIGURACION);
  }

  private dejarDeObservarGastos: (() => void) | undefined;

  override connectedCallback(): void {
    super.connectedCallback();
    // The expense notice follows the company's approval chain.
    this.dejarDeObservarGastos = observarCambiosStore(selectEquipoGastos, () => this.requestUpdate());
    this.addEventListener('keydown', this.alPulsar);
  }

  private readonly alPulsar = (evento: KeyboardEvent): void => {
    if (!ATAJO_GUARDAR.matches(evento)) return;
    evento.preventDefault();
    void this.guardar();
  };

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservarGastos?.();
    this.removeEventListener('keydown', this.alPulsar);
  }

  /** The expense notice above the fields, and the delegates' box, for companies that have them, below. */
  protected override renderFormulario(): TemplateResult {
    const aviso =
      !this.formulario.responsable && gastosPidenResponsable(store.getState())
        ? html`<p id="avisoGastos" class="aviso">
            ${translate('NOTAS_DE_GASTOS')}: ${translate('DEBE_DEFINIR_UN_RESPONSABLE')}
          </p>`
        : nothing;
    const conDelegados = LogicaSesion.caracteristicaActivada(
      Modulo.FUNCIONALIDAD_EXTRA,
      Caracteristica.FE_DELEGADOS_DEPARTAMENTO,
    );
    if (!conDelegados) return html`${aviso}${super.renderFormulario()}`;
    return html`${aviso}${super.renderFormulario()}
      <div class="campos delegados">
        <label for="delegados">${translate('DELEGADOS')}</label>
        <quorvia-delegados_departamento
          id="delegados"
          .owner=${this.owner}
          .idDepartamento=${this.formulario.idDepartamento}
          .nombreDepartamento=${this.getEntidad(this.formulario.idDepartamento)?.nombre ?? ''}
          ?soloLectura=${!this.puedeModificar()}
        ></quorvia-delegados_departamento>
      </div>`;
  }

  protected textosBusqueda(d: Departamento): readonly string[] {
    return [d.nombre, d.codigo];
  }

  /** The tree in order; while searching, the matches without indentation. */
  override filtrarEntidades(): void {
    super.filtrarEntidades();
    if (this.busqueda.trim()) return;
    const visibles = new Set(this.entidadesFiltradas.map((d) => d.idDepartamento));
    this.entidadesFiltradas = JerarquiaDepartamentos.de(this.entidades)
      .enJerarquia((a, b) => a.nombre.localeCompare(b.nombre))
      .filter((d) => visibles.has(d.idDepartamento));
  }

  protected override renderElementoLista(d: Departamento) {
    const nivel = this.busqueda.trim()
      ? 0
      : JerarquiaDepartamentos.de(this.entidades).nivel(d.idDepartamento);
    const responsable = d.responsable ? LogicaCore.getPersonal(d.responsable) : undefined;
    const fila = this.renderFila(
      d,
      d.idCentroTrabajo ? icots_centroTrabajo : icots_departamento,
      [d.codigo, responsable ? `(${LogicaCore.getNombreNatural(responsable)})` : '']
        .filter(Boolean)
        .join(' '),
    );
    return html`<span style="display: block; padding-left: ${Math.max(0, nivel) * 0.7}rem">${fila}</span>`;
  }

  /** The nesting limit, the question before a move to another branch, and the role of the person in charge. */
  protected override async comprobarReglas(d: Departamento): Promise<boolean> {
    const jerarquia = JerarquiaDepartamentos.de(this.entidades);
    const encima = d.padre ? jerarquia.nivel(d.padre) + 1 : 0;
    const debajo = d.idDepartamento > 0 ? alturaSubarbol(jerarquia, d.idDepartamento) : 0;
    if (encima + debajo + 1 > NIVELES_DEPARTAMENTO) {
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        translate('EL_ANIDAMIENTO_MAXIMO_PERMITIDO_ES_DE_X', NIVELES_DEPARTAMENTO),
        this.owner,
      );
      return false;
    }
    const anterior = this.getEntidad(d.idDepartamento);
    if (
      anterior &&
      anterior.padre !== d.padre &&
      !jerarquia.enDepartamento(d.padre, anterior.padre) &&
      !(await confirmarCambioRama(this.owner))
    )
      return false;
    return d.responsable === anterior?.responsable || this.comprobarResponsable(d);
  }

  protected override addOpcionesContextuales(items: KeloContextMenuItem[]): void {
    items.push(
      new KeloContextMenuItem(
        `${translate('ASIGNAR')} ${translate('RESPONSABLE')}...`,
        undefined,
        [],
        () => void this.asignarResponsable(),
      ),
      new KeloContextMenuItem(textoQuitarResponsable(), undefined, [], () => void this.quitarResponsable()),
    );
  }

  /** One person picked, whose role must allow it, put in charge of every selected department. */
  private async asignarResponsable(): Promise<void> {
    const departamentos = this.seleccionadas();
    if (!departamentos.length || !(await this.guardarCambiosPreguntando())) return;
    const [id] =
      (await YqPanelSeleccionPersonal.show(
        translate('RESPONSABLE'),
        translate('SELECCIONE_ALGUN_USUARIO'),
        [],
        false,
        this.owner,
      )) ?? [];
    const persona = id ? LogicaCore.getPersonal(id) : undefined;
    if (persona && (await ampliarRolResponsable(persona, translate('RESPONSABLE'), this.owner)))
      await this.ponerResponsable(departamentos, persona.idPersonal);
  }

  private async quitarResponsable(): Promise<void> {
    const departamentos = this.seleccionadas();
    if (!departamentos.length || !(await this.guardarCambiosPreguntando())) return;
    const [supervisor, responsable] = [translate('SUPERVISOR'), translate('RESPONSABLE')];
    const pregunta = translate('SE_VA_A_QUITAR_EL_SUPERVISOR_ASIGNADO')
      .replace(supervisor, responsable)
      .replace(supervisor.toLowerCase(), responsable.toLowerCase());
    const respuesta = await getMessageBox().showQuestionYesNo(
      textoQuitarResponsable(),
      `${pregunta}. ${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta === KeloMessageResult.YES) await this.ponerResponsable(departamentos, 0);
  }

  /** Each department led by someone else is saved with this person; the first failure is shown and stops. */
  private async ponerResponsable(departamentos: readonly Departamento[], responsable: number): Promise<void> {
    for (const d of departamentos) {
      if (d.responsable === responsable) continue;
      const copia = this.crear({ ...d, responsable });
      try {
        if (!(await this.sendSetEntidad(copia))) return;
      } catch (error) {
        await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
        return;
      }
      if (this.idSeleccionada === d.idDepartamento)
        this.cargarEntidad(this.getEntidad(d.idDepartamento) ?? copia);
    }
  }

  /** The person in charge in the form must be MANAGER or higher; refused, the form takes back the stored one. */
  private async comprobarResponsable(d: Departamento): Promise<boolean> {
    const persona = LogicaCore.getPersonal(d.responsable);
    if (!persona) return true;
    const puede = await ampliarRolResponsable(persona, translate('RESPONSABLE'), this.owner);
    if (!puede) this.poner('responsable', this.getEntidad(d.idDepartamento)?.responsable ?? 0);
    return puede;
  }
}

/** The levels below a department: 0 without sub-departments. */
function alturaSubarbol(jerarquia: JerarquiaDepartamentos, id: number): number {
  const base = jerarquia.nivel(id);
  return jerarquia.descendientes(id).reduce((m, d) => Math.max(m, jerarquia.nivel(d) - base), 0);
}

defineElement('quorvia-panel_departamento', QuorviaPanelDepartamento);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_departamento': QuorviaPanelDepartamento;
  }
}
