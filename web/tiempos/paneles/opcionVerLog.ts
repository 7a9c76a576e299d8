import type { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { TipoEntidadLog } from '../../compartido/log/lecturaLog';
import { YqPanelLogEntidades } from '../../compartido/log/YqPanelLogEntidades';

/**
 * The options menu's change log, for service staff only: of the selected stored record, or of the
 * whole kind when none is selected. Answers the entries to add (none or one).
 */
export function opcionVerLog(
  tipo: TipoEntidadLog,
  nombreTipo: string,
  owner: KeloWindow | undefined,
  registro: { id: number; nombre: string } | undefined,
): KeloContextMenuItem[] {
  const id = registro && registro.id > 0 ? registro.id : 0;
  const opcion = YqPanelLogEntidades.opcionVerLog(
    () => void YqPanelLogEntidades.verLog(tipo, nombreTipo, owner, id, undefined, registro?.nombre),
  );
  return opcion ? [opcion] : [];
}
