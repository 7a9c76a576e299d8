// Types of the generator's exports, for the tests beside the generated modules.

export interface SubdivisionIso {
  code: string;
  name: string;
  type: string;
  parent?: string;
}

export interface DatosIsoCodes {
  version: string;
  subdivisiones: SubdivisionIso[];
  traducciones: Map<string, Map<string, string>>;
}

export const CARPETA_SALIDA: string;
export function leerMo(datos: Uint8Array): Map<string, string>;
export function limpiarNombre(nombre: string): string;
export function generarNombresRegiones(
  datos: DatosIsoCodes & { paises: readonly string[] },
): Promise<Map<string, string>>;
export function leerIsoCodes(idiomas: Readonly<Record<string, string>>, raiz?: string): DatosIsoCodes;
