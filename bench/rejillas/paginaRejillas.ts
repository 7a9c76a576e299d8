// The flex grid measurements, bundled from the sources and run alike in Chromium and in the program's web
// view: a grid of 10,000 rows of mixed fields (text, number, select, switch, check, date, rich text and a
// label of one to four lines) drawn from nothing, and scrolled from the top to the bottom one step a frame.
// Also the totals of a tree grid of 5,000 rows recomputed after a row move.
// Times in milliseconds, after one round that is not timed (the engine compiles the code on its first runs).
import { KeloFlexgrid } from '../../web/kelo/flexgrid/KeloFlexgrid';
import {
  KeloFlexgridFieldType as T,
  type KeloFlexgridColumn,
} from '../../web/kelo/flexgrid/KeloFlexgridTypes';
import { KeloI18n } from '../../web/kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../../web/kelo/i18n/keloMessagesEs';
import { KeloTheme } from '../../web/kelo/theme/KeloTheme';
import { KeloTreeItem } from '../../web/kelo/tree/KeloTreeItem';
import { moveIn, moveOut } from '../../web/kelo/treegrid/keloTreegridMoves';
import { accumulate } from '../../web/kelo/treegrid/keloTreegridSums';
import { KeloFormat } from '../../web/kelo/util/KeloFormat';

const CENTROS = ['Barcelona', 'Bilbao', 'Madrid', 'Málaga', 'Sevilla', 'Valencia', 'Zaragoza'].map(
  (name, value) => ({
    value,
    name,
  }),
);

const COLUMNAS: KeloFlexgridColumn[] = [
  {
    id: 'tarea',
    label: 'Tarea',
    tree: true,
    width: '2*',
    fields: [
      { type: T.TEXT, field: 'nombre' },
      { type: T.LABEL, field: 'detalle' },
    ],
  },
  {
    id: 'datos',
    label: 'Datos',
    width: '18rem',
    fields: [
      { type: T.DECIMAL, field: 'horas', width: '6rem' },
      { type: T.SELECT, field: 'centro', items: CENTROS, sameLine: true },
      { type: T.SWITCH, field: 'activa' },
      { type: T.CHECK, field: 'revisada', sameLine: true },
      { type: T.DATE, field: 'fecha', sameLine: true },
    ],
  },
  { id: 'nota', label: 'Nota', width: '1*', fields: [{ type: T.RICHTEXT, field: 'nota' }] },
];

const registro = (n: number) => ({
  nombre: `Tarea ${n}`,
  detalle: Array.from({ length: 1 + (n % 4) }, (_, i) => `Paso ${i + 1} de la tarea ${n}`).join('\n'),
  horas: ((n * 37) % 400) / 4,
  centro: n % 7,
  activa: n % 3 !== 0,
  revisada: n % 5 === 0,
  fecha: new Date(2026, n % 12, 1 + (n % 28)),
  nota: n % 2 ? `<p>Nota <strong>${n}</strong> con <em>formato</em></p>` : '',
});

const cuadro = () => new Promise<number>((hecho) => requestAnimationFrame(hecho));

export function iniciar(): void {
  KeloI18n.loadTranslation({ language: 'ES', messages: keloMessagesEs }, true);
  KeloFormat.setFormat({
    locale: 'es-ES',
    decimalsSeparator: ',',
    thousandsSeparator: '.',
    dateFormat: 'dd/MM/yyyy',
  });
  KeloTheme.initDefaultThemes();
  KeloTheme.applyTheme('DEFAULT');
  document.documentElement.style.fontSize = '13px';
  Object.assign(document.body.style, { margin: '0', fontFamily: 'var(--kelo-font-family)' });
}

async function nueva(filas: number): Promise<{ grid: KeloFlexgrid; tiempo: number }> {
  const registros = Array.from({ length: filas }, (_, n) => registro(n));
  const inicio = performance.now();
  const grid = new KeloFlexgrid();
  Object.assign(grid.style, { display: 'flex', width: '1100px', height: '700px' });
  document.body.replaceChildren(grid);
  grid.setColumns(COLUMNAS);
  grid.setData(registros);
  await grid.updateComplete;
  grid.getBoundingClientRect();
  const tiempo = performance.now() - inicio;
  return { grid, tiempo };
}

/** The first render of the grid, until laid out, each from an empty page. */
export async function dibujo(filas = 10_000, vueltas = 5) {
  await nueva(filas);
  const tiempos: number[] = [];
  for (let v = 0; v < vueltas; v++) {
    document.body.replaceChildren();
    await cuadro();
    tiempos.push((await nueva(filas)).tiempo);
  }
  return tiempos;
}

/**
 * The grid scrolled from the top to the bottom in equal steps, one a frame: each step's work (the
 * scroll, the rows drawn again and laid out) and the most row elements in the document.
 */
export async function desplazamiento(filas = 10_000, pasos = 60) {
  const { grid } = await nueva(filas);
  const scroller = grid.renderRoot.querySelector<HTMLElement>('.scroller')!;
  const recorrer = async (n: number, medir: boolean) => {
    const trabajo: number[] = [];
    let masFilas = 0;
    for (let paso = 1; paso <= n; paso++) {
      const inicio = performance.now();
      scroller.scrollTop = ((scroller.scrollHeight - scroller.clientHeight) * paso) / n;
      scroller.dispatchEvent(new Event('scroll'));
      await grid.updateComplete;
      grid.renderRoot.querySelector('.row:last-of-type')?.getBoundingClientRect();
      if (medir) trabajo.push(performance.now() - inicio);
      masFilas = Math.max(masFilas, grid.renderRoot.querySelectorAll('.row').length);
      await cuadro();
    }
    return { trabajo, masFilas };
  };
  await recorrer(10, false);
  scroller.scrollTop = 0;
  await cuadro();
  return recorrer(pasos, true);
}

/** A tree of 50 groups of 10 sub-groups of 9 rows (5,050 rows) with two accumulated numbers. */
function arbol(): { root: KeloTreeItem; hojas: KeloTreeItem[] } {
  const root = new KeloTreeItem('root');
  const hojas: KeloTreeItem[] = [];
  const hijo = (padre: KeloTreeItem, n: number) => {
    const item = new KeloTreeItem(`f${n}`);
    item.tag = { horas: ((n * 37) % 400) / 4, coste: ((n * 53) % 1000) / 10 };
    item.parentItem = padre;
    padre.childItems = [...(padre.childItems ?? []), item];
    padre.expandable = padre.expanded = true;
    return item;
  };
  let n = 0;
  for (let g = 0; g < 50; g++) {
    const grupo = hijo(root, n++);
    for (let s = 0; s < 10; s++) {
      const sub = hijo(grupo, n++);
      for (let h = 0; h < 9; h++) hojas.push(hijo(sub, n++));
    }
  }
  return { root, hojas };
}

/** A row moved into its previous sibling and out again, the totals recomputed after each move. */
export function totales(vueltas = 50) {
  const { root, hojas } = arbol();
  const campos = ['horas', 'coste'];
  accumulate(root, campos);
  const tiempos: number[] = [];
  for (let v = 0; v < vueltas; v++) {
    const hoja = hojas[(v * 97) % hojas.length];
    const inicio = performance.now();
    const movida = moveIn(hoja, true) ?? moveOut(hoja, true);
    accumulate(root, campos);
    tiempos.push(performance.now() - inicio);
    if (movida) moveOut(hoja, true);
  }
  return tiempos;
}
