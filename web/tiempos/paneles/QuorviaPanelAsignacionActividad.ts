import { css, html, LitElement, type TemplateResult } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import { estilosListasDobles } from '../../compartido/seleccion/estilosListasDobles';
import '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloResult } from '../../kelo/result/KeloResult';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import { icots_actividad } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { textoError } from '../../server/login/textoError';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectActividades, selectActividadesDepartamento } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { CategoriaActividad, type Actividad } from '../entidades/Actividad';
import { LogicaTiempos } from '../LogicaTiempos';
import { reproducirMiembros } from '../miembrosGrupo';
import { ServicioTiempos } from '../ServicioTiempos';
import { botonesMover } from './botonesMover';

interface FilaDepartamento {
  idDepartamento: number;
  texto: string;
  profundidad: number;
}

/**
 * The normal activities of each department: the department tree on the left, the chosen department's
 * activities and the others on the right, moved between the lists and saved together. A change stored
 * while editing keeps the user's additions and removals.
 */
export class QuorviaPanelAsignacionActividad extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'pts_aact';

  static override properties = {
    idDepartamento: { state: true },
    asignadas: { state: true },
    busqueda: { state: true },
    ocultarDeshabilitadas: { state: true },
    version: { state: true },
  };

  static override styles = [
    estilosListasDobles,
    css`
      :host {
        flex-direction: row;
        gap: 0.75rem;
      }
      .departamentos {
        display: flex;
        flex-direction: column;
        flex: 1 1 0;
        min-width: 0;
        gap: 0.375rem;
      }
      .departamentos kelo-list {
        flex: 1;
        min-height: 0;
      }
      .derecha {
        display: flex;
        flex-direction: column;
        flex: 2 1 0;
        min-width: 0;
        gap: 0.5rem;
      }
      .barra {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  protected idDepartamento = 0;
  /** The chosen department's activities as edited. */
  protected asignadas: number[] = [];
  /** The chosen department's activities as stored when they were read. */
  private cargadas: number[] = [];
  protected busqueda = '';
  protected ocultarDeshabilitadas = true;
  /** Raised when the store's activities change, so that the lists are drawn again. */
  protected version = 0;
  private dejarDeObservar: (() => void) | undefined;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelAsignacionActividad());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_actividad, '1rem');
  }

  getTitle(): string {
    return translate('ASIGNACION_X', LogicaTiempos.NombreActividad);
  }

  /** None of its own: inside the hub at large text sizes the lists share what room there is. */
  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '70rem', height: '50rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
    const observadores = [
      observarCambiosStore(selectActividades, () => this.alCambiarStore()),
      observarCambiosStore(selectActividadesDepartamento, () => this.alCambiarStore()),
    ];
    this.dejarDeObservar = () => observadores.forEach((dejar) => dejar());
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
    this.dejarDeObservar?.();
  }

  /** The stored lists changed: the user's additions and removals are made again on the new one. */
  private alCambiarStore(): void {
    this.version++;
    if (this.idDepartamento <= 0) return;
    const nuevas = LogicaTiempos.getIdActividadesDepartamento(this.idDepartamento);
    this.asignadas = reproducirMiembros(this.asignadas, this.cargadas, nuevas);
    this.cargadas = nuevas;
  }

  private get puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_ACTIVIDAD);
  }

  existenCambios(): boolean {
    if (this.idDepartamento <= 0) return false;
    const antes = new Set(this.cargadas);
    return this.asignadas.length !== antes.size || this.asignadas.some((id) => !antes.has(id));
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  /** Asks about the previous department's pending changes, then shows the chosen one's activities. */
  async elegirDepartamento(idDepartamento: number): Promise<void> {
    if (idDepartamento === this.idDepartamento) return;
    if (!(await this.guardarCambiosPreguntando())) {
      this.lista('departamentos')?.setSelectedValue(this.idDepartamento, true);
      return;
    }
    this.idDepartamento = idDepartamento;
    this.cargadas = LogicaTiempos.getIdActividadesDepartamento(idDepartamento);
    this.asignadas = [...this.cargadas];
  }

  private async sinDepartamento(): Promise<boolean> {
    if (this.idDepartamento > 0) return false;
    await getMessageBox().showWarning(
      translate('_ATENCION_'),
      translate('SELECCIONE_ANTES_UN_DEPARTAMENTO'),
      this.owner,
    );
    return true;
  }

  private async asignar(ids: number[]): Promise<void> {
    if ((await this.sinDepartamento()) || !this.puedeModificar) return;
    this.asignadas = [...new Set([...this.asignadas, ...ids])];
  }

  private async quitar(ids: number[]): Promise<void> {
    if ((await this.sinDepartamento()) || !this.puedeModificar) return;
    const fuera = new Set(ids);
    this.asignadas = this.asignadas.filter((id) => !fuera.has(id));
  }

  /** Sends the department's normal activities; on success the store holds them as its list. */
  async guardar(): Promise<boolean> {
    if (await this.sinDepartamento()) return false;
    if (!this.puedeModificar) return false;
    if (!this.existenCambios()) return true;
    const porId = new Map(LogicaTiempos.getActividades().map((a) => [a.idActividad, a]));
    const actividades = this.asignadas.flatMap((id) => {
      const a = porId.get(id);
      return a?.tipo === CategoriaActividad.NORMAL ? [a] : [];
    });
    const boton = this.renderRoot.querySelector<HTMLElement>('#btnGuardar') ?? undefined;
    const idDepartamento = this.idDepartamento;
    let error: unknown;
    let ok = false;
    try {
      ok =
        (await ServicioTiempos.setActividadesDepartamento(idDepartamento, actividades, this.owner, true)) ===
        true;
    } catch (e) {
      error = e;
    }
    if (boton) KeloResult.showWest(ok, boton);
    if (!ok) {
      await getMessageBox().showWarning(
        translate('IMPOSIBLE_GUARDAR'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR_POR_EL_SIGUIENTE_MOTIVO')}${error ? `.\n${textoError(error)}` : ''}`,
        this.owner,
      );
      return false;
    }
    const ids = actividades.map((a) => a.idActividad);
    this.cargadas = ids;
    this.asignadas = [...ids];
    store.dispatch(
      tiemposSlice.actions.setActividadesDepartamento({
        ...store.getState().tiempos.actividadesDepartamento,
        [idDepartamento]: ids,
      }),
    );
    return true;
  }

  deshacer(): void {
    this.asignadas = [...this.cargadas];
  }

  // ---- drawing ----

  private lista(id: string): KeloList | null {
    return this.renderRoot.querySelector<KeloList>(`#${id}`);
  }

  private seleccion(id: string): number[] {
    return (this.lista(id)?.selected ?? []).filter((v): v is number => typeof v === 'number');
  }

  private departamentos(): FilaDepartamento[] {
    return LogicaOrganizacion.getDepartamentosEnJerarquia().map((d) => ({
      idDepartamento: d.idDepartamento,
      texto: d.codigo ? `${d.codigo} - ${d.nombre}` : d.nombre,
      profundidad: LogicaOrganizacion.getProfundidadDepartamento(d.idDepartamento),
    }));
  }

  private filas(): { asignadas: Actividad[]; disponibles: Actividad[] } {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    const dentro = new Set(this.asignadas);
    const visibles = LogicaTiempos.getActividades()
      .filter(
        (a) =>
          a.tipo === CategoriaActividad.NORMAL &&
          (!this.ocultarDeshabilitadas || a.habilitada) &&
          (!texto ||
            KeloString.normalizeSimilarText(a.nombre).includes(texto) ||
            KeloString.normalizeSimilarText(a.codigo).includes(texto)),
      )
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    return {
      asignadas: visibles.filter((a) => dentro.has(a.idActividad)),
      disponibles: visibles.filter((a) => !dentro.has(a.idActividad)),
    };
  }

  private filaDepartamento = (item: unknown): TemplateResult => {
    const f = item as FilaDepartamento;
    return html`<span style="padding-left: ${f.profundidad * 1.25}rem">${f.texto}</span>`;
  };

  private filaActividad = (item: unknown): TemplateResult => {
    const a = item as Actividad;
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${a.habilitada ? '' : 'opacity: 0.5'}"
      >${icots_actividad}<span>${a.codigo ? `${a.codigo} - ` : ''}${a.nombre}</span></span
    >`;
  };

  private abrirActividades(): void {
    void import('./QuorviaPanelActividad').then((m) =>
      KeloCurrentDesktop.addWindow(m.QuorviaPanelActividad.getWindow()),
    );
  }

  protected override firstUpdated(): void {
    this.lista('departamentos')?.setValueAtt('idDepartamento');
    this.lista('departamentos')?.setItemRender(this.filaDepartamento);
    for (const id of ['asignadas', 'disponibles']) {
      const lista = this.lista(id);
      lista?.setValueAtt('idActividad');
      lista?.setItemRender(this.filaActividad);
      if (lista) lista.extendedSelectionMode = true;
    }
  }

  protected override render() {
    const nombre = LogicaTiempos.NombreActividades;
    const { asignadas, disponibles } = this.filas();
    const bloqueado = !this.puedeModificar;
    return html`<div class="departamentos">
        <kelo-list
          id="departamentos"
          .data=${this.departamentos()}
          @kelo-selection_change=${(e: CustomEvent<FilaDepartamento | undefined>) =>
            e.detail && void this.elegirDepartamento(e.detail.idDepartamento)}
        ></kelo-list>
      </div>
      <div class="derecha">
        <div class="barra">
          ${campoBuscar((t) => (this.busqueda = t))}
          ${interruptorFiltro(
            'ocultarDeshabilitadas',
            this.ocultarDeshabilitadas,
            translate('OCULTAR_DESHABILITADOS'),
            (activo) => (this.ocultarDeshabilitadas = activo),
          )}
          <kelo-button id="btnActividades" @click=${() => this.abrirActividades()}>${nombre}...</kelo-button>
          <kelo-button id="btnDeshacer" ?disabled=${bloqueado} @click=${() => this.deshacer()}
            >${translate('DESHACER')}</kelo-button
          >
          <kelo-button
            id="btnGuardar"
            class="confirm"
            ?disabled=${bloqueado}
            @click=${() => void this.guardar()}
            >${translate('GUARDAR')}</kelo-button
          >
        </div>
        <div class="listas">
          <div class="columna">
            <h3>${translate('X_ASIGNADOS', nombre)}</h3>
            <kelo-list
              id="asignadas"
              .data=${asignadas}
              @kelo-dblclick=${() => void this.quitar(this.seleccion('asignadas'))}
            ></kelo-list>
          </div>
          ${botonesMover(
            {
              asignarTodas: () => this.asignar(disponibles.map((a) => a.idActividad)),
              asignar: () => this.asignar(this.seleccion('disponibles')),
              quitar: () => this.quitar(this.seleccion('asignadas')),
              quitarTodas: () => this.quitar(asignadas.map((a) => a.idActividad)),
            },
            bloqueado,
          )}
          <div class="columna">
            <h3>${translate('X_DISPONIBLES', nombre)}</h3>
            <kelo-list
              id="disponibles"
              .data=${disponibles}
              @kelo-dblclick=${() => void this.asignar(this.seleccion('disponibles'))}
            ></kelo-list>
          </div>
        </div>
      </div>`;
  }
}

defineElement('quorvia-panel_asignacion_actividad', QuorviaPanelAsignacionActividad);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_asignacion_actividad': QuorviaPanelAsignacionActividad;
  }
}
