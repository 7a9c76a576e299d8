import { css, html, type TemplateResult } from 'lit';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import { KeloString } from '../../kelo/util/KeloString';
import { LogicaTiempos } from '../LogicaTiempos';

/** The layout both mass-change windows share. */
export const estilosCambioMasivo = css`
  :host {
    display: flex;
    flex-direction: column;
    box-sizing: border-box;
    height: 100%;
    padding: 0.5rem;
    gap: 0.5rem;
    color: var(--kelo-text);
    overflow: auto;
  }
  fieldset {
    display: flex;
    flex-direction: column;
    gap: 0.375rem;
    margin: 0;
    border: 1px solid var(--kelo-controlBorder);
    border-radius: 0.375rem;
  }
  .fila {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 0.375rem;
  }
  .campos {
    display: grid;
    grid-template-columns: minmax(5rem, auto) minmax(0, 1fr);
    gap: 0.375rem 0.5rem;
    align-items: center;
  }
  .botones {
    display: flex;
    justify-content: flex-end;
    flex-wrap: wrap;
    gap: 0.5rem;
  }
  .aviso {
    color: var(--kelo-warningText, #b45309);
  }
`;

/** The visible cost centres as "code - name", closed ones only when shown. */
export function opcionesCentroCoste(conCerrados: boolean): { value: number; name: string }[] {
  return LogicaTiempos.getCentrosCosteVisibles()
    .filter((c) => conCerrados || !c.cerrado)
    .map((c) => ({ value: c.idCentroCoste, name: c.codigo ? `${c.codigo} - ${c.nombre}` : c.nombre }))
    .sort((a, b) => KeloString.compare(a.name, b.name));
}

export function opcionExclusiva(
  grupo: string,
  id: string,
  marcada: boolean,
  texto: string,
  alElegir: () => void,
): TemplateResult {
  return html`<label class="fila"
    ><input type="radio" name=${grupo} id=${id} .checked=${marcada} @change=${alElegir} />${texto}</label
  >`;
}

/** A date field that reports only a change of its value. */
export function campoFecha(id: string, valor: string, alCambiar: (fecha: string) => void): TemplateResult {
  return html`<kelo-date_picker
    id=${id}
    .value=${valor}
    @kelo-change=${(e: Event) => {
      const nuevo = (e.currentTarget as KeloDatePicker).value;
      if (nuevo !== valor) alCambiar(nuevo);
    }}
  ></kelo-date_picker>`;
}
