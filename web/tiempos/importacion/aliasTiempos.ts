import { translate as t } from '../../kelo/i18n/KeloI18n';
import { listaAlias } from '../../organizacion/importacion/asignacionesImportacion';
import { LogicaTiempos } from '../LogicaTiempos';

// The names a source gives the time-sheet records, the company's own nouns first.

export const aliasCentrosCoste = (): string[] =>
  listaAlias(
    LogicaTiempos.NombreCentroCoste,
    LogicaTiempos.NombreCentrosCoste,
    t('CENTRO_DE_COSTE'),
    t('CENTROS_DE_COSTE'),
    'Centro de coste',
    'Centros de coste',
    'Centro de costo',
    'Centros de costo',
    'CC',
    'Cost center',
    'Cost centers',
    'Cost centre',
    'Cost centres',
    t('PROYECTO'),
    'Proyecto',
    'Proyectos',
    'Project',
    'Projects',
    'Trabajo',
    'Trabajos',
    'Work',
    'Job',
    'Jobs',
  );

export const aliasActividades = (): string[] =>
  listaAlias(
    LogicaTiempos.NombreActividad,
    LogicaTiempos.NombreActividades,
    t('ACTIVIDAD'),
    t('ACTIVIDADES'),
    'Actividad',
    'Actividades',
    'Activity',
    'Activities',
    'Tarea',
    'Tareas',
    'Task',
    'Tasks',
  );

export const aliasClientes = (): string[] =>
  listaAlias(
    LogicaTiempos.NombreCliente,
    LogicaTiempos.NombreClientes,
    t('CLIENTE'),
    t('CLIENTES'),
    'Cliente',
    'Clientes',
    'Client',
    'Clients',
    'Customer',
    'Customers',
  );

export const aliasEtiquetas = (): string[] =>
  listaAlias(
    LogicaTiempos.NombreEtiqueta,
    LogicaTiempos.NombreEtiquetas,
    t('ETIQUETA'),
    t('ETIQUETAS'),
    'Etiqueta',
    'Etiquetas',
    'Tag',
    'Tags',
    'Label',
    'Labels',
  );
