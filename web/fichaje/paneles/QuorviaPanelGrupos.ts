import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { TipoEntidadLog } from '../../compartido/log/lecturaLog';
import { YqPanelLogEntidades } from '../../compartido/log/YqPanelLogEntidades';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { Modulo } from '../../server/acceso/Modulo';
import type { Entidad } from '../../server/registros/Entidad';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { selectVersionConfiguracionFichaje } from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import {
  ConfiguracionGrupoFichaje,
  PeriodoRevision,
  VisibilidadEstadoFichaje,
} from '../entidades/ConfiguracionGrupoFichaje';
import { PasoValidacion } from '../entidades/PasoValidacion';
import { ServicioFichaje } from '../ServicioFichaje';
import { QuorviaPanelMiembrosGrupo } from './QuorviaPanelMiembrosGrupo';

const TAMANO: KeloSize = { width: '90rem', height: '60rem' };
const MAXIMO_NOMBRE = 50;
const MAXIMO_MINUTOS = 120;
const MAXIMO_DIAS = 120;

type Grupo = ConfiguracionGrupoFichaje;

/** The fields of a group the form edits; the rest of the record is kept as it was loaded. */
type CampoFormulario = Exclude<keyof Grupo, 'pasos' | 'idGrupo' | keyof Entidad>;

const OPCIONES_FICHAJE = [
  ['registrarGeolocalizacion', 'REGISTRAR_GEOLOCALIZACION'],
  ['registrarDireccionRed', 'REGISTRAR_DIRECCION_DE_RED'],
  ['ubicacionDesconocida', 'ALERTA_POR_UBICACION_DESCONOCIDA'],
  ['comidaAutomatico', 'ANADIR_DESCANSO_COMIDA_AUTOMATICO'],
  ['soloAppEscritorio', 'SOLO_PERMITIR_FICHAR_CON_LA_APP_DE_ESCRITORIO'],
] as const satisfies readonly (readonly [CampoFormulario, string])[];

/** The explanation each option's label shows on hover, by the key of its label. */
const AYUDA: Record<string, string> = {
  REGISTRO_O_FICHAJE: 'AYUDA_REGISTRO_O_FICHAJE',
  TOLERANCIA_EN_LA_ENTRADA: 'AYUDA_TOLERANCIA_EN_LA_ENTRADA',
  TOLERANCIA_EN_LA_SALIDA: 'AYUDA_TOLERANCIA_EN_LA_SALIDA',
  TOLERANCIA_EN_DURACION_DE_JORNADA: 'AYUDA_TOLERANCIA_EN_DURACION_DE_JORNADA',
  AVISO_A_LOS_USUARIOS_DE_JORNADAS_PENDIENTES_O_INCORRECTAS: 'AYUDA_AVISO_JORNADAS_PENDIENTES',
  SUGERIR_HORARIO: 'AYUDA_SUGERIR_HORARIO',
  REGISTRAR_GEOLOCALIZACION: 'AYUDA_REGISTRAR_GEOLOCALIZACION',
  REGISTRAR_DIRECCION_DE_RED: 'AYUDA_REGISTRAR_DIRECCION_DE_RED',
  ALERTA_POR_UBICACION_DESCONOCIDA: 'AYUDA_ALERTA_POR_UBICACION_DESCONOCIDA',
  ANADIR_DESCANSO_COMIDA_AUTOMATICO: 'AYUDA_ANADIR_DESCANSO_COMIDA_AUTOMATICO',
  SOLO_PERMITIR_FICHAR_CON_LA_APP_DE_ESCRITORIO: 'AYUDA_SOLO_PERMITIR_FICHAR_CON_LA_APP_DE_ESCRITORIO',
  MOSTRAR_ESTADO_AL_EQUIPO: 'AYUDA_MOSTRAR_ESTADO_AL_EQUIPO',
};

/** An option's label, with its explanation on hover. */
const etiqueta = (para: string, clave: string) =>
  html`<label for=${para} ${keloTooltip(translate(AYUDA[clave]))}>${translate(clave)}</label>`;

const PERIODOS = [
  [PeriodoRevision.DIA, 'HOY'],
  [PeriodoRevision.SEMANA, 'FINALIZAR_LA_SEMANA'],
  [PeriodoRevision.MES, 'FINALIZAR_EL_MES'],
] as const;

const VISIBILIDADES = Object.values(VisibilidadEstadoFichaje);

/** The group a new one starts from: the record's defaults and a validation step without validator. */
function grupoNuevo(): Grupo {
  return new ConfiguracionGrupoFichaje({ pasos: [PasoValidacion.nuevo()] });
}

/**
 * The clock-in groups: how their members keep their workdays, the tolerances, the reminders of pending
 * workdays and who validates them. Only administrators who configure clock-in may change them.
 */
export class QuorviaPanelGrupos extends AbsPanelEdicion<Grupo> {
  static readonly codigoRuta = 'fich_grupos';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    validador: { state: true },
    validadores: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 40%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 56rem;
      }
      .proceso {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
        grid-column: 1 / -1;
        padding: 0.5rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
      .paso {
        padding: 0.25rem 0.5rem;
        border-radius: 0.25rem;
        background: var(--kelo-listaFondoHover);
      }
      /* A control with its unit; at large text sizes the unit and the period go to the next line. */
      .minutos {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
      }
      .minutos kelo-input_number {
        flex: none;
        width: 5rem;
      }
      kelo-input_text,
      kelo-select {
        min-width: 0;
        max-width: 22rem;
      }
      #periodoRevision,
      #validador,
      #visibilidad {
        width: 16rem;
      }
    `,
  ];

  protected readonly campoId = 'idGrupo';
  private formulario: Grupo = grupoNuevo();
  /** The first step's validator; 0 for none. */
  private validador = 0;
  private validadores: { value: number; name: string }[] = [];
  private busqueda = '';
  private ultimaVersion: number | undefined;
  private dejarDeObservar: (() => void) | undefined;

  get default(): Grupo {
    return this.construir(grupoNuevo(), grupoNuevo(), 0);
  }

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelGrupos());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  /** Opened to choose a group for someone (`getWindowSeleccion`, -1 for a new one), a window of its own. */
  get isUnique(): boolean {
    return !this.modoSeleccion;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.grupoFichaje, '1rem');
  }

  getTitle(): string {
    return translate('GRUPOS');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A push of the clock-in configuration (not the first notice) reloads the list in place.
    this.dejarDeObservar = observarCambiosStore(selectVersionConfiguracionFichaje, (version) => {
      if (this.ultimaVersion !== undefined && version !== this.ultimaVersion) void this.recargarEnCaliente();
      this.ultimaVersion = version;
    });
    void this.cargarEntidades();
    void this.cargarValidadores();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  async cargarEntidades(): Promise<void> {
    const grupos = await ServicioFichaje.getConfiguracionesGrupoFichaje(this.owner);
    this.entidades = (grupos ?? []).map((g) => new ConfiguracionGrupoFichaje(g));
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  private async recargarEnCaliente(): Promise<void> {
    const grupos = await ServicioFichaje.getConfiguracionesGrupoFichaje(this.owner);
    if (grupos) this.actualizarEntidadesEnCaliente(grupos.map((g) => new ConfiguracionGrupoFichaje(g)));
  }

  private async cargarValidadores(): Promise<void> {
    const personas = await LogicaCore.getPersonalAdministrarModulo(Modulo.FICHAJE, false);
    this.validadores = personas
      .map((p) => ({ value: p.idPersonal, name: LogicaCore.getNombreNatural(p) }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
  }

  override filtrarEntidades(): void {
    const texto = this.busqueda.trim();
    this.entidadesFiltradas = texto
      ? this.entidades.filter((g) => KeloString.contains(g.nombre, texto))
      : [...this.entidades];
  }

  rellenarCamposFormulario(grupo: Grupo): void {
    this.formulario = new ConfiguracionGrupoFichaje(grupo);
    const validador = grupo.pasos?.[0]?.idPersonal ?? 0;
    this.validador = validador > 0 ? validador : 0;
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(grupoNuevo());
  }

  newVacio(): Grupo {
    return new ConfiguracionGrupoFichaje();
  }

  recogerDatosCampos(): Grupo {
    const base = this.getEntidad(this.idSeleccionada) ?? grupoNuevo();
    return this.construir(base, this.formulario, this.validador);
  }

  /** The group `base` with what the form sets: of the options, only those of the group's kind. */
  private construir(base: Grupo, formulario: Grupo, validador: number): Grupo {
    const grupo = new ConfiguracionGrupoFichaje(base);
    grupo.nombre = formulario.nombre;
    grupo.esRegistro = formulario.esRegistro;
    grupo.toleranciaEntrada = formulario.toleranciaEntrada;
    grupo.toleranciaSalida = formulario.toleranciaSalida;
    grupo.toleranciaDuracion = formulario.toleranciaDuracion;
    grupo.diasParaRevision = formulario.diasParaRevision;
    grupo.periodoRevision = formulario.periodoRevision;
    if (formulario.esRegistro) grupo.sugerirHorario = formulario.sugerirHorario;
    else {
      for (const [campo] of OPCIONES_FICHAJE) grupo[campo] = formulario[campo];
      grupo.visibilidadEstadoFichaje = formulario.visibilidadEstadoFichaje;
    }
    const pasos = grupo.pasos?.length ? grupo.pasos : [PasoValidacion.nuevo()];
    pasos[0] = new PasoValidacion({ ...pasos[0], idPersonal: validador });
    grupo.pasos = pasos;
    return grupo;
  }

  override async comprobarCamposObrigatorios(grupo: Grupo): Promise<boolean> {
    if (grupo.nombre.trim()) return true;
    await getMessageBox().showWarning(translate('GUARDAR'), translate('RELLENE_LOS_CAMPOS'), this.owner);
    this.renderRoot.querySelector<KeloInputText>('#nombre')?.focus();
    return false;
  }

  async sendNewEntidad(grupo: Grupo): Promise<Grupo | undefined> {
    const nuevo = await ServicioFichaje.nuevaConfiguracionGrupoFichaje(grupo, this.owner, true);
    return nuevo ? new ConfiguracionGrupoFichaje(nuevo) : undefined;
  }

  async sendSetEntidad(grupo: Grupo): Promise<boolean> {
    return (await ServicioFichaje.setConfiguracionGrupoFichaje(grupo, this.owner, true)) === true;
  }

  async sendDelEntidad(idGrupo: number): Promise<boolean> {
    const ok = (await ServicioFichaje.eliminarConfiguracionGrupoFichaje(idGrupo, this.owner, true)) === true;
    return ok;
  }

  /** The members of the selected group, once its pending edits are saved or dropped. */
  private async asignarMiembros(): Promise<void> {
    if (this.idSeleccionada <= 0 || !(await this.guardarCambiosPreguntando())) return;
    await QuorviaPanelMiembrosGrupo.show(this.idSeleccionada, this.owner);
  }

  /** The selected group's change log, or all the groups' when none is selected. */
  private verLog(): Promise<void> {
    return YqPanelLogEntidades.verLog(
      TipoEntidadLog.CONFIGURACION_FICHAJES,
      translate('GRUPOS'),
      this.owner,
      this.idSeleccionada,
      this.getEntidad(this.idSeleccionada),
    );
  }

  protected override renderBotonesExtra(): TemplateResult {
    return html`${YqPanelLogEntidades.botonVerLog(() => void this.verLog())}<kelo-button
        id="btnMiembros"
        ?disabled=${this.idSeleccionada <= 0}
        @click=${() => void this.asignarMiembros()}
        >${translate('ASIGNAR_MIEMBROS_AL_GRUPO')}...</kelo-button
      >`;
  }

  private poner<C extends CampoFormulario>(campo: C, valor: Grupo[C]): void {
    const copia = new ConfiguracionGrupoFichaje(this.formulario);
    copia[campo] = valor;
    this.formulario = copia;
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<kelo-input_search
      id="buscar"
      placeholder="${translate('BUSCAR')}..."
      @kelo-change=${(e: Event) => {
        this.busqueda = (e.currentTarget as KeloInputSearch).getValue();
        this.filtrarEntidades();
      }}
    ></kelo-input_search>`;
  }

  protected override renderElementoLista(grupo: Grupo): TemplateResult {
    const icono = grupo.esRegistro ? IconosEntidades.grupoRegistro : IconosEntidades.grupoFichaje;
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span style="display: flex; align-items: center; gap: 0.375rem"
      >${icono}<span>${grupo.nombre}</span></span
    >`;
  }

  private minutos(id: string, clave: string, campo: CampoFormulario & `tolerancia${string}`): TemplateResult {
    return html`${etiqueta(id, clave)}
      <span class="minutos">
        <kelo-input_number
          id=${id}
          .min=${0}
          .max=${MAXIMO_MINUTOS}
          .step=${1}
          .value=${this.formulario[campo]}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner(campo, Number(e.detail.value) || 0)}
        ></kelo-input_number>
        ${translate('MINUTOS')}
      </span>`;
  }

  private interruptor(campo: CampoFormulario, clave: string): TemplateResult {
    return html`${etiqueta(campo, clave)}
      <kelo-switch
        id=${campo}
        .checked=${this.formulario[campo] === true}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner(campo, e.detail.checked as never)}
      ></kelo-switch>`;
  }

  /** The selects take their value once their data is there. */
  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const valores: [string, unknown][] = [
      ['#validador', this.validador],
      ['#visibilidad', this.formulario.visibilidadEstadoFichaje],
      ['#periodoRevision', this.formulario.periodoRevision],
    ];
    for (const [selector, valor] of valores) {
      const select = this.renderRoot.querySelector<KeloSelect>(selector);
      if (select && select.getValue() !== String(valor)) select.setValue(valor, true);
    }
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const opcionesDeTipo = f.esRegistro
      ? this.interruptor('sugerirHorario', 'SUGERIR_HORARIO')
      : html`${OPCIONES_FICHAJE.map(([campo, clave]) => this.interruptor(campo, clave))}
          ${etiqueta('visibilidad', 'MOSTRAR_ESTADO_AL_EQUIPO')}
          <kelo-select
            id="visibilidad"
            .data=${VISIBILIDADES.map((v) => ({ value: v, name: translate(v) }))}
            @kelo-change=${(e: Event) =>
              this.poner('visibilidadEstadoFichaje', (e.currentTarget as KeloSelect).getValue() as never)}
          ></kelo-select>`;
    return html`<div class="campos">
      <label for="nombre">${translate('NOMBRE')}</label>
      <kelo-input_text
        id="nombre"
        maxlength=${MAXIMO_NOMBRE}
        .value=${f.nombre}
        @input=${(e: Event) => this.poner('nombre', (e.currentTarget as KeloInputText).value)}
      ></kelo-input_text>
      <div class="proceso">
        <span class="paso">${translate(f.esRegistro ? 'REGISTRO_DE_JORNADA' : 'FICHAJE')}</span> →
        <span class="paso">${translate('VALIDAR_POR_USUARIO')}</span> →
        <span class="paso">${translate('VALIDAR')} ${translate('POR').toLowerCase()}</span>
        <kelo-select
          id="validador"
          .data=${[{ value: 0, name: '—' }, ...this.validadores]}
          @kelo-change=${(e: Event) => (this.validador = Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0)))}
        ></kelo-select>
      </div>
      ${etiqueta('esFichaje', 'REGISTRO_O_FICHAJE')}
      <span class="minutos">
        <kelo-switch
          id="esFichaje"
          .checked=${!f.esRegistro}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner('esRegistro', !e.detail.checked)}
        ></kelo-switch>
        ${translate(f.esRegistro ? 'REGISTRO_MANUAL' : 'FICHAJE_PRESENCIAL')}
      </span>
      ${this.minutos('toleranciaEntrada', 'TOLERANCIA_EN_LA_ENTRADA', 'toleranciaEntrada')}
      ${this.minutos('toleranciaSalida', 'TOLERANCIA_EN_LA_SALIDA', 'toleranciaSalida')}
      ${this.minutos('toleranciaDuracion', 'TOLERANCIA_EN_DURACION_DE_JORNADA', 'toleranciaDuracion')}
      ${etiqueta('diasParaRevision', 'AVISO_A_LOS_USUARIOS_DE_JORNADAS_PENDIENTES_O_INCORRECTAS')}
      <span class="minutos">
        <kelo-input_number
          id="diasParaRevision"
          .min=${0}
          .max=${MAXIMO_DIAS}
          .step=${1}
          .value=${f.diasParaRevision}
          @kelo-change=${(e: CustomEvent<{ value: number }>) =>
            this.poner('diasParaRevision', Number(e.detail.value) || 0)}
        ></kelo-input_number>
        ${translate('DIAS_DESPUES_DE')}
        <kelo-select
          id="periodoRevision"
          .data=${PERIODOS.map(([value, clave]) => ({ value, name: translate(clave) }))}
          @kelo-change=${(e: Event) =>
            this.poner('periodoRevision', (e.currentTarget as KeloSelect).getValue() as PeriodoRevision)}
        ></kelo-select>
      </span>
      ${opcionesDeTipo}
    </div>`;
  }
}

defineElement('quorvia-panel_grupos', QuorviaPanelGrupos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_grupos': QuorviaPanelGrupos;
  }
}
