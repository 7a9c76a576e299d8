import type { Modulo } from '../../server/acceso/Modulo';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/**
 * What the router and the principal-panel switch ask of the parts around them: the session's access
 * checks, the clock-in logic and the panel-window helpers. Each part registers its operations when its
 * module loads; until then the defaults below apply (no module is active, no panel window is opened).
 */
export interface EnlacesRouter {
  /** `LogicaSesion.moduloActivadoUsuario`. */
  moduloActivadoUsuario(modulo: Modulo): boolean;
  /** The user has a clock-in configuration of their own (`LogicaFichaje.FichajeConfigurado`). */
  fichajeConfigurado(): boolean;
  /** The user has validation steps assigned (`tengoAsignadasValidaciones`). */
  tengoAsignadasValidaciones(): boolean;
  /** This page is a panel window (`VentanaPanel.Activa`). */
  enVentanaPanel(): boolean;
  /** Fits the single window of a panel-window page to it (`VentanaPanel.prepararVentana`). */
  prepararVentana(ventana: KeloWindow): void;
  /** Opens a route in a native panel window (`VentanaPanel.abrir`); false when it could not. */
  abrirVentanaPanel(
    etiqueta: string,
    ruta: string,
    titulo: string,
    ancho: number,
    alto: number,
  ): Promise<boolean>;
}

const porDefecto: EnlacesRouter = {
  moduloActivadoUsuario: () => false,
  fichajeConfigurado: () => false,
  tengoAsignadasValidaciones: () => false,
  enVentanaPanel: () => new URLSearchParams(globalThis.location?.search ?? '').get('ventana') === 'panel',
  prepararVentana: () => undefined,
  abrirVentanaPanel: async () => false,
};

/** The operations in use; read them at the moment of use, as registration may come later. */
export const enlacesRouter: EnlacesRouter = { ...porDefecto };

/** Puts the given operations in place of the current ones. */
export function registrarEnlacesRouter(enlaces: Partial<EnlacesRouter>): void {
  Object.assign(enlacesRouter, enlaces);
}
