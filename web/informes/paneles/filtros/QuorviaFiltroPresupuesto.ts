import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme } from './AbsFiltroInforme';

/**
 * The budget filter of the reports that ask for it: the partner or person responsible and whose
 * hours. It offers no choices and adds nothing to the filter; the budget screen prints its own
 * budget with the budget named in the filter.
 */
export class QuorviaFiltroPresupuesto extends AbsFiltroInforme {
  protected cabecera(): string {
    return translate('FILTRO_PRESUPUESTO');
  }

  getFiltro(): ParFiltro[] {
    return [];
  }

  setFiltro(): void {
    // Nothing of the filter is this element's.
  }

  protected campos() {
    return html`<label for="responsable">${translate('SOCIO___RESPONSABLE')}</label>
      <kelo-select id="responsable" .data=${[]}></kelo-select>
      <label for="horas">${translate('HORAS_DE')}</label>
      <kelo-select id="horas" .data=${[]}></kelo-select>`;
  }
}

defineElement('quorvia-filtro_presupuesto', QuorviaFiltroPresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_presupuesto': QuorviaFiltroPresupuesto;
  }
}
