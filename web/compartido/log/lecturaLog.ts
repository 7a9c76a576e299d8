import { translate } from '../../kelo/i18n/KeloI18n';

/** The kinds of record the change log keeps. */
export enum TipoEntidadLog {
  SIN_DEFINIR = '',
  EMPRESA = 'EMPRESA',
  CENTRO_DE_TRABAJO = 'CENTRO_DE_TRABAJO',
  DEPARTAMENTO = 'DEPARTAMENTO',
  TIPO_DE_TRABAJO = 'TIPO_DE_TRABAJO',
  PERFIL = 'PERFIL',
  PERSONAL = 'PERSONAL',
  CLIENTE = 'CLIENTE',
  GRUPO = 'GRUPO',
  CENTRO_DE_COSTE = 'CENTRO_DE_COSTE',
  ACTIVIDAD = 'ACTIVIDAD',
  PARTE_TIEMPO = 'PARTE_TIEMPO',
  CONFIGURACION_TIEMPOS = 'CONFIGURACION_TIEMPOS',
  CONFIGURACION_ORGANIZACION = 'CONFIGURACION_ORGANIZACION',
  CONFIGURACION_NOTAS_GASTOS = 'CONFIGURACION_NOTAS_GASTOS',
  CONFIGURACION_FICHAJES = 'CONFIGURACION_FICHAJES',
  CALENDARIO = 'CALENDARIO',
  HORARIO = 'HORARIO',
  TIPO_AUSENCIA = 'TIPO_AUSENCIA',
  CAMPO_EXTRA = 'CAMPO_EXTRA',
  ETIQUETA = 'ETIQUETA',
  GRUPO_ETIQUETA = 'GRUPO_ETIQUETA',
  GRUPO_ACTIVIDAD = 'GRUPO_ACTIVIDAD',
  TIPO_GASTO = 'TIPO_GASTO',
}

/** The operation of an entry, with the key of its text. */
export const TEXTO_OPERACION: Record<string, string> = {
  CREATE: 'CREADO',
  UPDATE: 'MODIFICADO',
  DELETE: 'BORRADO',
  IMPORT: 'IMPORTADO',
};

/** One entry of the change log as the server sends it. */
export interface EntradaLog {
  id: number;
  instante: string;
  idPersonal: number;
  operacion: string;
  idEntidad: number;
  datosJson?: string | null;
  contexto?: string | null;
}

/** One changed field of an entry; a context field has only its later value. */
export interface CambioLog {
  campo: string;
  antes: unknown;
  despues: unknown;
  contexto: boolean;
}

/** How the reader names what a value or a path refers to. */
export interface NombresLog {
  /** The name of a person, or nothing when not known. */
  persona(id: number): string | undefined;
  /** The name of the record a reference field points to, or nothing when not known. */
  referencia(campo: string, id: number): string | undefined;
}

const CAMPOS_REFERENCIA = new Set([
  'idDepartamento',
  'padre',
  'idCentroTrabajo',
  'idTipoTrabajo',
  'idPerfil',
  'idGrupo',
  'idCliente',
  'idPersonal',
  'supervisor',
  'responsable',
]);

const mayuscula = (texto: string) => texto.charAt(0).toUpperCase() + texto.slice(1);
const esNumero = (texto: string) => /^\d+$/.test(texto);
/** What the log shows for a field without a value. */
export const SIN_VALOR = '—';

/** A JSON text of an object, or an empty object for anything else. */
function objetoDe(texto: string | null | undefined): Record<string, unknown> {
  try {
    const valor: unknown = JSON.parse(texto ?? '');
    return valor && typeof valor === 'object' && !Array.isArray(valor)
      ? (valor as Record<string, unknown>)
      : {};
  } catch {
    return {};
  }
}

/** The changed fields of an entry, then its context fields. */
export function cambiosDe(entrada: EntradaLog): CambioLog[] {
  const datos = Object.entries(objetoDe(entrada.datosJson)).map(([campo, valor]) => {
    const par = (valor ?? {}) as { antes?: unknown; despues?: unknown };
    return { campo, antes: par.antes, despues: par.despues, contexto: false };
  });
  const contexto = Object.entries(objetoDe(entrada.contexto)).map(([campo, despues]) => ({
    campo,
    antes: undefined,
    despues,
    contexto: true,
  }));
  return [...datos, ...contexto];
}

/** The name a reader sees for a field path of the log. */
export function nombreCampoLog(ruta: string, nombres: NombresLog): string {
  const partes = ruta.split('.');
  if (partes.length === 1) return mayuscula(ruta);
  const [primera, ...resto] = partes;
  if (primera === 'propiedadesExtra') return mayuscula(resto.join('.'));
  if (primera === 'equipo') {
    const id = Number(resto[0]);
    return `${translate('EQUIPO')}: ${nombres.persona(id) ?? `#${resto[0]}`}`;
  }
  if (primera === 'permiso') return `${translate('PERMISO')}: ${resto[0]}`;
  const ultima = partes[partes.length - 1];
  const previas = partes.slice(0, -1);
  const pares: string[] = [];
  for (let i = 0; i < previas.length; i += 2) pares.push(previas.slice(i, i + 2).join(' '));
  const cabeza = mayuscula(pares.join(', '));
  return esNumero(ultima) ? `${cabeza} ${ultima}` : `${cabeza}: ${mayuscula(ultima)}`;
}

/** A value of a field as the reader sees it. */
export function valorLog(ruta: string, valor: unknown, nombres: NombresLog): string {
  if (valor === undefined || valor === null || valor === '' || valor === 'null') return SIN_VALOR;
  if (typeof valor === 'boolean') return translate(valor ? 'SI' : 'NO');
  if (typeof valor === 'object') return JSON.stringify(valor);
  const campo = ruta.split('.').pop() ?? ruta;
  if (CAMPOS_REFERENCIA.has(campo)) {
    const id = Number(valor);
    if (id === 0) return SIN_VALOR;
    if (Number.isInteger(id)) {
      const nombre =
        campo === 'idPersonal' || campo === 'supervisor' || campo === 'responsable'
          ? nombres.persona(id)
          : nombres.referencia(campo, id);
      return nombre ?? `#${id}`;
    }
  }
  return String(valor);
}

/** The summary of an entry: its changed fields' names. */
export function resumenLog(entrada: EntradaLog, nombres: NombresLog): string {
  return cambiosDe(entrada)
    .filter((c) => !c.contexto)
    .map((c) => nombreCampoLog(c.campo, nombres))
    .join(', ');
}

/**
 * The name of each record in a kind's log: the latest name and first surname seen for its id (as
 * "id: name"), from the entries' changes and context.
 */
export function nombresDeRegistros(entradas: readonly EntradaLog[]): Map<number, string> {
  const vistos = new Map<number, string>();
  const porInstante = [...entradas].sort((a, b) => a.instante.localeCompare(b.instante) || a.id - b.id);
  for (const entrada of porInstante) {
    const campos: Record<string, unknown> = {};
    for (const cambio of cambiosDe(entrada))
      if (cambio.campo === 'nombre' || cambio.campo === 'apellido1')
        campos[cambio.campo] = cambio.despues ?? campos[cambio.campo];
    const nombre = [campos.nombre, campos.apellido1].filter((t) => typeof t === 'string' && t).join(' ');
    if (nombre) vistos.set(entrada.idEntidad, `${entrada.idEntidad}: ${nombre}`);
  }
  return vistos;
}
