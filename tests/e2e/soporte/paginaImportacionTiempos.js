// The page side of the time-sheet imports over the real bridge: the clients and cost-centre editors of
// `paginaCentrosCoste`, and the import wizard's steps of `paginaImportacion`, opened from an editor or
// the import centre.
export * from './paginaCentrosCoste.js';
export {
  abrirImportacion,
  asignaciones,
  confirmar,
  elegirArchivo,
  esperar as esperarQue,
  importarDesdeCentro,
  siguiente,
  wizard,
} from './paginaImportacion.js';

/** The names an editor's list shows. */
export async function nombresEnLista(editor) {
  await editor.updateComplete;
  return editor.entidadesFiltradas.map((e) => e.nombre);
}
