import { html, type TemplateResult } from 'lit';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/toggle/KeloSwitch';

/** A search box above a list; `alCambiar` gets the text typed. */
export function campoBuscar(
  alCambiar: (texto: string) => void,
  id = 'buscar',
  placeholder = `${translate('BUSCAR')}....`,
): TemplateResult {
  return html`<kelo-input_search
    id=${id}
    placeholder=${placeholder}
    @kelo-change=${(e: Event) => alCambiar((e.currentTarget as KeloInputSearch).getValue())}
  ></kelo-input_search>`;
}

/** A labelled switch among a list's filters. */
export function interruptorFiltro(
  id: string,
  activo: boolean,
  texto: string,
  alCambiar: (activo: boolean) => void,
): TemplateResult {
  return html`<label
    ><kelo-switch
      id=${id}
      .checked=${activo}
      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => alCambiar(e.detail.checked)}
    ></kelo-switch>
    ${texto}</label
  >`;
}
