// The measurements of the lists benchmark, bundled from the sources and run alike in Chromium and in the
// program's web view: a virtual list of 100,000 rows scrolled from top to bottom, a data view of 50,000
// rows sorted by a text and by a date column, a data grid of 2,000 rows drawn and edited, and a tree of
// 20,000 nodes expanded at once. Each answers its times in milliseconds (performance.now()), after one
// round that is not timed (the engine compiles the code on its first runs).
import { html } from 'lit';
import { KeloDataview } from '../../web/kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../web/kelo/dataview/KeloDataviewColumn';
import { KeloColumnType } from '../../web/kelo/grid/KeloColumnType';
import { KeloDatagrid } from '../../web/kelo/grid/KeloDatagrid';
import { KeloDatagridColumn } from '../../web/kelo/grid/KeloDatagridColumn';
import { KeloI18n } from '../../web/kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../../web/kelo/i18n/keloMessagesEs';
import { KeloList } from '../../web/kelo/list/KeloList';
import { KeloTheme } from '../../web/kelo/theme/KeloTheme';
import { KeloTree } from '../../web/kelo/tree/KeloTree';
import { KeloTreeItem } from '../../web/kelo/tree/KeloTreeItem';
import { KeloFormat } from '../../web/kelo/util/KeloFormat';

const NOMBRES = [
  'Ana',
  'Bruno',
  'Carmen',
  'David',
  'Elena',
  'Félix',
  'Gloria',
  'Hugo',
  'Inés',
  'Jorge',
  'Lucía',
  'Óscar',
];
const APELLIDOS = [
  'García',
  'López',
  'Martínez',
  'Sánchez',
  'Pérez',
  'Gómez',
  'Ruiz',
  'Díaz',
  'Álvarez',
  'Núñez',
  'Iglesias',
];
const CENTROS = ['Barcelona', 'Bilbao', 'Madrid', 'Málaga', 'Sevilla', 'Valencia', 'Zaragoza'];

const persona = (n: number) => ({
  id: n + 1,
  nombre: `${NOMBRES[n % 12]} ${APELLIDOS[(n * 7) % 11]} ${APELLIDOS[(n * 5 + 3) % 11]} ${n % 997}`,
  centro: CENTROS[(n * 3) % 7],
  alta: new Date(2000 + (n % 25), (n * 5) % 12, 1 + ((n * 11) % 28)),
  horas: ((n * 37) % 400) / 4 - 20,
  dias: (n * 13) % 31,
  activo: n % 3 !== 0,
  codigo: `E-${String(10000 + ((n * 7919) % 90000))}`,
});

/** A pseudo-random order, the same every run: sorting a sorted list would measure nothing. */
function barajar<T>(lista: T[]): T[] {
  let semilla = 7;
  for (let i = lista.length - 1; i > 0; i--) {
    semilla = (semilla * 16807) % 2147483647;
    const j = semilla % (i + 1);
    [lista[i], lista[j]] = [lista[j], lista[i]];
  }
  return lista;
}

const cuadro = () => new Promise<void>((hecho) => requestAnimationFrame(() => hecho()));
/** Forces the style and layout of what changed, so that a time counts them. */
const maquetar = (elemento: Element) => elemento.getBoundingClientRect().height;

function caja(elemento: HTMLElement, ancho: string, alto: string): HTMLElement {
  Object.assign(elemento.style, { display: 'flex', width: ancho, height: alto });
  document.body.replaceChildren(elemento);
  return elemento;
}

/** The framework as the application starts it: Spanish texts and formats, the default theme, 13 px. */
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

/**
 * The list scrolled from the top to the bottom in equal steps, one a frame: each step's work (the scroll,
 * the rows drawn again and laid out), the frames' intervals as the engine paced them, and the most row
 * elements in the document against the rows visible.
 */
export async function lista(filas = 100_000, pasos = 50) {
  const lista = caja(new KeloList(), '30rem', '600px') as KeloList;
  lista.setItemRender((p) => {
    const r = p as ReturnType<typeof persona>;
    return html`<span>${r.nombre}</span><span style="margin-left: 0.5rem">${r.centro}</span>`;
  });
  lista.setData(Array.from({ length: filas }, (_, n) => persona(n)));
  await lista.getUpdateComplete();
  // one pass first, untimed: the engine compiles the drawing code on its first runs
  for (let paso = 1; paso <= 10; paso++) {
    lista.setScroll(((lista.scrollHeight - lista.clientHeight) * paso) / 10);
    await lista.getUpdateComplete();
    await cuadro();
  }
  lista.setScroll(0);
  await lista.getUpdateComplete();
  await cuadro();
  const trabajo: number[] = [];
  const intervalos: number[] = [];
  let masFilas = 0;
  let anterior = await new Promise<number>((hecho) => requestAnimationFrame(hecho));
  for (let paso = 1; paso <= pasos; paso++) {
    const inicio = performance.now();
    lista.setScroll(((lista.scrollHeight - lista.clientHeight) * paso) / pasos);
    await lista.getUpdateComplete();
    maquetar(lista.renderRoot.querySelector('.row:last-child')!);
    trabajo.push(performance.now() - inicio);
    masFilas = Math.max(masFilas, lista.renderRoot.querySelectorAll('.row').length);
    const ahora = await new Promise<number>((hecho) => requestAnimationFrame(hecho));
    intervalos.push(ahora - anterior);
    anterior = ahora;
  }
  const visibles = Math.ceil(lista.clientHeight / lista.itemHeight) + 1;
  const final = lista.scrollTop + lista.clientHeight >= lista.scrollHeight - 1;
  return { trabajo, intervalos, masFilas, visibles, final };
}

/** The data view sorted by a text column and by a date column, each from a shuffled order. */
export async function vista(filas = 50_000, vueltas = 5) {
  const columnas = [
    new KeloDataviewColumn({ label: 'Código', field: 'codigo', width: '6rem', sortable: true }),
    new KeloDataviewColumn({ label: 'Nombre', field: 'nombre', width: '2*', sortable: true }),
    new KeloDataviewColumn({ label: 'Centro', field: 'centro', width: '1*', sortable: true }),
    new KeloDataviewColumn({
      label: 'Alta',
      field: 'alta',
      width: '7rem',
      sortable: true,
      columnType: KeloColumnType.DATE,
    }),
    new KeloDataviewColumn({
      label: 'Horas',
      field: 'horas',
      width: '6rem',
      columnType: KeloColumnType.DECIMAL,
    }),
    new KeloDataviewColumn({
      label: 'Días',
      field: 'dias',
      width: '4rem',
      columnType: KeloColumnType.INTEGER,
    }),
    new KeloDataviewColumn({
      label: 'Activo',
      field: 'activo',
      width: '4rem',
      columnType: KeloColumnType.BOOL,
    }),
    new KeloDataviewColumn({ label: 'Centro 2', field: 'centro', width: '1*' }),
  ];
  const registros = Array.from({ length: filas }, (_, n) => persona(n));
  const vista = caja(new KeloDataview(columnas, []), '60rem', '600px') as KeloDataview;
  await vista.updateComplete;
  const medir = async (columna: number) => {
    const tiempos: number[] = [];
    for (let vuelta = 0; vuelta <= vueltas; vuelta++) {
      vista.setData(barajar([...registros]));
      await vista.updateComplete;
      await cuadro();
      const inicio = performance.now();
      vista.sort({ columIndex: columna, ascending: vuelta % 2 === 0 });
      await vista.updateComplete;
      maquetar(vista.renderRoot.querySelector('.row:last-child')!);
      if (vuelta > 0) tiempos.push(performance.now() - inicio);
    }
    return tiempos;
  };
  return { texto: await medir(1), fecha: await medir(3) };
}

function columnasRejilla() {
  const T = KeloColumnType;
  const centros = CENTROS.map((text, value) => ({ text, value }));
  return [
    new KeloDatagridColumn('codigo', T.LABEL, 'Código', 0, true, { width: '6rem' }),
    new KeloDatagridColumn('nombre', T.TEXT, 'Nombre', 1, true, { width: '2*' }),
    new KeloDatagridColumn('centro', T.SELECT, 'Centro', 2, true, { width: '1*', items: centros }),
    new KeloDatagridColumn('alta', T.DATE, 'Alta', 3, true, { width: '8rem' }),
    new KeloDatagridColumn('horas', T.DECIMAL, 'Horas', 4, true, { width: '6rem' }),
    new KeloDatagridColumn('dias', T.INTEGER, 'Días', 5, true, { width: '4rem' }),
    new KeloDatagridColumn('activo', T.BOOL, 'Activo', 6, true, { width: '4rem' }),
    new KeloDatagridColumn('nota', T.TEXT, 'Nota', 7, false, { width: '1*' }),
  ];
}

/**
 * The data grid of 2,000 rows in edit mode drawn from nothing (until laid out), then text cells edited
 * one after the other: each time from the move to the next cell (which commits the typed text, tells the
 * owner and shows the text) until the next cell's box is drawn.
 */
export async function rejilla(filas = 2000, vueltas = 5, ediciones = 20) {
  const datos = () =>
    Array.from({ length: filas }, (_, n) => {
      const p = persona(n);
      return [p.codigo, p.nombre, (n * 3) % 7, p.alta, p.horas, p.dias, p.activo, ''];
    });
  const dibujo: number[] = [];
  let grid: KeloDatagrid | undefined;
  for (let vuelta = 0; vuelta <= vueltas; vuelta++) {
    const filasVuelta = datos();
    document.body.replaceChildren();
    await cuadro();
    const inicio = performance.now();
    grid = new KeloDatagrid(columnasRejilla(), true, ['', '', null, null, 0, 0, false, '']);
    caja(grid, '70rem', '600px');
    grid.showData(filasVuelta);
    await grid.updateComplete;
    maquetar(grid.renderRoot.querySelector('.row:last-child')!);
    if (vuelta > 0) dibujo.push(performance.now() - inicio);
  }
  const edicion: number[] = [];
  let avisos = 0;
  grid!.addEventListener('kelo-valueChanged', () => avisos++);
  for (let n = 0; n <= ediciones; n++) {
    const fila = 1 + n * 7;
    grid!.setFocus(fila, 2);
    await cuadro();
    const texto = grid!.renderRoot.querySelector<
      HTMLElement & { value: string; updateComplete: Promise<unknown> }
    >('.row kelo-input_text')!;
    await texto.updateComplete;
    texto.value = `Nombre ${n}`;
    const inicio = performance.now();
    grid!.setFocus(fila, 3);
    const siguiente = grid!.renderRoot.querySelector<HTMLElement & { updateComplete: Promise<unknown> }>(
      '.row kelo-select',
    );
    await siguiente?.updateComplete;
    maquetar(siguiente ?? grid!);
    if (n > 0) edicion.push(performance.now() - inicio);
    await cuadro();
  }
  return { dibujo, edicion, avisos, filas: grid!.renderRoot.querySelectorAll('.row').length };
}

/** A tree of 200 nodes of 99 leaves each (20,000 nodes) expanded at once, each time from all collapsed. */
export async function arbol(vueltas = 5) {
  const arbol = caja(new KeloTree(), '30rem', '600px') as KeloTree;
  arbol.loadItems(
    Array.from({ length: 200 }, (_, r) => {
      const nodo = new KeloTreeItem(`Centro ${r}`, undefined, true);
      nodo.childItems = Array.from({ length: 99 }, (_, h) => new KeloTreeItem(`Proyecto ${r}.${h}`));
      return nodo;
    }),
  );
  await arbol.updateComplete;
  const tiempos: number[] = [];
  let visibles = 0;
  for (let vuelta = 0; vuelta <= vueltas; vuelta++) {
    arbol.setExpanderCascade(arbol.getRoot(), false, -1);
    await arbol.updateComplete;
    await cuadro();
    const inicio = performance.now();
    arbol.expandAll();
    await arbol.updateComplete;
    maquetar(arbol.listElement().renderRoot.querySelector('.row:last-child')!);
    if (vuelta > 0) tiempos.push(performance.now() - inicio);
    visibles = arbol.listElement().getData().length;
  }
  return { tiempos, visibles };
}
