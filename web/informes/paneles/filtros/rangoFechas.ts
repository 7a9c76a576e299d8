import { html, nothing, type TemplateResult } from 'lit';
import '../../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../../kelo/calendar/KeloDatePicker';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/icon/KeloIcon';
import { keloTooltip } from '../../../kelo/tooltip/KeloTooltip';

export type CampoFecha = 'fechaInicio' | 'fechaFin';

/** The "from … to …" date pair the period filters share, with its warning while the pair is not valid. */
export function rangoFechas(
  fechaInicio: string,
  fechaFin: string,
  valido: boolean,
  alCambiar: (campo: CampoFecha, valor: string) => void,
): TemplateResult {
  const selector = (id: string, campo: CampoFecha, valor: string) =>
    html`<kelo-date_picker
      id=${id}
      .value=${valor}
      @kelo-change=${(e: Event) => {
        e.stopPropagation();
        alCambiar(campo, (e.currentTarget as KeloDatePicker).value);
      }}
    ></kelo-date_picker>`;
  return html`<label>${translate('DE')}</label>
    <span class="fila">
      ${selector('inicio', 'fechaInicio', fechaInicio)} ${translate('AL')}
      ${selector('fin', 'fechaFin', fechaFin)}
      ${
        valido
          ? nothing
          : html`<kelo-icon
              id="aviso"
              class="aviso"
              src="ico_alert"
              width="1.25rem"
              height="1.25rem"
              ${keloTooltip(translate('NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO'))}
            ></kelo-icon>`
      }
    </span>`;
}
