import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// A bare desktop filling the page, with a test panel and the framework's window system at hand for the
// component tests (window.prueba).
import { html, LitElement } from 'lit';
import { KeloButton } from '../../../web/kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import type { KeloSize } from '../../../web/kelo/desktop/KeloSize';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import { KeloSvgIcon } from '../../../web/kelo/icon/KeloSvgIcon';
import { KeloContextMenu } from '../../../web/kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../../web/kelo/menu/KeloContextMenuItem';
import { KeloMenuBar } from '../../../web/kelo/menu/KeloMenuBar';
import { KeloMenuBarItem } from '../../../web/kelo/menu/KeloMenuBarItem';
import { KeloMessageBox } from '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloMessageResult } from '../../../web/kelo/messagebox/KeloMessageTypes';
import { KeloProgress } from '../../../web/kelo/progress/KeloProgress';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { KeloWindowPosition, KeloWindowState } from '../../../web/kelo/window/KeloWindowTypes';
import { KeloWizard } from '../../../web/kelo/wizard/KeloWizard';
import { KeloWizardPage } from '../../../web/kelo/wizard/KeloWizardPage';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);

interface OpcionesPanel {
  titulo?: string;
  min?: KeloSize;
  max?: KeloSize;
  tamano?: KeloSize;
  unico?: boolean;
  /** Asks "GUARDAR" before closing, as an editing panel with unsaved changes does. */
  cambios?: boolean;
}

class PanelPrueba extends LitElement {
  owner: KeloWindow | undefined;
  isUnique = false;
  cambios = false;
  preguntas = 0;

  constructor(private readonly opciones: OpcionesPanel = {}) {
    super();
    this.isUnique = !!opciones.unico;
    this.cambios = !!opciones.cambios;
  }

  getIcon() {
    return new KeloIcon('ico_prueba', '1rem');
  }
  getTitle() {
    return this.opciones.titulo ?? 'Panel';
  }
  getMinSize() {
    return this.opciones.min;
  }
  getMaxSize() {
    return this.opciones.max;
  }
  getDefaultSize() {
    return this.opciones.tamano ?? { width: '20rem', height: '10rem' };
  }

  override connectedCallback() {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
  }

  private readonly alCerrar = () => {
    if (!this.cambios || !this.owner) return;
    const ventana = this.owner;
    ventana.waitToClose();
    this.preguntas++;
    void KeloMessageBox.showQuestionYesNo('GUARDAR', '_DESEA_GUARDAR_LOS_CAMBIOS_', ventana).then(
      (respuesta) => {
        if (respuesta === KeloMessageResult.YES || respuesta === KeloMessageResult.NO) ventana.close();
        else ventana.stopClosing();
      },
    );
  };

  override render() {
    return html`<div class="contenido">${this.getTitle()}<input /></div>`;
  }
}
customElements.define('prueba-panel', PanelPrueba);

/** A wizard page panel whose completion the test sets; `asincrona` answers through a promise. */
class PaginaPrueba extends LitElement {
  owner: unknown;
  completa = false;
  asincrona = false;

  completed() {
    return this.asincrona ? Promise.resolve(this.completa) : this.completa;
  }

  override render() {
    return html`<p>${this.completa ? 'completa' : 'pendiente'}</p>`;
  }
}
customElements.define('prueba-pagina', PaginaPrueba);

/** A wizard on the body with one page per entry (true: complete); answers it once its pages are shown. */
async function asistente(completas: boolean[]) {
  const wizard = new KeloWizard();
  const cambios: unknown[] = [];
  const finales: unknown[] = [];
  wizard.addEventListener('kelo-pageChange', (e) => {
    const { index, canGoPrevious, canGoNext, canConfirm } = (e as CustomEvent).detail;
    cambios.push({ index, canGoPrevious, canGoNext, canConfirm });
  });
  wizard.addEventListener('kelo-finish', (e) => {
    const { confirmed, result } = (e as CustomEvent).detail;
    finales.push({ confirmed, result });
  });
  completas.forEach((completa, n) => {
    const pagina = new KeloWizardPage();
    pagina.name = `Paso ${n + 1}`;
    const panel = new PaginaPrueba();
    panel.completa = completa;
    panel.asincrona = n % 2 === 1;
    pagina.append(panel);
    wizard.addPage(pagina);
  });
  Object.assign(wizard.style, {
    position: 'fixed',
    inset: '0 auto auto 0',
    width: '600px',
    height: '300px',
    zIndex: '1',
  });
  document.body.append(wizard);
  await new Promise<void>((resolve) =>
    wizard.addEventListener('kelo-pageChange', () => resolve(), { once: true }),
  );
  await wizard.updateComplete;
  return { wizard, cambios, finales };
}

// "?sinEscritorio" leaves the page without desktop: windows then go on the body.
const escritorio = new URLSearchParams(location.search).has('sinEscritorio')
  ? undefined
  : KeloDesktopRaw.get();
if (escritorio) document.body.append(escritorio);

/** Opens a window holding a test panel on the desktop; answers it once it is shown. */
async function abrir(opciones: OpcionesPanel & { owner?: KeloWindow; posicion?: KeloWindowPosition } = {}) {
  const ventana = new KeloWindow(opciones.owner);
  const panel = new PanelPrueba(opciones);
  panel.owner = ventana;
  ventana.appendChild(panel);
  if (opciones.posicion) ventana.startPosition = opciones.posicion;
  await KeloCurrentDesktop.addWindow(ventana);
  // A second window of a unique panel is never shown (the open one is activated instead).
  if (ventana.isConnected) await Promise.all([ventana.updateComplete, panel.updateComplete]);
  return ventana;
}

/** A context menu whose items note their text in `pulsados` when clicked; "*" items have no callback. */
function menuContextual(textos: (string | [string, string[]])[], pulsados: string[]): KeloContextMenu {
  return new KeloContextMenu(textos.map((texto) => itemContextual(texto, pulsados)));
}

function itemContextual(texto: string | [string, string[]], pulsados: string[]): KeloContextMenuItem {
  if (Array.isArray(texto)) {
    const [nombre, hijos] = texto;
    return new KeloContextMenuItem(
      nombre,
      undefined,
      hijos.map((hijo) => itemContextual(hijo, pulsados)),
    );
  }
  if (texto.startsWith('*')) return new KeloContextMenuItem(texto);
  return new KeloContextMenuItem(texto, undefined, [], () => pulsados.push(texto));
}

Object.assign(window, {
  prueba: {
    escritorio,
    abrir,
    asistente,
    menuContextual,
    KeloButton,
    KeloContextMenu,
    KeloIcon,
    KeloMenuBar,
    KeloMenuBarItem,
    KeloMessageBox,
    KeloMessageResult,
    KeloProgress,
    KeloSvgIcon,
    KeloWindow,
    KeloWindowPosition,
    KeloWindowState,
    KeloWizard,
    KeloWizardPage,
  },
});
document.body.dataset.listo = 'si';
