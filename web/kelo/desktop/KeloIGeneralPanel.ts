import type { KeloIcon } from '../icon/KeloIcon';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloInterfaceTool } from './KeloInterfaceTool';
import type { KeloSize } from './KeloSize';

/** What every screen shown in a window of the desktop answers. */
export interface KeloIGeneralPanel extends HTMLElement {
  /** The window that holds the panel; the window sets it when it takes the panel. */
  owner: KeloWindow | undefined;
  getIcon(): KeloIcon;
  getTitle(): string;
  getMinSize(): KeloSize | null | undefined;
  getMaxSize(): KeloSize | null | undefined;
  getDefaultSize(): KeloSize | null | undefined;
  /** At most one window of this panel type may be open. */
  isUnique?: boolean;
  hasPendingEdits?(): boolean;
  /** Asks about unsaved changes; true when the window may close. */
  guardarCambiosPreguntando?(): Promise<boolean>;
  getEstadoRuta?(): string;
  setEstadoRuta?(estado: string): void;
  actualizarRuta?(): void;
}

/** The static side of a panel class. */
export interface KeloGeneralPanelClass {
  codigoRuta?: string;
  getWindow?(...args: never[]): KeloWindow;
  show?(...args: never[]): Promise<unknown>;
}

const INTERFACE = 'KeloIGeneralPanel';
const OPERATIONS = ['getIcon', 'getTitle', 'getMinSize', 'getMaxSize', 'getDefaultSize'];

/** Whether the object answers the panel interface; every missing member is named on a debug line. */
export function isKeloGeneralPanel(object: unknown, context?: string): object is KeloIGeneralPanel {
  let met = KeloInterfaceTool.metProperty(object, 'owner', INTERFACE, context);
  for (const operation of OPERATIONS) {
    met = KeloInterfaceTool.metFunction(object, operation, INTERFACE, context) && met;
  }
  return met && object instanceof HTMLElement;
}
