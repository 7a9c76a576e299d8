// The lists, data views, data grids and trees of the controls' gallery (controles.ts), each in its states,
// and the helpers their component tests use: made-up people and a lazy calendar tree to fill them, and an
// event recorder whose details are fit for JSON (a record by its id, a tree item by its name).
import { html } from 'lit';
import { ref } from 'lit/directives/ref.js';
import '../../../web/kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../../web/kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../../web/kelo/dataview/KeloDataviewColumn';
import '../../../web/kelo/grid/KeloDatagrid';
import type { KeloDatagrid } from '../../../web/kelo/grid/KeloDatagrid';
import { KeloDatagridColumn } from '../../../web/kelo/grid/KeloDatagridColumn';
import { KeloColumnType } from '../../../web/kelo/grid/KeloColumnType';
import '../../../web/kelo/list/KeloList';
import type { KeloList } from '../../../web/kelo/list/KeloList';
import { KeloModifierEvent } from '../../../web/kelo/list/KeloModifierEvent';
import '../../../web/kelo/tree/KeloTree';
import type { KeloTree } from '../../../web/kelo/tree/KeloTree';
import { KeloTreeItem } from '../../../web/kelo/tree/KeloTreeItem';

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
      width: '5.5rem',
      sortable: true,
      render: (p) => html`<b>${p.nombre.split(' ').map((parte) => parte[0])}</b>`,
    }),
  ];
}

/** The columns of a data grid of people, one of each type; a row is [code, name, centre, since, hours, days, active]. */
function columnasRejilla() {
  const T = KeloColumnType;
  const centros = CENTROS.map((text, value) => ({ text, value }));
  return [
    new KeloDatagridColumn('codigo', T.LABEL, 'Code', 0, true, { width: '5.5rem' }),
    new KeloDatagridColumn('nombre', T.TEXT, 'Name', 1, true, {
      width: '2*',
      maxlength: 40,
      placeholder: 'Name',
    }),
    new KeloDatagridColumn('centro', T.SELECT, 'Centre', 2, true, { width: '1*', items: centros }),
    new KeloDatagridColumn('alta', T.DATE, 'Since', 3, true, {
      width: '8.5rem',
      isValidValue: (fila) => !!fila.rowData[3],
    }),
    new KeloDatagridColumn('horas', T.DECIMAL, 'Hours', 4, true, {
      width: '7rem',
      action: { tooltip: 'Reset', onClick: (fila) => (fila.rowData[4] = 0) },
    }),
    new KeloDatagridColumn('dias', T.INTEGER, 'Days', 5, true, {
      width: '4.5rem',
      min: 0,
      max: 31,
      blanckOn: 0,
    }),
    new KeloDatagridColumn('activo', T.BOOL, 'Active', 6, true, { width: '4.5rem' }),
    new KeloDatagridColumn('estado', T.CUSTOM, 'State', 6, false, { width: '5rem' }, (fila) =>
      fila.rowData[6] ? html`<b>On</b>` : html`<i>Off</i>`,
    ),
  ];
}

/** The people as the grid's value lists. */
const filasRejilla = (cuantas: number) =>
  personas(cuantas).map((p) => [
    p.codigo,
    p.nombre,
    (p.id * 3) % CENTROS.length,
    p.alta,
    p.horas,
    p.dias,
    p.activo,
  ]);

/** The five days of a month of the calendar tree. */
const diasDe = (mes: KeloTreeItem) =>
  Array.from({ length: 5 }, (_, d) => new KeloTreeItem(`${mes.name} ${d + 1}`));

/** A tree of years and months; unless told not to, a month loads its days when first expanded. */
function arbolCalendario(arbol: KeloTree, responder = true) {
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
  if (responder)
    arbol.addEventListener('kelo-loadTreeItems', (evento) => {
      const mes = (evento as CustomEvent<KeloTreeItem>).detail;
      arbol.loadItems(diasDe(mes), mes);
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
  .listas {
    grid-column: span 2;
  }
  .listas h3 {
    margin: 0.5rem 0 0.25rem;
    font-size: 0.9rem;
    font-weight: normal;
    color: var(--kelo-textSecondary);
  }
  .dos {
    display: grid;
    grid-template-columns: repeat(auto-fit, minmax(12rem, 1fr));
    gap: 0.5rem;
  }
  .listas kelo-list,
  .listas kelo-tree {
    height: 9rem;
  }
  .listas kelo-dataview {
    height: 12rem;
  }
  .listas kelo-datagrid {
    height: 14rem;
  }
</style>`;

const listas = html`<section class="listas">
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

const vistas = html`<section class="listas">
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

const rejillas = html`<section class="listas">
  <h2>Data grids</h2>
  <h3>edit mode with the template row, sorted by name</h3>
  <kelo-datagrid
    ${ref(
      una((e) => {
        const rejilla = e as KeloDatagrid;
        rejilla.init(columnasRejilla(), true, ['', '', null, null, 0, 0, false]);
        rejilla.showData(filasRejilla(6));
        rejilla.sort({ name: 'nombre', ascending: true });
      }),
    )}
  ></kelo-datagrid>
  <h3>disabled, paged by 3, with the new-row button</h3>
  <kelo-datagrid
    class="grid-horarios"
    ${ref(
      una((e) => {
        const rejilla = e as KeloDatagrid;
        rejilla.init(columnasRejilla().slice(0, 5), true, ['', '', null, null, 0], true);
        rejilla.showData(filasRejilla(8));
        rejilla.setPaging(true, 3);
        rejilla.disabled = true;
      }),
    )}
  ></kelo-datagrid>
</section>`;

const arboles = html`<section class="listas">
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

/** The gallery's sections of lists, data views, grids and trees. */
export const galeriaListas = html`${estilo}${listas}${vistas}${rejillas}${arboles}`;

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

/**
 * Records the control's events of those types in `control.eventos` (where the tests' `eventos` reads them):
 * the type, the detail summed up and, for clicks and keys, the Ctrl and Shift keys held.
 */
function registrar(control: HTMLElement, ...tipos: string[]) {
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
}

/** What the tests of lists, grids and trees use in the page. */
export const pruebaListas = {
  registrar,
  personas,
  columnasPersonas,
  columnasRejilla,
  filasRejilla,
  arbolCalendario,
  diasDe,
  html,
  KeloDataviewColumn,
  KeloDatagridColumn,
  KeloColumnType,
  KeloTreeItem,
};
