// The page side of the time sheets, bundled from the sources (as `paginaTiempos`) for tests that run it
// over the real bridge in a document of the program's origin where the shipped entry does not run: the
// clock-in page's start (platform, texts, server layer, store, sign-in) with the time-sheet module's own
// service and logic in place of the test reader.
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { ParteTiempo } from '../../../web/tiempos/entidades/ParteTiempo';
import { LogicaTiempos } from '../../../web/tiempos/LogicaTiempos';
import { registrosTiempos } from '../../../web/tiempos/registrosTiempos';
import { ServicioTiempos } from '../../../web/tiempos/ServicioTiempos';
import { iniciar as iniciarServidor } from './paginaFichaje.js';

export { KeloClock, entrar, resultado, store } from './paginaFichaje.js';
export { LogicaTiempos, ParteTiempo, ServicioTiempos };

let iniciada = false;

export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  await iniciarServidor();
  registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);
}
