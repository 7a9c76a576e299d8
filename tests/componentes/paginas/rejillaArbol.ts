// Tree grids for the component tests (window.prueba): a grid of rows given as nested lists, the rows as
// drawn (name, outline number, hours and the row's classes), and the grid's events as they came.
import { KeloColumnType } from '../../../web/kelo/grid/KeloColumnType';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloTreeItem } from '../../../web/kelo/tree/KeloTreeItem';
import { KeloTreegrid } from '../../../web/kelo/treegrid/KeloTreegrid';
import { KeloTreegridColumn } from '../../../web/kelo/treegrid/KeloTreegridColumn';
import { KeloAlign } from '../../../web/kelo/util/KeloAlign';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';

const consulta = new URLSearchParams(location.search);
KeloTheme.initDefaultThemes();
KeloTheme.applyTheme(consulta.get('tema') ?? 'DEFAULT');
document.documentElement.style.fontSize = consulta.get('letra') ?? '';
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);
KeloFormat.setFormat({
  locale: 'en-GB',
  decimalsSeparator: '.',
  thousandsSeparator: ',',
  dateFormat: 'dd/MM/yyyy',
});

/** A row: its name, its hours (none for a total) and its children. */
type Fila = [string, number?, Fila[]?];

function item([nombre, horas, hijos]: Fila): KeloTreeItem {
  const fila = new KeloTreeItem(nombre, undefined, !!hijos);
  fila.tag = { nombre, horas, hecho: false };
  if (hijos) fila.childItems = hijos.map(item);
  return fila;
}

const columnas = () => [
  new KeloTreegridColumn({ label: '#', treeIndex: true, width: '4rem' }),
  new KeloTreegridColumn({ label: 'Name', field: 'nombre', sortable: true, columnType: KeloColumnType.TEXT }),
  new KeloTreegridColumn({
    label: 'Hours',
    field: 'horas',
    sortable: true,
    width: '7rem',
    textAlign: KeloAlign.RIGHT,
    columnType: KeloColumnType.DECIMAL,
    isAccumulated: true,
    editable: true,
    numberOptions: { step: 0.01, fixedDecimals: true },
  }),
];

let eventos: { tipo: string; fila?: string; padre?: string; antes?: string }[] = [];
const nombre = (i?: KeloTreeItem) => (i?.tag as { nombre?: string } | undefined)?.nombre;

/** A fresh grid of the rows, the name column carrying the tree gutter; answers once drawn. */
async function crear(filas: Fila[], propiedades: Partial<KeloTreegrid> = {}) {
  document.getElementById('rejilla')?.remove();
  const rejilla = new KeloTreegrid(columnas(), 1);
  rejilla.id = 'rejilla';
  rejilla.treeColumnPosition = 1;
  Object.assign(rejilla, propiedades);
  Object.assign(rejilla.style, { position: 'fixed', left: '0', top: '0', width: '600px', height: '400px' });
  eventos = [];
  for (const tipo of ['kelo-change', 'kelo-rowMove', 'kelo-click', 'kelo-contextmenu'])
    rejilla.addEventListener(tipo, (e) => {
      const d = (e as CustomEvent).detail;
      eventos.push({
        tipo,
        fila: nombre(d?.item),
        padre: d?.parent ? (nombre(d.parent) ?? 'root') : undefined,
        antes: d?.previousParent ? (nombre(d.previousParent) ?? 'root') : undefined,
      });
    });
  document.body.append(rejilla);
  rejilla.loadItems(filas.map(item));
  await rejilla.updateComplete;
  return rejilla;
}

const rejilla = () => document.getElementById('rejilla') as KeloTreegrid;
const lista = () => rejilla().shadowRoot!.querySelector('kelo-tree')!.shadowRoot!.querySelector('kelo-list')!;

/** The drawn rows top to bottom: "number name hours" and the row's classes. */
async function dibujadas() {
  await rejilla().updateComplete;
  const filas = [...lista().shadowRoot!.querySelectorAll<HTMLElement>('.row')].sort(
    (a, b) => a.offsetTop - b.offsetTop,
  );
  return filas.map((f) => {
    const fila = f.querySelector<HTMLElement>('.grid-row')!;
    const celdas = [...fila.querySelectorAll<HTMLElement>('.cell')].map((c) => {
      const numero = c.querySelector<HTMLElement & { value: number }>('kelo-input_number');
      return numero ? `[${numero.value}]` : c.innerText.trim();
    });
    return { texto: celdas.join(' '), clases: [...fila.classList].filter((c) => c !== 'grid-row').join(' ') };
  });
}

/** The grid's row of that name. */
function fila(nombreBuscado: string): KeloTreeItem {
  const buscar = (items: KeloTreeItem[]): KeloTreeItem | undefined => {
    for (const i of items) {
      if (nombre(i) === nombreBuscado) return i;
      const abajo = buscar(i.childItems ?? []);
      if (abajo) return abajo;
    }
    return undefined;
  };
  return buscar(rejilla().getTreeItems())!;
}

Object.assign(window, {
  prueba: {
    crear,
    dibujadas,
    fila,
    item,
    eventos: () => eventos.splice(0),
    rejilla,
    lista,
    KeloTreeItem,
  },
});
document.body.dataset.listo = 'si';
