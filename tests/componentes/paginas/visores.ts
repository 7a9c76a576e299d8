// The image editor, its panel and the PDF viewer on a bare desktop filling the page, with the English
// texts (window.prueba). Image fixtures are drawn here, in the browser that decodes them; the tests read
// the results back through the same canvas.
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloImageEditor } from '../../../web/kelo/image/KeloImageEditor';
import { KeloImageEditorPanel } from '../../../web/kelo/image/KeloImageEditorPanel';
import { KeloCropMode, KeloImageEditorMode } from '../../../web/kelo/image/KeloImageTypes';
import { KeloPdfViewer } from '../../../web/kelo/pdf/KeloPdfViewer';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);

/** Quadrants of a w × h image, clockwise from the top left. */
const CUADRANTES = ['#ff0000', '#00ff00', '#ffffff', '#0000ff'];

function lienzo(ancho: number, alto: number) {
  const c = document.createElement('canvas');
  c.width = ancho;
  c.height = alto;
  return { c, g: c.getContext('2d')! };
}

function codificar(c: HTMLCanvasElement, tipo: string, calidad?: number): Promise<Blob> {
  return new Promise((resolver) => c.toBlob((b) => resolver(b!), tipo, calidad));
}

/** An image of four coloured quadrants (red, green / blue, white). */
async function cuadrantes(ancho: number, alto: number, tipo = 'image/png', nombre = 'cuadrantes.png') {
  const { c, g } = lienzo(ancho, alto);
  const [a, b, d, e] = CUADRANTES;
  for (const [color, x, y] of [
    [a, 0, 0],
    [b, ancho / 2, 0],
    [d, ancho / 2, alto / 2],
    [e, 0, alto / 2],
  ] as const) {
    g.fillStyle = color;
    g.fillRect(x, y, ancho / 2, alto / 2);
  }
  return new File([await codificar(c, tipo)], nombre, { type: tipo });
}

/** A photo-like JPEG of noise: hard to compress, so it is large for its size. */
async function fotoGrande(ancho: number, alto: number, nombre = 'foto.jpg') {
  const { c, g } = lienzo(ancho, alto);
  const pixeles = g.createImageData(ancho, alto);
  let semilla = 7;
  for (let i = 0; i < pixeles.data.length; i++) {
    semilla = (semilla * 1103515245 + 12345) & 0x7fffffff;
    pixeles.data[i] = i % 4 === 3 ? 255 : semilla >> 23;
  }
  g.putImageData(pixeles, 0, 0);
  return new File([await codificar(c, 'image/jpeg', 0.95)], nombre, { type: 'image/jpeg' });
}

/** Size and pixels at the given points of an encoded image, as [r, g, b, a]. */
async function leerImagen(blob: Blob, puntos: [number, number][] = []) {
  const imagen = await createImageBitmap(blob);
  const { g } = lienzo(imagen.width, imagen.height);
  g.drawImage(imagen, 0, 0);
  return {
    ancho: imagen.width,
    alto: imagen.height,
    tipo: blob.type,
    bytes: blob.size,
    pixeles: puntos.map(([x, y]) => [...g.getImageData(x, y, 1, 1).data]),
  };
}

/** Starts a dialog (a function answering a promise) and keeps its answer where the test can wait for it. */
function iniciar(abrir: () => Promise<unknown>) {
  const estado = { respondido: false, valor: undefined as unknown };
  void abrir().then((valor) => Object.assign(estado, { respondido: true, valor }));
  return estado;
}

/** A fresh image editor of that size in the page's corner. */
async function editor(ancho: number, alto: number) {
  document.getElementById('editor')?.remove();
  const e = document.createElement('kelo-image_editor');
  e.id = 'editor';
  Object.assign(e.style, {
    position: 'fixed',
    left: '0',
    top: '0',
    width: `${ancho}px`,
    height: `${alto}px`,
  });
  document.body.append(e);
  await e.updateComplete;
  return e;
}

/** Opens a PDF viewer on bytes, a file of those bytes (`comoArchivo`) or an address; answers once it has drawn. */
async function abrirPdf(origen: number[] | string, comoArchivo = false) {
  const bytes = typeof origen === 'string' ? undefined : new Uint8Array(origen);
  const archivo =
    bytes && comoArchivo ? new File([bytes], 'documento.pdf', { type: 'application/pdf' }) : undefined;
  const ventana = KeloPdfViewer.getWindow(
    'Document',
    archivo ? undefined : typeof origen === 'string' ? origen : bytes,
    archivo,
  );
  await KeloCurrentDesktop.addWindow(ventana);
  await (ventana.childPanel as KeloPdfViewer).whenOpened();
}

/** The visible panel: the one of the last window opened. */
const panel = () => escritorio.openedWindows.at(-1)?.childPanel as KeloImageEditorPanel | undefined;

Object.assign(window, {
  prueba: {
    escritorio,
    iniciar,
    editor,
    panel,
    cuadrantes,
    fotoGrande,
    leerImagen,
    abrirPdf,
    KeloCurrentDesktop,
    KeloCropMode,
    KeloImageEditor,
    KeloImageEditorMode,
    KeloImageEditorPanel,
  },
});
document.body.dataset.listo = 'si';
