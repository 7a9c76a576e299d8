import { translate } from '../kelo/i18n/KeloI18n';
import { getMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../kelo/window/KeloWindow';
import { Permiso } from '../server/acceso/Permiso';
import { Rol } from '../server/acceso/Rol';
import { ServicioCore } from '../server/core/ServicioCore';
import { textoError } from '../server/login/textoError';
import { LogicaCore } from '../server/registros/LogicaCore';
import type { Persona } from '../server/registros/Persona';
import { LogicaSesion } from '../server/sesion/LogicaSesion';
import { coreSlice } from '../server/store/slices/coreSlice';
import { store } from '../server/store/store';

/**
 * Whether the person may be given a task (`textoTarea`, e.g. person in charge) that needs the manager's
 * role: at once when they have it; otherwise a user allowed to change their role is asked to raise it to
 * MANAGER, and it is raised on the server and in the store; anyone else is told that nothing changes.
 */
export async function ampliarRolResponsable(
  persona: Persona,
  textoTarea: string,
  owner?: KeloWindow,
): Promise<boolean> {
  if (LogicaSesion.personaCumpleRol(persona, Rol.MANAGER)) return true;
  const nombre = LogicaCore.getNombreNatural(persona);
  const responsable = translate('RESPONSABLE');
  const necesita = translate(
    'PARA_ASIGNAR_A_X_COMO_Y_ES_NECESARIO_AMPLIAR_LOS_PERMISOS_DEL_USUARIO_ASIGNANDOLE_EL_ROL_DE_Z',
    nombre,
    textoTarea,
    responsable,
  );
  const puede =
    LogicaSesion.cumpleRol(Rol.MANAGER) &&
    LogicaSesion.tienePermiso(Permiso.ORG_PERMISO) &&
    LogicaSesion.getPuedeAdministrar(persona.idPersonal);
  if (!puede) {
    await getMessageBox().showWarning(
      translate('ATENCION'),
      `${necesita}.\n${translate('NO_TIENE_SUFICIENTES_PRIVILEGIOS_PARA_MODIFICAR_EL_ROL_DE_ESTE_USUARIO')}.\n${translate('CAMBIOS_ANULADOS')}.`,
      owner,
    );
    return false;
  }
  const respuesta = await getMessageBox().showQuestionYesNo(
    translate('ATENCION'),
    `${necesita}.\n${translate('_DESEA_MODIFICAR_EL_ROL_DE_X_A_Y_AHORA_', nombre, responsable)}`,
    owner,
  );
  if (respuesta !== KeloMessageResult.YES) {
    await getMessageBox().showWarning(translate('ATENCION'), translate('CAMBIOS_ANULADOS'), owner);
    return false;
  }
  try {
    await ServicioCore.asignarRol(persona.idPersonal, Rol.MANAGER, owner, true);
    store.dispatch(coreSlice.actions.updatePersonal({ idPersonal: persona.idPersonal, rol: Rol.MANAGER }));
    return true;
  } catch (error) {
    await getMessageBox().showWarning(
      translate('ATENCION'),
      `${translate('NO_SE_HA_PODIDO_REALIZAR_EL_CAMBIO_POR_EL_SIGUIENTE_MOTIVO')}\n${textoError(error)}`,
      owner,
    );
    return false;
  }
}
