import { html, type TemplateResult } from 'lit';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { icots_centroTrabajo, icots_empresa, icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { store } from '../../server/store/store';
import type { AsignacionCalendario } from '../entidades/AsignacionCalendario';
import { LogicaOrganizacion } from '../LogicaOrganizacion';

const icono = (fuente: unknown) => html`${new KeloIcon(fuente as never, '1rem')}`;

/** Who uses a calendar, one line each for the company, its work centres and its people. */
export function lineasAsignacion(
  asignacion: AsignacionCalendario | undefined,
  anio: number,
): TemplateResult[] {
  if (!asignacion) return [];
  const lineas: TemplateResult[] = [];
  if (asignacion.aEmpresa)
    lineas.push(
      html`${icono(icots_empresa)}
      ${translate('CALENDARIO_POR_DEFECTO_DE_X_PARA_EL_ANIO_X', store.getState().core.empresa?.nombre ?? '', anio)}`,
    );
  if (asignacion.idsCentroTrabajo.length)
    lineas.push(
      html`${icono(icots_centroTrabajo)}
      ${translate(
        'CALENDARIO_POR_DEFECTO_DEL_X_PARA_X',
        anio,
        asignacion.idsCentroTrabajo
          .map((id) => LogicaOrganizacion.getCentroTrabajo(id)?.nombre ?? id)
          .join(', '),
      )}`,
    );
  if (asignacion.idsPersonal.length)
    lineas.push(
      html`${icono(icots_personal)} ${translate('CALENDARIO_DEL_X_ASIGNADO_ESPECIFICAMENTE_A_', anio)}
      ${asignacion.idsPersonal.map((id) => LogicaCore.getNombrePersonalId(id) || id).join(', ')}`,
    );
  return lineas;
}
