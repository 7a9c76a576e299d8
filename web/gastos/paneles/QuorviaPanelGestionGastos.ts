import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { defineElement } from '../../kelo/element/defineElement';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { QuorviaPanelNotasGastos } from './QuorviaPanelNotasGastos';

/** The notes panel in administrator mode, in a window of its own. */
export class QuorviaPanelGestionGastos extends QuorviaPanelNotasGastos {
  static override readonly codigoRuta = 'ng_gestion';

  override administrador = true;

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelGestionGastos());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }
}

defineElement('quorvia-panel_gestion_gastos', QuorviaPanelGestionGastos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_gestion_gastos': QuorviaPanelGestionGastos;
  }
}
