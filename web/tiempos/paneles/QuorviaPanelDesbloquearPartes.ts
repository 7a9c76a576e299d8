import { css, html, LitElement, type TemplateResult } from 'lit';
import {
  cambiarSeleccionListaPreguntandoCambios,
  guardarCambiosPreguntando,
  preguntarAlCerrar,
} from '../../compartido/edicion/cambiosPendientes';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/toggle/KeloSwitch';
import { KeloClock } from '../../kelo/util/KeloClock';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { ConfiguracionPersonalTiempos } from '../entidades/ConfiguracionPersonalTiempos';
import { duracionRestante, finGracia, minutosGracia } from '../periodoGracia';
import { ServicioTiempos } from '../ServicioTiempos';

/** What the form shows for the selection. */
interface FormularioGracia {
  readonly fecha: string;
  readonly ilimitado: boolean;
  readonly dias: number;
  readonly horas: number;
}

const VACIO: FormularioGracia = { fecha: '', ilimitado: false, dias: 0, horas: 0 };

interface FilaPersona {
  readonly idPersonal: number;
  readonly nombre: string;
  readonly email: string;
}

/**
 * The grace periods: the people whose blocked entries are open for a while (or for good) from a date.
 * The server applies them; each person's period is written on its own, so one failure keeps the others.
 */
export class QuorviaPanelDesbloquearPartes extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    filas: { state: true },
    formulario: { state: true },
    seleccion: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      gap: 0.5rem;
      color: var(--kelo-text);
    }
    h3 {
      margin: 0;
      font-size: 1rem;
    }
    .barra,
    .fila {
      display: flex;
      flex-wrap: wrap;
      gap: 0.375rem;
      align-items: center;
    }
    #lista {
      flex: 1;
      min-height: 6rem;
    }
    .persona {
      display: flex;
      gap: 0.375rem;
      align-items: center;
      min-width: 0;
    }
    .email {
      opacity: 0.7;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .campos {
      display: grid;
      grid-template-columns: minmax(8rem, auto) minmax(0, 1fr);
      gap: 0.5rem 0.75rem;
      align-items: center;
    }
    kelo-input_number {
      width: 5rem;
    }
  `;

  owner: KeloWindow | undefined;
  private filas: FilaPersona[] = [];
  private seleccion: number[] = [];
  private formulario: FormularioGracia = VACIO;
  /** What the form showed for the selection, to tell pending changes. */
  private mostrado: FormularioGracia = VACIO;
  private readonly gracias = new Map<number, ConfiguracionPersonalTiempos>();

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelDesbloquearPartes(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  getTitle(): string {
    return translate('DESBLOQUEAR_PARTES');
  }

  getMinSize(): KeloSize {
    return { width: '35rem', height: '50rem' };
  }

  getMaxSize(): KeloSize {
    return { width: '90rem', height: '70.5rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '45rem', height: '50rem' };
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
    void this.cargar();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('#lista');
  }

  private async cargar(): Promise<void> {
    const datos = (await ServicioTiempos.getPersonalConPeriodoDeGracia(this.owner)) ?? [];
    for (const d of datos) this.gracias.set(d.idPersonal ?? 0, new ConfiguracionPersonalTiempos(d));
    this.filas = [];
    this.anadirFilas([...this.gracias.keys()]);
  }

  /** The people known to the people cache join the list, by name. */
  private anadirFilas(ids: readonly number[]): void {
    const nuevas = ids.flatMap((id) => {
      const persona = LogicaCore.getPersonal(id);
      return persona && !this.filas.some((f) => f.idPersonal === id)
        ? [{ idPersonal: id, nombre: LogicaCore.getNombreNatural(persona), email: persona.email ?? '' }]
        : [];
    });
    this.filas = [...this.filas, ...nuevas].sort((a, b) => a.nombre.localeCompare(b.nombre));
  }

  protected override firstUpdated(): void {
    const lista = this.lista!;
    lista.setValueAtt('idPersonal');
    lista.setItemRender(
      (f) =>
        html`<span class="persona"
          >${icots_personal}<span>${(f as FilaPersona).nombre}</span
          ><span class="email">${(f as FilaPersona).email}</span></span
        >`,
    );
  }

  protected override updated(): void {
    const lista = this.lista;
    if (lista && lista.getData() !== this.filas) {
      lista.setData(this.filas);
      lista.setSelectedValues(this.seleccion, true);
    }
  }

  existenCambios(): boolean {
    if (!this.seleccion.length) return false;
    const { fecha, ilimitado } = this.formulario;
    return (
      fecha !== this.mostrado.fecha ||
      ilimitado !== this.mostrado.ilimitado ||
      (!ilimitado && minutosGracia(this.formulario) !== minutosGracia(this.mostrado))
    );
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  /** Shows the first selected person's period. */
  private mostrar(seleccion: readonly unknown[]): void {
    this.seleccion = seleccion.map(Number);
    const g = this.gracias.get(this.seleccion[0] ?? 0);
    const formulario: FormularioGracia = g
      ? {
          fecha: g.fechaDesbloqueo ?? '',
          ilimitado: g.periodoGraciaIlimitado,
          ...(g.periodoGraciaIlimitado
            ? { dias: 0, horas: 0 }
            : duracionRestante(g.periodoGracia, KeloClock.now())),
        }
      : VACIO;
    this.formulario = formulario;
    this.mostrado = formulario;
  }

  private async alCambiarSeleccion(): Promise<void> {
    const lista = this.lista!;
    if (
      lista.selected.length === this.seleccion.length &&
      lista.selected.every((v, i) => v === this.seleccion[i])
    )
      return;
    await cambiarSeleccionListaPreguntandoCambios(this, lista, this.seleccion, (s) => this.mostrar(s));
  }

  private async nuevo(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const ids = await YqPanelSeleccionPersonal.seleccionarVarios(
      this.filas.map((f) => f.idPersonal),
      this.owner,
    );
    if (!ids?.length) return;
    this.anadirFilas(ids);
    if (ids.length === 1) this.mostrar(ids);
    await this.updateComplete;
    this.lista?.setSelectedValues(this.seleccion, true);
  }

  private async avisar(clave: string): Promise<false> {
    KeloResult.showWest(false, this.renderRoot.querySelector('#btnGuardar'));
    await getMessageBox().showWarning(translate('ATENCION'), translate(clave), this.owner);
    return false;
  }

  /** Writes the form's period for every selected person; those that succeed keep it even when others fail. */
  async guardar(): Promise<boolean> {
    const { fecha, ilimitado } = this.formulario;
    const minutos = ilimitado ? 0 : minutosGracia(this.formulario);
    if (!this.seleccion.length) return this.avisar('SELECCIONE_UN_USUARIO');
    if (!fecha) return this.avisar('SELECCIONE_UNA_FECHA');
    if (!ilimitado && minutos === 0) return this.avisar('INDIQUE_UNA_DURACION_PARA_EL_PERIODO_DE_GRACIA');
    const resultados = await Promise.all(
      this.seleccion.map(async (id) => {
        const ok =
          (await ServicioTiempos.setPeriodoDeGracia(id, minutos, ilimitado, fecha).catch(() => false)) ===
          true;
        if (ok)
          this.gracias.set(
            id,
            new ConfiguracionPersonalTiempos({
              idPersonal: id,
              fechaDesbloqueo: fecha,
              periodoGraciaIlimitado: ilimitado,
              periodoGracia: ilimitado ? '' : finGracia(KeloClock.now(), minutos),
            }),
          );
        return ok;
      }),
    );
    const todos = resultados.every(Boolean);
    this.mostrado = this.formulario;
    KeloResult.showWest(todos, this.renderRoot.querySelector('#btnGuardar'));
    if (!todos)
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('NO_SE_HAN_PODIDO_GUARDAR_LOS_CAMBIOS'),
        this.owner,
      );
    return todos;
  }

  /** Ends the selected people's periods; those whose end the server took leave the list. */
  private async eliminar(): Promise<void> {
    const n = this.seleccion.length;
    if (!n) {
      await getMessageBox().showWarning(
        translate('ELIMINAR'),
        translate('NINGUN_ELEMENTO_SELECCIONADO'),
        this.owner,
      );
      return;
    }
    const pregunta =
      n === 1
        ? translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_')
        : translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_LOS_X_REGISTROS_', n);
    if (
      (await getMessageBox().showQuestionYesNo(translate('ELIMINAR'), pregunta, this.owner)) !==
      KeloMessageResult.YES
    )
      return;
    const hoy = KeloDate.formatDateWS(KeloDate.today());
    const terminados = new Set<number>();
    await Promise.all(
      this.seleccion.map(async (id) => {
        if ((await ServicioTiempos.setPeriodoDeGracia(id, 0, false, hoy).catch(() => false)) === true)
          terminados.add(id);
      }),
    );
    for (const id of terminados) this.gracias.delete(id);
    this.filas = this.filas.filter((f) => !terminados.has(f.idPersonal));
    this.mostrar(this.seleccion.filter((id) => !terminados.has(id)));
    if (terminados.size < n)
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('NO_SE_HAN_PODIDO_GUARDAR_LOS_CAMBIOS'),
        this.owner,
      );
  }

  private poner(cambios: Partial<FormularioGracia>): void {
    this.formulario = { ...this.formulario, ...cambios };
  }

  private numero(id: 'dias' | 'horas', clave: string, maximo?: number): TemplateResult {
    return html`<kelo-input_number
        id=${id}
        .min=${0}
        .max=${maximo}
        .step=${1}
        ?disabled=${this.formulario.ilimitado}
        .value=${this.formulario[id]}
        @kelo-change=${(e: CustomEvent<{ value: number }>) =>
          this.poner({ [id]: Math.max(0, Math.floor(Number(e.detail.value) || 0)) })}
      ></kelo-input_number
      >${translate(clave)}`;
  }

  protected override render(): TemplateResult {
    const f = this.formulario;
    return html`<h3>${translate('DESBLOQUEE_TEMPORALMENTE_LOS_PARTES_DE_ALGUN_TRABAJADOR')}</h3>
      <span>${translate('PERSONAL_CON_PARTES_DESBLOQUEADOS')}</span>
      <div class="barra">
        <kelo-button id="btnNuevo" @click=${() => void this.nuevo()}>${translate('NUEVO')}...</kelo-button>
        <kelo-button id="btnEliminar" @click=${() => void this.eliminar()}
          >${translate('ELIMINAR')}</kelo-button
        >
        <kelo-button id="btnSeleccionarTodo" @click=${() => this.lista?.selectAll()}
          >${translate('SELECCIONAR_TODO')}</kelo-button
        >
      </div>
      <kelo-list
        id="lista"
        extended-selection-mode
        @kelo-selection_change=${() => void this.alCambiarSeleccion()}
      ></kelo-list>
      <div class="campos">
        <label for="fecha">${translate('DESBLOQUEAR_PARTES_DESDE')}</label>
        <kelo-date_picker
          id="fecha"
          .value=${f.fecha}
          @kelo-change=${(e: Event) => this.poner({ fecha: (e.currentTarget as KeloDatePicker).value })}
        ></kelo-date_picker>
        <label>${translate('DURANTE_EL_SIGUIENTE_TIEMPO')}</label>
        <span class="fila">${this.numero('dias', 'DIAS')} ${this.numero('horas', 'HORAS', 23)}</span>
        <label for="ilimitado">${translate('ILIMITADO')}</label>
        <kelo-switch
          id="ilimitado"
          .checked=${f.ilimitado}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner({ ilimitado: e.detail.checked })}
        ></kelo-switch>
        <span></span>
        <span class="fila"
          ><kelo-button id="btnGuardar" @click=${() => void this.guardar()}
            >${translate('GUARDAR')}</kelo-button
          ></span
        >
      </div>`;
  }
}

defineElement('quorvia-panel_desbloquear_partes', QuorviaPanelDesbloquearPartes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_desbloquear_partes': QuorviaPanelDesbloquearPartes;
  }
}
