import { translate } from '../kelo/i18n/KeloI18n';
import { KeloLogger } from '../kelo/logger/KeloLogger';
import { KeloDate } from '../kelo/util/KeloDate';
import { KeloString } from '../kelo/util/KeloString';
import { ActividadPropuesta } from '../organizacion/entidades/ActividadPropuesta';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import type { Datos } from '../server/registros/organizacion/Datos';
import { tiemposSlice, type RegistroTiempos } from '../server/store/slices/tiemposSlice';
import { store, type EstadoStore } from '../server/store/store';
import { Actividad, CategoriaActividad } from './entidades/Actividad';
import { CentroCoste } from './entidades/CentroCoste';
import { Cliente } from './entidades/Cliente';
import { CampoClienteObligatorio, ConfiguracionTiempos } from './entidades/ConfiguracionTiempos';
import { DetallePresupuesto } from './entidades/DetallePresupuesto';
import { Etiqueta } from './entidades/Etiqueta';
import { GrupoActividad } from './entidades/GrupoActividad';
import { GrupoClientes } from './entidades/GrupoClientes';
import { GrupoEtiqueta } from './entidades/GrupoEtiqueta';
import type { ParteTiempo } from './entidades/ParteTiempo';
import { Presupuesto } from './entidades/Presupuesto';
import { porId } from './indicesTiempos';
import { ServicioTiempos } from './ServicioTiempos';

const logger = new KeloLogger('logic.LogicaTiempos');
const acciones = tiemposSlice.actions;

type Estado = Pick<EstadoStore, 'tiempos' | 'sesion' | 'core' | 'preferencias'>;
type Clase<T> = new (datos: Datos<T>) => T;
/** The fields of an entry that its order and its minutes read. */
type DatosParte = Pick<ParteTiempo, 'idCentroCoste' | 'idActividad' | 'idEtiqueta'> &
  Partial<Pick<ParteTiempo, 'duracion' | 'duracionExtra'>>;

const leer = (estado?: Estado): Estado => estado ?? store.getState();
const t = (estado?: Estado) => leer(estado).tiempos;

function construir<T>(clase: Clase<T>, lista: readonly RegistroTiempos[]): T[] {
  return lista.map((datos) => new clase(datos as Datos<T>));
}

function buscar<T>(clase: Clase<T>, lista: readonly RegistroTiempos[], campo: string, id: number) {
  const datos = porId(lista, campo).get(id);
  return datos ? new clase(datos as Datos<T>) : undefined;
}

function filtrarPorIds<T>(
  clase: Clase<T>,
  lista: readonly RegistroTiempos[],
  campo: string,
  ids: readonly number[],
) {
  const indice = porId(lista, campo);
  return ids.flatMap((id) => {
    const datos = indice.get(id);
    return datos ? [new clase(datos as Datos<T>)] : [];
  });
}

/** The name of a record of a list by id; empty when unknown. */
function nombreEn(lista: readonly RegistroTiempos[], campo: string, id: number): string {
  return id > 0 ? String(porId(lista, campo).get(id)?.nombre ?? '') : '';
}

/** Each name's place in the locale's order; names the comparison finds equal share it. */
function rangosDe(nombres: readonly string[]): Map<string, number> {
  const distintos = [...new Set(nombres)].sort(KeloString.compare);
  const rango = new Map<string, number>();
  distintos.forEach((nombre, i) => {
    const anterior = distintos[i - 1];
    const igual = i > 0 && KeloString.compare(anterior, nombre) === 0;
    rango.set(nombre, igual ? rango.get(anterior!)! : i);
  });
  return rango;
}

/** The two digits of a year. */
const dosCifras = (anio: number) => String(anio % 100).padStart(2, '0');

/**
 * The time-sheet logic over the store's `tiempos` slice: typed reads of the cached records, the company's
 * nouns, the order of entries, the activities offered for an entry, the cost centres loaded on demand, and
 * the creation, copy and deletion of cost centres. Reads take an optional store state and return new
 * records, never the stored objects.
 */
export class LogicaTiempos {
  private static incluirCerradosCache = false;
  /** Cost-centre id to the request under way that loads it. */
  private static readonly ccEnCarga = new Map<number, Promise<void>>();
  private static cargaCerrados: Promise<void> | undefined;

  /** Closed cost centres are part of the cached lists (once `cargarCentrosCosteCerrados` has run). */
  static get IncluirCerradosCache(): boolean {
    return this.incluirCerradosCache;
  }

  static getConfiguracionTiempos(estado?: Estado): ConfiguracionTiempos {
    return new ConfiguracionTiempos(t(estado).configuracionTiempos as Datos<ConfiguracionTiempos> | null);
  }

  // Entries

  /** Normal and extra minutes of all the entries. */
  static getMinutosPartes(partes: readonly DatosParte[]): number {
    return partes.reduce((suma, p) => suma + (p.duracion || 0) + (p.duracionExtra || 0), 0);
  }

  /**
   * The entries in the order the time sheets show them: by client (when shown), cost centre, activity
   * and tag (when used), each name by the locale's comparison. The list given is not changed.
   */
  static ordenarPartes<P extends DatosParte>(partes: readonly P[], estado?: Estado): P[] {
    const e = leer(estado);
    const { centrosCoste, clientes, actividades, etiquetas } = e.tiempos;
    const conCliente = this.getMostrarCliente(e);
    const conEtiqueta = !!e.tiempos.configuracionTiempos?.usarEtiquetas;
    const indiceCentros = porId(centrosCoste, 'idCentroCoste');
    const claves = partes.map((parte) => {
      const clave: string[] = [];
      if (conCliente) {
        const idCliente = Number(indiceCentros.get(parte.idCentroCoste)?.idCliente ?? 0);
        clave.push(nombreEn(clientes, 'idCliente', idCliente));
      }
      clave.push(nombreEn(centrosCoste, 'idCentroCoste', parte.idCentroCoste));
      clave.push(nombreEn(actividades, 'idActividad', parte.idActividad));
      if (conEtiqueta) clave.push(nombreEn(etiquetas, 'idEtiqueta', parte.idEtiqueta));
      return clave;
    });
    // The few distinct names are compared once; the entries then sort by their names' ranks.
    const rango = rangosDe(claves.flat());
    const rangos = claves.map((clave) => clave.map((nombre) => rango.get(nombre)!));
    const orden = partes.map((_, i) => i);
    orden.sort((a, b) => {
      const ka = rangos[a]!;
      const kb = rangos[b]!;
      for (let i = 0; i < ka.length; i++) if (ka[i] !== kb[i]) return ka[i]! - kb[i]!;
      return a - b;
    });
    return orden.map((i) => partes[i]!);
  }

  /** The client is shown when it is required, or when it is not disabled and the user shows it. */
  static get MostrarCliente(): boolean {
    return this.getMostrarCliente();
  }

  private static getMostrarCliente(estado?: Estado): boolean {
    const e = leer(estado);
    const uso = e.tiempos.configuracionTiempos?.campoClienteObligatorio;
    if (uso === CampoClienteObligatorio.OBLIGATORIO) return true;
    return uso !== CampoClienteObligatorio.DESHABILITADO && !!e.preferencias.general.mostrar_cliente;
  }

  // Store synchronisation

  /** The reloads the store asks for; an unknown message is logged. */
  static async update(accion: string): Promise<void> {
    const S = ServicioTiempos;
    const cerrados = this.incluirCerradosCache;
    try {
      switch (accion) {
        // a failed read (already shown to the user) keeps what the store has
        case 'update/tiempos/loadCentrosCosteVisibles': {
          const ids = await S.getCentrosCosteVisibles(cerrados);
          if (ids) store.dispatch(acciones.setCentrosCosteVisibles(ids));
          return;
        }
        case 'update/tiempos/loadCentrosCosteAsignados': {
          const ids = await S.getCentrosCosteAsignados(cerrados);
          if (ids) store.dispatch(acciones.setCentrosCosteAsignados(ids));
          return;
        }
        case 'update/tiempos/loadCentrosCoste': {
          const centros = await S.getCentrosCoste(cerrados);
          if (centros) store.dispatch(acciones.setCentrosCoste(centros));
          return;
        }
        default:
          logger.error(`Update 'LogicaCentroCoste' con acción '${accion}' no reconocida`);
      }
    } catch (error) {
      logger.error(`Error al ejecutar la acción '${accion}':`, error);
    }
  }

  /** The cached cost centres and the user's visible and assigned ones, read again from the server. */
  static async recargarCentrosCoste(): Promise<void> {
    await Promise.all(
      [
        'update/tiempos/loadCentrosCoste',
        'update/tiempos/loadCentrosCosteVisibles',
        'update/tiempos/loadCentrosCosteAsignados',
      ].map((accion) => this.update(accion)),
    );
  }

  // Clients

  static getGrupos(estado?: Estado): GrupoClientes[] {
    return construir(GrupoClientes, t(estado).grupos);
  }

  static getGrupo(idGrupo: number, estado?: Estado): GrupoClientes | undefined {
    return buscar(GrupoClientes, t(estado).grupos, 'idGrupo', idGrupo);
  }

  static getClientes(estado?: Estado): Cliente[] {
    return construir(Cliente, t(estado).clientes);
  }

  static getCliente(idCliente: number, estado?: Estado): Cliente | undefined {
    return buscar(Cliente, t(estado).clientes, 'idCliente', idCliente);
  }

  /** The clients of a group; group 0, every client. */
  static getClientesGrupo(idGrupo: number, estado?: Estado): Cliente[] {
    const clientes = this.getClientes(estado);
    return idGrupo ? clientes.filter((c) => c.idGrupo === idGrupo) : clientes;
  }

  static getClientesVisibles(estado?: Estado): Cliente[] {
    const { clientes, clientesVisibles } = t(estado);
    return filtrarPorIds(Cliente, clientes, 'idCliente', clientesVisibles);
  }

  static getClientesAsignados(estado?: Estado): Cliente[] {
    const { clientes, clientesAsignados } = t(estado);
    return filtrarPorIds(Cliente, clientes, 'idCliente', clientesAsignados);
  }

  /** The session user's from the store; another person's from the server. */
  static async getClientesAsignadosDe(idPersonal?: number, owner?: PropietarioRest): Promise<Cliente[]> {
    if (this.esUsuarioSesion(idPersonal)) return this.getClientesAsignados();
    const datos = await ServicioTiempos.getClientesAsignadosDe(idPersonal!, owner);
    return (datos ?? []).map((c) => new Cliente(c));
  }

  // Cost centres

  static getCentrosCoste(estado?: Estado): CentroCoste[] {
    return construir(CentroCoste, t(estado).centrosCoste);
  }

  static getCentrosCosteVisibles(estado?: Estado): CentroCoste[] {
    const { centrosCoste, centrosCosteVisibles } = t(estado);
    return filtrarPorIds(CentroCoste, centrosCoste, 'idCentroCoste', centrosCosteVisibles);
  }

  static getCentrosCosteAsignados(estado?: Estado): CentroCoste[] {
    const { centrosCoste, centrosCosteAsignados } = t(estado);
    return filtrarPorIds(CentroCoste, centrosCoste, 'idCentroCoste', centrosCosteAsignados);
  }

  /** The cached cost centre; a missing one read from the current store is also loaded for later. */
  static getCentroCoste(idCentroCoste: number, estado?: Estado): CentroCoste | undefined {
    const centro = buscar(CentroCoste, t(estado).centrosCoste, 'idCentroCoste', idCentroCoste);
    if (!centro && !estado && idCentroCoste > 0) void this.asegurarCentrosCoste([idCentroCoste]);
    return centro;
  }

  /** The session user's from the store; another person's from the server. */
  static async getCentrosCosteAsignadosDe(
    idPersonal?: number,
    owner?: PropietarioRest,
  ): Promise<CentroCoste[]> {
    if (this.esUsuarioSesion(idPersonal)) return this.getCentrosCosteAsignados();
    const datos = await ServicioTiempos.getCentrosCosteAsignadosDe(idPersonal!, owner);
    return (datos ?? []).map((c) => new CentroCoste(c));
  }

  /**
   * Loads the cost centres of the ids that are neither cached nor on their way, in one request, and waits
   * for every id given (those already on their way included). A failure is logged and leaves the cache.
   */
  static async asegurarCentrosCoste(ids: readonly number[]): Promise<void> {
    const cacheados = porId(t().centrosCoste, 'idCentroCoste');
    const faltan = [...new Set(ids)].filter((id) => id > 0 && !cacheados.has(id));
    if (!faltan.length) return;
    const nuevos = faltan.filter((id) => !this.ccEnCarga.has(id));
    if (nuevos.length) {
      const carga = ServicioTiempos.getCentrosCostePorIds(nuevos, undefined, true)
        .then((centros) => {
          store.dispatch(acciones.addCentrosCoste(centros ?? []));
        })
        .catch((error: unknown) => logger.error('Error al cargar centros de coste al vuelo', error))
        .finally(() => {
          for (const id of nuevos) if (this.ccEnCarga.get(id) === carga) this.ccEnCarga.delete(id);
        });
      for (const id of nuevos) this.ccEnCarga.set(id, carga);
    }
    await Promise.all(new Set(faltan.map((id) => this.ccEnCarga.get(id))));
  }

  /**
   * Adds the closed cost centres to the cache, once: later reloads of the lists keep asking for them. A
   * failure is logged and forgotten, so that a later call tries again.
   */
  static cargarCentrosCosteCerrados(): Promise<void> {
    if (this.incluirCerradosCache) return Promise.resolve();
    this.cargaCerrados ??= (async () => {
      const S = ServicioTiempos;
      try {
        const [centros, visibles, asignados] = await Promise.all([
          S.getCentrosCoste(true, undefined, true),
          S.getCentrosCosteVisibles(true, undefined, true),
          S.getCentrosCosteAsignados(true, undefined, true),
        ]);
        this.incluirCerradosCache = true;
        store.dispatch(acciones.addCentrosCoste(centros ?? []));
        store.dispatch(acciones.setCentrosCosteVisibles(visibles));
        store.dispatch(acciones.setCentrosCosteAsignados(asignados));
      } catch (error) {
        logger.error('Error al cargar los centros de coste cerrados', error);
        this.cargaCerrados = undefined;
      }
    })();
    return this.cargaCerrados;
  }

  /** Stores a new cost centre, caches it and makes it visible. */
  static async nuevoCentroCoste(
    centro: CentroCoste,
    owner?: PropietarioRest,
  ): Promise<CentroCoste | undefined> {
    const datos = await ServicioTiempos.newCentroCoste(centro, owner);
    if (!datos) return undefined;
    const nuevo = new CentroCoste(datos);
    store.dispatch(acciones.addCentroCoste(nuevo.obj()));
    const visibles = t().centrosCosteVisibles;
    if (!visibles.includes(nuevo.idCentroCoste))
      store.dispatch(acciones.setCentrosCosteVisibles([...visibles, nuevo.idCentroCoste]));
    return nuevo;
  }

  /** Deletes a cost centre; once the server agrees, it leaves the cache and the id lists. */
  static async eliminarCentroCoste(
    idCentroCoste: number,
    owner?: PropietarioRest,
  ): Promise<boolean | undefined> {
    const borrado = await ServicioTiempos.delCentroCoste(idCentroCoste, owner);
    if (borrado === true) {
      const { centrosCosteVisibles, centrosCosteAsignados } = t();
      store.dispatch(acciones.removeCentroCoste(idCentroCoste));
      store.dispatch(
        acciones.setCentrosCosteVisibles(centrosCosteVisibles.filter((id) => id !== idCentroCoste)),
      );
      store.dispatch(
        acciones.setCentrosCosteAsignados(centrosCosteAsignados.filter((id) => id !== idCentroCoste)),
      );
    }
    return borrado;
  }

  /** A new, open cost centre like the given one, under another name. */
  static getCopiaCentroCoste(centro: CentroCoste, nombre: string): CentroCoste {
    const copia = new CentroCoste(centro.obj() as Datos<CentroCoste>);
    Object.assign(copia, {
      idCentroCoste: 0,
      nombre,
      fechaAlta: '',
      fechaCierre: '',
      cerrado: false,
      bloqueado: false,
    });
    return copia;
  }

  /**
   * Gives a duplicated cost centre the team and the newest budget (with its lines) of the original. The
   * copied budget is a new one: it has sent no warning and is not locked. Failures are silent: the copy
   * itself is already stored.
   */
  static async copiarEquipoYPresupuesto(
    idOrigen: number,
    idDestino: number,
    preguntarNotificar: () => Promise<boolean>,
  ): Promise<void> {
    if (idOrigen <= 0 || idDestino <= 0) return;
    const S = ServicioTiempos;
    const idUsuario = leer().sesion.usuario?.idPersonal;
    try {
      const equipo = (await S.getEquipo(idOrigen, true, undefined, true)) ?? [];
      if (equipo.length) {
        const notificar = equipo.some((m) => m.idPersonal !== idUsuario) ? await preguntarNotificar() : false;
        const copia = equipo.map((m) => ({ ...m, idCentroCoste: idDestino }));
        await S.setEquipo(idDestino, copia, notificar, undefined, true);
      }
    } catch {
      // the team stays to be set by hand
    }
    try {
      const presupuestos = ((await S.getPresupuestos(idOrigen, null, null, undefined, true)) ?? []).map(
        (p) => new Presupuesto(p),
      );
      if (!presupuestos.length) return;
      presupuestos.sort((a, b) => b.fechaInicio.localeCompare(a.fechaInicio));
      const origen = presupuestos[0]!;
      const copia = new Presupuesto(origen.obj() as Datos<Presupuesto>);
      Object.assign(copia, {
        idPresupuesto: 0,
        idCentroCoste: idDestino,
        avisoEnviado: false,
        bloqueado: false,
      });
      const nuevo = await S.nuevoPresupuesto(copia, undefined, true);
      const idNuevo = Number(nuevo?.idPresupuesto ?? 0);
      if (idNuevo <= 0) return;
      const detalles = (await S.getDetallesPresupuesto(origen.idPresupuesto, undefined, true)) ?? [];
      if (!detalles.length) return;
      const copias = detalles.map((d) => {
        const linea = new DetallePresupuesto(d);
        Object.assign(linea, { idDetalle: 0, idPresupuesto: idNuevo });
        return linea;
      });
      await S.setDetallesPresupuestoFinales(copias, undefined, true);
    } catch {
      // the budget stays to be made by hand
    }
  }

  /** The name, and the client's in brackets when clients are shown and it is known. */
  static getNombreCentroCosteConCliente(centro: CentroCoste, estado?: Estado): string {
    if (!this.getMostrarCliente(estado) || centro.idCliente <= 0) return centro.nombre;
    const cliente = porId(t(estado).clientes, 'idCliente').get(centro.idCliente);
    return cliente ? `${centro.nombre} (${String(cliente.nombre ?? '')})` : centro.nombre;
  }

  // Activities and tags

  static getActividades(estado?: Estado): Actividad[] {
    return construir(Actividad, t(estado).actividades);
  }

  static getActividad(idActividad: number, estado?: Estado): Actividad | undefined {
    return buscar(Actividad, t(estado).actividades, 'idActividad', idActividad);
  }

  static getEtiqueta(idEtiqueta: number, estado?: Estado): Etiqueta | undefined {
    return buscar(Etiqueta, t(estado).etiquetas, 'idEtiqueta', idEtiqueta);
  }

  /** The enabled tags; for a cost centre with a known tag group, only the group's. */
  static getEtiquetas(centro?: CentroCoste | null, estado?: Estado): Etiqueta[] {
    const grupo =
      centro && centro.idGrupoEtiqueta > 0
        ? this.getGrupoEtiqueta(centro.idGrupoEtiqueta, estado)
        : undefined;
    const delGrupo = grupo ? new Set(grupo.idEtiquetas) : undefined;
    return construir(Etiqueta, t(estado).etiquetas).filter(
      (e) => !e.deshabilitada && (!delGrupo || delGrupo.has(e.idEtiqueta)),
    );
  }

  static getGruposActividad(estado?: Estado): GrupoActividad[] {
    return construir(GrupoActividad, t(estado).gruposActividad);
  }

  static getGrupoActividad(id: number, estado?: Estado): GrupoActividad | undefined {
    return buscar(GrupoActividad, t(estado).gruposActividad, 'idGrupoActividad', id);
  }

  static getGruposEtiqueta(estado?: Estado): GrupoEtiqueta[] {
    return construir(GrupoEtiqueta, t(estado).gruposEtiqueta);
  }

  static getGrupoEtiqueta(id: number, estado?: Estado): GrupoEtiqueta | undefined {
    return buscar(GrupoEtiqueta, t(estado).gruposEtiqueta, 'idGrupoEtiqueta', id);
  }

  static getIdActividadesDepartamento(idDepartamento: number, estado?: Estado): number[] {
    return [...(t(estado).actividadesDepartamento[idDepartamento] ?? [])];
  }

  /** With no id or the session user's, the session user. */
  static esUsuarioSesion(idPersonal?: number, estado?: Estado): boolean {
    return idPersonal === undefined || idPersonal === leer(estado).sesion.usuario?.idPersonal;
  }

  /** The person's department; 0 when unknown. */
  static getIdDepartamentoDe(idPersonal?: number, estado?: Estado): number {
    const e = leer(estado);
    const persona = this.esUsuarioSesion(idPersonal, e)
      ? e.sesion.usuario
      : e.core.personal.find((p) => p.idPersonal === idPersonal);
    return Number(persona?.idDepartamento ?? 0);
  }

  /**
   * The activities offered for an entry of the person on the cost centre: the cost centre's group (only
   * those of the person's department too, when the group says so), or by the user's preference every
   * activity or the common ones and those of the person's and/or the cost centre's department.
   */
  static getActividadesPropuestas(centro: CentroCoste, idPersonal?: number, estado?: Estado): Actividad[] {
    const e = leer(estado);
    const actividades = this.getActividades(e);
    const habilitadas = (ids: Set<number>) =>
      actividades.filter((a) => a.habilitada && ids.has(a.idActividad));
    const idDepartamento = this.getIdDepartamentoDe(idPersonal, e);
    const grupo =
      centro.idGrupoActividad > 0 ? this.getGrupoActividad(centro.idGrupoActividad, e) : undefined;
    if (grupo) {
      let ids = grupo.idActividades;
      if (grupo.porDepartamento) {
        const delDepartamento = new Set(this.getIdActividadesDepartamento(idDepartamento, e));
        ids = ids.filter((id) => delDepartamento.has(id));
      }
      // in the group's order
      const porIdActividad = new Map(actividades.map((a) => [a.idActividad, a]));
      return ids.flatMap((id) => {
        const actividad = porIdActividad.get(id);
        return actividad?.habilitada ? [actividad] : [];
      });
    }
    const propuesta = e.preferencias.tiempos.actividad.propuesta;
    if (propuesta === ActividadPropuesta.TODAS) return actividades.filter((a) => a.habilitada);
    const ids = new Set(
      actividades
        .filter((a) => a.tipo === CategoriaActividad.COMUN || a.tipo === CategoriaActividad.INACTIVIDAD)
        .map((a) => a.idActividad),
    );
    const ambos = propuesta === ActividadPropuesta.A_DEPARTAMENTO_DE_USUARIO_Y_DE_CENTRO_DE_COSTE;
    if (ambos || propuesta === ActividadPropuesta.A_DEPARTAMENTO_DE_USUARIO)
      for (const id of this.getIdActividadesDepartamento(idDepartamento, e)) ids.add(id);
    if (ambos || propuesta === ActividadPropuesta.A_DEPARTAMENTO_DE_CENTRO_DE_COSTE)
      for (const id of this.getIdActividadesDepartamento(centro.idDepartamento, e)) ids.add(id);
    return habilitadas(ids);
  }

  // The company's nouns

  private static nombre(campo: keyof ConfiguracionTiempos, clave: string): string {
    const propio = t().configuracionTiempos?.[campo];
    return typeof propio === 'string' && propio ? propio : translate(clave);
  }

  static get NombreCentroCoste(): string {
    return this.nombre('nombreCentroCoste', 'CENTRO_DE_COSTE');
  }

  static get NombreCentrosCoste(): string {
    return this.nombre('nombreCentrosCoste', 'CENTROS_DE_COSTE');
  }

  static get NombreActividad(): string {
    return this.nombre('nombreActividad', 'ACTIVIDAD');
  }

  static get NombreActividades(): string {
    return this.nombre('nombreActividades', 'ACTIVIDADES');
  }

  static get NombreCliente(): string {
    return this.nombre('nombreCliente', 'CLIENTE');
  }

  static get NombreClientes(): string {
    return this.nombre('nombreClientes', 'CLIENTES');
  }

  static get NombreEtiqueta(): string {
    return this.nombre('nombreEtiqueta', 'ETIQUETA');
  }

  static get NombreEtiquetas(): string {
    return this.nombre('nombreEtiquetas', 'ETIQUETAS');
  }

  /**
   * An example of an automatic code for the template: sample department and work-type codes, the
   * fiscal year that starts on day `dia` of month `mes` (a calendar year when it starts on 1 January,
   * none when either is 0) and the counter.
   */
  static formatearCodigoCentroCoste(
    formato: string | null | undefined,
    dia: number,
    mes: number,
    contador: number,
  ): string {
    const hoy = KeloDate.today();
    const anio = hoy.getFullYear();
    let periodo = '';
    if (dia && mes) {
      if (dia === 1 && mes === 1) periodo = dosCifras(anio);
      else {
        const antesDelInicio =
          hoy.getMonth() + 1 < mes || (hoy.getMonth() + 1 === mes && hoy.getDate() < dia);
        const desde = antesDelInicio ? anio - 1 : anio;
        periodo = `${dosCifras(desde)}_${dosCifras(desde + 1)}`;
      }
    }
    return (formato ?? '')
      .replace('{DD}', '01')
      .replace('{TT}', '01')
      .replace('{YY}', () => periodo)
      .replace('{0000}', () => String(contador).padStart(4, '0'))
      .replace('{000000}', () => String(contador).padStart(6, '0'));
  }
}
