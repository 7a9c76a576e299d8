import { defineElement } from '../../kelo/element/defineElement';
import { YqPanelSeleccionZonaHoraria } from '../../compartido/zonaHoraria/YqPanelSeleccionZonaHoraria';
import mapaZonasHorarias from './mapaZonasHorarias.svg?url';

YqPanelSeleccionZonaHoraria.registrarSvgUrl(mapaZonasHorarias);

/** The time-zone picker over the application's world map of zone bands. */
export class QuorviaPanelSeleccionZonaHoraria extends YqPanelSeleccionZonaHoraria {
  static readonly codigoRuta = 'org_zh';
}

defineElement('quorvia-panel_seleccion_zona_horaria', QuorviaPanelSeleccionZonaHoraria);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_seleccion_zona_horaria': QuorviaPanelSeleccionZonaHoraria;
  }
}
