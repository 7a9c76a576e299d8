import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { ListasOrganizacion } from '../../organizacion/exportacion/definicionesExportacion';
import {
  asignacionDuracion,
  asignacionEnOrigen,
  asignacionEnTabla,
  asignacionFija,
  asignacionNulo,
} from '../../organizacion/importacion/asignacionesImportacion';
import {
  campo,
  campoMostrado,
  comprobarAlta,
  construir,
} from '../../organizacion/importacion/definicionesImportacion';
import type { AsignacionCampo, CampoImportacion } from '../../organizacion/importacion/tiposImportacion';
import { Personal } from '../../server/registros/organizacion/Personal';
import { LogicaTiempos } from '../LogicaTiempos';
import { aliasActividades, aliasCentrosCoste, aliasEtiquetas } from './aliasTiempos';

const t = translate;
const textoPersona = (p: object) => Personal.prototype.toString.call(p);

/** The people look-ups: by e-mail (the start), by identity number and, where asked, by name; then fixed people. */
export function asignacionesPersonal(
  c: string[],
  l: ListasOrganizacion,
  porNombre: boolean,
): AsignacionCampo[] {
  return [
    asignacionEnTabla(c, t('PERSONAL'), t('EMAIL'), [
      t('EMAIL'),
      'e-mail',
      'correo',
      'email',
      'mail',
      'e_mail',
      t('PERSONAL'),
    ]),
    asignacionEnTabla(c, t('PERSONAL'), t('DNI'), [t('DNI'), 'DNI', 'NIF', t('CODIGO'), 'Codigo', 'Code']),
    ...(porNombre
      ? [asignacionEnTabla(c, t('PERSONAL'), t('NOMBRE'), [t('PERSONAL'), t('NOMBRE'), 'Nombre', 'Name'])]
      : []),
    asignacionFija(l.personal, (p) => (p as Personal).idPersonal, textoPersona),
  ];
}

/** The cost-centre look-ups, by name (the start) or code, and the fixed cost centres. */
export function asignacionesCentroCoste(c: string[]): AsignacionCampo[] {
  const nombre = LogicaTiempos.NombreCentroCoste;
  return [
    asignacionEnTabla(c, nombre, t('NOMBRE'), aliasCentrosCoste()),
    asignacionEnTabla(c, nombre, t('CODIGO'), [t('CODIGO'), 'Codigo', 'Code', 'Cost center code']),
    asignacionFija(
      LogicaTiempos.getCentrosCoste(),
      (cc) => cc.idCentroCoste,
      (cc) => cc.nombre,
    ),
  ];
}

export const campoCentroCoste = (c: string[], tooltip?: string): CampoImportacion => {
  const creado = campoMostrado(
    LogicaTiempos.NombreCentroCoste,
    'idCentroCoste',
    asignacionesCentroCoste(c),
    0,
    {
      tipo: 'LIST',
      obligatorio: true,
      tipoPersonalizadoValoresVacios: comprobarAlta(LogicaTiempos.NombreCentrosCoste),
    },
  );
  if (tooltip) creado.tooltip = t(tooltip);
  return creado;
};

/** Minutes and hours columns of a duration; `inicio` is the one the preselection starts from. */
const duracion = (c: string[], alias: string[]) => [
  asignacionDuracion(c, 'MINUTOS', alias),
  asignacionDuracion(c, 'HORAS', alias),
];

const CAMPOS_PARTE = (c: string[], l: ListasOrganizacion): CampoImportacion[] => [
  campo(
    'FECHA',
    'fecha',
    [asignacionEnOrigen(c, 'DATE', [t('FECHA'), 'Fecha', 'Date', 'Día', 'Dia', 'Day'])],
    0,
    {
      tipo: 'DATE',
      obligatorio: true,
    },
  ),
  campo('PERSONAL', 'idPersonal', asignacionesPersonal(c, l, true), 0, {
    tipo: 'LIST',
    obligatorio: true,
    tipoPersonalizadoValoresVacios: comprobarAlta(t('PERSONAL')),
  }),
  campoCentroCoste(c),
  campoMostrado(
    LogicaTiempos.NombreActividad,
    'idActividad',
    [
      asignacionEnTabla(c, LogicaTiempos.NombreActividad, t('NOMBRE'), aliasActividades()),
      asignacionEnTabla(c, LogicaTiempos.NombreActividad, t('CODIGO'), [t('CODIGO'), 'Codigo', 'Code']),
      asignacionFija(
        LogicaTiempos.getActividades(),
        (a) => a.idActividad,
        (a) => a.nombre,
      ),
    ],
    0,
    {
      tipo: 'LIST',
      obligatorio: true,
      tipoPersonalizadoValoresVacios: comprobarAlta(LogicaTiempos.NombreActividades),
    },
  ),
  campoMostrado(
    LogicaTiempos.NombreEtiqueta,
    'idEtiqueta',
    [
      asignacionNulo(),
      asignacionEnTabla(c, LogicaTiempos.NombreEtiqueta, t('NOMBRE'), aliasEtiquetas()),
      asignacionFija(
        LogicaTiempos.getEtiquetas(),
        (e) => e.idEtiqueta,
        (e) => e.nombre,
      ),
    ],
    0,
    { tipo: 'LIST' },
  ),
  campo(
    'DURACION',
    'duracion',
    duracion(c, [
      t('DURACION'),
      'Duración',
      'Duracion',
      'Duration',
      t('HORAS'),
      'Horas',
      'Hours',
      t('MINUTOS'),
      'Minutos',
      'Minutes',
    ]),
    1,
    { tipo: 'INTEGER', obligatorio: true },
  ),
  campo(
    'DURACION_EXTRA',
    'duracionExtra',
    [
      asignacionNulo(),
      ...duracion(c, [t('DURACION_EXTRA'), 'Duración extra', 'Duracion extra', 'Extra', 'Horas extra']),
    ],
    // from the hours column: "Horas extra" read as minutes would store two hours as two minutes
    2,
    { tipo: 'INTEGER' },
  ),
  campo(
    'DESCRIPCION',
    'descripcion',
    [
      asignacionNulo(),
      asignacionEnOrigen(c, undefined, [
        t('DESCRIPCION'),
        'Descripción',
        'Description',
        'Comentario',
        'Comment',
        'Nota',
        'Notas',
      ]),
    ],
    1,
    { longitud: 255 },
  ),
  campo(
    'FECHA_ENTRADA',
    'fechaEntrada',
    [
      asignacionNulo(),
      asignacionEnOrigen(c, 'DATE', [t('FECHA_ENTRADA'), 'Fecha entrada', 'Fecha de entrada']),
    ],
    1,
    { tipo: 'DATE' },
  ),
  campo(
    'FECHA_MODIFICACION',
    'fechaModificacion',
    [
      asignacionNulo(),
      asignacionEnOrigen(c, 'DATE', [t('FECHA_MODIFICACION'), 'Fecha modificación', 'Fecha de modificación']),
    ],
    1,
    { tipo: 'DATE' },
  ),
];

/** Time-sheet entries, with the duplicate search, accumulation and processing in blocks. */
export const definicionImportacionPartes = (owner?: KeloWindow, columnas: string[] = []) =>
  construir(
    {
      tipo: 'PARTE_TIEMPO',
      nombre: 'PARTE_DE_TIEMPO',
      nombrePlural: 'PARTES_DE_TIEMPO',
      campos: CAMPOS_PARTE,
      conBloques: true,
    },
    owner,
  )(columnas);
