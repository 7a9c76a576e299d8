// The page side of a time-sheet import over the real bridge: the import wizard's steps of
// `paginaImportacion` opened from the import centre, the duplicate list kept in the page rather than
// opened, and the time-sheet grid of `paginaRejilla` for the person whose entries were imported.
export * from './paginaImportacion.js';
export { abrirTiempos, entrar, iniciar, lineas, ServicioTiempos } from './paginaRejilla.js';
import { getPlatform } from '../../../web/boot/plataforma';
import { wizard } from './paginaImportacion.js';

/** The files the page was given to download. */
export const descargas = [];

/** Downloads stay in the page, where the test reads them. */
export function guardarDescargas() {
  getPlatform().fileDownloader.download = async (opciones) => {
    descargas.push(opciones);
  };
}

/** A button of the check step pressed. */
export function pulsarComprobacion(id) {
  wizard().comprobacion.renderRoot.querySelector(`#${id}`).click();
}
