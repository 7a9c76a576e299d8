import {
  campoExportacion,
  type DefinicionExportacion,
  type ValorAsignacion,
} from '../compartido/exportacion/DefinicionExportacion';
import { translate } from '../kelo/i18n/KeloI18n';
import { LogicaOrganizacion } from '../organizacion/LogicaOrganizacion';
import { Permiso } from '../server/acceso/Permiso';
import { LogicaSesion } from '../server/sesion/LogicaSesion';
import { CategoriaActividad } from './entidades/Actividad';
import { TipoCentroCoste } from './entidades/CentroCoste';
import { LogicaTiempos } from './LogicaTiempos';

interface ConNombre {
  nombre?: string | null;
}

/** What the exports name ids by, and the company's nouns. */
export interface ListasTiempos {
  centrosTrabajo: readonly (ConNombre & { idCentroTrabajo: number })[];
  departamentos: readonly (ConNombre & { idDepartamento: number })[];
  tiposTrabajo: readonly (ConNombre & { idTipoTrabajo: number })[];
  clientes: readonly (ConNombre & { idCliente: number })[];
  grupos: readonly (ConNombre & { idGrupo: number })[];
  nombreCentroCoste: string;
  nombreActividad: string;
  nombreCliente: string;
  /** Rates are exported only to who may see them. */
  conTarifas: boolean;
}

function valores<T extends ConNombre>(lista: readonly T[], id: keyof T & string): ValorAsignacion[] {
  return lista.map((r) => ({ nombre: r.nombre ?? '', valor: (r as Record<string, unknown>)[id] }));
}

const codigos = (lista: readonly string[]): ValorAsignacion[] =>
  lista.map((codigo) => ({ nombre: codigo, valor: codigo }));

export function definicionActividades(l: ListasTiempos): DefinicionExportacion {
  return {
    nombre: l.nombreActividad,
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(translate('TIPO'), 'tipo', 'TEXT', codigos(Object.values(CategoriaActividad))),
      ...(l.conTarifas ? [campoExportacion(translate('TARIFA'), 'tarifa', 'DECIMAL')] : []),
    ],
  };
}

export function definicionCentrosCoste(l: ListasTiempos): DefinicionExportacion {
  return {
    nombre: l.nombreCentroCoste,
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(
        `${translate('TIPO')} ${l.nombreCentroCoste}`,
        'tipoCentroCoste',
        'TEXT',
        codigos(Object.values(TipoCentroCoste)),
      ),
      campoExportacion(
        translate('CENTRO_DE_TRABAJO'),
        'idCentroTrabajo',
        undefined,
        valores(l.centrosTrabajo, 'idCentroTrabajo'),
      ),
      campoExportacion(
        translate('DEPARTAMENTO'),
        'idDepartamento',
        undefined,
        valores(l.departamentos, 'idDepartamento'),
      ),
      campoExportacion(
        translate('TIPO_DE_TRABAJO'),
        'idTipoTrabajo',
        undefined,
        valores(l.tiposTrabajo, 'idTipoTrabajo'),
      ),
      campoExportacion(translate('FECHA_DE_APERTURA'), 'fechaAlta'),
      campoExportacion(translate('FECHA_CIERRE'), 'fechaCierre'),
      campoExportacion(translate('CERRADO'), 'cerrado', 'BOOL'),
      campoExportacion(translate('BLOQUEADO'), 'bloqueado', 'BOOL'),
      campoExportacion(l.nombreCliente, 'idCliente', undefined, valores(l.clientes, 'idCliente')),
    ],
  };
}

export function definicionClientes(l: ListasTiempos): DefinicionExportacion {
  return {
    nombre: l.nombreCliente,
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(translate('CIF'), 'cif'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(translate('GRUPO'), 'idGrupo', undefined, valores(l.grupos, 'idGrupo')),
      campoExportacion(
        translate('CENTRO_DE_TRABAJO'),
        'idCentroTrabajo',
        undefined,
        valores(l.centrosTrabajo, 'idCentroTrabajo'),
      ),
    ],
  };
}

export function definicionGruposClientes(): DefinicionExportacion {
  return {
    nombre: translate('GRUPOS_DE_CLIENTES'),
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('CODIGO'), 'codigo'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
    ],
  };
}

export function definicionEtiquetas(nombreEtiquetas: string): DefinicionExportacion {
  return {
    nombre: nombreEtiquetas,
    campos: [
      campoExportacion(translate('NOMBRE'), 'nombre'),
      campoExportacion(translate('DESCRIPCION'), 'descripcion'),
      campoExportacion(translate('DESHABILITADA'), 'deshabilitada', 'BOOL'),
    ],
  };
}

/** The lists and nouns as the session has them. */
export function listasTiemposDelStore(): ListasTiempos {
  return {
    centrosTrabajo: LogicaOrganizacion.getCentrosTrabajo(),
    departamentos: LogicaOrganizacion.getDepartamentos(false),
    tiposTrabajo: LogicaOrganizacion.getTiposTrabajo(),
    clientes: LogicaTiempos.getClientes(),
    grupos: LogicaTiempos.getGrupos(),
    nombreCentroCoste: LogicaTiempos.NombreCentroCoste,
    nombreActividad: LogicaTiempos.NombreActividad,
    nombreCliente: LogicaTiempos.NombreCliente,
    conTarifas: LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS),
  };
}
