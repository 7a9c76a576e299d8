import { textosEsFichaje } from './es/textosEsFichaje';
import { textosEsGastos } from './es/textosEsGastos';
import { textosEsGeneral } from './es/textosEsGeneral';
import { textosEsInformes } from './es/textosEsInformes';
import { textosEsOrganizacion } from './es/textosEsOrganizacion';
import { textosEsTiempos } from './es/textosEsTiempos';

/** The built-in Spanish table: the base of every language. */
export const textosEs: Record<string, string> = {
  ...textosEsFichaje,
  ...textosEsGastos,
  ...textosEsGeneral,
  ...textosEsInformes,
  ...textosEsOrganizacion,
  ...textosEsTiempos,
};
