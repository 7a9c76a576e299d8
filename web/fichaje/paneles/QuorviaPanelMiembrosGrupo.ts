import { estilosListasDobles } from '../../compartido/seleccion/estilosListasDobles';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { html, LitElement, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { navegacion } from '../../compartido/navegacion/navegacion';
import {
  cumpleBusqueda,
  cumpleFiltroPersonal,
  SIN_FILTRO,
  type FiltroPersonal,
} from '../../compartido/personal/filtroPersonal';
import '../../compartido/personal/YqFiltrosPersonal';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { Modulo } from '../../server/acceso/Modulo';
import { textoError } from '../../server/login/textoError';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectDepartamentos, selectPersonal } from '../../server/store/selectores';
import { ConfiguracionPersonalFichaje } from '../entidades/ConfiguracionPersonalFichaje';
import { ConfiguracionUsuario } from '../entidades/ConfiguracionUsuario';
import { MiembroGrupoFichaje } from '../entidades/MiembroGrupoFichaje';
import { ServicioFichaje } from '../ServicioFichaje';

const porNombre = (a: ConfiguracionUsuario, b: ConfiguracionUsuario) =>
  KeloString.compare(a.nombre, b.nombre);

/**
 * The members of a clock-in group: the people who may clock in, in two lists (available and members),
 * moved between them and saved as one list. A person belongs to one group at most: taking someone from
 * another group is asked first.
 */
export class QuorviaPanelMiembrosGrupo extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    personas: { state: true },
    miembros: { state: true },
    busqueda: { state: true },
    filtro: { state: true },
  };

  static override styles = estilosListasDobles;

  owner: KeloWindow | undefined;
  idGrupo = 0;
  private personas: ConfiguracionUsuario[] = [];
  /** The ids of the members being edited. */
  private miembros = new Set<number>();
  private cargados = new Set<number>();
  private busqueda = '';
  private filtro: FiltroPersonal = SIN_FILTRO;
  private primeraCarga = true;
  private dejarDeObservar: (() => void) | undefined;

  /** Shows the group's members; resolves true when the window closed with OK. */
  static async show(idGrupo: number, owner?: KeloWindow): Promise<boolean> {
    const panel = Object.assign(new QuorviaPanelMiembrosGrupo(), { idGrupo });
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return ventana.result === KeloMessageResult.OK;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.grupoFichaje, '1rem');
  }

  getTitle(): string {
    return translate('MIEMBROS_DEL_GRUPO_DE_CONFIGURACION');
  }

  getMinSize(): KeloSize {
    return { width: '45rem', height: '30rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '55rem', height: '35rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
    this.dejarDeObservar = observarCambiosStore(selectPersonal, () => void this.cargar());
    void this.cargar();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
    this.dejarDeObservar?.();
  }

  /** On first load the members are those whose settings name this group; later, the edited ones stay. */
  async cargar(): Promise<void> {
    const [personas, configuraciones] = await Promise.all([
      LogicaCore.getPersonalAdministrarModulo(Modulo.FICHAJE),
      ServicioFichaje.getConfiguracionesPersonalFichaje(this.owner),
    ]);
    const porPersona = new Map(
      (configuraciones ?? []).map((c) => [c.idPersonal, new ConfiguracionPersonalFichaje(c)] as const),
    );
    this.personas = personas
      .map((p) => ConfiguracionUsuario.de(p, porPersona.get(p.idPersonal)))
      .sort(porNombre);
    if (this.primeraCarga) {
      this.primeraCarga = false;
      this.cargados = new Set(
        this.personas.filter((p) => p.idGrupo === this.idGrupo).map((p) => p.idPersonal),
      );
      this.miembros = new Set(this.cargados);
    }
  }

  existenCambios(): boolean {
    return (
      this.miembros.size !== this.cargados.size || [...this.miembros].some((id) => !this.cargados.has(id))
    );
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  /** Puts the people in the group; those of another group only once the user confirms. */
  async asignar(ids: readonly number[]): Promise<void> {
    const nuevos = this.personas.filter(
      (p) => ids.includes(p.idPersonal) && !this.miembros.has(p.idPersonal),
    );
    if (nuevos.length === 0) return;
    const deOtro = nuevos.filter((p) => p.idGrupo > 0 && p.idGrupo !== this.idGrupo);
    if (deOtro.length) {
      const aviso =
        deOtro.length === 1
          ? translate('EL_USUARIO_SELECCIONADO_YA_ESTA_ASIGNADO_A_OTRO_GRUPO')
          : translate('ALGUNOS_USUARIOS_YA_ESTAN_ASIGNADOS_A_OTROS_GRUPOS');
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ATENCION'),
        `${aviso}\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    this.miembros = new Set([...this.miembros, ...nuevos.map((p) => p.idPersonal)]);
  }

  desasignar(ids: readonly number[]): void {
    this.miembros = new Set([...this.miembros].filter((id) => !ids.includes(id)));
  }

  /** Sends the whole member list; a failure is told with the server's text and nothing is taken as saved. */
  async guardar(): Promise<boolean> {
    const lista = [...this.miembros].map(
      (idPersonal) => new MiembroGrupoFichaje({ idPersonal, idGrupo: this.idGrupo }),
    );
    try {
      const ok = (await ServicioFichaje.setMiembrosGrupo(this.idGrupo, lista, this.owner, true)) === true;
      if (ok) this.cargados = new Set(this.miembros);
      return ok;
    } catch (error) {
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        `${translate('HA_SURGIDO_ALGUN_PROBLEMA')}.\n${textoError(error)}.\n${translate('OPERACION_ANULADA')}.`,
        this.owner,
      );
      return false;
    }
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  private async aceptar(): Promise<void> {
    if (this.existenCambios() && !(await this.guardar())) return;
    this.cerrarCon(KeloMessageResult.OK);
  }

  private async cancelar(): Promise<void> {
    if (this.existenCambios()) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('CANCELAR'),
        `${translate('SE_PERDERAN_LOS_CAMBIOS_NO_GUARDADOS')}.\n${translate('_DESEA_CONTINUAR_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
      this.cargados = new Set(this.miembros);
    }
    this.cerrarCon(KeloMessageResult.CANCEL);
  }

  private cerrarCon(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  private lista(id: string): KeloList | null {
    return this.renderRoot.querySelector<KeloList>(`#${id}`);
  }

  private seleccion(id: string): number[] {
    return (this.lista(id)?.selected ?? []).filter((v): v is number => typeof v === 'number');
  }

  private fila = (item: unknown): TemplateResult => {
    const p = item as ConfiguracionUsuario;
    const icono =
      p.idGrupo > 0 || this.miembros.has(p.idPersonal) ? IconosEntidades.grupoFichaje : icots_personal;
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span style="display: flex; align-items: center; gap: 0.375rem"
      >${icono}<span>${p.nombre}</span><span style="opacity: 0.7">${p.email}</span></span
    >`;
  };

  /** Moves the selected people to the other list; with exactly one selected, also opens their editor. */
  private menu(evento: CustomEvent, lista: 'usuarios' | 'miembros'): void {
    const ids = this.seleccion(lista);
    if (!ids.length) return;
    const items = [
      lista === 'usuarios'
        ? new KeloContextMenuItem(translate('METER_EN_EL_GRUPO'), undefined, [], () => void this.asignar(ids))
        : new KeloContextMenuItem(translate('SACAR_DEL_GRUPO'), undefined, [], () => this.desasignar(ids)),
    ];
    if (ids.length === 1)
      items.push(
        new KeloContextMenuItem(
          `${translate('EDITAR')}...`,
          undefined,
          [],
          () => void navegacion.abrir('org_personal', String(ids[0])),
        ),
      );
    new KeloContextMenu(items).showOnCustomEvent(evento);
  }

  protected override firstUpdated(): void {
    for (const id of ['usuarios', 'miembros']) {
      this.lista(id)?.setValueAtt('idPersonal');
      this.lista(id)?.setItemRender(this.fila);
    }
  }

  protected override render() {
    const estado = estadoRegistrado();
    const departamentos = estado ? selectDepartamentos(estado) : [];
    const disponibles = this.personas.filter(
      (p) =>
        !this.miembros.has(p.idPersonal) &&
        cumpleFiltroPersonal(p, this.filtro, departamentos) &&
        cumpleBusqueda([p.busqueda], this.busqueda),
    );
    const miembros = this.personas.filter((p) => this.miembros.has(p.idPersonal));
    return html`<div class="listas">
        <div class="columna">
          <h3>${translate('USUARIOS')}</h3>
          <yq-filtros_personal
            @kelo-change=${(e: CustomEvent<FiltroPersonal>) => (this.filtro = e.detail)}
          ></yq-filtros_personal>
          <kelo-input_search
            placeholder="${translate('BUSCAR')}..."
            @kelo-change=${(e: Event) => (this.busqueda = (e.currentTarget as KeloInputSearch).getValue())}
          ></kelo-input_search>
          <kelo-list
            id="usuarios"
            .data=${disponibles}
            @dblclick=${() => void this.asignar(this.seleccion('usuarios'))}
            @kelo-contextmenu=${(e: CustomEvent) => this.menu(e, 'usuarios')}
          ></kelo-list>
        </div>
        <div class="mover">
          <kelo-button
            id="asignarTodos"
            @click=${() => void this.asignar(disponibles.map((p) => p.idPersonal))}
            >${translate('ASIGNAR_TODOS')}</kelo-button
          >
          <kelo-button id="asignar" @click=${() => void this.asignar(this.seleccion('usuarios'))}
            >${translate('ASIGNAR')}</kelo-button
          >
          <kelo-button id="desasignar" @click=${() => this.desasignar(this.seleccion('miembros'))}
            >${translate('DESASIGNAR')}</kelo-button
          >
          <kelo-button id="desasignarTodos" @click=${() => this.desasignar([...this.miembros])}
            >${translate('DESASIGNAR_TODOS')}</kelo-button
          >
        </div>
        <div class="columna">
          <h3>${translate('MIEMBROS')}</h3>
          <kelo-list
            id="miembros"
            .data=${miembros}
            @dblclick=${() => this.desasignar(this.seleccion('miembros'))}
            @kelo-contextmenu=${(e: CustomEvent) => this.menu(e, 'miembros')}
          ></kelo-list>
        </div>
      </div>
      <div class="botones">
        <kelo-button class="confirm" @click=${() => void this.aceptar()}>${translate('ACEPTAR')}</kelo-button>
        <kelo-button class="cancel" @click=${() => void this.cancelar()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_miembros_grupo', QuorviaPanelMiembrosGrupo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_miembros_grupo': QuorviaPanelMiembrosGrupo;
  }
}
