// The gallery of the framework's calendars, charts, chat widget and icon sets, for the component tests and
// for looking at them. The query sets the theme ("tema"), the root text size ("letra"), the language
// ("idioma", any of the nine, loaded as the application loads it), the locale whose formats apply
// ("locale", e.g. en_US: Sunday first, month before day), the section shown alone ("seccion") and today
// ("hoy", 2025-06-18 unless given); "iconos" and "tamano" show only some icons, larger. Tests create fresh controls in the bench (`window.prueba.crear`).
import { Chart } from 'chart.js';
import { html, render, type TemplateResult } from 'lit';
import { ref } from 'lit/directives/ref.js';
import '../../../web/kelo/calendar/KeloCalendar';
import { KeloCalendarSelectionMode } from '../../../web/kelo/calendar/KeloCalendarTypes';
import '../../../web/kelo/calendar/KeloDatePicker';
import { KeloDateBox } from '../../../web/kelo/calendar/KeloDateBox';
import '../../../web/kelo/calendar/KeloInteractiveCalendar';
import '../../../web/kelo/chart/KeloGraphic';
import '../../../web/kelo/chat/KeloChatWidget';
import { KELO_CSS_ICON_NAMES } from '../../../web/kelo/icon/keloCssIcons';
import { keloGlyphIcons } from '../../../web/kelo/icon/keloGlyphIcons';
import '../../../web/kelo/icon/KeloIcon';
import { keloIcons } from '../../../web/kelo/icon/keloIcons';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { KeloDate } from '../../../web/kelo/util/KeloDate';
import { KeloFormat, KeloWeekDay } from '../../../web/kelo/util/KeloFormat';
import { IconosApp } from '../../../web/recursos/iconos/IconosApp';
import { IconosEntidades } from '../../../web/recursos/iconos/IconosEntidades';
import { IconosRoles } from '../../../web/recursos/iconos/IconosRoles';
import { setQuorviaLanguage } from '../../../web/server/preferencias/idiomas';
import { getLocaleFormat } from '../../../web/server/preferencias/locales';
import { registrarTemasQuorvia } from '../../../web/server/preferencias/temas/temasQuorvia';
import { crear, escuchar } from './banco';

const consulta = new URLSearchParams(location.search);
const idioma = consulta.get('idioma') ?? 'en';
KeloClock.set(KeloDate.fromString(consulta.get('hoy') ?? '2025-06-18')!.getTime() + 10 * 3_600_000);
KeloFormat.setFormat(getLocaleFormat(consulta.get('locale') ?? idioma));
await setQuorviaLanguage(idioma);
KeloTheme.initDefaultThemes();
registrarTemasQuorvia();
KeloTheme.applyTheme(consulta.get('tema') ?? 'DEFAULT');
document.documentElement.style.fontSize = consulta.get('letra') ?? '13px';
document.documentElement.lang = idioma;

const dia = (texto: string) => KeloDate.fromString(texto)!;

const estilo = html`<style>
  .galeria {
    display: flex;
    flex-wrap: wrap;
    gap: 1rem;
    align-items: flex-start;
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
  h3 {
    margin: 0.25rem 0;
    font-size: 0.85rem;
    font-weight: 400;
    color: var(--kelo-textSecondary);
  }
  .fila {
    display: flex;
    flex-wrap: wrap;
    gap: 0.75rem;
    align-items: flex-start;
  }
  .iconos {
    display: grid;
    grid-template-columns: repeat(auto-fill, minmax(7.5rem, 1fr));
    gap: 0.25rem 0.5rem;
    max-width: 80rem;
  }
  .icono {
    display: flex;
    align-items: center;
    gap: 0.375rem;
    font-size: 0.8rem;
    min-width: 0;
    overflow: hidden;
    white-space: nowrap;
    text-overflow: ellipsis;
  }
  .icono > svg,
  .icono > kelo-icon {
    flex: none;
    width: var(--tamanoIcono, 1.5rem);
    height: var(--tamanoIcono, 1.5rem);
  }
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

const conMarcas = (calendario: Element | undefined) => {
  const c = calendario as HTMLElementTagNameMap['kelo-calendar'] | undefined;
  if (!c || c.dataset.lleno) return;
  c.dataset.lleno = 'si';
  c.addCustomDate(dia('2025-06-09'), 'Trade fair', '#c2410c', dia('2025-06-11'), '#ffedd5');
  c.addCustomDate(dia('2025-06-24'), 'Holiday', '#b91c1c');
  c.setDisabledDates([dia('2025-06-02'), dia('2025-06-03')]);
};

const calendarios = html`<section>
  <h2>Calendars</h2>
  <div class="fila">
    <div>
      <h3>single</h3>
      <kelo-calendar .selectedDates=${[dia('2025-06-18')]}></kelo-calendar>
    </div>
    <div>
      <h3>range</h3>
      <kelo-calendar
        selecctionmode=${KeloCalendarSelectionMode.RANGE}
        .selectedDates=${[dia('2025-06-20'), dia('2025-06-10')]}
      ></kelo-calendar>
    </div>
    <div>
      <h3>multiple, marks and disabled days</h3>
      <kelo-calendar
        selecctionmode=${KeloCalendarSelectionMode.MULTIPLE}
        .selectedDates=${[dia('2025-06-05'), dia('2025-06-12'), dia('2025-06-26')]}
        ${ref(conMarcas)}
      ></kelo-calendar>
    </div>
    <div>
      <h3>bounded</h3>
      <kelo-calendar displaydatestart="2025-06-10" displaydateend="2025-06-25"></kelo-calendar>
    </div>
    <div>
      <h3>months</h3>
      <kelo-calendar .view=${1} displaydatestart="2025-03-15"></kelo-calendar>
    </div>
    <div>
      <h3>years</h3>
      <kelo-calendar .view=${2}></kelo-calendar>
    </div>
  </div>
</section>`;

const interactivo = html`<section>
  <h2>Interactive calendar</h2>
  <kelo-interactive_calendar
    .year=${2025}
    .firstmonth=${5}
    .lastmonth=${8}
    .columns=${4}
    .selectedDays=${[dia('2025-06-16'), dia('2025-06-17'), dia('2025-06-18')]}
    .infoDays=${[
      { date: dia('2025-05-01'), color: '#fee2e2', textColor: '#b91c1c', bold: true, tooltip: 'Labour Day' },
      { date: dia('2025-08-15'), color: '#fee2e2', textColor: '#b91c1c', bold: true, tooltip: 'Assumption' },
      { date: dia('2025-07-07'), color: '#dcfce7', tooltip: 'Requested' },
    ]}
  ></kelo-interactive_calendar>
</section>`;

const series = [
  {
    name: 'Hours',
    color: '#3b82f6',
    data: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'].map((label, n) => ({ label, value: [8, 7.5, 8, 6, 4][n] })),
  },
  {
    name: 'Planned',
    color: '#f59e0b',
    data: ['Mon', 'Tue', 'Wed', 'Thu', 'Fri'].map((label) => ({ label, value: 8 })),
  },
];

const graficos = html`<section>
  <h2>Charts</h2>
  <div class="fila">
    <kelo-graphic .datasets=${series} graphicsTitle="Hours this week"></kelo-graphic>
    <kelo-graphic .datasets=${series.slice(0, 1)} horizontal graphicsTitle="Horizontal"></kelo-graphic>
    <kelo-graphic .datasets=${[]} graphicsTitle="No data yet"></kelo-graphic>
  </div>
</section>`;

const fechas = html`<section>
  <h2>Date boxes</h2>
  <div class="fila">
    <kelo-date_picker value="2025-06-18"></kelo-date_picker>
    <kelo-date_picker placeholder=${KeloFormat.getDateFormat()}></kelo-date_picker>
    <kelo-date_picker value="2025-06-18" readonly></kelo-date_picker>
  </div>
</section>`;

/** Only the icons named in the query's "iconos" (comma-separated) when given, at its "tamano" (a CSS size). */
const filtro = consulta.get('iconos')?.split(',');
document.documentElement.style.setProperty('--tamanoIcono', consulta.get('tamano') ?? '1.5rem');

function rejilla(iconos: Record<string, unknown>) {
  return html`<div class="iconos">
    ${Object.entries(iconos)
      .filter(([nombre]) => !filtro || filtro.includes(nombre))
      .map(
        ([nombre, icono]) => html`<span class="icono" title=${nombre}>${icono}<span>${nombre}</span></span>`,
      )}
  </div>`;
}

const iconos = html`<section>
  <h2>Icons (${Object.keys(keloIcons).length})</h2>
  ${rejilla(keloIcons)}
  <h2>Glyphs (${Object.keys(keloGlyphIcons).length})</h2>
  ${rejilla(keloGlyphIcons)}
  <h2>CSS icons (${KELO_CSS_ICON_NAMES.length})</h2>
  ${rejilla(Object.fromEntries(KELO_CSS_ICON_NAMES.map((nombre) => [nombre, html`<kelo-icon src=${nombre}></kelo-icon>`])))}
  <h2>Application</h2>
  ${rejilla(IconosApp)}
  <h2>Roles</h2>
  ${rejilla(IconosRoles)}
  <h2>Entities</h2>
  ${rejilla(IconosEntidades)}
</section>`;

const chat = html`<kelo-chat_widget>
  <p style="padding: 0 1rem">Ask me anything about your hours.</p>
</kelo-chat_widget>`;

const secciones: Record<string, TemplateResult> = {
  calendarios,
  interactivo,
  fechas,
  graficos,
  iconos,
  chat,
};
const solo = consulta.get('seccion');
render(
  html`${estilo}
    <div class="galeria">${solo ? secciones[solo] : Object.values(secciones)}</div>
    <div id="banco"></div>`,
  document.body,
);

Object.assign(window, {
  prueba: { crear, escuchar, dia, KeloDateBox, KeloFormat, KeloWeekDay, Chart },
  listo: true,
});
