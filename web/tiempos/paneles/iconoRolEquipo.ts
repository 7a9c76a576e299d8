import { html, type TemplateResult } from 'lit';
import { Rol } from '../../server/acceso/Rol';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { RolEquipo } from '../entidades/MiembroEquipo';

/** Team roles drawn with the badges of the people's roles, from the highest down. */
const ROL_PERSONA: Record<RolEquipo, Rol> = {
  [RolEquipo.SOCIO]: Rol.L_ADMIN,
  [RolEquipo.MANAGER]: Rol.MANAGER,
  [RolEquipo.USUARIO]: Rol.USER,
};

/** The icon of a role in a team, one line high. */
export function iconoRolEquipo(rol: string): TemplateResult {
  const icono = LogicaCore.getSvgRol(ROL_PERSONA[rol as RolEquipo] ?? Rol.USER);
  return html`<span style="display: inline-flex; font-size: 1.25em; flex: none">${icono}</span>`;
}
