import { CargadorIdiomas, type CargadorTabla, type TablaMensajes } from './CargadorIdiomas';
import { textosEs } from './textosEs';

// Every translation table is its own module ("i18n-" and the language code), so the build puts each
// in its own chunk and a language is fetched only when it is needed.
const modulos = import.meta.glob<Record<string, TablaMensajes | undefined>>('./i18n-*.ts');

export const cargadoresIdiomas: Record<string, CargadorTabla> = Object.fromEntries(
  Object.entries(modulos).map(([ruta, importar]) => {
    const idioma = ruta.slice('./i18n-'.length, -'.ts'.length);
    const cargar = async () => {
      const tabla = (await importar())[`mensajes_${idioma}`];
      if (!tabla) throw new Error(`${ruta} no exporta mensajes_${idioma}`);
      return tabla;
    };
    return [idioma, cargar];
  }),
);

/** The application's loader: Spanish built in, the other languages on demand. */
export const cargadorIdiomas = new CargadorIdiomas(textosEs, cargadoresIdiomas);
