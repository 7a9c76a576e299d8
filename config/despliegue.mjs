// The deployment settings the web build compiles in, read from the same file the host build reads:
// QUORVIA_DESPLIEGUE names another one (relative to the working folder), for test and customer builds.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';

export const archivoDespliegue = process.env.QUORVIA_DESPLIEGUE
  ? resolve(process.env.QUORVIA_DESPLIEGUE)
  : resolve(import.meta.dirname, 'despliegue.json');

function ajuste(ajustes, clave) {
  const valor = ajustes[clave];
  if (typeof valor !== 'string' || !valor) {
    throw new Error(`${archivoDespliegue}: the deployment setting "${clave}" must be a non-empty text`);
  }
  return valor;
}

/** A setting that may be left empty (an installation without a maps key). */
function ajusteOpcional(ajustes, clave) {
  const valor = ajustes[clave] ?? '';
  if (typeof valor !== 'string')
    throw new Error(`${archivoDespliegue}: the deployment setting "${clave}" must be a text`);
  return valor;
}

/** A map of texts to non-empty lists of non-empty texts (host names by key). */
function listasDeTextos(ajustes, clave) {
  const valor = ajustes[clave];
  const valido =
    valor &&
    typeof valor === 'object' &&
    !Array.isArray(valor) &&
    Object.values(valor).every(
      (lista) => Array.isArray(lista) && lista.length > 0 && lista.every((t) => typeof t === 'string' && t),
    );
  if (!valido) {
    throw new Error(
      `${archivoDespliegue}: the deployment setting "${clave}" must map names to lists of texts`,
    );
  }
  return valor;
}

/** Vite `define` entries for the settings the page reads. */
export function definicionesDespliegue() {
  const ajustes = JSON.parse(readFileSync(archivoDespliegue, 'utf8'));
  return {
    'import.meta.env.QUORVIA_URL_PRODUCCION': JSON.stringify(ajuste(ajustes, 'urlProduccion')),
    'import.meta.env.QUORVIA_URL_PRUEBAS': JSON.stringify(ajuste(ajustes, 'urlPruebas')),
    'import.meta.env.QUORVIA_URL_WEB_PRODUCTO': JSON.stringify(ajuste(ajustes, 'urlWebProducto')),
    'import.meta.env.QUORVIA_NOMBRE_FABRICANTE': JSON.stringify(ajuste(ajustes, 'nombreFabricante')),
    'import.meta.env.QUORVIA_URL_WEB_FABRICANTE': JSON.stringify(ajuste(ajustes, 'urlWebFabricante')),
    'import.meta.env.QUORVIA_URL_MAPAS': JSON.stringify(ajuste(ajustes, 'urlMapas')),
    'import.meta.env.QUORVIA_CLAVE_MAPAS': JSON.stringify(ajusteOpcional(ajustes, 'claveMapas')),
    'import.meta.env.QUORVIA_ID_MAPA': JSON.stringify(ajuste(ajustes, 'idMapa')),
    'import.meta.env.QUORVIA_URL_WEB_MAPAS': JSON.stringify(ajuste(ajustes, 'urlWebMapas')),
    'import.meta.env.QUORVIA_HOST_MCP_PRODUCCION': JSON.stringify(ajuste(ajustes, 'hostMcpProduccion')),
    'import.meta.env.QUORVIA_HOST_MCP_PRUEBAS': JSON.stringify(ajuste(ajustes, 'hostMcpPruebas')),
    'import.meta.env.QUORVIA_HOSTS_REDIRECCIONES': JSON.stringify(
      JSON.stringify(listasDeTextos(ajustes, 'hostsRedireccionesConocidas')),
    ),
  };
}
