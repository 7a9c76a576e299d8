import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { repeat } from 'lit/directives/repeat.js';
import { unsafeHTML } from 'lit/directives/unsafe-html.js';
import { getPlatform } from '../../boot/plataforma';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { attach } from '../../kelo/icon/keloIconGlyphs';
import { close, copy, send, warning } from '../../kelo/icon/keloGlyphs';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { admitirArchivos, maximoArchivos } from '../archivosChat';
import { ConversacionIA, tiempoEstado, type MensajeConversacion } from '../ConversacionIA';
import type { ArchivosContextoIA } from '../entidades/ContextoIA';
import { ENLACE_PERMITIDO, markdownSeguro } from '../markdownSeguro';
import { ServicioIA } from '../ServicioIA';
import './VarnokiaContextOption';
import './VarnokiaResponseChart';
import './VarnokiaResponseTable';

/** What the conversation asks of the AI service. */
export type ServicioChatIA = Pick<
  typeof ServicioIA,
  'abrirSesion' | 'getContexto' | 'setSesionContextoStream' | 'preguntarStream'
>;

const MS_ERROR = 15_000;
const ICONOS_ARCHIVO: Record<string, string> = {
  pdf: 'ico_pdf',
  xlsx: 'ico_excel',
  xls: 'ico_excel',
  docx: 'ico_word',
  doc: 'ico_word',
};

interface ErrorMostrado {
  id: number;
  texto: string;
}

/** An error as the conversation writes it: a service error with its code and HTTP status. */
export function textoDeError(error: unknown): string {
  if (error instanceof ResultadoRest) {
    const status = error.status ? `${error.status} - ` : '';
    return `${error.codigo}: ${status}${error.mensaje}`;
  }
  return error instanceof Error ? error.message : String(error);
}

const dosFrames = () =>
  new Promise<void>((resolver) => requestAnimationFrame(() => requestAnimationFrame(() => resolver())));

/**
 * The conversation with the AI assistant: the welcome view until the first message, then the questions
 * (with their attachments) and the streamed answers (Markdown text, tables and charts) with a status line
 * while the service works; the context buttons of its `varnokia-context_option` children; the input,
 * held while an answer streams.
 */
export class VarnokiaChatFlow extends LitElement {
  static override properties = {
    greeting: { type: String },
    placeholder: { type: String },
    logo: { type: String },
    defaultContext: { type: String, attribute: 'default-context' },
    iconoEspera: { attribute: false },
    maxFiles: { type: Number, attribute: 'max-files' },
    maxFileSize: { type: Number, attribute: 'max-file-size' },
    maxImageWidth: { type: Number, attribute: 'max-image-width' },
    maxImageHeight: { type: Number, attribute: 'max-image-height' },
    respondiendo: { state: true },
    errores: { state: true },
    opciones: { state: true },
    contextoCargado: { state: true },
    abierta: { state: true },
    archivosContexto: { state: true },
    seleccionados: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
      background: var(--kelo-controlBackground, transparent);
    }
    .errores {
      display: flex;
      flex-direction: column;
      gap: 0.25rem;
    }
    .error {
      display: flex;
      align-items: flex-start;
      gap: 0.5rem;
      margin: 0.25rem 0.5rem 0;
      padding: 0.4rem 0.6rem;
      border: 1px solid var(--kelo-error, #d32f2f);
      border-radius: 0.375rem;
      background: var(--kelo-errorBackground, var(--kelo-controlBackground));
      overflow-wrap: anywhere;
    }
    .error .texto {
      flex: 1;
    }
    .contextos {
      display: flex;
      flex-wrap: wrap;
      gap: 0.375rem;
      justify-content: center;
      padding: 0.375rem;
    }
    .conversacion {
      flex: 1;
      min-height: 0;
      overflow: auto;
      padding: 0.5rem 0;
    }
    .columna {
      box-sizing: border-box;
      width: var(--qv-chatFlowWidth, 80%);
      max-width: var(--qv-chatFlowMaxWidth, 100rem);
      margin: 0 auto;
      display: flex;
      flex-direction: column;
      gap: 0.75rem;
    }
    .bienvenida {
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      gap: 1rem;
      min-height: 100%;
      text-align: center;
    }
    .bienvenida h2 {
      margin: 0;
      font-size: 1.5rem;
      font-weight: 500;
    }
    .bienvenida img {
      max-width: 12rem;
      max-height: 6rem;
    }
    .pregunta {
      align-self: flex-end;
      max-width: 80%;
      padding: 0.5rem 0.75rem;
      border-radius: 0.75rem;
      background: var(--kelo-selectedItem, rgb(0 0 0 / 6%));
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    .respuesta {
      position: relative;
      overflow-wrap: anywhere;
      line-height: 1.45;
    }
    .respuesta .markdown > :first-child {
      margin-top: 0;
    }
    .respuesta table {
      border-collapse: collapse;
    }
    .respuesta th,
    .respuesta td {
      border: 1px solid var(--kelo-controlBorder, #ccc);
      padding: 0.2rem 0.4rem;
    }
    .respuesta pre {
      overflow: auto;
      padding: 0.5rem;
      background: rgb(127 127 127 / 12%);
    }
    .respuesta a {
      color: var(--kelo-link, var(--kelo-accent, inherit));
    }
    .estado {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      color: var(--kelo-textSecondary, inherit);
    }
    .punto {
      width: 0.6rem;
      height: 0.6rem;
      border-radius: 50%;
      background: var(--kelo-backgroundStartBar, #1976d2);
      animation: latido 1.2s ease-in-out infinite;
    }
    @keyframes latido {
      50% {
        opacity: 0.3;
        transform: scale(0.7);
      }
    }
    @media (prefers-reduced-motion: reduce) {
      .punto {
        animation: none;
      }
    }
    .tiempo {
      font-variant-numeric: tabular-nums;
    }
    .archivos {
      display: flex;
      flex-wrap: wrap;
      gap: 0.375rem;
    }
    .archivo {
      display: inline-flex;
      align-items: center;
      gap: 0.25rem;
      max-width: 14rem;
      padding: 0.125rem 0.375rem;
      border: 1px solid var(--kelo-controlBorder, #ccc);
      border-radius: 0.375rem;
      font-size: 0.85rem;
    }
    .archivo span {
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .archivo img {
      width: 2rem;
      height: 2rem;
      object-fit: cover;
    }
    .entrada {
      box-sizing: border-box;
      width: var(--qv-chatFlowWidth, 80%);
      max-width: var(--qv-chatFlowMaxWidth, 100rem);
      margin: 0 auto 0.5rem;
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      padding: 0.5rem;
      border: 1px solid var(--kelo-controlBorder, #ccc);
      border-radius: 0.75rem;
      background: var(--kelo-inputBackground, var(--kelo-controlBackground));
    }
    .fila {
      display: flex;
      align-items: flex-end;
      gap: 0.375rem;
    }
    textarea {
      flex: 1;
      min-height: 2.5rem;
      max-height: 10rem;
      resize: none;
      border: none;
      outline: none;
      background: transparent;
      color: inherit;
      font: inherit;
    }
    button {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      gap: 0.25rem;
      min-width: 2rem;
      min-height: 2rem;
      border: 1px solid var(--kelo-controlBorder, #ccc);
      border-radius: 0.375rem;
      background: var(--kelo-controlBackground, transparent);
      color: inherit;
      font: inherit;
      cursor: pointer;
    }
    button:disabled {
      opacity: 0.5;
      cursor: default;
    }
    button.contexto[aria-pressed='true'] {
      border-color: var(--kelo-selectedItemBorder, currentColor);
      font-weight: 600;
    }
    button.icono {
      border: none;
      background: transparent;
    }
    .copiar {
      margin-top: 0.25rem;
    }
    svg.kelo-glyph {
      width: 1.1rem;
      height: 1.1rem;
    }
    input[type='file'] {
      display: none;
    }
  `;

  greeting = '';
  placeholder = '';
  logo = '';
  defaultContext = '';
  iconoEspera: TemplateResult | undefined;
  maxFiles = 10;
  maxFileSize = 10_485_760;
  maxImageWidth = 1024;
  maxImageHeight = 1024;
  /** The AI service the conversation speaks to. */
  servicio: ServicioChatIA = ServicioIA;

  protected respondiendo = false;
  protected errores: ErrorMostrado[] = [];
  protected opciones: { context: string; name: string }[] = [];
  protected contextoCargado = '';
  /** On a narrow view, the context button opened by a first click. */
  protected abierta = '';
  protected archivosContexto: { archivos: ArchivosContextoIA; extensiones: string } = {
    archivos: 'NO',
    extensiones: '',
  };
  protected seleccionados: File[] = [];

  readonly conversacion = new ConversacionIA({
    error: (texto) => this.addError(texto),
    lineaRota: (error) => this.addError(translate('ERROR_PROCESANDO_LINEA_DEL_STREAM', error)),
    entrada: (activa) => (this.respondiendo = !activa),
  });
  private ultimoError = 0;
  private reloj: ReturnType<typeof setInterval> | undefined;
  private readonly htmlRespuestas = new Map<number, { markdown: string; html: string }>();
  private readonly miniaturas = new Map<File, string>();

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    clearInterval(this.reloj);
    this.reloj = undefined;
  }

  protected override async firstUpdated(): Promise<void> {
    try {
      await this.servicio.abrirSesion();
    } catch (error) {
      this.addError(textoDeError(error));
    }
    await this.inicializar();
  }

  /** Starts over: an empty conversation in the default context. */
  async inicializar(): Promise<void> {
    this.vaciar();
    if (!this.defaultContext && !this.contextoCargado) {
      try {
        await this.servicio.abrirSesion();
      } catch (error) {
        this.addError(textoDeError(error));
      }
    }
    if (this.defaultContext) await this.cargarContexto(this.defaultContext);
    this.respondiendo = false;
    this.loadContextFromHtml();
    await this.updateComplete;
    this.entradaTexto()?.focus();
  }

  /** Reads the context options written as children again. */
  loadContextFromHtml(): void {
    this.opciones = [...this.querySelectorAll('varnokia-context_option')].map((o) => ({
      context: o.context || (o.getAttribute('context') ?? ''),
      name: o.name || (o.getAttribute('name') ?? ''),
    }));
  }

  /** Shows an error at the top of the conversation for a while. */
  addError(texto: string): void {
    console.error(texto);
    const error = { id: ++this.ultimoError, texto };
    this.errores = [...this.errores, error];
    setTimeout(() => this.quitarError(error.id), MS_ERROR);
  }

  private quitarError(id: number): void {
    this.errores = this.errores.filter((e) => e.id !== id);
  }

  private vaciar(): void {
    this.seleccionados = [];
    this.conversacion.vaciar();
    this.htmlRespuestas.clear();
    const entrada = this.entradaTexto();
    if (entrada) entrada.value = '';
    this.requestUpdate();
  }

  private entradaTexto(): HTMLTextAreaElement | null {
    return this.renderRoot.querySelector('textarea');
  }

  /** Selects a context: an empty conversation, its file rules, and its opening answer streamed. */
  async cargarContexto(codigo: string): Promise<void> {
    this.vaciar();
    this.contextoCargado = codigo;
    this.abierta = '';
    try {
      const contexto = codigo ? await this.servicio.getContexto(codigo) : undefined;
      this.archivosContexto = {
        archivos: contexto?.archivos ?? 'NO',
        extensiones: contexto?.extensiones ?? '',
      };
    } catch (error) {
      this.addError(`${translate('ERROR_INICIANDO_CONEXTO')} ${textoDeError(error)}`);
      return;
    }
    await this.leerStream(`${translate('ESPERANDO_RESPUESTA')}...`, (alTrozo, alFin) =>
      this.servicio.setSesionContextoStream(codigo, {}, alTrozo, alFin),
    );
  }

  private pulsarContexto(codigo: string): void {
    const ancha = window.matchMedia('(min-width: 64rem)').matches;
    if (!ancha && this.abierta !== codigo) {
      this.abierta = codigo;
      return;
    }
    const destino = codigo === this.contextoCargado && this.defaultContext ? this.defaultContext : codigo;
    void this.cargarContexto(destino);
  }

  /** Sends the question typed, with the selected files; a blank one is not sent. */
  async preguntar(): Promise<void> {
    const entrada = this.entradaTexto();
    const texto = entrada?.value.trim() ?? '';
    if (!texto || this.respondiendo) return;
    if (entrada) entrada.value = '';
    const archivos = this.seleccionados;
    this.seleccionados = [];
    this.conversacion.preguntar(texto, archivos);
    await this.leerStream(translate('ESPERANDO_RESPUESTA_IA'), (alTrozo, alFin) =>
      this.servicio.preguntarStream(texto, alTrozo, alFin, archivos),
    );
  }

  /**
   * Reads a stream into the conversation with the input held; a status is painted before more lines are
   * read. However the stream ends, its end, a failure or a body that cannot be read, the status goes and
   * the input is given back.
   */
  private async leerStream(
    estado: string,
    pedir: (alTrozo: (t: string) => Promise<void>, alFin: () => void) => Promise<void>,
  ): Promise<void> {
    this.respondiendo = true;
    this.conversacion.empezarStream(estado);
    this.seguirEstado();
    this.requestUpdate();
    try {
      await pedir(
        async (trozo) => {
          const pintar = this.conversacion.leer(trozo);
          this.seguirEstado();
          this.requestUpdate();
          if (pintar) {
            await this.updateComplete;
            await dosFrames();
          }
        },
        () => undefined,
      );
    } catch (error) {
      this.addError(textoDeError(error));
    } finally {
      this.conversacion.terminarStream();
      this.seguirEstado();
      this.respondiendo = false;
      await this.updateComplete;
      this.entradaTexto()?.focus();
    }
  }

  /** The status line's one-second refresh runs while there is one. */
  private seguirEstado(): void {
    if (this.conversacion.estado && !this.reloj) {
      this.reloj = setInterval(() => this.requestUpdate(), 1000);
    } else if (!this.conversacion.estado && this.reloj) {
      clearInterval(this.reloj);
      this.reloj = undefined;
    }
  }

  private teclaEntrada(evento: KeyboardEvent): void {
    if (evento.key !== 'Enter' || evento.shiftKey || evento.isComposing) return;
    evento.preventDefault();
    void this.preguntar();
  }

  private async elegirArchivos(evento: Event): Promise<void> {
    const input = evento.currentTarget as HTMLInputElement;
    const elegidos = [...(input.files ?? [])];
    input.value = '';
    const { admitidos, errores } = await admitirArchivos(elegidos, this.seleccionados.length, {
      archivos: this.archivosContexto.archivos,
      maxFiles: this.maxFiles,
      maxFileSize: this.maxFileSize,
      maxImageWidth: this.maxImageWidth,
      maxImageHeight: this.maxImageHeight,
    });
    errores.forEach((e) => this.addError(e));
    this.seleccionados = [...this.seleccionados, ...admitidos];
  }

  private quitarArchivo(nombre: string): void {
    this.seleccionados = this.seleccionados.filter((f) => f.name !== nombre);
  }

  /** A link of an answer opens in the system's browser, and only a web or mail address. */
  private abrirEnlace(evento: MouseEvent): void {
    const enlace = evento.composedPath().find((n): n is HTMLAnchorElement => n instanceof HTMLAnchorElement);
    if (!enlace) return;
    evento.preventDefault();
    const href = enlace.getAttribute('href') ?? '';
    if (!ENLACE_PERMITIDO.test(href)) return;
    getPlatform()
      .urlOpener.openUrl({ url: href, target: 'external' })
      .catch((error: unknown) => this.addError(textoDeError(error)));
  }

  private async copiar(markdown: string): Promise<void> {
    try {
      if (navigator.clipboard?.writeText) {
        await navigator.clipboard.writeText(markdown);
        return;
      }
      const campo = document.createElement('textarea');
      campo.value = markdown;
      campo.style.cssText = 'position: fixed; opacity: 0';
      this.renderRoot.append(campo);
      campo.select();
      const copiado = document.execCommand('copy');
      campo.remove();
      if (!copiado) throw new Error('execCommand');
    } catch (error) {
      this.addError(`${translate('NO_SE_PUDO_COPIAR')}: ${textoDeError(error)}`);
    }
  }

  private htmlDe(id: number, markdown: string): string {
    const guardado = this.htmlRespuestas.get(id);
    if (guardado?.markdown === markdown) return guardado.html;
    const html = markdownSeguro(markdown);
    this.htmlRespuestas.set(id, { markdown, html });
    return html;
  }

  private miniatura(archivo: File): string {
    let url = this.miniaturas.get(archivo);
    if (!url) {
      url = URL.createObjectURL(archivo);
      this.miniaturas.set(archivo, url);
    }
    return url;
  }

  private archivo(archivo: File, quitar: boolean) {
    const extension = archivo.name.split('.').pop()?.toLowerCase() ?? '';
    const icono = archivo.type.startsWith('image/')
      ? html`<img src=${this.miniatura(archivo)} alt=${translate('PREVISUALIZACION_DE_X', archivo.name)} />`
      : ICONOS_ARCHIVO[extension]
        ? new KeloIcon(ICONOS_ARCHIVO[extension], '1.25rem')
        : nothing;
    return html`<span class="archivo" title=${archivo.name}
      >${icono}<span>${archivo.name}</span>${
        quitar
          ? html`<button
              class="icono"
              aria-label=${translate('QUITAR_ARCHIVO_X', archivo.name)}
              @click=${() => this.quitarArchivo(archivo.name)}
            >
              ${close}
            </button>`
          : nothing
      }</span
    >`;
  }

  private mensaje(m: MensajeConversacion) {
    switch (m.tipo) {
      case 'question':
        return html`<div class="pregunta" data-id=${m.id}>
          ${
            m.files.length
              ? html`<div class="archivos">${m.files.map((f) => this.archivo(f, false))}</div>`
              : nothing
          }${m.texto}
        </div>`;
      case 'answer':
        return html`<div class="respuesta" data-id=${m.id}>
          <div class="markdown" @click=${(e: MouseEvent) => this.abrirEnlace(e)}>
            ${unsafeHTML(this.htmlDe(m.id, m.markdown))}
          </div>
          <button
            class="icono copiar"
            title=${translate('COPIAR')}
            aria-label=${translate('COPIAR')}
            @click=${() => void this.copiar(m.markdown)}
          >
            ${copy}
          </button>
        </div>`;
      case 'table':
        return html`<varnokia-response_table data-id=${m.id} .tabla=${m.tabla}></varnokia-response_table>`;
      case 'chart':
        return html`<varnokia-response_chart
          data-id=${m.id}
          .grafico=${m.grafico}
        ></varnokia-response_chart>`;
    }
  }

  private lineaEstado() {
    const estado = this.conversacion.estado;
    if (!estado) return nothing;
    return html`<div class="estado" role="status">
      ${this.iconoEspera ?? html`<span class="punto"></span>`}<span>${estado.texto}</span
      ><span class="tiempo">${tiempoEstado(Date.now() - estado.inicio)}</span>
    </div>`;
  }

  protected override render() {
    const activa = this.conversacion.activa;
    const maximo = maximoArchivos(this.archivosContexto.archivos, this.maxFiles);
    return html`<div class="errores">
        ${repeat(
          this.errores,
          (e) => e.id,
          (e) =>
            html`<div class="error" role="alert">
              ${warning}<span class="texto">${e.texto}</span
              ><button class="icono" aria-label=${translate('CERRAR')} @click=${() => this.quitarError(e.id)}>
                ${close}
              </button>
            </div>`,
        )}
      </div>
      ${
        this.opciones.length
          ? html`<div class="contextos" role="toolbar" aria-label=${translate('CONTEXTOS_IA')}>
              ${this.opciones.map(
                (o) =>
                  html`<button
                    class="contexto"
                    data-context=${o.context}
                    aria-pressed=${o.context === this.contextoCargado ? 'true' : 'false'}
                    ?disabled=${this.respondiendo}
                    @click=${() => this.pulsarContexto(o.context)}
                  >
                    ${o.name}
                  </button>`,
              )}
            </div>`
          : nothing
      }
      <div class="conversacion">
        ${
          activa
            ? html`<div class="columna">
                ${repeat(
                  this.conversacion.mensajes,
                  (m) => m.id,
                  (m) => this.mensaje(m),
                )}
                ${this.lineaEstado()}
              </div>`
            : html`<div class="bienvenida">
                ${this.logo ? html`<img src=${this.logo} alt="" />` : nothing}
                <h2>${this.greeting || translate('EN_QUE_PUEDO_AYUDARTE')}</h2>
                ${this.lineaEstado()}
              </div>`
        }
      </div>
      <div class="entrada">
        ${
          this.seleccionados.length
            ? html`<div class="archivos">${this.seleccionados.map((f) => this.archivo(f, true))}</div>`
            : nothing
        }
        <div class="fila">
          ${
            maximo > 0
              ? html`<button
                    class="icono adjuntar"
                    title=${translate('ADJUNTAR_ARCHIVOS')}
                    aria-label=${translate('ADJUNTAR_ARCHIVOS')}
                    ?disabled=${this.respondiendo}
                    @click=${() => this.renderRoot.querySelector<HTMLInputElement>('input[type=file]')?.click()}
                  >
                    ${attach}
                  </button>
                  <input
                    type="file"
                    accept=${this.archivosContexto.extensiones}
                    ?multiple=${this.archivosContexto.archivos === 'VARIOS'}
                    @change=${(e: Event) => void this.elegirArchivos(e)}
                  />`
              : nothing
          }
          <textarea
            rows="2"
            placeholder=${this.placeholder || translate('PREGUNTA_LO_QUE_QUIERAS')}
            aria-label=${this.placeholder || translate('PREGUNTA_LO_QUE_QUIERAS')}
            ?disabled=${this.respondiendo}
            @keydown=${(e: KeyboardEvent) => this.teclaEntrada(e)}
          ></textarea>
          <button
            class="enviar"
            title=${translate('ENVIAR_PREGUNTA')}
            aria-label=${translate('ENVIAR_PREGUNTA')}
            ?disabled=${this.respondiendo}
            @click=${() => void this.preguntar()}
          >
            ${send}
          </button>
        </div>
      </div>`;
  }

  private ultimoMensaje: MensajeConversacion | undefined;

  protected override updated(): void {
    const conversacion = this.renderRoot.querySelector('.conversacion');
    if (conversacion && this.ultimoMensaje !== this.conversacion.mensajes.at(-1)) {
      this.ultimoMensaje = this.conversacion.mensajes.at(-1);
      conversacion.scrollTop = conversacion.scrollHeight;
    }
  }
}

defineElement('varnokia-chat_flow', VarnokiaChatFlow);

declare global {
  interface HTMLElementTagNameMap {
    'varnokia-chat_flow': VarnokiaChatFlow;
  }
}
