import { translate } from '../../kelo/i18n/KeloI18n';
import {
  campoExportacion,
  type CampoExportacion,
  type DefinicionExportacion,
  type ValorAsignacion,
} from '../../compartido/exportacion/DefinicionExportacion';
import { Permiso } from '../../server/acceso/Permiso';
import { Departamento } from '../../server/registros/organizacion/Departamento';
import { Personal } from '../../server/registros/organizacion/Personal';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import {
  selectCentrosTrabajo,
  selectDepartamentos,
  selectPerfiles,
  selectPersonal,
} from '../../server/store/selectores';

/** The records the list columns name their ids from. */
export interface ListasOrganizacion {
  personal: readonly object[];
  perfiles: readonly { idPerfil: number; nombre?: string | null }[];
  centrosTrabajo: readonly { idCentroTrabajo: number; nombre?: string | null }[];
  departamentos: readonly object[];
  /** Whether the user may see hourly rates. */
  conTarifas: boolean;
}

export function listasDelStore(): ListasOrganizacion {
  const estado = estadoRegistrado();
  return {
    personal: estado ? selectPersonal(estado) : [],
    perfiles: estado ? selectPerfiles(estado) : [],
    centrosTrabajo: estado ? selectCentrosTrabajo(estado) : [],
    departamentos: estado ? selectDepartamentos(estado) : [],
    conTarifas: LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS),
  };
}

/** A list column's values: the records' ids, named by a field or by the text the record class gives them. */
function valores<T extends object>(
  lista: readonly T[],
  id: string,
  nombre: (r: T) => string,
): ValorAsignacion[] {
  return lista.map((r) => ({ nombre: nombre(r), valor: (r as Record<string, unknown>)[id] }));
}
const textoPersona = (p: object) => Personal.prototype.toString.call(p);
const textoDepartamento = (d: object) => Departamento.prototype.toString.call(d);

const tarifa = (l: ListasOrganizacion): CampoExportacion[] =>
  l.conTarifas ? [campoExportacion(translate('TARIFA'), 'tarifa', 'DECIMAL')] : [];

export function definicionPersonal(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return {
    nombre: translate('PERSONAL'),
    campos: [
      campoExportacion(translate('EMAIL'), 'email'),
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('APELLIDO_1'), 'apellido1'),
      campoExportacion(translate('APELLIDO_2'), 'apellido2'),
      campoExportacion(translate('DNI'), 'dni'),
      campoExportacion(translate('ROL'), 'rol'),
      campoExportacion(
        translate('PERFIL'),
        'idPerfil',
        undefined,
        valores(l.perfiles, 'idPerfil', (p) => p.nombre ?? ''),
      ),
      campoExportacion(
        translate('CENTRO_DE_TRABAJO'),
        'idCentroTrabajo',
        undefined,
        valores(l.centrosTrabajo, 'idCentroTrabajo', (c) => c.nombre ?? ''),
      ),
      campoExportacion(
        translate('DEPARTAMENTO'),
        'idDepartamento',
        undefined,
        valores(l.departamentos, 'idDepartamento', textoDepartamento),
      ),
      campoExportacion(
        translate('SUPERVISOR'),
        'supervisor',
        undefined,
        valores(l.personal, 'idPersonal', textoPersona),
      ),
      campoExportacion(translate('HABILITADO'), 'habilitado', 'BOOL'),
      campoExportacion(translate('FECHA_DE_ALTA'), 'fechaAlta'),
      campoExportacion(translate('FECHA_DE_BAJA'), 'fechaBaja'),
      ...tarifa(l),
    ],
  };
}

export function definicionCentrosTrabajo(): DefinicionExportacion {
  return {
    nombre: translate('CENTRO_DE_TRABAJO'),
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('DIRECCION'), 'direccion'),
      campoExportacion(translate('CODIGO_POSTAL'), 'CP'),
      campoExportacion(translate('PROVINCIA'), 'provincia'),
      campoExportacion(translate('PAIS'), 'pais'),
      campoExportacion(translate('TELEFONO_1'), 'telefono1'),
      campoExportacion(translate('TELEFONO_2'), 'telefono2'),
      campoExportacion(translate('EMAIL_1'), 'email1'),
      campoExportacion(translate('EMAIL_2'), 'email2'),
      campoExportacion(translate('URL'), 'url'),
    ],
  };
}

export function definicionDepartamentos(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return {
    nombre: translate('DEPARTAMENTO'),
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(
        translate('RESPONSABLE'),
        'responsable',
        undefined,
        valores(l.personal, 'idPersonal', textoPersona),
      ),
      campoExportacion(
        translate('DEPENDE_DE'),
        'padre',
        undefined,
        valores(l.departamentos, 'idDepartamento', textoDepartamento),
      ),
    ],
  };
}

export function definicionPerfiles(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return {
    nombre: translate('PERFIL'),
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(translate('FORMACION'), 'formacion'),
      campoExportacion(translate('OTROS'), 'otros'),
      ...tarifa(l),
    ],
  };
}

export function definicionTiposTrabajo(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return {
    nombre: translate('TIPO_DE_TRABAJO'),
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(
        translate('DEPARTAMENTO'),
        'idDepartamento',
        undefined,
        valores(l.departamentos, 'idDepartamento', textoDepartamento),
      ),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(translate('HABILITADO'), 'habilitado', 'BOOL'),
      campoExportacion(translate('FECHA_DESHABILITADO'), 'fechaDeshabilitado'),
    ],
  };
}

/** The rows of `filasExportacionAusencias`. */
export function definicionAusencias(): DefinicionExportacion {
  return {
    nombre: translate('AUSENCIAS'),
    campos: [
      campoExportacion(translate('USUARIO'), 'usuario'),
      campoExportacion(translate('EMAIL'), 'email'),
      campoExportacion(translate('CENTRO_DE_TRABAJO'), 'centro'),
      campoExportacion(translate('DEPARTAMENTO'), 'departamento'),
      campoExportacion(translate('TIPO_DE_AUSENCIA'), 'tipo'),
      campoExportacion(translate('ESTADO'), 'estado'),
      campoExportacion(translate('FECHA_INICIO'), 'inicio'),
      campoExportacion(translate('FECHA_FIN'), 'fin'),
      campoExportacion(translate('DIAS'), 'dias', 'INTEGER'),
      campoExportacion(translate('HORAS'), 'horas', 'DECIMAL'),
      campoExportacion(translate('PERIODO_DE_VACACIONES'), 'periodo', 'INTEGER'),
      campoExportacion(translate('COMENTARIO'), 'comentario'),
    ],
  };
}
