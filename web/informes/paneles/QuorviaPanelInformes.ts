import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/container/KeloSplitter';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import '../../kelo/icon/KeloIcon';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloObject } from '../../kelo/util/KeloObject';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { icots_informes } from '../../recursos/iconos/iconosAplicacion';
import { Rol } from '../../server/acceso/Rol';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { TipoElementoInforme, type ElementoInforme } from '../entidades/ElementoInforme';
import { FormatoInforme, parametrosInforme, type ParametrosInforme } from '../entidades/ParametrosInforme';
import { paresFiltroInforme } from '../filtroInforme';
import { LogicaInformes } from '../LogicaInformes';
import { ServicioInformes } from '../ServicioInformes';
import './filtros/QuorviaFiltroPeriodo';
import type { QuorviaFiltroPeriodo } from './filtros/QuorviaFiltroPeriodo';
import './filtros/QuorviaFiltroPersonal';
import type { QuorviaFiltroPersonal } from './filtros/QuorviaFiltroPersonal';
import { QuorviaGenerarInforme } from './QuorviaGenerarInforme';
import { QuorviaPanelPrevisualizarInforme } from './QuorviaPanelPrevisualizarInforme';

interface EstadoRutaInformes {
  modoAdministracion?: boolean;
  parametros?: ParametrosInforme;
  elementoSeleccionado?: Partial<ElementoInforme>;
}

/** The reports the user may produce, grouped by subject, with the filters and outputs of the chosen one. */
export class QuorviaPanelInformes extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'inf';

  static override properties = {
    modoAdministracion: { state: true },
    elementos: { state: true },
    seleccionado: { state: true },
    abrirTrasGenerar: { state: true },
    fechas: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    .titulo {
      display: flex;
      align-items: center;
      gap: 0.75rem;
      padding: 0.25rem 0.5rem 0.5rem;
    }
    .titulo h2 {
      flex: 1;
      margin: 0;
      font-size: 1.2rem;
      overflow-wrap: anywhere;
    }
    kelo-splitter {
      flex: 1;
      min-height: 0;
    }
    .lista {
      height: 100%;
      overflow: auto;
      box-sizing: border-box;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.25rem);
      background: var(--kelo-controlBackground);
    }
    .fila {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      min-height: 2.25rem;
      padding: 0 0.5rem;
      box-sizing: border-box;
      cursor: default;
    }
    .fila.informe {
      padding-left: 1.5rem;
      cursor: pointer;
    }
    .fila.informe:hover {
      background: var(--kelo-listaFondoHover);
    }
    .fila.informe[aria-selected='true'] {
      background: var(--kelo-listaFondoSeleccion);
    }
    .fila.cabecera {
      font-weight: bold;
      font-size: 1.05rem;
    }
    .fila.deshabilitado {
      opacity: 0.4;
    }
    .detalle {
      height: 100%;
      overflow: auto;
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      padding: 0 0.5rem;
      box-sizing: border-box;
    }
    .acciones {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      padding: 0.5rem 0;
      border-top: 1px solid var(--kelo-controlBorder);
      margin-top: auto;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  private modoAdministracion = QuorviaPanelInformes.modoInicial();
  private elementos: ElementoInforme[] = LogicaInformes.getElementosInformes(this.modoAdministracion);
  private seleccionado: ElementoInforme | undefined;
  private abrirTrasGenerar = true;
  /** The period's dates, which narrow the people offered. */
  private fechas = { fechaInicio: '', fechaFin: '' };
  /** Parameters from a route state, applied once their filters are shown. */
  private pendientes: ParametrosInforme | undefined;

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelInformes(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_informes, '1rem');
  }

  getTitle(): string {
    return translate('INFORMES');
  }

  getMinSize(): KeloSize {
    return { width: '65rem', height: '55rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '60rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  /** Empty while nothing is chosen in the mode the user starts in: the route alone opens the same. */
  getEstadoRuta(): string {
    if (!this.seleccionado && this.modoAdministracion === QuorviaPanelInformes.modoInicial()) return '';
    const estado: EstadoRutaInformes = { modoAdministracion: this.modoAdministracion };
    if (this.seleccionado) {
      estado.parametros = this.getParametros(FormatoInforme.HTML);
      estado.elementoSeleccionado = this.seleccionado;
    }
    return KeloObject.jsonToBase64(estado);
  }

  /** A manager or higher starts in administration mode. */
  private static modoInicial(): boolean {
    return LogicaSesion.cumpleRol(Rol.MANAGER);
  }

  setEstadoRuta(texto: string): void {
    let estado: EstadoRutaInformes;
    try {
      estado = texto ? KeloObject.base64ToJson<EstadoRutaInformes>(texto) : {};
    } catch {
      estado = {};
    }
    this.modoAdministracion =
      QuorviaPanelInformes.modoInicial() && (estado.modoAdministracion ?? QuorviaPanelInformes.modoInicial());
    this.elementos = LogicaInformes.getElementosInformes(this.modoAdministracion);
    const tipo = estado.elementoSeleccionado?.tipoInforme;
    const elegido = tipo
      ? this.elementos.find((e) => e.tipoInforme === tipo && e.tipo !== TipoElementoInforme.CABECERA)
      : undefined;
    this.seleccionado = elegido;
    this.pendientes =
      elegido && estado.parametros?.tipoInforme === elegido.tipoInforme ? estado.parametros : undefined;
  }

  /** The desktop writes the route of the active window again. */
  actualizarRuta(): void {
    this.dispatchEvent(new CustomEvent('kelo-updateRoute', { bubbles: true, composed: true }));
  }

  private cambiarModo(): void {
    this.modoAdministracion = !this.modoAdministracion;
    this.seleccionado = undefined;
    this.elementos = LogicaInformes.getElementosInformes(this.modoAdministracion);
    this.actualizarRuta();
  }

  private seleccionar(elemento: ElementoInforme): void {
    if (elemento.tipo === TipoElementoInforme.CABECERA || elemento === this.seleccionado) return;
    this.seleccionado = elemento;
    this.fechas = { fechaInicio: '', fechaFin: '' };
    this.actualizarRuta();
  }

  private get filtroPeriodo(): QuorviaFiltroPeriodo | null {
    return this.renderRoot.querySelector('quorvia-filtro_periodo');
  }

  private get filtroPersonal(): QuorviaFiltroPersonal | null {
    return this.renderRoot.querySelector('quorvia-filtro_personal');
  }

  /** The parameters of the chosen report in a format. */
  getParametros(formato: FormatoInforme): ParametrosInforme {
    const elemento = this.seleccionado;
    if (!elemento) throw new Error('Sin informe seleccionado');
    const idUsuario = LogicaSesion.getMiUsuario()?.idPersonal ?? 0;
    const pares = paresFiltroInforme(
      elemento,
      { periodo: this.filtroPeriodo ?? undefined, personal: this.filtroPersonal ?? undefined },
      idUsuario,
      formato !== FormatoInforme.HTML,
    );
    return parametrosInforme(
      {
        deAdministrador: this.modoAdministracion,
        tipoInforme: elemento.tipoInforme,
        formatoInforme: formato,
      },
      pares,
    );
  }

  /** The checks before a report is generated: each failing one warns, puts the focus on its field and stops. */
  async comprobarCamposObligatorios(): Promise<boolean> {
    const aviso = async (titulo: string, texto: string, foco?: () => void) => {
      await getMessageBox().showWarning(titulo, texto, this.owner);
      foco?.();
      return false;
    };
    const periodo = this.filtroPeriodo;
    if (periodo) {
      if (!periodo.fechaInicio)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('DEBE_INDICAR_UNA_FECHA_DE_INICIO_DE_PERIODO'),
          () => periodo.focusInicio(),
        );
      if (!periodo.fechaFin)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('DEBE_INDICAR_UNA_FECHA_DE_FIN_DE_PERIODO'),
          () => periodo.focusFin(),
        );
      if (periodo.fechaInicio > periodo.fechaFin)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('LA_FECHA_DE_INICIO_DE_PERIODO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN'),
          () => periodo.focusInicio(),
        );
    }
    const personal = this.filtroPersonal;
    if (personal?.todoFiltrado) {
      personal.expanded = true;
      return aviso(
        'NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS',
        `${translateSentence('ESTA_FILTRADO_TODO_EL_PERSONAL')}\n${translateSentence('NO_SE_PUEDE_GENERAR_EL_INFORME')}`,
      );
    }
    return true;
  }

  private async generar(formato: FormatoInforme): Promise<void> {
    if (!this.seleccionado || !(await this.comprobarCamposObligatorios())) return;
    const parametros = this.getParametros(formato);
    try {
      await new QuorviaGenerarInforme(formato, this.owner).generar(
        parametros,
        this.abrirTrasGenerar,
        this.seleccionado.nombre,
      );
    } catch (error) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translateSentence('ERROR_AL_GENERAR_EL_INFORME')}\n${error instanceof Error ? error.message : String(error)}`,
        this.owner,
      );
    }
  }

  private async previsualizar(): Promise<void> {
    if (!this.seleccionado || !(await this.comprobarCamposObligatorios())) return;
    await QuorviaPanelPrevisualizarInforme.abrir(
      {
        modoAdministracion: this.modoAdministracion,
        parametros: this.getParametros(FormatoInforme.HTML),
        elementoSeleccionado: {
          nombre: this.seleccionado.nombre,
          tipoInforme: this.seleccionado.tipoInforme,
        },
      },
      this.owner,
    );
  }

  protected override updated(): void {
    const pendientes = this.pendientes;
    if (!pendientes) return;
    this.pendientes = undefined;
    let pares: { nombre: string; valor: string }[] = [];
    try {
      pares = JSON.parse(pendientes.filtro || '[]') as typeof pares;
    } catch {
      return;
    }
    if (!Array.isArray(pares)) return;
    this.filtroPeriodo?.setFiltro(pares);
    this.filtroPersonal?.setFiltro(pares);
  }

  private fila(e: ElementoInforme) {
    if (e.tipo === TipoElementoInforme.CABECERA)
      return html`<div class="fila cabecera" role="presentation">
        <kelo-icon .src=${icots_informes} width="1.25rem" height="1.25rem"></kelo-icon>${e.nombre}
      </div>`;
    const icono =
      e.tipo === TipoElementoInforme.PROGRAMADO ? IconosEntidades.informeProgramado : IconosEntidades.informe;
    return html`<div
      class="fila informe"
      role="option"
      data-tipo=${e.tipoInforme}
      aria-selected=${e === this.seleccionado ? 'true' : 'false'}
      @click=${() => this.seleccionar(e)}
    >
      <kelo-icon .src=${icono} width="1.75rem" height="1.75rem"></kelo-icon>${e.nombre}
    </div>`;
  }

  private filtros(e: ElementoInforme) {
    return html`${
      e.requierePeriodo
        ? html`<quorvia-filtro_periodo
            .historicos=${e.periodosHistoricos}
            .mesesSueltos=${e.periodosMesesSueltos}
            .conAjustarHoras=${e.requiereOpcionPeriodoAjustarHoras}
            @quorvia-rango_fecha_changed=${(ev: CustomEvent<{ fechaInicio: string; fechaFin: string }>) =>
              (this.fechas = { ...ev.detail })}
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_periodo>`
        : nothing
    }
    ${
      e.requiereSeleccionPersonal
        ? html`<quorvia-filtro_personal
            .modoAdministracion=${this.modoAdministracion}
            .limiteIdsPersonal=${e.limiteIdsPersonal}
            .fechaInicio=${this.fechas.fechaInicio}
            .fechaFin=${this.fechas.fechaFin}
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_personal>`
        : nothing
    }`;
  }

  private acciones(e: ElementoInforme | undefined) {
    const formatos = !!e?.permiteInformes;
    const csv = !!e?.permiteCsv;
    const boton = (id: string, formato: FormatoInforme, activo: boolean, icono: unknown, tooltip: string) =>
      html`<kelo-button
        id=${id}
        ?disabled=${!activo}
        ${keloTooltip(tooltip)}
        @click=${() => void this.generar(formato)}
        ><kelo-icon .src=${icono} width="1.25rem" height="1.25rem"></kelo-icon>${formato}</kelo-button
      >`;
    return html`<div class="acciones">
      <kelo-switch
        id="abrir"
        .checked=${this.abrirTrasGenerar}
        ?disabled=${!e}
        @kelo-change=${(ev: CustomEvent<{ checked: boolean }>) => (this.abrirTrasGenerar = ev.detail.checked)}
        >${translate('ABRIR_TRAS_GENERACION')}</kelo-switch
      >
      ${boton(
        'pdf',
        FormatoInforme.PDF,
        formatos && !e?.excluirFormatoPDF,
        ServicioInformes.getIconoFormato(FormatoInforme.PDF),
        translate('EXPORTAR_A_PDF'),
      )}
      ${boton(
        'word',
        FormatoInforme.WORD,
        formatos && !e?.excluirFormatoWORD,
        ServicioInformes.getIconoFormato(FormatoInforme.WORD),
        translate('EXPORTAR_A_WORD'),
      )}
      ${boton(
        'excel',
        FormatoInforme.EXCEL,
        formatos && !e?.excluirFormatoEXCEL,
        ServicioInformes.getIconoFormato(FormatoInforme.EXCEL),
        translate('EXPORTAR_A_EXCEL'),
      )}
      <kelo-button id="previsualizar" ?disabled=${!formatos} @click=${() => void this.previsualizar()}
        ><kelo-icon .src=${IconosEntidades.informe} width="1.25rem" height="1.25rem"></kelo-icon
        >${translate('VISTA_PREVIA')}</kelo-button
      >
      ${boton('csv', FormatoInforme.CSV, csv, IconosEntidades.exportacion, translate('EXPORTAR_A_CSV'))}
    </div>`;
  }

  protected override render() {
    const usuario = LogicaSesion.getMiUsuario();
    const titulo = this.modoAdministracion
      ? translate('INFORMES_DE_ADMINISTRACION')
      : translate(
          'INFORMES_DE_X',
          [usuario?.nombre, usuario?.apellido1, usuario?.apellido2].filter(Boolean).join(' '),
        );
    const e = this.seleccionado;
    return html`<div class="titulo">
        <h2 id="titulo">${titulo}</h2>
        ${
          LogicaSesion.cumpleRol(Rol.MANAGER)
            ? html`<kelo-button id="modo" @click=${() => this.cambiarModo()}
                >${this.modoAdministracion ? translate('MIS_INFORMES') : translate('INFORMES_DE_ADMINISTRACION')}</kelo-button
              >`
            : nothing
        }
      </div>
      <kelo-splitter start-size-panel1="45%" min-panel1="20rem" min-panel2="38rem">
        <div class="lista" slot="panel1" role="listbox" aria-labelledby="titulo">
          ${this.elementos.map((x) => this.fila(x))}
        </div>
        <div class="detalle" slot="panel2">${e ? this.filtros(e) : nothing} ${this.acciones(e)}</div>
      </kelo-splitter>`;
  }
}

defineElement('quorvia-panel_informes', QuorviaPanelInformes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_informes': QuorviaPanelInformes;
  }
}
