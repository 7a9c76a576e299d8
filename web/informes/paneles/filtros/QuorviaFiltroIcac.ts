import { html } from 'lit';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../../kelo/util/KeloDate';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The six campaigns offered around a year: four before it, its own and the next, as "a-b". */
export function campaniasIcac(anio = KeloDate.today().getFullYear()): string[] {
  const lista: string[] = [];
  for (let i = -4; i <= 1; i++) {
    const a = anio - 2000 + i;
    lista.push(`${a}-${a + 1}`);
  }
  return lista;
}

/** The ICAC campaigns the export covers, any number of them. */
export class QuorviaFiltroIcac extends AbsFiltroInforme {
  elegidas = new Set<string>();

  protected cabecera(): string {
    return translate('FILTRO_ICAC');
  }

  getFiltro(): ParFiltro[] {
    const periodos = campaniasIcac().filter((c) => this.elegidas.has(c));
    return [{ nombre: 'filtroICAC', valor: JSON.stringify({ periodos: periodos.join(',') }) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const texto = valorPar(pares, 'filtroICAC');
    if (!texto) return;
    try {
      const leido = JSON.parse(texto) as { periodos?: unknown };
      if (typeof leido.periodos === 'string')
        this.elegidas = new Set(leido.periodos.split(',').filter(Boolean));
    } catch {
      // A filter that is not the record leaves the choice as it was.
    }
    this.requestUpdate();
  }

  /** No campaign is chosen: the export cannot be generated. */
  get ninguna(): boolean {
    return !campaniasIcac().some((c) => this.elegidas.has(c));
  }

  protected campos() {
    return html`<label>${translate('CAMPANA')}</label>
      <span class="fila" role="group">
        ${campaniasIcac().map(
          (c) =>
            html`<kelo-switch
              data-campania=${c}
              .checked=${this.elegidas.has(c)}
              @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
                e.stopPropagation();
                if (e.detail.checked) this.elegidas.add(c);
                else this.elegidas.delete(c);
                this.cambio();
              }}
              >${c}</kelo-switch
            >`,
        )}
      </span>`;
  }
}

defineElement('quorvia-filtro_icac', QuorviaFiltroIcac);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_icac': QuorviaFiltroIcac;
  }
}
