import type { Impresion, PeticionImpresion } from '../compartido/impresion/impresion';
import { FormatoInforme, parametrosInforme } from './entidades/ParametrosInforme';

const formatoDe = (formato: string): FormatoInforme =>
  (Object.values(FormatoInforme) as string[]).includes(formato)
    ? (formato as FormatoInforme)
    : FormatoInforme.PDF;

/**
 * The printing other screens ask for: a report of their own, in administration mode as every printing
 * screen sends it, generated with its progress over the screen's window, or previewed. The generation
 * and the preview load with the first print.
 */
export const impresionInformes: Impresion = {
  async generar(peticion: PeticionImpresion): Promise<boolean> {
    const { QuorviaGenerarInforme } = await import('./paneles/QuorviaGenerarInforme');
    const formato = formatoDe(peticion.formato);
    const parametros = parametrosInforme(
      {
        tipoInforme: peticion.tipoInforme,
        formatoInforme: formato,
        deAdministrador: peticion.deAdministrador,
      },
      peticion.filtro,
    );
    return new QuorviaGenerarInforme(formato, peticion.owner).generar(
      parametros,
      peticion.abrir,
      peticion.nombre ?? '',
    );
  },
  async previsualizar(peticion): Promise<void> {
    const { QuorviaPanelPrevisualizarInforme } = await import('./paneles/QuorviaPanelPrevisualizarInforme');
    await QuorviaPanelPrevisualizarInforme.abrir(
      {
        modoAdministracion: true,
        parametros: parametrosInforme(
          { tipoInforme: peticion.tipoInforme, formatoInforme: FormatoInforme.HTML },
          peticion.filtro,
        ),
        elementoSeleccionado: { nombre: peticion.nombre ?? '' },
      },
      peticion.owner,
    );
  },
};
