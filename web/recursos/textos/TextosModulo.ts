export type TablaMensajes = Record<string, string>;
export type CargadorTabla = () => Promise<TablaMensajes>;

/** The texts a part of the application brings: its Spanish table, and loaders of its translations. */
export interface TextosModulo {
  readonly es: TablaMensajes;
  /** Language code to the loader of that language's table. */
  readonly traducciones: Readonly<Record<string, CargadorTabla>>;
}

type ModulosTraduccion = Record<string, () => Promise<unknown>>;

/**
 * A part's texts from its Spanish table and the modules of its translations, as `import.meta.glob`
 * finds them beside it ("i18n-" and the language code, each exporting `mensajes_` and the code). Each
 * translation is its own module, so the build puts it in its own chunk, fetched only when needed.
 */
export function textosModulo(es: TablaMensajes, modulos: ModulosTraduccion): TextosModulo {
  const traducciones = Object.fromEntries(
    Object.entries(modulos).map(([ruta, importar]) => {
      const idioma = ruta.slice(ruta.lastIndexOf('/i18n-') + '/i18n-'.length, -'.ts'.length);
      const cargar = async () => {
        const modulo = (await importar()) as Record<string, TablaMensajes | undefined>;
        const tabla = modulo[`mensajes_${idioma}`];
        if (!tabla) throw new Error(`${ruta} no exporta mensajes_${idioma}`);
        return tabla;
      };
      return [idioma, cargar];
    }),
  );
  return { es, traducciones };
}
