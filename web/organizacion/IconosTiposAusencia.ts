import { svg } from 'lit';
import { dibujarIcono, type Icono } from '../recursos/iconos/dibujarIcono';
import * as t from '../recursos/iconos/trazos';
import { IconoTipoAusencia } from '../server/registros/organizacion/IconoTipoAusencia';

// The icons of the absence types, drawn on the grid of the application's icon set.

export const IconosTiposAusencia: Record<IconoTipoAusencia, Icono> = {
  [IconoTipoAusencia.VACACION]: dibujarIcono(t.sol),
  // A thermometer.
  [IconoTipoAusencia.ENFERMEDAD]: dibujarIcono(
    svg`<path d="M10 14.5V5a2 2 0 0 1 4 0v9.5a3.5 3.5 0 1 1-4 0z" /><path d="M12 9v7" />`,
  ),
  // A first-aid case.
  [IconoTipoAusencia.BAJA]: dibujarIcono(
    svg`<rect x="3.5" y="7" width="17" height="12.5" rx="2" /><path d="M9 7V5h6v2M12 10.5v5.5M9.2 13.2h5.6" />`,
  ),
  // A pram.
  [IconoTipoAusencia.MATERNIDAD]: dibujarIcono(
    svg`<path d="M4 10h13a4 4 0 0 1-4 4H8a4 4 0 0 1-4-4zM12 10V4a6 6 0 0 1 6 6M17 10l2.5-3" /><circle cx="8" cy="18" r="1.8" /><circle cx="15" cy="18" r="1.8" />`,
  ),
  // Two rings.
  [IconoTipoAusencia.MATRIMONIO]: dibujarIcono(
    svg`<circle cx="9" cy="14" r="5" /><circle cx="15" cy="14" r="5" /><path d="M10.5 5.5L12 4l1.5 1.5L12 7z" />`,
  ),
  // A moving box.
  [IconoTipoAusencia.MUDANZA]: dibujarIcono(
    svg`<path d="M4 8.5l8-4 8 4v9l-8 4-8-4z" /><path d="M4 8.5l8 4 8-4M12 12.5v9M8 6.5l8 4" />`,
  ),
  [IconoTipoAusencia.DOCUMENTOS]: dibujarIcono(t.documento),
};
