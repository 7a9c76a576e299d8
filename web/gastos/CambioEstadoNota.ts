import { KeloTextBox } from '../kelo/dialog/KeloTextBox';
import { translate } from '../kelo/i18n/KeloI18n';
import { getMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../kelo/window/KeloWindow';
import { CodigoResultado } from '../server/rest/CodigoResultado';
import { EstadoNotaGastos, type NotaGastos } from './entidades/NotaGastos';
import { cambiarEstadoNota, type VentanaDeshacer } from './FlujoNotaGastos';
import { LogicaNotasGastos } from './LogicaNotasGastos';
import { ServicioNotaGastos } from './ServicioNotaGastos';

// The questions and messages around a change of state or a deletion of the selected note, as the notes
// screen runs them: nothing is sent until every question is answered yes, and a refusal of the server is
// shown with its reason.

const E = EstadoNotaGastos;
export const MAXIMO_MOTIVO = 512;

/** What the notes screen gives the flow. */
export interface PantallaNotaGastos {
  /** The selected note. */
  nota: NotaGastos | null | undefined;
  administrador: boolean;
  /** Lines the selected note has. */
  numeroDetalles: number;
  ventana: VentanaDeshacer;
  owner?: KeloWindow;
  /** Offers to save pending edits: false when they were not saved or the user cancelled. */
  guardarPendientes(): Promise<boolean>;
  /** The note as the change left it; nothing once deleted. */
  alCambiar(nota: NotaGastos | null): void;
  /** The note's flow information, opened when the server refuses a change that the chain does not allow. */
  mostrarFlujo(nota: NotaGastos): void;
}

/** A yes/no question: the text, a full stop and, on its own line, "are you sure?". */
async function confirmar(p: PantallaNotaGastos, titulo: string, texto: string): Promise<boolean> {
  const pregunta = `${texto}.\n${translate('_ESTA_SEGURO_')}`;
  return (
    (await getMessageBox().showQuestionYesNo(translate(titulo), pregunta, p.owner)) === KeloMessageResult.YES
  );
}

const aviso = (p: PantallaNotaGastos, titulo: string, texto: string) =>
  getMessageBox().showWarning(translate(titulo), texto, p.owner);

const mensajeDe = (error: unknown) => String((error as { mensaje?: string })?.mensaje ?? error);

/** The rejection's reason; nothing when the box is cancelled (an accepted empty reason is ''). */
const pedirMotivo = (p: PantallaNotaGastos) =>
  KeloTextBox.showMultiline(
    translate('MOTIVO_DEL_RECHAZO'),
    translate('INDIQUE_BREVEMENTE_EL_MOTIVO_DEL_RECHAZO'),
    translate('ACEPTAR'),
    '',
    MAXIMO_MOTIVO,
    p.owner,
  );

type Destino = { estado: EstadoNotaGastos; motivo?: string } | 'eliminar' | undefined;

/** The administrator's step: its question, or its reason for a rejection; undoing asks nothing. */
async function destinoAdministrador(
  p: PantallaNotaGastos,
  nota: NotaGastos,
  avance: boolean,
): Promise<Destino> {
  const pasos: Record<string, [string, string, EstadoNotaGastos]> = {
    [E.ENVIADO]: ['VALIDAR_NOTA', 'VA_A_VALIDAR_LA_NOTA_DE_GASTOS', E.VALIDADO],
    [E.VALIDADO]: ['AUTORIZAR_NOTA', 'VA_A_AUTORIZAR_LA_NOTA_DE_GASTOS', E.AUTORIZADO],
    [E.AUTORIZADO]: ['LIQUIDAR_NOTA', 'VA_A_LIQUIDAR_LA_NOTA_DE_GASTOS', E.LIQUIDADO],
  };
  if (avance) {
    const paso = pasos[nota.estado];
    if (!paso || !(await confirmar(p, paso[0], translate(paso[1])))) return undefined;
    return { estado: paso[2] };
  }
  const rechazos: Record<string, EstadoNotaGastos> = {
    [E.ENVIADO]: E.RECHAZADA_VALIDACION,
    [E.VALIDADO]: E.RECHAZADA_AUTORIZACION,
  };
  const rechazo = rechazos[nota.estado];
  if (rechazo) {
    const motivo = await pedirMotivo(p);
    return motivo === undefined ? undefined : { estado: rechazo, motivo };
  }
  if (nota.estado === E.AUTORIZADO) return { estado: E.VALIDADO };
  if (nota.estado === E.LIQUIDADO) return { estado: E.AUTORIZADO };
  return undefined;
}

/** The employee's step on their own note. */
async function destinoUsuario(p: PantallaNotaGastos, nota: NotaGastos, avance: boolean): Promise<Destino> {
  const t = translate;
  if (!avance) {
    if (nota.estado !== E.BORRADOR) return undefined;
    if (!nota.numeroSerie.trim()) return 'eliminar';
    const archivar = await confirmar(p, 'ELIMINAR', t('LA_NOTA_QUEDARA_ARCHIVADA_CON_ESTADO_ELIMINADO'));
    return archivar ? { estado: E.BORRADO } : undefined;
  }
  switch (nota.estado) {
    case E.BORRADOR:
      if (!p.numeroDetalles) {
        await aviso(p, 'NOTA_DE_GASTOS', t('NO_SE_PERMITE_ENVIAR_NOTAS_DE_GASTOS_SIN_NINGUN_DETALLE'));
        return undefined;
      }
      return (await confirmar(p, 'ENVIAR_NOTA', t('VA_A_SOLICITAR_LA_VALIDACION_DE_LA_NOTA_DE_GASTOS')))
        ? { estado: E.ENVIADO }
        : undefined;
    case E.RECHAZADA_VALIDACION:
    case E.RECHAZADA_AUTORIZACION:
      await getMessageBox().showInfo(
        t('MOTIVO_DEL_RECHAZO'),
        `${t('LA_NOTA_HABIA_SIDO_RECHAZADA_DEBIDO_A')}:\n${nota.motivo}`,
        p.owner,
      );
      return { estado: E.BORRADOR };
    case E.BORRADO:
      return (await confirmar(p, 'RECUPERAR', t('VA_A_RECUPERAR_LA_NOTA_DE_GASTOS_DEJANDOLA_COMO_BORRADOR')))
        ? { estado: E.BORRADOR }
        : undefined;
    case E.LIQUIDADO: {
      const texto = `${t('ESTA_CONFIRMANDO_QUE_HA_RECIBIDO_EL_IMPORTE_DE_LA_LIQUIDACION')}.\n${t('ESTA_OPERACION_NO_SE_PUEDE_DESHACER')}`;
      return (await confirmar(p, 'RECIBIDO', texto)) ? { estado: E.RECIBIDO } : undefined;
    }
    default:
      return undefined;
  }
}

/** The advance (`avance` true) or back button of the selected note. */
export async function cambiarEstado(p: PantallaNotaGastos, avance: boolean): Promise<void> {
  const nota = p.nota;
  if (!nota || nota.idNotaGastos <= 0) {
    await aviso(p, 'ATENCION', translate('SELECCIONE_ANTES_UN_REGISTRO'));
    return;
  }
  if (!(await p.guardarPendientes())) return;
  const destino = p.administrador
    ? await destinoAdministrador(p, nota, avance)
    : await destinoUsuario(p, nota, avance);
  if (destino === 'eliminar') return eliminar(p);
  if (!destino) return;
  try {
    p.alCambiar(await cambiarEstadoNota(nota, destino.estado, destino.motivo, p.ventana, p.owner));
  } catch (error) {
    if ((error as { codigo?: number })?.codigo === CodigoResultado.ERROR_LOGICA) p.mostrarFlujo(nota);
    await aviso(p, 'ATENCION', `${translate('NO_SE_PERMITE_MODIFICAR_EL_ESTADO')}.\n${mensajeDe(error)}`);
  }
}

/**
 * The list's delete button. Only a draft is deleted; one that already has a reference number is archived
 * as deleted instead, so that the numbering keeps no gap and the number is not lost.
 */
export async function eliminar(p: PantallaNotaGastos): Promise<void> {
  const nota = p.nota;
  if (!nota || nota.idNotaGastos <= 0) {
    await aviso(p, 'ELIMINAR', translate('NINGUN_ELEMENTO_SELECCIONADO'));
    return;
  }
  if (nota.estado !== E.BORRADOR) {
    const texto = translate(
      'NO_SE_PERMITE_ELIMINAR_NOTAS_DE_GASTOS_QUE_NO_ESTEN_EN_ESTADO_X',
      LogicaNotasGastos.getTextoEstado(E.BORRADOR),
    );
    await aviso(p, 'ATENCION', texto);
    return;
  }
  if (nota.numeroSerie.trim()) {
    if (!(await confirmar(p, 'ELIMINAR', translate('LA_NOTA_QUEDARA_ARCHIVADA_CON_ESTADO_ELIMINADO'))))
      return;
    try {
      p.alCambiar(await cambiarEstadoNota(nota, E.BORRADO, null, p.ventana, p.owner));
    } catch (error) {
      await aviso(p, 'ATENCION', `${translate('NO_SE_PERMITE_MODIFICAR_EL_ESTADO')}.\n${mensajeDe(error)}`);
    }
    return;
  }
  const t = translate;
  const pregunta = `${t('SE_VA_A_ELIMINAR_DE_FORMA_PERMANENTE_TODA_LA_INFORMACION_DE_LA_NOTA')}. ${t('SE_ELIMINARAN_TAMBIEN_LOS_DETALLES_Y_SUS_ADJUNTOS')}.\n${t('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_')}`;
  if ((await getMessageBox().showQuestionYesNo(t('ELIMINAR'), pregunta, p.owner)) !== KeloMessageResult.YES)
    return;
  try {
    await ServicioNotaGastos.eliminarNotaGastos(nota, p.owner, true);
    p.alCambiar(null);
  } catch (error) {
    await aviso(p, 'ATENCION', `${t('NO_SE_HA_PODIDO_ELIMINAR')}.\n${mensajeDe(error)}`);
  }
}
