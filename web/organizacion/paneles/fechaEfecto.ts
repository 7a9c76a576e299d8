import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloDateBox } from '../../kelo/calendar/KeloDateBox';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/**
 * The day from which a change applies, asked with `clave`: today at most, `desde` at least, today
 * proposed. Cancelling says so and answers false.
 */
export async function preguntarFechaEfecto(
  clave: string,
  desde: string | undefined,
  owner: KeloWindow | undefined,
): Promise<string | false> {
  const hoy = KeloDate.today();
  const fecha = await KeloDateBox.show(
    translate('FECHA_DE_EFECTO'),
    translate(clave),
    translate('ACEPTAR'),
    hoy,
    hoy,
    desde || undefined,
    owner,
  );
  if (fecha) return KeloDate.formatDateWS(fecha);
  await getMessageBox().showWarning(
    translate('OPERACION_CANCELADA'),
    translate('OPERACION_CANCELADA_POR_EL_USUARIO'),
    owner,
  );
  return false;
}
