import { registrarImpresion } from '../compartido/impresion/impresion';
import type { RegistrosModulo } from '../server/modulos/ModuloAplicacion';
import { impresionInformes } from './impresionInformes';
import { textosInformes } from './textos/textos';

/** What the reports part registers once a session starts: its texts and the printing of other screens. */
export const registrosInformes: RegistrosModulo = {
  textos: textosInformes,
  registrar() {
    registrarImpresion(impresionInformes);
  },
};
