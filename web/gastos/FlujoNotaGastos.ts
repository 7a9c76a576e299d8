import { translate } from '../kelo/i18n/KeloI18n';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { EstadoNotaGastos, NotaGastos } from './entidades/NotaGastos';
import type { ResponsablesNotaGastos } from './entidades/ResponsablesNotaGastos';
import { ServicioNotaGastos } from './ServicioNotaGastos';

// The approval flow of a note: which of the two buttons (advance and back) each party sees for a note,
// where each leads, the state change sent to the server and the undo window that an authorisation or a
// settlement opens for 30 seconds. The questions and messages around a change belong to the notes panel.

const E = EstadoNotaGastos;

export const SEGUNDOS_DESHACER = 30;
export const INTERVALO_DESHACER_MS = 1000;

export type VisibilidadBoton = 'oculto' | 'deshabilitado' | 'habilitado';

/** Where a button leads: a state, or the deletion of an unnumbered draft. */
export type DestinoFlujo = EstadoNotaGastos | 'ELIMINAR';

export interface BotonFlujo {
  visibilidad: VisibilidadBoton;
  /** Key of the button's text. */
  texto: string;
  tooltip: string;
  destino?: DestinoFlujo;
  /** Seconds left of the undo window, shown after the text. */
  segundos?: number;
}

export interface SituacionFlujo {
  /** The selected note; none, or one not stored yet, offers nothing but a disabled send in user mode. */
  nota?: NotaGastos | null;
  administrador: boolean;
  idUsuario: number;
  /** The people the server resolved for the note's steps. */
  responsables?: ResponsablesNotaGastos | null;
  /** Seconds left of the undo window open on this note; 0 when none is. */
  segundosDeshacer: number;
}

const OCULTO: BotonFlujo = { visibilidad: 'oculto', texto: '', tooltip: '' };

/** The step a state waits for, with its person's field, the advance and the back of the administrator. */
const PASOS: Record<
  string,
  { campo: keyof ResponsablesNotaGastos; avance: [string, string, EstadoNotaGastos]; noAsignado: string }
> = {
  [E.ENVIADO]: {
    campo: 'idValidador',
    avance: ['VALIDAR', 'TOOLTIP_VALIDAR_NOTA', E.VALIDADO],
    noAsignado: 'NO_ES_EL_VALIDADOR_ASIGNADO_A_ESTA_NOTA',
  },
  [E.VALIDADO]: {
    campo: 'idAutorizador',
    avance: ['AUTORIZAR', 'TOOLTIP_AUTORIZAR_NOTA', E.AUTORIZADO],
    noAsignado: 'NO_ES_EL_AUTORIZADOR_ASIGNADO_A_ESTA_NOTA',
  },
  [E.AUTORIZADO]: {
    campo: 'idLiquidador',
    avance: ['LIQUIDAR', 'TOOLTIP_LIQUIDAR_NOTA', E.LIQUIDADO],
    noAsignado: 'NO_ES_EL_LIQUIDADOR_ASIGNADO_A_ESTA_NOTA',
  },
};

const boton = (habilitado: boolean, texto: string, tooltip: string, destino?: DestinoFlujo): BotonFlujo => ({
  visibilidad: habilitado ? 'habilitado' : 'deshabilitado',
  texto,
  tooltip,
  destino,
});

/** The administrator's buttons on a note waiting for a step of the chain. */
function botonesAdministrador(s: SituacionFlujo, nota: NotaGastos) {
  const estado = nota.estado;
  const deshacer = (tooltip: string, destino: EstadoNotaGastos): BotonFlujo => ({
    ...boton(s.segundosDeshacer > 0, 'DESHACER', translate(tooltip, SEGUNDOS_DESHACER), destino),
    ...(s.segundosDeshacer > 0 ? { segundos: s.segundosDeshacer } : {}),
  });
  if (estado === E.LIQUIDADO) {
    return { avance: OCULTO, retroceso: deshacer('TOOLTIP_DESHACER_LIQUIDACION_NOTA', E.AUTORIZADO) };
  }
  const paso = PASOS[estado];
  if (!paso) return { avance: OCULTO, retroceso: OCULTO };
  const asignado = (s.responsables?.[paso.campo] as number | undefined) === s.idUsuario;
  const conAviso = (clave: string, ...args: unknown[]) =>
    asignado ? translate(clave, ...args) : `${translate(clave, ...args)}\n${translate(paso.noAsignado)}`;
  const [texto, tooltip, destino] = paso.avance;
  const avance = boton(asignado, texto, conAviso(tooltip), destino);
  if (estado === E.AUTORIZADO) {
    return { avance, retroceso: deshacer('TOOLTIP_DESHACER_AUTORIZACION_NOTA', E.VALIDADO) };
  }
  const [tooltipRechazo, rechazo] =
    estado === E.ENVIADO
      ? ['TOOLTIP_RECHAZAR_VALIDACION_NOTA', E.RECHAZADA_VALIDACION]
      : ['TOOLTIP_RECHAZAR_AUTORIZACION_NOTA', E.RECHAZADA_AUTORIZACION];
  return { avance, retroceso: boton(asignado, 'RECHAZAR', conAviso(tooltipRechazo), rechazo) };
}

/** The employee's buttons on their own note. */
function botonesUsuario(nota: NotaGastos) {
  const t = translate;
  switch (nota.estado) {
    case E.BORRADOR:
      return {
        avance: boton(true, 'ENVIAR', t('TOOLTIP_ENVIAR_NOTA'), E.ENVIADO),
        retroceso: boton(
          true,
          'ELIMINAR',
          t('TOOLTIP_ELIMINAR_NOTA'),
          nota.numeroSerie.trim() ? E.BORRADO : 'ELIMINAR',
        ),
      };
    case E.LIQUIDADO:
      return { avance: boton(true, 'RECIBIDO', t('TOOLTIP_RECIBIR_NOTA'), E.RECIBIDO), retroceso: OCULTO };
    case E.RECHAZADA_VALIDACION:
    case E.RECHAZADA_AUTORIZACION:
      return {
        avance: boton(true, 'EDITAR', t('TOOLTIP_EDITAR_NOTA_RECHAZADA'), E.BORRADOR),
        retroceso: OCULTO,
      };
    case E.BORRADO:
      return { avance: boton(true, 'RECUPERAR', t('TOOLTIP_RECUPERAR_NOTA'), E.BORRADOR), retroceso: OCULTO };
    default:
      return { avance: OCULTO, retroceso: OCULTO };
  }
}

/**
 * The two buttons of the selected note. A state the client does not know offers nothing, so nothing is
 * sent for it.
 */
export function botonesFlujo(s: SituacionFlujo): { avance: BotonFlujo; retroceso: BotonFlujo } {
  const nota = s.nota;
  if (!nota || nota.idNotaGastos <= 0) {
    if (s.administrador) return { avance: OCULTO, retroceso: OCULTO };
    const enviar = `${translate('TOOLTIP_ENVIAR_NOTA')}\n${translate('GUARDE_ANTES_LA_NOTA_PARA_PODER_ENVIARLA')}`;
    return {
      avance: boton(false, 'ENVIAR', enviar),
      retroceso: boton(false, 'ELIMINAR', translate('TOOLTIP_ELIMINAR_NOTA')),
    };
  }
  return s.administrador ? botonesAdministrador(s, nota) : botonesUsuario(nota);
}

/** The changes after which the one who made them may take them back for a while. */
export const abreDeshacer = (de: string, a: string): boolean =>
  (de === E.VALIDADO && a === E.AUTORIZADO) || (de === E.AUTORIZADO && a === E.LIQUIDADO);

/**
 * The undo window of one note: 30 seconds counted down once a second, after which it closes. Selecting
 * or loading another note, or leaving the panel, ends it (`terminar`). `alCambiar` runs at each tick.
 */
export class VentanaDeshacer {
  private idNota = 0;
  private restantes = 0;
  private temporizador: ReturnType<typeof setInterval> | undefined;

  constructor(private readonly alCambiar: () => void = () => undefined) {}

  abrir(idNota: number): void {
    this.parar();
    this.idNota = idNota;
    this.restantes = SEGUNDOS_DESHACER;
    this.temporizador = setInterval(() => {
      this.restantes--;
      if (this.restantes <= 0) this.terminar();
      else this.alCambiar();
    }, INTERVALO_DESHACER_MS);
    this.alCambiar();
  }

  terminar(): void {
    const abierta = this.restantes > 0;
    this.parar();
    if (abierta) this.alCambiar();
  }

  /** Seconds left for this note; 0 when its window is not open. */
  segundosPara(idNota: number): number {
    return idNota > 0 && idNota === this.idNota ? this.restantes : 0;
  }

  private parar(): void {
    clearInterval(this.temporizador);
    this.temporizador = undefined;
    this.idNota = 0;
    this.restantes = 0;
  }
}

/**
 * Sends the change of state of a stored note and answers the note as the server left it: an open undo
 * window ends, and a successful authorisation or settlement opens a new one. The server's refusal is
 * thrown (code 207 when the note is no longer where the change starts) and leaves the window as it was.
 */
export async function cambiarEstadoNota(
  nota: NotaGastos,
  destino: EstadoNotaGastos,
  motivo: string | null | undefined,
  ventana: VentanaDeshacer,
  owner?: PropietarioRest,
): Promise<NotaGastos> {
  const datos = await ServicioNotaGastos.setEstadoNotaGastos(nota.idNotaGastos, destino, motivo, owner, true);
  const cambiada = new NotaGastos(datos);
  ventana.terminar();
  if (abreDeshacer(nota.estado, cambiada.estado)) ventana.abrir(cambiada.idNotaGastos);
  return cambiada;
}
