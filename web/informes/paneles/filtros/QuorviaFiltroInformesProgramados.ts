import { css, html, LitElement, nothing } from 'lit';
import '../../../kelo/button/KeloButton';
import '../../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../../kelo/calendar/KeloDatePicker';
import '../../../kelo/container/KeloExpander';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import { KeloResult } from '../../../kelo/result/KeloResult';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import '../../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../../kelo/util/KeloDate';
import type { MensajeProgramado } from '../../entidades/InformeProgramado';
import {
  FRECUENCIAS,
  formularioCambiado,
  formularioDe,
  HORAS_ENVIO,
  mensajeConFormulario,
  type FormularioProgramacion,
} from '../../programacion/programacionInformes';
import { estilosFiltro } from './estilosFiltro';

/** Where a schedule stands: none shown, a new one being written, a saved one shown. */
export const EstadoProgramarInforme = { NO_PROGRAMADO: 0, PROGRAMANDO: 1, PROGRAMADO: 2 } as const;
export type EstadoProgramarInforme = (typeof EstadoProgramarInforme)[keyof typeof EstadoProgramarInforme];

/**
 * The schedule of the chosen report: new, delete and save, and the form of a schedule (the e-mail
 * switch, frequency, sending slot and start date). Save and delete are the screen's to carry out:
 * the element raises "quorvia-guardar" and "quorvia-eliminar" and shows the outcome it is told.
 */
export class QuorviaFiltroInformesProgramados extends LitElement {
  static override properties = {
    expanded: { type: Boolean, reflect: true },
    estado: { type: Number },
    formulario: { state: true },
  };

  static override styles = [
    estilosFiltro,
    css`
      .botones {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
        padding: 0.35rem 0.25rem 0 1.5rem;
      }
      #frecuencia,
      #hora {
        width: 20rem;
        max-width: 100%;
      }
    `,
  ];

  expanded = false;
  estado: EstadoProgramarInforme = EstadoProgramarInforme.NO_PROGRAMADO;
  formulario: FormularioProgramacion = QuorviaFiltroInformesProgramados.vacio();

  private static vacio(): FormularioProgramacion {
    return { frecuencia: 0, hora: undefined, fechaInicio: '', habilitado: true };
  }

  /** The chosen sending slot in minutes; nothing when none. */
  get HoraProgramadaSeleccionada(): number | undefined {
    return this.formulario.hora;
  }

  /** The chosen frequency's id; nothing when none. */
  get PeriodoProgramacionSeleccionado(): number | undefined {
    return this.formulario.frecuencia || undefined;
  }

  /** Shows a saved schedule, or none. */
  setInformeProgramado(mensaje: MensajeProgramado | undefined): void {
    if (mensaje) {
      this.estado = EstadoProgramarInforme.PROGRAMADO;
      this.formulario = formularioDe(mensaje);
    } else {
      this.estado = EstadoProgramarInforme.NO_PROGRAMADO;
      this.formulario = QuorviaFiltroInformesProgramados.vacio();
    }
  }

  /** A copy of the base with what the form holds. */
  getMensajeProgramado(base: MensajeProgramado): MensajeProgramado {
    return mensajeConFormulario(base, this.formulario);
  }

  /** Whether the form stands for something other than the stored record. */
  existenCambios(mensaje: MensajeProgramado | undefined): boolean {
    if (this.estado === EstadoProgramarInforme.NO_PROGRAMADO) return true;
    if (!mensaje) return true;
    return formularioCambiado(mensaje, this.formulario);
  }

  mostrarResultadoGuardar(ok: boolean): void {
    KeloResult.showEast(ok, this.renderRoot.querySelector('#guardar'));
  }

  mostrarResultadoEliminar(ok: boolean): void {
    KeloResult.showEast(ok, this.renderRoot.querySelector('#eliminar'));
  }

  focusFrecuencia(): void {
    this.renderRoot.querySelector<HTMLElement>('#frecuencia')?.focus();
  }

  focusHora(): void {
    this.renderRoot.querySelector<HTMLElement>('#hora')?.focus();
  }

  private nuevo(): void {
    this.estado = EstadoProgramarInforme.PROGRAMANDO;
    this.formulario = {
      frecuencia: this.formulario.frecuencia || FRECUENCIAS[0]!.id,
      hora: this.formulario.hora ?? HORAS_ENVIO[0]!.minutos,
      fechaInicio: KeloDate.toString(KeloDate.today()),
      habilitado: true,
    };
    this.expanded = true;
  }

  private avisar(tipo: 'quorvia-guardar' | 'quorvia-eliminar'): void {
    this.dispatchEvent(new CustomEvent(tipo, { bubbles: true, composed: true, cancelable: true }));
  }

  private cambiar(campos: Partial<FormularioProgramacion>): void {
    this.formulario = { ...this.formulario, ...campos };
  }

  protected override updated(): void {
    const poner = (id: string, v: unknown) =>
      this.renderRoot.querySelector<KeloSelect>(`#${id}`)?.setValue(v, true);
    poner('frecuencia', this.formulario.frecuencia || undefined);
    poner('hora', this.formulario.hora);
  }

  private formularioVisible() {
    const f = this.formulario;
    const frecuencias = FRECUENCIAS.map((x) => ({ value: x.id, name: translate(x.clave) }));
    const horas = HORAS_ENVIO.map((h) => ({
      value: h.minutos,
      name: h.clave ? translate(h.clave) : h.etiqueta,
    }));
    return html`<div class="campos">
      <span class="fila ancho"
        ><kelo-switch
          id="habilitado"
          .checked=${f.habilitado}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
            e.stopPropagation();
            this.cambiar({ habilitado: e.detail.checked });
          }}
          >${translate('ENVIO_POR_EMAIL_PROGRAMADO')}</kelo-switch
        ></span
      >
      <label for="frecuencia">${translate('PERIODICIDAD')}</label>
      <kelo-select
        id="frecuencia"
        .data=${frecuencias}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.cambiar({ frecuencia: Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0)) });
        }}
      ></kelo-select>
      <label for="hora">${translate('HORA')}</label>
      <kelo-select
        id="hora"
        .data=${horas}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          const v = (e.currentTarget as KeloSelect).getNumValue(-1);
          this.cambiar({ hora: v < 0 ? undefined : v });
        }}
      ></kelo-select>
      <label for="inicio">${translate('FECHA_INICIO')}</label>
      <kelo-date_picker
        id="inicio"
        .value=${f.fechaInicio}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.cambiar({ fechaInicio: (e.currentTarget as KeloDatePicker).value });
        }}
      ></kelo-date_picker>
    </div>`;
  }

  protected override render() {
    const sinProgramar = this.estado === EstadoProgramarInforme.NO_PROGRAMADO;
    return html`<kelo-expander
      header=${translate('PROGRAMAR_INFORME')}
      .expanded=${this.expanded}
      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
        e.stopPropagation();
        this.expanded = e.detail.checked;
      }}
    >
      <div class="botones">
        <kelo-button id="nuevo" ?disabled=${!sinProgramar} @click=${() => this.nuevo()}
          >${translate('NUEVO')}</kelo-button
        >
        <kelo-button id="eliminar" ?disabled=${sinProgramar} @click=${() => this.avisar('quorvia-eliminar')}
          >${translate('ELIMINAR')}</kelo-button
        >
        <kelo-button id="guardar" ?disabled=${sinProgramar} @click=${() => this.avisar('quorvia-guardar')}
          >${translate('GUARDAR')}</kelo-button
        >
      </div>
      ${sinProgramar ? nothing : this.formularioVisible()}
    </kelo-expander>`;
  }
}

defineElement('quorvia-filtro_informes_programados', QuorviaFiltroInformesProgramados);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_informes_programados': QuorviaFiltroInformesProgramados;
  }
}
