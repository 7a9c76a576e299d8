import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { barraEdicion } from '../../compartido/edicion/barraEdicion';
import { TipoEntidadLog } from '../../compartido/log/lecturaLog';
import { YqPanelLogEntidades } from '../../compartido/log/YqPanelLogEntidades';
import '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_configuracion } from '../../recursos/iconos/iconosAplicacion';
import { Rol } from '../../server/acceso/Rol';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import {
  selectConfiguracionGastos,
  selectEquipoGastos,
  selectPersonal,
  selectTiposGasto,
} from '../../server/store/selectores';
import { gastosSlice } from '../../server/store/slices/gastosSlice';
import { store, type EstadoStore } from '../../server/store/store';
import { ajustesDe, AjustesGastos, ejemploNumeroSerie, PASOS_CADENA, registrosDe } from '../AjustesGastos';
import { ConfiguracionNotasGastos } from '../entidades/ConfiguracionNotasGastos';
import { TipoGasto } from '../entidades/DetalleNotaGastos';
import { NivelAvisoGastos, TipoResponsableGastos } from '../entidades/EquipoNotaGastos';
import { LogicaNotasGastos } from '../LogicaNotasGastos';
import { ServicioNotaGastos } from '../ServicioNotaGastos';

const T = TipoResponsableGastos;
const TIPOS_RESPONSABLE = [
  T.USUARIO,
  T.SUPERVISOR_USUARIO,
  T.RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE,
  T.RESPONSABLE_CENTRO_COSTE,
  T.SOCIO_CENTRO_COSTE,
];
const NIVELES = [NivelAvisoGastos.NINGUNO, NivelAvisoGastos.MINIMO, NivelAvisoGastos.MAXIMO];
const TITULOS_PASO = { Validador: 'VALIDAR', Autorizador: 'AUTORIZAR', Liquidador: 'LIQUIDAR' } as const;

type Paso = (typeof PASOS_CADENA)[number];

const leerStore = (estado: EstadoStore | undefined) => ({
  equipo: estado ? selectEquipoGastos(estado) : null,
  configuracion: estado ? selectConfiguracionGastos(estado) : null,
  tipos: estado ? selectTiposGasto(estado) : [],
});

/**
 * The company's expense settings: who validates, authorises and settles notes and how much each party is
 * told, the AI reading of receipts, the price per km of mileage and the first day of the expense year
 * that numbers the notes.
 */
export class QuorviaPanelConfiguracionGastos extends AbsPanelEdicion<AjustesGastos> {
  static readonly codigoRuta = 'ng_configuracion';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .formulario {
        display: flex;
        flex-direction: column;
        gap: 0.75rem;
        overflow: auto;
      }
      .cadena {
        display: flex;
        flex-wrap: wrap;
        align-items: stretch;
        gap: 0.5rem;
      }
      .paso {
        display: flex;
        flex-direction: column;
        gap: 0.25rem;
        min-width: 12rem;
        flex: 1 1 12rem;
        padding: 0.5rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
      .paso h3 {
        margin: 0;
        font-size: 1rem;
      }
      .campos {
        display: grid;
        grid-template-columns: minmax(12rem, max-content) minmax(0, 1fr);
        gap: 0.375rem 0.75rem;
        align-items: center;
        justify-items: start;
      }
      .inicio {
        display: inline-flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
      }
      .inicio kelo-select {
        width: 10rem;
      }
      fieldset {
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
    `,
  ];

  protected readonly campoId = 'id';
  protected override readonly conAltaYBaja = false;
  protected formulario = new AjustesGastos();
  private dejarDeObservar: (() => void) | undefined;

  get default(): AjustesGastos {
    return new AjustesGastos();
  }

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelConfiguracionGastos());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_configuracion, '1rem');
  }

  getTitle(): string {
    return translate('CONFIGURACION_DE_LAS_NOTAS_DE_GASTO');
  }

  getDefaultSize(): KeloSize {
    return { width: '72rem', height: '46rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // Settings saved elsewhere or pushed by the server merge into the fields the user has not changed.
    const leer = () => {
      const { equipo, configuracion, tipos } = leerStore(store.getState());
      return ajustesDe(equipo, configuracion, tipos);
    };
    const alCambiar = () => {
      if (this.entidades.length) this.actualizarEntidadesEnCaliente([leer()]);
    };
    const dejar = [
      observarCambiosStore(selectEquipoGastos, alCambiar),
      observarCambiosStore(selectConfiguracionGastos, alCambiar),
      observarCambiosStore(selectTiposGasto, alCambiar),
    ];
    this.dejarDeObservar = () => dejar.forEach((d) => d());
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  private get cargada(): AjustesGastos {
    return this.entidades[0] ?? new AjustesGastos();
  }

  cargarEntidades(): Promise<void> {
    const { equipo, configuracion, tipos } = leerStore(estadoRegistrado());
    this.entidades = [ajustesDe(equipo, configuracion, tipos)];
    this.cargarEntidad(this.cargada);
    return Promise.resolve();
  }

  override cargarEntidad(entidad?: AjustesGastos): void {
    super.cargarEntidad(entidad ?? this.cargada);
  }

  rellenarCamposFormulario(ajustes: AjustesGastos): void {
    this.formulario = new AjustesGastos(ajustes);
  }

  limpiarCampos(): void {
    this.formulario = new AjustesGastos(this.cargada);
  }

  recogerDatosCampos(): AjustesGastos {
    return new AjustesGastos(this.formulario);
  }

  newVacio(): AjustesGastos {
    return new AjustesGastos();
  }

  sendNewEntidad(): Promise<AjustesGastos | undefined> {
    return Promise.resolve(undefined);
  }

  sendDelEntidad(): Promise<boolean> {
    return Promise.resolve(false);
  }

  /** The chain, the configuration and the mileage type together; the store takes the three once accepted. */
  async sendSetEntidad(ajustes: AjustesGastos): Promise<boolean> {
    const { equipo, configuracion, tipos } = leerStore(store.getState());
    const r = registrosDe(ajustes, equipo, configuracion, tipos);
    const o = this.owner;
    const respuestas = await Promise.all([
      ServicioNotaGastos.setEquipoNotaGastos(r.equipo, o, true),
      ServicioNotaGastos.setConfiguracionNotasGastos(r.configuracion, o, true),
      ServicioNotaGastos.setConfiguracionTipoGasto(r.kilometraje, o, true),
    ]);
    const ok = respuestas.every((x) => x === true);
    if (ok) {
      this.entidades = [ajustes];
      store.dispatch(gastosSlice.actions.setEquipoGastos(r.equipo.obj()));
      store.dispatch(gastosSlice.actions.setConfiguracionGastos(r.configuracion.obj()));
      store.dispatch(
        gastosSlice.actions.setTiposGasto(
          tipos.some((t) => t.tipoGasto === r.kilometraje.tipoGasto)
            ? tipos.map((t) => (t.tipoGasto === r.kilometraje.tipoGasto ? r.kilometraje.obj() : t))
            : [...tipos, r.kilometraje.obj()],
        ),
      );
    }
    return ok;
  }

  private poner(cambios: Partial<AjustesGastos>): void {
    this.formulario = new AjustesGastos({ ...this.formulario, ...cambios });
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    for (const select of this.renderRoot.querySelectorAll<KeloSelect>('kelo-select[data-valor]')) {
      const valor = select.dataset.valor ?? '';
      if (select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  protected override render(): TemplateResult {
    return html`${barraEdicion(this, {
        altaYBaja: false,
        extra: YqPanelLogEntidades.botonVerLog(() => this.menuLog()),
      })}
      <div class="formulario">${this.renderFormulario()}</div>`;
  }

  /** The change logs of the settings and of the mileage price. */
  private menuLog(): void {
    const boton = this.renderRoot.querySelector('#btnVerLog');
    const { configuracion, tipos } = leerStore(store.getState());
    const kilometraje = tipos.find((t) => t.tipoGasto === TipoGasto.KILOMETRAJE);
    const titulo = translate('NOTAS_DE_GASTOS');
    const opcion = (clave: string, tipo: TipoEntidadLog, id: unknown) =>
      new KeloContextMenuItem(`${translate('VER_LOG')}: ${translate(clave)}`, undefined, [], () => {
        void YqPanelLogEntidades.showEntidad(tipo, titulo, Number(id) || 0, translate(clave), this.owner);
      });
    if (!boton) return;
    new KeloContextMenu([
      opcion('CONFIGURACION', TipoEntidadLog.CONFIGURACION_NOTAS_GASTOS, configuracion?.idConfiguracion),
      opcion('KILOMETRAJE', TipoEntidadLog.TIPO_GASTO, kilometraje?.idTipoGrasto),
    ]).showOnElement(boton);
  }

  private select(
    id: string,
    valor: unknown,
    datos: { value: unknown; name: string }[],
    cambiar: (v: string) => void,
    deshabilitado = false,
  ) {
    return html`<kelo-select
      id=${id}
      data-valor=${String(valor)}
      ?disabled=${deshabilitado}
      .data=${datos}
      @kelo-change=${(e: Event) => cambiar((e.currentTarget as KeloSelect).getValue())}
    ></kelo-select>`;
  }

  private renderPaso(paso: Paso, responsables: { value: number; name: string }[]): TemplateResult {
    const f = this.formulario;
    const tipo = f[`tipo${paso}`];
    const tipos = TIPOS_RESPONSABLE.map((t) => ({
      value: t,
      name: LogicaNotasGastos.getNombreTipoResponsable(t),
    }));
    const niveles = NIVELES.map((n) => ({ value: n, name: translate(n) }));
    return html`<div class="paso">
      <h3>${translate(TITULOS_PASO[paso])}</h3>
      <label>${translate('TIPO_DE_RESPONSABLE')}</label>
      ${this.select(`tipo${paso}`, tipo, tipos, (v) => this.poner({ [`tipo${paso}`]: v }))}
      <label>${translate('RESPONSABLE')}</label>
      ${this.select(
        `id${paso}`,
        tipo === T.USUARIO ? f[`id${paso}`] : 0,
        [{ value: 0, name: '' }, ...responsables],
        (v) => this.poner({ [`id${paso}`]: Number(v) || 0 }),
        tipo !== T.USUARIO,
      )}
      <label>${translate('NIVEL_DE_AVISO_RESPONSABLE')}</label>
      ${this.select(`nivelAviso${paso}`, f[`nivelAviso${paso}`], niveles, (v) =>
        this.poner({ [`nivelAviso${paso}`]: v }),
      )}
    </div>`;
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const responsables = (selectPersonal(store.getState()) ?? [])
      .filter((p) => p.habilitado !== false && AbsLogicaSesion.personaCumpleRol(p, Rol.MANAGER))
      .map((p) => ({ value: p.idPersonal, name: AbsLogicaCore.getNombrePersonal(p) }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
    const niveles = NIVELES.map((n) => ({ value: n, name: translate(n) }));
    const dias = Array.from({ length: 31 }, (_, i) => ({ value: i + 1, name: String(i + 1) }));
    const meses = Array.from({ length: 12 }, (_, i) => ({ value: i + 1, name: KeloDate.getMonthStr(i + 1) }));
    const contador = new ConfiguracionNotasGastos(selectConfiguracionGastos(store.getState())).contadorNS;
    return html`<div class="cadena">
        <div class="paso"><h3>${translate('NOTA_DE_GASTO')}</h3></div>
        ${PASOS_CADENA.map((p) => this.renderPaso(p, responsables))}
        <div class="paso">
          <h3>${translate('RECIBIR')}</h3>
          <label>${translate('NIVEL_DE_AVISOS_USUARIO')}</label>
          ${this.select('nivelAvisoUsuario', f.nivelAvisoUsuario, niveles, (v) => this.poner({ nivelAvisoUsuario: v }))}
        </div>
      </div>
      <div class="campos">
        <label for="usarIa">${translate('PERMITIR_USO_DE_IA_PARA_RECONOCIMIENTO_DE_JUSTIFICANTES')}</label>
        <kelo-switch
          id="usarIa"
          .checked=${f.usarIa}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner({ usarIa: e.detail.checked })}
        ></kelo-switch>
      </div>
      <fieldset>
        <legend>${translate('TIPOS_DE_GASTOS')}</legend>
        <div class="campos">
          <label for="costeKilometraje">${translate('COSTE_UNITARIO_KILOMETRAJE')}</label>
          <kelo-input_number
            id="costeKilometraje"
            .min=${0}
            .step=${0.0001}
            .value=${f.costeKilometraje}
            @kelo-change=${(e: CustomEvent<{ value: number }>) =>
              this.poner({ costeKilometraje: Number(e.detail.value) || 0 })}
          ></kelo-input_number>
        </div>
      </fieldset>
      <fieldset>
        <legend>${translate('NUMERO_DE_SERIE')}</legend>
        <div class="campos">
          <label>${translate('FECHA_INICIO_EJERCICIO')}</label>
          <span class="inicio">
            ${translate('DIA')}
            ${this.select('diaReinicio', f.diaReinicio, dias, (v) => this.poner({ diaReinicio: Number(v) || 1 }))}
            ${translate('MES')}
            ${this.select('mesReinicio', f.mesReinicio, meses, (v) => this.poner({ mesReinicio: Number(v) || 1 }))}
          </span>
          <label>${translate('CONTADOR_ACTUAL')}</label>
          <b id="ejemplo">${ejemploNumeroSerie(f.diaReinicio, f.mesReinicio, contador, KeloDate.today())}</b>
        </div>
      </fieldset>`;
  }
}

defineElement('quorvia-panel_configuracion_gastos', QuorviaPanelConfiguracionGastos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_configuracion_gastos': QuorviaPanelConfiguracionGastos;
  }
}
