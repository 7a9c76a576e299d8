import { KeloCurrentDesktop } from '../kelo/desktop/KeloCurrentDesktop';
import { translate } from '../kelo/i18n/KeloI18n';
import { getMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../kelo/messagebox/KeloMessageTypes';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloWindow } from '../kelo/window/KeloWindow';
import { Modulo } from '../server/acceso/Modulo';
import { textoError } from '../server/login/textoError';
import { Formato } from '../server/preferencias/Formato';
import { AbsLogicaSesion } from '../server/sesion/AbsLogicaSesion';
import { store } from '../server/store/store';
import { AccesoFichaje } from './AccesoFichaje';
import { ConfiguracionFichaje } from './entidades/ConfiguracionFichaje';
import { EstadoJornada } from './entidades/EstadoJornada';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { LogicaEstadoFichaje } from './LogicaEstadoFichaje';
import { LogicaFichaje } from './LogicaFichaje';
import { abrirEditorJornada } from './paneles/abrirEditorJornada';
import { ServicioFichaje } from './ServicioFichaje';

const DIAS_ATRAS = 7;

const hoy = () => KeloDate.toString(KeloDate.today());
const idUsuario = () => store.getState().sesion.usuario?.idPersonal ?? 0;
const enSoporte = () => store.getState().sesion.modoSoporte;

/** A day already tried (on or after today) is not tried again. */
const yaIntentado = (dia: string | null) => dia !== null && dia >= hoy();

/** Clock-in configured for a clocking group: the only users the checks concern. */
function fichajePresencial(): boolean {
  if (!AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) return false;
  const grupo = AccesoFichaje.grupo();
  return !!AccesoFichaje.personal() && !!grupo && !grupo.esRegistro;
}

/**
 * Clocks the user in at the first start of a working day when their settings ask for it. The day counts as
 * tried before anything is sent, so a refusal or a failure is not tried again until tomorrow.
 */
export async function comprobarFichajeConPrimerInicio(owner?: KeloWindow, force = true): Promise<void> {
  if (enSoporte() || !LogicaEstadoFichaje.tocaComprobarInicioJornada(force)) return;
  const configuracion = ConfiguracionFichaje.getInstance(idUsuario());
  if (yaIntentado(configuracion.ultimoDiaFichajeAutomatico)) return;
  configuracion.ultimoDiaFichajeAutomatico = hoy();
  if (!(await LogicaEstadoFichaje.getFicharEntrada()) || LogicaEstadoFichaje.Fichas.length > 0) return;
  try {
    await LogicaFichaje.fichajeRapido(owner);
  } catch (error) {
    await getMessageBox().showWarning(translate('ATENCION'), textoError(error), undefined, true);
  }
}

/**
 * The workday of the latest day that has marks or had to be registered, within the week before today,
 * when it is stored, clocked and has an odd number of marks. Days without marks that need no register
 * (weekends, holidays) are passed over.
 */
export async function getJornadaSinSalidaDiaAnterior(
  jornadas: readonly JornadaDetallada[],
  dia: Date,
): Promise<JornadaDetallada | undefined> {
  for (let atras = 1; atras <= DIAS_ATRAS; atras++) {
    const fecha = KeloDate.toString(KeloDate.addDays(dia, -atras));
    const jornada = jornadas.find((j) => j.fecha === fecha);
    const marcas = jornada?.fichas.length ?? 0;
    if (marcas === 0 && !(await LogicaFichaje.fechaDebeSerRegistrada(fecha))) continue;
    return jornada && jornada.idJornada > 0 && !jornada.esRegistro && marcas % 2 === 1 ? jornada : undefined;
  }
  return undefined;
}

/** What the question says and which workday it opens: one left without exit, or yesterday's to confirm. */
async function jornadaACorregir(): Promise<{ jornada: JornadaDetallada; texto: string } | undefined> {
  const dia = KeloDate.today();
  const ayer = KeloDate.toString(KeloDate.addDays(dia, -1));
  const respuesta = await ServicioFichaje.getJornadasDetalladas(
    idUsuario(),
    KeloDate.addDays(dia, -DIAS_ATRAS),
    ayer,
  );
  const jornadas = (respuesta ?? []).map((j) => new JornadaDetallada(j));
  const sinSalida = await getJornadaSinSalidaDiaAnterior(jornadas, dia);
  if (sinSalida) {
    const fecha = Formato.fechaConDiaSemana(sinSalida.fecha);
    return {
      jornada: sinSalida,
      texto: `${translate('NO_TIENE_REGISTRO_DE_HORA_DE_SALIDA_DE_LA_JORNADA_DEL_X', fecha)}.`,
    };
  }
  const deAyer = jornadas.find((j) => j.fecha === ayer);
  if (
    deAyer &&
    deAyer.estado <= EstadoJornada.ABIERTA &&
    deAyer.estado >= EstadoJornada.RECHAZADA &&
    (await LogicaFichaje.fechaDebeSerRegistrada(ayer))
  ) {
    const texto = translate('ESTA_PENDIENTE_CONFIRMAR_LA_JORNADA_DE_AYER');
    return { jornada: deAyer, texto: texto.endsWith('.') ? texto : `${texto}.` };
  }
  return undefined;
}

/**
 * Tells the user, once a day, of a recent workday without exit or of yesterday's still to be confirmed,
 * and offers to correct it in the workday editor.
 */
export async function comprobarCierreFichajeJornadaAnterior(force = true): Promise<void> {
  if (enSoporte() || !fichajePresencial() || !LogicaEstadoFichaje.tocaComprobarInicioJornada(force)) return;
  const configuracion = ConfiguracionFichaje.getInstance(idUsuario());
  if (yaIntentado(configuracion.ultimoDiaCorregirJornada)) return;
  configuracion.ultimoDiaCorregirJornada = hoy();
  const encontrada = await jornadaACorregir();
  if (!encontrada) return;
  const respuesta = await getMessageBox().showQuestionYesNo(
    translate('REGISTRO_DE_JORNADA'),
    `${encontrada.texto}\n${translate('_LO_QUIERE_CORREGIR_AHORA_')}`,
    KeloCurrentDesktop.current?.getActivedWindow(),
    undefined,
    true,
  );
  if (respuesta === KeloMessageResult.YES) await abrirEditorJornada(encontrada.jornada.fecha);
}

/** Both checks, the automatic clock-in first. */
export async function comprobacionesInicioJornada(force: boolean): Promise<void> {
  await comprobarFichajeConPrimerInicio(undefined, force);
  await comprobarCierreFichajeJornadaAnterior(force);
}
