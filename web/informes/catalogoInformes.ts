import { translate } from '../kelo/i18n/KeloI18n';
import { LogicaFichaje } from '../fichaje/LogicaFichaje';
import { LogicaTiempos } from '../tiempos/LogicaTiempos';
import { elementoInforme, TipoElementoInforme, type ElementoInforme } from './entidades/ElementoInforme';

type Filtro =
  | 'periodo'
  | 'periodoHoras'
  | 'centro'
  | 'personas'
  | 'personasSiempre'
  | 'incompletos'
  | 'detalle'
  | 'presupuesto'
  | 'calendario'
  | 'auditoria'
  | 'icac'
  | 'responsable'
  | 'estadoRegistro'
  | 'personasFichaje';
type Salida = 'formatos' | 'pdf' | 'csv' | 'csvAdm';

interface DefinicionInforme {
  nombre: () => string;
  filtros: Filtro[];
  salidas: Salida[];
  programable?: boolean;
  /** Never a scheduled row, even when it stands for a schedule. */
  siempreInforme?: boolean;
}

const literal = (t: string) => () => t;
const CENTRO = () => LogicaTiempos.NombreCentroCoste;
const CENTROS = () => LogicaTiempos.NombreCentrosCoste;
const ACTIVIDAD = () => LogicaTiempos.NombreActividad;
const ACTIVIDADES = () => LogicaTiempos.NombreActividades;
const ESPECIAL: Omit<DefinicionInforme, 'nombre'> = {
  filtros: ['periodo', 'personas', 'responsable'],
  salidas: ['pdf'],
  siempreInforme: true,
};
const PRESUPUESTADO: Filtro[] = ['periodoHoras', 'centro'];

/** Every report the catalogue knows: its name, its filters and its outputs. */
export const DEFINICIONES: Record<string, DefinicionInforme> = {
  INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE: {
    nombre: () => translate('HORAS_POR_X', CENTRO()),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE_DETALLADO: {
    nombre: () => translate('HORAS_POR_X__DETALLADO_CON_NOTAS_', CENTRO()),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_HORAS_POR_ACTIVIDAD: {
    nombre: () => translate('HORAS_POR_X', ACTIVIDAD()),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_HORAS_POR_PERSONA: {
    nombre: () => translate('HORAS_POR_PERSONA'),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_CUMPLIMIENTO_DEL_CALENDARIO: {
    nombre: () => translate('CUMPLIMIENTO_DEL_CALENDARIO'),
    filtros: ['periodo', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS: {
    nombre: () => translate('PARTES_DE_TIEMPO_INCOMPLETOS'),
    filtros: ['periodo', 'personas', 'incompletos'],
    salidas: ['formatos', 'csvAdm'],
    programable: true,
  },
  INFORME_TIEMPOS_INACTIVIDAD_ABSENTISMO: {
    nombre: () => translate('INACTIVIDAD___ABSENTISMO'),
    filtros: ['periodo', 'personas'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_HORAS_PRESUPUESTADAS: {
    nombre: () => translate('HORAS_PRESUPUESTADAS'),
    filtros: PRESUPUESTADO,
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_COSTES_PRESUPUESTADOS: {
    nombre: () => translate('COSTES_PRESUPUESTADOS'),
    filtros: PRESUPUESTADO,
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_TIEMPOS_HORAS_Y_COSTES_PRESUPUESTADOS: {
    nombre: () => translate('HORAS_Y_COSTES_PRESUPUESTADOS'),
    filtros: PRESUPUESTADO,
    salidas: ['formatos', 'csvAdm'],
    programable: true,
  },
  INFORME_TIEMPOS_DESVIACION_PRESUPUESTO_DETALLE: {
    nombre: () => translate('DESVIACION_PRESUPUESTO__DETALLE_'),
    filtros: [...PRESUPUESTADO, 'detalle'],
    salidas: ['formatos'],
  },
  INFORME_TIEMPOS_CENTROS_DE_COSTE: {
    nombre: () => translate('LISTA_DE_X', CENTROS()),
    filtros: ['centro'],
    salidas: ['formatos'],
  },
  INFORME_TIEMPOS_CENTROS_DE_COSTE_ASIGNADOS: {
    nombre: () => translate('LISTA_DE_X_ASIGNADOS', CENTROS()),
    filtros: ['personas'],
    salidas: ['formatos', 'csv'],
  },
  INFORME_TIEMPOS_ACTIVIDADES: {
    nombre: () => translate('LISTA_DE_X', ACTIVIDADES()),
    filtros: [],
    salidas: ['formatos'],
  },
  INFORME_TIEMPOS_DETALLE_DE_HORAS_DE_PRESUPUESTO: {
    nombre: () => translate('DETALLE_DE_HORAS_DE_PRESUPUESTO'),
    filtros: [...PRESUPUESTADO, 'presupuesto'],
    salidas: ['formatos'],
  },
  INFORME_ORGANIZACION_CALENDARIO: {
    nombre: () => translate('CALENDARIO'),
    filtros: ['calendario'],
    salidas: ['pdf'],
    siempreInforme: true,
  },
  INFORME_ORGANIZACION_LISTA_DE_PERSONAL: {
    nombre: () => translate('LISTA_DE_PERSONAL'),
    filtros: ['personasSiempre'],
    salidas: ['formatos'],
    siempreInforme: true,
  },
  INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO: {
    nombre: () => translate('PARTES_DE_TIEMPO'),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['csv'],
  },
  INFORME_NOTA_DE_GASTOS_EXPORTACION: {
    nombre: () => translate('NOTAS_DE_GASTOS'),
    filtros: ['periodo', 'personas'],
    salidas: ['csv'],
  },
  INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC: {
    nombre: literal('Partes de tiempo ICAC'),
    filtros: ['icac', 'personas'],
    salidas: ['csv'],
  },
  INFORME_TIEMPOS_PAVEX_2008_PROGRESO_TRABAJOS_DE_AUDITORIA: {
    nombre: () => translate('PROGRESO_TRABAJOS_DE_AUDITORIA'),
    filtros: ['periodo', 'auditoria', 'centro'],
    salidas: ['formatos'],
    programable: true,
  },
  INFORME_NOTA_DE_GASTOS_POR_CENTRO_DE_COSTE: {
    nombre: () => translate('RESUMEN_DE_GASTOS'),
    filtros: ['periodo', 'centro', 'personas'],
    salidas: ['formatos'],
  },
  INFORME_FICHAJE_REGISTRO_JORNADA: {
    nombre: () => translate('REGISTRO_DE_JORNADA'),
    filtros: ['periodo', 'personasFichaje', 'estadoRegistro'],
    salidas: ['formatos', 'csv'],
    programable: true,
  },
  INFORME_ESPECIAL_LIFE: { nombre: literal('LIFE'), ...ESPECIAL },
  INFORME_ESPECIAL_LIFE2: { nombre: literal('Time Sheets'), ...ESPECIAL },
  INFORME_ESPECIAL_FP7: { nombre: literal('FP7'), ...ESPECIAL },
  INFORME_ESPECIAL_H2020: { nombre: literal('H2020'), ...ESPECIAL },
  INFORME_ESPECIAL_H2020_HEUROPE: { nombre: literal('H2020 & HORIZON EUROPE'), ...ESPECIAL },
  INFORME_ESPECIAL_TIME_RECORDING_DECLARATION: {
    nombre: literal('Time recording: HE y nuevos LIFE'),
    ...ESPECIAL,
  },
};

/** The expense note's print, which only the expense notes ask for. */
export const INFORME_NOTA_DE_GASTOS = 'INFORME_NOTA_DE_GASTOS';

/**
 * One catalogue row of a report type. In administration mode "people" is the person filter; in
 * user mode the report is about the user alone.
 */
export function inicializarInforme(
  tipoInforme: string,
  modoAdministracion: boolean,
  programado = false,
): ElementoInforme {
  if (tipoInforme === INFORME_NOTA_DE_GASTOS) return elementoInforme({ tipoInforme, permiteInformes: true });
  const d = DEFINICIONES[tipoInforme];
  if (!d) throw new Error(`TipoInforme no reconocido: ${tipoInforme}`);
  const f = new Set(d.filtros);
  const s = new Set(d.salidas);
  const periodo = f.has('periodo') || f.has('periodoHoras');
  const personas = f.has('personas') || f.has('personasFichaje');
  return elementoInforme({
    tipo: programado && !d.siempreInforme ? TipoElementoInforme.PROGRAMADO : TipoElementoInforme.INFORME,
    tipoInforme,
    nombre: d.nombre(),
    requierePeriodo: periodo,
    requiereOpcionPeriodoAjustarHoras: f.has('periodoHoras'),
    periodosHistoricos: true,
    periodosMesesSueltos: periodo,
    requierePeriodoAuditoria: f.has('auditoria'),
    requiereCentroCoste: f.has('centro'),
    requierePersonal: personas || f.has('personasSiempre'),
    requiereSeleccionPersonal: f.has('personasSiempre') || (personas && modoAdministracion),
    ...(f.has('personasFichaje')
      ? { limiteIdsPersonal: LogicaFichaje.getIdsUsuariosConFichajeConfigurado() }
      : {}),
    requiereSeleccionNombreResponsable: f.has('responsable'),
    permiteInformes: s.has('formatos') || s.has('pdf'),
    permiteCsv: s.has('csv') || (s.has('csvAdm') && modoAdministracion),
    excluirFormatoWORD: s.has('pdf'),
    excluirFormatoEXCEL: s.has('pdf'),
    requierePorcentajeIncumplimiento: f.has('incompletos'),
    requiereProgramacionInformes: d.programable === true,
    requiereTipoDetalle: f.has('detalle'),
    requierePresupuesto: f.has('presupuesto'),
    requiereCalendario: f.has('calendario'),
    requiereICAC: f.has('icac'),
    requiereEstadoRegistroJornada: f.has('estadoRegistro'),
  });
}
