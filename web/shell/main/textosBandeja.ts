import { getPlatform } from '../../boot/plataforma';
import { translate } from '../../kelo/i18n/KeloI18n';
import { escucharIdiomaAplicado } from '../../server/preferencias/idiomas';

/**
 * The tray menu's texts in the language of the page, while a session is going in the main window: set
 * when the session starts and again whenever a language is applied (the user's own language arrives with
 * the store, and its table may come later still). The same texts are not sent twice.
 */
export class TextosBandeja {
  private enviados = '';
  private parar: (() => void) | undefined;

  seguir(): void {
    this.parar ??= escucharIdiomaAplicado(() => this.enviar());
    this.enviar();
  }

  dejar(): void {
    this.parar?.();
    this.parar = undefined;
  }

  private enviar(): void {
    const gestor = getPlatform().windowManager;
    if (!gestor) return;
    const abrir = translate('ABRIR_QUORVIA');
    const salir = translate('SALIR_DE_QUORVIA');
    const textos = `${abrir}\n${salir}`;
    if (textos === this.enviados) return;
    this.enviados = textos;
    // A failure is the window manager's to log: the tray keeps its old texts.
    void gestor.setTrayTexts(abrir, salir);
  }
}
