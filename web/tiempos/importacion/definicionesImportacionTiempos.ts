import { translate as t } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import {
  asignacionAutomatica,
  asignacionEnOrigen,
  asignacionEnTabla,
  asignacionFija,
  asignacionFijaEditable,
  asignacionFijaEnumerada,
  asignacionNulo,
  listaAlias,
} from '../../organizacion/importacion/asignacionesImportacion';
import {
  campo,
  columna,
  comprobarAlta,
  construir,
  type Tipo,
} from '../../organizacion/importacion/definicionesImportacion';
import type { AsignacionCampo, CampoImportacion } from '../../organizacion/importacion/tiposImportacion';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import type { ListasOrganizacion } from '../../organizacion/exportacion/definicionesExportacion';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { CategoriaActividad } from '../entidades/Actividad';
import { TipoCentroCoste } from '../entidades/CentroCoste';
import { RolEquipo } from '../entidades/MiembroEquipo';
import { UsarNS } from '../entidades/ConfiguracionTiempos';
import { LogicaTiempos } from '../LogicaTiempos';
import { aliasActividades, aliasCentrosCoste, aliasClientes, aliasEtiquetas } from './aliasTiempos';
import { asignacionesPersonal } from './definicionesImportacionPartes';

const nombreDe = (r: { nombre?: string | null }) => r.nombre ?? '';
/** A key's text and the key itself, both recognised in a source. */
const clave = (k: string) => [t(k), k];

const NOMBRE = () => [...clave('NOMBRE'), 'Nombre', ...clave('NAME'), 'Name'];
const DESCRIPCION = () => [
  ...clave('DESCRIPCION'),
  'Descripción',
  ...clave('DESCRIPTION'),
  'Description',
  'Comentario',
  'Cometario',
  'Comment',
  'Comments',
];
/** The activities' and tags' description, which also takes a reason or a note. */
const DESCRIPCION_MOTIVO = () => [
  ...clave('DESCRIPCION'),
  ...clave('MOTIVO'),
  'Descripción',
  'Description',
  'Comentario',
  'Comment',
  'Motivo',
  'Nota',
  'Notas',
];

/** The work-centre look-ups, by name (the start) and by postal code, and the fixed work centres. */
function asignacionesCentroTrabajo(c: string[], l: ListasOrganizacion): AsignacionCampo[] {
  return [
    asignacionEnTabla(c, t('CENTRO_DE_TRABAJO'), t('NOMBRE'), [
      ...clave('CENTRO_DE_TRABAJO'),
      ...clave('CENTROS_DE_TRABAJO'),
      'Centro de trabajo',
      'Centros de trabajo',
      'Centro trabajo',
      'Centros trabajo',
      'Centro',
      'Sede',
      'Sedes',
      'Office',
    ]),
    asignacionEnTabla(c, t('CENTRO_DE_TRABAJO'), t('CODIGO_POSTAL'), [
      ...clave('CODIGO_POSTAL'),
      'Código postal',
      'Codigo postal',
      ...clave('CP'),
      'Postal code',
      'PC',
    ]),
    asignacionFija(l.centrosTrabajo, (x) => x.idCentroTrabajo, nombreDe),
  ];
}

const lista = (plural: string) => ({
  tipo: 'LIST' as const,
  tipoPersonalizadoValoresVacios: comprobarAlta(plural),
});

/** Where the preselection would settle on a fixed record, the field waits on its start without one. */
function sinFijoPropuesto(creado: CampoImportacion, inicio: AsignacionCampo): CampoImportacion {
  if (creado.asignacionActual?.tipo === 'FIJO') {
    creado.asignacionActual = inicio;
    creado.valorAsignacion = undefined;
  }
  return creado;
}

const GRUPO: Tipo = {
  tipo: 'GRUPO',
  nombre: 'GRUPO',
  nombrePlural: 'GRUPOS',
  campos: (c) => [
    columna(
      'NOMBRE',
      'nombre',
      c,
      [...NOMBRE(), t('GRUPO'), t('GRUPOS'), 'Grupo', 'Grupos', 'Group', 'Groups'],
      { obligatorio: true, longitud: 50 },
    ),
    columna('CODIGO', 'codigo', c, [...clave('CODIGO'), 'Código', 'Codigo', ...clave('CODE'), 'Code'], {
      longitud: 5,
    }),
    columna('DESCRIPCION', 'descripcion', c, DESCRIPCION(), { longitud: 1024 }),
  ],
};

const CLIENTE: Tipo = {
  tipo: 'CLIENTE',
  nombre: () => LogicaTiempos.NombreCliente,
  nombrePlural: () => LogicaTiempos.NombreClientes,
  nombresTablaOrigen: () =>
    listaAlias(...aliasClientes(), 'Cliente', 'Clientes', 'Client', 'Clients', 'Customer', 'Customers'),
  campos: (c, l) => {
    const nulo = asignacionNulo();
    const grupos = [
      nulo,
      asignacionFija(LogicaTiempos.getGrupos(), (g) => g.idGrupo, nombreDe),
      asignacionEnTabla(c, t('GRUPO'), t('NOMBRE'), [
        ...clave('GRUPO'),
        ...clave('GRUPOS'),
        'Grupo',
        'Grupos',
        'Group',
        'Groups',
      ]),
    ];
    return [
      columna(
        'NOMBRE',
        'nombre',
        c,
        [...aliasClientes(), ...NOMBRE(), ...clave('CLIENTE'), ...clave('CLIENTES'), 'Client', 'Clients'],
        { obligatorio: true, longitud: 80 },
      ),
      columna('CODIGO', 'codigo', c, [...clave('CODIGO'), 'Codigo', ...clave('CODE'), 'Code'], {
        longitud: 15,
      }),
      columna('CIF', 'cif', c, [...clave('CIF'), 'NIF'], { longitud: 15 }),
      columna('DESCRIPCION', 'descripcion', c, DESCRIPCION(), { longitud: 255 }),
      campo('CENTRO_DE_TRABAJO', 'idCentroTrabajo', [nulo, ...asignacionesCentroTrabajo(c, l)], 1, {
        ...lista(t('CENTROS_DE_TRABAJO')),
      }),
      campo('GRUPO', 'idGrupo', grupos, 2, lista(t('GRUPOS'))),
    ];
  },
};

function camposCentroCoste(c: string[], l: ListasOrganizacion): CampoImportacion[] {
  const cc = LogicaTiempos.NombreCentroCoste;
  const ccs = LogicaTiempos.NombreCentrosCoste;
  const automatico = (LogicaTiempos.getConfiguracionTiempos()?.usarNS ?? UsarNS.NO) !== UsarNS.NO;
  const extendido = LogicaSesion.caracteristicaActivada(
    Modulo.FUNCIONALIDAD_EXTRA,
    Caracteristica.FE_CODIGO_CENTRO_COSTE_EXTENDIDO,
  );
  const codigos = [
    asignacionNulo(),
    asignacionEnOrigen(c, undefined, [...clave('CODIGO'), 'Codigo', 'Code']),
    ...(automatico ? [asignacionAutomatica()] : []),
  ];
  const tipo = `${t('TIPO')} ${cc}`;
  const [tablaTrabajo, cpTrabajo, fijosTrabajo] = asignacionesCentroTrabajo(c, l);
  const grupos = t('GRUPOS_DE_X', LogicaTiempos.NombreActividad.toLowerCase());
  return [
    columna('NOMBRE', 'nombre', c, [...aliasCentrosCoste(), t('NOMBRE'), 'Nombre', 'Name'], {
      obligatorio: true,
      longitud: 80,
    }),
    campo('CODIGO', 'codigo', codigos, codigos.length - 1, { longitud: extendido ? 1024 : 16 }),
    campo(
      'DESCRIPCION',
      'descripcion',
      [
        asignacionNulo(),
        asignacionEnOrigen(c, undefined, [
          t('DESCRIPCION'),
          'Descripción',
          'Description',
          'Cometario',
          'Comment',
          'Comments',
        ]),
      ],
      1,
      { longitud: 255 },
    ),
    campo(
      tipo,
      'tipoCentroCoste',
      [
        asignacionFijaEnumerada(
          'TEXT',
          Object.values(TipoCentroCoste).map((valor) => ({ nombre: t(valor), valor })),
        ),
        asignacionEnOrigen(c, undefined, [t('TIPO'), 'Tipo', 'Type', tipo, `${t('TIPO')} ${ccs}`]),
      ],
      1,
      { obligatorio: true, longitud: 15 },
    ),
    campo('CENTRO_DE_TRABAJO', 'idCentroTrabajo', [fijosTrabajo, tablaTrabajo, cpTrabajo], 1, {
      ...lista(t('CENTROS_DE_TRABAJO')),
      obligatorio: true,
    }),
    campo(
      'DEPARTAMENTO',
      'idDepartamento',
      [
        asignacionFija(LogicaOrganizacion.getDepartamentos(), (d) => d.idDepartamento, nombreDe),
        asignacionEnTabla(c, t('DEPARTAMENTO'), t('NOMBRE'), [
          t('DEPARTAMENTO'),
          'Departamento',
          'Dep',
          'Department',
        ]),
        asignacionEnTabla(c, t('DEPARTAMENTO'), t('CODIGO'), [t('CODIGO'), 'Codigo', 'Code']),
      ],
      1,
      { ...lista(t('DEPARTAMENTOS')), obligatorio: true },
    ),
    campo(
      'TIPO_DE_TRABAJO',
      'idTipoTrabajo',
      [
        asignacionFija(LogicaOrganizacion.getTiposTrabajo(), (w) => w.idTipoTrabajo, nombreDe),
        asignacionEnTabla(c, t('TIPO_DE_TRABAJO'), t('NOMBRE'), [
          t('TIPO_DE_TRABAJO'),
          t('TIPO_TRABAJO'),
          'Tipo de trabajo',
          'Tipo trabajo',
          'Job',
          'Job type',
        ]),
        asignacionEnTabla(c, t('TIPO_DE_TRABAJO'), t('CODIGO'), [t('CODIGO'), 'Codigo', 'Code']),
      ],
      1,
      { ...lista(t('TIPOS_DE_TRABAJO')), obligatorio: true },
    ),
    campo(
      'FECHA_CIERRE',
      'fechaCierre',
      [
        asignacionNulo(),
        asignacionFijaEditable('DATE'),
        asignacionEnOrigen(c, 'DATE', [t('FECHA_CIERRE'), t('FECHA_DE_BAJA'), 'Fecha baja', 'Fecha cierre']),
      ],
      2,
      { tipo: 'DATE' },
    ),
    campo(
      'BLOQUEADO',
      'bloqueado',
      [
        asignacionNulo(),
        asignacionFijaEnumerada('BOOL', [
          { nombre: 'False', valor: false },
          { nombre: 'True', valor: true },
        ]),
      ],
      1,
      { tipo: 'BOOL' },
    ),
    campo(
      LogicaTiempos.NombreCliente,
      'idCliente',
      [
        asignacionNulo(),
        asignacionEnTabla(c, LogicaTiempos.NombreCliente, t('NOMBRE'), aliasClientes()),
        asignacionEnTabla(c, LogicaTiempos.NombreCliente, t('CODIGO'), [
          'cod_cli',
          'Código cliente',
          'Cod cliente',
          'cli cod',
          'Client code',
          'Code client',
          LogicaTiempos.NombreCliente,
          LogicaTiempos.NombreClientes,
        ]),
        asignacionFija(LogicaTiempos.getClientes(), (x) => x.idCliente, nombreDe),
      ],
      1,
      lista(LogicaTiempos.NombreClientes),
    ),
    campo(
      grupos,
      'idGrupoActividad',
      [
        asignacionNulo(),
        asignacionEnTabla(c, t('GRUPO_ACTIVIDAD'), t('NOMBRE'), [
          grupos,
          'Grupo actividad',
          'Grupo de actividad',
          'GrupoActividad',
          'Activity group',
          'Activitygroup',
          'Grupo',
          'Group',
        ]),
      ],
      1,
      { tipo: 'LIST' },
    ),
  ];
}

const CENTRO_COSTE: Tipo = {
  tipo: 'CENTRO_COSTE',
  nombre: () => LogicaTiempos.NombreCentroCoste,
  nombrePlural: () => LogicaTiempos.NombreCentrosCoste,
  nombresTablaOrigen: aliasCentrosCoste,
  campos: camposCentroCoste,
};

const roles = () => [
  { valor: RolEquipo.SOCIO, alias: ['Socio', 'Partner', t('SOCIO')] },
  { valor: RolEquipo.MANAGER, alias: ['Manager', 'Responsable', 'Responsible', t('RESPONSABLE')] },
  { valor: RolEquipo.USUARIO, alias: ['Usuario', 'User', t('USUARIO')] },
];

function camposAsignacion(c: string[], l: ListasOrganizacion): CampoImportacion[] {
  const cc = LogicaTiempos.NombreCentroCoste;
  const centro = asignacionEnTabla(c, cc, t('NOMBRE'), aliasCentrosCoste());
  const rol = asignacionEnOrigen(c, undefined, [t('ROL_EN_EL_EQUIPO'), t('ROL'), 'Rol', 'RolEquipo', 'Role']);
  return [
    campo('PERSONAL', 'idPersonal', asignacionesPersonal(c, l, true), 0, {
      ...lista(t('PERSONAL')),
      obligatorio: true,
    }),
    sinFijoPropuesto(
      campo(
        cc,
        'idCentroCoste',
        [
          centro,
          asignacionEnTabla(c, cc, t('CODIGO'), [
            t('CODIGO'),
            'Codigo',
            'Código centro de coste',
            'Código centro de costo',
            'CC code',
            'Code',
            'Cost center code',
            'Cost centre code',
          ]),
          asignacionFija(LogicaTiempos.getCentrosCosteVisibles(), (x) => x.idCentroCoste, nombreDe),
        ],
        0,
        { ...lista(LogicaTiempos.NombreCentrosCoste), obligatorio: true },
      ),
      centro,
    ),
    sinFijoPropuesto(
      campo(
        'ROL_EN_EL_EQUIPO',
        'rol',
        [
          rol,
          asignacionFijaEnumerada(
            'TEXT',
            roles().map(({ valor, alias }) => ({ nombre: t(valor), valor, alias })),
          ),
        ],
        0,
        { obligatorio: true, longitud: 15 },
      ),
      rol,
    ),
  ];
}

const ASIGNACION_CENTRO_COSTE: Tipo = {
  tipo: 'ASIGNACON_CENTRO_COSTE',
  nombre: () => t('ASIGNACION_X', LogicaTiempos.NombreCentroCoste),
  nombrePlural: () => t('ASIGNACION_X', LogicaTiempos.NombreCentrosCoste),
  nombresTablaOrigen: () => [
    'Asignación centro de coste',
    'Asignación de centro de coste',
    'Asignaciones centros de coste',
    'Asignaciones de centros de coste',
    'Asignación centro de costo',
    'Asignación de centro de costo',
    'Asignaciones centros de costo',
    'Asignaciones de centros de costo',
    'Cost center assignment',
    'Cost center assignments',
    'Cost centre assignment',
    'Cost centre assignments',
  ],
  campos: camposAsignacion,
};

const ACTIVIDAD: Tipo = {
  tipo: 'ACTIVIDAD',
  nombre: () => LogicaTiempos.NombreActividad,
  nombrePlural: () => LogicaTiempos.NombreActividades,
  nombresTablaOrigen: aliasActividades,
  campos: (c, l) => [
    columna('NOMBRE', 'nombre', c, [...aliasActividades(), ...clave('NOMBRE'), 'Nombre', 'Name'], {
      obligatorio: true,
      longitud: 80,
    }),
    columna('CODIGO', 'codigo', c, [...clave('CODIGO'), 'Codigo', 'Code'], { longitud: 15 }),
    columna('DESCRIPCION', 'descripcion', c, DESCRIPCION_MOTIVO(), { longitud: 255 }),
    campo(
      'TIPO',
      'tipo',
      [
        asignacionFijaEnumerada(
          'TEXT',
          Object.values(CategoriaActividad).map((valor) => ({ nombre: t(valor), valor })),
        ),
        asignacionEnOrigen(c, undefined, [...clave('TIPO'), 'Tipo', 'Type', 'Actividad', 'Activity']),
      ],
      1,
      { obligatorio: true, longitud: 15 },
    ),
    // Rates are imported only by who may see them, as they are shown and exported.
    ...(l.conTarifas
      ? [
          columna('TARIFA', 'tarifa', c, [...clave('TARIFA'), 'Tarifa', 'Hourly rate', 'Rate'], {
            tipo: 'DECIMAL',
          }),
        ]
      : []),
  ],
};

const ETIQUETA: Tipo = {
  tipo: 'ETIQUETA',
  nombre: () => LogicaTiempos.NombreEtiqueta,
  nombrePlural: () => LogicaTiempos.NombreEtiquetas,
  nombresTablaOrigen: aliasEtiquetas,
  campos: (c) => [
    columna('NOMBRE', 'nombre', c, [...aliasEtiquetas(), ...clave('NOMBRE'), 'Nombre', 'Name'], {
      obligatorio: true,
      longitud: 256,
    }),
    columna('DESCRIPCION', 'descripcion', c, DESCRIPCION_MOTIVO(), { longitud: 255 }),
    columna(
      'DESHABILITADA',
      'deshabilitada',
      c,
      [...clave('DESHABILITADA'), 'Deshabilitada', 'Deshabilitado', 'Disabled', 'Inactive'],
      { tipo: 'BOOL' },
    ),
  ],
};

/** Each time-sheet kind's import, for these source columns (none before a source is read). */
const definicion =
  (tipo: Tipo) =>
  (owner?: KeloWindow, columnas: string[] = []) =>
    construir(tipo, owner)(columnas);

export const definicionImportacionGrupo = definicion(GRUPO);
export const definicionImportacionCliente = definicion(CLIENTE);
export const definicionImportacionCentroCoste = definicion(CENTRO_COSTE);
export const definicionImportacionAsignacionCentroCoste = definicion(ASIGNACION_CENTRO_COSTE);
export const definicionImportacionActividad = definicion(ACTIVIDAD);
export const definicionImportacionEtiqueta = definicion(ETIQUETA);
