// The file panel on a bare desktop (the query may set "tema", "letra" and "idioma" es, for looking at it), over a small in-memory store of drives, folders
// and files (window.prueba). The store answers the panel's callbacks as a server would and records every
// call, so that a test can check what the panel asked and what it did with the answers.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloFileInfo, KeloFileType } from '../../../web/kelo/file/KeloFileInfo';
import { KeloFilePanel } from '../../../web/kelo/file/KeloFilePanel';
import type { KeloFilePanelOptions } from '../../../web/kelo/file/KeloFilePanelOptions';
import { KeloFileLoadType, KeloFilePanelMode } from '../../../web/kelo/file/KeloFilePanelTypes';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';

const consulta = new URLSearchParams(location.search);
const enEspanol = consulta.get('idioma') === 'es';
KeloTheme.initDefaultThemes();
KeloTheme.applyTheme(consulta.get('tema') ?? 'DEFAULT');
document.documentElement.style.fontSize = consulta.get('letra') ?? '';
KeloI18n.loadTranslation(
  { language: enEspanol ? 'ES' : 'EN', messages: enEspanol ? keloMessagesEs : keloMessagesEn },
  true,
);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);

/** The store: one entry per full path ("/" separated, no trailing "/"), folders and files alike. */
const almacen = new Map<string, KeloFileInfo>();
const llamadas: { nombre: string; args: unknown[] }[] = [];
/** Full paths of the favourite folders. */
const favoritos: string[] = [];
/** Callbacks a test makes fail, by name. */
const fallan = new Set<string>();

const padreDe = (ruta: string) => ruta.slice(0, Math.max(0, ruta.lastIndexOf('/')));
const nombreDe = (ruta: string) => ruta.slice(ruta.lastIndexOf('/') + 1);

function poner(ruta: string, tipo = KeloFileType.FILE, size = 0) {
  almacen.set(
    ruta,
    new KeloFileInfo({ name: nombreDe(ruta), fullPath: ruta, fileType: tipo, size, idDrive: 1 }),
  );
}

/** Folders end in "/" in the list given; everything else is a file of 1,000 bytes per letter of its name. */
function llenar(rutas: string[]) {
  almacen.clear();
  llamadas.length = 0;
  favoritos.length = 0;
  fallan.clear();
  for (const ruta of rutas) {
    if (ruta.endsWith('/')) poner(ruta.slice(0, -1), KeloFileType.DIRECTORY);
    else poner(ruta, KeloFileType.FILE, 1000 * nombreDe(ruta).length);
  }
}

const hijos = (carpeta: string) => [...almacen.values()].filter((e) => padreDe(e.fullPath) === carpeta);
const copia = (e: KeloFileInfo) => new KeloFileInfo(e);

/** Records the call, fails when asked to, and answers a copy of what the store holds. */
function llamada<A extends unknown[], R>(nombre: string, fn: (...args: A) => R) {
  return (...args: A): Promise<R> => {
    llamadas.push({
      nombre,
      args: args
        .slice(0, -1)
        .map((a) => (a instanceof KeloFileInfo ? a.fullPath : a instanceof File ? a.name : a)),
    });
    if (fallan.has(nombre)) return Promise.reject(new Error(`${nombre} failed`));
    return Promise.resolve(fn(...args));
  };
}

const callbacks: KeloFilePanelOptions = {
  loadItemsCallback: llamada('load', ({ pathFileInfo, loadType }) =>
    hijos(pathFileInfo?.fullPath ?? '')
      .filter((e) => loadType !== KeloFileLoadType.FOLDERS || e.fileType !== KeloFileType.FILE)
      .map(copia),
  ),
  searchItemsCallback: llamada('search', ({ text, folder }) =>
    [...almacen.values()]
      .filter(
        (e) =>
          e.fullPath.startsWith(`${folder.fullPath}/`) && e.name.toLowerCase().includes(text.toLowerCase()),
      )
      .map(copia),
  ),
  newFolderItemCallback: llamada('newFolder', (carpeta: KeloFileInfo) => {
    const ruta = `${carpeta.fullPath}/New folder`;
    poner(ruta, KeloFileType.DIRECTORY);
    return copia(almacen.get(ruta)!);
  }),
  uploadItemCallback: llamada('upload', (carpeta: KeloFileInfo, archivo: File) => {
    if (archivo.name.startsWith('bad')) return undefined;
    const ruta = `${carpeta.fullPath}/${archivo.name}`;
    poner(ruta, KeloFileType.FILE, archivo.size);
    return copia(almacen.get(ruta)!);
  }),
  removeItemCallback: llamada('remove', (e: KeloFileInfo) => almacen.delete(e.fullPath)),
  downloadItemCallback: llamada('download', () => true),
  loadFavoritesCallback: llamada('favorites', () => favoritos.map((ruta) => copia(almacen.get(ruta)!))),
  addFavoriteCallback: llamada('addFavorite', (e: KeloFileInfo) => favoritos.push(e.fullPath)),
  removeFavoriteCallback: llamada('removeFavorite', (e: KeloFileInfo) => {
    favoritos.splice(favoritos.indexOf(e.fullPath), 1);
    return true;
  }),
  driveSpaceCallback: llamada('space', () => ({ free: 500 * 1024 ** 2, total: 100 * 1024 ** 3 })),
};

/** The last panel opened, also once its window has closed. */
let ultimo: KeloFilePanel | undefined;

/** Opens a panel over the store with the options given as JSON; answers once it has started. */
async function abrir(opciones: Partial<KeloFilePanelOptions> & { sin?: string[] }) {
  const dadas: KeloFilePanelOptions = { ...callbacks, ...opciones };
  for (const nombre of opciones.sin ?? []) delete (dadas as Record<string, unknown>)[nombre];
  const ventana = KeloFilePanel.getWindow(undefined, dadas);
  const panel = ventana.childPanel as KeloFilePanel;
  ultimo = panel;
  const estado = { cerrado: false };
  ventana.addEventListener('kelo-closeWindow', () => (estado.cerrado = true), { once: true });
  await KeloCurrentDesktop.addWindow(ventana);
  await panel.whenStarted();
  await panel.updateComplete;
  return estado;
}

const panel = () => escritorio.openedWindows.at(-1)?.childPanel as KeloFilePanel | undefined;

/** The names the entry list shows, in order. */
function lista() {
  const vista = panel()!.shadowRoot!.querySelector('kelo-dataview')!;
  return (vista.getData() as KeloFileInfo[]).map((e) => e.name);
}

/** The names of the tree's rows as drawn, each indented by two spaces per level. */
function arbol() {
  const tree = panel()!.shadowRoot!.querySelector('kelo-tree')!;
  const filas: string[] = [];
  const recorrer = (items: typeof tree.getRoot extends () => infer I ? I[] : never) => {
    for (const item of items) {
      filas.push(`${'  '.repeat(item.depth())}${item.name}`);
      if (item.expanded) recorrer(item.childItems ?? []);
    }
  };
  recorrer(tree.getRoot().childItems ?? []);
  return filas;
}

Object.assign(window, {
  prueba: {
    escritorio,
    llenar,
    llamadas,
    fallan,
    abrir,
    panel,
    ultimo: () => ultimo,
    lista,
    arbol,
    almacen: () => [...almacen.keys()].sort(),
    KeloFilePanelMode,
  },
});
document.body.dataset.listo = 'si';
