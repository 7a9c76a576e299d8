import { translate } from '../../kelo/i18n/KeloI18n';
import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import {
  definicionTraducida,
  type ColumnaExportacion,
} from '../../compartido/exportacion/definicionTraducida';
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

/** A list column's values named by a field of their records, or by the text the record class gives them. */
function valores<T extends object>(
  lista: readonly T[],
  id: string,
  nombre: (r: T) => string,
): () => { nombre: string; valor: unknown }[] {
  return () => lista.map((r) => ({ nombre: nombre(r), valor: (r as Record<string, unknown>)[id] }));
}
const textoPersona = (p: object) => Personal.prototype.toString.call(p);
const textoDepartamento = (d: object) => Departamento.prototype.toString.call(d);

const tarifa = (l: ListasOrganizacion): ColumnaExportacion[] =>
  l.conTarifas ? [{ campo: 'tarifa', clave: 'TARIFA', tipo: 'DECIMAL' }] : [];

export function definicionPersonal(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return definicionTraducida(translate('PERSONAL'), [
    { campo: 'email', clave: 'EMAIL' },
    { campo: 'nombre', clave: 'NOMBRE' },
    { campo: 'apellido1', clave: 'APELLIDO_1' },
    { campo: 'apellido2', clave: 'APELLIDO_2' },
    { campo: 'dni', clave: 'DNI' },
    { campo: 'rol', clave: 'ROL' },
    { campo: 'idPerfil', clave: 'PERFIL', valores: valores(l.perfiles, 'idPerfil', (p) => p.nombre ?? '') },
    {
      campo: 'idCentroTrabajo',
      clave: 'CENTRO_DE_TRABAJO',
      valores: valores(l.centrosTrabajo, 'idCentroTrabajo', (c) => c.nombre ?? ''),
    },
    {
      campo: 'idDepartamento',
      clave: 'DEPARTAMENTO',
      valores: valores(l.departamentos, 'idDepartamento', textoDepartamento),
    },
    { campo: 'supervisor', clave: 'SUPERVISOR', valores: valores(l.personal, 'idPersonal', textoPersona) },
    { campo: 'habilitado', clave: 'HABILITADO', tipo: 'BOOL' },
    { campo: 'fechaAlta', clave: 'FECHA_DE_ALTA' },
    { campo: 'fechaBaja', clave: 'FECHA_DE_BAJA' },
    ...tarifa(l),
  ]);
}

export function definicionCentrosTrabajo(): DefinicionExportacion {
  return definicionTraducida(translate('CENTRO_DE_TRABAJO'), [
    { campo: 'nombre', clave: 'NOMBRE' },
    { campo: 'direccion', clave: 'DIRECCION' },
    { campo: 'CP', clave: 'CODIGO_POSTAL' },
    { campo: 'provincia', clave: 'PROVINCIA' },
    { campo: 'pais', clave: 'PAIS' },
    { campo: 'telefono1', clave: 'TELEFONO_1' },
    { campo: 'telefono2', clave: 'TELEFONO_2' },
    { campo: 'email1', clave: 'EMAIL_1' },
    { campo: 'email2', clave: 'EMAIL_2' },
    { campo: 'url', clave: 'URL' },
  ]);
}

export function definicionDepartamentos(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return definicionTraducida(translate('DEPARTAMENTO'), [
    { campo: 'nombre', clave: 'NOMBRE' },
    { campo: 'codigo', clave: 'CODIGO' },
    { campo: 'responsable', clave: 'RESPONSABLE', valores: valores(l.personal, 'idPersonal', textoPersona) },
    {
      campo: 'padre',
      clave: 'DEPENDE_DE',
      valores: valores(l.departamentos, 'idDepartamento', textoDepartamento),
    },
  ]);
}

export function definicionPerfiles(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return definicionTraducida(translate('PERFIL'), [
    { campo: 'nombre', clave: 'NOMBRE' },
    { campo: 'descripcion', clave: 'DESCRIPCION' },
    { campo: 'formacion', clave: 'FORMACION' },
    { campo: 'otros', clave: 'OTROS' },
    ...tarifa(l),
  ]);
}

export function definicionTiposTrabajo(l: ListasOrganizacion = listasDelStore()): DefinicionExportacion {
  return definicionTraducida(translate('TIPO_DE_TRABAJO'), [
    { campo: 'nombre', clave: 'NOMBRE' },
    { campo: 'codigo', clave: 'CODIGO' },
    {
      campo: 'idDepartamento',
      clave: 'DEPARTAMENTO',
      valores: valores(l.departamentos, 'idDepartamento', textoDepartamento),
    },
    { campo: 'descripcion', clave: 'DESCRIPCION' },
    { campo: 'habilitado', clave: 'HABILITADO', tipo: 'BOOL' },
    { campo: 'fechaDeshabilitado', clave: 'FECHA_DESHABILITADO' },
  ]);
}
