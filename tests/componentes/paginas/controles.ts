// The gallery of the framework's controls, for the component tests and for looking at them: every control
// in each state (the lists, grids and trees come from galeriaListas.ts). The query sets the theme ("tema"),
// the root text size ("letra", e.g. 24px) and the language ("idioma": en or es). Tests create fresh
// controls in the bench (`window.prueba.crear`).
import { html, render } from 'lit';
import { ref } from 'lit/directives/ref.js';
import '../../../web/kelo/button/KeloChevronButton';
import '../../../web/kelo/calendar/KeloDatePicker';
import { KeloDateBox } from '../../../web/kelo/calendar/KeloDateBox';
import '../../../web/kelo/button/KeloChoiceButton';
import '../../../web/kelo/button/KeloImageButton';
import '../../../web/kelo/container/KeloBook';
import '../../../web/kelo/container/KeloBookPage';
import '../../../web/kelo/container/KeloExpander';
import '../../../web/kelo/container/KeloGroupBox';
import '../../../web/kelo/container/KeloSplitter';
import { KeloNumberPanel } from '../../../web/kelo/dialog/KeloNumberPanel';
import { KeloTextBox } from '../../../web/kelo/dialog/KeloTextBox';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import { close, search } from '../../../web/kelo/icon/keloGlyphs';
import '../../../web/kelo/input/KeloInputNumber';
import '../../../web/kelo/button/KeloButton';
import '../../../web/kelo/input/KeloInputNumberUpDown';
import '../../../web/kelo/input/KeloInputPassword';
import '../../../web/kelo/input/KeloInputSearch';
import { KeloInputSearch } from '../../../web/kelo/input/KeloInputSearch';
import '../../../web/kelo/input/KeloInputText';
import '../../../web/kelo/input/KeloInputTextarea';
import '../../../web/kelo/input/KeloInputTime';
import { KeloList } from '../../../web/kelo/list/KeloList';
import { KeloContextMenuItem } from '../../../web/kelo/menu/KeloContextMenuItem';
import { KeloResult } from '../../../web/kelo/result/KeloResult';
import '../../../web/kelo/select/KeloSelect';
import type { KeloSelect } from '../../../web/kelo/select/KeloSelect';
import { KeloSelectContext } from '../../../web/kelo/select/KeloSelectContext';
import '../../../web/kelo/slider/KeloSlider';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import '../../../web/kelo/toggle/KeloSwitch';
import '../../../web/kelo/toggle/KeloSwitchState';
import '../../../web/kelo/toggle/KeloToggleButton';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';
import { KeloPreferencesPanel } from '../../../web/kelo/preferences/KeloPreferencesPanel';
import { KeloPosition } from '../../../web/kelo/util/KeloPosition';
import { crear, escuchar } from './banco';
import { galeriaListas, pruebaListas } from './galeriaListas';
import { registrarTemasQuorvia } from '../../../web/server/preferencias/temas/temasQuorvia';

const consulta = new URLSearchParams(location.search);
const idioma = consulta.get('idioma') ?? 'en';
KeloI18n.loadTranslation(
  { language: idioma.toUpperCase(), messages: idioma === 'es' ? keloMessagesEs : keloMessagesEn },
  true,
);
// The decimal comma and the point for thousands, as most of the application's users write them.
KeloFormat.setFormat({
  locale: 'es-ES',
  decimalsSeparator: ',',
  thousandsSeparator: '.',
  dateFormat: 'dd/MM/yyyy',
});
KeloTheme.initDefaultThemes();
registrarTemasQuorvia();
KeloTheme.applyTheme(consulta.get('tema') ?? 'DEFAULT');
document.documentElement.style.fontSize = consulta.get('letra') ?? '13px';

const ciudades = ['Barcelona', 'Bilbao', 'Madrid', 'Málaga', 'Sevilla', 'Valencia', 'Zaragoza'].map(
  (name, value) => ({ value, name }),
);

/** Gives a select of the gallery the cities and a value, once. */
const conCiudades = (valor?: number) => (elemento: Element | undefined) => {
  const select = elemento as KeloSelect | undefined;
  if (!select || select.dataset.lleno) return;
  select.dataset.lleno = 'si';
  select.setData(ciudades);
  if (valor !== undefined) select.setValue(valor, true);
};

const opciones = (pulsados: string[]) =>
  ['Export', 'Print', 'Send'].map(
    (texto, n) =>
      html`<kelo-context_menu_item
        .text=${texto}
        .icon=${undefined}
        .callback=${() => pulsados.push(texto)}
        data-n=${n}
      ></kelo-context_menu_item>`,
  );

const estilo = html`<style>
  .galeria {
    display: grid;
    grid-template-columns: repeat(auto-fill, minmax(26rem, 1fr));
    gap: 1rem;
    align-items: start;
  }
  section {
    padding: 0.75rem;
    background: var(--kelo-windowBackground1);
    border: 1px solid var(--kelo-windowBorder);
    border-radius: var(--kelo-windowBorderRadius);
    min-width: 0;
  }
  h2 {
    margin: 0 0 0.5rem;
    font-size: 1rem;
  }
  .fila {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 0.5rem;
    margin: 0.375rem 0;
    min-width: 0;
  }
  .fila > span:first-child {
    flex: none;
    width: 7rem;
    color: var(--kelo-textSecondary);
  }
  .caja {
    height: 8rem;
    border: 1px solid var(--kelo-controlBorder);
    border-radius: var(--kelo-controlBorderRadius);
  }
  .panel {
    padding: 0.5rem;
    background: var(--kelo-controlBackgroundAlt1);
  }
  /* The tests' bench lies over the gallery, at the top of the view, so its controls need no scrolling. */
  #banco {
    position: fixed;
    top: 0;
    left: 0;
    z-index: 1;
    padding: 1rem;
    background: var(--kelo-backgroundDesktop);
    display: flex;
    flex-wrap: wrap;
    gap: 0.5rem;
    align-items: flex-start;
  }
  #banco:empty {
    display: none;
  }
</style>`;

const fila = (etiqueta: string, ...controles: unknown[]) =>
  html`<div class="fila"><span>${etiqueta}</span>${controles}</div>`;

const textos = html`<section>
  <h2>Text boxes</h2>
  ${fila('empty', html`<kelo-input_text placeholder="Placeholder"></kelo-input_text>`)}
  ${fila('value', html`<kelo-input_text value="Some text, gy"></kelo-input_text>`)}
  ${fila('read-only', html`<kelo-input_text readonly value="Read-only"></kelo-input_text>`)}
  ${fila('disabled', html`<kelo-input_text disabled value="Disabled"></kelo-input_text>`)}
  ${fila('password', html`<kelo-input_password value="secreto"></kelo-input_password>`)}
  ${fila('visible', html`<kelo-input_password visible value="secreto"></kelo-input_password>`)}
  ${fila('search', html`<kelo-input_search placeholder="Search"></kelo-input_search>`)}
  ${fila('with text', new KeloInputSearch('Madrid'))}
  ${fila('disabled', html`<kelo-input_search disabled placeholder="Search"></kelo-input_search>`)}
  ${fila('multi-line', html`<kelo-input_textarea .value=${'Two\nlines'}></kelo-input_textarea>`)}
  ${fila('read-only', html`<kelo-input_textarea readonly .value=${'Read-only\ntext'}></kelo-input_textarea>`)}
</section>`;

const numeros = html`<section>
  <h2>Number and time boxes</h2>
  ${fila(
    'number',
    html`<kelo-input_number
      .value=${1234.5}
      .step=${0.01}
      show-thousands-separator
      fixed-decimals
    ></kelo-input_number>`,
  )}
  ${fila('negative', html`<kelo-input_number .value=${-42} highlight-negatives></kelo-input_number>`)}
  ${fila('accounting', html`<kelo-input_number .value=${-42} accounting-notation></kelo-input_number>`)}
  ${fila('blank', html`<kelo-input_number .value=${0} .blanckValue=${0} placeholder="—"></kelo-input_number>`)}
  ${fila('no border', html`<kelo-input_number .value=${12} border-none></kelo-input_number>`)}
  ${fila('read-only', html`<kelo-input_number .value=${7} readonly></kelo-input_number>`)}
  ${fila('disabled', html`<kelo-input_number .value=${7} disabled></kelo-input_number>`)}
  ${fila('up / down', html`<kelo-input_number_up_down .value=${3} .min=${0} .max=${10}></kelo-input_number_up_down>`)}
  ${fila('read-only', html`<kelo-input_number_up_down .value=${3} readonly></kelo-input_number_up_down>`)}
  ${fila('time', html`<kelo-input_time .value=${90}></kelo-input_time>`)}
  ${fila('negative', html`<kelo-input_time .value=${-5} highlight-negatives></kelo-input_time>`)}
  ${fila('10,000 hours', html`<kelo-input_time .value=${600000}></kelo-input_time>`)}
  ${fila('fixed size', html`<kelo-input_time .value=${450} fixex-size></kelo-input_time>`)}
  ${fila('disabled', html`<kelo-input_time .value=${30} disabled></kelo-input_time>`)}
</section>`;

const fechas = html`<section>
  <h2>Date boxes</h2>
  ${fila('empty', html`<kelo-date_picker placeholder="Date"></kelo-date_picker>`)}
  ${fila('value', html`<kelo-date_picker value="2025-03-14"></kelo-date_picker>`)}
  ${fila('bounded', html`<kelo-date_picker value="2025-03-14" min="2025-03-10" max="2025-04-20"></kelo-date_picker>`)}
  ${fila('error', html`<kelo-date_picker value="2025-03-14" has-error></kelo-date_picker>`)}
  ${fila('read-only', html`<kelo-date_picker value="2025-03-14" readonly></kelo-date_picker>`)}
  ${fila('disabled', html`<kelo-date_picker value="2025-03-14" disabled></kelo-date_picker>`)}
  ${fila(
    'dialog',
    html`<kelo-button
      @click=${() => KeloDateBox.show('Date', 'Choose the day of the visit', '', '2025-03-14', '2025-06-30', '2025-03-01')}
      >Date…</kelo-button
    >`,
  )}
</section>`;

const selects = html`<section>
  <h2>Selects</h2>
  ${fila('empty', html`<kelo-select ${ref(conCiudades())}></kelo-select>`)}
  ${fila('value', html`<kelo-select ${ref(conCiudades(2))}></kelo-select>`)}
  ${fila('editable', html`<kelo-select editable ${ref(conCiudades(4))}></kelo-select>`)}
  ${fila('free value', html`<kelo-select editable free-value ${ref(conCiudades())}></kelo-select>`)}
  ${fila('read-only', html`<kelo-select readonly ${ref(conCiudades(1))}></kelo-select>`)}
  ${fila('no button', html`<kelo-select readonly hidebtnonreadonly ${ref(conCiudades(1))}></kelo-select>`)}
  ${fila('disabled', html`<kelo-select disabled ${ref(conCiudades(3))}></kelo-select>`)}
  ${fila(
    'options',
    html`<kelo-select
      ><option value="a">Option A</option>
      <option value="b" selected>Option B</option></kelo-select
    >`,
  )}
  ${fila('no records', html`<kelo-select></kelo-select>`)}
</section>`;

const conmutadores = html`<section>
  <h2>Switches and toggles</h2>
  ${fila('switch', html`<kelo-switch id="s1"></kelo-switch>`, html`<kelo-switch_state for="s1" on="On" off="Off" fit></kelo-switch_state>`)}
  ${fila('on', html`<kelo-switch checked>Label beside it</kelo-switch>`)}
  ${fila('read-only', html`<kelo-switch checked readonly></kelo-switch>`)}
  ${fila('disabled', html`<kelo-switch disabled></kelo-switch>`, html`<kelo-switch disabled checked></kelo-switch>`)}
  ${fila('state', html`<kelo-switch_state on="Active" off="Inactive" state></kelo-switch_state>`)}
  ${fila(
    'toggle',
    html`<kelo-toggle_button text="Toggle"></kelo-toggle_button>`,
    html`<kelo-toggle_button text="Active" active></kelo-toggle_button>`,
    html`<kelo-toggle_button text="Disabled" disabled></kelo-toggle_button>`,
  )}
</section>`;

const botones = html`<section>
  <h2>Buttons</h2>
  ${fila(
    'image',
    html`<kelo-image_button .icon=${search} tooltip="Find"></kelo-image_button>`,
    html`<kelo-image_button .icon=${search} shortcut="Mod+F" tooltip="Find">Find</kelo-image_button>`,
    html`<kelo-image_button .icon=${close} disabled>Disabled</kelo-image_button>`,
  )}
  ${fila(
    'chevron',
    ...(['left', 'up', 'down', 'right'] as const).map(
      (direction) => html`<kelo-chevron_button direction=${direction}></kelo-chevron_button>`,
    ),
    html`<kelo-chevron_button disabled></kelo-chevron_button>`,
  )}
  ${fila('choice', html`<kelo-choice_button remember-last>${opciones([])}</kelo-choice_button>`)}
  ${fila('disabled', html`<kelo-choice_button disabled>${opciones([])}</kelo-choice_button>`)}
</section>`;

const contenedores = html`<section>
  <h2>Slider and containers</h2>
  ${fila('slider', html`<kelo-slider .value=${40} .step=${10}></kelo-slider>`)}
  ${fila('vertical', html`<kelo-slider vertical .value=${30} style="height: 5rem"></kelo-slider>`)}
  <kelo-group_box text="Group box">
    <kelo-expander header="Expander">Collapsed content</kelo-expander>
    <kelo-expander header="Expanded" expanded>The content of an expanded expander.</kelo-expander>
  </kelo-group_box>
  <p></p>
  <kelo-splitter class="caja" min-panel1="3rem" min-panel2="3rem">
    <div slot="panel1" class="panel">Panel 1</div>
    <div slot="panel2" class="panel">Panel 2</div>
  </kelo-splitter>
  <p></p>
  <kelo-book class="caja">
    <kelo-book_page name="General"><div class="panel">First page</div></kelo-book_page>
    <kelo-book_page name="Details" .icon=${search}><div class="panel">Second page</div></kelo-book_page>
    <kelo-book_page name="More"><div class="panel">Third page</div></kelo-book_page>
  </kelo-book>
</section>`;

/** Badges at every position around the element (the gallery's button to look at them). */
function insignias(elemento: Element) {
  Object.values(KeloPosition).forEach((posicion, n) => KeloResult.show(n % 2 === 0, elemento, posicion));
}

const dialogos = html`<section>
  <h2>Dialogs and result badges</h2>
  ${fila(
    'dialogs',
    html`<kelo-button @click=${() => KeloTextBox.show('Name', 'Type the new name', '', 'Ana', 20)}
      >Text…</kelo-button
    >`,
    html`<kelo-button @click=${() => KeloTextBox.showMultiline('Notes', 'Write the notes', '', 'One\nTwo')}
      >Lines…</kelo-button
    >`,
    html`<kelo-button
      @click=${() => KeloNumberPanel.show('Hours', 'How many hours?', '', 7.5, undefined, 0, 0, 24, 0.25)}
      >Number…</kelo-button
    >`,
    html`<kelo-button
      @click=${() =>
        KeloPreferencesPanel.showOnWindow(
          [
            { language: 'EN', name: 'English' },
            { language: 'ES', name: 'Español' },
          ],
          () => undefined,
        )}
      >Preferences…</kelo-button
    >`,
  )}
  ${fila('badges', html`<kelo-button @click=${(e: Event) => insignias(e.currentTarget as Element)}>Show badges</kelo-button>`)}
</section>`;

render(
  html`${estilo}
    <div class="galeria">
      ${textos}${numeros}${fechas}${selects}${conmutadores}${botones}${contenedores}${dialogos}${galeriaListas}
    </div>
    <div id="banco"></div>`,
  document.body,
);

/** Opens the drop-down of the gallery's select with a value, for looking at it. */
async function abrirSelect() {
  const select = document.querySelectorAll('kelo-select')[1] as KeloSelect;
  await select.openContext();
  return select;
}

Object.assign(window, {
  prueba: {
    ...pruebaListas,
    crear,
    escuchar,
    abrirSelect,
    ciudades,
    KeloContextMenuItem,
    KeloDateBox,
    KeloList,
    KeloPosition,
    KeloResult,
    KeloSelectContext,
  },
  listo: true,
});
