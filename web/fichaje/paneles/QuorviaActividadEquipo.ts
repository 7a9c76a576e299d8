import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { LogicaCalendario } from '../../organizacion/LogicaCalendario';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { Formato } from '../../server/preferencias/Formato';
import { store } from '../../server/store/store';
import type { EstadoPresenciaUsuario } from '../entidades/EstadoPresenciaUsuario';
import { filasEquipo, type FilaEquipo, type MiembroEquipo } from '../LogicaActividadEquipo';
import { LogicaFichaje } from '../LogicaFichaje';
import { ServicioFichaje } from '../ServicioFichaje';
import { COLOR_AUSENTE, COLOR_PRESENTE } from './coloresFichaje';

const CADA_MS = 30_000;

const nombreCentroCoste = (id: number) =>
  String(store.getState().tiempos.centrosCoste.find((c) => c.idCentroCoste === id)?.nombre ?? '');

/**
 * The team activity drawer: slides in from the right edge of its host panel with who is present or absent
 * now, searchable; while open it asks the server at once and then every 30 seconds.
 */
export class QuorviaActividadEquipo extends LitElement {
  static override properties = {
    abierto: { type: Boolean, reflect: true },
    lineas: { state: true },
    cargando: { state: true },
    busqueda: { state: true },
  };

  static override styles = css`
    :host {
      position: absolute;
      top: 0;
      right: 0;
      bottom: 0;
      z-index: 5;
      display: flex;
      flex-direction: column;
      width: 22rem;
      max-width: 100%;
      box-sizing: border-box;
      background: var(--kelo-windowBackground1, #fff);
      color: var(--kelo-text);
      box-shadow: -0.25rem 0 1rem rgb(0 0 0 / 20%);
      transform: translateX(105%);
      transition: transform 0.3s;
      pointer-events: none;
    }
    :host([abierto]) {
      transform: none;
      pointer-events: auto;
    }
    header {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      padding: 0.5rem 0.75rem;
      border-bottom: 1px solid var(--kelo-controlBorder);
      font-weight: 600;
    }
    header span {
      flex: 1;
    }
    input {
      margin: 0.5rem 0.75rem;
      padding: 0.375rem 0.5rem;
      font: inherit;
      color: inherit;
      background: transparent;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.25rem;
    }
    ul {
      flex: 1;
      margin: 0;
      padding: 0 0.5rem 0.5rem;
      overflow: auto;
      list-style: none;
    }
    li {
      display: flex;
      align-items: flex-start;
      gap: 0.5rem;
      padding: 0.25rem;
    }
    li.centro,
    li.departamento {
      font-weight: 600;
      color: var(--kelo-textSecondary);
    }
    .icono {
      flex: none;
      width: 1.5rem;
      height: 1.5rem;
    }
    .icono svg {
      width: 100%;
      height: 100%;
    }
    .detalle {
      display: block;
      font-size: 0.85em;
      color: var(--kelo-textSecondary);
      overflow-wrap: anywhere;
    }
    .vacio {
      padding: 1rem;
      text-align: center;
      color: var(--kelo-textSecondary);
    }
  `;

  abierto = false;
  private lineas: EstadoPresenciaUsuario[] = [];
  private cargando = false;
  private busqueda = '';
  private temporizador: ReturnType<typeof setInterval> | undefined;
  private desconectar: (() => void) | undefined;

  /** A click anywhere on the host's window closes the drawer; the event raised inside the host opens it. */
  conectar(host: HTMLElement): void {
    this.desconectar?.();
    const abrir = () => this.abrir();
    const cerrar = (evento: Event) => {
      if (this.abierto && !evento.composedPath().includes(this)) this.cerrar();
    };
    host.addEventListener('quorvia-actividad_equipo', abrir);
    host.addEventListener('mousedown', cerrar);
    this.desconectar = () => {
      host.removeEventListener('quorvia-actividad_equipo', abrir);
      host.removeEventListener('mousedown', cerrar);
    };
  }

  abrir(): void {
    if (this.abierto) return;
    this.abierto = true;
    void this.cargar();
    this.temporizador = setInterval(() => void this.cargar(), CADA_MS);
  }

  cerrar(): void {
    this.abierto = false;
    clearInterval(this.temporizador);
    this.temporizador = undefined;
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.cerrar();
    this.desconectar?.();
    this.desconectar = undefined;
  }

  /** A failed load is logged and keeps the last list. */
  async cargar(): Promise<void> {
    this.cargando = true;
    try {
      const lineas = await ServicioFichaje.getEstadoUsuarios(undefined, true);
      if (Array.isArray(lineas)) this.lineas = lineas;
    } catch (error) {
      console.warn('No se pudo cargar la actividad del equipo:', error);
    } finally {
      this.cargando = false;
    }
  }

  private detalle(m: MiembroEquipo): string {
    const e = m.estado;
    if (e.presente) {
      const partes = [`${translate('PRESENTE')} (${Formato.tiempo(e.horaFicha)})`];
      const ubicacion = e.idUbicacion ? LogicaFichaje.getUbicacion(e.idUbicacion)?.nombre : undefined;
      if (ubicacion) partes.push(`${translate('UBICACION')} ${ubicacion}`);
      const centroCoste = e.idCentroCoste ? nombreCentroCoste(e.idCentroCoste) : '';
      if (centroCoste) partes.push(`${translate('TRABAJANDO_EN')} ${centroCoste}`);
      return partes.join(' · ');
    }
    const tipo = e.idTipoAusencia ? LogicaCalendario.getTipoAusencia(e.idTipoAusencia) : undefined;
    return [translate('AUSENTE'), ...(tipo ? [`${translate('AUSENCIA')} ${tipo.nombre}`] : [])].join(' · ');
  }

  private fila(fila: FilaEquipo) {
    const sangria = `padding-left: ${fila.nivel * 1}rem`;
    if (fila.tipo !== 'persona') return html`<li class=${fila.tipo} style=${sangria}>${fila.texto}</li>`;
    const { miembro } = fila;
    const presente = miembro.estado.presente;
    const tipo =
      !presente && miembro.estado.idTipoAusencia
        ? LogicaCalendario.getTipoAusencia(miembro.estado.idTipoAusencia)
        : undefined;
    const icono = tipo ? LogicaOrganizacion.getIconoTipoAusencia(tipo.icono) : IconosApp.icots_usuario;
    return html`<li class="persona" data-id=${miembro.idPersonal} style=${sangria}>
      <span class="icono" style="color: ${presente ? COLOR_PRESENTE : COLOR_AUSENTE}">${icono}</span>
      <span>${miembro.nombre}<span class="detalle">${this.detalle(miembro)}</span></span>
    </li>`;
  }

  protected override render() {
    const filas = this.abierto
      ? filasEquipo(this.lineas, store.getState(), this.busqueda, document.documentElement.lang || undefined)
      : [];
    const vacio =
      this.cargando && !this.lineas.length
        ? `${translate('CARGANDO')}...`
        : filas.length
          ? undefined
          : translate('SIN_USUARIOS_QUE_MOSTRAR');
    return html`<header>
        <span>${translate('ACTIVIDAD_DEL_EQUIPO')}</span>
        <kelo-button class="icon cerrar" .tooltip=${translate('CERRAR')} @click=${() => this.cerrar()}
          >${IconosApp.icots_cerrar}</kelo-button
        >
      </header>
      <input
        type="search"
        .placeholder=${translate('BUSCAR')}
        .value=${this.busqueda}
        @input=${(e: Event) => (this.busqueda = (e.target as HTMLInputElement).value)}
      />
      ${vacio ? html`<div class="vacio">${vacio}</div>` : nothing}
      <ul>
        ${filas.map((f) => this.fila(f))}
      </ul>`;
  }
}

defineElement('quorvia-actividad_equipo', QuorviaActividadEquipo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-actividad_equipo': QuorviaActividadEquipo;
  }
}
