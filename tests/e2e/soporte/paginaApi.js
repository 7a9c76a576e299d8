// The page side of the API screens, bundled from the sources (as `paginaApi`) over the administration
// screens' page side: the client programs, the API documentation and the BI connector in windows of a
// desktop filling the page. The save dialog of ordinary downloads, which the test cannot drive, answers
// a path of the test's choosing (or is cancelled); every other command reaches the real host.
import { DesktopFileDownloader } from '../../../web/boot/descargas/DesktopFileDownloader';
import { getPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { puenteAnfitrion } from '../../../web/boot/puente';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { QuorviaPanelDocumentacionApi } from '../../../web/informes/paneles/QuorviaPanelDocumentacionApi';
import { QuorviaPanelPowerBi } from '../../../web/informes/paneles/QuorviaPanelPowerBi';
import { QuorviaPanelProgramaApi } from '../../../web/informes/paneles/QuorviaPanelProgramaApi';

export * from './paginaEdicion.js';

/** The default names the save dialog was asked with, in order. */
export const dialogosGuardar = [];
let carpetaGuardar = null;

/** Ordinary downloads save into `carpeta` under the name the dialog offers; null cancels them. */
export function guardarDescargasEn(carpeta) {
  carpetaGuardar = carpeta;
  const real = puenteAnfitrion();
  const puente = {
    listen: (evento, fn) => real.listen(evento, fn),
    invoke: (comando, args) => {
      if (comando !== 'dialog|save') return real.invoke(comando, args);
      dialogosGuardar.push(args.defaultPath);
      return Promise.resolve(carpetaGuardar ? `${carpetaGuardar}/${args.defaultPath}` : null);
    },
  };
  const http = getPlatform().http;
  getPlatform().fileDownloader = new DesktopFileDownloader('quorvia', {
    puente,
    fetchServidor: (url, init) => http.fetch(url, init),
    fetchDirecto: (url, init) => http.fetch(url, init),
    urlBase: () => InfoServidorApp.getUrlBase(),
  });
}

async function abrirVentana(Clase) {
  for (const ventana of [...KeloCurrentDesktop.current.openedWindows]) ventana.close();
  const ventana = Clase.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  const panel = ventana.getPanel();
  await panel.updateComplete;
  return panel;
}

/** The client programs once listed. */
export async function abrirProgramas() {
  const panel = await abrirVentana(QuorviaPanelProgramaApi);
  const hasta = Date.now() + 10000;
  while (!panel.lista || panel.lista.getData().length === 0) {
    if (Date.now() > hasta) throw new Error('sin programas');
    await new Promise((r) => setTimeout(r, 50));
  }
  return panel;
}

export const abrirPowerBi = () => abrirVentana(QuorviaPanelPowerBi);
export const abrirDocumentacion = () => abrirVentana(QuorviaPanelDocumentacionApi);
export const programas = () => document.querySelector('quorvia-panel_programa_api');
export const powerBi = () => document.querySelector('quorvia-panel_power_bi');
export const documentacion = () => document.querySelector('quorvia-panel_documentacion_api');
