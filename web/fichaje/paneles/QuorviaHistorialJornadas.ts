import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/button/KeloLabel';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { InfoTipoDia } from '../../organizacion/entidades/InfoTipoDia';
import { TipoDia } from '../../organizacion/entidades/TipoDia';
import { LogicaCalendario } from '../../organizacion/LogicaCalendario';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { Formato } from '../../server/preferencias/Formato';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { AccesoFichaje } from '../AccesoFichaje';
import type { EstadoJornada } from '../entidades/EstadoJornada';
import { JornadaDetallada } from '../entidades/JornadaDetallada';
import { LogicaFichaje } from '../LogicaFichaje';
import { guardarEstados, LogicaHistorialJornadas as H } from '../LogicaHistorialJornadas';
import { ServicioFichaje } from '../ServicioFichaje';
import { textoError } from '../textoError';
import { abrirEditorJornada } from './abrirEditorJornada';
import './QuorviaHistorialInfoJornada';
import './QuorviaHistorialTotalJornada';

/** What `setup` was given: the period, the group, the person and the mode. */
interface Configuracion {
  desde: Date;
  hasta: Date;
  idGrupo: number;
  idPersonal: number;
  modoValidacion: boolean;
}

/**
 * The period grid of the workday register: one column per day with its marks and totals, the state toggles
 * and the block toggle, saved together. It loads the person's workdays and the calendar's day kinds, and
 * reloads when the current workday, the absences or the server's workdays change.
 */
export class QuorviaHistorialJornadas extends LitElement {
  static override properties = {
    jornadas: { state: true },
    estados: { state: true },
  };

  static override styles = css`
    :host {
      display: block;
      overflow: auto;
      color: var(--kelo-text);
    }
    .rejilla.muchos {
      grid-auto-columns: minmax(4rem, 1fr);
    }
    .rejilla {
      display: grid;
      grid-auto-flow: column;
      grid-auto-columns: minmax(4.5rem, 1fr);
      grid-template-columns: max-content;
      align-items: stretch;
      gap: 0 1px;
      min-width: max-content;
    }
    .columna {
      display: flex;
      flex-direction: column;
    }
    .etiquetas {
      padding-right: 0.5rem;
      text-align: right;
      color: var(--kelo-textSecondary);
    }
    .etiquetas .cabecera {
      visibility: hidden;
    }
    .etiquetas .linea {
      min-height: 1.5rem;
      line-height: 1.5rem;
      white-space: nowrap;
    }
    /* The labels line up with the totals cells: the same padding, gaps and heights. */
    .etiquetas .totales {
      display: flex;
      flex-direction: column;
      gap: 0.125rem;
      padding: 0.25rem 0;
    }
    .etiquetas .celda-vacia {
      min-height: 1.75rem;
      border-bottom: 1px solid transparent;
    }
    .etiquetas .iconos {
      min-height: 1.75rem;
    }
    .cabecera {
      display: flex;
      flex-direction: column;
      align-items: center;
      justify-content: center;
      min-height: 3.25rem;
      padding: 0.25rem;
      border-bottom: 2px solid var(--kelo-controlBorder);
      line-height: 1.15;
      text-align: center;
    }
    .cabecera.hoy {
      border-bottom-color: var(--quorvia-brand, #2563eb);
      font-weight: 700;
    }
    .cabecera.especial {
      background: color-mix(in srgb, var(--quorvia-diaEspecial, #d97706) 18%, transparent);
    }
    .cabecera.FESTIVO {
      --quorvia-diaEspecial: #dc2626;
    }
    .cabecera.AUSENCIA,
    .cabecera.AUSENCIA_PARCIAL {
      --quorvia-diaEspecial: #7c3aed;
    }
    .cabecera.FIN_SEMANA,
    .cabecera.FUERA_CALENDARIO {
      --quorvia-diaEspecial: #64748b;
    }
    .regla {
      width: 60%;
      height: 1px;
      margin: 0.125rem 0;
      background: var(--kelo-controlBorder);
    }
    .dia-semana,
    .mes {
      font-size: 0.85em;
      color: var(--kelo-textSecondary);
    }
    kelo-button.editar {
      align-self: center;
      padding: 0.125rem 0.375rem;
    }
    kelo-button svg {
      width: 1rem;
      height: 1rem;
    }
    .pie {
      display: flex;
      justify-content: flex-end;
      padding: 0.5rem;
    }
  `;

  owner: KeloWindow | undefined;
  private jornadas: JornadaDetallada[] = [];
  private estados: EstadoJornada[] = [];
  private tiposDia: (InfoTipoDia | undefined)[] = [];
  private configuracion: Configuracion | undefined;
  private carga = 0;
  private guardando = false;
  private readonly cancelar: (() => void)[] = [];

  override connectedCallback(): void {
    super.connectedCallback();
    this.cancelar.push(
      observarCambiosStore(
        (e) => e.estadoFichaje.jornada,
        () => this.alCambiarJornadaActual(),
      ),
      observarCambiosStore(
        (e) => e.core.ausencias,
        () => {
          if (this.configuracion && !this.configuracion.modoValidacion) void this.recargar();
        },
      ),
      observarCambiosStore(
        (e) => e.fichaje.versionJornadas,
        () => void this.recargar(),
      ),
    );
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const c of this.cancelar.splice(0)) c();
  }

  get esRegistro(): boolean {
    const c = this.configuracion;
    if (!c) return false;
    return (c.modoValidacion ? AccesoFichaje.grupoDe(c.idGrupo) : AccesoFichaje.grupo())?.esRegistro === true;
  }

  get conmutables(): [EstadoJornada, EstadoJornada] {
    return H.estadosConmutables(this.configuracion?.modoValidacion ?? false);
  }

  get dias(): number {
    return this.jornadas.length;
  }

  /** Shows empty days at once, then the person's workdays and day kinds of the period. */
  async setup(
    desde: Date,
    hasta: Date,
    idGrupo: number,
    idPersonal: number,
    modoValidacion: boolean,
  ): Promise<void> {
    this.configuracion = { desde, hasta, idGrupo, idPersonal, modoValidacion };
    this.jornadas = H.jornadasVacias(desde, hasta, idPersonal);
    this.estados = this.jornadas.map((j) => j.estado);
    this.tiposDia = [];
    await this.recargar();
  }

  /** Loads the whole period again; a load overtaken by a later one is dropped. */
  async recargar(): Promise<void> {
    const c = this.configuracion;
    if (!c || !(c.idPersonal > 0)) return;
    const esta = ++this.carga;
    this.avisar('quorvia-inicio_carga', { mensaje: `${translate('CARGANDO')}...` });
    try {
      const [jornadas, tipos] = await Promise.all([
        ServicioFichaje.getJornadasDetalladas(c.idPersonal, c.desde, c.hasta, this.owner, true),
        LogicaCalendario.getTiposDia(c.desde, c.hasta, c.idPersonal).catch((error: unknown) => {
          console.warn('No se pudieron leer los tipos de día:', error);
          return [] as InfoTipoDia[];
        }),
      ]);
      if (esta !== this.carga) return;
      this.avisar('quorvia-progreso_carga', { porcentaje: 100 });
      this.jornadas = this.porDia(jornadas ?? [], c);
      this.estados = this.jornadas.map((j) => j.estado);
      this.tiposDia = tipos;
    } catch (error) {
      if (esta === this.carga) console.warn('No se pudo cargar el historial de jornadas:', textoError(error));
    } finally {
      if (esta === this.carga) this.avisar('quorvia-fin_carga', {});
    }
  }

  /** The answer laid on the period's days: an answer for a date outside it, or a repeated date, is dropped. */
  private porDia(respuesta: readonly object[], c: Configuracion): JornadaDetallada[] {
    const porFecha = new Map<string, JornadaDetallada>();
    for (const datos of respuesta) {
      const jornada = new JornadaDetallada(datos);
      if (!porFecha.has(jornada.fecha)) porFecha.set(jornada.fecha, jornada);
    }
    return H.jornadasVacias(c.desde, c.hasta, c.idPersonal).map(
      (vacia) => porFecha.get(vacia.fecha) ?? vacia,
    );
  }

  private alCambiarJornadaActual(): void {
    const c = this.configuracion;
    if (!c || c.modoValidacion) return;
    const hoy = KeloDate.today();
    if (hoy >= KeloDate.clearTime(c.desde) && hoy <= KeloDate.clearTime(c.hasta)) void this.recargar();
  }

  private avisar(tipo: string, detail: object): void {
    this.dispatchEvent(new CustomEvent(tipo, { detail, bubbles: true, composed: true }));
  }

  private async editar(jornada: JornadaDetallada): Promise<void> {
    const c = this.configuracion;
    if (!c) return;
    if (!(c.idGrupo > 0)) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        html`${translate('NO_TIENE_CONFIGURADO_EL_MODULO_DE_X', translate('REGISTRO_DE_JORNADA'))}.<br />${translate(
            'PARA_CONTINUAR_PONGASE_EN_CONTACTO_CON_SU_RESPONSABLE_O_CON_EL_ADMINISTRADOR_DEL_SISTEMA',
          )}.`,
        this.owner,
      );
      return;
    }
    await abrirEditorJornada(jornada.fecha, { idPersonal: c.idPersonal, modoValidacion: c.modoValidacion });
  }

  /** A day's toggle: not validated (or unset in own mode) becomes validated, validated not validated. */
  private conmutar(i: number): void {
    if (this.guardando) return;
    const [noValidado, validado] = this.conmutables;
    const estados = [...this.estados];
    estados[i] = estados[i] === validado ? noValidado : validado;
    this.avisar('quorvia-estado_jornada_cambiado', { fecha: this.jornadas[i]?.fecha, estado: estados[i] });
    void this.guardar(estados);
  }

  private bloque(accion: 'validar' | 'anular'): void {
    if (this.guardando) return;
    void this.guardar(H.aplicarBloque(accion, this.estados, this.jornadas, this.conmutables));
  }

  /** Saves the new states; on failure the toggles go back to the loaded states and the period is reloaded. */
  private async guardar(estados: EstadoJornada[]): Promise<void> {
    const c = this.configuracion;
    if (!c || this.guardando) return;
    this.guardando = true;
    this.estados = estados;
    const caja = getMessageBox();
    try {
      const resultado = await guardarEstados(
        c.idGrupo,
        this.esRegistro,
        this.jornadas,
        estados,
        this.conmutables,
        {
          confirmarAnulacion: async (varias) =>
            (await caja.showQuestionYesNo(
              translate('ANULAR_VALIDACION'),
              translate(
                varias
                  ? '_ESTA_SEGURO_DE_QUERER_ANULAR_LA_VALIDACION_DE_LAS_JORNADAS_'
                  : '_ESTA_SEGURO_DE_QUERER_ANULAR_LA_VALIDACION_DE_LA_JORNADA_',
              ),
              this.owner,
            )) === KeloMessageResult.YES,
          incoherente: async (fecha) =>
            void (await caja.showWarning(
              translate('ATENCION'),
              translate(
                'AUN_NO_PODEMOS_VALIDAR_LA_JORNADA_DEL_X_YA_QUE_EXISTEN_FICHAJES_IMPARES_O_ALGUNA_OTRA_INCIDENCIA',
                Formato.fecha(fecha),
              ),
              this.owner,
            )),
          progreso: (porcentaje) => {
            if (porcentaje === 0)
              this.avisar('quorvia-inicio_carga', { mensaje: `${translate('GUARDANDO_VALIDACIONES')}...` });
            this.avisar('quorvia-progreso_carga', { porcentaje });
          },
        },
        ServicioFichaje,
      );
      if (resultado === 'cancelado' || resultado === 'sin_cambios')
        this.estados = this.jornadas.map((j) => j.estado);
      else await this.recargar();
    } catch (error) {
      this.estados = this.jornadas.map((j) => j.estado);
      await caja.showWarning(
        translate('ATENCION'),
        html`${translate('NO_SE_HAN_PODIDO_GUARDAR_LOS_CAMBIOS')}.<br />${textoError(error)}`,
        this.owner,
      );
      await this.recargar();
    } finally {
      this.guardando = false;
      this.avisar('quorvia-fin_carga', {});
    }
  }

  private cabecera(jornada: JornadaDetallada, i: number) {
    const fecha = KeloDate.parseDate(jornada.fecha, 'yyyy-MM-dd') ?? new Date(NaN);
    const info = this.tiposDia[i];
    const hoy = KeloDate.toString(KeloDate.today()) === jornada.fecha;
    const especial = info && info.tipo !== TipoDia.NORMAL ? `especial ${info.tipo}` : '';
    const contenido =
      this.dias > 7
        ? html`<span class="numero">${fecha.getDate()}</span>`
        : html`<span class="dia-semana">${LogicaCalendario.getDiaSemanaTexto(fecha)}</span
            ><span class="regla"></span><span class="numero">${fecha.getDate()}</span
            ><span class="mes">${LogicaCalendario.getNombreMesAbreviado(fecha)}</span>`;
    return html`<kelo-label
      class="cabecera ${hoy ? 'hoy' : ''} ${especial}"
      data-fecha=${jornada.fecha}
      .tooltip=${InfoTipoDia.getTextoCabecera(fecha, info) ?? Formato.fechaConDiaSemana(fecha)}
      >${contenido}</kelo-label
    >`;
  }

  protected override render() {
    const c = this.configuracion;
    const modo = c?.modoValidacion ?? false;
    const esRegistro = this.esRegistro;
    const filas = H.filas(this.jornadas, esRegistro, modo);
    const [estadoA, estadoB] = this.conmutables;
    const accion = c ? H.accionBloque(this.estados, this.jornadas, this.conmutables, c.hasta) : undefined;
    const etiquetas = html`<div class="columna etiquetas">
      <div class="cabecera">&nbsp;</div>
      ${Array.from({ length: filas }, () => html`<div class="celda-vacia"></div>`)}
      <div class="totales">
        <div class="iconos"></div>
        <div class="linea">${translate('JORNADA')}</div>
        <div class="linea">${translate('HORARIO')}</div>
        <div class="linea">${translate('DIFERENCIA')}</div>
      </div>
    </div>`;
    const columnas = this.jornadas.map((jornada, i) => {
      const marcas = H.marcasDia(jornada, esRegistro, modo);
      const guardada = jornada.idJornada > 0;
      const vista = new JornadaDetallada({ ...jornada, estado: this.estados[i] });
      const resumen = LogicaFichaje.geResumentJornada(vista, c?.idGrupo ?? 0, estadoA, estadoB, modo);
      return html`<div class="columna dia" data-fecha=${jornada.fecha}>
        ${this.cabecera(jornada, i)}
        <quorvia-historial_info_jornada
          .marcas=${marcas}
          .filas=${filas}
          ?encendida=${guardada && (!modo || jornada.estado > 0)}
          ?propuesta=${!guardada && marcas.length > 0}
          @click=${() => void this.editar(jornada)}
        ></quorvia-historial_info_jornada>
        <quorvia-historial_total_jornada
          .resumen=${resumen}
          @quorvia-conmutar_estado=${() => this.conmutar(i)}
        ></quorvia-historial_total_jornada>
        <kelo-button
          class="icon editar"
          .tooltip=${translate('EDITAR')}
          @click=${() => void this.editar(jornada)}
          >${IconosApp.icots_editar}</kelo-button
        >
      </div>`;
    });
    return html`<div class="rejilla ${this.dias > 15 ? 'muchos' : ''}">${etiquetas}${columnas}</div>
      ${
        accion
          ? html`<div class="pie">
              <kelo-button class="bloque" data-accion=${accion} @click=${() => this.bloque(accion)}
                >${translate(accion === 'validar' ? 'VALIDAR_TODO' : 'ANULAR_TODAS_LAS_VALIDACIONES')}</kelo-button
              >
            </div>`
          : nothing
      }`;
  }
}

defineElement('quorvia-historial_jornadas', QuorviaHistorialJornadas);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-historial_jornadas': QuorviaHistorialJornadas;
  }
}
