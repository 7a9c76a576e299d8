import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';

/** A panel the hub holds in place of its own window. */
export type SubPanel = KeloIGeneralPanel & {
  panelRutaPadre?: unknown;
  getEstadoRuta?(): string;
  setEstadoRuta?(estado: string): void | Promise<void>;
};

/** Builds the panel of a route code; nothing for an unknown code. */
export type FabricaSubPaneles = (codigo: string) => Promise<SubPanel | undefined>;

let fabrica: FabricaSubPaneles = () => Promise.resolve(undefined);

/** The router gives the hub its way of building route panels (the hub cannot import the route table). */
export function registrarFabricaSubPaneles(nueva: FabricaSubPaneles): void {
  fabrica = nueva;
}

export function crearSubPanel(codigo: string): Promise<SubPanel | undefined> {
  return fabrica(codigo);
}
