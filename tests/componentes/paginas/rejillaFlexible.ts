// The flex grid on a bare page with the English texts, for its component tests: `window.prueba.rejilla`
// makes a fresh grid filling the page from columns and records given as JSON (field types by name),
// recording its events.
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import '../../../web/kelo/flexgrid/KeloFlexgrid';
import type { KeloFlexgridColumn } from '../../../web/kelo/flexgrid/KeloFlexgridTypes';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloTreeItem } from '../../../web/kelo/tree/KeloTreeItem';
import { crear } from './banco';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);

const EVENTOS = [
  'kelo-valueChanged',
  'kelo-rows_change',
  'kelo-selection_change',
  'kelo-selected',
  'kelo-columns_change',
  'kelo-contextmenu',
];

/** Records with `hijos` become items with children. */
function items(registros: Record<string, unknown>[]): KeloTreeItem[] {
  return registros.map(({ hijos, ...tag }) => {
    const item = new KeloTreeItem();
    item.tag = tag;
    if (Array.isArray(hijos)) {
      item.childItems = items(hijos as Record<string, unknown>[]);
      for (const hijo of item.childItems) hijo.parentItem = item;
    }
    return item;
  });
}

async function rejilla(
  columnas: KeloFlexgridColumn[],
  registros: Record<string, unknown>[],
  propiedades = {},
) {
  document.getElementById('banco')!.replaceChildren();
  const grid = await crear('kelo-flexgrid', {
    id: 'control',
    style: 'flex: 1; min-height: 0',
    ...propiedades,
  });
  const eventos: { tipo: string; detalle: Record<string, unknown> }[] = [];
  // details hold items (which point to their parents and children): each is recorded by its tag
  const legible = (valor: unknown): unknown =>
    valor instanceof KeloTreeItem ? valor.tag : Array.isArray(valor) ? valor.map(legible) : valor;
  for (const tipo of EVENTOS) {
    grid.addEventListener(tipo, (evento) => {
      const { column, field, ...resto } = (evento as CustomEvent).detail;
      const detalle = Object.fromEntries(
        Object.entries(resto)
          .filter(([k]) => k !== 'flexGrid' && k !== 'event')
          .map(([k, v]) => [k, legible(v)]),
      );
      eventos.push({ tipo, detalle: { ...detalle, column: column?.id, field: field?.field ?? field } });
    });
  }
  Object.assign(grid, { eventos });
  const flex = grid as HTMLElementTagNameMap['kelo-flexgrid'];
  flex.setColumns(columnas);
  const raiz = items(registros);
  flex.setData(raiz);
  await flex.updateComplete;
  return flex;
}

Object.assign(window, { prueba: { rejilla, KeloTreeItem } });
document.body.dataset.listo = 'si';
