/** Deployment settings, fixed when the web application is built (vite.config.ts reads the file). */
interface AjustesDespliegue {
  urlProduccion: string;
  urlPruebas: string;
  /** The product's web address, shown in the about panel. */
  urlWebProducto: string;
  /** The maker's company name and web address. */
  nombreFabricante: string;
  urlWebFabricante: string;
  /** The maps provider's origin (script, geocoding), its key (may be empty) and the map style's id. */
  urlMapas: string;
  claveMapas: string;
  idMapa: string;
  /** The origin of the maps web pages opened in the system's browser. */
  urlWebMapas: string;

  /** The host names of the MCP endpoint in production and on the test server. */
  hostMcpProduccion: string;
  hostMcpPruebas: string;
  /** The callback host names of the outside services an API client program is offered, by their key. */
  hostsRedireccionesConocidas: Readonly<Record<string, readonly string[]>>;
}

declare global {
  interface ImportMetaEnv {
    readonly QUORVIA_URL_PRODUCCION?: string;
    readonly QUORVIA_URL_PRUEBAS?: string;
    readonly QUORVIA_URL_WEB_PRODUCTO?: string;
    readonly QUORVIA_NOMBRE_FABRICANTE?: string;
    readonly QUORVIA_URL_WEB_FABRICANTE?: string;
    readonly QUORVIA_URL_MAPAS?: string;
    readonly QUORVIA_CLAVE_MAPAS?: string;
    readonly QUORVIA_ID_MAPA?: string;
    readonly QUORVIA_URL_WEB_MAPAS?: string;

    readonly QUORVIA_HOST_MCP_PRODUCCION?: string;
    readonly QUORVIA_HOST_MCP_PRUEBAS?: string;
    /** JSON of the known services' host names. */
    readonly QUORVIA_HOSTS_REDIRECCIONES?: string;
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
  get urlMapas() {
    return exigir('urlMapas', import.meta.env.QUORVIA_URL_MAPAS);
  },
  get claveMapas() {
    return import.meta.env.QUORVIA_CLAVE_MAPAS ?? '';
  },
  get idMapa() {
    return exigir('idMapa', import.meta.env.QUORVIA_ID_MAPA);
  },
  get urlWebMapas() {
    return exigir('urlWebMapas', import.meta.env.QUORVIA_URL_WEB_MAPAS);
  },
  get hostMcpProduccion() {
    return exigir('hostMcpProduccion', import.meta.env.QUORVIA_HOST_MCP_PRODUCCION);
  },
  get hostMcpPruebas() {
    return exigir('hostMcpPruebas', import.meta.env.QUORVIA_HOST_MCP_PRUEBAS);
  },
  get hostsRedireccionesConocidas() {
    const texto = exigir('hostsRedireccionesConocidas', import.meta.env.QUORVIA_HOSTS_REDIRECCIONES);
    return JSON.parse(texto) as Record<string, readonly string[]>;
  },
};
