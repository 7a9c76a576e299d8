import { css, html, LitElement, nothing } from 'lit';
import { live } from 'lit/directives/live.js';
import { repeat } from 'lit/directives/repeat.js';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { search, trash } from '../../kelo/icon/keloGlyphs';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import { KeloPosition } from '../../kelo/util/KeloPosition';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { InfoTipoDia } from '../../organizacion/entidades/InfoTipoDia';
import { TipoDia } from '../../organizacion/entidades/TipoDia';
import { Formato } from '../../server/preferencias/Formato';
import { store } from '../../server/store/store';
import type { CentroCoste } from '../entidades/CentroCoste';
import type { Cliente } from '../entidades/Cliente';
import { formatoEscrito } from '../entidades/FormatoTiempo';
import { ParteTiempo } from '../entidades/ParteTiempo';
import { textoFallo } from '../GuardadoPartes';
import { LogicaTiempos } from '../LogicaTiempos';
import {
  conSeleccion,
  motivoNoModificable,
  parteVacio,
  type EstadoLinea,
  type SeleccionLinea,
} from '../LogicaRejillaPartes';
import { ServicioTiempos } from '../ServicioTiempos';
import './QuorviaParteTiempo';
import type { QuorviaParteTiempo } from './QuorviaParteTiempo';

/** What a line asks of its grid. */
export interface RejillaDeLinea {
  owner: KeloWindow | undefined;
  idPersonal: number;
  /** The minutes of the day in every other line. */
  minutosRestoDia(linea: EstadoLinea, indiceDia: number): number;
  /** Another line already has the combination. */
  existeOtraLinea(linea: EstadoLinea, seleccion: SeleccionLinea): boolean;
}

interface Opcion {
  id: number;
  nombre: string;
}

const porNombre = (a: Opcion, b: Opcion) => KeloString.compare(a.nombre, b.nombre);

/** The options sorted by name, with the current value added when it is not among them. */
function opcionesCon(opciones: Opcion[], actual: number, nombreActual: () => string): Opcion[] {
  const lista = [...opciones].sort(porNombre);
  if (actual > 0 && !lista.some((o) => o.id === actual)) lista.push({ id: actual, nombre: nombreActual() });
  return lista;
}

/**
 * One line of the time-sheet grid: the client, cost centre, activity and tag its entries book, and one
 * cell per day. A new combination is saved on every stored entry of the line at once.
 */
export class QuorviaFilaPartesTiempo extends LitElement {
  static override properties = {
    linea: { attribute: false },
    tiposDia: { attribute: false },
    centros: { attribute: false },
    clientes: { attribute: false },
    total: { type: Number },
  };

  static override styles = css`
    :host {
      display: contents;
    }
    /* the engine's own look ignores the theme's colours */
    select {
      appearance: none;
      -webkit-appearance: none;
      box-sizing: border-box;
      width: 100%;
      min-width: 10rem;
      min-height: 2rem;
      padding: 0.25rem 1.75rem 0.25rem 0.5rem;
      font: inherit;
      color: var(--kelo-text, #111827);
      background-color: var(--kelo-controlBackground, #fff);
      background-image:
        linear-gradient(45deg, transparent 50%, currentColor 50%),
        linear-gradient(135deg, currentColor 50%, transparent 50%);
      background-position:
        right 0.9em center,
        right 0.55em center;
      background-size: 0.35em 0.35em;
      background-repeat: no-repeat;
      border: 1px solid var(--kelo-controlBorder, #d5dbe4);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      text-overflow: ellipsis;
    }
    select:disabled {
      opacity: 0.6;
    }
    .total {
      align-self: center;
      text-align: right;
      padding-right: 0.25rem;
      font-weight: 600;
    }
    .celda {
      display: flex;
      justify-content: center;
    }
    .eleccion {
      display: flex;
      align-items: center;
      gap: 0.125rem;
    }
    kelo-button svg {
      width: 1rem;
      height: 1rem;
    }
  `;

  linea!: EstadoLinea;
  tiposDia: readonly InfoTipoDia[] = [];
  /** The person's assigned cost centres that are open. */
  centros: readonly CentroCoste[] = [];
  /** The person's assigned clients (shown only with clients). */
  clientes: readonly Cliente[] = [];
  total = 0;
  rejilla!: RejillaDeLinea;

  get celdas(): QuorviaParteTiempo[] {
    return [...this.renderRoot.querySelectorAll('quorvia-parte_tiempo')];
  }

  /** The line's controls the keyboard moves over, in order: its selects, its cells' boxes, the delete button. */
  controles(): HTMLElement[] {
    return [
      ...this.renderRoot.querySelectorAll<HTMLElement>('select, quorvia-parte_tiempo, kelo-button.borrar'),
    ].flatMap((c) => {
      const control =
        c.localName === 'quorvia-parte_tiempo' ? (c as QuorviaParteTiempo).input?.getInput() : c;
      return control ? [control] : [];
    });
  }

  /** The first control of the line takes the focus. */
  enfocar(): void {
    this.renderRoot.querySelector<HTMLElement>('select:not(:disabled), quorvia-parte_tiempo')?.focus();
  }

  private get seleccion(): SeleccionLinea {
    return this.linea.seleccion;
  }

  private get conEtiquetas(): boolean {
    return LogicaTiempos.getConfiguracionTiempos().usarEtiquetas;
  }

  private get celdasHabilitadas(): boolean {
    const s = this.seleccion;
    return s.idCentroCoste > 0 && s.idActividad > 0 && (!this.conEtiquetas || s.idEtiqueta > 0);
  }

  private avisar(texto: string): Promise<unknown> {
    return getMessageBox().showWarning(translate('ATENCION'), texto, this.rejilla.owner);
  }

  /** Whether the cost centre, activity or tag may change; when not, says why. */
  private async comprobarModificable(): Promise<boolean> {
    const centro = LogicaTiempos.getCentroCoste(this.seleccion.idCentroCoste);
    const motivo = motivoNoModificable(this.linea, centro);
    if (!motivo) return true;
    await this.avisar(
      KeloString.format(
        translate('NO_SE_PERMITE_MODIFICAR_LOS_X_EN_ESTADO_X'),
        LogicaTiempos.NombreCentrosCoste,
        translate(motivo).toLowerCase(),
      ),
    );
    return false;
  }

  private cambiarLinea(cambios: Partial<EstadoLinea>): void {
    Object.assign(this.linea, cambios);
    this.requestUpdate();
  }

  private cambiarCliente(idCliente: number): void {
    this.cambiarLinea({ idCliente });
    if (!this.centrosOfrecidos().some((c) => c.id === this.seleccion.idCentroCoste))
      void this.cambiarCentroCoste(0, true);
  }

  private async cambiarCentroCoste(idCentroCoste: number, yaComprobado = false): Promise<void> {
    if (!yaComprobado && !(await this.comprobarModificable())) return this.requestUpdate();
    let { idCliente } = this.linea;
    if (LogicaTiempos.MostrarCliente && idCliente === 0 && idCentroCoste > 0)
      idCliente = LogicaTiempos.getCentroCoste(idCentroCoste)?.idCliente || -1;
    const seleccion = { ...this.seleccion, idCentroCoste, idActividad: 0 };
    this.cambiarLinea({ idCliente, seleccion, celdas: conSeleccion(this.linea.celdas, seleccion) });
  }

  private async cambiarActividad(idActividad: number): Promise<void> {
    if (!(await this.comprobarModificable())) return this.requestUpdate();
    const seleccion = { ...this.seleccion, idActividad };
    if (this.rejilla.existeOtraLinea(this.linea, seleccion)) {
      this.requestUpdate();
      await this.avisarRepetida(LogicaTiempos.NombreCentroCoste, LogicaTiempos.NombreActividad);
      return;
    }
    await this.guardarSeleccion(seleccion);
  }

  private async cambiarEtiqueta(idEtiqueta: number): Promise<void> {
    const seleccion = { ...this.seleccion, idEtiqueta };
    if (this.rejilla.existeOtraLinea(this.linea, seleccion)) {
      this.requestUpdate();
      await this.avisarRepetida(LogicaTiempos.NombreActividad, LogicaTiempos.NombreEtiqueta);
      return;
    }
    await this.guardarSeleccion(seleccion);
  }

  private avisarRepetida(uno: string, otro: string): Promise<unknown> {
    return this.avisar(KeloString.format(translate('YA_EXISTE_UNA_LINEA_CON_EL_MISMO_X_Y_X'), uno, otro));
  }

  /**
   * Takes the combination and sends it with every stored entry of the line in one request; a refusal
   * brings the line back to the combination its entries have.
   */
  private async guardarSeleccion(seleccion: SeleccionLinea): Promise<void> {
    const celdas = conSeleccion(this.linea.celdas, seleccion);
    this.cambiarLinea({ seleccion, celdas });
    const guardadas = celdas.filter((p) => p.idParteTiempo > 0);
    let ok = true;
    let error: unknown;
    if (guardadas.length) {
      try {
        ok = !!(await ServicioTiempos.setPartes(guardadas, this.rejilla.owner, true));
      } catch (e) {
        ok = false;
        error = e;
      }
    }
    await this.updateComplete;
    const vistas = this.celdas;
    celdas.forEach((p, i) => {
      if (p.idParteTiempo > 0) KeloResult.show(ok, vistas[i], KeloPosition.INNER_EAST, '1.4rem');
    });
    if (!ok) {
      const guardada = this.linea.guardada;
      this.cambiarLinea({ seleccion: { ...guardada }, celdas: conSeleccion(this.linea.celdas, guardada) });
      await getMessageBox().showWarning(
        translate('IMPOSIBLE_GUARDAR'),
        textoFallo('NO_SE_HAN_PODIDO_GUARDAR_LOS_CAMBIOS', error),
        this.rejilla.owner,
      );
      return;
    }
    if (guardadas.length) await this.releerGuardadas(guardadas);
    this.linea.guardada = { ...seleccion };
    this.dispatchEvent(new CustomEvent('kelo-change', { bubbles: true, composed: true }));
  }

  /** The stored copies, stamped by the server, so that the next change is not over a stale one. */
  private async releerGuardadas(guardadas: ParteTiempo[]): Promise<void> {
    const fechas = guardadas.map((p) => p.fecha).sort();
    const leidos = await ServicioTiempos.getPartes(
      this.rejilla.idPersonal,
      fechas[0]!,
      fechas.at(-1)!,
      this.rejilla.owner,
    ).catch(() => undefined);
    if (!leidos) return;
    const porId = new Map(leidos.map((p) => [p.idParteTiempo, p]));
    this.cambiarLinea({
      celdas: this.linea.celdas.map((p) => {
        const leido = porId.get(p.idParteTiempo);
        return p.idParteTiempo > 0 && leido ? new ParteTiempo(leido) : p;
      }),
    });
  }

  /**
   * Deletes the line's stored entries one by one after the question; each deleted one leaves its cell
   * empty at once, so that a later failure keeps no cell pointing at a deleted entry.
   */
  async borrar(): Promise<void> {
    const owner = this.rejilla.owner;
    if (this.linea.celdas.some((p) => p.idParteTiempo > 0)) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ELIMINAR_PARTES'),
        translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_TODA_LA_LINEA_DE_PARTES_'),
        owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
      for (const [i, parte] of this.linea.celdas.entries()) {
        if (parte.idParteTiempo <= 0) continue;
        let ok = false;
        let error: unknown;
        try {
          ok = !!(await ServicioTiempos.delParte(parte.idParteTiempo, owner, true));
        } catch (e) {
          error = e;
        }
        if (!ok) {
          this.dispatchEvent(new CustomEvent('kelo-change', { bubbles: true, composed: true }));
          await getMessageBox().showWarning(
            translate('ELIMINAR_PARTES'),
            textoFallo('NO_SE_HAN_PODIDO_BORRAR_LOS_PARTES', error),
            owner,
          );
          return;
        }
        const celdas = [...this.linea.celdas];
        celdas[i] = parteVacio(parte);
        this.cambiarLinea({ celdas });
      }
    }
    this.dispatchEvent(
      new CustomEvent('quorvia-borrar_linea', { detail: this.linea, bubbles: true, composed: true }),
    );
  }

  private alCambiarCelda(indice: number, evento: CustomEvent<{ parte?: ParteTiempo }>): void {
    if (!evento.detail?.parte) return;
    const celdas = [...this.linea.celdas];
    celdas[indice] = evento.detail.parte;
    this.linea.celdas = celdas;
  }

  private centrosOfrecidos(): Opcion[] {
    const { idCliente } = this.linea;
    return this.centros
      .filter((c) => (idCliente === -1 ? c.idCliente <= 0 : idCliente <= 0 || c.idCliente === idCliente))
      .map((c) => ({ id: c.idCentroCoste, nombre: c.nombre }));
  }

  /**
   * Opens a picker from the search button beside a select; a different choice is handled as that
   * select's change, and the focus goes back to the button.
   */
  private async buscar(
    boton: HTMLElement,
    actual: number,
    elegir: () => Promise<number | undefined>,
    alCambiar: (id: number) => unknown,
  ): Promise<void> {
    const id = await elegir();
    boton.focus();
    if (id !== undefined && id !== actual) await alCambiar(id);
  }

  /** The fixed list a picker gets when the cost centre has a group: the select's own choices. */
  private static elegidas<T>(opciones: Opcion[], leer: (id: number) => T | undefined): T[] {
    return opciones.flatMap((o) => {
      const registro = leer(o.id);
      return registro ? [registro] : [];
    });
  }

  private select(
    clase: string,
    titulo: string,
    opciones: Opcion[],
    valor: number,
    alCambiar: (id: number) => unknown,
    elegir: () => Promise<number | undefined>,
    deshabilitado = false,
  ) {
    return html`<div class="eleccion">
      <select
        class=${clase}
        title=${titulo}
        aria-label=${titulo}
        ?disabled=${deshabilitado}
        .value=${live(String(valor))}
        @change=${(e: Event) => void alCambiar(Number((e.target as HTMLSelectElement).value))}
      >
        ${valor > 0 || !opciones.some((o) => o.id === valor) ? html`<option value="0"></option>` : nothing}
        ${repeat(
          opciones,
          (o) => o.id,
          (o) => html`<option value=${o.id} ?selected=${o.id === valor}>${o.nombre}</option>`,
        )}</select
      ><kelo-button
        class="icon buscar ${clase}"
        .tooltip=${translate('BUSCAR')}
        ?disabled=${deshabilitado}
        @click=${(e: Event) => void this.buscar(e.currentTarget as HTMLElement, valor, elegir, alCambiar)}
        >${search}</kelo-button
      >
    </div>`;
  }

  protected override render() {
    const T = LogicaTiempos;
    const s = this.seleccion;
    const centro = s.idCentroCoste > 0 ? T.getCentroCoste(s.idCentroCoste) : undefined;
    const conCliente = T.MostrarCliente;
    const clientes = conCliente
      ? [
          { id: 0, nombre: translate('TODOS') },
          { id: -1, nombre: translate('SIN_ESPECIFICAR') },
          ...opcionesCon(
            this.clientes.map((c) => ({ id: c.idCliente, nombre: c.nombre })),
            this.linea.idCliente,
            () => T.getCliente(this.linea.idCliente)?.nombre ?? String(this.linea.idCliente),
          ),
        ]
      : [];
    const centros = opcionesCon(this.centrosOfrecidos(), s.idCentroCoste, () => centro?.nombre ?? '');
    const actividades = centro
      ? opcionesCon(
          T.getActividadesPropuestas(centro, this.rejilla.idPersonal).map((a) => ({
            id: a.idActividad,
            nombre: a.nombre,
          })),
          s.idActividad,
          () => T.getActividad(s.idActividad)?.nombre ?? '',
        )
      : [];
    const etiquetas = this.conEtiquetas
      ? opcionesCon(
          T.getEtiquetas(centro).map((e) => ({ id: e.idEtiqueta, nombre: e.nombre })),
          s.idEtiqueta,
          () => T.getEtiqueta(s.idEtiqueta)?.nombre ?? '',
        )
      : [];
    const habilitadas = this.celdasHabilitadas;
    const formato = formatoEscrito(store.getState().preferencias.tiempos.formato_tiempo);
    return html`${
        conCliente
          ? this.select(
              'cliente',
              T.NombreCliente,
              clientes,
              this.linea.idCliente,
              (id) => this.cambiarCliente(id),
              async () =>
                (await import('./QuorviaPanelSeleccionCliente')).QuorviaPanelSeleccionCliente.show(
                  this.rejilla.idPersonal,
                  this.linea.idCliente,
                  this.rejilla.owner,
                ),
            )
          : nothing
      }
      ${this.select(
        'centro',
        T.NombreCentroCoste,
        centros,
        s.idCentroCoste,
        (id) => this.cambiarCentroCoste(id),
        async () =>
          (await import('./QuorviaPanelSeleccionCentroCoste')).QuorviaPanelSeleccionCentroCoste.show(
            this.rejilla.idPersonal,
            s.idCentroCoste,
            this.rejilla.owner,
          ),
      )}
      ${this.select(
        'actividad',
        T.NombreActividad,
        actividades,
        s.idActividad,
        (id) => this.cambiarActividad(id),
        async () =>
          (await import('./QuorviaPanelSeleccionActividad')).QuorviaPanelSeleccionActividad.show(
            centro && centro.idGrupoActividad > 0
              ? QuorviaFilaPartesTiempo.elegidas(actividades, (id) => T.getActividad(id))
              : undefined,
            s.idActividad,
            this.rejilla.owner,
          ),
        !centro,
      )}
      ${
        this.conEtiquetas
          ? this.select(
              'etiqueta',
              T.NombreEtiqueta,
              etiquetas,
              s.idEtiqueta,
              (id) => this.cambiarEtiqueta(id),
              async () =>
                (await import('./QuorviaPanelSeleccionEtiqueta')).QuorviaPanelSeleccionEtiqueta.show(
                  centro && centro.idGrupoEtiqueta > 0
                    ? QuorviaFilaPartesTiempo.elegidas(etiquetas, (id) => T.getEtiqueta(id))
                    : undefined,
                  s.idEtiqueta,
                  this.rejilla.owner,
                ),
              s.idActividad <= 0,
            )
          : nothing
      }
      ${this.linea.celdas.map(
        (parte, i) =>
          html`<div class="celda">
            <quorvia-parte_tiempo
              .parte=${parte}
              .tipoDia=${this.tiposDia[i]?.tipo ?? TipoDia.NORMAL}
              .owner=${this.rejilla.owner}
              .minutosRestoDia=${() => this.rejilla.minutosRestoDia(this.linea, i)}
              .conSeleccion=${() => this.celdasHabilitadas}
              ?disabled=${!habilitadas}
              @kelo-change=${(e: CustomEvent<{ parte?: ParteTiempo }>) => this.alCambiarCelda(i, e)}
            ></quorvia-parte_tiempo>
          </div>`,
      )}
      <span class="total">${this.total > 0 ? Formato.partes(this.total, formato) : ''}</span>
      <kelo-button class="icon borrar" .tooltip=${translate('ELIMINAR')} @click=${() => void this.borrar()}
        >${trash}</kelo-button
      >`;
  }
}

defineElement('quorvia-fila_partes_tiempo', QuorviaFilaPartesTiempo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-fila_partes_tiempo': QuorviaFilaPartesTiempo;
  }
}
