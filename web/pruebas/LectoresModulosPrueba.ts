import { InfoServidorApp } from '../boot/InfoServidor';
import { ServicioFichaje } from '../fichaje/ServicioFichaje';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResponseInterceptor } from '../server/rest/ResponseInterceptor';
import { segmento, ServicioRest } from '../server/rest/ServicioRest';
import { TipoRespuestaRest } from '../server/rest/TipoRespuestaRest';
import type {
  ServicioFichajeStore,
  ServicioGastosStore,
  ServicioTiemposStore,
  TareasGastosPendientes,
} from '../server/store/extensionesStore';

// What tests and benchmarks put in `extensionesStore` for the store's loads: stand-ins of the reads of the
// time-sheet and expense services (only those reads, by the paths the server has) until those services
// are built, and the clock-in service itself.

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

class LectorGastos extends Lector {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/gastos`;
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

const g =
  <T>(ruta: string) =>
  (owner?: P, lanzar?: L) =>
    LectorGastos.leer<T>(ruta, owner, lanzar);

export const lectorGastos: ServicioGastosStore = {
  getConfiguracionNotasGastos: g('/configuracion'),
  getEquipoNotaGastos: g('/equipo'),
  getConfiguracionTiposGasto: g('/tiposGasto'),
  getTareasGastosPendientes: g<TareasGastosPendientes>('/tareasGastosPendientes'),
};
