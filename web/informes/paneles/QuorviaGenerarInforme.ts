import { css, html, LitElement } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/progress/KeloProgressPanel';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { extensionFormato, FormatoInforme, type ParametrosInforme } from '../entidades/ParametrosInforme';
import { ServicioInformes } from '../ServicioInformes';

/**
 * The file name a report is saved under: the given name (or the report type's) with the extension of
 * the format asked for, whatever extension it had, so the file is always opened as that type.
 */
export function nombreArchivoInforme(nombre: string, formato: FormatoInforme): string {
  const extension = extensionFormato(formato);
  const base = nombre.trim().replace(/\.[A-Za-z0-9]{1,5}$/, '');
  return extension ? `${base || 'informe'}.${extension}` : nombre;
}

/**
 * One generation of a report over its owner's content: a blurred cover with the progress, the report
 * run on the server and polled, then the file downloaded or the HTML handed over. It removes itself
 * when the run ends.
 */
export class QuorviaGenerarInforme extends LitElement {
  static override properties = { mensaje: { state: true } };

  static override styles = css`
    :host {
      position: absolute;
      inset: 0;
      z-index: 20;
      display: flex;
      align-items: center;
      justify-content: center;
      backdrop-filter: blur(2px);
      -webkit-backdrop-filter: blur(2px);
    }
    kelo-progress_panel {
      min-width: 16rem;
      max-width: calc(100% - 2rem);
      background: var(--kelo-windowBackground1);
      color: var(--kelo-text);
      border: 1px solid var(--kelo-windowBorder);
      border-radius: 0.5rem;
      box-shadow: var(--kelo-floatingShadow);
      padding: 0.75rem 1rem;
    }
  `;

  private mensaje = `${translate('PREPARANDO_INFORME')}...`;

  constructor(
    private readonly formato: FormatoInforme,
    private readonly owner?: KeloWindow,
  ) {
    super();
  }

  /**
   * Runs the report: true when it was delivered, false when the server refused it (after its warning);
   * rejects when the run failed (after its warning too).
   */
  async generar(
    parametros: ParametrosInforme,
    abrir: boolean,
    nombreArchivo = '',
    temporal = false,
    getHtml?: (html: string) => void,
    imprimir = false,
  ): Promise<boolean> {
    (this.owner ?? document.body).appendChild(this);
    const lento =
      this.formato === FormatoInforme.HTML
        ? undefined
        : setTimeout(() => {
            void getMessageBox().showInfo(
              translate('ATENCION'),
              translate('MENSAJE_INFORME_LENTO_EMAIL'),
              this.owner,
            );
          }, ServicioInformes.UMBRAL_INFORME_LENTO_MILLIS);
    try {
      let resultado;
      try {
        resultado = await ServicioInformes.generar(parametros, (m) => (this.mensaje = m));
      } catch (error) {
        const texto = new ResultadoRest(error instanceof Error ? error.message : String(error)).toString();
        // the cover would lie over the warning and take its clicks
        this.remove();
        await getMessageBox().showWarning(
          translate('ATENCION'),
          `${translateSentence('ERROR_AL_GENERAR_EL_INFORME')}\n${texto}`,
          this.owner,
        );
        throw error;
      }
      if (!resultado.ok) {
        this.remove();
        await getMessageBox().showWarning(translate('ATENCION'), resultado.mensaje, this.owner);
        return false;
      }
      if (this.formato === FormatoInforme.HTML && getHtml) {
        getHtml(await ServicioInformes.obtenerHtml(resultado.url));
      } else {
        const nombre = nombreArchivoInforme(
          nombreArchivo || parametros.tipoInforme.toLowerCase(),
          this.formato,
        );
        await ServicioInformes.descargar(resultado.url, abrir, nombre, temporal, imprimir);
      }
      return true;
    } finally {
      clearTimeout(lento);
      this.remove();
    }
  }

  protected override render() {
    const icono =
      this.formato === FormatoInforme.HTML
        ? IconosEntidades.informe
        : (ServicioInformes.getIconoFormato(this.formato) ?? 'ico_excel');
    return html`<kelo-progress_panel
      .message=${this.mensaje}
      .value=${-1}
      .icon=${icono}
    ></kelo-progress_panel>`;
  }
}

defineElement('quorvia-generar_informe', QuorviaGenerarInforme);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-generar_informe': QuorviaGenerarInforme;
  }
}
