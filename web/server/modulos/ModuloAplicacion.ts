import type { TextosModulo } from '../../recursos/textos/TextosModulo';
import type { AbsServicioCore } from '../core/AbsServicioCore';
import type { AbsServicioOrganizacion } from '../registros/AbsServicioOrganizacion';
import type { EnlacesSesion } from '../sesion/EnlacesSesion';
import type { ExtensionesStore } from '../store/extensionesStore';

/**
 * What one part of the application brings to it. The application lists its parts in one place and
 * registers each at start, in that order, before any screen opens; nothing registers itself on import.
 * A lower layer reaches what a higher one provides only through these registrations.
 */
export interface ModuloAplicacion {
  readonly nombre: string;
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
