import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { navegacion } from '../../compartido/navegacion/navegacion';
import '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTextarea';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_anadir, icots_eliminar, icots_ubicacion } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import {
  selectCentrosTrabajo,
  selectClientes,
  selectClientesVisibles,
  selectUbicaciones,
} from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { store } from '../../server/store/store';
import { PruebaPresencia } from '../entidades/PruebaPresencia';
import { Ubicacion } from '../entidades/Ubicacion';
import {
  lineaPruebaPresencia,
  TipoUbicacion,
  tipoDeUbicacion,
  ubicacionGuardada,
} from '../LogicaUbicaciones';
import { ServicioFichaje } from '../ServicioFichaje';

const TAMANO: KeloSize = { width: '60rem', height: '30rem' };
const MINIMO: KeloSize = { width: '60rem', height: '30rem' };
const MAXIMO_NOMBRE = 50;

const conPunto = (clave: string, error: unknown) => `${translate(clave)}.\n${textoError(error)}`;

/**
 * The company's locations: where people clock in, each of a work centre, of a client or of neither, with
 * the presence checks that recognise it (network addresses, GPS circles).
 */
export class QuorviaPanelUbicaciones extends AbsPanelEdicion<Ubicacion> {
  static readonly codigoRuta = 'fich_ubicaciones';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    tipo: { state: true },
    pruebas: { state: true },
    pruebaElegida: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 30%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 48rem;
      }
      .obligatorio::after {
        content: ' *';
      }
      .fila {
        display: flex;
        align-items: center;
        gap: 0.375rem;
        min-width: 0;
      }
      .fila kelo-select {
        flex: 1;
        min-width: 0;
      }
      .pruebas {
        display: flex;
        flex-direction: column;
        grid-column: 1 / -1;
        gap: 0.25rem;
      }
      .lista-pruebas {
        min-height: 4rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
      .prueba {
        padding: 0.25rem 0.5rem;
        cursor: default;
        user-select: none;
      }
      .prueba[aria-selected='true'] {
        background: var(--kelo-listaFondoSeleccion);
      }
    `,
  ];

  protected readonly campoId = 'idUbicacion';
  private formulario = new Ubicacion();
  private tipo: TipoUbicacion = TipoUbicacion.OTROS;
  private pruebas: PruebaPresencia[] = [];
  private pruebaElegida = 0;
  private dejarDeObservar: (() => void) | undefined;

  get default(): Ubicacion {
    return new Ubicacion();
  }

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelUbicaciones());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_ubicacion, '1rem');
  }

  getTitle(): string {
    return translate('UBICACION');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  override getMinSize(): KeloSize {
    return MINIMO;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A change of the store's locations (not the first notice) reloads the list in place.
    let primera = true;
    this.dejarDeObservar = observarCambiosStore(selectUbicaciones, () => {
      if (!primera) void this.recargarEnCaliente();
      primera = false;
    });
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  async cargarEntidades(): Promise<void> {
    const ubicaciones = await ServicioFichaje.getUbicaciones(this.owner);
    this.entidades = (ubicaciones ?? []).map((u) => new Ubicacion(u));
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  private async recargarEnCaliente(): Promise<void> {
    const ubicaciones = await ServicioFichaje.getUbicaciones(this.owner);
    if (ubicaciones) this.actualizarEntidadesEnCaliente(ubicaciones.map((u) => new Ubicacion(u)));
  }

  rellenarCamposFormulario(ubicacion: Ubicacion): void {
    this.formulario = new Ubicacion(ubicacion);
    this.tipo = tipoDeUbicacion(ubicacion);
    void this.cargarPruebas(ubicacion.idUbicacion);
  }

  limpiarCampos(): void {
    this.formulario = new Ubicacion();
    this.tipo = TipoUbicacion.OTROS;
    this.pruebas = [];
    this.pruebaElegida = 0;
  }

  newVacio(): Ubicacion {
    return new Ubicacion();
  }

  recogerDatosCampos(): Ubicacion {
    const base = this.getEntidad(this.idSeleccionada) ?? new Ubicacion();
    return ubicacionGuardada(base, this.formulario, this.tipo);
  }

  async sendNewEntidad(ubicacion: Ubicacion): Promise<Ubicacion | undefined> {
    const nueva = await ServicioFichaje.nuevaUbicacion(ubicacion, this.owner, true);
    return nueva ? new Ubicacion(nueva) : undefined;
  }

  async sendSetEntidad(ubicacion: Ubicacion): Promise<boolean> {
    return (await ServicioFichaje.setUbicacion(ubicacion, this.owner, true)) === true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    return (await ServicioFichaje.eliminarUbicacion(id, this.owner, true)) === true;
  }

  // Presence checks

  private async cargarPruebas(idUbicacion: number): Promise<void> {
    this.pruebaElegida = 0;
    if (!(idUbicacion > 0)) {
      this.pruebas = [];
      return;
    }
    try {
      const pruebas = await ServicioFichaje.getPruebasPresencia(idUbicacion, this.owner, true);
      if (this.idSeleccionada === idUbicacion)
        this.pruebas = (pruebas ?? []).map((p) => new PruebaPresencia(p));
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    }
  }

  /** A new check or a stored one in the check editor, once the location's pending edits are settled. */
  private async editarPrueba(prueba?: PruebaPresencia): Promise<void> {
    if (!(this.idSeleccionada > 0) || !(await this.guardarCambiosPreguntando())) return;
    const idUbicacion = this.idSeleccionada;
    const { QuorviaPanelPruebaPresencia } = await import('./QuorviaPanelPruebaPresencia');
    const editada = await QuorviaPanelPruebaPresencia.show(prueba, this.owner);
    if (!editada) return;
    const existente = editada.idPruebaPresencia > 0;
    try {
      if (existente) await ServicioFichaje.actualizarPruebaPresencia(editada, this.owner, true);
      else
        await ServicioFichaje.nuevaPruebaPresencia(
          new PruebaPresencia({ ...editada, idUbicacion }),
          this.owner,
          true,
        );
    } catch (error) {
      const clave = existente ? 'NO_SE_HA_PODIDO_ACTUALIZAR' : 'NO_SE_HA_PODIDO_CREAR';
      await getMessageBox().showWarning(translate('ATENCION'), conPunto(clave, error), this.owner);
    }
    await this.cargarPruebas(idUbicacion);
  }

  private async eliminarPrueba(): Promise<void> {
    const caja = getMessageBox();
    const prueba = this.pruebas.find((p) => p.idPruebaPresencia === this.pruebaElegida);
    if (!prueba) {
      await caja.showWarning(translate('ELIMINAR'), translate('NINGUN_ELEMENTO_SELECCIONADO'), this.owner);
      return;
    }
    const respuesta = await caja.showQuestionYesNo(
      translate('ELIMINAR'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    try {
      await ServicioFichaje.eliminarPruebaPresencia(prueba.idPruebaPresencia, this.owner, true);
    } catch (error) {
      await caja.showWarning(translate('ATENCION'), conPunto('NO_SE_HA_PODIDO_ELIMINAR', error), this.owner);
    }
    await this.cargarPruebas(prueba.idUbicacion || this.idSeleccionada);
  }

  // The form

  private opcionesUbicacion(): { value: number; name: string }[] {
    const estado = store.getState();
    if (this.tipo === TipoUbicacion.CENTRO_TRABAJO)
      return selectCentrosTrabajo(estado)
        .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre ?? '' }))
        .sort((a, b) => KeloString.compare(a.name, b.name));
    if (this.tipo === TipoUbicacion.CLIENTE) {
      const visibles = new Set(selectClientesVisibles(estado));
      return selectClientes(estado)
        .filter((c) => visibles.has(Number(c.idCliente)))
        .map((c) => ({ value: Number(c.idCliente), name: String(c.nombre ?? '') }))
        .sort((a, b) => KeloString.compare(a.name, b.name));
    }
    return [];
  }

  private valorUbicacion(): number {
    if (this.tipo === TipoUbicacion.CENTRO_TRABAJO) return this.formulario.idCentroTrabajo;
    if (this.tipo === TipoUbicacion.CLIENTE) return this.formulario.idCliente;
    return 0;
  }

  private ponerUbicacion(id: number): void {
    const campo = this.tipo === TipoUbicacion.CLIENTE ? 'idCliente' : 'idCentroTrabajo';
    this.formulario = new Ubicacion({ ...this.formulario, [campo]: id });
  }

  /** The work-centre or client editor, once pending edits are settled. */
  private async abrirEditorUbicacion(): Promise<void> {
    if (this.tipo === TipoUbicacion.OTROS || !(await this.guardarCambiosPreguntando())) return;
    const id = this.valorUbicacion();
    const codigo = this.tipo === TipoUbicacion.CENTRO_TRABAJO ? 'org_centro_trabajo' : 'cli';
    await navegacion.abrir(codigo, id > 0 ? String(id) : '');
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const valores: [string, unknown][] = [
      ['#tipo', this.tipo],
      ['#ubicacion', this.valorUbicacion()],
    ];
    for (const [selector, valor] of valores) {
      const select = this.renderRoot.querySelector<KeloSelect>(selector);
      if (select && select.getValue() !== String(valor)) select.setValue(valor, true);
    }
  }

  protected override renderElementoLista(ubicacion: Ubicacion): TemplateResult {
    return html`<span>${ubicacion.nombre}</span>`;
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const conUbicacion = this.tipo !== TipoUbicacion.OTROS;
    const guardada = this.idSeleccionada > 0;
    const tipos = [
      { value: TipoUbicacion.CENTRO_TRABAJO, name: translate('CENTRO_TRABAJO') },
      { value: TipoUbicacion.CLIENTE, name: translate('CLIENTE') },
      { value: TipoUbicacion.OTROS, name: translate('OTROS') },
    ];
    return html`<div class="campos">
      <label for="nombre" class="obligatorio">${translate('NOMBRE')}</label>
      <kelo-input_text
        id="nombre"
        maxlength=${MAXIMO_NOMBRE}
        .value=${f.nombre}
        @input=${(e: Event) => (this.formulario = new Ubicacion({ ...f, nombre: (e.currentTarget as KeloInputText).value }))}
      ></kelo-input_text>
      <label for="tipo">${translate('TIPO_UBICACION')}</label>
      <kelo-select
        id="tipo"
        .data=${tipos}
        @kelo-change=${(e: Event) => (this.tipo = (e.currentTarget as KeloSelect).getValue() as TipoUbicacion)}
      ></kelo-select>
      <label for="ubicacion" class=${conUbicacion ? 'obligatorio' : ''}>${translate('UBICACION')}</label>
      <span class="fila">
        <kelo-select
          id="ubicacion"
          ?disabled=${!conUbicacion}
          .data=${this.opcionesUbicacion()}
          @kelo-change=${(e: Event) => this.ponerUbicacion((e.currentTarget as KeloSelect).getNumValue(0))}
        ></kelo-select>
        <kelo-button
          id="btnEditorUbicacion"
          ?disabled=${!conUbicacion}
          @click=${() => void this.abrirEditorUbicacion()}
          >…</kelo-button
        >
      </span>
      <label for="descripcion">${translate('DESCRIPCION')}</label>
      <kelo-input_text
        id="descripcion"
        .value=${f.descripcion}
        @input=${(e: Event) =>
          (this.formulario = new Ubicacion({ ...f, descripcion: (e.currentTarget as KeloInputText).value }))}
      ></kelo-input_text>
      <div class="pruebas">
        <span class="fila">
          <span style="flex: 1">${translate('PRUEBAS_DE_PRESENCIA')}</span>
          <kelo-button
            id="btnNuevaPrueba"
            class="icon"
            ?disabled=${!guardada}
            .tooltip=${translate('NUEVO')}
            @click=${() => void this.editarPrueba()}
            >${icots_anadir}</kelo-button
          >
          <kelo-button
            id="btnEliminarPrueba"
            class="icon"
            ?disabled=${!guardada}
            .tooltip=${translate('ELIMINAR')}
            @click=${() => void this.eliminarPrueba()}
            >${icots_eliminar}</kelo-button
          >
        </span>
        <div class="lista-pruebas" role="listbox">
          ${this.pruebas.map(
            (p) =>
              html`<div
                class="prueba"
                role="option"
                data-id=${p.idPruebaPresencia}
                aria-selected=${String(p.idPruebaPresencia === this.pruebaElegida)}
                @click=${() => (this.pruebaElegida = p.idPruebaPresencia)}
                @dblclick=${() => void this.editarPrueba(p)}
              >
                ${lineaPruebaPresencia(p)}
              </div>`,
          )}
        </div>
      </div>
    </div>`;
  }
}

defineElement('quorvia-panel_ubicaciones', QuorviaPanelUbicaciones);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_ubicaciones': QuorviaPanelUbicaciones;
  }
}
