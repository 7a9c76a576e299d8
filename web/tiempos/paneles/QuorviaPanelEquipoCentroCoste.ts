import { estilosListasDobles } from '../../compartido/seleccion/estilosListasDobles';
import { css, html, LitElement, type TemplateResult } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import {
  cumpleBusqueda,
  cumpleFiltroPersonal,
  SIN_FILTRO,
  type FiltroPersonal,
} from '../../compartido/personal/filtroPersonal';
import '../../compartido/personal/YqFiltrosPersonal';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_equipo } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Personal } from '../../server/registros/organizacion/Personal';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { navegacion } from '../../compartido/navegacion/navegacion';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectDepartamentos, selectVersionEquipos } from '../../server/store/selectores';
import { RolEquipo, textoRolEquipo, type MiembroEquipo } from '../entidades/MiembroEquipo';
import { fusionarEquipo } from '../fusionEquipo';
import { LogicaTiempos } from '../LogicaTiempos';
import { iconoRolEquipo } from './iconoRolEquipo';
import { ServicioTiempos } from '../ServicioTiempos';

interface Persona {
  idPersonal: number;
  nombre: string;
  busqueda: string[];
  habilitado: boolean;
  idCentroTrabajo: number;
  idDepartamento: number;
}

const mismoEquipo = (a: readonly MiembroEquipo[], b: readonly MiembroEquipo[]) =>
  a.length === b.length && a.every((m) => b.some((o) => o.idPersonal === m.idPersonal && o.rol === m.rol));

/**
 * The team of a cost centre: the people the user administers who are not in it, and its members with
 * their roles; people are moved between the lists and the whole team is saved at once.
 */
export class QuorviaPanelEquipoCentroCoste extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    miembros: { state: true },
    busqueda: { state: true },
    filtro: { state: true },
    ocultarDeshabilitados: { state: true },
  };

  static override styles = [
    estilosListasDobles,
    css`
      .fila,
      .botones {
        flex-wrap: wrap;
        align-items: center;
      }
      .fila {
        display: flex;
        gap: 0.5rem;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  idCentroCoste = 0;
  private personas: Persona[] = [];
  private miembros: MiembroEquipo[] = [];
  private cargados: MiembroEquipo[] = [];
  private busqueda = '';
  private filtro: FiltroPersonal = SIN_FILTRO;
  private ocultarDeshabilitados = true;
  private rolElegido: RolEquipo = RolEquipo.USUARIO;
  private dejarDeObservar?: () => void;

  static getWindow(idCentroCoste: number, owner?: KeloWindow): KeloWindow {
    const panel = Object.assign(new QuorviaPanelEquipoCentroCoste(), { idCentroCoste });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    return ventana;
  }

  /** Shows the team; resolves true when the window closed with OK. */
  static async show(idCentroCoste: number, owner?: KeloWindow): Promise<boolean> {
    const ventana = await showDialogWindow(this.getWindow(idCentroCoste, owner));
    return ventana.result === KeloMessageResult.OK;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_equipo, '1rem');
  }

  getTitle(): string {
    return translate('EQUIPO_DE_X', LogicaTiempos.NombreCentroCoste.toLocaleLowerCase());
  }

  getMinSize(): KeloSize {
    return { width: '55rem', height: '50rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '55rem', height: '50rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
    this.personas = LogicaCore.getTodoPersonal()
      .filter((p) => LogicaSesion.getPuedeAdministrar(p.idPersonal))
      .map((p) => {
        const persona = p as Personal;
        return {
          idPersonal: p.idPersonal,
          nombre: LogicaCore.getNombreNatural(p),
          busqueda: [p.email ?? '', persona.dni ?? '', LogicaCore.getNombreNatural(p)],
          habilitado: p.habilitado !== false,
          idCentroTrabajo: persona.idCentroTrabajo ?? 0,
          idDepartamento: persona.idDepartamento ?? 0,
        };
      })
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    this.dejarDeObservar = observarCambiosStore(selectVersionEquipos, () => void this.leerCambiosServidor());
    void this.cargar();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
    this.dejarDeObservar?.();
  }

  private async cargar(): Promise<void> {
    const equipo = (await ServicioTiempos.getEquipo(this.idCentroCoste, true, this.owner)) ?? [];
    this.cargados = equipo.map((m) => ({ ...m }));
    this.miembros = equipo.map((m) => ({ ...m }));
  }

  /** A team stored meanwhile becomes the loaded one; the user's own changes stay on top of it. */
  private async leerCambiosServidor(): Promise<void> {
    const equipo = await ServicioTiempos.getEquipo(this.idCentroCoste, true, this.owner).catch(
      () => undefined,
    );
    if (!equipo) return;
    this.miembros = fusionarEquipo(this.miembros, this.cargados, equipo);
    this.cargados = equipo.map((m) => ({ ...m }));
  }

  existenCambios(): boolean {
    return !mismoEquipo(this.miembros, this.cargados);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  asignar(ids: readonly number[]): void {
    const nuevos = ids
      .filter((id) => !this.miembros.some((m) => m.idPersonal === id))
      .map((idPersonal) => ({ idPersonal, idCentroCoste: this.idCentroCoste, rol: RolEquipo.USUARIO }));
    if (nuevos.length) this.miembros = [...this.miembros, ...nuevos];
  }

  desasignar(ids: readonly number[]): void {
    this.miembros = this.miembros.filter((m) => !ids.includes(m.idPersonal));
  }

  asignarRol(ids: readonly number[], rol: RolEquipo): void {
    this.miembros = this.miembros.map((m) => (ids.includes(m.idPersonal) ? { ...m, rol } : m));
  }

  /** Saves the whole team; whether to tell the new members (the user aside) is asked first. */
  async guardar(): Promise<boolean> {
    if (!this.existenCambios()) return true;
    const yo = LogicaSesion.getMiUsuario()?.idPersonal;
    const hayNuevos = this.miembros.some(
      (m) => m.idPersonal !== yo && !this.cargados.some((c) => c.idPersonal === m.idPersonal),
    );
    let notificar = false;
    if (hayNuevos) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ATENCION'),
        translate('_QUIERE_ENVIAR_UNA_NOTIFICACION_A_LOS_NUEVOS_MIEMBROS_DEL_EQUIPO_'),
        this.owner,
      );
      notificar = respuesta === KeloMessageResult.YES;
    }
    try {
      const ok = await ServicioTiempos.setEquipo(
        this.idCentroCoste,
        this.miembros,
        notificar,
        this.owner,
        true,
      );
      if (ok === true) this.cargados = this.miembros.map((m) => ({ ...m }));
      return ok === true;
    } catch (error) {
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        `${translate('HA_SURGIDO_ALGUN_PROBLEMA')}.\n${textoError(error)}.\n${translate('OPERACION_ANULADA')}.`,
        this.owner,
      );
      return false;
    }
  }

  private async aceptar(): Promise<void> {
    if (await this.guardar()) this.cerrarCon(KeloMessageResult.OK);
  }

  /** Closing without saving drops the changes. */
  private cancelar(): void {
    this.miembros = this.cargados.map((m) => ({ ...m }));
    this.cerrarCon(KeloMessageResult.CANCEL);
  }

  private cerrarCon(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  private menuMiembros(evento: CustomEvent<MouseEvent>): void {
    const ids = this.seleccion('equipo');
    if (!ids.length) return;
    const item = (texto: string, accion: () => void) => new KeloContextMenuItem(texto, undefined, [], accion);
    const items: KeloContextMenuItem[] = [];
    if (ids.length === 1)
      items.push(
        item(`${translate('EDITAR')}...`, () => void navegacion.abrir('org_personal', String(ids[0]))),
      );
    items.push(
      item(translate('SACAR_DEL_EQUIPO'), () => this.desasignar(ids)),
      new KeloContextMenuItem('-'),
      item(translate('ASIGNAR_ROL_SOCIO'), () => this.asignarRol(ids, RolEquipo.SOCIO)),
      item(translate('ASIGNAR_ROL_RESPONSABLE'), () => this.asignarRol(ids, RolEquipo.MANAGER)),
      item(translate('ASIGNAR_ROL_MIEMBRO_DEL_EQUIPO'), () => this.asignarRol(ids, RolEquipo.USUARIO)),
    );
    new KeloContextMenu(items).showOnMouseEvent(evento.detail);
  }

  private lista(id: string): KeloList | null {
    return this.renderRoot.querySelector<KeloList>(`#${id}`);
  }

  private seleccion(id: string): number[] {
    return (this.lista(id)?.selected ?? []).filter((v): v is number => typeof v === 'number');
  }

  private filaPersona = (item: unknown): TemplateResult => {
    const p = item as Persona;
    return html`<span style=${p.habilitado ? '' : 'opacity: 0.5'}>${p.nombre}</span>`;
  };

  private filaMiembro = (item: unknown): TemplateResult => {
    const m = item as MiembroEquipo & { nombre: string };
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span style="display: flex; gap: 0.5rem; align-items: center"
      >${iconoRolEquipo(m.rol)}<span style="flex: 1">${m.nombre}</span
      ><span style="opacity: 0.75">${textoRolEquipo(m.rol)}</span></span
    >`;
  };

  protected override firstUpdated(): void {
    this.lista('disponibles')?.setValueAtt('idPersonal');
    this.lista('disponibles')?.setItemRender(this.filaPersona);
    this.lista('equipo')?.setValueAtt('idPersonal');
    this.lista('equipo')?.setItemRender(this.filaMiembro);
    for (const id of ['disponibles', 'equipo'])
      if (this.lista(id)) this.lista(id)!.extendedSelectionMode = true;
    this.lista('equipo')?.addEventListener('kelo-contextmenu', (e) =>
      this.menuMiembros(e as CustomEvent<MouseEvent>),
    );
  }

  protected override render() {
    const estado = estadoRegistrado();
    const departamentos = estado ? selectDepartamentos(estado) : [];
    const enEquipo = new Set(this.miembros.map((m) => m.idPersonal));
    const disponibles = this.personas.filter(
      (p) =>
        !enEquipo.has(p.idPersonal) &&
        (!this.ocultarDeshabilitados || p.habilitado) &&
        cumpleFiltroPersonal(p, this.filtro, departamentos) &&
        cumpleBusqueda(p.busqueda, this.busqueda),
    );
    const nombres = new Map(this.personas.map((p) => [p.idPersonal, p.nombre]));
    const miembros = this.miembros
      .map((m) => ({ ...m, nombre: nombres.get(m.idPersonal) ?? translate('DESCONOCIDO') }))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    const roles = Object.values(RolEquipo).map((r) => ({ value: r, name: textoRolEquipo(r) }));
    return html`<div class="listas">
        <div class="columna">
          <h3>${translate('PERSONAL_DISPONIBLE')}</h3>
          <yq-filtros_personal
            @kelo-change=${(e: CustomEvent<FiltroPersonal>) => (this.filtro = e.detail)}
          ></yq-filtros_personal>
          <kelo-input_search
            id="buscar"
            placeholder="${translate('BUSCAR')}..."
            @kelo-change=${(e: Event) => (this.busqueda = (e.currentTarget as KeloInputSearch).getValue())}
          ></kelo-input_search>
          <label
            ><kelo-switch
              .checked=${this.ocultarDeshabilitados}
              @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
                (this.ocultarDeshabilitados = e.detail.checked)}
            ></kelo-switch>
            ${translate('OCULTAR_DESHABILITADOS')}</label
          >
          <kelo-list
            id="disponibles"
            .data=${disponibles}
            @kelo-dblclick=${() => this.asignar(this.seleccion('disponibles'))}
          ></kelo-list>
        </div>
        <div class="mover">
          <kelo-button id="asignarTodos" @click=${() => this.asignar(disponibles.map((p) => p.idPersonal))}
            >${translate('ASIGNAR_TODOS')}</kelo-button
          >
          <kelo-button id="asignar" @click=${() => this.asignar(this.seleccion('disponibles'))}
            >${translate('ASIGNAR')}</kelo-button
          >
          <kelo-button id="desasignar" @click=${() => this.desasignar(this.seleccion('equipo'))}
            >${translate('DESASIGNAR')}</kelo-button
          >
          <kelo-button
            id="desasignarTodos"
            @click=${() => this.desasignar(this.miembros.map((m) => m.idPersonal))}
            >${translate('DESASIGNAR_TODOS')}</kelo-button
          >
        </div>
        <div class="columna">
          <h3>${this.getTitle()}</h3>
          <kelo-list
            id="equipo"
            .data=${miembros}
            @kelo-dblclick=${() => this.desasignar(this.seleccion('equipo'))}
          ></kelo-list>
          <span class="fila">
            <kelo-select
              id="rol"
              .data=${roles}
              @kelo-change=${(e: Event) =>
                (this.rolElegido = (e.currentTarget as KeloSelect).getValue() as RolEquipo)}
            ></kelo-select>
            <kelo-button
              id="asignarRol"
              @click=${() => this.asignarRol(this.seleccion('equipo'), this.rolElegido)}
              >${translate('ASIGNAR_ROL')}</kelo-button
            >
          </span>
        </div>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button id="cancelar" class="cancel" @click=${() => this.cancelar()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }

  protected override updated(): void {
    const select = this.renderRoot.querySelector<KeloSelect>('#rol');
    if (select && select.getValue() !== this.rolElegido) select.setValue(this.rolElegido, true);
  }
}

defineElement('quorvia-panel_equipo_centro_coste', QuorviaPanelEquipoCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_equipo_centro_coste': QuorviaPanelEquipoCentroCoste;
  }
}
