import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** A REST request as the services build it; it goes to the platform's fetch unchanged. */
export interface PeticionRest {
  method: string;
  headers: Record<string, string>;
  /** A JSON text, a URL-encoded form text, form data or nothing. */
  body?: BodyInit;
}

/** The window that asked for a call: its message boxes are shown over it. */
export type PropietarioRest = KeloWindow | undefined;
