// The gallery of the framework's lists, data views, data grids and trees, for the component tests and for
// looking at them: each control in its states. The query sets the theme ("tema"), the root text size
// ("letra", e.g. 24px) and the language ("idioma": en or es). Tests create fresh controls in the bench
// (`window.prueba.crear`) and record their events (`window.prueba.escuchar`).
import { html, render } from 'lit';
import { ref } from 'lit/directives/ref.js';
import '../../../web/kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../../web/kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../../web/kelo/dataview/KeloDataviewColumn';
import { KeloColumnType } from '../../../web/kelo/grid/KeloColumnType';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import '../../../web/kelo/list/KeloList';
import type { KeloList } from '../../../web/kelo/list/KeloList';
import { KeloModifierEvent } from '../../../web/kelo/list/KeloModifierEvent';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import '../../../web/kelo/tree/KeloTree';
import type { KeloTree } from '../../../web/kelo/tree/KeloTree';
import { KeloTreeItem } from '../../../web/kelo/tree/KeloTreeItem';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';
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

const NOMBRES = ['Ana', 'Bruno', 'Carmen', 'David', 'Elena', 'Félix', 'Gloria', 'Hugo', 'Inés', 'Jorge'];
const APELLIDOS = ['García', 'López', 'Martínez', 'Sánchez', 'Pérez', 'Gómez', 'Ruiz', 'Díaz', 'Álvarez'];
const CENTROS = ['Barcelona', 'Bilbao', 'Madrid', 'Málaga', 'Sevilla', 'Valencia', 'Zaragoza'];

/** A person of a made-up company, the same for the same number. */
function persona(n: number) {
  return {
    id: n + 1,
    nombre: `${NOMBRES[n % NOMBRES.length]} ${APELLIDOS[(n * 7) % APELLIDOS.length]}`,
    centro: CENTROS[(n * 3) % CENTROS.length],
    alta: new Date(2015 + (n % 10), (n * 5) % 12, 1 + ((n * 11) % 28)),
    horas: ((n * 37) % 400) / 4 - 20,
    dias: (n * 13) % 31,
    activo: n % 3 !== 0,
    codigo: `E-${String(10000 + ((n * 7919) % 90000))}`,
  };
}
const personas = (cuantas: number) => Array.from({ length: cuantas }, (_, n) => persona(n));

/** The columns of a data view of people: text, date, decimal, integer, boolean and a drawn one. */
function columnasPersonas() {
  return [
    new KeloDataviewColumn({ label: 'Code', field: 'codigo', width: '6rem', sortable: true }),
    new KeloDataviewColumn({ label: 'Name', field: 'nombre', width: '2*', minWidth: '8rem', sortable: true }),
    new KeloDataviewColumn({
      label: 'Centre',
      field: 'centro',
      width: '1*',
      minWidth: '6rem',
      sortable: true,
    }),
    new KeloDataviewColumn({
      label: 'Since',
      field: 'alta',
      width: '7rem',
      sortable: true,
      columnType: KeloColumnType.DATE,
    }),
    new KeloDataviewColumn({
      label: 'Hours',
      field: 'horas',
      width: '6rem',
      sortable: true,
      columnType: KeloColumnType.DECIMAL,
      numberOptions: { highlightNegatives: true, fixedDecimals: true, showThousandsSeparator: true },
    }),
    new KeloDataviewColumn({
      label: 'Days',
      field: 'dias',
      width: '4rem',
      columnType: KeloColumnType.INTEGER,
    }),
    new KeloDataviewColumn({
      label: 'Active',
      field: 'activo',
      width: '4.5rem',
      columnType: KeloColumnType.BOOL,
    }),
    new KeloDataviewColumn<ReturnType<typeof persona>>({
      label: 'Initials',
      width: '4.5rem',
      sortable: true,
      render: (p) => html`<b>${p.nombre.split(' ').map((parte) => parte[0])}</b>`,
    }),
  ];
}

/** A tree of years, months and days; months load their days when first expanded. */
function arbolCalendario(arbol: KeloTree) {
  const anios = [2024, 2025].map((anio) => {
    const item = new KeloTreeItem(String(anio), undefined, true);
    item.tag = { id: anio };
    item.childItems = ['January', 'February', 'March'].map((mes, m) => {
      const hijo = new KeloTreeItem(mes, undefined, true);
      hijo.tag = { id: anio * 100 + m + 1 };
      return hijo;
    });
    return item;
  });
  arbol.loadItems(anios);
  arbol.addEventListener('kelo-loadTreeItems', (evento) => {
    const mes = (evento as CustomEvent<KeloTreeItem>).detail;
    arbol.loadItems(
      Array.from({ length: 5 }, (_, d) => new KeloTreeItem(`${mes.name} ${d + 1}`)),
      mes,
    );
  });
  return arbol;
}

/** Fills a gallery element once, when it is first drawn. */
const una = (llenar: (elemento: HTMLElement) => void) => (elemento: Element | undefined) => {
  const e = elemento as HTMLElement | undefined;
  if (!e || e.dataset.lleno) return;
  e.dataset.lleno = 'si';
  llenar(e);
};

const conPersonas =
  (cuantas: number, ajustes: (lista: KeloList) => void = () => undefined) =>
  (lista: HTMLElement) => {
    const l = lista as KeloList;
    l.setItemRender((item) => {
      const p = item as ReturnType<typeof persona>;
      return html`<span>${p.nombre}</span><span class="centro">· ${p.centro}</span>`;
    });
    l.setItemsStyle('.centro { margin-left: 0.5rem; color: var(--kelo-textSecondary); }');
    l.setData(personas(cuantas));
    ajustes(l);
  };

const estilo = html`<style>
  .galeria {
    display: grid;
    grid-template-columns: repeat(auto-fill, minmax(30rem, 1fr));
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
  h3 {
    margin: 0.5rem 0 0.25rem;
    font-size: 0.9rem;
    font-weight: normal;
    color: var(--kelo-textSecondary);
  }
  .dos {
    display: grid;
    grid-template-columns: 1fr 1fr;
    gap: 0.5rem;
  }
  kelo-list,
  kelo-tree {
    height: 9rem;
  }
  kelo-dataview {
    height: 12rem;
  }
  /* The tests' bench lies over the gallery, at the top of the view, so its controls need no scrolling. */
  #banco {
    position: fixed;
    inset: 0 auto auto 0;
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
  #banco > * {
    width: 24rem;
    height: 15rem;
  }
</style>`;

const listas = html`<section>
  <h2>Lists</h2>
  <div class="dos">
    <div>
      <h3>single, the third selected</h3>
      <kelo-list ${ref(una(conPersonas(200, (l) => l.setSelectedValue(3, true))))}></kelo-list>
    </div>
    <div>
      <h3>extended, rows 2–5 and 7; 4 unselectable</h3>
      <kelo-list
        extended-selection-mode
        ${ref(
          una(
            conPersonas(200, (l) => {
              l.setUnselectables([4]);
              l.setSelectedValues([2, 3, 5, 7], true);
            }),
          ),
        )}
      ></kelo-list>
    </div>
    <div>
      <h3>disabled</h3>
      <kelo-list disabled ${ref(una(conPersonas(20, (l) => l.setSelectedValue(2, true))))}></kelo-list>
    </div>
    <div>
      <h3>embedded, as in a drop-down</h3>
      <kelo-list embedded ${ref(una(conPersonas(20, (l) => l.setSelectedValue(2, true))))}></kelo-list>
    </div>
  </div>
</section>`;

const vistas = html`<section>
  <h2>Data view</h2>
  <h3>sorted by date, two rows selected, negatives in red</h3>
  <kelo-dataview
    multiselect
    ${ref(
      una((e) => {
        const vista = e as KeloDataview;
        vista.setColumns(columnasPersonas());
        vista.setData(personas(500));
        vista.sort({ columIndex: 3, ascending: true });
        vista.setSelectedIndex(1);
        vista.setSelectedIndex(3, new MouseEvent('click', { ctrlKey: true }));
      }),
    )}
  ></kelo-dataview>
  <h3>disabled, no header</h3>
  <kelo-dataview
    disabled
    hide-heder
    style="height: 6rem"
    ${ref(
      una((e) => {
        const vista = e as KeloDataview;
        vista.setColumns(columnasPersonas().slice(0, 4));
        vista.setData(personas(10));
      }),
    )}
  ></kelo-dataview>
</section>`;

const arboles = html`<section>
  <h2>Trees</h2>
  <div class="dos">
    <div>
      <h3>lazy, 2024 open</h3>
      <kelo-tree
        ${ref(
          una((e) => {
            const arbol = arbolCalendario(e as KeloTree);
            arbol.setExpanded(arbol.getRoot().childItems![0], true);
            arbol.setSelected(arbol.getRoot().childItems![0].childItems![1]);
          }),
        )}
      ></kelo-tree>
    </div>
    <div>
      <h3>checkable, one month checked</h3>
      <kelo-tree
        checkable
        ${ref(
          una((e) => {
            const arbol = arbolCalendario(e as KeloTree);
            const anio = arbol.getRoot().childItems![0];
            arbol.setExpanded(anio, true);
            arbol.setChecked(anio.childItems![0], true, true);
          }),
        )}
      ></kelo-tree>
    </div>
  </div>
</section>`;

render(
  html`${estilo}
    <div class="galeria">${listas}${vistas}${arboles}</div>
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

/** A detail fit for JSON: a record by its id (a tree item by its name), an event by its type. */
function resumen(detalle: unknown): unknown {
  if (detalle instanceof KeloTreeItem) return detalle.name;
  if (detalle instanceof Event) return detalle.type;
  if (detalle instanceof Element) return detalle.localName;
  if (detalle && typeof detalle === 'object' && 'id' in detalle) return (detalle as { id: unknown }).id;
  if (detalle && typeof detalle === 'object' && 'item' in detalle)
    return { item: resumen((detalle as { item: unknown }).item) };
  return detalle ?? null;
}

/** Records the control's events of those types in `control.eventos`: the type, the detail and Ctrl/Shift. */
function escuchar(control: HTMLElement, ...tipos: string[]) {
  const eventos: { tipo: string; detalle: unknown; teclas?: string }[] = [];
  for (const tipo of tipos) {
    control.addEventListener(tipo, (evento) => {
      const registro: (typeof eventos)[number] = { tipo, detalle: resumen((evento as CustomEvent).detail) };
      if (evento instanceof KeloModifierEvent)
        registro.teclas = `${evento.ctrlKey ? 'ctrl' : ''}${evento.shiftKey ? 'shift' : ''}`;
      eventos.push(registro);
    });
  }
  Object.assign(control, { eventos });
  return eventos;
}

Object.assign(window, {
  prueba: {
    crear,
    escuchar,
    personas,
    columnasPersonas,
    arbolCalendario,
    html,
    KeloDataviewColumn,
    KeloColumnType,
    KeloTreeItem,
  },
  listo: true,
});
