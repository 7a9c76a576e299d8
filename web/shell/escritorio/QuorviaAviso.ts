import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { selectAvisos } from '../../server/store/selectores';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import {
  AVISO_CALENDARIOS,
  AVISO_GASTOS_RESPONSABLE,
  AVISO_GASTOS_USUARIO,
  GestorAvisos,
} from '../../server/store/GestorAvisos';
import type { Aviso } from '../../server/store/slices/coreSlice';
import { store } from '../../server/store/store';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import type { Icono } from '../../recursos/iconos/dibujarIcono';
import { ObservadorStore } from './ObservadorStore';
import { defineElement } from '../../kelo/element/defineElement';

const CLAVES_AVISO: readonly string[] = [AVISO_CALENDARIOS, AVISO_GASTOS_USUARIO, AVISO_GASTOS_RESPONSABLE];

/** The keys of a list or of a text of keys separated by ";", blanks and empty pieces left out. */
function clavesDe(avisos: readonly string[] | string | null | undefined): string[] {
  const lista = typeof avisos === 'string' ? avisos.split(';') : (avisos ?? []);
  return lista.map((clave) => clave.trim()).filter((clave) => clave !== '');
}

/**
 * The notice icon: the user's standing notices of its keys (pending calendars, pending expense notes),
 * as one icon whose tooltip lists them, the highest level first. Without an active notice it takes no
 * space.
 */
export class QuorviaAviso extends LitElement {
  static override properties = {
    avisos: {},
    icon: { attribute: false },
    activo: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: none;
    }
    :host([activo]) {
      display: inline-flex;
      align-items: center;
      font-size: 1.25rem;
      color: var(--kelo-svg-alertBackground, #d97706);
    }
  `;

  avisos: readonly string[] | string = [];
  icon: Icono = IconosApp.icots_aviso;
  activo = false;
  private claves: string[] = [];

  constructor() {
    super();
    new ObservadorStore(this, [(estado) => estado.core.avisos]);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    GestorAvisos.getInstance();
  }

  /** The notices of its keys that have a value, the highest level first. */
  get activos(): Aviso[] {
    const avisos = selectAvisos(store.getState());
    return this.claves
      .map((clave) => avisos[clave])
      .filter((aviso): aviso is Aviso => !!aviso)
      .sort((a, b) => b.nivel - a.nivel);
  }

  protected override willUpdate(cambios: PropertyValues<this>): void {
    if (cambios.has('avisos')) {
      const claves = clavesDe(this.avisos);
      for (const clave of claves.filter((c) => !CLAVES_AVISO.includes(c))) {
        console.warn(
          `quorvia-aviso: clave de aviso desconocida '${clave}'. Claves válidas: ${CLAVES_AVISO.join(', ')}`,
        );
      }
      this.claves = claves.filter((clave) => CLAVES_AVISO.includes(clave));
    }
    this.activo = this.activos.length > 0;
  }

  protected override render() {
    const activos = this.activos;
    if (!activos.length) return nothing;
    const texto = activos.map((aviso) => aviso.mensaje).join('\n');
    return html`<span
      class="icono"
      role="img"
      aria-label=${texto}
      ${keloTooltip(html`<span style="white-space: pre-line">${texto}</span>`)}
      >${this.icon}</span
    >`;
  }
}

defineElement('quorvia-aviso', QuorviaAviso);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-aviso': QuorviaAviso;
  }
}
