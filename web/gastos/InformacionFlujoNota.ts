import { translate } from '../kelo/i18n/KeloI18n';
import { KeloFormat } from '../kelo/util/KeloFormat';
import type { EquipoNotaGastos } from './entidades/EquipoNotaGastos';
import { EstadoNotaGastos, type NotaGastos } from './entidades/NotaGastos';
import type { ResponsablesNotaGastos } from './entidades/ResponsablesNotaGastos';
import { LogicaNotasGastos } from './LogicaNotasGastos';

// What the notes screen shows about where a note stands: the four steps of its flow with their people,
// and the tooltip of its state.

const E = EstadoNotaGastos;

export interface PasoFlujoNota {
  /** The step's state text: done, or pending. */
  texto: string;
  hecho: boolean;
  /** The step the note waits in (or was refused at). */
  actual: boolean;
  /** For a step not yet done: the kind of person of the chain and the person resolved (0 or less: nobody). */
  tipo?: string;
  idPersona?: number;
}

export interface FlujoNota {
  pasos: PasoFlujoNota[];
  /** A step not yet done has nobody to take it. */
  problema: boolean;
}

/** The steps in order: the state that has to be passed, the texts done and pending, who takes it. */
const PASOS = [
  {
    pasado: E.ENVIADO,
    hecho: 'VALIDADO',
    pendiente: 'PDTE_VALIDACION',
    tipo: 'tipoValidador',
    persona: 'idValidador',
  },
  {
    pasado: E.VALIDADO,
    hecho: 'AUTORIZADO',
    pendiente: 'PDTE_AUTORIZACION',
    tipo: 'tipoAutorizador',
    persona: 'idAutorizador',
  },
  {
    pasado: E.AUTORIZADO,
    hecho: 'LIQUIDADO',
    pendiente: 'PDTE_LIQUIDACION',
    tipo: 'tipoLiquidador',
    persona: 'idLiquidador',
  },
  { pasado: E.LIQUIDADO, hecho: 'RECIBIDO', pendiente: 'PDTE_ACUSAR_RECIBO', tipo: '', persona: '' },
] as const;

/** The step each state waits in; a rejection stands at the step that refused it. */
const PASO_ACTUAL: Record<string, number> = {
  [E.ENVIADO]: 0,
  [E.RECHAZADA_VALIDACION]: 0,
  [E.VALIDADO]: 1,
  [E.RECHAZADA_AUTORIZACION]: 1,
  [E.AUTORIZADO]: 2,
  [E.LIQUIDADO]: 3,
};

export function flujoNota(
  nota: NotaGastos,
  equipo: EquipoNotaGastos | null | undefined,
  responsables: ResponsablesNotaGastos | null | undefined,
): FlujoNota {
  let problema = false;
  const pasos = PASOS.map((paso, i): PasoFlujoNota => {
    const pasado = LogicaNotasGastos.estadoSuperado(nota.estado, paso.pasado);
    const hecho = i === 0 ? pasado && nota.idPersonalValidacion > 0 : pasado;
    const base = {
      texto: translate(hecho ? paso.hecho : paso.pendiente),
      hecho,
      actual: PASO_ACTUAL[nota.estado] === i,
    };
    // The receipt is the employee's own step.
    if (hecho || !paso.tipo) return base;
    const idPersona = responsables?.[paso.persona] ?? 0;
    if (idPersona <= 0) problema = true;
    return {
      ...base,
      tipo: LogicaNotasGastos.getNombreTipoResponsable(equipo?.[paso.tipo] ?? ''),
      idPersona,
    };
  });
  return { pasos, problema };
}

/**
 * The tooltip of the note's state, one line each: its date and text, then who refused it and why, or
 * who validated, authorised and settled it. `nombre` gives a person's name.
 */
export function tooltipEstado(nota: NotaGastos, nombre: (idPersonal: number) => string): string {
  const t = translate;
  const lineas = [
    nota.fechaEstado ? KeloFormat.formatDate(nota.fechaEstado) : '',
    LogicaNotasGastos.getTextoEstado(nota.estado),
  ];
  const por = (clave: string, id: number) => (id > 0 ? [`${t(clave)} ${nombre(id)}`] : []);
  if (nota.estado === E.RECHAZADA_VALIDACION || nota.estado === E.RECHAZADA_AUTORIZACION) {
    const validacion = nota.estado === E.RECHAZADA_VALIDACION;
    lineas.push(
      ...por(
        validacion ? 'NO_VALIDADO_POR' : 'NO_AUTORIZADO_POR',
        validacion ? nota.idPersonalValidacion : nota.idPersonalAutorizacion,
      ),
      `${t('MOTIVO')}: ${nota.motivo}`,
    );
  } else {
    lineas.push(
      ...por('VALIDADO_POR', nota.idPersonalValidacion),
      ...por('AUTORIZADO_POR', nota.idPersonalAutorizacion),
      ...por('LIQUIDADO_POR', nota.idPersonalLiquidacion),
    );
  }
  return lineas.filter(Boolean).join('\n');
}
