import { html, LitElement, nothing, css } from 'lit';
import { live } from 'lit/directives/live.js';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { ArranqueAutomatico } from '../ventanas/ArranqueAutomatico';
import { keloSwitchStyles } from '../../kelo/theme/keloSwitchStyles';
import { defineElement } from '../../kelo/element/defineElement';

/** What the system may still need before it opens the program at login, with its text, in showing order. */
const AVISOS_ARRANQUE: readonly [string, string][] = [
  ['debug-build', 'EN_DEPURACION_NO_SE_REGISTRA_EL_INICIO_CON_LA_SESION_DEL_SISTEMA'],
  ['policy-blocked', 'UNA_DIRECTIVA_DE_SU_ORGANIZACION_IMPIDE_ABRIR_PROGRAMAS_AL_INICIAR_SESION'],
  ['not-in-applications', 'PARA_ABRIRSE_AL_INICIAR_SESION_QUORVIA_DEBE_ESTAR_EN_LA_CARPETA_APLICACIONES'],
  ['path-with-spaces', 'LA_RUTA_DE_QUORVIA_TIENE_ESPACIOS_Y_NO_SE_PODRA_ABRIR_AL_INICIAR_SESION'],
  ['no-tray', 'SU_ESCRITORIO_NO_MUESTRA_ICONOS_DE_BANDEJA_QUORVIA_SE_ABRIRA_CON_LA_VENTANA_A_LA_VISTA'],
];
const FUERA_DE_APLICACIONES = 'not-in-applications';
const PERMISO_SEGUNDO_PLANO = 'background-permission';

/**
 * The switch that makes the program open when the user signs in to the system. It always shows the
 * state the system reports, not the one asked for, and dispatches "kelo-change" {checked} after each
 * change of that state. Hidden where the platform cannot start the program at login.
 */
export class QuorviaSwitchArranqueConSesion extends LitElement {
  static override properties = {
    activo: { state: true },
    ocupado: { state: true },
  };

  static override styles = [
    keloSwitchStyles,
    css`
      :host {
        display: block;
      }
      :host([hidden]) {
        display: none;
      }
    `,
  ];

  /** The window the warnings belong to. */
  owner: KeloWindow | undefined;
  activo = false;
  ocupado = false;

  override connectedCallback(): void {
    super.connectedCallback();
    this.hidden = !ArranqueAutomatico.Disponible;
  }

  protected override firstUpdated(): void {
    if (ArranqueAutomatico.Disponible) void this.refrescar();
  }

  /** Reads the system's state again and shows it. */
  async refrescar(): Promise<void> {
    this.mostrar(await ArranqueAutomatico.actualizar());
  }

  /** The user's change: asks for it, shows what the system then has and, for an "on", what it still needs. */
  async onCambiado(activar: boolean): Promise<void> {
    this.ocupado = true;
    const real = await ArranqueAutomatico.cambiar(activar);
    // Renders again, so a refused change does not stay in the box (`live` compares with the box).
    this.ocupado = false;
    this.mostrar(real);
    if (activar) await this.avisar(await ArranqueAutomatico.getAvisos());
  }

  /**
   * The texts of the known codes in one warning; then, unless the program must first be moved into the
   * applications folder, an offer to open the system's settings when it needs the user's permission.
   */
  async avisar(codigos: readonly string[]): Promise<void> {
    const textos = AVISOS_ARRANQUE.filter(([codigo]) => codigos.includes(codigo)).map(([, clave]) =>
      translate(clave),
    );
    const titulo = translate('ABRIR_AL_INICIAR_SESION');
    if (textos.length) await getMessageBox().showWarning(titulo, textos.join('\n\n'), this.owner);
    if (codigos.includes(FUERA_DE_APLICACIONES) || !codigos.includes(PERMISO_SEGUNDO_PLANO)) return;
    const pregunta = `${translate('COMPRUEBE_QUE_QUORVIA_ESTA_PERMITIDO_EN_LOS_ITEMS_DE_INICIO_DE_MACOS')}\n\n${translate('_DESEA_ABRIR_AHORA_LOS_AJUSTES_DEL_SISTEMA_')}`;
    const respuesta = await getMessageBox().showQuestionYesNo(
      titulo,
      pregunta,
      this.owner,
      KeloMessageResult.NO,
    );
    if (respuesta === KeloMessageResult.YES) await ArranqueAutomatico.abrirAjustesDelSistema();
  }

  private mostrar(activo: boolean): void {
    if (activo === this.activo) return;
    this.activo = activo;
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: { checked: activo } }));
  }

  protected override render() {
    if (this.hidden) return nothing;
    return html`<label
      class="kelo-switch-label"
      ${keloTooltip(translate('QUORVIA_SE_ABRIRA_EN_LA_BANDEJA_DEL_SISTEMA_AL_INICIAR_SESION'))}
    >
      <input
        class="kelo-switch"
        type="checkbox"
        role="switch"
        .checked=${live(this.activo)}
        ?disabled=${this.ocupado}
        @change=${(evento: Event) => void this.onCambiado((evento.target as HTMLInputElement).checked)}
      />
      <span>${translate('ABRIR_AL_INICIAR_SESION')}</span>
    </label>`;
  }
}

defineElement('quorvia-switch_arranque_con_sesion', QuorviaSwitchArranqueConSesion);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-switch_arranque_con_sesion': QuorviaSwitchArranqueConSesion;
  }
}
