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
import { operacionesCore } from './operacionesCore';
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
const comprobarAlta = (plural: string) =>
  t('COMPRUEBE_ANTES_QUE_HA_DADO_DE_ALTA_ESTOS_X_Y_QUE_TIENEN_EL_NOMBRE_CORRECTO', plural);

/**
 * A field whose preselection starts from the assignment at `inicio`, which stays current when nothing
 * better applies. Optional dates also offer no value, so that a file without them can still go on.
 */
function campo(
  nombre: string,
  nombreInterno: string,
  asignaciones: AsignacionCampo[],
  inicio: number,
  opciones?: OpcionesCampo,
): CampoImportacion {
  const creado = campoImportacion(t(nombre), nombreInterno, asignaciones, opciones);
  creado.asignacionActual = asignaciones[inicio];
  LogicaImportador.preseleccionarValor(creado, asignaciones[inicio]);
  return creado;
}

/** A field filled from a column only (or left empty), the column proposed by these names. */
function columna(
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

interface Tipo {
  tipo: TipoImportacion;
  nombre: string;
  nombrePlural?: string;
  campos: (columnas: string[], listas: ListasOrganizacion) => CampoImportacion[];
}

function construir(tipo: Tipo, owner: KeloWindow | undefined) {
  const definicion = (columnas: string[]): DefinicionImportacion => ({
    tipo: tipo.tipo,
    nombre: t(tipo.nombre),
    ...(tipo.nombrePlural ? { nombrePlural: t(tipo.nombrePlural) } : {}),
    admiteBuscarDuplicados: false,
    desdeCliente: true,
    campos: tipo.campos(columnas, listasDelStore()),
    actualizar: definicion,
    operaciones: operacionesCore(tipo.tipo, owner),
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
    campo(
      'DEPARTAMENTO',
      'idDepartamento',
      [
        asignacionEnTabla(c, t('DEPARTAMENTO'), t('NOMBRE'), [
          t('DEPARTAMENTO'),
          'Dep',
          'Dept',
          'Departamento',
          'Department',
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
      ],
      0,
      { tipo: 'LIST', obligatorio: true, tipoPersonalizadoValoresVacios: comprobarAlta(t('DEPARTAMENTOS')) },
    ),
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

/** The people import, for these source columns (none before a source is read). */
export function definicionImportacionPersonal(
  owner?: KeloWindow,
  columnas: string[] = [],
): DefinicionImportacion {
  return construir(PERSONAL, owner)(columnas);
}
