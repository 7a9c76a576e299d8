import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { ListasOrganizacion } from '../../organizacion/exportacion/definicionesExportacion';
import {
  asignacionDuracion,
  asignacionEnOrigen,
  asignacionEnTabla,
  asignacionFija,
  asignacionFijaEnumerada,
  asignacionNulo,
} from '../../organizacion/importacion/asignacionesImportacion';
import {
  campo,
  campoMostrado,
  comprobarAlta,
  construir,
} from '../../organizacion/importacion/definicionesImportacion';
import type { AsignacionCampo, CampoImportacion } from '../../organizacion/importacion/tiposImportacion';
import { LogicaTiempos } from '../LogicaTiempos';
import { aliasActividades } from './aliasTiempos';
import { asignacionesPersonal, campoCentroCoste } from './definicionesImportacionPartes';

const t = translate;

/** A rate or amount: no value, or a column (the start). */
const decimal = (c: string[], nombre: string, interno: string, alias: string[]) =>
  campo(nombre, interno, [asignacionNulo(), asignacionEnOrigen(c, 'DECIMAL', [t(nombre), ...alias])], 1, {
    tipo: 'DECIMAL',
  });

/** A switch: no value, or fixed True (the start) or False. */
const interruptor = (nombre: string, interno: string) =>
  campo(
    nombre,
    interno,
    [
      asignacionNulo(),
      asignacionFijaEnumerada('BOOL', [
        { nombre: 'True', valor: true },
        { nombre: 'False', valor: false },
      ]),
    ],
    1,
    { tipo: 'BOOL' },
  );

/** One of an enumeration's values, each shown by its own key; the first is the start. */
const enumerado = (nombre: string, interno: string, valores: string[]) =>
  campo(
    nombre,
    interno,
    [
      asignacionFijaEnumerada(
        'TEXT',
        valores.map((valor) => ({ nombre: t(valor), valor })),
      ),
    ],
    0,
    { longitud: 30 },
  );

const CAMPOS_PRESUPUESTO = (c: string[]): CampoImportacion[] => [
  campoCentroCoste(c, 'EL_CENTRO_DE_COSTE_AL_QUE_PERTENECE_EL_PRESUPUESTO'),
  campo(
    'FECHA_INICIO',
    'fechaInicio',
    [
      asignacionEnOrigen(c, 'DATE', [
        t('FECHA_INICIO'),
        'Fecha inicio',
        'Fecha de inicio',
        'Inicio',
        'Start date',
      ]),
    ],
    0,
    { tipo: 'DATE', obligatorio: true },
  ),
  campo(
    'FECHA_FIN',
    'fechaFin',
    [asignacionEnOrigen(c, 'DATE', [t('FECHA_FIN'), 'Fecha fin', 'Fecha de fin', 'Fin', 'End date'])],
    0,
    { tipo: 'DATE', obligatorio: true },
  ),
  interruptor('BLOQUEAR_AL_CUMPLIR_LAS_HORAS_PRESUPUESTADAS', 'bloquearPorHoras'),
  campo(
    'HORAS_PRESUPUESTADAS',
    'minutos',
    [
      asignacionNulo(),
      ...(['MINUTOS', 'HORAS'] as const).map((unidad) =>
        asignacionDuracion(c, unidad, [
          t('HORAS_PRESUPUESTADAS'),
          'Horas presupuestadas',
          t('HORAS'),
          'Horas',
          'Hours',
        ]),
      ),
    ],
    // from the hours column, as a column named "Horas" holds hours; nothing found leaves no value
    2,
    { tipo: 'INTEGER' },
  ),
  interruptor('BLOQUEADO', 'bloqueado'),
  decimal(c, 'LIMITE_AVISO', 'limiteAviso', ['Límite aviso', 'Limite aviso', 'Warning limit']),
  enumerado('TIPO_DE_DETALLE', 'tipoDetalle', [
    'SIN_DETALLE',
    'POR_ACTIVIDAD',
    'POR_PERSONA',
    'POR_ACTIVIDAD_Y_PERSONA',
  ]),
  enumerado('TIPO_DE_TARIFA', 'tipoTarifa', [
    'SIN_CALCULO_DE_COSTES',
    'TARIFA_HORA_FIJA',
    'TARIFA_HORA_POR_ACTIVIDAD',
    'TARIFA_HORA_POR_PERSONA',
  ]),
  decimal(c, 'IMPORTE_ACORDADO', 'presupuestoAcordado', ['Importe acordado', 'Agreed amount']),
  decimal(c, 'TARIFA', 'tarifa', ['Tarifa', 'Rate', 'Hourly rate']),
  interruptor('BUSCAR_TARIFA_ALTERNATIVA_NO_PRESUPUESTADOS', 'buscarTarifa'),
  interruptor('USAR_LA_MEDIA_DE_TARIFAS_DE_LOS_DETALLES_DEL_PRESUPUESTO', 'usarTarifaMediaNoPresupuestados'),
  decimal(c, 'TARIFA_PARA_HORAS_NO_PRESUPUESTADAS', 'tarifaNoPresupuestados', [
    'Tarifa horas no presupuestadas',
  ]),
  decimal(c, 'RECARGO_HORAS_EXTRA', 'recargoHorasExtra', ['Recargo horas extra', 'Overtime surcharge']),
];

/** An optional look-up field that starts on its fixed values (the last offered), so on the first record. */
const desdeFijo = (nombre: string, interno: string, asignaciones: AsignacionCampo[], plural: string) =>
  campoMostrado(nombre, interno, [asignacionNulo(), ...asignaciones], asignaciones.length, {
    tipo: 'LIST',
    tipoPersonalizadoValoresVacios: comprobarAlta(plural),
  });

const CAMPOS_DETALLE = (c: string[], l: ListasOrganizacion): CampoImportacion[] => [
  campoCentroCoste(c, 'OBLIGATORIO'),
  campo(
    'PRESUPUESTO',
    'idPresupuesto',
    [
      asignacionEnOrigen(c, 'DATE', [
        t('PRESUPUESTO'),
        'Presupuesto',
        'Budget',
        t('FECHA_INICIO'),
        'Fecha inicio',
      ]),
    ],
    0,
    { tipo: 'DATE', obligatorio: true },
  ),
  desdeFijo(
    LogicaTiempos.NombreActividad,
    'idActividad',
    [
      asignacionEnTabla(c, LogicaTiempos.NombreActividad, t('NOMBRE'), aliasActividades()),
      asignacionFija(
        LogicaTiempos.getActividades(),
        (a) => a.idActividad,
        (a) => a.nombre,
      ),
    ],
    LogicaTiempos.NombreActividades,
  ),
  desdeFijo(t('PERSONAL'), 'idPersonal', asignacionesPersonal(c, l, false), t('PERSONAL')),
  desdeFijo(
    t('PERFIL'),
    'idPerfil',
    [
      asignacionEnTabla(c, t('PERFIL'), t('NOMBRE'), [t('PERFIL'), 'Perfil', 'Profile']),
      asignacionFija(
        l.perfiles,
        (p) => p.idPerfil,
        (p) => p.nombre ?? '',
      ),
    ],
    t('PERFILES'),
  ),
  campo(
    'HORAS',
    'minutos',
    (['MINUTOS', 'HORAS'] as const).map((unidad) =>
      asignacionDuracion(c, unidad, [t('HORAS'), 'Horas', 'Hours', t('MINUTOS'), 'Minutos', 'Minutes']),
    ),
    1,
    { tipo: 'INTEGER', obligatorio: true },
  ),
  decimal(c, 'TARIFA', 'tarifa', ['Tarifa', 'Rate', 'Hourly rate']),
];

export const definicionImportacionPresupuestos = (owner?: KeloWindow) =>
  construir({ tipo: 'PRESUPUESTO', nombre: 'PRESUPUESTO', campos: CAMPOS_PRESUPUESTO }, owner)([]);

export const definicionImportacionDetallesPresupuesto = (owner?: KeloWindow) =>
  construir(
    { tipo: 'DETALLE_PRESUPUESTO', nombre: 'DETALLES_DE_PRESUPUESTO', campos: CAMPOS_DETALLE },
    owner,
  )([]);
