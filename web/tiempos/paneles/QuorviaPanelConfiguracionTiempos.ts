import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import type { EditorSeleccionable } from '../../compartido/edicion/seleccionEdicion';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { barraEdicion } from '../../compartido/edicion/barraEdicion';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_configuracion } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectConfiguracionTiempos, selectEtiquetas } from '../../server/store/selectores';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import {
  BeneficiarioIE,
  CampoClienteObligatorio,
  ConfiguracionTiempos,
  TipoBloqueo,
} from '../entidades/ConfiguracionTiempos';
import {
  conFechaGlobal,
  conTipoBloqueo,
  formularioDe,
  recogerConfiguracion,
  type FormularioConfiguracion,
} from '../formularioConfiguracionTiempos';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

type Interruptor = 'limitarPartesJornadaLaboral' | 'usarEtiquetas' | 'cualquierActividad';

const TIPOS_BLOQUEO: readonly [TipoBloqueo, string, string][] = [
  [
    TipoBloqueo.FIN_MES,
    'DIAS_TRAS_FINALIZAR_EL_MES',
    'PARA_0_DIAS__EL_ULTIMO_DIA_DEL_MES_A_LAS_24_00_HORAS_SE_BLOQUEARAN_LOS_PARTES_DEL_MES',
  ],
  [
    TipoBloqueo.FIN_SEMANA,
    'DIAS_TRAS_FINALIZAR_LA_SEMANA',
    'PARA_0_DIAS__EL_DOMINGO_A_LAS_24_00_HORAS_SE_BLOQUEARAN_LOS_PARTES_DE_LA_SEMANA',
  ],
  [
    TipoBloqueo.HOY,
    'DIAS_DESPUES_DE_LA_FECHA_DEL_PARTE',
    'PARA_1_DIA__EL_MARTES_A_LAS_24_00_SE_BLOQUEARAN_LOS_PARTES_DEL_LUNES',
  ],
];

/** The code templates, each shown without its braces. */
const FORMATOS_NS = ['{DD}{TT}{YY}-{0000}', '{DD}{TT}{YY}{0000}', '{DD}{YY}{0000}', '{DD}{TT}{0000}'].map(
  (f): [string, string] => [f, f.replace(/[{}]/g, '')],
);

const NOMBRES: readonly [
  string,
  'nombreCentroCoste' | 'nombreActividad' | 'nombreCliente' | 'nombreEtiqueta',
  'nombreCentrosCoste' | 'nombreActividades' | 'nombreClientes' | 'nombreEtiquetas',
  string,
][] = [
  ['CENTRO_DE_COSTE', 'nombreCentroCoste', 'nombreCentrosCoste', 'CENTROS_DE_COSTE'],
  ['ACTIVIDAD', 'nombreActividad', 'nombreActividades', 'ACTIVIDADES'],
  ['CLIENTE', 'nombreCliente', 'nombreClientes', 'CLIENTES'],
  ['ETIQUETA', 'nombreEtiqueta', 'nombreEtiquetas', 'ETIQUETAS'],
];

/**
 * The company's time-sheet configuration: one record, edited in place (no list, no new, no delete). The
 * blocking rules are the server's; this screen edits them and opens the grace periods.
 */
export class QuorviaPanelConfiguracionTiempos extends AbsPanelEdicion<ConfiguracionTiempos> {
  static readonly codigoRuta = 'pts_cfg';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .formulario {
        overflow: auto;
        flex: 1;
        min-height: 0;
      }
      .campos {
        display: grid;
        grid-template-columns: minmax(8rem, 40%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 60rem;
      }
      h3 {
        grid-column: 1 / -1;
        margin: 0.5rem 0 0;
        font-size: 1rem;
      }
      .fila {
        display: flex;
        flex-wrap: wrap;
        gap: 0.375rem;
        align-items: center;
        min-width: 0;
      }
      kelo-input_number {
        width: 5rem;
      }
      .nombres {
        display: grid;
        grid-template-columns: minmax(6rem, auto) 1fr 1fr;
        gap: 0.375rem 0.5rem;
        align-items: center;
      }
    `,
  ];

  protected readonly campoId = 'id';
  protected override readonly conAltaYBaja = false;
  readonly default = new ConfiguracionTiempos();
  private formulario: FormularioConfiguracion = formularioDe(new ConfiguracionTiempos());
  private dejarDeObservar: (() => void) | undefined;

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelConfiguracionTiempos());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_configuracion, '1rem');
  }

  getTitle(): string {
    return translate('CONFIGURACION_DE_PARTES_DE_TIEMPO');
  }

  getDefaultSize(): KeloSize {
    return { width: '90rem', height: '60rem' };
  }

  override getMinSize(): KeloSize {
    return { width: '50rem', height: '60rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A configuration saved elsewhere or pushed by the server merges into the form.
    this.dejarDeObservar = observarCambiosStore(selectConfiguracionTiempos, (datos) => {
      if (this.entidades.length) this.actualizarEntidadesEnCaliente(this.leer(datos));
    });
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  private leer(datos: unknown): ConfiguracionTiempos[] {
    return [new ConfiguracionTiempos(datos as ConfiguracionTiempos | null)];
  }

  private get cargada(): ConfiguracionTiempos {
    return this.entidades[0] ?? new ConfiguracionTiempos();
  }

  cargarEntidades(): Promise<void> {
    const estado = estadoRegistrado();
    this.entidades = this.leer(estado ? selectConfiguracionTiempos(estado) : null);
    this.cargarEntidad(this.cargada);
    return Promise.resolve();
  }

  /** A single record: its form fills the whole screen. */
  override cargarEntidad(entidad?: ConfiguracionTiempos): void {
    super.cargarEntidad(entidad ?? this.cargada);
  }

  rellenarCamposFormulario(entidad: ConfiguracionTiempos): void {
    this.formulario = formularioDe(entidad);
  }

  limpiarCampos(): void {
    this.formulario = formularioDe(new ConfiguracionTiempos());
  }

  recogerDatosCampos(): ConfiguracionTiempos {
    return recogerConfiguracion(this.cargada, this.formulario);
  }

  override refrescarFormularioEnCaliente(
    fusion: ConfiguracionTiempos,
    _anterior: ConfiguracionTiempos,
    nueva: ConfiguracionTiempos,
  ): void {
    const mostrado = formularioDe(fusion);
    const anterior = formularioDe(_anterior);
    this.formulario = {
      valores: mostrado.valores,
      bloqueoGlobal:
        this.formulario.bloqueoGlobal !== anterior.bloqueoGlobal
          ? this.formulario.bloqueoGlobal
          : mostrado.bloqueoGlobal,
      codigosAutomaticos:
        this.formulario.codigosAutomaticos !== anterior.codigosAutomaticos
          ? this.formulario.codigosAutomaticos
          : formularioDe(nueva).codigosAutomaticos,
    };
  }

  newVacio(): ConfiguracionTiempos {
    return new ConfiguracionTiempos();
  }

  override async nuevo(): Promise<void> {
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate('OPERACION_NO_DISPONIBLE'),
      this.owner,
    );
  }

  override eliminar(): Promise<boolean> {
    return this.nuevo().then(() => false);
  }

  sendNewEntidad(): Promise<ConfiguracionTiempos | undefined> {
    return Promise.resolve(undefined);
  }

  sendDelEntidad(): Promise<boolean> {
    return Promise.resolve(false);
  }

  /** The server takes the whole configuration; the store gets the copy once it is accepted. */
  async sendSetEntidad(entidad: ConfiguracionTiempos): Promise<boolean> {
    const ok = (await ServicioTiempos.setConfiguracionTiempos(entidad.obj(), this.owner, true)) === true;
    if (ok) {
      this.entidades = [entidad];
      store.dispatch(tiemposSlice.actions.setConfiguracionTiempos(entidad.obj()));
    }
    return ok;
  }

  private valores(cambios: Partial<ConfiguracionTiempos>): void {
    this.formulario = {
      ...this.formulario,
      valores: new ConfiguracionTiempos().update({ ...this.formulario.valores, ...cambios }),
    };
  }

  /** The grace periods, after the pending changes are saved or dropped. */
  private async abrirGracia(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const { QuorviaPanelDesbloquearPartes } = await import('./QuorviaPanelDesbloquearPartes');
    await showDialogWindow(QuorviaPanelDesbloquearPartes.getWindow(this.owner));
  }

  /** The nouns per language; the configuration is read again once their window closes. */
  private async abrirTextosAlternativos(): Promise<void> {
    const { QuorviaPanelTextosAlternativos } = await import('./QuorviaPanelTextosAlternativos');
    await QuorviaPanelTextosAlternativos.show(this.owner);
    const configuracion = await ServicioTiempos.getConfiguracionTiempos(this.owner).catch(() => undefined);
    if (configuracion) store.dispatch(tiemposSlice.actions.setConfiguracionTiempos(configuracion as never));
  }

  /**
   * The tags editor, opened on the default tag to choose one there; an enabled tag accepted becomes the
   * default, otherwise the previous one stays.
   */
  private async elegirEtiquetaPorDefecto(): Promise<void> {
    const editor: EditorSeleccionable = (await import('./QuorviaPanelEtiqueta')).QuorviaPanelEtiqueta;
    const id = await editor.elegir(this.formulario.valores.idEtiquetaPorDefecto, this.owner);
    const estado = estadoRegistrado();
    const habilitada =
      !!estado && selectEtiquetas(estado).some((e) => e.idEtiqueta === id && !e.deshabilitada);
    if (habilitada) this.valores({ idEtiquetaPorDefecto: id });
    // The list of tags is drawn again from the store, which the editor's saves changed.
    else this.requestUpdate();
  }

  /** The people under pre-blocking up to the form's date, after the pending changes are saved or dropped. */
  private async abrirPrebloqueo(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const fecha = this.formulario.valores.fechaPrebloqueo;
    if (!fecha) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('DEBE_INDICAR_ANTES_UNA_FECHA_PARA_EL_PREBLOQUEO'),
        this.owner,
      );
      return;
    }
    const { QuorviaPanelPrebloqueoPartes } = await import('./QuorviaPanelPrebloqueoPartes');
    await QuorviaPanelPrebloqueoPartes.show(fecha, this.owner);
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    for (const select of this.renderRoot.querySelectorAll<KeloSelect>('kelo-select[data-valor]')) {
      const valor = select.dataset.valor ?? '';
      if (select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  protected override render(): TemplateResult {
    return html`${barraEdicion(this, { altaYBaja: false })}
      <div class="formulario">${this.renderFormulario()}</div>`;
  }

  private interruptor(
    id: string,
    checked: boolean,
    cambiar: (v: boolean) => void,
    textos?: [string, string],
  ) {
    return html`<span class="fila"
      ><kelo-switch
        id=${id}
        .checked=${checked}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => cambiar(e.detail.checked)}
      ></kelo-switch
      >${textos ? translate(checked ? textos[0] : textos[1]) : nothing}</span
    >`;
  }

  private select(
    id: string,
    valor: string | number,
    opciones: readonly [string | number, string][],
    cambiar: (v: string) => void,
    disabled = false,
  ) {
    return html`<kelo-select
      id=${id}
      data-valor=${String(valor)}
      ?disabled=${disabled}
      .data=${opciones.map(([value, name]) => ({ value: String(value), name }))}
      @kelo-change=${(e: Event) => cambiar((e.currentTarget as KeloSelect).getValue())}
    ></kelo-select>`;
  }

  private renderBloqueo(): TemplateResult {
    const { valores: v, bloqueoGlobal } = this.formulario;
    const hoy = KeloDate.formatDateWS(KeloDate.today());
    const prebloqueo = LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PREBLOQUEO);
    const algunBloqueo = v.bloquearHistorico || bloqueoGlobal || (prebloqueo && v.prebloquearHistorico);
    return html`<h3>${translate('BLOQUEO_DE_PARTES_DE_TIEMPO')}</h3>
      <label
        ${keloTooltip(translate('UNA_VEZ_TRANSCURRIDOS_LOS_DIAS_DEFINIDOS__EL_USUARIO_NO_PODRA_REGISTRAR_O_MODIFICAR_SUS_PARTES_DE_TIEMPO_Y_DEBERA_SOLICITAR_AL_ADMINISTRADOR_QUE_LE_CONCEDA_UN_PERIODO_DE_GRACIA_PARA_PODER_HACERLO'))}
        >${translate('BLOQUEO_AUTOMATICO')}</label
      >
      ${this.interruptor('bloquearHistorico', v.bloquearHistorico, (b) => this.valores({ bloquearHistorico: b }), ['ACTIVADO', 'DESACTIVADO'])}
      ${
        v.bloquearHistorico
          ? TIPOS_BLOQUEO.map(
              ([tipo, clave, ayuda]) =>
                html`<span></span
                  ><span class="fila" ${keloTooltip(translate(ayuda))}
                    ><input
                      type="radio"
                      name="tipoBloqueo"
                      id=${`tipo_${tipo}`}
                      .checked=${v.tipoBloqueo === tipo}
                      @change=${() => (this.formulario = { ...this.formulario, valores: conTipoBloqueo(v, tipo, 0) })}
                    /><kelo-input_number
                      id=${`dias_${tipo}`}
                      .min=${0}
                      .step=${1}
                      .value=${v.tipoBloqueo === tipo ? v.unidadesBloqueo : 0}
                      @kelo-change=${(e: CustomEvent<{ value: number }>) =>
                        (this.formulario = {
                          ...this.formulario,
                          valores: conTipoBloqueo(
                            this.formulario.valores,
                            tipo,
                            Math.max(0, Math.round(Number(e.detail.value) || 0)),
                          ),
                        })}
                    ></kelo-input_number
                    ><label for=${`tipo_${tipo}`}>${translate(clave)}</label></span
                  >`,
            )
          : nothing
      }
      ${
        prebloqueo
          ? html`<label ${keloTooltip(translate('TOOLTIP_PREBLOQUEO'))}>${translate('PREBLOQUEO')}</label>
              <span class="fila"
                >${this.interruptor('prebloquearHistorico', v.prebloquearHistorico, (b) => this.valores({ prebloquearHistorico: b }), ['PREBLOQUEO_A_FECHA', 'PREBLOQUEO'])}
                ${
                  v.prebloquearHistorico
                    ? html`<kelo-date_picker
                          id="fechaPrebloqueo"
                          .min=${bloqueoGlobal ? v.fechaBloqueoGlobal : ''}
                          .max=${hoy}
                          .value=${v.fechaPrebloqueo}
                          @kelo-change=${(e: Event) => this.valores({ fechaPrebloqueo: (e.currentTarget as KeloDatePicker).value })}
                        ></kelo-date_picker
                        ><kelo-button id="btnPrebloqueo" @click=${() => void this.abrirPrebloqueo()}
                          >...</kelo-button
                        >`
                    : nothing
                }</span
              >`
          : nothing
      }
      <label
        ${keloTooltip(translate('NINGUN_USUARIO_PODRA_REGISTRAR_O_MODIFICAR_PARTES_DE_TIEMPO_EN_FECHA_IGUAL_O_ANTERIOR_A_LA_FECHA_ESTABLECIDA_POR_EL_ADMINISTRADOR'))}
        >${translate('BLOQUEO_GLOBAL')}</label
      >
      <span class="fila"
        >${this.interruptor('bloqueoGlobal', bloqueoGlobal, (b) => (this.formulario = { ...this.formulario, bloqueoGlobal: b }), ['BLOQUEO_GLOBAL_A_FECHA', 'BLOQUEO_GLOBAL'])}
        ${
          bloqueoGlobal
            ? html`<kelo-date_picker
                id="fechaBloqueoGlobal"
                .max=${hoy}
                .value=${v.fechaBloqueoGlobal}
                @kelo-change=${(e: Event) =>
                  (this.formulario = {
                    ...this.formulario,
                    valores: conFechaGlobal(
                      this.formulario.valores,
                      (e.currentTarget as KeloDatePicker).value,
                    ),
                  })}
              ></kelo-date_picker>`
            : nothing
        }</span
      >
      ${
        algunBloqueo
          ? html`<span></span
              ><span class="fila"
                ><kelo-button id="btnDesbloquear" @click=${() => void this.abrirGracia()}
                  >${translate('DESBLOQUEAR_PARTES')}...</kelo-button
                ></span
              >`
          : nothing
      }`;
  }

  private renderCodigos(): TemplateResult {
    const { valores: v, codigosAutomaticos } = this.formulario;
    const codigo = LogicaTiempos.formatearCodigoCentroCoste(
      v.formatoNS,
      v.diaReinicio,
      v.mesReinicio,
      this.cargada.contadorNS,
    );
    return html`<h3>
        ${translate('CODIGO_DE_X_AUTOMATICO', LogicaTiempos.NombreCentrosCoste.toLowerCase())}
      </h3>
      <label ${keloTooltip(translate('TOOLTIP_CFG_TIEMPOS_ACTIVAR_SECUENCIAS'))}
        >${translate('CODIGO_DE_X_AUTOMATICO', LogicaTiempos.NombreCentrosCoste.toLowerCase())}</label
      >
      ${this.interruptor('codigosAutomaticos', codigosAutomaticos, (b) => (this.formulario = { ...this.formulario, codigosAutomaticos: b }), ['ACTIVADO', 'DESACTIVADO'])}
      ${
        codigosAutomaticos
          ? html`<label for="formatoNS" ${keloTooltip(translate('TOOLTIP_CFG_TIEMPOS_FORMATO'))}
                >${translate('FORMATO')}</label
              >
              ${this.select('formatoNS', v.formatoNS, FORMATOS_NS, (f) => this.valores({ formatoNS: f }))}
              <label>${translate('FECHA_INICIO_EJERCICIO')}</label>
              <span class="fila"
                >${translate('DIA')}
                ${this.select('diaReinicio', v.diaReinicio, [[0, translate('SIN_ESPECIFICAR')], ...Array.from({ length: 31 }, (_, i): [number, string] => [i + 1, String(i + 1)])], (d) => this.valores({ diaReinicio: Number(d) }))}
                ${translate('MES')}
                ${this.select('mesReinicio', v.mesReinicio, [[0, translate('SIN_ESPECIFICAR')], ...Array.from({ length: 12 }, (_, i): [number, string] => [i + 1, KeloDate.getMonthStr(i + 1)])], (m) => this.valores({ mesReinicio: Number(m) }))}</span
              >
              <label>${translate('CONTADOR_ACTUAL')}</label>
              <span id="contadorActual">${codigo}</span>`
          : nothing
      }`;
  }

  private renderNombres(): TemplateResult {
    const v = this.formulario.valores;
    const soloLectura = this.cargada.textosMultiidoma;
    const campo = (c: (typeof NOMBRES)[number][1 | 2], defecto: string) =>
      html`<kelo-input_text
        id=${c}
        ?readonly=${soloLectura}
        placeholder=${translate(defecto)}
        .value=${v[c]}
        @input=${(e: Event) => this.valores({ [c]: (e.currentTarget as KeloInputText).value })}
      ></kelo-input_text>`;
    return html`<h3 class="fila">
        ${translate('TEXTOS_ALTERNATIVOS')}
        <kelo-button
          id="btnTextosAlternativos"
          ${keloTooltip(translate('TOOLTIP_CFG_TIEMPOS_TEXTOS_ALTERNATIVOS'))}
          @click=${() => void this.abrirTextosAlternativos()}
          >...</kelo-button
        >
      </h3>
      <div class="nombres" style="grid-column: 1 / -1">
        <span></span><b>${translate('SINGULAR')}</b><b>${translate('PLURAL')}</b>
        ${NOMBRES.filter(([, s]) => s !== 'nombreEtiqueta' || v.usarEtiquetas).map(
          ([clave, singular, plural, clavePlural]) =>
            html`<label>${translate(clave)}</label>${campo(singular, clave)}${campo(plural, clavePlural)}`,
        )}
      </div>`;
  }

  protected renderFormulario(): TemplateResult {
    const v = this.formulario.valores;
    const estado = estadoRegistrado();
    const etiquetas = (estado ? selectEtiquetas(estado) : []).filter((e) => !e.deshabilitada);
    const informesEspeciales = LogicaSesion.moduloActivadoUsuario(Modulo.INFORMES_ESPECIALES);
    const interruptor = (campo: Interruptor, clave: string, textos?: [string, string], ayuda = '') =>
      html`<label ${keloTooltip(ayuda)}>${clave}</label
        >${this.interruptor(campo, v[campo], (b) => this.valores({ [campo]: b }), textos)}`;
    return html`<div class="campos">
      ${this.renderBloqueo()}
      <h3>${translate('PRECISION_DE_LOS_PARTES_DE_TIEMPO')}</h3>
      <label for="redondeo">${translate('MINUTOS')}</label>
      ${this.select(
        'redondeo',
        v.redondeo,
        [1, 5, 15].map((m): [number, string] => [m, `${m} ${translate('MINUTOS')}`]),
        (m) => this.valores({ redondeo: Number(m) }),
      )}
      ${interruptor('limitarPartesJornadaLaboral', translate('LIMITAR_PARTES_A_LA_JORNADA_DEL_USUARIO'))}
      <label>${translate('MOSTRAR_CAMPOS_HORAS_EXTRA')}</label>
      ${this.interruptor('mostrarHorasExtra', !v.ocultarHorasExtra, (b) => this.valores({ ocultarHorasExtra: !b }))}
      <label for="campoClienteObligatorio"
        >${translate('USO_DEL_CAMPO_X_EN_LA_ENTRADA_DE_PARTES', LogicaTiempos.NombreCliente)}</label
      >
      ${this.select(
        'campoClienteObligatorio',
        v.campoClienteObligatorio,
        Object.values(CampoClienteObligatorio).map((c): [string, string] => [c, translate(c)]),
        (c) => this.valores({ campoClienteObligatorio: c as CampoClienteObligatorio }),
      )}
      ${interruptor(
        'usarEtiquetas',
        translate('USAR_X', LogicaTiempos.NombreEtiquetas),
        undefined,
        translate(
          'TOOLTIP_CFG_TIEMPOS_ACTIVAR_X',
          LogicaTiempos.NombreEtiquetas,
          LogicaTiempos.NombreCliente,
          LogicaTiempos.NombreCentroCoste,
          LogicaTiempos.NombreActividad,
        ),
      )}
      ${
        v.usarEtiquetas
          ? html`<label for="idEtiquetaPorDefecto">${translate('POR_DEFECTO')}</label>
              <span style="display: flex; align-items: center; gap: 0.375rem; min-width: 0"
                >${this.select('idEtiquetaPorDefecto', v.idEtiquetaPorDefecto, [[0, translate('SIN_ESPECIFICAR')], ...etiquetas.map((e): [number, string] => [Number(e.idEtiqueta), String(e.nombre)])], (e) => this.valores({ idEtiquetaPorDefecto: Number(e) }), etiquetas.length === 0)}<kelo-button
                  id="btnEtiquetas"
                  @click=${() => void this.elegirEtiquetaPorDefecto()}
                  >...</kelo-button
                ></span
              >`
          : nothing
      }
      ${interruptor('cualquierActividad', `${translate('SELECCION_DE')} ${LogicaTiempos.NombreActividades.toLowerCase()} ${translate('EN_LA_ENTRADA_DE_PARTES')}`, ['SIN_RESTRICCIONES', 'SOLO_VINCULADAS'])}
      ${this.renderNombres()} ${this.renderCodigos()}
      ${
        informesEspeciales
          ? html`<h3>${translate('INFORMES_ESPECIALES')}</h3>
              <label
                for="ie_beneficiario"
                ${keloTooltip(translate('TOOLTIP_CFG_TIEMPOS_NOMBRE_BENEFICIARIO'))}
                >${translate('NOMBRE_BENEFICIARIO')}</label
              >
              ${this.select(
                'ie_beneficiario',
                v.ie_beneficiario,
                Object.values(BeneficiarioIE).map((b): [string, string] => [b, translate(b)]),
                (b) => this.valores({ ie_beneficiario: b as BeneficiarioIE }),
              )}
              <label for="ie_mostrarPerfilSupervisor">${translate('PERFIL_EN_SUPERVISOR')}</label>
              ${this.select(
                'ie_mostrarPerfilSupervisor',
                String(v.ie_mostrarPerfilSupervisor),
                [
                  ['true', translate('MOSTRAR')],
                  ['false', translate('NO_MOSTRAR')],
                ],
                (m) => this.valores({ ie_mostrarPerfilSupervisor: m === 'true' }),
              )}`
          : nothing
      }
    </div>`;
  }
}

defineElement('quorvia-panel_configuracion_tiempos', QuorviaPanelConfiguracionTiempos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_configuracion_tiempos': QuorviaPanelConfiguracionTiempos;
  }
}
