import { Entidad } from './Entidad';
import type { DatosPersona } from './StoreCompartido';

/**
 * A person as the shared layer builds it from the store. The application's own person record replaces
 * it through `AbsLogicaCore.clasePersonal`.
 */
export class Persona extends Entidad implements DatosPersona {
  idPersonal = 0;
  nombre?: string | null;
  apellido1?: string | null;
  apellido2?: string | null;
  email?: string | null;
  rol?: string | null;
  habilitado?: boolean | null;

  override getId(): number {
    return this.idPersonal;
  }

  override setId(id: number): void {
    this.idPersonal = id;
  }
}
