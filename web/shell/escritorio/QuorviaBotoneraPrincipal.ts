import { css, html, LitElement, nothing } from 'lit';
import { selectUsuario } from '../../server/store/selectores';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { Modulo } from '../../server/acceso/Modulo';
import { Rol } from '../../server/acceso/Rol';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import {
  AVISO_CALENDARIOS,
  AVISO_GASTOS_RESPONSABLE,
  AVISO_GASTOS_USUARIO,
} from '../../server/store/GestorAvisos';
import { store } from '../../server/store/store';
import { LogicaConsejos } from '../consejos/LogicaConsejos';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import type { Icono } from '../../recursos/iconos/dibujarIcono';
import { navegacion } from '../../compartido/navegacion/navegacion';
import { Rutas } from '../router/Rutas';
import {
  entradasBotonera,
  tutorialDeAyuda,
  type AccesoBotonera,
  type EntradaBotonera,
} from './entradasBotonera';
import { ObservadorStore } from './ObservadorStore';
import './QuorviaAviso';
import './QuorviaBotonSesion';
import '../../fichaje/paneles/QuorviaBotonFichaje';
import { defineElement } from '../../kelo/element/defineElement';

/** The AI assistant's chat window, which the support staff open from the toolbar; loaded on first use. */
async function abrirAsistente(owner: KeloWindow | undefined): Promise<void> {
  const { QuorviaPanelChatIa } = await import('../../ia/paneles/QuorviaPanelChatIa');
  await KeloCurrentDesktop.addWindow(QuorviaPanelChatIa.ventanaAsistente(owner));
}

interface Boton {
  icono: Icono;
  tooltip?: string;
  /** Notice keys shown just before the button. */
  avisos?: string;
  /** The principal route the button shows. */
  principal?: string;
  accion: (botonera: QuorviaBotoneraPrincipal) => unknown;
}

const irA = (codigo: string) => (botonera: QuorviaBotoneraPrincipal) => {
  if (botonera.panelActivo !== codigo) return navegacion.irAPrincipal(codigo);
  return undefined;
};

const BOTONES: Record<EntradaBotonera, Boton> = {
  ADMINISTRAR: {
    icono: IconosApp.icots_configuracion,
    avisos: AVISO_CALENDARIOS,
    accion: () => navegacion.abrir(Rutas.ADMINISTRAR),
  },
  PARTES: {
    icono: IconosApp.icots_partes,
    tooltip: 'PARTES_DE_TIEMPO',
    principal: Rutas.PARTES_TIEMPO,
    accion: irA(Rutas.PARTES_TIEMPO),
  },
  GASTOS: {
    icono: IconosApp.icots_notasGastos,
    tooltip: 'NOTAS_DE_GASTOS',
    avisos: `${AVISO_GASTOS_USUARIO};${AVISO_GASTOS_RESPONSABLE}`,
    principal: Rutas.NOTAS_GASTOS,
    accion: irA(Rutas.NOTAS_GASTOS),
  },
  JORNADA: {
    icono: IconosApp.icots_jornada,
    tooltip: 'REGISTRO_DE_JORNADA',
    principal: Rutas.REGISTRO_JORNADA,
    accion: irA(Rutas.REGISTRO_JORNADA),
  },
  INFORMES: { icono: IconosApp.icots_informes, accion: () => navegacion.abrir(Rutas.INFORMES) },
  ASISTENTE: {
    icono: IconosApp.icots_asistenteIa,
    accion: (botonera) => abrirAsistente(botonera.owner),
  },
};

/** What the session user may reach from the toolbar, read now. */
function accesoActual(): AccesoBotonera {
  const estado = store.getState();
  return {
    responsable: AbsLogicaSesion.cumpleRol(Rol.MANAGER, estado),
    partes: navegacion.principalDisponible(Rutas.PARTES_TIEMPO),
    gastos: navegacion.principalDisponible(Rutas.NOTAS_GASTOS),
    jornada: navegacion.jornadaDisponible(),
    modoSoporte: estado.sesion.modoSoporte,
    ia: AbsLogicaSesion.moduloActivadoUsuario(Modulo.IA, estado),
  };
}

/**
 * The toolbar at the top of each principal panel: administration, the principal panels, reports and the
 * assistant as the user's rights allow, then the panel's own buttons (its slot), the session button and
 * help. It follows the session, the modules, the permissions and the clock-in data of the store.
 */
export class QuorviaBotoneraPrincipal extends LitElement {
  static override properties = {
    panelActivo: {},
  };

  static override styles = css`
    :host {
      /* above the cover of its window while another window is active: the bar stays in reach */
      position: relative;
      z-index: 1;
      display: flex;
      /* At the largest text sizes the buttons go on a second line instead of out of the window. */
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      padding: 0.75rem 1rem;
      background: var(--kelo-controlBackground, #fff);
      box-shadow: 0 1px 3px rgb(0 0 0 / 12%);
      color: var(--kelo-text);
    }
    kelo-button.grande {
      min-width: 8.5rem;
    }
    kelo-button .icono {
      font-size: 1.25rem;
    }
    kelo-button.activo {
      border-color: var(--kelo-selectedItemBorder);
      box-shadow: inset 0 -0.2rem 0 var(--kelo-selectedItemBorder);
      font-weight: bold;
      cursor: default;
    }
    .espacio {
      flex: 1;
    }
    ::slotted(*) {
      flex: none;
    }
  `;

  /** The route code of the principal panel that holds the toolbar. */
  panelActivo = '';
  /** That panel's window. */
  owner: KeloWindow | undefined;

  constructor() {
    super();
    // A press on the bar while another window is in front acts on the bar alone: it must not bring the
    // principal window forward (it fills the desktop and would hide the others, and the press would lose
    // its click), nor shake a dialog. The window hears neither the press nor the focus it gives.
    const soloLaBarra = (evento: Event) => {
      if (this.owner && !this.owner.active) evento.stopPropagation();
    };
    this.addEventListener('mousedown', soloLaBarra);
    this.addEventListener('focusin', soloLaBarra);
    new ObservadorStore(this, [
      (estado) => estado.sesion,
      (estado) => estado.core.modulos,
      (estado) => estado.core.permisos,
      (estado) => estado.fichaje,
    ]);
  }

  /** The buttons shown now, left to right. */
  get entradas(): EntradaBotonera[] {
    return entradasBotonera(accesoActual(), this.panelActivo);
  }

  /** The help menu: the guided tour of the user's role, and the online help. */
  menuAyuda(): KeloContextMenu {
    const tour = () =>
      void LogicaConsejos.mostrarTutorial(tutorialDeAyuda(selectUsuario(store.getState())?.rol));
    const abrirAyuda = () =>
      void getPlatform()
        .urlOpener.openUrl({ url: translate('URL_QV_AYUDA'), target: 'external' })
        .catch((error: unknown) => console.warn('No se pudo abrir la ayuda en línea:', error));
    return new KeloContextMenu([
      new KeloContextMenuItem(translate('TOUR_DE_AYUDA'), undefined, [], tour),
      new KeloContextMenuItem(translate('AYUDA_ONLINE'), undefined, [], abrirAyuda),
    ]);
  }

  private boton(entrada: EntradaBotonera) {
    const { icono, tooltip, avisos, principal, accion } = BOTONES[entrada];
    const activo = principal !== undefined && principal === this.panelActivo;
    return html`${avisos ? html`<quorvia-aviso .avisos=${avisos}></quorvia-aviso>` : nothing}
      <kelo-button
        class="grande ${activo ? 'activo' : ''}"
        data-entrada=${entrada}
        .tooltip=${tooltip ? translate(tooltip) : undefined}
        @click=${() => void accion(this)}
        ><span class="icono">${icono}</span>${translate(entrada)}</kelo-button
      >`;
  }

  protected override render() {
    return html`${this.entradas.map((entrada) => this.boton(entrada))}
      <span class="espacio"></span>
      <quorvia-boton_fichaje
        .value=${1}
        .owner=${this.owner}
        .deshabilitarHistorial=${this.panelActivo === Rutas.REGISTRO_JORNADA}
        .deshabilitarValidacion=${this.panelActivo === Rutas.REGISTRO_JORNADA}
      ></quorvia-boton_fichaje>
      <slot></slot>
      <quorvia-boton_sesion .owner=${this.owner}></quorvia-boton_sesion>
      <kelo-button
        class="icon"
        data-entrada="AYUDA"
        .tooltip=${translate('AYUDA')}
        @click=${(evento: MouseEvent) => this.menuAyuda().showOnElement(evento.currentTarget as Element)}
        ><span class="icono">${IconosApp.icots_ayuda}</span></kelo-button
      >`;
  }
}

defineElement('quorvia-botonera_principal', QuorviaBotoneraPrincipal);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-botonera_principal': QuorviaBotoneraPrincipal;
  }
}
