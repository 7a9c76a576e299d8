import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import { KeloDate } from '../../../kelo/util/KeloDate';
import { LogicaCalendario } from '../../../organizacion/LogicaCalendario';
import type { Calendario } from '../../../server/registros/organizacion/Calendario';
import { LogicaSesion } from '../../../server/sesion/LogicaSesion';
import { observarStore } from '../../../server/store/observarStore';
import { store } from '../../../server/store/store';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/**
 * The company calendar the report prints: those of last year, this year and next year that exist,
 * reloaded when the stored calendars change; the one chosen stays while it is listed, else the first.
 */
export class QuorviaFiltroCalendario extends AbsFiltroInforme {
  calendarios: Calendario[] = [];
  idCalendario = 0;
  private cancelar: (() => void) | undefined;
  private carga = 0;

  override connectedCallback(): void {
    super.connectedCallback();
    this.cancelar = observarStore(
      store,
      (e) => e.core.calendariosEmpresa,
      () => void this.cargar(),
    );
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.cancelar?.();
    this.cancelar = undefined;
  }

  private async cargar(): Promise<void> {
    const carga = ++this.carga;
    const anio = KeloDate.today().getFullYear();
    const leidos = await Promise.all(
      [anio - 1, anio, anio + 1].map((a) => LogicaCalendario.getCalendarioEmpresa(a).catch(() => undefined)),
    );
    if (carga !== this.carga) return;
    this.calendarios = leidos.filter((c): c is Calendario => !!c);
    if (!this.calendarios.some((c) => c.idCalendario === this.idCalendario))
      this.idCalendario = this.calendarios[0]?.idCalendario ?? 0;
    this.requestUpdate();
  }

  protected cabecera(): string {
    return translate('FILTRO_CALENDARIO');
  }

  getFiltro(): ParFiltro[] {
    return [
      { nombre: 'idCalendario', valor: String(this.idCalendario) },
      { nombre: 'idPersonal', valor: String(LogicaSesion.getMiUsuario()?.idPersonal ?? 0) },
    ];
  }

  setFiltro(pares: ParFiltro[]): void {
    const id = Number(valorPar(pares, 'idCalendario'));
    if (Number.isInteger(id) && this.calendarios.some((c) => c.idCalendario === id)) this.idCalendario = id;
    this.requestUpdate();
  }

  /** No calendar can be chosen. */
  get sinCalendario(): boolean {
    return !this.idCalendario;
  }

  focusLista(): void {
    this.renderRoot.querySelector<HTMLElement>('#calendario')?.focus();
  }

  protected override updated(): void {
    this.renderRoot.querySelector<KeloSelect>('#calendario')?.setValue(this.idCalendario || undefined, true);
  }

  protected campos() {
    return html`<label for="calendario">${translate('CALENDARIO')}</label>
      <kelo-select
        id="calendario"
        ?disabled=${this.calendarios.length === 0}
        .data=${this.calendarios.map((c) => ({ value: c.idCalendario, name: c.nombre || String(c.periodo) }))}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.idCalendario = Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0));
          this.cambio();
        }}
      ></kelo-select>`;
  }
}

defineElement('quorvia-filtro_calendario', QuorviaFiltroCalendario);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_calendario': QuorviaFiltroCalendario;
  }
}
