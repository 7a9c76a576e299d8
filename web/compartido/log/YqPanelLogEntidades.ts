import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../kelo/dataview/KeloDataviewColumn';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import {
  icots_anadir,
  icots_editar,
  icots_eliminar,
  icots_exportar,
  icots_log,
} from '../../recursos/iconos/iconosAplicacion';
import { ExportacionListas } from '../exportacion/ExportacionListas';
import { definicionExportacionLog, filasExportacionLog, type EntradaMostrada } from './exportacionLog';
import { ServicioCore } from '../../server/core/ServicioCore';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import {
  selectCentrosTrabajo,
  selectDepartamentos,
  selectModoSoporte,
  selectPerfiles,
  selectTiposTrabajo,
} from '../../server/store/selectores';
import {
  cambiosDe,
  nombreCampoLog,
  nombresDeRegistros,
  resumenLog,
  TEXTO_OPERACION,
  valorLog,
  type CambioLog,
  type EntradaLog,
  type NombresLog,
} from './lecturaLog';

/** One record, all the records of a kind, or the imports of a kind. */
export enum ModoLog {
  ENTIDAD = 'ENTIDAD',
  TIPO = 'TIPO',
  IMPORTACION = 'IMPORTACION',
}

const ICONO_OPERACION: Record<string, TemplateResult> = {
  CREATE: icots_anadir,
  UPDATE: icots_editar,
  DELETE: icots_eliminar,
};

/** The store's records a reference field may point to, by field. */
const LISTAS_REFERENCIA: Record<string, { lista: string; id: string }> = {
  idDepartamento: { lista: 'departamentos', id: 'idDepartamento' },
  padre: { lista: 'departamentos', id: 'idDepartamento' },
  idCentroTrabajo: { lista: 'centrosTrabajo', id: 'idCentroTrabajo' },
  idTipoTrabajo: { lista: 'tiposTrabajo', id: 'idTipoTrabajo' },
  idPerfil: { lista: 'perfiles', id: 'idPerfil' },
};

/** Names from the store: people by their natural name, the organisation's records by their name. */
const nombresStore: NombresLog = {
  persona(id) {
    const persona = LogicaCore.getPersonal(id);
    return persona ? LogicaCore.getNombreNatural(persona) : undefined;
  },
  referencia(campo, id) {
    const estado = estadoRegistrado();
    const ref = LISTAS_REFERENCIA[campo];
    if (!estado || !ref) return undefined;
    const listas: Record<string, readonly object[]> = {
      departamentos: selectDepartamentos(estado),
      centrosTrabajo: selectCentrosTrabajo(estado),
      tiposTrabajo: selectTiposTrabajo(estado),
      perfiles: selectPerfiles(estado),
    };
    const registro = listas[ref.lista]?.find((r) => (r as Record<string, unknown>)[ref.id] === id) as
      { nombre?: string | null } | undefined;
    return registro?.nombre ?? undefined;
  },
};

/** How many records an import entry lists (its data is the list of them). */
function registrosImportados(entrada: EntradaLog): number {
  try {
    const registros: unknown = JSON.parse(entrada.datosJson ?? '[]');
    return Array.isArray(registros) ? registros.length : 0;
  } catch {
    return 0;
  }
}

/** A row of the left table: an entry with what it shows. */
interface FilaLog extends EntradaMostrada {
  detalles: string;
}

/** A record whose log is shown: its name in the log, or its text. */
interface RegistroConNombre {
  nombreLog?: string;
  toString(): string;
}

/**
 * The change log of one record or of all the records of a kind: the entries (who, when, what) on the
 * left and, for the chosen one, each changed field with its value before and after. Only service staff
 * (support mode) are offered it.
 */
export class YqPanelLogEntidades extends LitElement implements KeloIGeneralPanel {
  static override properties = { filas: { state: true }, cargado: { state: true } };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      color: var(--kelo-text);
    }
    .cabecera {
      display: flex;
      align-items: center;
      gap: 0.75rem;
    }
    .datos {
      display: grid;
      flex: 1;
      min-width: 0;
      grid-template-columns: auto minmax(0, 1fr);
      gap: 0.25rem 0.75rem;
    }
    .etiqueta {
      color: var(--kelo-textSecondary);
    }
    .cuerpo {
      display: flex;
      flex: 1;
      min-height: 0;
      gap: 0.5rem;
    }
    kelo-dataview {
      flex: 1 1 50%;
      min-width: 0;
      min-height: 0;
    }
    .vacio {
      flex: 1;
      color: var(--kelo-textSecondary);
    }
    .operacion {
      display: inline-flex;
      align-items: center;
    }
  `;

  owner: KeloWindow | undefined;
  modo = ModoLog.ENTIDAD;
  tipoEntidad = '';
  nombreTipo = '';
  idEntidad = 0;
  nombreEntidad = '';
  /** In the kind's mode, how the caller names its records; the log's own names otherwise. */
  nombreDe: ((id: number) => string | undefined) | undefined;
  private filas: FilaLog[] = [];
  private cargado = false;

  /** A button that opens the log, shown only to service staff. */
  static botonVerLog(accion: () => void): TemplateResult | typeof nothing {
    if (!YqPanelLogEntidades.disponible()) return nothing;
    return html`<kelo-button id="btnVerLog" title=${translate('VER_LOG')} @click=${accion}
      >${icots_log}</kelo-button
    >`;
  }

  /** A menu entry that opens the log, only for service staff. */
  static opcionVerLog(accion: () => void, texto = translate('VER_LOG')): KeloContextMenuItem | undefined {
    if (!YqPanelLogEntidades.disponible()) return undefined;
    return new KeloContextMenuItem(texto, undefined, [], accion);
  }

  private static disponible(): boolean {
    const estado = estadoRegistrado();
    return !!estado && selectModoSoporte(estado);
  }

  /** The log of the record when its id is above 0, else of its whole kind. */
  static verLog(
    tipoEntidad: string,
    nombreTipo: string,
    owner: KeloWindow | undefined,
    idEntidad: number,
    entidad?: RegistroConNombre,
    nombreEntidad?: string,
  ): Promise<void> {
    if (idEntidad > 0)
      return YqPanelLogEntidades.showEntidad(
        tipoEntidad,
        nombreTipo,
        idEntidad,
        nombreEntidad ?? entidad?.nombreLog ?? entidad?.toString() ?? '',
        owner,
      );
    return YqPanelLogEntidades.showTipo(tipoEntidad, nombreTipo, owner);
  }

  static showEntidad(
    tipoEntidad: string,
    nombreTipo: string,
    idEntidad: number,
    nombreEntidad: string,
    owner?: KeloWindow,
  ): Promise<void> {
    return YqPanelLogEntidades.show(
      Object.assign(new YqPanelLogEntidades(), {
        modo: ModoLog.ENTIDAD,
        tipoEntidad,
        nombreTipo,
        idEntidad,
        nombreEntidad,
      }),
      owner,
    );
  }

  static showTipo(
    tipoEntidad: string,
    nombreTipo: string,
    owner?: KeloWindow,
    nombreDe?: (id: number) => string | undefined,
  ): Promise<void> {
    return YqPanelLogEntidades.show(
      Object.assign(new YqPanelLogEntidades(), { modo: ModoLog.TIPO, tipoEntidad, nombreTipo, nombreDe }),
      owner,
    );
  }

  /** The past imports of a kind, each of which can be undone. */
  static showImportaciones(tipoImportacion: string, nombreTipo: string, owner?: KeloWindow): Promise<void> {
    return YqPanelLogEntidades.show(
      Object.assign(new YqPanelLogEntidades(), {
        modo: ModoLog.IMPORTACION,
        tipoEntidad: tipoImportacion,
        nombreTipo,
      }),
      owner,
    );
  }

  static async show(panel: YqPanelLogEntidades, owner?: KeloWindow): Promise<void> {
    await showDialogWindow(YqPanelLogEntidades.getWindow(panel, owner));
  }

  static getWindow(panel: YqPanelLogEntidades, owner?: KeloWindow): KeloWindow {
    return createDialogWindow(panel, owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_log, '1rem');
  }

  private get importaciones(): boolean {
    return this.modo === ModoLog.IMPORTACION;
  }

  getTitle(): string {
    return this.importaciones
      ? translate('HISTORIAL_DE_IMPORTACIONES_DE_X', this.nombreTipo)
      : translate('HISTORIAL_DE_EVENTOS_DE_X', this.nombreTipo);
  }

  getDefaultSize(): KeloSize {
    return { width: '70rem', height: '35rem' };
  }

  getMinSize(): KeloSize {
    return { width: '40rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargar();
  }

  /** A failure leaves the list empty. */
  private async cargar(): Promise<void> {
    const respuesta =
      this.modo === ModoLog.ENTIDAD
        ? await ServicioCore.getLogEntidades<EntradaLog[]>(this.tipoEntidad, this.idEntidad, this.owner)
        : this.importaciones
          ? await ServicioCore.getLogImportaciones<EntradaLog[]>(this.tipoEntidad, this.owner)
          : await ServicioCore.getLogEntidadesTipo<EntradaLog[]>(this.tipoEntidad, this.owner);
    const entradas = Array.isArray(respuesta) ? respuesta : [];
    const delLog = nombresDeRegistros(entradas);
    this.filas = entradas
      .map((entrada) => ({
        entrada,
        fecha: this.fecha(entrada.instante),
        usuario:
          entrada.idPersonal > 0
            ? (nombresStore.persona(entrada.idPersonal) ?? `#${entrada.idPersonal}`)
            : `<${translate('SISTEMA')}>`,
        nombre:
          this.nombreDe?.(entrada.idEntidad) ?? delLog.get(entrada.idEntidad) ?? `#${entrada.idEntidad}`,
        detalles: this.importaciones
          ? translate('X_ELEMENTOS_IMPORTADOS', registrosImportados(entrada))
          : resumenLog(entrada, nombresStore),
      }))
      .sort((a, b) => b.entrada.instante.localeCompare(a.entrada.instante) || b.entrada.id - a.entrada.id);
    this.cargado = true;
  }

  private fecha(instante: string): string {
    const fecha = KeloDate.parseDateTime(instante);
    return fecha ? `${KeloDate.formatDate(fecha)} ${KeloDate.formatDate(fecha, 'HH:mm')}` : instante;
  }

  private get entradas(): KeloDataview | null {
    return this.renderRoot.querySelector<KeloDataview>('#entradas');
  }

  private get detalle(): KeloDataview | null {
    return this.renderRoot.querySelector<KeloDataview>('#cambios');
  }

  private columnasEntradas(): KeloDataviewColumn<FilaLog>[] {
    const texto = (a: string, b: string) => KeloString.compare(a, b);
    return [
      new KeloDataviewColumn<FilaLog>({
        width: '2rem',
        staticSize: true,
        render: (f) =>
          html`<span class="operacion" title=${translate(TEXTO_OPERACION[f.entrada.operacion] ?? '')}
            >${ICONO_OPERACION[f.entrada.operacion] ?? icots_log}</span
          >`,
      }),
      new KeloDataviewColumn<FilaLog>({
        label: translate('FECHA'),
        width: '11rem',
        sortable: true,
        render: (f) => html`<span title=${f.entrada.instante}>${f.fecha}</span>`,
        sort: (a, b) => a.entrada.instante.localeCompare(b.entrada.instante),
      }),
      new KeloDataviewColumn<FilaLog>({
        label: translate('USUARIO'),
        field: 'usuario',
        width: '1*',
        sortable: true,
        sort: (a, b) => texto(a.usuario, b.usuario),
      }),
      ...(this.modo === ModoLog.TIPO
        ? [new KeloDataviewColumn<FilaLog>({ label: translate('NOMBRE'), field: 'nombre', width: '1*' })]
        : []),
      new KeloDataviewColumn<FilaLog>({ label: translate('DETALLES'), field: 'detalles', width: '1*' }),
      ...(this.importaciones
        ? [
            new KeloDataviewColumn<FilaLog>({
              width: '12rem',
              staticSize: true,
              render: (f) =>
                html`<kelo-button class="deshacer" @click=${() => void this.deshacer(f)}
                  >${translate('DESHACER_IMPORTACION')}</kelo-button
                >`,
            }),
          ]
        : []),
    ];
  }

  /** Asks twice, then has the server remove what the import created; the entry goes when it did. */
  private async deshacer(fila: FilaLog): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('DESHACER_IMPORTACION'),
      `${translate('SE_INTENTARAN_BORRAR_TODAS_LAS_ENTIDADES_DE_ESTA_IMPORTACION')}\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    const hecho = await ServicioCore.eliminarImportacionRegistrada(
      this.tipoEntidad,
      fila.entrada.id,
      this.owner,
    );
    if (hecho) this.filas = this.filas.filter((f) => f !== fila);
  }

  private columnasCambios(): KeloDataviewColumn<CambioLog>[] {
    return [
      new KeloDataviewColumn<CambioLog>({
        label: translate('CAMPO'),
        width: '1*',
        render: (c) => nombreCampoLog(c.campo, nombresStore),
      }),
      new KeloDataviewColumn<CambioLog>({
        label: translate('VALOR_ANTERIOR'),
        width: '1*',
        render: (c) => (c.contexto ? '' : valorLog(c.campo, c.antes, nombresStore)),
      }),
      new KeloDataviewColumn<CambioLog>({
        label: translate('VALOR_POSTERIOR'),
        width: '1*',
        render: (c) => valorLog(c.campo, c.despues, nombresStore),
      }),
    ];
  }

  private exportar(): Promise<void> {
    return ExportacionListas.exportarExcel(
      definicionExportacionLog(this.getTitle()),
      filasExportacionLog(this.filas, nombresStore),
    );
  }

  private mostrarCambios(fila: FilaLog | undefined): void {
    this.detalle?.setData(fila ? cambiosDe(fila.entrada) : []);
  }

  protected override updated(cambios: PropertyValues): void {
    if (!cambios.has('filas') || !this.filas.length) return;
    const entradas = this.entradas;
    if (!entradas) return;
    if (!entradas.areColumnsDefined()) entradas.setColumns(this.columnasEntradas() as KeloDataviewColumn[]);
    const detalle = this.detalle;
    if (detalle && !detalle.areColumnsDefined())
      detalle.setColumns(this.columnasCambios() as KeloDataviewColumn[]);
    entradas.setData(this.filas);
    entradas.setSelectedIndex(0);
    this.mostrarCambios(this.filas[0]);
  }

  protected override render(): TemplateResult {
    const nombre =
      this.modo === ModoLog.TIPO
        ? translate('TODOS')
        : this.importaciones
          ? translate('IMPORTADO')
          : this.nombreEntidad;
    return html`<div class="cabecera">
        <div class="datos">
          <span class="etiqueta">${translate('TIPO')}</span><span id="tipo">${this.nombreTipo}</span>
          <span class="etiqueta">${translate('NOMBRE')}</span><span id="nombre">${nombre}</span>
        </div>
        ${
          this.filas.length
            ? html`<kelo-button id="btnExportar" @click=${() => void this.exportar()}
                >${icots_exportar} ${translate('EXPORTAR_A_EXCEL')}</kelo-button
              >`
            : nothing
        }
      </div>
      ${
        this.cargado && !this.filas.length
          ? html`<div class="vacio">
              ${
                this.importaciones
                  ? translate('AUN_NO_SE_HAN_REGISTRADO_IMPORTACIONES')
                  : translate('AUN_NO_SE_HAN_REGISTRADO_EVENTOS')
              }
            </div>`
          : html`<div class="cuerpo">
              <kelo-dataview
                id="entradas"
                @kelo-selected=${(e: CustomEvent<FilaLog | undefined>) => this.mostrarCambios(e.detail)}
              ></kelo-dataview>
              ${this.importaciones ? nothing : html`<kelo-dataview id="cambios"></kelo-dataview>`}
            </div>`
      }`;
  }
}

defineElement('yq-panel_log_entidades', YqPanelLogEntidades);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_log_entidades': YqPanelLogEntidades;
  }
}
