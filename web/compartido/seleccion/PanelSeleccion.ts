import { html, LitElement } from 'lit';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import type { Entidad } from '../../server/registros/Entidad';

// A mixin's base must take any arguments: that is how the language types mixin classes.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type ClaseElemento = abstract new (...args: any[]) => LitElement;

/** What a list-only selection panel offers, whichever element base it stands on. */
export interface IPanelSeleccion<T extends Entidad> {
  entidades: T[];
  readonly lista: KeloList | null;
  getEntidad(id: number): T | undefined;
  getIcon(): KeloIcon;
  getTitle(): string;
  getDefaultSize(): KeloSize;
  ordenar(a: T, b: T): number;
  filtrarEntidades(): void;
}

/** Adds to an element base the list of records a selection panel chooses from (the list "lista"). */
export function PanelSeleccion<T extends Entidad, B extends ClaseElemento>(Base: B) {
  abstract class ConSeleccion extends Base implements IPanelSeleccion<T> {
    entidades: T[] = [];

    get lista(): KeloList | null {
      return this.renderRoot?.querySelector<KeloList>('#lista') ?? null;
    }

    getEntidad(id: number): T | undefined {
      return this.entidades.find((entidad) => entidad.getId() === id);
    }

    getIcon(): KeloIcon {
      return new KeloIcon('ico_info');
    }

    getTitle(): string {
      return '';
    }

    getDefaultSize(): KeloSize {
      return { width: '60rem', height: '30rem' };
    }

    getMinSize(): KeloSize | undefined {
      return undefined;
    }

    getMaxSize(): KeloSize | undefined {
      return undefined;
    }

    ordenar(_a: T, _b: T): number {
      return 0;
    }

    filtrarEntidades(): void {}

    protected override render(): unknown {
      return html`<kelo-list id="lista"></kelo-list>`;
    }
  }
  return ConSeleccion;
}

/** The selection panel over the plain element base. */
export const KeloyqPanelSeleccionLitElement = PanelSeleccion(LitElement);
