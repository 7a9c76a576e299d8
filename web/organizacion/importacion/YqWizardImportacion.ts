import { css, html, LitElement, nothing } from 'lit';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/button/KeloButton';
import '../../kelo/progress/KeloProgressPanel';
import { textoError } from '../../server/login/textoError';
import '../../kelo/wizard/KeloWizard';
import type { KeloWizard, KeloWizardFinish, KeloWizardPageChange } from '../../kelo/wizard/KeloWizard';
import '../../kelo/wizard/KeloWizardPage';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_historial, icots_importar } from '../../recursos/iconos/iconosAplicacion';
import { YqPanelLogEntidades } from '../../compartido/log/YqPanelLogEntidades';
import { ControladorImportacion } from './ControladorImportacion';
import { TIPOS_CON_HISTORIAL, type DefinicionImportacion } from './tiposImportacion';
import './YqWizardImportacionAsignacion';
import './YqWizardImportacionComprobacion';
import './YqWizardImportacionOrigen';
import type { YqWizardImportacionAsignacion } from './YqWizardImportacionAsignacion';
import type { YqWizardImportacionComprobacion } from './YqWizardImportacionComprobacion';
import type { YqWizardImportacionOrigen } from './YqWizardImportacionOrigen';

interface Progreso {
  texto: string;
  valor: number;
}

/**
 * Imports records of one kind in three steps (the source, which column fills each field, a check of
 * what will be created) and then has the server create them.
 */
export class YqWizardImportacion extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    progreso: { state: true },
  };

  static override styles = css`
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      padding: 0.75rem;
      color: var(--kelo-text);
    }
    kelo-wizard {
      flex: 1;
      min-height: 0;
    }
    #anteriores {
      position: absolute;
      top: 0.5rem;
      right: 5rem;
      z-index: 1;
    }
    kelo-progress_panel {
      position: absolute;
      inset: 0;
      z-index: 2;
    }
  `;

  readonly isUnique = true;
  owner: KeloWindow | undefined;
  controlador!: ControladorImportacion;
  protected progreso: Progreso | undefined;
  private paginaAnterior = -1;

  static getWindow(definicion: DefinicionImportacion, owner?: KeloWindow): KeloWindow {
    const wizard = new YqWizardImportacion();
    wizard.controlador = new ControladorImportacion(definicion, {
      aviso: (clave, error) => wizard.aviso(clave, error),
      progreso: (texto, valor, total) => wizard.mostrarProgreso(texto, valor, total),
    });
    const ventana = createDialogWindow(wizard, owner, true);
    wizard.owner = ventana;
    return ventana;
  }

  /** Resolves OK once an import has been processed, else the wizard's cancel result. */
  static async show(definicion: DefinicionImportacion, owner?: KeloWindow): Promise<KeloMessageResult> {
    const ventana = await showDialogWindow(YqWizardImportacion.getWindow(definicion, owner));
    return (ventana.result as KeloMessageResult | undefined) ?? KeloMessageResult.CANCEL;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_importar, '1rem');
  }

  getTitle(): string {
    const wizard = this.wizard;
    const nombre = this.controlador.definicion.nombre;
    const pagina = wizard?.selected
      ? ` - ${wizard.currentTitle} (${wizard.currentPage + 1}/${wizard.totalPages})`
      : '';
    return `${translate('IMPORTACION')}${nombre ? ` - ${nombre}` : ''}${pagina}`;
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '50rem' };
  }

  getMinSize(): KeloSize {
    return { width: '50rem', height: '40rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  get wizard(): KeloWizard | null {
    return this.renderRoot?.querySelector('kelo-wizard') ?? null;
  }

  private pagina<T extends Element>(selector: string): T {
    return this.renderRoot.querySelector(selector) as unknown as T;
  }

  get origen(): YqWizardImportacionOrigen {
    return this.pagina('yq-wizard_importacion_origen');
  }

  get asignacion(): YqWizardImportacionAsignacion {
    return this.pagina('yq-wizard_importacion_asignacion');
  }

  get comprobacion(): YqWizardImportacionComprobacion {
    return this.pagina('yq-wizard_importacion_comprobacion');
  }

  protected override async firstUpdated(): Promise<void> {
    await this.controlador.iniciar();
    this.origen.refrescar();
  }

  async aviso(clave: string, error?: unknown): Promise<void> {
    if (error === undefined) {
      await getMessageBox().showWarning(translate('ATENCION'), translate(clave), this.owner);
      return;
    }
    await avisarErrorEdicion(clave, error, this.owner);
  }

  mostrarProgreso(texto?: string, valor?: number, total?: number): void {
    if (texto === undefined) {
      this.progreso = undefined;
      return;
    }
    const porcentaje = total && total > 0 ? Math.round(((valor ?? 0) / total) * 100) : -1;
    this.progreso = { texto, valor: porcentaje };
  }

  private async cambioPagina(evento: CustomEvent<KeloWizardPageChange>): Promise<void> {
    const { index } = evento.detail;
    const anterior = this.paginaAnterior;
    this.paginaAnterior = index;
    this.owner?.updateTitle();
    if (index === 0) this.origen.refrescar();
    else if (index === 1 && anterior === 0) this.asignacion.inicializar();
    else if (index === 2) {
      const guardado = this.controlador.guardarAsignaciones();
      await guardado;
      await this.comprobacion.inicializar();
    }
  }

  private async terminar(evento: CustomEvent<KeloWizardFinish>): Promise<void> {
    if (evento.detail.result !== KeloMessageResult.OK) {
      this.cerrar(evento.detail.result);
      return;
    }
    try {
      await this.controlador.procesar(this.comprobacion.acumular);
      this.progreso = undefined;
      await getMessageBox().showInfo(
        translate('IMPORTACION'),
        translate('IMPORT_PROCESS_COMPLETED'),
        this.owner,
      );
      this.cerrar(KeloMessageResult.OK);
    } catch (error) {
      this.progreso = undefined;
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('ALGO_SALIO_MAL')}\n${textoError(error)}`,
        this.owner,
      );
    }
  }

  private cerrar(resultado: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = resultado;
    void this.owner.close();
  }

  private anteriores(): Promise<void> {
    const { tipo, nombrePlural, nombre } = this.controlador.definicion;
    return YqPanelLogEntidades.showImportaciones(tipo, nombrePlural ?? nombre, this.owner);
  }

  protected override render() {
    const conHistorial = TIPOS_CON_HISTORIAL.has(this.controlador.definicion.tipo);
    return html`${
        conHistorial
          ? html`<kelo-button
              id="anteriores"
              title=${translate('MOSTRAR_IMPORTACIONES_ANTERIORES')}
              @click=${() => void this.anteriores()}
              >${icots_historial}</kelo-button
            >`
          : nothing
      }
      <kelo-wizard
        @kelo-pageChange=${(e: CustomEvent<KeloWizardPageChange>) => void this.cambioPagina(e)}
        @kelo-finish=${(e: CustomEvent<KeloWizardFinish>) => void this.terminar(e)}
      >
        <kelo-wizard_page name=${translate('ORIGEN')}>
          <yq-wizard_importacion_origen
            .wizardImportacion=${this}
            .owner=${this.owner}
          ></yq-wizard_importacion_origen>
        </kelo-wizard_page>
        <kelo-wizard_page name=${translate('ASIGNACION')}>
          <yq-wizard_importacion_asignacion
            .wizardImportacion=${this}
            .owner=${this.owner}
          ></yq-wizard_importacion_asignacion>
        </kelo-wizard_page>
        <kelo-wizard_page name=${translate('COMPROBACION')}>
          <yq-wizard_importacion_comprobacion
            .wizardImportacion=${this}
            .owner=${this.owner}
          ></yq-wizard_importacion_comprobacion>
        </kelo-wizard_page>
      </kelo-wizard>
      ${
        this.progreso
          ? html`<kelo-progress_panel
              .value=${this.progreso.valor}
              .message=${this.progreso.texto}
            ></kelo-progress_panel>`
          : nothing
      }`;
  }
}

defineElement('yq-wizard_importacion', YqWizardImportacion);

declare global {
  interface HTMLElementTagNameMap {
    'yq-wizard_importacion': YqWizardImportacion;
  }
}
