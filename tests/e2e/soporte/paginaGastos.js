// The page side of the expense notes, bundled from the sources (as `paginaGastos`) for tests that run it
// over the real bridge in a document of the program's origin where the shipped entry does not run: the
// clock-in page's start (platform, texts, server layer, store, sign-in) with the expense module's own
// service in the store's loads, the expense logic and the approval flow (its buttons and its undo window).
import { DetalleNotaGastos } from '../../../web/gastos/entidades/DetalleNotaGastos';
import { NotaGastos } from '../../../web/gastos/entidades/NotaGastos';
import { ResponsablesNotaGastos } from '../../../web/gastos/entidades/ResponsablesNotaGastos';
import { botonesFlujo, cambiarEstadoNota, VentanaDeshacer } from '../../../web/gastos/FlujoNotaGastos';
import { LogicaNotasGastos } from '../../../web/gastos/LogicaNotasGastos';
import { registrosGastos } from '../../../web/gastos/registrosGastos';
import { ServicioNotaGastos } from '../../../web/gastos/ServicioNotaGastos';
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { entrar as entrarServidor, iniciar as iniciarServidor, store } from './paginaFichaje.js';

export { resultado, store } from './paginaFichaje.js';
export { DetalleNotaGastos, LogicaNotasGastos, NotaGastos, ServicioNotaGastos };

let iniciada = false;
/** The undo window of this page's notes screen. */
const ventana = new VentanaDeshacer();

export async function iniciar() {
  if (iniciada) return;
  iniciada = true;
  await iniciarServidor();
  registrarModulos([{ nombre: 'gastos, con la sesión', ...registrosGastos }]);
}

/** Signs in as another user: the previous user's screen, and its undo window, are gone. */
export function entrar(email) {
  ventana.terminar();
  return entrarServidor(email);
}

/** The stored note as the session user reads it, with its resolved people. */
async function leer(idNotaGastos) {
  const filtro = { idPersonal: 0, estados: [], idCentroTrabajo: 0, soloSiAccionRequerida: false };
  const datos = (await ServicioNotaGastos.getNotasGastos(filtro, undefined, true)).find(
    (n) => n.idNotaGastos === idNotaGastos,
  );
  if (!datos) return { nota: null, responsables: null };
  const responsables = await ServicioNotaGastos.getResponsablesNotaGastos(idNotaGastos, undefined, true);
  return { nota: new NotaGastos(datos), responsables: new ResponsablesNotaGastos(responsables) };
}

/**
 * The buttons the session user has on the note, in the mode the notes screen opens for them (managers in
 * administrator mode, the employee in user mode): the enabled ones' texts with where each leads.
 */
export async function acciones(idNotaGastos) {
  const { nota, responsables } = await leer(idNotaGastos);
  const usuario = store.getState().sesion.usuario;
  const administrador =
    !!nota && nota.idPersonal !== usuario.idPersonal && LogicaNotasGastos.puedeGestionar();
  const botones = botonesFlujo({
    nota,
    administrador,
    idUsuario: usuario.idPersonal,
    responsables,
    segundosDeshacer: ventana.segundosPara(idNotaGastos),
  });
  return [botones.avance, botones.retroceso]
    .filter((b) => b.visibilidad === 'habilitado')
    .map((b) => `${b.texto}${b.segundos ? ` (${b.segundos})` : ''} → ${b.destino}`);
}

/** Takes the enabled action with this text, as its button would; answers the note's new state. */
export async function actuar(idNotaGastos, texto, motivo) {
  const { nota, responsables } = await leer(idNotaGastos);
  const usuario = store.getState().sesion.usuario;
  const administrador = nota.idPersonal !== usuario.idPersonal;
  const botones = botonesFlujo({
    nota,
    administrador,
    idUsuario: usuario.idPersonal,
    responsables,
    segundosDeshacer: ventana.segundosPara(idNotaGastos),
  });
  const boton = [botones.avance, botones.retroceso].find(
    (b) => b.texto === texto && b.visibilidad === 'habilitado',
  );
  if (!boton) throw new Error(`${texto} no está disponible`);
  return (await cambiarEstadoNota(nota, boton.destino, motivo, ventana)).estado;
}
