export const archivoDespliegue: string;
export function definicionesDespliegue(): Record<string, string>;
