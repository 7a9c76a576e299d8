// The gallery of the framework's controls for the component tests and for looking at them: every control
// in each state. The query sets the theme ("tema"), the root text size ("letra", e.g. 24px) and the
// language ("idioma": en or es). Tests create fresh controls in the bench (`window.prueba.crear`).
import { html, render } from 'lit';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import '../../../web/kelo/input/KeloInputNumber';
import '../../../web/kelo/input/KeloInputNumberUpDown';
import '../../../web/kelo/input/KeloInputPassword';
import '../../../web/kelo/input/KeloInputSearch';
import '../../../web/kelo/input/KeloInputText';
import '../../../web/kelo/input/KeloInputTextarea';
import '../../../web/kelo/input/KeloInputTime';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';
import { registrarTemasQuorvia } from '../../../web/shell/preferencias/temas/temasQuorvia';

const consulta = new URLSearchParams(location.search);
const idioma = consulta.get('idioma') ?? 'en';
KeloI18n.loadTranslation(
  { language: idioma.toUpperCase(), messages: idioma === 'es' ? keloMessagesEs : keloMessagesEn },
  true,
);
KeloFormat.setFormat({ locale: 'es-ES', decimalsSeparator: ',', thousandsSeparator: '.' });
KeloTheme.initDefaultThemes();
registrarTemasQuorvia();
KeloTheme.applyTheme(consulta.get('tema') ?? 'DEFAULT');
document.documentElement.style.fontSize = consulta.get('letra') ?? '13px';

const estilo = html`<style>
  .galeria {
    display: grid;
    grid-template-columns: repeat(auto-fill, minmax(24rem, 1fr));
    gap: 1rem;
  }
  section {
    padding: 0.75rem;
    background: var(--kelo-windowBackground1);
    border: 1px solid var(--kelo-windowBorder);
    border-radius: var(--kelo-windowBorderRadius);
  }
  h2 {
    margin: 0 0 0.5rem;
    font-size: 1rem;
  }
  .fila {
    display: flex;
    align-items: center;
    gap: 0.5rem;
    margin: 0.375rem 0;
  }
  .fila > span:first-child {
    flex: none;
    width: 6rem;
    color: var(--kelo-textSecondary);
  }
  #banco {
    margin-top: 1rem;
    display: flex;
    flex-wrap: wrap;
    gap: 0.5rem;
    align-items: flex-start;
  }
</style>`;

const fila = (etiqueta: string, control: unknown) =>
  html`<div class="fila"><span>${etiqueta}</span>${control}</div>`;

const textos = html`<section>
  <h2>kelo-input_text</h2>
  ${fila('empty', html`<kelo-input_text placeholder="Placeholder"></kelo-input_text>`)}
  ${fila('value', html`<kelo-input_text value="Some text gy"></kelo-input_text>`)}
  ${fila('read-only', html`<kelo-input_text readonly value="Read-only"></kelo-input_text>`)}
  ${fila('disabled', html`<kelo-input_text disabled value="Disabled"></kelo-input_text>`)}
  ${fila('password', html`<kelo-input_password value="secreto"></kelo-input_password>`)}
  ${fila('visible', html`<kelo-input_password visible value="secreto"></kelo-input_password>`)}
  ${fila('search', html`<kelo-input_search placeholder="Search"></kelo-input_search>`)}
  ${fila('textarea', html`<kelo-input_textarea value=${'Two\nlines'}></kelo-input_textarea>`)}
</section>`;

const numeros = html`<section>
  <h2>kelo-input_number, kelo-input_time</h2>
  ${fila('number', html`<kelo-input_number .value=${1234.5} .step=${0.01} show-thousands-separator fixed-decimals></kelo-input_number>`)}
  ${fila('negative', html`<kelo-input_number .value=${-42} highlight-negatives></kelo-input_number>`)}
  ${fila('accounting', html`<kelo-input_number .value=${-42} accounting-notation></kelo-input_number>`)}
  ${fila('blank', html`<kelo-input_number .value=${0} .blanckValue=${0} placeholder="—"></kelo-input_number>`)}
  ${fila('disabled', html`<kelo-input_number .value=${7} disabled></kelo-input_number>`)}
  ${fila('up / down', html`<kelo-input_number_up_down .value=${3} .min=${0} .max=${10}></kelo-input_number_up_down>`)}
  ${fila('up / down off', html`<kelo-input_number_up_down .value=${3} readonly></kelo-input_number_up_down>`)}
  ${fila('time', html`<kelo-input_time .value=${90}></kelo-input_time>`)}
  ${fila('negative', html`<kelo-input_time .value=${-5} highlight-negatives></kelo-input_time>`)}
  ${fila('read-only', html`<kelo-input_time .value=${600000} readonly></kelo-input_time>`)}
</section>`;

render(
  html`${estilo}
    <div class="galeria">${textos}${numeros}</div>
    <div id="banco"></div>`,
  document.body,
);

/** A control of the tag with the properties, added to the bench; answered once it has rendered. */
async function crear(etiqueta: string, propiedades: Record<string, unknown> = {}) {
  const control = document.createElement(etiqueta) as HTMLElement & { updateComplete?: Promise<unknown> };
  Object.assign(control, propiedades);
  document.getElementById('banco')!.append(control);
  await control.updateComplete;
  return control;
}

Object.assign(window, { prueba: { crear }, listo: true });
