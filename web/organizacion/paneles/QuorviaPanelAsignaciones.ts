import { css, html, LitElement, type TemplateResult } from 'lit';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { QuorviaPanelSeleccionCentroTrabajo } from '../../compartido/seleccion/QuorviaPanelSeleccionCentroTrabajo';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/toggle/KeloSwitch';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroTrabajo, icots_enlace, icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Datos } from '../../server/registros/organizacion/Datos';
import type { Calendario } from '../../server/registros/organizacion/Calendario';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { store } from '../../server/store/store';
import { AsignacionCalendario } from '../entidades/AsignacionCalendario';
import type { CalendarioCompleto } from '../entidades/CalendarioCompleto';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

/** Whom a replacement question names: a work centre or a person, with its own keys and service call. */
interface Destino {
  pregunta: string;
  actual(periodo: number, id: number): Promise<Datos<Calendario> | undefined>;
  nombre(id: number): string;
  asignar(idCalendario: number, id: number): Promise<unknown>;
  quitar(periodo: number, id: number): Promise<unknown>;
}

const o = undefined;
const CENTRO: Destino = {
  pregunta: 'EL_CENTRO_DE_TRABAJO_X_YA_TIENE_ASIGNADO_PARA_EL_Y_EL_CALENDARIO__Z_',
  actual: (p, id) => ServicioOrganizacion.getCalendarioAsignadoACentroTrabajo(p, id, o, true),
  nombre: (id) => LogicaOrganizacion.getCentroTrabajo(id)?.nombre ?? String(id),
  asignar: (c, id) => ServicioOrganizacion.setCalendarioAsignado(false, id, 0, c, o, true),
  quitar: (p, id) => ServicioOrganizacion.delCalendarioAsignado(false, id, 0, p, o, true),
};
const PERSONA: Destino = {
  pregunta: 'EL_USUARIO_X_YA_TIENE_ASIGNADO_PARA_EL_Y_EL_CALENDARIO__Z_',
  actual: (p, id) => ServicioOrganizacion.getCalendarioAsignadoAPersonal(id, p, o, true),
  nombre: (id) => LogicaCore.getNombrePersonalId(id) || String(id),
  asignar: (c, id) => ServicioOrganizacion.setCalendarioAsignado(false, 0, id, c, o, true),
  quitar: (p, id) => ServicioOrganizacion.delCalendarioAsignado(false, 0, id, p, o, true),
};

/**
 * Who uses a calendar: the company (its default of the year), work centres and people, each assignment
 * made or removed at once, after asking before another calendar is replaced.
 */
export class QuorviaPanelAsignaciones extends LitElement implements KeloIGeneralPanel {
  static override properties = { asignacion: { state: true }, ocupado: { state: true } };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      padding: 0.75rem;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    .bloques {
      display: grid;
      grid-template-columns: repeat(auto-fit, minmax(14rem, 1fr));
      gap: 0.75rem;
      flex: 1;
      min-height: 0;
    }
    .bloque {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      min-height: 0;
    }
    .cabecera {
      display: flex;
      align-items: center;
      justify-content: space-between;
      gap: 0.375rem;
      font-weight: 600;
    }
    ul {
      list-style: none;
      margin: 0;
      padding: 0.25rem;
      flex: 1;
      min-height: 6rem;
      overflow: auto;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.25rem;
      background: var(--kelo-controlBackground);
    }
    li {
      display: flex;
      align-items: center;
      gap: 0.375rem;
      padding: 0.125rem 0.25rem;
    }
    li span {
      flex: 1;
      min-width: 0;
      overflow-wrap: anywhere;
    }
    :host([ocupado]) {
      opacity: 0.6;
      pointer-events: none;
    }
  `;

  calendario!: CalendarioCompleto;
  owner: KeloWindow | undefined;
  protected asignacion = new AsignacionCalendario();
  protected ocupado = false;

  /** Shows the dialog for the calendar; resolves once it is closed. */
  static async show(calendario: CalendarioCompleto, owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelAsignaciones();
    panel.calendario = calendario;
    panel.asignacion = new AsignacionCalendario(
      calendario.vinculaciones ?? { idCalendario: calendario.getId() },
    );
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_enlace, '1rem');
  }

  getTitle(): string {
    return `${translate('ASIGNACIONES_DEL_CALENDARIO')} - ${this.calendario.calendario.nombre}`;
  }

  getDefaultSize(): KeloSize {
    return { width: '44rem', height: '30rem' };
  }

  getMinSize(): KeloSize {
    return { width: '24rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  private get periodo(): number {
    return this.calendario.calendario.periodo;
  }

  private async recargar(): Promise<void> {
    const datos = await ServicioOrganizacion.getAsignacionesCalendario(this.calendario.getId(), this.owner);
    if (datos) this.asignacion = new AsignacionCalendario(datos);
  }

  /** Runs one change with the dialog held, warns on failure and reloads who uses the calendar. */
  private async operar(accion: () => Promise<unknown>): Promise<void> {
    this.ocupado = true;
    this.toggleAttribute('ocupado', true);
    try {
      await accion();
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error, this.owner);
    } finally {
      await this.recargar().catch(() => undefined);
      this.ocupado = false;
      this.toggleAttribute('ocupado', false);
    }
  }

  private async preguntar(...textos: string[]): Promise<boolean> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ASIGNACION_DE_CALENDARIOS'),
      textos.join('\n'),
      this.owner,
    );
    return respuesta === KeloMessageResult.YES;
  }

  private async cambiarEmpresa(
    activar: boolean,
    interruptor: HTMLElement & { checked: boolean },
  ): Promise<void> {
    const { periodo } = this;
    const id = this.calendario.getId();
    await this.operar(async () => {
      if (activar) {
        const actual = await ServicioOrganizacion.getCalendarioAsignadoAEmpresa(periodo, this.owner, true);
        if (
          actual?.idCalendario &&
          actual.idCalendario !== id &&
          !(await this.preguntar(
            translate(
              'LA_EMPRESA_YA_TIENE_ASIGNADO_PARA_EL_X_EL_CALENDARIO__Y_',
              periodo,
              actual.nombre ?? '',
            ),
            translate('_DESEA_REEMPLAZARLO_POR_ESTE_'),
          ))
        ) {
          interruptor.checked = false;
          return;
        }
        await ServicioOrganizacion.setCalendarioAsignado(true, 0, 0, id, this.owner, true);
        store.dispatch(
          coreSlice.actions.setCalendarioEmpresa({
            periodo,
            calendario: this.calendario.calendario.obj() as never,
          }),
        );
        return;
      }
      if (
        !(await this.preguntar(
          translate('LA_EMPRESA_SIEMPRE_DEBE_TENER_ASIGNADO_UN_CALENDARIO_POR_DEFECTO'),
          translate('_DESEA_CONTINUAR_'),
        ))
      ) {
        interruptor.checked = true;
        return;
      }
      await ServicioOrganizacion.delCalendarioAsignado(true, 0, 0, periodo, this.owner, true);
      store.dispatch(coreSlice.actions.setCalendarioEmpresa({ periodo, calendario: null }));
    });
  }

  /** Each chosen one is assigned, after asking when it already has another calendar that year. */
  private async anadir(destino: Destino, ids: readonly number[] | undefined): Promise<void> {
    if (!ids?.length) return;
    const id = this.calendario.getId();
    await this.operar(async () => {
      for (const otro of ids) {
        const actual = await destino.actual(this.periodo, otro);
        if (
          actual?.idCalendario &&
          actual.idCalendario !== id &&
          !(await this.preguntar(
            translate(destino.pregunta, destino.nombre(otro), this.periodo, actual.nombre ?? ''),
            translate('_DESEA_REEMPLAZARLO_POR_ESTE_'),
          ))
        )
          continue;
        await destino.asignar(id, otro);
      }
    });
  }

  private quitar(destino: Destino, otro: number): Promise<void> {
    return this.operar(() => destino.quitar(this.periodo, otro));
  }

  private async anadirCentros(): Promise<void> {
    const ids = await QuorviaPanelSeleccionCentroTrabajo.show(
      translate('SELECCION_DE_CENTRO_DE_TRABAJO'),
      translate('SELECCIONE_UN_CENTRO_DE_TRABAJO'),
      this.asignacion.idsCentroTrabajo,
      true,
      this.owner,
    );
    await this.anadir(CENTRO, ids);
  }

  private async anadirPersonas(): Promise<void> {
    const ids = await YqPanelSeleccionPersonal.show(
      translate('SELECCION_DE_PERSONAL'),
      translate('SELECCIONE_ALGUN_USUARIO'),
      this.asignacion.idsPersonal,
      true,
      this.owner,
    );
    await this.anadir(PERSONA, ids);
  }

  private renderBloque(
    id: string,
    titulo: string,
    icono: unknown,
    ids: readonly number[],
    destino: Destino,
    anadir: () => Promise<void>,
  ): TemplateResult {
    const filas = ids
      .map((otro) => ({ otro, nombre: destino.nombre(otro) }))
      .sort((a, b) => a.nombre.localeCompare(b.nombre));
    return html`<div class="bloque">
      <div class="cabecera">
        <span>${titulo}</span>
        <kelo-button id=${`anadir-${id}`} @click=${() => void anadir()}>${translate('NUEVO')}</kelo-button>
      </div>
      <ul id=${id}>
        ${filas.map(
          ({ otro, nombre }) =>
            html`<li data-id=${otro} @dblclick=${() => void this.quitar(destino, otro)}>
              ${icono}<span>${nombre}</span>
              <kelo-button @click=${() => void this.quitar(destino, otro)}
                >${translate('ELIMINAR')}</kelo-button
              >
            </li>`,
        )}
      </ul>
    </div>`;
  }

  protected override render(): TemplateResult {
    const a = this.asignacion;
    return html`<label
        ><kelo-switch
          id="empresa"
          .checked=${a.aEmpresa}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
            void this.cambiarEmpresa(e.detail.checked, e.currentTarget as HTMLElement & { checked: boolean })}
        ></kelo-switch>
        ${translate('CALENDARIO_POR_DEFECTO_DE_X_PARA_EL_ANIO_X', nombreEmpresa(), this.periodo)}</label
      >
      <div class="bloques">
        ${this.renderBloque(
          'centros',
          translate('CENTRO_DE_TRABAJO'),
          new KeloIcon(icots_centroTrabajo, '1rem'),
          a.idsCentroTrabajo,
          CENTRO,
          () => this.anadirCentros(),
        )}
        ${this.renderBloque(
          'personas',
          translate('PERSONAL'),
          new KeloIcon(icots_personal, '1rem'),
          a.idsPersonal,
          PERSONA,
          () => this.anadirPersonas(),
        )}
      </div>`;
  }
}

/** The company's name, as the switch's text names it. */
function nombreEmpresa(): string {
  return store.getState().core.empresa?.nombre ?? '';
}

defineElement('quorvia-panel_asignaciones', QuorviaPanelAsignaciones);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_asignaciones': QuorviaPanelAsignaciones;
  }
}
