import type { InformeProgramado } from './InformeProgramado';

/** What a catalogue row is: a report, a group header (not selectable) or a saved schedule. */
export const TipoElementoInforme = { INFORME: 0, CABECERA: 1, PROGRAMADO: 2 } as const;
export type TipoElementoInforme = (typeof TipoElementoInforme)[keyof typeof TipoElementoInforme];

/** One row of the reports catalogue: the report and the filters and outputs it offers. */
export interface ElementoInforme {
  /** The schedule's id for a scheduled row; other rows get 0 − their position in the list. */
  id: number;
  tipo: TipoElementoInforme;
  tipoInforme: string;
  nombre: string;
  requierePeriodo: boolean;
  requiereOpcionPeriodoAjustarHoras: boolean;
  periodosHistoricos: boolean;
  periodosMesesSueltos: boolean;
  requierePeriodoAuditoria: boolean;
  requiereCentroCoste: boolean;
  requierePersonal: boolean;
  requiereSeleccionPersonal: boolean;
  limiteIdsPersonal?: number[];
  requiereSeleccionNombreResponsable: boolean;
  /** PDF, Word, Excel and the preview are offered. */
  permiteInformes: boolean;
  permiteCsv: boolean;
  excluirFormatoPDF: boolean;
  excluirFormatoWORD: boolean;
  excluirFormatoEXCEL: boolean;
  requierePorcentajeIncumplimiento: boolean;
  requiereProgramacionInformes: boolean;
  requiereTipoDetalle: boolean;
  requierePresupuesto: boolean;
  requiereCalendario: boolean;
  requiereICAC: boolean;
  requiereEstadoRegistroJornada: boolean;
  /** The longest period in days; 0 for no limit. */
  limiteDiasInforme: number;
  /** The schedule a scheduled row stands for. */
  informeProgramado?: InformeProgramado;
}

/** A report without a schedule is always enabled; a scheduled one as its schedule says. */
export function elementoHabilitado(e: ElementoInforme): boolean {
  return e.informeProgramado ? e.informeProgramado.mensajeProgramado.habilitado : true;
}

/** A row with every flag off: the catalogue turns on what each report needs. */
export function elementoInforme(campos: Partial<ElementoInforme> & { tipoInforme: string }): ElementoInforme {
  return {
    id: 0,
    tipo: TipoElementoInforme.INFORME,
    nombre: '',
    requierePeriodo: false,
    requiereOpcionPeriodoAjustarHoras: false,
    periodosHistoricos: true,
    periodosMesesSueltos: false,
    requierePeriodoAuditoria: false,
    requiereCentroCoste: false,
    requierePersonal: false,
    requiereSeleccionPersonal: false,
    requiereSeleccionNombreResponsable: false,
    permiteInformes: false,
    permiteCsv: false,
    excluirFormatoPDF: false,
    excluirFormatoWORD: false,
    excluirFormatoEXCEL: false,
    requierePorcentajeIncumplimiento: false,
    requiereProgramacionInformes: false,
    requiereTipoDetalle: false,
    requierePresupuesto: false,
    requiereCalendario: false,
    requiereICAC: false,
    requiereEstadoRegistroJornada: false,
    limiteDiasInforme: 0,
    ...campos,
  };
}
