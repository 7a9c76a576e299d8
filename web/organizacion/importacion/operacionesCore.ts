import { ServicioCore } from '../../server/core/ServicioCore';
import type { PropietarioRest } from '../../server/rest/PeticionRest';
import type {
  AsignacionImportacion,
  DatosImportacion,
  Importacion,
  OperacionesImportacion,
  OperacionesImportacionPorBloques,
  ResultadoComprobacion,
  ResultadoDuplicados,
  TipoImportacion,
} from './tiposImportacion';

type Owner = PropietarioRest;

/** Each answer is required: a failure rejects, for the wizard to show with its own message. */
async function exigir<T>(respuesta: Promise<T | null | undefined>): Promise<T> {
  const valor = await respuesta;
  if (valor === null || valor === undefined) throw new Error('Sin respuesta del servidor');
  return valor;
}

/** The core service's import operations for one kind, bound to the window that shows their errors. */
export function operacionesCore(tipo: TipoImportacion, owner?: Owner): OperacionesImportacion {
  return {
    getImportacion: async () =>
      (await ServicioCore.getImportacion<Importacion>(tipo, owner, true)) ?? undefined,
    newImportacion: (nombreArchivo) =>
      exigir(ServicioCore.newImportacion<Importacion>(nombreArchivo, tipo, owner, true)),
    setImportacion: (importacion) =>
      exigir(ServicioCore.setImportacion<Importacion>(importacion, owner, true)),
    resetImportacion: (id) => exigir(ServicioCore.resetImportacion(id, owner, true)),
    get uploadImportacionUrl() {
      return ServicioCore.uploadImportacionUrl;
    },
    getTablasImportacion: (id) => exigir(ServicioCore.getTablasImportacion<string[]>(id, owner, true)),
    getDatosImportacion: (id, tabla, desde, cantidad, conCabecera) =>
      exigir(
        ServicioCore.getDatosImportacion<DatosImportacion>(
          id,
          tabla,
          desde,
          cantidad,
          String(conCabecera),
          owner,
          true,
        ),
      ),
    comprobarValoresEnTablaImportacion: (id) =>
      exigir(ServicioCore.comprobarValoresEnTablaImportacion<ResultadoComprobacion[]>(id, owner, true)),
    setAsignacionesImportacion: (id, asignaciones: AsignacionImportacion[]) =>
      exigir(ServicioCore.setAsignacionesImportacion(id, asignaciones, owner, true)),
    procesarImportacion: (id) => exigir(ServicioCore.procesarImportacion<Importacion>(id, owner, true)),
  };
}

/** The duplicate search and processing in blocks of time-sheet imports. */
export function operacionesPorBloquesCore(owner?: Owner): OperacionesImportacionPorBloques {
  return {
    buscarDuplicadosImportacion: (id) =>
      exigir(ServicioCore.buscarDuplicadosImportacion<ResultadoDuplicados>(id, owner, true)),
    procesarImportacionAcumulando: (id) =>
      exigir(ServicioCore.procesarImportacionAcumulando<Importacion>(id, owner, true)),
    procesarSiguienteBloque: (id, total) =>
      exigir(ServicioCore.procesarSiguienteBloquePartesTiempo<Importacion>(id, total, owner, true)),
    cancelarProcesamientoPorBloques: (id) =>
      ServicioCore.cancelarProcesamientoPartesTiempoPorBloques(id, owner, true),
    finalizarProcesamientoPorBloques: (id) =>
      ServicioCore.finalizarProcesamientoPartesTiempoPorBloques(id, owner, true),
  };
}
