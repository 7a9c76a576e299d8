import { css, html, LitElement, type TemplateResult } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { cumpleBusqueda } from '../../compartido/personal/filtroPersonal';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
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
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { ampliarRolResponsable } from '../../organizacion/ampliarRolResponsable';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { Modulo } from '../../server/acceso/Modulo';
import { textoError } from '../../server/login/textoError';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Personal } from '../../server/registros/organizacion/Personal';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { CentroCoste } from '../entidades/CentroCoste';
import { RolEquipo, textoRolEquipo, type MiembroEquipo } from '../entidades/MiembroEquipo';
import { iconoRolEquipo } from './iconoRolEquipo';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

interface Persona {
  idPersonal: number;
  nombre: string;
  busqueda: string[];
  idCentroTrabajo: number;
}

/** A cost centre of the lists, with the person's role when assigned. */
interface FilaCentro {
  idCentroCoste: number;
  centro: CentroCoste;
  rol?: string;
}

/** Whether the cost centre passes the lists' filters: "d<id>" a department's work types, "t<id>" one work type. */
function cumpleFiltro(c: CentroCoste, filtro: string, idCliente: number): boolean {
  if (idCliente > 0 && c.idCliente !== idCliente) return false;
  if (filtro.startsWith('t')) return c.idTipoTrabajo === Number(filtro.slice(1));
  if (filtro.startsWith('d'))
    return LogicaOrganizacion.getTipoTrabajo(c.idTipoTrabajo)?.idDepartamento === Number(filtro.slice(1));
  return true;
}

/**
 * One person's cost centres: the people the user administers for clock-in on the left, the chosen
 * person's assigned and available cost centres on the right, moved between the lists and saved as the
 * memberships added and removed. After a save the memberships are read back, so each keeps its role.
 */
export class QuorviaPanelAsignacionCentroCoste extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'pts_acc';

  static override properties = {
    personas: { state: true },
    idPersona: { state: true },
    asignados: { state: true },
    busquedaPersona: { state: true },
    busquedaAsignados: { state: true },
    filtroCentroTrabajo: { state: true },
    filtroCentros: { state: true },
    filtroCliente: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      gap: 0.75rem;
      color: var(--kelo-text);
    }
    .columna {
      display: flex;
      flex-direction: column;
      flex: 1 1 0;
      min-width: 0;
      gap: 0.375rem;
    }
    /* At large text sizes the columns share the width and wrap their texts rather than widen the hub. */
    .personas {
      flex: 1 1 0;
    }
    kelo-select,
    kelo-input_search {
      min-width: 0;
    }
    .columna > kelo-select,
    .columna > kelo-input_search {
      width: 100%;
      box-sizing: border-box;
    }
    .columna kelo-list {
      flex: 1;
      min-height: 0;
    }
    .derecha {
      display: flex;
      flex-direction: column;
      flex: 2 1 0;
      min-width: 0;
      gap: 0.375rem;
    }
    .listas {
      display: flex;
      flex: 1;
      min-height: 0;
      gap: 0.5rem;
    }
    .mover {
      display: flex;
      flex-direction: column;
      justify-content: center;
      gap: 0.375rem;
      flex: 0 1 auto;
      min-width: 0;
    }
    .fila > kelo-select {
      flex: 1 1 10rem;
      min-width: 0;
    }
    .fila {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
    }
    h3 {
      margin: 0;
      font-size: 1rem;
    }
  `;

  owner: KeloWindow | undefined;
  protected personas: Persona[] = [];
  protected idPersona = 0;
  /** The chosen person's assigned cost centres and their roles, as edited. */
  protected asignados = new Map<number, string>();
  private cargados: MiembroEquipo[] = [];
  protected busquedaPersona = '';
  protected busquedaAsignados = '';
  protected filtroCentroTrabajo = 0;
  protected filtroCentros = '0';
  protected filtroCliente = 0;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelAsignacionCentroCoste());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('ASIGNACION_X', LogicaTiempos.NombreCentroCoste);
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize {
    return { width: '90rem', height: '70.5rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '55rem', height: '50rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
    void this.cargarPersonas();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
  }

  private async cargarPersonas(): Promise<void> {
    const personas = await LogicaCore.getPersonalAdministrarModulo(Modulo.FICHAJE);
    this.personas = personas
      .filter((p) => p.habilitado !== false)
      .map((p) => ({
        idPersonal: p.idPersonal,
        nombre: LogicaCore.getNombreNatural(p),
        busqueda: [LogicaCore.getNombreNatural(p), p.email ?? ''],
        idCentroTrabajo: (p as Personal).idCentroTrabajo ?? 0,
      }))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
  }

  // ---- the chosen person ----

  /** Asks about the previous person's pending changes, then reads the chosen one's memberships. */
  async elegirPersona(idPersonal: number): Promise<void> {
    if (idPersonal === this.idPersona) return;
    if (!(await this.guardarCambiosPreguntando())) {
      this.lista('personas')?.setSelectedValue(this.idPersona, true);
      return;
    }
    this.idPersona = idPersonal;
    await this.leerMiembros();
  }

  /** The person's memberships from the server; a failure leaves both lists empty. */
  private async leerMiembros(): Promise<void> {
    this.cargados = [];
    this.asignados = new Map();
    const miembros = await ServicioTiempos.getEquiposAsignados(this.idPersona, this.owner).catch(
      () => undefined,
    );
    if (!miembros) return;
    const visibles = new Set(LogicaTiempos.getCentrosCosteVisibles().map((c) => c.idCentroCoste));
    this.cargados = miembros;
    this.asignados = new Map(
      miembros.filter((m) => visibles.has(m.idCentroCoste)).map((m) => [m.idCentroCoste, m.rol] as const),
    );
  }

  existenCambios(): boolean {
    if (this.idPersona <= 0) return false;
    const visibles = new Set(LogicaTiempos.getCentrosCosteVisibles().map((c) => c.idCentroCoste));
    const antes = this.cargados.filter((m) => visibles.has(m.idCentroCoste));
    return antes.length !== this.asignados.size || antes.some((m) => !this.asignados.has(m.idCentroCoste));
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  private async avisarSinPersona(): Promise<boolean> {
    if (this.idPersona > 0) return false;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate('SELECCIONE_ANTES_UN_USUARIO'),
      this.owner,
    );
    return true;
  }

  async asignar(ids: readonly number[]): Promise<void> {
    if (await this.avisarSinPersona()) return;
    const asignados = new Map(this.asignados);
    for (const id of ids) if (!asignados.has(id)) asignados.set(id, RolEquipo.USUARIO);
    this.asignados = asignados;
  }

  async desasignar(ids: readonly number[]): Promise<void> {
    if (await this.avisarSinPersona()) return;
    const asignados = new Map(this.asignados);
    for (const id of ids) asignados.delete(id);
    this.asignados = asignados;
  }

  /**
   * Sends the memberships added (as team members) and the visible ones removed; then reads them back,
   * so that the roles the person already had are shown as stored and not as team members.
   */
  async guardar(): Promise<boolean> {
    const boton = this.renderRoot.querySelector('#btnGuardar');
    if (this.idPersona <= 0) {
      await getMessageBox().showWarning(
        translate('IMPOSIBLE_GUARDAR'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR_POR_EL_SIGUIENTE_MOTIVO')}.\n${translate('SELECCIONE_ANTES_UN_USUARIO')}`,
        this.owner,
      );
      return false;
    }
    if (!this.existenCambios()) return true;
    const antes = new Set(this.cargados.map((m) => m.idCentroCoste));
    const visibles = new Set(LogicaTiempos.getCentrosCosteVisibles().map((c) => c.idCentroCoste));
    const nuevos = [...this.asignados.keys()]
      .filter((id) => !antes.has(id))
      .map((idCentroCoste) => ({ idPersonal: this.idPersona, idCentroCoste, rol: RolEquipo.USUARIO }));
    const quitados = this.cargados
      .filter((m) => visibles.has(m.idCentroCoste) && !this.asignados.has(m.idCentroCoste))
      .map((m) => m.idCentroCoste);
    let notificar = false;
    if (nuevos.length && !LogicaSesion.esUsuarioSesion(this.idPersona)) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ASIGNACION_X', LogicaTiempos.NombreCentroCoste),
        translate('_QUIERE_ENVIAR_UNA_NOTIFICACION_AL_USUARIO_DE_LOS_NUEVOS_CENTROS_DE_COSTE_ASIGNADOS_'),
        this.owner,
      );
      notificar = respuesta === KeloMessageResult.YES;
    }
    try {
      const ok = await ServicioTiempos.actualizarEquiposAsignados(
        this.idPersona,
        nuevos,
        quitados,
        notificar,
        this.owner,
        true,
      );
      KeloResult.showWest(ok === true, boton);
      if (ok !== true) {
        await getMessageBox().showWarning(
          translate('IMPOSIBLE_GUARDAR'),
          translate('NO_SE_HA_PODIDO_GUARDAR_POR_EL_SIGUIENTE_MOTIVO'),
          this.owner,
        );
        return false;
      }
      await this.leerMiembros();
      return true;
    } catch (error) {
      KeloResult.showWest(false, boton);
      await getMessageBox().showWarning(
        translate('IMPOSIBLE_GUARDAR'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR_POR_EL_SIGUIENTE_MOTIVO')}.\n${textoError(error)}`,
        this.owner,
      );
      return false;
    }
  }

  // ---- roles ----

  /**
   * Gives the role to the chosen cost centres: assigned ones directly, available ones once assigned and
   * saved. Pending edits must be saved first, and a partner's or person in charge's role needs the
   * person to be a manager; afterwards the memberships are read again, as the server keeps them.
   */
  async cambiarRol(ids: readonly number[], rol: RolEquipo, disponibles: boolean): Promise<void> {
    if ((await this.avisarSinPersona()) || !ids.length) return;
    if (!(await this.guardarAntesDeCambiarRol())) return;
    const persona = LogicaCore.getPersonal(this.idPersona);
    if (rol !== RolEquipo.USUARIO && persona) {
      if (!(await ampliarRolResponsable(persona, textoRolEquipo(rol), this.owner))) return;
    }
    if (disponibles) {
      await this.asignar(ids);
      if (!(await this.guardar()) || rol === RolEquipo.USUARIO) return;
    }
    for (const idCentroCoste of ids) {
      try {
        await ServicioTiempos.setRolEnEquipo(idCentroCoste, this.idPersona, rol, this.owner, true);
      } catch (error) {
        await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
      }
    }
    await this.leerMiembros();
  }

  /** Pending edits are saved before a role changes: only a successful save goes on. */
  private async guardarAntesDeCambiarRol(): Promise<boolean> {
    if (!this.existenCambios()) return true;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('GUARDAR'),
      translate('_DESEA_GUARDAR_LOS_CAMBIOS_'),
      this.owner,
    );
    return respuesta === KeloMessageResult.YES && this.guardar();
  }

  private menuRoles(evento: CustomEvent<MouseEvent>, lista: 'asignados' | 'disponibles'): void {
    const ids = this.seleccion(lista);
    if (!ids.length) return;
    const claves: [string, RolEquipo][] = [
      ['ASIGNAR_COMO_SOCIO', RolEquipo.SOCIO],
      ['ASIGNAR_COMO_RESPONSABLE', RolEquipo.MANAGER],
      ['ASIGNAR_COMO_USUARIO', RolEquipo.USUARIO],
    ];
    new KeloContextMenu(
      claves.map(
        ([clave, rol]) =>
          new KeloContextMenuItem(
            translate(clave),
            undefined,
            [],
            () => void this.cambiarRol(ids, rol, lista === 'disponibles'),
          ),
      ),
    ).showOnMouseEvent(evento.detail);
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  // ---- drawing ----

  private lista(id: string): KeloList | null {
    return this.renderRoot.querySelector<KeloList>(`#${id}`);
  }

  private seleccion(id: string): number[] {
    return (this.lista(id)?.selected ?? []).filter((v): v is number => typeof v === 'number');
  }

  private filaPersona = (item: unknown): TemplateResult => html`<span>${(item as Persona).nombre}</span>`;

  private filaCentro = (item: unknown): TemplateResult => {
    const f = item as FilaCentro;
    const tipo = LogicaOrganizacion.getTipoTrabajo(f.centro.idTipoTrabajo);
    const departamento = tipo ? LogicaOrganizacion.getDepartamento(tipo.idDepartamento)?.nombre : '';
    // Rows are drawn inside the list: their layout goes with them.
    const texto = html`<span style="display: flex; flex-direction: column; min-width: 0"
      ><span>${f.centro.codigo ? `${f.centro.codigo} - ` : ''}${f.centro.nombre}</span
      ><span style="font-size: 0.85em; opacity: 0.75"
        >${[departamento, tipo?.nombre].filter(Boolean).join(' · ')}</span
      ></span
    >`;
    if (!f.rol) return texto;
    return html`<span
      style="display: flex; gap: 0.375rem; align-items: center; min-width: 0"
      title=${textoRolEquipo(f.rol)}
      >${iconoRolEquipo(f.rol)}${texto}</span
    >`;
  };

  private opcionesFiltroCentros(): { value: string; name: string }[] {
    const opciones = [{ value: '0', name: translate('TODOS') }];
    for (const d of LogicaOrganizacion.getDepartamentosEnJerarquia()) {
      const nivel = LogicaOrganizacion.getNivelDepartamento(d.idDepartamento);
      opciones.push({ value: `d${d.idDepartamento}`, name: `${'   '.repeat(nivel)}· ${d.nombre}` });
      for (const t of LogicaOrganizacion.getTiposTrabajoDepatamento(d.idDepartamento, true))
        opciones.push({ value: `t${t.idTipoTrabajo}`, name: `${'   '.repeat(nivel + 1)}· ${t.nombre}` });
    }
    return opciones;
  }

  protected override firstUpdated(): void {
    this.lista('personas')?.setValueAtt('idPersonal');
    this.lista('personas')?.setItemRender(this.filaPersona);
    for (const id of ['asignados', 'disponibles']) {
      const lista = this.lista(id);
      lista?.setValueAtt('idCentroCoste');
      lista?.setItemRender(this.filaCentro);
      if (!lista) continue;
      lista.extendedSelectionMode = true;
      lista.addEventListener('kelo-contextmenu', (e) =>
        this.menuRoles(e as CustomEvent<MouseEvent>, id as 'asignados' | 'disponibles'),
      );
    }
  }

  protected override render() {
    const personas = this.personas.filter(
      (p) =>
        (this.filtroCentroTrabajo <= 0 || p.idCentroTrabajo === this.filtroCentroTrabajo) &&
        cumpleBusqueda(p.busqueda, this.busquedaPersona),
    );
    const centros = LogicaTiempos.getCentrosCosteVisibles()
      .filter((c) => cumpleFiltro(c, this.filtroCentros, this.filtroCliente))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    const asignados: FilaCentro[] = centros
      .filter(
        (c) => this.asignados.has(c.idCentroCoste) && cumpleBusqueda([c.nombre], this.busquedaAsignados),
      )
      .map((c) => ({ idCentroCoste: c.idCentroCoste, centro: c, rol: this.asignados.get(c.idCentroCoste) }));
    const disponibles: FilaCentro[] = this.idPersona
      ? centros
          .filter((c) => !this.asignados.has(c.idCentroCoste))
          .map((c) => ({ idCentroCoste: c.idCentroCoste, centro: c }))
      : [];
    const plural = LogicaTiempos.NombreCentrosCoste;
    const centrosTrabajo = [
      { value: 0, name: translate('TODOS') },
      ...LogicaOrganizacion.getCentrosTrabajo().map((c) => ({ value: c.idCentroTrabajo, name: c.nombre })),
    ];
    const clientes = [
      { value: 0, name: translate('TODOS') },
      ...LogicaTiempos.getClientesVisibles()
        .map((c) => ({ value: c.idCliente, name: c.nombre }))
        .sort((a, b) => KeloString.compare(a.name, b.name)),
    ];
    return html`<div class="columna personas">
        <h3>${translate('USUARIOS')}</h3>
        <label>${translate('FILTRO_POR_CENTRO_DE_TRABAJO')}</label>
        <kelo-select
          id="filtroCentroTrabajo"
          .data=${centrosTrabajo}
          @kelo-change=${(e: Event) => (this.filtroCentroTrabajo = (e.currentTarget as KeloSelect).getNumValue(0))}
        ></kelo-select>
        <kelo-input_search
          id="buscarPersona"
          placeholder="${translate('BUSCAR')}..."
          @kelo-change=${(e: Event) => (this.busquedaPersona = (e.currentTarget as KeloInputSearch).getValue())}
        ></kelo-input_search>
        <kelo-list
          id="personas"
          .data=${personas}
          @kelo-selection_change=${(e: CustomEvent<Persona>) =>
            e.detail && void this.elegirPersona(e.detail.idPersonal)}
        ></kelo-list>
      </div>
      <div class="derecha">
        <h3>${translate('USUARIO_SELECCIONADO')}</h3>
        <span class="fila">
          <kelo-select
            id="filtroCentros"
            .data=${this.opcionesFiltroCentros()}
            .tooltip=${`${translate('FILTRO_DE')} ${LogicaTiempos.NombreCentroCoste}`}
            @kelo-change=${(e: Event) => (this.filtroCentros = (e.currentTarget as KeloSelect).getValue() || '0')}
          ></kelo-select>
          <kelo-select
            id="filtroCliente"
            .data=${clientes}
            .tooltip=${translate('FILTRO_DE_X_POR_X', plural, LogicaTiempos.NombreCliente)}
            @kelo-change=${(e: Event) => (this.filtroCliente = (e.currentTarget as KeloSelect).getNumValue(0))}
          ></kelo-select>
          <kelo-button id="btnGuardar" class="confirm" @click=${() => void this.guardar()}
            >${translate('GUARDAR')}</kelo-button
          >
        </span>
        <div class="listas">
          <div class="columna">
            <h3>${translate('X_ASIGNADOS', plural)}</h3>
            <kelo-input_search
              id="buscarAsignados"
              placeholder="${translate('BUSCAR')}..."
              @kelo-change=${(e: Event) =>
                (this.busquedaAsignados = (e.currentTarget as KeloInputSearch).getValue())}
            ></kelo-input_search>
            <kelo-list
              id="asignados"
              .data=${asignados}
              @kelo-dblclick=${() => void this.desasignar(this.seleccion('asignados'))}
            ></kelo-list>
          </div>
          <div class="mover">
            <kelo-button
              id="asignarTodos"
              @click=${() => void this.asignar(disponibles.map((f) => f.idCentroCoste))}
              >${translate('ASIGNAR_TODOS')}</kelo-button
            >
            <kelo-button id="asignar" @click=${() => void this.asignar(this.seleccion('disponibles'))}
              >${translate('ASIGNAR')}</kelo-button
            >
            <kelo-button id="desasignar" @click=${() => void this.desasignar(this.seleccion('asignados'))}
              >${translate('DESASIGNAR')}</kelo-button
            >
            <kelo-button
              id="desasignarTodos"
              @click=${() => void this.desasignar(asignados.map((f) => f.idCentroCoste))}
              >${translate('DESASIGNAR_TODOS')}</kelo-button
            >
          </div>
          <div class="columna">
            <h3>${translate('X_DISPONIBLES', plural)}</h3>
            <kelo-list
              id="disponibles"
              .data=${disponibles}
              @kelo-dblclick=${() => void this.asignar(this.seleccion('disponibles'))}
            ></kelo-list>
          </div>
        </div>
      </div>`;
  }

  protected override updated(): void {
    const valores: [string, unknown][] = [
      ['filtroCentroTrabajo', this.filtroCentroTrabajo],
      ['filtroCentros', this.filtroCentros],
      ['filtroCliente', this.filtroCliente],
    ];
    for (const [id, valor] of valores) {
      const select = this.renderRoot.querySelector<KeloSelect>(`#${id}`);
      if (select && select.getValue() !== String(valor)) select.setValue(valor, true);
    }
  }
}

defineElement('quorvia-panel_asignacion_centro_coste', QuorviaPanelAsignacionCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_asignacion_centro_coste': QuorviaPanelAsignacionCentroCoste;
  }
}
