import {
  html,
  nothing,
  type ReactiveController,
  type ReactiveControllerHost,
  type TemplateResult,
} from 'lit';
import '../../compartido/propiedadesExtra/YqPanelPropiedadesExtra';
import type {
  CampoBloque,
  YqPanelPropiedadesExtra,
} from '../../compartido/propiedadesExtra/YqPanelPropiedadesExtra';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { EntidadCamposExtra } from '../entidades/camposExtra';

/** The record a form shows: its id and its stored extra values. */
interface RegistroConExtra {
  id: number;
  texto: string | null | undefined;
}

type Anfitrion = ReactiveControllerHost & { renderRoot: ParentNode; owner: KeloWindow | undefined };

/**
 * The company-defined extra fields of an editor's form: the block is given the record's stored values
 * whenever another record (or another stored text) is shown, and a value typed in it goes into the
 * form through `alCambiar`, so that the form counts it as a pending change.
 */
export class BloqueCamposExtra implements ReactiveController {
  private campos: CampoBloque[] = [];
  /** What the block was last given or gave: anything else is loaded into it. */
  private mostrado: RegistroConExtra | undefined;

  constructor(
    private readonly anfitrion: Anfitrion,
    private readonly tipo: EntidadCamposExtra,
    private readonly registro: () => RegistroConExtra,
    private readonly alCambiar: (texto: string) => void,
  ) {
    anfitrion.addController(this);
  }

  hostConnected(): void {
    void LogicaCore.cargarCamposExtra(false, this.anfitrion.owner)
      .then(() => {
        this.campos = LogicaCore.getCamposExtra(this.tipo) as CampoBloque[];
        this.mostrado = undefined;
        this.anfitrion.requestUpdate();
      })
      .catch(() => undefined);
  }

  hostUpdated(): void {
    const bloque = this.bloque;
    if (!bloque) return;
    const actual = this.registro();
    const mostrado = this.mostrado;
    if (mostrado && mostrado.id === actual.id && mostrado.texto === actual.texto) return;
    if (!mostrado) bloque.definirCampos(this.campos);
    if (actual.id > 0) bloque.setPropiedades(actual.texto);
    else bloque.limpiarCampos();
    this.mostrado = { ...actual };
  }

  private get bloque(): YqPanelPropiedadesExtra | null {
    return this.anfitrion.renderRoot.querySelector('yq-panel_propiedades_extra');
  }

  private cambiado(): void {
    const texto = this.bloque?.getPropiedades() ?? '';
    this.mostrado = { id: this.registro().id, texto };
    this.alCambiar(texto);
  }

  /**
   * The block, when the kind has fields, with its labels in line with the form's: as rows of the form's
   * grid when it stands inside it, else as a grid of the same columns below it.
   */
  render(soloLectura: boolean, enRejilla = false): TemplateResult | typeof nothing {
    if (!this.campos.length) return nothing;
    const estilo = enRejilla
      ? 'grid-column: 1 / -1; grid-template-columns: subgrid; row-gap: 0.5rem'
      : 'grid-template-columns: minmax(6rem, 30%) minmax(0, 1fr); row-gap: 0.5rem; max-width: 50rem; margin-top: 0.5rem';
    return html`<yq-panel_propiedades_extra
      id="propiedadesExtra"
      style=${estilo}
      .owner=${this.anfitrion.owner}
      .entidadCampoExtra=${this.tipo}
      ?disabled=${soloLectura}
      @kelo-change=${() => this.cambiado()}
    ></yq-panel_propiedades_extra>`;
  }
}
