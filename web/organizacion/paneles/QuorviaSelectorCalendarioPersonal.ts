import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { Permiso } from '../../server/acceso/Permiso';
import type { Datos } from '../../server/registros/organizacion/Datos';
import type { Calendario } from '../../server/registros/organizacion/Calendario';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { OrigenCalendario } from '../entidades/OrigenCalendario';
import { LogicaCalendario } from '../LogicaCalendario';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

/** An option of the selector: the inherited calendar (value "H") or a calendar of the year by id. */
interface OpcionCalendario {
  value: string;
  name: string;
  origen: OrigenCalendario;
  idCalendario: number;
}

const HEREDADO = 'H';

/**
 * A person's calendar of the current year: the one inherited from the work centre or the company, or one
 * of the company's calendars assigned to the person directly. The choice counts as a pending edit of the
 * form it is in, which saves it after the person with `guardar`.
 */
export class QuorviaSelectorCalendarioPersonal extends LitElement {
  static override properties = {
    idPersonal: { type: Number },
    idCentroTrabajo: { type: Number },
    opciones: { state: true },
  };

  static override styles = css`
    :host {
      display: block;
      min-width: 0;
    }
    kelo-select {
      width: 100%;
    }
  `;

  idPersonal = 0;
  idCentroTrabajo = 0;
  protected opciones: OpcionCalendario[] = [];
  private readonly anio = KeloDate.today().getFullYear();
  /** The option that applies on the server, and the one chosen. */
  private inicial: OpcionCalendario | undefined;
  private elegida = HEREDADO;
  private carga = 0;
  private dejarDeObservar: (() => void) | undefined;

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(
      (e) => e.core.versionCalendarios,
      () => void this.cargar(true),
    );
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  /** The choice differs from what the server holds. */
  get cambiado(): boolean {
    return !!this.inicial && this.elegida !== this.inicial.value;
  }

  private get puedeCambiar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CALENDARIO);
  }

  protected override willUpdate(cambios: PropertyValues): void {
    if (cambios.has('idPersonal')) void this.cargar(false);
    else if (cambios.has('idCentroTrabajo')) void this.cargar(true);
  }

  /** The options again; `conservar` keeps a different unsaved choice when it is still offered. */
  async cargar(conservar: boolean): Promise<void> {
    const carga = ++this.carga;
    const anterior = this.cambiado ? this.elegida : undefined;
    try {
      const { idPersonal, anio } = this;
      const [personal, calendarios, heredado] = await Promise.all([
        idPersonal > 0
          ? ServicioOrganizacion.getCalendarioPersonal(idPersonal, anio, undefined, true)
          : undefined,
        ServicioOrganizacion.getCalendariosEmpresa([anio], undefined, true),
        this.heredado(),
      ]);
      const origen = await this.origen(personal);
      if (carga !== this.carga) return;
      const opcionHeredada: OpcionCalendario = {
        value: HEREDADO,
        name: heredado.calendario
          ? `${heredado.calendario.nombre} (${translate('HEREDADO')})`
          : `<${translate('SIN_DEFINIR')}> (${translate('HEREDADO')})`,
        origen: heredado.origen,
        idCalendario: heredado.calendario?.idCalendario ?? 0,
      };
      const directa = origen === OrigenCalendario.ASIGNACION_DIRECTA ? personal?.idCalendario : undefined;
      const propias = [...(calendarios ?? [])]
        .filter((c) => c.idCalendario !== opcionHeredada.idCalendario || c.idCalendario === directa)
        .sort((a, b) => (a.nombre ?? '').localeCompare(b.nombre ?? ''))
        .map((c) => ({
          value: String(c.idCalendario),
          name: c.nombre ?? '',
          origen: OrigenCalendario.ASIGNACION_DIRECTA,
          idCalendario: c.idCalendario ?? 0,
        }));
      this.opciones = [opcionHeredada, ...propias];
      this.inicial =
        (directa !== undefined ? propias.find((o) => o.idCalendario === directa) : undefined) ??
        opcionHeredada;
      const sigue = conservar && anterior && this.opciones.some((o) => o.value === anterior);
      this.elegida = sigue ? (anterior as string) : this.inicial.value;
    } catch {
      if (carga === this.carga) this.opciones = [];
    }
  }

  /** What the person would have without an assignment of their own. */
  private async heredado(): Promise<{ calendario?: Datos<Calendario>; origen: OrigenCalendario }> {
    const centro =
      this.idCentroTrabajo > 0
        ? await ServicioOrganizacion.getCalendarioAsignadoACentroTrabajo(
            this.anio,
            this.idCentroTrabajo,
            undefined,
            true,
          )
        : undefined;
    if (centro) return { calendario: centro, origen: OrigenCalendario.HEREDADO_DE_CENTRO_DE_TRABAJO };
    const empresa = await LogicaCalendario.getCalendarioEmpresa(this.anio);
    return { calendario: empresa, origen: OrigenCalendario.HEREDADO_DE_EMPRESA };
  }

  private async origen(personal: Datos<Calendario> | undefined): Promise<OrigenCalendario> {
    if (!personal?.idCalendario) return OrigenCalendario.HEREDADO_DE_EMPRESA;
    const asignacion = await ServicioOrganizacion.getAsignacionesCalendario(
      personal.idCalendario,
      undefined,
      true,
    );
    if (asignacion?.idsPersonal?.includes(this.idPersonal)) return OrigenCalendario.ASIGNACION_DIRECTA;
    if (asignacion?.idsCentroTrabajo?.includes(this.idCentroTrabajo))
      return OrigenCalendario.HEREDADO_DE_CENTRO_DE_TRABAJO;
    return OrigenCalendario.HEREDADO_DE_EMPRESA;
  }

  /**
   * After the person is saved: a former direct assignment is removed and a new direct choice assigned, so
   * that the inherited option leaves the person without one of their own.
   */
  async guardar(idPersonal: number): Promise<void> {
    const inicial = this.inicial;
    if (!this.puedeCambiar || !inicial || !this.cambiado) return;
    const elegida = this.opciones.find((o) => o.value === this.elegida);
    if (inicial.origen === OrigenCalendario.ASIGNACION_DIRECTA)
      await ServicioOrganizacion.delCalendarioAsignado(false, 0, idPersonal, this.anio, undefined, true);
    if (elegida && elegida.value !== HEREDADO)
      await ServicioOrganizacion.setCalendarioAsignado(
        false,
        0,
        idPersonal,
        elegida.idCalendario,
        undefined,
        true,
      );
    this.idPersonal = idPersonal;
    await this.cargar(false);
  }

  protected override updated(): void {
    const select = this.renderRoot.querySelector<KeloSelect>('kelo-select');
    if (select && select.getValue() !== this.elegida) select.setValue(this.elegida, true);
  }

  protected override render() {
    return html`<kelo-select
      id="calendario"
      ?disabled=${!this.puedeCambiar}
      .data=${this.opciones}
      @kelo-change=${(e: Event) => {
        this.elegida = (e.currentTarget as KeloSelect).getValue() || HEREDADO;
        this.dispatchEvent(new CustomEvent('quorvia-cambio_calendario', { bubbles: true, composed: true }));
      }}
    ></kelo-select>`;
  }
}

defineElement('quorvia-selector_calendario_personal', QuorviaSelectorCalendarioPersonal);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-selector_calendario_personal': QuorviaSelectorCalendarioPersonal;
  }
}
