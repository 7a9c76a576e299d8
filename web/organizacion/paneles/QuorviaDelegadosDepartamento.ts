import { css, html, LitElement, type PropertyValues, type TemplateResult } from 'lit';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

interface Delegado {
  idPersonal: number;
  nombre: string;
}

/**
 * The people who act for a department's person in charge: read from the server for the department
 * shown, added from the person picker (several at once, leaving out the current ones) and removed one
 * at a time. Each change is sent at once; the list is read again after it.
 */
export class QuorviaDelegadosDepartamento extends LitElement {
  static override properties = {
    idDepartamento: { type: Number },
    nombreDepartamento: { attribute: false },
    soloLectura: { type: Boolean },
    delegados: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      min-width: 0;
    }
    kelo-list {
      height: 7rem;
    }
    .botones {
      display: flex;
      gap: 0.375rem;
    }
  `;

  idDepartamento = 0;
  /** Named in the picker's message. */
  nombreDepartamento = '';
  soloLectura = false;
  owner: KeloWindow | undefined;
  protected delegados: Delegado[] = [];

  private get lista(): KeloList | null {
    return this.renderRoot.querySelector('kelo-list');
  }

  protected override willUpdate(cambios: PropertyValues): void {
    if (cambios.has('idDepartamento')) void this.leer();
  }

  protected override updated(cambios: PropertyValues): void {
    if (cambios.has('delegados')) this.lista?.setData(this.delegados);
  }

  protected override firstUpdated(): void {
    this.lista?.setValueAtt('idPersonal');
    this.lista?.setItemRender((d) => (d as Delegado).nombre);
    this.lista?.setData(this.delegados);
  }

  /** Answers arriving after another department was shown are dropped. */
  private async leer(): Promise<void> {
    const id = this.idDepartamento;
    if (id <= 0) {
      this.delegados = [];
      return;
    }
    const ids = await ServicioOrganizacion.getDelegadosDepartamento(id, this.owner).catch(() => undefined);
    if (id !== this.idDepartamento) return;
    this.delegados = (ids ?? [])
      .map((idPersonal) => ({ idPersonal, nombre: LogicaCore.getNombrePersonalId(idPersonal) }))
      .sort((a, b) => a.nombre.localeCompare(b.nombre));
  }

  private async anadir(): Promise<void> {
    const elegidos = await YqPanelSeleccionPersonal.show(
      translate('DELEGADOS'),
      this.nombreDepartamento,
      this.delegados.map((d) => d.idPersonal),
      true,
      this.owner,
    );
    if (!elegidos?.length) return;
    const id = this.idDepartamento;
    try {
      for (const idPersonal of elegidos)
        await ServicioOrganizacion.newDelegadoDepartamento(id, idPersonal, this.owner, true);
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
    }
    await this.leer();
  }

  private async quitar(): Promise<void> {
    const idPersonal = Number(this.lista?.getSelectedValues()[0] ?? 0);
    if (!idPersonal) return;
    try {
      await ServicioOrganizacion.delDelegadoDepartamento(this.idDepartamento, idPersonal, this.owner, true);
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_ELIMINAR', error, this.owner);
    }
    await this.leer();
  }

  protected override render(): TemplateResult {
    const sinDepartamento = this.soloLectura || this.idDepartamento <= 0;
    return html`<kelo-list id="delegados"></kelo-list>
      <div class="botones">
        <kelo-button id="btnAnadirDelegado" ?disabled=${sinDepartamento} @click=${() => void this.anadir()}
          >${translate('ANADIR')}...</kelo-button
        >
        <kelo-button id="btnQuitarDelegado" ?disabled=${sinDepartamento} @click=${() => void this.quitar()}
          >${translate('ELIMINAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-delegados_departamento', QuorviaDelegadosDepartamento);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-delegados_departamento': QuorviaDelegadosDepartamento;
  }
}
