import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { KeloString } from '../../kelo/util/KeloString';
import { campoBuscar } from '../../compartido/edicion/filtrosLista';
import { estilosListasDobles } from '../../compartido/seleccion/estilosListasDobles';
import {
  AbsPanelOrganizacion,
  type RegistroOrganizacion,
} from '../../organizacion/paneles/AbsPanelOrganizacion';
import { miembrosValidos, reproducirMiembros } from '../miembrosGrupo';
import { botonesMover } from './botonesMover';

/** What a group can hold, as its lists show it. */
export interface MiembroPosible {
  id: number;
  nombre: string;
  codigo?: string;
  habilitado: boolean;
}

interface FilaMiembro {
  id: number;
  texto: string;
}

/** The member lists already told how to draw their rows: the form may draw them anew. */
const preparadas = new WeakSet<KeloList>();

const normal = (t: string | undefined) => KeloString.normalizeSimilarText(t ?? '');

/**
 * The editors of groups of activities or tags: the groups' list and, for the selected group, its name
 * and two lists, the group's members and the enabled ones it does not hold (searched by name or code),
 * with the buttons and double clicks that move them. A change stored meanwhile keeps the user's
 * additions and removals.
 */
export abstract class AbsPanelGruposMiembros<T extends RegistroOrganizacion> extends AbsPanelOrganizacion<T> {
  static override properties = {
    ...AbsPanelOrganizacion.properties,
    busquedaDisponibles: { state: true },
  };

  static override styles = [
    AbsPanelOrganizacion.styles,
    estilosListasDobles,
    css`
      :host {
        padding: 0;
      }
      .grupo {
        display: flex;
        flex-direction: column;
        gap: 0.5rem;
        height: 100%;
        min-height: 0;
      }
      .listas {
        min-height: 16rem;
      }
    `,
  ];

  protected override readonly conInterruptorHabilitado = false;
  protected override readonly conFiltroDeshabilitados = false;
  protected busquedaDisponibles = '';

  /** The field that holds the members' ids. */
  protected abstract readonly campoMiembros: keyof T & string;
  /** The company's plural noun of the members. */
  protected abstract get nombreMiembros(): string;
  /** Everything a group may hold. */
  protected abstract posibles(): MiembroPosible[];
  /** Opens the members' own editor from the options button; none shows no button. */
  protected abrirEditorMiembros?(): void;

  protected miembros(registro: T = this.formulario): number[] {
    return [...((registro[this.campoMiembros] as number[] | undefined) ?? [])];
  }

  private ponerMiembros(ids: number[]): void {
    this.poner(this.campoMiembros, ids as T[keyof T & string]);
  }

  /** The members as they are sent: each once, none unknown. */
  protected limpio(registro: T): T {
    const existen = new Set(this.posibles().map((p) => p.id));
    const copia = this.crear(registro);
    copia[this.campoMiembros] = miembrosValidos(this.miembros(registro), (id) =>
      existen.has(id),
    ) as T[keyof T & string];
    return copia;
  }

  override refrescarFormularioEnCaliente(fusion: T, anterior: T, nueva: T): void {
    const copia = this.crear(fusion);
    copia[this.campoMiembros] = reproducirMiembros(
      this.miembros(),
      this.miembros(anterior),
      this.miembros(nueva),
    ) as T[keyof T & string];
    this.rellenarCamposFormulario(copia);
  }

  private get soloLectura(): boolean {
    return !this.puedeModificar() || this.variosSeleccionados;
  }

  private filas(): { delGrupo: FilaMiembro[]; disponibles: FilaMiembro[] } {
    const fila = (p: MiembroPosible) => ({
      id: p.id,
      texto: p.codigo ? `${p.codigo} - ${p.nombre}` : p.nombre,
    });
    const porNombre = (a: MiembroPosible, b: MiembroPosible) => KeloString.compare(a.nombre, b.nombre);
    const posibles = this.posibles().sort(porNombre);
    const dentro = new Set(this.miembros());
    const texto = normal(this.busquedaDisponibles);
    return {
      delGrupo: posibles.filter((p) => dentro.has(p.id)).map(fila),
      disponibles: posibles
        .filter(
          (p) =>
            p.habilitado &&
            !dentro.has(p.id) &&
            (!texto || normal(p.nombre).includes(texto) || normal(p.codigo).includes(texto)),
        )
        .map(fila),
    };
  }

  private elegidas(id: string): number[] {
    const lista = this.renderRoot.querySelector<KeloList>(`#${id}`);
    return (lista?.selected ?? []).filter((v): v is number => typeof v === 'number');
  }

  private anadir(ids: number[]): void {
    if (this.soloLectura || !ids.length) return;
    this.ponerMiembros([...new Set([...this.miembros(), ...ids])]);
  }

  private quitar(ids: number[]): void {
    if (this.soloLectura || !ids.length) return;
    const fuera = new Set(ids);
    this.ponerMiembros(this.miembros().filter((id) => !fuera.has(id)));
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    for (const lista of this.renderRoot.querySelectorAll<KeloList>('kelo-list.miembros'))
      if (!preparadas.has(lista)) {
        preparadas.add(lista);
        lista.setValueAtt('id');
        lista.setItemRender((f) => html`<span>${(f as FilaMiembro).texto}</span>`);
        lista.extendedSelectionMode = true;
      }
  }

  /** What a kind shows between the name and the lists. */
  protected renderCamposExtra(): TemplateResult | typeof nothing {
    return nothing;
  }

  protected override renderFormulario(): TemplateResult {
    const { delGrupo, disponibles } = this.filas();
    const nombre = this.nombreMiembros;
    const bloqueado = this.soloLectura;
    return html`<div class="grupo">
      ${super.renderFormulario()} ${this.renderCamposExtra()}
      <div class="listas">
        <div class="columna">
          <h3>${translate('X_DEL_GRUPO', nombre)}</h3>
          <kelo-list
            id="delGrupo"
            class="miembros"
            .data=${delGrupo}
            @kelo-dblclick=${() => this.quitar(this.elegidas('delGrupo'))}
          ></kelo-list>
        </div>
        ${botonesMover(
          {
            asignarTodas: () => this.anadir(disponibles.map((f) => f.id)),
            asignar: () => this.anadir(this.elegidas('disponibles')),
            quitar: () => this.quitar(this.elegidas('delGrupo')),
            quitarTodas: () => this.quitar(delGrupo.map((f) => f.id)),
          },
          bloqueado,
          this.abrirEditorMiembros
            ? html`<kelo-button id="editorMiembros" @click=${() => this.abrirEditorMiembros?.()}
                >${nombre}...</kelo-button
              >`
            : nothing,
        )}
        <div class="columna">
          <h3>${translate('X_DISPONIBLES', nombre)}</h3>
          ${campoBuscar((texto) => (this.busquedaDisponibles = texto), 'buscarDisponibles')}
          <kelo-list
            id="disponibles"
            class="miembros"
            .data=${disponibles}
            @kelo-dblclick=${() => this.anadir(this.elegidas('disponibles'))}
          ></kelo-list>
        </div>
      </div>
    </div>`;
  }
}
