import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { selectModoSoporte } from '../../server/store/selectores';
import {
  PropiedadesExtra,
  TipoCampoExtra,
  type CampoExtra,
  type Propiedades,
  type ValorExtra,
} from './PropiedadesExtra';
import { notificarPropiedadesRedefinidas } from './eventoPropiedadesRedefinidas';

/** A definition as the block shows it. */
export interface CampoBloque extends CampoExtra {
  constante?: string | null;
  descripcion?: string | null;
  minimo?: string | null;
  maximo?: string | null;
}

const ANCHO_MAXIMO_TEXTO = 250;

/** A control's id: the field's constant, or its name with what an id cannot hold replaced. */
const idDe = (campo: CampoBloque) => campo.constante || campo.nombre.replace(/[^A-Za-z0-9_-]/g, '_');

/**
 * The extra fields of the record in an editor's form: one typed control per field its kind defines,
 * filled from the record's stored text and read back as the text to store. Service staff may define
 * the kind's fields again from here.
 */
export class YqPanelPropiedadesExtra extends LitElement {
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    entidadCampoExtra: { attribute: false },
    campos: { state: true },
    valores: { state: true },
  };

  static override styles = css`
    :host {
      display: grid;
      grid-template-columns: minmax(6rem, 35%) minmax(0, 1fr);
      align-items: center;
      column-gap: 0.75rem;
      color: var(--kelo-text);
    }
    .editar {
      grid-column: 1 / -1;
      justify-self: start;
    }
    kelo-input_text,
    kelo-input_number,
    kelo-date_picker {
      min-width: 0;
      max-width: 22rem;
    }
  `;

  owner: KeloWindow | undefined;
  disabled = false;
  /** The kind of the edited records; without it the block offers no editing of its definitions. */
  entidadCampoExtra: string | undefined;
  private campos: CampoBloque[] = [];
  private valores: Propiedades = {};
  /** What the record stored, normalised; nothing before a record is set. */
  private guardados: Propiedades | undefined;
  private textoGuardado: string | undefined;
  private todosGuardados = false;
  private separacion = 0;
  /** Changes from controls of an earlier definition are left out. */
  private generacion = 0;

  /** Takes the definitions (the second argument when it is a list) and empties the values. */
  mostrar(a: readonly CampoBloque[], b?: unknown): void {
    this.definirCampos(Array.isArray(b) ? (b as CampoBloque[]) : a);
  }

  definirCampos(campos: readonly CampoBloque[], separacion = 0): void {
    this.campos = campos.map((c) => ({ ...c }));
    this.separacion = separacion;
    this.generacion++;
    this.limpiarCampos();
  }

  /** Every value its field's default; nothing counts as stored. */
  limpiarCampos(): void {
    this.valores = Object.fromEntries(
      this.campos.map((c) => [c.nombre, PropiedadesExtra.getValorPorDefectoCampo(c)]),
    );
    this.guardados = undefined;
    this.textoGuardado = undefined;
    this.todosGuardados = false;
  }

  /** The record's stored text: each field found takes its value, the others their default. */
  setPropiedades(texto: string | null | undefined): void {
    const leidas = PropiedadesExtra.parse(texto) ?? {};
    this.textoGuardado = texto ?? undefined;
    this.guardados = {};
    this.todosGuardados = true;
    const valores: Propiedades = {};
    for (const campo of this.campos) {
      if (campo.nombre in leidas) {
        const valor = PropiedadesExtra.normalizarValorCampo(campo, leidas[campo.nombre]);
        valores[campo.nombre] = valor;
        this.guardados[campo.nombre] = valor;
      } else {
        valores[campo.nombre] = PropiedadesExtra.getValorPorDefectoCampo(campo);
        this.todosGuardados = false;
      }
    }
    this.valores = valores;
  }

  /** Whether a value differs from what was stored (or from its default when not stored, or when asked). */
  existenCambios(contraDefecto = false): boolean {
    return this.campos.some((campo) => {
      const actual = PropiedadesExtra.normalizarValorCampo(campo, this.valores[campo.nombre]);
      const guardado = this.guardados;
      const referencia =
        contraDefecto || !guardado || !(campo.nombre in guardado)
          ? PropiedadesExtra.getValorPorDefectoCampo(campo)
          : guardado[campo.nombre];
      return actual !== PropiedadesExtra.normalizarValorCampo(campo, referencia);
    });
  }

  /** The stored text as it was when nothing changed and every field was in it; else the completed values. */
  getPropiedades(): string {
    if (!this.existenCambios() && this.todosGuardados && this.textoGuardado) return this.textoGuardado;
    return this.getPropiedadesCompletas();
  }

  getPropiedadesCompletas(): string {
    return JSON.stringify(PropiedadesExtra.completar(this.valores, this.campos));
  }

  getAlturaMinima(alturaFila = 30): number {
    const filas = this.campos.length;
    return filas * alturaFila + Math.max(0, filas - 1) * this.separacion;
  }

  private cambiar(campo: CampoBloque, valor: unknown, generacion: number): void {
    if (generacion !== this.generacion) return;
    const normalizado = PropiedadesExtra.normalizarValorCampo(campo, valor);
    if (normalizado === this.valores[campo.nombre]) return;
    this.valores = { ...this.valores, [campo.nombre]: normalizado };
    this.dispatchEvent(
      new CustomEvent('kelo-change', {
        detail: { campo, propiedades: PropiedadesExtra.completar(this.valores, this.campos) },
        bubbles: true,
        composed: true,
      }),
    );
  }

  /** The kind's definitions edited by service staff; when saved, read again and the block rebuilt. */
  private async editarCampos(): Promise<void> {
    const tipo = this.entidadCampoExtra;
    if (!tipo) return;
    const { YqPanelEdicionPropiedadesExtra } = await import('./YqPanelEdicionPropiedadesExtra');
    if (!(await YqPanelEdicionPropiedadesExtra.show(tipo, this.owner))) return;
    await LogicaCore.cargarCamposExtra(true, this.owner);
    const editados = this.valores;
    const texto = this.textoGuardado;
    const conRegistro = this.guardados !== undefined;
    this.definirCampos(LogicaCore.getCamposExtra(tipo) as CampoBloque[], this.separacion);
    if (conRegistro) this.setPropiedades(texto);
    // What the user had typed stays in the fields that are still defined.
    const valores = { ...this.valores };
    for (const campo of this.campos)
      if (campo.nombre in editados) valores[campo.nombre] = editados[campo.nombre];
    this.valores = valores;
    notificarPropiedadesRedefinidas(this, tipo);
  }

  private control(campo: CampoBloque): TemplateResult {
    const id = idDe(campo);
    const valor: ValorExtra | undefined = this.valores[campo.nombre];
    const generacion = this.generacion;
    const maximo = Number.parseInt(campo.maximo ?? '', 10);
    switch (PropiedadesExtra.getTipoCampo(campo)) {
      case TipoCampoExtra.INTEGER:
      case TipoCampoExtra.DECIMAL: {
        const entero = PropiedadesExtra.getTipoCampo(campo) === TipoCampoExtra.INTEGER;
        const tope = Number.parseFloat(campo.maximo ?? '');
        return html`<kelo-input_number
          id=${id}
          ?disabled=${this.disabled}
          .step=${entero ? 1 : 0.01}
          .max=${Number.isFinite(tope) ? tope : undefined}
          .value=${Number(valor) || 0}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.cambiar(campo, e.detail.value, generacion)}
        ></kelo-input_number>`;
      }
      case TipoCampoExtra.BOOLEAN:
        return html`<kelo-switch
          id=${id}
          ?disabled=${this.disabled}
          .checked=${valor === true}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.cambiar(campo, e.detail.checked, generacion)}
        ></kelo-switch>`;
      case TipoCampoExtra.DATE:
        return html`<kelo-date_picker
          id=${id}
          ?disabled=${this.disabled}
          .min=${campo.minimo ?? ''}
          .max=${campo.maximo ?? ''}
          .value=${typeof valor === 'string' ? valor : ''}
          @kelo-change=${(e: Event) => this.cambiar(campo, (e.currentTarget as KeloDatePicker).value, generacion)}
        ></kelo-date_picker>`;
      default: {
        const ancho =
          maximo > 0 ? `${Math.min(ANCHO_MAXIMO_TEXTO, 50 * Math.ceil((9 * maximo) / 50))}px` : undefined;
        return html`<kelo-input_text
          id=${id}
          ?disabled=${this.disabled}
          maxlength=${maximo > 0 ? maximo : -1}
          style=${ancho ? `width: ${ancho}` : ''}
          .value=${typeof valor === 'string' ? valor : String(valor ?? '')}
          @input=${(e: Event) => this.cambiar(campo, (e.currentTarget as KeloInputText).value, generacion)}
        ></kelo-input_text>`;
      }
    }
  }

  protected override render(): TemplateResult {
    const estado = estadoRegistrado();
    const editable = !!this.entidadCampoExtra && !!estado && selectModoSoporte(estado);
    return html`${this.campos.map(
      (campo, i) =>
        html`<label
            for=${idDe(campo)}
            style=${i > 0 ? `margin-top: ${this.separacion}px` : ''}
            ${keloTooltip(campo.descripcion ?? '')}
            >${campo.nombre}</label
          >
          <span style=${i > 0 ? `margin-top: ${this.separacion}px` : ''}>${this.control(campo)}</span>`,
    )}
    ${
      editable
        ? html`<kelo-button class="editar" id="btnEditarCampos" @click=${() => void this.editarCampos()}
            >${translate('EDITAR_CAMPOS')}...</kelo-button
          >`
        : nothing
    }`;
  }
}

defineElement('yq-panel_propiedades_extra', YqPanelPropiedadesExtra);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_propiedades_extra': YqPanelPropiedadesExtra;
  }
}
