import { impresion } from '../../compartido/impresion/impresion';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaTiempos } from '../../tiempos/LogicaTiempos';
import type { NotaGastos } from '../entidades/NotaGastos';

/** The formats a note prints in, with their icons. */
export const FORMATOS_IMPRESION = [
  ['PDF', 'ico_pdf'],
  ['WORD', 'ico_word'],
  ['EXCEL', 'ico_excel'],
] as const;

export interface OpcionesImpresionNota {
  /** The administrator's view prints the notes of others. */
  deAdministrador: boolean;
  incluirJustificantes: boolean;
  /** Opens the document once downloaded. */
  abrir: boolean;
  owner?: KeloWindow;
}

const texto = (v: boolean) => (v ? 'TRUE' : 'FALSE');

/** Prints a stored note as a report; the generation tells its own failures. */
export async function imprimirNota(
  nota: NotaGastos,
  formato: string,
  opciones: OpcionesImpresionNota,
): Promise<void> {
  try {
    await impresion.generar({
      tipoInforme: 'INFORME_NOTA_DE_GASTOS',
      formato,
      deAdministrador: opciones.deAdministrador,
      filtro: [
        { nombre: 'idNotaGastos', valor: String(nota.idNotaGastos) },
        { nombre: 'incluirJustificantes', valor: texto(opciones.incluirJustificantes) },
        { nombre: 'mostrarCliente', valor: texto(LogicaTiempos.MostrarCliente) },
      ],
      abrir: opciones.abrir,
      // a reference number such as 2026/0003 names no folder
      nombre: `${translate('NOTA_DE_GASTOS')} ${(nota.numeroSerie || String(nota.idNotaGastos)).replace(/[\\/]/g, '_')}`,
      owner: opciones.owner,
    });
  } catch {
    // already told by the generation
  }
}
