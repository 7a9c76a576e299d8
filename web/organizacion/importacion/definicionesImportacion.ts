import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { Departamento } from '../../server/registros/organizacion/Departamento';
import { Personal } from '../../server/registros/organizacion/Personal';
import { listasDelStore, type ListasOrganizacion } from '../exportacion/definicionesExportacion';
import {
  asignacionEnOrigen,
  asignacionEnTabla,
  asignacionFija,
  asignacionFijaEditable,
  asignacionNulo,
  campoImportacion,
  type OpcionesCampo,
} from './asignacionesImportacion';
import { LogicaImportador } from './LogicaImportador';
import { operacionesCore, operacionesPorBloquesCore } from './operacionesCore';
import type {
  AsignacionCampo,
  CampoImportacion,
  DefinicionImportacion,
  TipoImportacion,
} from './tiposImportacion';

const t = translate;
const textoPersona = (p: object) => Personal.prototype.toString.call(p);
const textoDepartamento = (d: object) => Departamento.prototype.toString.call(d);

/** "Compruebe antes que ha dado de alta estos …": the line added under a look-up's empty values. */
export const comprobarAlta = (plural: string) =>
  t('COMPRUEBE_ANTES_QUE_HA_DADO_DE_ALTA_ESTOS_X_Y_QUE_TIENEN_EL_NOMBRE_CORRECTO', plural);

/**
 * A field whose preselection starts from the assignment at `inicio`, which stays current when nothing
 * better applies. Optional dates also offer no value, so that a file without them can still go on.
 */
export function campo(
  nombre: string,
  nombreInterno: string,
  asignaciones: AsignacionCampo[],
  inicio: number,
  opciones?: OpcionesCampo,
): CampoImportacion {
  return campoMostrado(t(nombre), nombreInterno, asignaciones, inicio, opciones);
}

/** The same, for a name already in the user's language (a company's own noun). */
export function campoMostrado(
  nombre: string,
  nombreInterno: string,
  asignaciones: AsignacionCampo[],
  inicio: number,
  opciones?: OpcionesCampo,
): CampoImportacion {
  const creado = campoImportacion(nombre, nombreInterno, asignaciones, opciones);
  creado.asignacionActual = asignaciones[inicio];
  LogicaImportador.preseleccionarValor(creado, asignaciones[inicio]);
  return creado;
}

/** A field filled from a column only (or left empty), the column proposed by these names. */
export function columna(
  nombre: string,
  nombreInterno: string,
  columnas: string[],
  alias: string[],
  opciones?: OpcionesCampo,
) {
  const asignaciones = [asignacionEnOrigen(columnas, opciones?.tipo, alias)];
  if (!opciones?.obligatorio) asignaciones.push(asignacionNulo());
  return campo(nombre, nombreInterno, asignaciones, 0, opciones);
}

/** A name is a text key, or the company's own noun read when the definition is built. */
type Nombre = string | (() => string);
const textoDe = (nombre: Nombre) => (typeof nombre === 'function' ? nombre() : t(nombre));

export interface Tipo {
  tipo: TipoImportacion;
  nombre: Nombre;
  nombrePlural?: Nombre;
  nombresTablaOrigen?: () => string[];
  campos: (columnas: string[], listas: ListasOrganizacion) => CampoImportacion[];
  /** Offers the duplicate search and accumulation, and is processed in blocks (time-sheet entries). */
  conBloques?: boolean;
}

export function construir(tipo: Tipo, owner: KeloWindow | undefined) {
  const definicion = (columnas: string[]): DefinicionImportacion => ({
    tipo: tipo.tipo,
    nombre: textoDe(tipo.nombre),
    ...(tipo.nombrePlural ? { nombrePlural: textoDe(tipo.nombrePlural) } : {}),
    ...(tipo.nombresTablaOrigen ? { nombresTablaOrigen: tipo.nombresTablaOrigen() } : {}),
    admiteBuscarDuplicados: tipo.conBloques === true,
    desdeCliente: true,
    campos: tipo.campos(columnas, listasDelStore()),
    actualizar: definicion,
    operaciones: operacionesCore(tipo.tipo, owner),
    ...(tipo.conBloques ? { porBloques: operacionesPorBloquesCore(owner) } : {}),
  });
  return definicion;
}

const PERSONAL: Tipo = {
  tipo: 'PERSONAL',
  nombre: 'PERSONAL',
  nombrePlural: 'USUARIOS',
  campos: (c, l) => [
    columna('NOMBRE', 'nombre', c, [t('NOMBRE'), 'Nombre', t('NAME'), 'Name'], { obligatorio: true }),
    columna('APELLIDO_1', 'apellido1', c, [t('APELLIDO_1'), 'Apellido 1', t('LAST_NAME'), 'Last name'], {
      obligatorio: true,
    }),
    columna('APELLIDO_2', 'apellido2', c, [t('APELLIDO_2'), 'Apellido 2']),
    columna('EMAIL', 'email', c, [t('EMAIL'), 'email', 'e-mail', 'mail', t('EMAIL'), 'Email'], {
      obligatorio: true,
    }),
    columna('DNI', 'dni', c, [t('DNI'), 'dni', 'codigo', t('CODE'), 'Code']),
    columna('HABILITADO', 'habilitado', c, [t('HABILITADO'), 'Habilitado', t('ENABLED'), 'Enabled'], {
      tipo: 'BOOL',
    }),
    campo(
      'FECHA_DE_ALTA',
      'fechaAlta',
      [
        asignacionEnOrigen(c, 'DATE', [t('FECHA_DE_ALTA'), 'alta', 'fecha alta']),
        asignacionFijaEditable('DATE'),
        asignacionNulo(),
      ],
      0,
      { tipo: 'DATE' },
    ),
    campo(
      'FECHA_DE_BAJA',
      'fechaBaja',
      [
        asignacionEnOrigen(c, 'DATE', [t('FECHA_DE_BAJA'), 'baja', 'fecha baja']),
        asignacionFijaEditable('DATE'),
        asignacionNulo(),
      ],
      0,
      { tipo: 'DATE' },
    ),
    ...(l.conTarifas
      ? [columna('TARIFA', 'tarifa', c, [t('TARIFA'), 'Tarifa', t('RATE'), 'Rate'], { tipo: 'DECIMAL' })]
      : []),
    campo(
      'PERFIL',
      'idPerfil',
      [
        asignacionEnTabla(c, t('PERFIL'), t('NOMBRE'), [t('PERFIL'), 'Perfil', t('PROFILE'), 'Profile']),
        asignacionFija(
          l.perfiles,
          (p) => p.idPerfil,
          (p) => p.nombre ?? '',
        ),
      ],
      0,
      { tipo: 'LIST', obligatorio: true, tipoPersonalizadoValoresVacios: comprobarAlta(t('PERFILES')) },
    ),
    campo(
      'CENTRO_DE_TRABAJO',
      'idCentroTrabajo',
      [
        asignacionEnTabla(c, t('CENTRO_DE_TRABAJO'), t('NOMBRE'), [
          t('CENTROS_DE_TRABAJO'),
          t('CENTRO_DE_TRABAJO'),
          'Centro de trabajo',
          'Centros de trabajo',
          'Centro trabajo',
          'Centros trabajo',
          'CT',
          'Centro',
          'Sede',
          'Sedes',
          'Office',
        ]),
        asignacionEnTabla(c, t('CENTRO_DE_TRABAJO'), t('CODIGO_POSTAL'), [
          t('CODIGO_POSTAL'),
          'Código postal',
          'Codigo postal',
          t('CP'),
          'CP',
          'Postal code',
          'PC',
        ]),
        asignacionFija(
          l.centrosTrabajo,
          (c) => c.idCentroTrabajo,
          (c) => c.nombre ?? '',
        ),
      ],
      0,
      {
        tipo: 'LIST',
        obligatorio: true,
        tipoPersonalizadoValoresVacios: comprobarAlta(t('CENTROS_DE_TRABAJO')),
      },
    ),
    campo('DEPARTAMENTO', 'idDepartamento', [...asignacionesDepartamento(c, l)], 0, {
      tipo: 'LIST',
      obligatorio: true,
      tipoPersonalizadoValoresVacios: comprobarAlta(t('DEPARTAMENTOS')),
    }),
    campo(
      'SUPERVISOR',
      'supervisor',
      [
        asignacionEnTabla(c, t('PERSONAL'), t('EMAIL'), [t('EMAIL'), 'E-Mail', t('MAIL'), 'mail']),
        asignacionEnTabla(c, t('PERSONAL'), t('DNI'), [t('DNI'), 'Codigo', t('CODE'), 'Code']),
        asignacionFija(l.personal, (p) => (p as Personal).idPersonal, textoPersona),
        asignacionNulo(),
      ],
      3,
      { tipo: 'LIST', tipoPersonalizadoValoresVacios: comprobarAlta(t('PERSONAL')) },
    ),
  ],
};

/** Name, code, description and the like: each a column when one matches, else no value. */
const NOMBRE = (c: string[], longitud = 0, ...alias: string[]) =>
  columna('NOMBRE', 'nombre', c, [t('NOMBRE'), 'Nombre', t('NAME'), 'Name', ...alias], {
    obligatorio: true,
    longitud,
  });
const CODIGO = (c: string[], obligatorio = false) =>
  columna('CODIGO', 'codigo', c, [t('CODIGO'), 'Código', t('CODE'), 'Code'], { longitud: 5, obligatorio });
const DESCRIPCION = (c: string[]) =>
  columna('DESCRIPCION', 'descripcion', c, [
    t('DESCRIPCION'),
    'Descripción',
    t('DESCRIPTION'),
    'Description',
  ]);

/**
 * The two department look-ups (by name, the start, and by code) and the fixed departments; `porNombre`
 * adds aliases of the name look-up.
 */
function asignacionesDepartamento(c: string[], l: ListasOrganizacion, porNombre: string[] = []) {
  return [
    asignacionEnTabla(c, t('DEPARTAMENTO'), t('NOMBRE'), [
      t('DEPARTAMENTO'),
      'Dep',
      'Dept',
      'Departamento',
      'Department',
      ...porNombre,
    ]),
    asignacionEnTabla(c, t('DEPARTAMENTO'), t('CODIGO'), [
      t('DEPARTAMENTO'),
      'Dep',
      'Dept',
      'Departamento',
      t('CODIGO'),
      'Código',
      'Codigo',
      t('CODE'),
      'Code',
    ]),
    asignacionFija(l.departamentos, (d) => (d as Departamento).idDepartamento, textoDepartamento),
  ];
}

/** The name's aliases the parent and the work type's department also look departments up by. */
const NOMBRE_DEPARTAMENTO = () => [t('NOMBRE'), 'Nombre', t('NAME'), 'Name'];

const CENTRO_TRABAJO: Tipo = {
  tipo: 'CENTRO_TRABAJO',
  nombre: 'CENTRO_DE_TRABAJO',
  campos: (c) => [
    NOMBRE(
      c,
      0,
      t('CENTROS_DE_TRABAJO'),
      t('CENTRO_DE_TRABAJO'),
      'Centro de trabajo',
      'Centros de trabajo',
      'Centro trabajo',
      'Centros trabajo',
      'Sede',
      'Sedes',
      'Office',
    ),
    columna('DIRECCION', 'direccion', c, [t('DIRECCION'), 'Dirección', t('DIRECTION'), 'Direction']),
    columna('CODIGO_POSTAL', 'CP', c, [
      t('CODIGO_POSTAL'),
      'CODIGO_POSTAL',
      'Código postal',
      'Codigo postal',
      t('CP'),
      'CP',
      'Postal code',
      'PC',
    ]),
    columna('PROVINCIA', 'provincia', c, [t('PROVINCIA'), 'PROVINCIA']),
    columna('PAIS', 'pais', c, [t('PAIS'), 'PAIS']),
    columna('TELEFONO_1', 'telefono1', c, [
      t('TELEFONO_1'),
      'TELEFONO_1',
      t('TELEFONO'),
      'TELEFONO',
      t('TLF'),
      'TLF',
    ]),
    columna('TELEFONO_2', 'telefono2', c, [t('TELEFONO_2'), 'TELEFONO_2']),
    columna('EMAIL_1', 'email1', c, [t('EMAIL_1'), 'EMAIL_1', t('EMAIL'), 'EMAIL']),
    columna('EMAIL_2', 'email2', c, [t('EMAIL_2'), 'EMAIL_2']),
    columna('URL', 'url', c, [t('URL'), 'URL']),
  ],
};

const DEPARTAMENTO: Tipo = {
  tipo: 'DEPARTAMENTO',
  nombre: 'DEPARTAMENTO',
  campos: (c, l) => [
    NOMBRE(c, 45),
    CODIGO(c),
    campo(
      'RESPONSABLE',
      'responsable',
      [
        asignacionEnTabla(c, t('PERSONAL'), t('EMAIL'), [
          t('RESPONSABLE'),
          t('SUPERVISOR'),
          t('EMAIL'),
          'E-Mail',
          t('MAIL'),
          'mail',
        ]),
        asignacionEnTabla(c, t('PERSONAL'), t('DNI'), [
          t('RESPONSABLE'),
          t('SUPERVISOR'),
          t('DNI'),
          'Código',
          'Codigo',
          t('CODE'),
          'Code',
        ]),
        asignacionFija(l.personal, (p) => (p as Personal).idPersonal, textoPersona),
        asignacionNulo(),
      ],
      0,
      { tipo: 'LIST', tipoPersonalizadoValoresVacios: comprobarAlta(t('PERSONAL')) },
    ),
    campo(
      'DEPENDE_DE',
      'padre',
      [...asignacionesDepartamento(c, l, NOMBRE_DEPARTAMENTO()), asignacionNulo()],
      0,
      {
        tipo: 'LIST',
        tipoPersonalizadoValoresVacios: comprobarAlta(t('DEPARTAMENTOS')),
      },
    ),
  ],
};

const TIPO_TRABAJO: Tipo = {
  tipo: 'TIPO_TRABAJO',
  nombre: 'TIPO_DE_TRABAJO',
  campos: (c, l) => [
    NOMBRE(c, 45),
    CODIGO(c, true),
    campo('DEPARTAMENTO', 'idDepartamento', asignacionesDepartamento(c, l, NOMBRE_DEPARTAMENTO()), 0, {
      tipo: 'LIST',
      obligatorio: true,
      tipoPersonalizadoValoresVacios: comprobarAlta(t('DEPARTAMENTOS')),
    }),
    DESCRIPCION(c),
    columna('HABILITADO', 'habilitado', c, [t('HABILITADO'), 'Habilitado', t('ENABLED'), 'Enabled'], {
      tipo: 'BOOL',
    }),
  ],
};

const PERFIL: Tipo = {
  tipo: 'PERFIL',
  nombre: 'PERFIL',
  campos: (c, l) => [
    NOMBRE(c),
    DESCRIPCION(c),
    columna('FORMACION', 'formacion', c, [t('FORMACION'), 'Formación']),
    columna('OTROS', 'otros', c, [t('OTROS'), 'Otros']),
    ...(l.conTarifas ? [columna('TARIFA', 'tarifa', c, [t('TARIFA'), 'Tarifa'], { tipo: 'DECIMAL' })] : []),
  ],
};

/** The people import, for these source columns (none before a source is read). */
export function definicionImportacionPersonal(
  owner?: KeloWindow,
  columnas: string[] = [],
): DefinicionImportacion {
  return construir(PERSONAL, owner)(columnas);
}

export const definicionImportacionCentroTrabajo = (owner?: KeloWindow) =>
  construir(CENTRO_TRABAJO, owner)([]);
export const definicionImportacionDepartamento = (owner?: KeloWindow) => construir(DEPARTAMENTO, owner)([]);
export const definicionImportacionTipoTrabajo = (owner?: KeloWindow) => construir(TIPO_TRABAJO, owner)([]);
export const definicionImportacionPerfil = (owner?: KeloWindow) => construir(PERFIL, owner)([]);
