import type { TextosModulo } from '../../recursos/textos/TextosModulo';
import type { AbsServicioCore } from '../core/AbsServicioCore';
import type { AbsServicioOrganizacion } from '../registros/AbsServicioOrganizacion';
import type { EnlacesSesion } from '../sesion/EnlacesSesion';
import type { ExtensionesStore } from '../store/extensionesStore';

/** What a part of the application registers: each field fills one registry of the lower layers. */
export interface RegistrosModulo {
  /** The service classes the shared layer reaches through its registries. */
  readonly servicios?: {
    readonly core?: typeof AbsServicioCore;
    readonly organizacion?: typeof AbsServicioOrganizacion;
  };
  /** What the store's loads ask of the part. */
  readonly extensionesStore?: Partial<ExtensionesStore>;
  /** What the session logic and the WebSocket ask of the part. */
  readonly enlacesSesion?: Partial<EnlacesSesion>;
  /** The texts of the part's screens. */
  readonly textos?: TextosModulo;
  /** Fills the part's other registration hooks (links of the router, openers and definitions that other screens use). */
  registrar?(): void;
}

/**
 * What one part of the application brings to it. The application lists its parts in one place and
 * registers each at start, in that order, before any screen opens; nothing registers itself on import.
 * A lower layer reaches what a higher one provides only through these registrations.
 */
export interface ModuloAplicacion extends RegistrosModulo {
  readonly nombre: string;
  /**
   * What the part registers once a session starts, fetched then (its services, their store
   * extensions, its screens' texts): the login never waits for a feature's code.
   */
  readonly deSesion?: () => Promise<RegistrosModulo>;
}
