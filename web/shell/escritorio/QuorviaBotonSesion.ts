import { css, html, LitElement } from 'lit';
import { selectUsuario } from '../../server/store/selectores';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloString } from '../../kelo/util/KeloString';
import { YqPanelSeleccionElemento } from '../../compartido/reasignacion/YqPanelSeleccionElemento';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem, type KeloContextMenuEntry } from '../../kelo/menu/KeloContextMenuItem';
import { KeloContextMenuSeparator } from '../../kelo/menu/KeloContextMenuSeparator';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { Permiso } from '../../server/acceso/Permiso';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { cerrarSesion } from '../../server/sesion/cierreSesion';
import { store } from '../../server/store/store';
import { navegacion } from '../../compartido/navegacion/navegacion';
import { Rutas } from '../router/Rutas';
import { entradasSesion, type EntradaSesion } from './entradasBotonera';
import { ObservadorStore } from './ObservadorStore';
import { puedeSalir, salirDeQuorvia } from './salirYRecargar';
import { defineElement } from '../../kelo/element/defineElement';

const RUTA_SUPERVISAR_AUSENCIAS = 'org_supervisar_ausencias';

/**
 * The session button of the main toolbar: the user's role icon, and a menu headed by the user's name
 * with the absences, time-sheet supervision, logout and exit. It follows the `sesion` slice.
 */
export class QuorviaBotonSesion extends LitElement {
  static override properties = {
    value: { type: Number, reflect: true },
  };

  static override styles = css`
    :host {
      display: inline-flex;
    }
    kelo-button {
      font-size: 1rem;
    }
  `;

  value = 0;
  /** The window of the panel that holds the toolbar. */
  owner: KeloWindow | undefined;

  constructor() {
    super();
    new ObservadorStore(this, [(estado) => estado.sesion]);
  }

  /** The entries after the header, as the user's rights and the platform allow. */
  get entradas(): EntradaSesion[] {
    const estado = store.getState();
    return entradasSesion({
      ausencias: LogicaSesion.tienePermiso(Permiso.ORG_AUSENCIA, estado),
      supervisor: LogicaSesion.esSupervisorResponable(estado),
      corregirPartes: LogicaSesion.tienePermiso(Permiso.PT_CORREGIR_PARTES, estado),
      salir: puedeSalir(),
    });
  }

  private readonly acciones: Record<Exclude<EntradaSesion, '-'>, () => unknown> = {
    MIS_AUSENCIAS: () => navegacion.abrir(Rutas.AUSENCIAS),
    ADMINISTRAR_AUSENCIAS: () => navegacion.abrir(RUTA_SUPERVISAR_AUSENCIAS),
    SUPERVISAR_PARTES: () => this.supervisarPartes(),
    CERRAR_SESION: () => cerrarSesion(this.owner),
    SALIR_DE_QUORVIA: () => salirDeQuorvia(),
  };

  /**
   * Another person's time sheets: the person is chosen among everyone but the user, then their grid
   * opens; its code loads when first asked for.
   */
  private async supervisarPartes(): Promise<void> {
    const estado = store.getState();
    const propio = selectUsuario(estado)?.idPersonal;
    const personas = estado.core.personal
      .filter((p) => p.idPersonal !== propio)
      .map((p) => ({ id: p.idPersonal, nombre: AbsLogicaCore.getNombreNatural(p) }))
      .sort((a, b) => KeloString.compare(a.nombre, b.nombre));
    const id = await YqPanelSeleccionElemento.show(
      translate('SUPERVISAR_PARTES'),
      translate('SELECCIONE_UN_USUARIO'),
      personas,
      undefined,
      this.owner,
    );
    const persona = personas.find((p) => p.id === id);
    if (!persona) return;
    const { QuorviaPanelSupervisarPartes } =
      await import('../../tiempos/paneles/QuorviaPanelSupervisarPartes');
    await KeloCurrentDesktop.addWindow(QuorviaPanelSupervisarPartes.getWindow(persona.id, persona.nombre));
  }

  /** The menu, built when opened so that it shows the session as it is then. */
  menu(): KeloContextMenu {
    const usuario = selectUsuario(store.getState());
    const cabecera = new KeloContextMenuItem(
      AbsLogicaCore.getNombreNatural(usuario),
      new KeloIcon(AbsLogicaCore.getIconoUsuario(usuario, '1rem'), '1rem'),
    );
    cabecera.header = true;
    const entradas: KeloContextMenuEntry[] = this.entradas.map((entrada) => {
      if (entrada === '-') return new KeloContextMenuSeparator();
      const accion = this.acciones[entrada];
      const item = new KeloContextMenuItem(translate(entrada), undefined, [], () => void accion());
      item.dataset.entrada = entrada;
      return item;
    });
    return new KeloContextMenu([cabecera, ...entradas]);
  }

  protected override render() {
    const usuario = selectUsuario(store.getState());
    return html`<kelo-button
      class="icon"
      .tooltip=${AbsLogicaCore.getNombreNatural(usuario)}
      @click=${(evento: MouseEvent) => this.menu().showOnElement(evento.currentTarget as Element)}
      >${AbsLogicaCore.getIconoUsuario(usuario, '1.5rem')}</kelo-button
    >`;
  }
}

defineElement('quorvia-boton_sesion', QuorviaBotonSesion);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-boton_sesion': QuorviaBotonSesion;
  }
}
