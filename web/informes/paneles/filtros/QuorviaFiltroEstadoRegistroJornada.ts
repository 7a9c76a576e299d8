import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The workday register's states a report covers. */
export const EstadoRegistroJornadaInforme = {
  PENDIENTES: 'PENDIENTES',
  VALIDADO_POR_SUPERVISOR: 'VALIDADO_POR_SUPERVISOR',
  TODOS: 'TODOS',
} as const;
export type EstadoRegistroJornadaInforme =
  (typeof EstadoRegistroJornadaInforme)[keyof typeof EstadoRegistroJornadaInforme];

const OPCIONES: [EstadoRegistroJornadaInforme, string][] = [
  [EstadoRegistroJornadaInforme.VALIDADO_POR_SUPERVISOR, 'VALIDADO_POR_EL_SUPERVISOR'],
  [EstadoRegistroJornadaInforme.PENDIENTES, 'PENDIENTES_O_INCOMPLETOS'],
  [EstadoRegistroJornadaInforme.TODOS, 'TODOS'],
];

/** Which workdays of the register the report covers: validated by the supervisor (the default), pending, all. */
export class QuorviaFiltroEstadoRegistroJornada extends AbsFiltroInforme {
  estado: EstadoRegistroJornadaInforme = EstadoRegistroJornadaInforme.VALIDADO_POR_SUPERVISOR;

  protected cabecera(): string {
    return translate('FILTRO_ESTADO');
  }

  getFiltro(): ParFiltro[] {
    return [{ nombre: 'filtroEstadoRegistroJornada', valor: this.estado }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const v = valorPar(pares, 'filtroEstadoRegistroJornada');
    if (OPCIONES.some(([o]) => o === v)) this.estado = v as EstadoRegistroJornadaInforme;
    this.requestUpdate();
  }

  protected override updated(): void {
    this.renderRoot.querySelector<KeloSelect>('#estado')?.setValue(this.estado, true);
  }

  protected campos() {
    return html`<label for="estado">${translate('ESTADO_REGISTROS')}</label>
      <kelo-select
        id="estado"
        .data=${OPCIONES.map(([value, clave]) => ({ value, name: translate(clave) }))}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          const v = (e.currentTarget as KeloSelect).getValue();
          if (v) this.estado = v as EstadoRegistroJornadaInforme;
          this.cambio();
        }}
      ></kelo-select>`;
  }
}

defineElement('quorvia-filtro_estado_registro_jornada', QuorviaFiltroEstadoRegistroJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_estado_registro_jornada': QuorviaFiltroEstadoRegistroJornada;
  }
}
