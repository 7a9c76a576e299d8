/** Deployment settings, fixed when the web application is built (vite.config.ts reads the file). */
interface AjustesDespliegue {
  urlProduccion: string;
  urlPruebas: string;
  /** The product's web address, shown in the about panel. */
  urlWebProducto: string;
  /** The maker's company name and web address. */
  nombreFabricante: string;
  urlWebFabricante: string;
}

declare global {
  interface ImportMetaEnv {
    readonly QUORVIA_URL_PRODUCCION?: string;
    readonly QUORVIA_URL_PRUEBAS?: string;
    readonly QUORVIA_URL_WEB_PRODUCTO?: string;
    readonly QUORVIA_NOMBRE_FABRICANTE?: string;
    readonly QUORVIA_URL_WEB_FABRICANTE?: string;
  }
}

function exigir(nombre: string, valor: string | undefined): string {
  if (!valor) throw new Error(`The deployment setting ${nombre} is missing from this build.`);
  return valor;
}

// Read on every use, not once at load, so that tests can set them with vi.stubEnv.
export const despliegue: AjustesDespliegue = {
  get urlProduccion() {
    return exigir('urlProduccion', import.meta.env.QUORVIA_URL_PRODUCCION);
  },
  get urlPruebas() {
    return exigir('urlPruebas', import.meta.env.QUORVIA_URL_PRUEBAS);
  },
  get urlWebProducto() {
    return exigir('urlWebProducto', import.meta.env.QUORVIA_URL_WEB_PRODUCTO);
  },
  get nombreFabricante() {
    return exigir('nombreFabricante', import.meta.env.QUORVIA_NOMBRE_FABRICANTE);
  },
  get urlWebFabricante() {
    return exigir('urlWebFabricante', import.meta.env.QUORVIA_URL_WEB_FABRICANTE);
  },
};
