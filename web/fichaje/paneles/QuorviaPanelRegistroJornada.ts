import { css, html, LitElement, nothing } from 'lit';
import '../../compartido/periodos/QuorviaBotonPeriodo';
import type {
  CambioPeriodo,
  QuorviaControladorFechas,
} from '../../compartido/periodos/QuorviaControladorFechas';
import '../../compartido/periodos/QuorviaControladorFechas';
import { esTipoVista, TipoVista } from '../../compartido/periodos/TipoVista';
import { navegacion } from '../../compartido/navegacion/navegacion';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { chevronLeft, chevronRight } from '../../kelo/icon/keloGlyphs';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/progress/KeloProgressPanel';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { selectUsuario } from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { store } from '../../server/store/store';
import { AccesoFichaje } from '../AccesoFichaje';
import { MiembroGrupoFichaje } from '../entidades/MiembroGrupoFichaje';
import { LogicaHistorialJornadas as H } from '../LogicaHistorialJornadas';
import { ServicioFichaje } from '../ServicioFichaje';
import './QuorviaActividadEquipo';
import type { QuorviaActividadEquipo } from './QuorviaActividadEquipo';
import './QuorviaBotonFichaje';
import './QuorviaHistorialJornadas';
import type { QuorviaHistorialJornadas } from './QuorviaHistorialJornadas';

const CODIGO = 'fich';

/** A person the validator may pick, with the group they validate them in. */
interface Validable {
  idPersonal: number;
  idGrupo: number;
  nombre: string;
  idCentroTrabajo: number;
  idDepartamento: number;
}

/** People who are active at some point of the period: not gone before it starts, joined by its end. */
function activoEn(
  persona: { fechaAlta?: string | null; fechaBaja?: string | null },
  desde: Date,
  hasta: Date,
): boolean {
  const alta = KeloDate.parseDate(persona.fechaAlta);
  const baja = KeloDate.parseDate(persona.fechaBaja);
  return !(baja && baja < KeloDate.clearTime(desde)) && !(alta && alta > KeloDate.clearTime(hasta));
}

/**
 * The workday register, the principal panel of the clock-in: the user's own history of workdays, or the
 * validation of the workdays of the people the user validates, over a period the navigator chooses, with the
 * clock button, the period length, the clock-in options and the team activity at hand.
 */
export class QuorviaPanelRegistroJornada extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = CODIGO;

  static override properties = {
    modoValidacion: { state: true },
    cargando: { state: true },
    porcentaje: { state: true },
    mensajeCarga: { state: true },
    filtros: { state: true },
    validables: { state: true },
  };

  static override styles = css`
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      overflow: hidden;
      color: var(--kelo-text);
    }
    kelo-button svg {
      width: 1.25rem;
      height: 1.25rem;
    }
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem 1rem;
      padding: 0.5rem 1rem;
    }
    .titulo {
      font-weight: 600;
      font-size: 1.1em;
    }
    .espacio {
      flex: 1;
    }
    .filtros {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
    }
    .filtros label {
      display: inline-flex;
      align-items: center;
      gap: 0.25rem;
    }
    select {
      max-width: 14rem;
      font: inherit;
      color: inherit;
      background: var(--kelo-controlBackground, transparent);
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.25rem;
      padding: 0.125rem 0.25rem;
    }
    quorvia-historial_jornadas {
      flex: 1;
      min-height: 0;
      padding: 0 1rem 1rem;
    }
    kelo-progress_panel {
      position: absolute;
      left: 50%;
      top: 40%;
      transform: translate(-50%, -50%);
      min-width: 18rem;
      background: var(--kelo-windowBackground1, #fff);
      box-shadow: 0 0.25rem 1rem rgb(0 0 0 / 20%);
      border-radius: 0.5rem;
    }
    .vacio {
      flex: 1;
      padding: 2rem;
      text-align: center;
      color: var(--kelo-textSecondary);
    }
  `;

  owner: KeloWindow | undefined = undefined;
  modoValidacion = false;
  private estadoInicial: string | undefined;
  private cargando = false;
  private porcentaje = -1;
  private mensajeCarga = '';
  private filtros = { idCentroTrabajo: 0, idDepartamento: 0, idPersonal: 0 };
  private validables: Validable[] = [];
  private miembros: MiembroGrupoFichaje[] | undefined;
  private dejarDeObservar: (() => void) | undefined;

  constructor(opciones: { estado?: string; modoValidacion?: boolean } = {}) {
    super();
    this.modoValidacion = opciones.modoValidacion ?? false;
    this.estadoInicial = opciones.estado;
  }

  static getVentanaPrincipal(opciones: { estado?: string; modoValidacion: boolean }): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.startPosition = KeloWindowPosition.CENTER;
    ventana.setPanel(new QuorviaPanelRegistroJornada(opciones));
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_jornada, '1rem');
  }

  getTitle(): string {
    return translate('REGISTRO_DE_JORNADA');
  }

  getMinSize(): KeloSize {
    return { width: '30rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '30rem', height: '20rem' };
  }

  private get navegador(): QuorviaControladorFechas | null {
    return this.renderRoot.querySelector('quorvia-controlador_fechas');
  }

  private get historial(): QuorviaHistorialJornadas | null {
    return this.renderRoot.querySelector('quorvia-historial_jornadas');
  }

  getEstadoRuta(): string {
    const pivote = this.navegador?.getFechaPivote() ?? KeloDate.today();
    return H.estadoRuta(this.modoValidacion, pivote, this.filtros.idPersonal);
  }

  setEstadoRuta(estado: string): void {
    const { fecha, idPersonal } = H.leerEstadoRuta(estado, this.modoValidacion);
    if (idPersonal) this.filtros = { ...this.filtros, idPersonal };
    if (fecha && this.navegador) {
      this.navegador.setFechaPivote(fecha);
      // Setting the view again tells the new period.
      const vista = this.navegador.tipoVista;
      this.navegador.tipoVista = vista;
    } else if (fecha) this.estadoInicial = estado;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(
      (e) => e.fichaje,
      () => this.requestUpdate(),
    );
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  protected override async firstUpdated(): Promise<void> {
    const equipo = this.renderRoot.querySelector<QuorviaActividadEquipo>('quorvia-actividad_equipo');
    equipo?.conectar(this);
    const navegador = this.navegador;
    if (!navegador) return;
    const { fecha, idPersonal } = H.leerEstadoRuta(this.estadoInicial, this.modoValidacion);
    if (idPersonal) this.filtros = { ...this.filtros, idPersonal };
    if (fecha) navegador.setFechaPivote(fecha);
    const vista = store.getState().preferencias.fichaje.vista;
    // Setting the view tells the period, which loads the history.
    navegador.tipoVista = esTipoVista(vista) ? vista : TipoVista.QUINCENA;
  }

  /** The members of the groups the user validates, once per panel. */
  private async cargarMiembros(): Promise<MiembroGrupoFichaje[]> {
    if (this.miembros) return this.miembros;
    const grupos = new Set(AccesoFichaje.validaciones().map((v) => v.idGrupo));
    const todos = (await ServicioFichaje.getMiembrosGrupo(0, this.owner).catch(() => [])) ?? [];
    this.miembros = todos.map((m) => new MiembroGrupoFichaje(m)).filter((m) => grupos.has(m.idGrupo));
    return this.miembros;
  }

  /** The people offered for the period and filters; a selection no longer offered falls back. */
  private async actualizarValidables(desde: Date, hasta: Date): Promise<void> {
    const personas = new Map(store.getState().core.personal.map((p) => [p.idPersonal, p]));
    const validables: Validable[] = [];
    for (const miembro of await this.cargarMiembros()) {
      const p = personas.get(miembro.idPersonal);
      if (!p || !activoEn(p, desde, hasta)) continue;
      validables.push({
        idPersonal: p.idPersonal,
        idGrupo: miembro.idGrupo,
        nombre: AbsLogicaCore.getNombreNatural(p),
        idCentroTrabajo: p.idCentroTrabajo ?? 0,
        idDepartamento: p.idDepartamento ?? 0,
      });
    }
    validables.sort((a, b) => a.nombre.localeCompare(b.nombre));
    this.validables = validables;
    const f = { ...this.filtros };
    if (f.idCentroTrabajo && !validables.some((v) => v.idCentroTrabajo === f.idCentroTrabajo))
      f.idCentroTrabajo = 0;
    if (f.idDepartamento && !validables.some((v) => v.idDepartamento === f.idDepartamento))
      f.idDepartamento = 0;
    const ofrecidas = this.personasOfrecidas(f);
    if (!ofrecidas.some((v) => v.idPersonal === f.idPersonal)) f.idPersonal = ofrecidas[0]?.idPersonal ?? 0;
    this.filtros = f;
  }

  private personasOfrecidas(f = this.filtros): Validable[] {
    return this.validables.filter(
      (v) =>
        (!f.idCentroTrabajo || v.idCentroTrabajo === f.idCentroTrabajo) &&
        (!f.idDepartamento || v.idDepartamento === f.idDepartamento),
    );
  }

  /** Sets the history up for the period, the filters and the mode; writes the state back to the router. */
  private async recargar(): Promise<void> {
    const navegador = this.navegador;
    const historial = this.historial;
    if (!navegador) return;
    const desde = navegador.getPrimerDiaPeriodo();
    const hasta = navegador.getUltimoDiaPeriodo();
    let idPersonal = selectUsuario(store.getState())?.idPersonal ?? 0;
    let idGrupo = AccesoFichaje.personal()?.idGrupo ?? 0;
    if (this.modoValidacion) {
      await this.actualizarValidables(desde, hasta);
      const elegido = this.validables.find((v) => v.idPersonal === this.filtros.idPersonal);
      idPersonal = elegido?.idPersonal ?? 0;
      idGrupo = elegido?.idGrupo ?? 0;
    }
    await this.updateComplete;
    this.dispatchEvent(new CustomEvent('kelo-updateRoute', { bubbles: true, composed: true }));
    if (idPersonal > 0)
      await (this.historial ?? historial)?.setup(desde, hasta, idGrupo, idPersonal, this.modoValidacion);
  }

  private alCambiarPeriodo(evento: CustomEvent<CambioPeriodo>): void {
    evento.stopPropagation();
    const boton = this.renderRoot.querySelector('quorvia-boton_periodo');
    if (boton) boton.tipoVista = evento.detail.tipoVista;
    void this.recargar();
  }

  private alCambiarVista(evento: CustomEvent<{ tipoVista: TipoVista }>): void {
    evento.stopPropagation();
    LogicaPreferencias.cambiarVistaFichaje(evento.detail.tipoVista, this.owner);
    if (this.navegador) this.navegador.tipoVista = evento.detail.tipoVista;
  }

  private cambiarFiltro(campo: keyof QuorviaPanelRegistroJornada['filtros'], valor: number): void {
    this.filtros = { ...this.filtros, [campo]: valor };
    void this.recargar();
  }

  /** The previous or next person of the list, round and round. */
  private moverPersona(paso: number): void {
    const lista = this.personasOfrecidas();
    if (!lista.length) return;
    const i = lista.findIndex((v) => v.idPersonal === this.filtros.idPersonal);
    const siguiente = lista[(i + paso + lista.length) % lista.length];
    this.cambiarFiltro('idPersonal', siguiente.idPersonal);
  }

  private cambiarModo(): void {
    const pivote = this.navegador?.getFechaPivote() ?? KeloDate.today();
    void navegacion.irAPrincipal(CODIGO, H.estadoRuta(!this.modoValidacion, pivote));
  }

  private alternarOpciones(): void {
    const opciones = this.renderRoot.querySelector<
      HTMLElement & { visible: boolean; mostrar(): unknown; ocultar(): void }
    >('quorvia-opciones_usuario_fichaje');
    if (!opciones) return;
    if (opciones.visible) opciones.ocultar();
    else void opciones.mostrar();
  }

  private renderFiltros() {
    const seleccion = (
      etiqueta: string,
      campo: keyof QuorviaPanelRegistroJornada['filtros'],
      opciones: [number, string][],
    ) =>
      html`<label
        >${translate(etiqueta)}
        <select
          class=${campo}
          @change=${(e: Event) => this.cambiarFiltro(campo, Number((e.target as HTMLSelectElement).value))}
        >
          ${opciones.map(
            ([id, texto]) =>
              html`<option value=${id} ?selected=${this.filtros[campo] === id}>${texto}</option>`,
          )}
        </select></label
      >`;
    const { centrosTrabajo, departamentos } = store.getState().organizacion;
    const enCentro = this.validables.filter(
      (v) => !this.filtros.idDepartamento || v.idDepartamento === this.filtros.idDepartamento,
    );
    const enDepartamento = this.validables.filter(
      (v) => !this.filtros.idCentroTrabajo || v.idCentroTrabajo === this.filtros.idCentroTrabajo,
    );
    const centros = centrosTrabajo
      .filter((c) => enCentro.some((v) => v.idCentroTrabajo === c.idCentroTrabajo))
      .map((c): [number, string] => [c.idCentroTrabajo, c.nombre ?? '']);
    const deps = departamentos
      .filter((d) => enDepartamento.some((v) => v.idDepartamento === d.idDepartamento))
      .map((d): [number, string] => [d.idDepartamento, d.nombre ?? '']);
    const personas = this.personasOfrecidas().map((v): [number, string] => [v.idPersonal, v.nombre]);
    const todos: [number, string] = [0, translate('TODOS')];
    return html`<div class="filtros">
      ${seleccion('CENTRO_DE_TRABAJO', 'idCentroTrabajo', [todos, ...centros])}
      ${seleccion('DEPARTAMENTO', 'idDepartamento', [todos, ...deps])}
      <kelo-button
        class="icon anterior"
        .tooltip=${translate('PREVIOUS')}
        @click=${() => this.moverPersona(-1)}
        >${chevronLeft}</kelo-button
      >
      ${seleccion('REGISTROS_DE', 'idPersonal', personas)}
      <kelo-button
        class="icon siguiente"
        .tooltip=${translate('SIGUIENTE')}
        @click=${() => this.moverPersona(1)}
        >${chevronRight}</kelo-button
      >
    </div>`;
  }

  protected override render() {
    const ambos = AccesoFichaje.configurado() && AccesoFichaje.tieneValidaciones();
    const nadie = this.modoValidacion && !this.validables.length && !this.cargando;
    return html`<quorvia-botonera_principal .panelActivo=${CODIGO} .owner=${this.owner}>
        ${
          ambos
            ? html`<kelo-button
                class="modo"
                .tooltip=${translate(this.modoValidacion ? 'VER_HISTORIAL' : 'VALIDAR_FICHAJES')}
                @click=${() => this.cambiarModo()}
                >${translate(this.modoValidacion ? 'HISTORIAL' : 'VALIDAR')}</kelo-button
              >`
            : nothing
        }
        <quorvia-boton_periodo
          .tooltip=${translate('CAMBIAR_LA_CANTIDAD_DE_DIAS_MOSTRADOS')}
          @kelo-change=${(e: CustomEvent<{ tipoVista: TipoVista }>) => this.alCambiarVista(e)}
        ></quorvia-boton_periodo>
        <kelo-button
          class="opciones"
          .tooltip=${translate('CONFIGURACION_INDIVIDUAL_DE_USUARIO')}
          @click=${() => this.alternarOpciones()}
          >${iconosInicio.icots_opciones}</kelo-button
        >
      </quorvia-botonera_principal>
      <div class="barra">
        <span class="titulo"
          >${translate(this.modoValidacion ? 'SUPERVISION_DE_REGISTROS' : 'MI_HISTORIAL_DE_REGISTROS')}</span
        >
        ${this.modoValidacion ? this.renderFiltros() : nothing}
        <span class="espacio"></span>
        <quorvia-controlador_fechas
          @kelo-change=${(e: CustomEvent<CambioPeriodo>) => this.alCambiarPeriodo(e)}
        ></quorvia-controlador_fechas>
      </div>
      ${
        nadie
          ? html`<div class="vacio">
              ${translate('NO_HAY_PERSONAS_CON_REGISTROS_QUE_VALIDAR_EN_ESTE_PERIODO')}
            </div>`
          : nothing
      }
      <quorvia-historial_jornadas
        ?hidden=${nadie}
        .owner=${this.owner}
        @quorvia-inicio_carga=${(e: CustomEvent<{ mensaje: string }>) => {
          this.cargando = true;
          this.mensajeCarga = e.detail.mensaje;
          this.porcentaje = -1;
        }}
        @quorvia-progreso_carga=${(e: CustomEvent<{ porcentaje: number }>) => (this.porcentaje = e.detail.porcentaje)}
        @quorvia-fin_carga=${() => (this.cargando = false)}
      ></quorvia-historial_jornadas>
      ${
        this.cargando
          ? html`<kelo-progress_panel
              .message=${this.mensajeCarga}
              .value=${this.porcentaje}
            ></kelo-progress_panel>`
          : nothing
      }
      <quorvia-actividad_equipo></quorvia-actividad_equipo>
      <quorvia-opciones_usuario_fichaje .owner=${this.owner}></quorvia-opciones_usuario_fichaje>`;
  }
}

defineElement('quorvia-panel_registro_jornada', QuorviaPanelRegistroJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_registro_jornada': QuorviaPanelRegistroJornada;
  }
}
