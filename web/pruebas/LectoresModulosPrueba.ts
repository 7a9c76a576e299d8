import { InfoServidorApp } from '../boot/InfoServidor';
import { ServicioFichaje } from '../fichaje/ServicioFichaje';
import { ServicioNotaGastos } from '../gastos/ServicioNotaGastos';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import type {
  ServicioFichajeStore,
  ServicioGastosStore,
  ServicioTiemposStore,
} from '../server/store/extensionesStore';

// What tests and benchmarks put in `extensionesStore` for the store's loads: a stand-in of the reads of the
// time-sheet service (only those reads, by the paths the server has), and the clock-in and expense
// services themselves.

/** The clock-in service, for the tests of the layers below it. */
export const servicioFichaje: ServicioFichajeStore = ServicioFichaje;

type P = PropietarioRest;
type L = boolean | undefined;
const J = TipoRespuestaRest.JSON;

class Lector extends ServicioRest {
  static override interceptor = ResponseInterceptor;
  static leer<T>(ruta: string, owner?: P, lanzar?: L) {
    return this.pedir<T>('GET', ruta, J, owner, lanzar);
  }
}

class LectorTiempos extends Lector {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/pts`;
  }
}

const sinEscritura = () => Promise.reject(new Error('Solo lectura'));
const t =
  <T>(ruta: string) =>
  (owner?: P, lanzar?: L) =>
    LectorTiempos.leer<T>(ruta, owner, lanzar);
const cerrados =
  (ruta: string) =>
  <T>(incluir: boolean, owner?: P, lanzar?: L) =>
    LectorTiempos.leer<T>(`${ruta}/${segmento(incluir)}`, owner, lanzar);

export const lectorTiempos: ServicioTiemposStore = {
  getConfiguracionTiempos: t('/configuracionTiempos'),
  getGruposEmpresa: t('/grupo'),
  getClientes: t('/cliente'),
  getClientesVisibles: t('/clienteVisible'),
  getClientesAsignados: t('/clienteAsignado'),
  getCentrosCoste: cerrados('/centrocoste'),
  getCentrosCosteVisibles: cerrados('/centrocosteVisible'),
  getCentrosCosteAsignados: cerrados('/centrocosteAsignado'),
  getActividades: (marca, owner, lanzar) =>
    LectorTiempos.leer(`/actividad/${segmento(marca)}`, owner, lanzar),
  getGruposActividad: t('/grupoActividad'),
  getActividadesDepartamento: t('/actividadDepartamento'),
  getEtiquetas: t('/etiqueta'),
  getGruposEtiqueta: t('/grupoEtiqueta'),
  newGrupo: sinEscritura,
  setGrupo: sinEscritura,
  delGrupo: sinEscritura,
  newCliente: sinEscritura,
  setCliente: sinEscritura,
  delCliente: sinEscritura,
};

/** The expense service, for the tests of the layers below it. */
export const lectorGastos: ServicioGastosStore = ServicioNotaGastos;
