import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  AJUSTES_MOVIMIENTO,
  avisoMovimiento,
  datosMovimiento,
  periodoValido,
  type AjustesMovimiento,
} from '../movimientoPartes';
import { ServicioTiempos } from '../ServicioTiempos';
import {
  campoFecha,
  estilosCambioMasivo,
  opcionesCentroCoste,
  opcionExclusiva,
} from './controlesCambioMasivo';
import { comprobarCambio, ejecutarCambio } from './flujoCambioMasivo';

const minusculas = (texto: string) => texto.toLocaleLowerCase();
const acciones = tiemposSlice.actions;

/**
 * Moves the entries of one cost centre to another, for every entry or a period, for everybody or some
 * people. A dry run must succeed before the move runs, and any change of a setting asks for it again.
 */
export class QuorviaPanelMoverPartes extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    ajustes: { state: true },
    mostrarCerrados: { state: true },
    comprobado: { state: true },
  };

  static override styles = [
    estilosCambioMasivo,
    css`
      kelo-list {
        min-height: 5rem;
        flex: 1;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  protected ajustes: AjustesMovimiento = AJUSTES_MOVIMIENTO;
  protected mostrarCerrados = false;
  /** The last dry run succeeded for the settings as they are. */
  protected comprobado = false;

  /** Resolves once the window has closed. */
  static async show(owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelMoverPartes();
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('MOVER_PARTES_DE_TIEMPO_ENTRE_X', minusculas(LogicaTiempos.NombreCentrosCoste));
  }

  getMinSize(): KeloSize {
    return { width: '35rem', height: '45rem' };
  }

  getMaxSize(): KeloSize {
    return { width: '80rem', height: '70rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '40rem', height: '50rem' };
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('kelo-list');
  }

  /** Every change of a setting asks for a new dry run. */
  private poner(cambios: Partial<AjustesMovimiento>): void {
    this.ajustes = { ...this.ajustes, ...cambios };
    this.comprobado = false;
  }

  private async alMostrarCerrados(mostrar: boolean): Promise<void> {
    if (mostrar) await LogicaTiempos.cargarCentrosCosteCerrados();
    this.mostrarCerrados = mostrar;
    this.comprobado = false;
  }

  private async anadirPersonas(): Promise<void> {
    this.poner({ todosLosUsuarios: false });
    const ids = await YqPanelSeleccionPersonal.seleccionarVarios(this.ajustes.idsUsuario, this.owner);
    if (ids?.length) this.poner({ idsUsuario: [...new Set([...this.ajustes.idsUsuario, ...ids])] });
  }

  private async quitarPersonas(): Promise<void> {
    const quitar = new Set((this.lista?.selected ?? []).map(Number));
    if (!quitar.size) {
      await getMessageBox().showWarning(
        translate('QUITAR'),
        translate('NINGUN_ELEMENTO_SELECCIONADO'),
        this.owner,
      );
      return;
    }
    this.poner({ idsUsuario: this.ajustes.idsUsuario.filter((id) => !quitar.has(id)) });
  }

  private async avisar(clave: string): Promise<void> {
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate(clave, minusculas(LogicaTiempos.NombreCentroCoste)),
      this.owner,
    );
  }

  /** The dry run: nothing is sent while a setting is missing or wrong. */
  async comprobar(): Promise<void> {
    const aviso = avisoMovimiento(this.ajustes);
    if (aviso) {
      await this.avisar(aviso);
      return;
    }
    const datos = datosMovimiento(this.ajustes);
    this.comprobado = await comprobarCambio(this, 'TODO_LISTO_PARA_EMPEZAR_A_MOVER_PARTES_DE_TIEMPO', () =>
      ServicioTiempos.comprobarMovimientoPartesCentroCoste(datos, this.owner, true),
    );
  }

  /** The move, with the body built again from the settings. */
  async ejecutar(): Promise<void> {
    if (!this.comprobado) return;
    const datos = datosMovimiento(this.ajustes);
    const hecho = await ejecutarCambio(this, 'MOVIENDO_PARTES_DE_TIEMPO', () =>
      ServicioTiempos.moverPartesCentroCoste(datos, this.owner, true),
    );
    if (!hecho) return;
    this.comprobado = false;
    if (datos.eliminarCC) {
      await this.releerCentrosCoste();
      if (!LogicaTiempos.getCentroCoste(datos.idCCOrigen)) this.poner({ idOrigen: 0 });
    }
  }

  /** The source may be gone: the store's three lists of cost centres are read again. */
  private async releerCentrosCoste(): Promise<void> {
    const S = ServicioTiempos;
    const cerrados = LogicaTiempos.IncluirCerradosCache;
    const [todos, visibles, asignados] = await Promise.all([
      S.getCentrosCoste(cerrados, this.owner),
      S.getCentrosCosteVisibles(cerrados, this.owner),
      S.getCentrosCosteAsignados(cerrados, this.owner),
    ]);
    if (!todos) return;
    const quedan = new Set(todos.map((c) => c.idCentroCoste));
    for (const c of LogicaTiempos.getCentrosCoste())
      if (!quedan.has(c.idCentroCoste)) store.dispatch(acciones.removeCentroCoste(c.idCentroCoste));
    store.dispatch(acciones.addCentrosCoste(todos as never));
    store.dispatch(acciones.setCentrosCosteVisibles(visibles));
    store.dispatch(acciones.setCentrosCosteAsignados(asignados));
  }

  private cerrar(): void {
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.CANCEL;
    this.owner.requestClose();
  }

  protected override firstUpdated(): void {
    const lista = this.lista!;
    lista.extendedSelectionMode = true;
    lista.setValueAtt('idPersonal');
    lista.setItemRender((f) => (f as { nombre: string }).nombre);
  }

  protected override updated(): void {
    const a = this.ajustes;
    for (const [id, valor] of [
      ['origen', a.idOrigen],
      ['destino', a.idDestino],
    ] as const) {
      const select = this.renderRoot.querySelector<KeloSelect>(`kelo-select#${id}`);
      if (select && select.getNumValue(0) !== valor) select.setValue(valor || undefined, true);
    }
    const filas = a.idsUsuario
      .map((id) => ({ idPersonal: id, nombre: LogicaCore.getNombrePersonalId(id) }))
      .sort((x, y) => KeloString.compare(x.nombre, y.nombre));
    const lista = this.lista;
    if (lista && JSON.stringify(lista.getData()) !== JSON.stringify(filas)) lista.setData(filas);
  }

  private fecha(id: 'desde' | 'hasta'): TemplateResult {
    return campoFecha(id, this.ajustes[id], (valor) => this.poner({ [id]: valor, todasLasFechas: false }));
  }

  protected override render(): TemplateResult {
    const a = this.ajustes;
    const cc = minusculas(LogicaTiempos.NombreCentroCoste);
    const centros = opcionesCentroCoste(this.mostrarCerrados);
    const select = (id: 'origen' | 'destino', campo: 'idOrigen' | 'idDestino') =>
      html`<kelo-select
        id=${id}
        .data=${centros}
        @kelo-change=${(e: Event) => {
          const valor = (e.currentTarget as KeloSelect).getNumValue(0);
          if (valor !== this.ajustes[campo]) this.poner({ [campo]: valor });
        }}
      ></kelo-select>`;
    return html`<span>${translate('CAMBIE_EL_X_USADO_EN_LOS_PARTES_DE_TIEMPO', cc)}</span>
      <fieldset>
        <legend>${LogicaTiempos.NombreCentroCoste}</legend>
        <label class="fila"
          ><kelo-switch
            id="mostrarCerrados"
            .checked=${this.mostrarCerrados}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
              if (e.detail.checked !== this.mostrarCerrados) void this.alMostrarCerrados(e.detail.checked);
            }}
          ></kelo-switch
          >${translate('MOSTRAR_CERRADOS')}</label
        >
        <div class="campos">
          <label for="origen">${translate('ORIGEN')}</label>${select('origen', 'idOrigen')}
          <label for="destino">${translate('DESTINO')}</label>${select('destino', 'idDestino')}
        </div>
      </fieldset>
      <fieldset>
        <legend>${translate('FECHAS')}</legend>
        ${opcionExclusiva('fechas', 'todasLasFechas', a.todasLasFechas, translate('TODOS_LOS_PARTES'), () =>
          this.poner({ todasLasFechas: true }),
        )}
        <span class="fila"
          >${opcionExclusiva('fechas', 'periodo', !a.todasLasFechas, translate('DESDE'), () =>
            this.poner({ todasLasFechas: false }),
          )}${this.fecha('desde')}
          ${translate('HASTA')} ${this.fecha('hasta')}
          ${
            periodoValido({ ...a, todasLasFechas: false })
              ? nothing
              : html`<span
                  id="periodoNoValido"
                  class="aviso"
                  ${keloTooltip(translate('NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO'))}
                  >⚠</span
                >`
          }</span
        >
      </fieldset>
      <fieldset>
        <legend>${translate('USUARIOS')}</legend>
        ${opcionExclusiva(
          'usuarios',
          'todosLosUsuarios',
          a.todosLosUsuarios,
          translate('DE_TODOS_LOS_USUARIOS'),
          () => this.poner({ todosLosUsuarios: true }),
        )}
        ${opcionExclusiva(
          'usuarios',
          'algunosUsuarios',
          !a.todosLosUsuarios,
          translate('DE_ALGUNOS_USUARIOS'),
          () => this.poner({ todosLosUsuarios: false }),
        )}
        <kelo-list></kelo-list>
        <span class="fila">
          <kelo-button id="btnAnadir" @click=${() => void this.anadirPersonas()}
            >${translate('ANADIR')}...</kelo-button
          >
          <kelo-button id="btnQuitar" @click=${() => void this.quitarPersonas()}
            >${translate('QUITAR')}</kelo-button
          >
        </span>
      </fieldset>
      <fieldset>
        <legend>${translate('ELIMINAR')}</legend>
        <label class="fila"
          ><kelo-switch
            id="eliminarCC"
            .checked=${a.eliminarCC}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
              if (e.detail.checked !== this.ajustes.eliminarCC) this.poner({ eliminarCC: e.detail.checked });
            }}
          ></kelo-switch
          >${translate(
            a.eliminarCC
              ? 'ELIMINAR_EL_X_DE_ORIGEN_AL_TERMINAR_SI_YA_NO_TIENE_MAS_PARTES_DE_TIEMPO'
              : 'NO_ELIMINAR_EL_X_DE_ORIGEN_DESPUES_DE_MOVER_TODOS_LOS_PARTES_DE_TIEMPO',
            cc,
          )}</label
        >
      </fieldset>
      <div class="botones">
        <kelo-button id="btnComprobar" @click=${() => void this.comprobar()}
          >${translate('COMPROBAR')}</kelo-button
        >
        <span>&gt;</span>
        <kelo-button
          id="btnEjecutar"
          class="confirm"
          ?disabled=${!this.comprobado}
          @click=${() => void this.ejecutar()}
          >${translate('EJECUTAR')}</kelo-button
        >
        <kelo-button id="btnCancelar" class="cancel" @click=${() => this.cerrar()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_mover_partes', QuorviaPanelMoverPartes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_mover_partes': QuorviaPanelMoverPartes;
  }
}
