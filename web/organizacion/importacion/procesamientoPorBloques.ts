import { translate } from '../../kelo/i18n/KeloI18n';
import type { Importacion, OperacionesImportacionPorBloques } from './tiposImportacion';

export type InformarProgreso = (texto: string, valor?: number, total?: number) => void;

/**
 * Asks the server for block after block until it reports the import done. A call that fails is tried
 * once more; a block that does not move forward, or a second failure, cancels the processing on the
 * server and rejects.
 */
export async function procesarPorBloques(
  operaciones: OperacionesImportacionPorBloques,
  id: number,
  total: number,
  informar: InformarProgreso,
): Promise<Importacion> {
  const rotulo = `${translate('IMPORTANDO')}... `;
  if (total > 0) informar(`${rotulo}0 / ${total}`, 0, total);
  let anterior = -1;
  let respuesta: Importacion | undefined;
  try {
    while (respuesta?.estado !== 'IMPORTADO') {
      respuesta = await operaciones
        .procesarSiguienteBloque(id, total)
        .catch(() => operaciones.procesarSiguienteBloque(id, total));
      const paso = respuesta.pasoActual ?? 0;
      const deTotal = respuesta.pasosTotales ?? total;
      if (deTotal > 0) informar(`${rotulo}${paso} / ${deTotal}`, paso, deTotal);
      else informar(`${rotulo}${paso}`);
      if (respuesta.estado !== 'IMPORTADO' && paso <= anterior) {
        throw new Error(translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'));
      }
      anterior = paso;
    }
  } catch (error) {
    await operaciones.cancelarProcesamientoPorBloques(id).catch(() => undefined);
    throw error;
  }
  await operaciones.finalizarProcesamientoPorBloques(id).catch(() => undefined);
  return respuesta;
}
