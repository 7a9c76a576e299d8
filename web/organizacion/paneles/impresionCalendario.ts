import { impresion, type PeticionImpresion } from '../../compartido/impresion/impresion';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { Calendario } from '../../server/registros/organizacion/Calendario';

/** The calendar report of one stored calendar, as the report server builds it in administration mode. */
function peticion(calendario: Calendario, owner?: KeloWindow): Omit<PeticionImpresion, 'formato' | 'abrir'> {
  return {
    tipoInforme: 'INFORME_ORGANIZACION_CALENDARIO',
    filtro: { idCalendario: calendario.idCalendario, idPersonal: 0 },
    nombre: `${translate('CALENDARIO')} - ${calendario.nombre} (${calendario.periodo})`,
    owner,
  };
}

export function previsualizarCalendario(calendario: Calendario, owner?: KeloWindow): Promise<void> {
  return impresion.previsualizar(peticion(calendario, owner));
}

/** Printing shows the preview and also opens the report's HTML file, where the system prints it. */
export async function imprimirCalendario(calendario: Calendario, owner?: KeloWindow): Promise<void> {
  await impresion.previsualizar(peticion(calendario, owner));
  await impresion.generar({ ...peticion(calendario, owner), formato: 'HTML', abrir: true });
}
