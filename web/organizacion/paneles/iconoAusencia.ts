import { html, nothing, type TemplateResult } from 'lit';
import type { Ausencia } from '../../server/registros/organizacion/Ausencia';
import type { IconoTipoAusencia } from '../../server/registros/organizacion/IconoTipoAusencia';
import { EstadoAusencia } from '../../server/registros/organizacion/EstadoAusencia';
import { LogicaCalendario } from '../LogicaCalendario';
import { LogicaOrganizacion } from '../LogicaOrganizacion';

/**
 * The icon of an absence's type as lists show it: faded while requested, crossed in red when rejected.
 * Rows are drawn inside the lists' own trees, so their layout goes with them.
 */
export function iconoAusencia(a: Ausencia, tamanio = '2rem'): TemplateResult {
  const tipo = LogicaCalendario.getTipoAusencia(a.idTipoAusencia);
  const opacidad = a.estado === EstadoAusencia.SOLICITADO ? 0.2 : 1;
  const rechazada =
    a.estado === EstadoAusencia.RECHAZADO
      ? html`<svg
          viewBox="0 0 24 24"
          style="position: absolute; inset: 0; width: 100%; height: 100%; color: #d32f2f"
          fill="none"
          stroke="currentColor"
          stroke-width="2.5"
          stroke-linecap="round"
        >
          <circle cx="12" cy="12" r="10" />
          <line x1="5" y1="5" x2="19" y2="19" />
        </svg>`
      : nothing;
  return html`<span
    class="icono-ausencia"
    style="position: relative; display: inline-flex; flex: none; width: ${tamanio}; height: ${tamanio}; font-size: ${tamanio}"
    ><span style="display: inline-flex; width: 100%; height: 100%; opacity: ${opacidad}"
      >${LogicaOrganizacion.getIconoTipoAusencia(tipo?.icono)}</span
    >${rechazada}</span
  >`;
}

/** A list row: the icon, the type's name (with its vacation year when asked) and the dates. */
export function filaAusencia(a: Ausencia, extra: TemplateResult | typeof nothing = nothing): TemplateResult {
  return html`<span style="display: flex; align-items: center; gap: 0.5rem; min-width: 0; padding: 0.125rem 0"
    >${iconoAusencia(a)}<span style="display: flex; flex-direction: column; min-width: 0"
      ><span style="overflow-wrap: anywhere">${a.getNombreTipoAusencia()}</span
      ><span style="overflow-wrap: anywhere; opacity: 0.75">${a.rangoFechas()}</span>${extra}</span
    ></span
  >`;
}

/** A choice of the type selector, as its list and its closed box show it: the type's icon and name. */
export function opcionTipoAusencia(opcion: unknown): TemplateResult {
  const { name, icono } = opcion as { name: string; icono?: IconoTipoAusencia };
  return html`<span style="display: inline-flex; align-items: center; gap: 0.375rem; min-width: 0"
    ><span style="display: inline-flex; flex: none; width: 1.25rem; height: 1.25rem; font-size: 1.25rem"
      >${LogicaOrganizacion.getIconoTipoAusencia(icono)}</span
    >${name}</span
  >`;
}
