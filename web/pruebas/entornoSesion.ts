import { configureStore, createSlice, type Middleware, type PayloadAction } from '@reduxjs/toolkit';
import type { FetchNativo } from '../boot/http/DesktopHttp';
import type { PlatformRememberMeStore, RememberMeData } from '../boot/Platform';
import type { DatosPersona } from '../server/registros/StoreCompartido';
import type { EnlacesSesion, RespuestaLogin } from '../server/sesion/EnlacesSesion';

/** The remembered login in memory, with every record saved. */
export class RecordarmeEnMemoria implements PlatformRememberMeStore {
  guardados: RememberMeData[] = [];
  constructor(public datos: RememberMeData | null = null) {}

  async getVaultPassword() {
    return 'clave-de-prueba';
  }
  async initVault() {}
  async saveRMData(datos: RememberMeData) {
    this.datos = { ...datos };
    this.guardados.push({ ...datos });
  }
  async getRMData() {
    return this.datos ? { ...this.datos } : null;
  }
  async clearRMData() {
    this.datos = null;
  }
  async clearAllRememberMeState() {
    this.datos = null;
  }
  async resetRememberMeStorage() {
    this.datos = null;
  }
}

interface EstadoSesionPrueba {
  locale: string;
  conexion: string;
  usuario: DatosPersona | null;
}

/** A small store of the slices the session reads, with one notice counter to show pushed changes. */
export function crearStorePrueba(usuario: DatosPersona | null) {
  const sesion = createSlice({
    name: 'sesion',
    initialState: { locale: 'es_ES', conexion: 'DESCONECTADO', usuario } as EstadoSesionPrueba,
    reducers: {
      setUsuario: (estado, accion: PayloadAction<DatosPersona | null>) => {
        estado.usuario = accion.payload;
      },
      setEstadoConexion: (estado, accion: PayloadAction<string>) => {
        estado.conexion = accion.payload;
      },
    },
  });
  const tiempos = createSlice({
    name: 'tiempos',
    initialState: { versionPartesTiempo: 0, etiquetas: [] as unknown[] },
    reducers: {
      refreshPartesTiempo: (estado) => {
        estado.versionPartesTiempo++;
      },
      addEtiqueta: (estado, accion: PayloadAction<unknown>) => {
        estado.etiquetas.push(accion.payload);
      },
    },
  });
  const despachadas: string[] = [];
  const anotar: Middleware = () => (siguiente) => (accion) => {
    const { type, payload } = accion as { type: string; payload?: unknown };
    despachadas.push(`${type}:${JSON.stringify(payload)}`);
    return siguiente(accion);
  };
  const store = configureStore({
    reducer: { sesion: sesion.reducer, tiempos: tiempos.reducer },
    middleware: (porDefecto) => porDefecto().concat(anotar),
  });
  return Object.assign(store, { despachadas });
}

export type StorePrueba = ReturnType<typeof crearStorePrueba>;

export const USUARIO_PRUEBA: DatosPersona = { idPersonal: 1, email: 'admin@demo.test', rol: 'SADMIN' };

/**
 * Builds the session logic over a fresh module graph (call `vi.resetModules` first): the platform over the
 * given native fetch, the recording message box, the Spanish texts, a store with the user, a remembered
 * login in memory, and the surrounding parts' operations recorded in `registro`.
 */
export async function cargarEntornoSesion<F extends FetchNativo>(
  red: F,
  { usuario = USUARIO_PRUEBA as DatosPersona | null, recordarme = new RecordarmeEnMemoria() } = {},
) {
  const { instalarFetch } = await import('./FetchGrabado');
  const { CajaMensajesGrabada } = await import('./CajaMensajesGrabada');
  const { cargarTextosEs } = await import('./textos');
  const { storeRegistry } = await import('../server/registros/registros');
  const { getPlatform } = await import('../boot/plataforma');
  await instalarFetch(red);
  cargarTextosEs();
  const store = crearStorePrueba(usuario);
  storeRegistry.register(store);
  getPlatform().rememberMeStore = recordarme;

  const { LogicaSesion } = await import('../server/sesion/LogicaSesion');
  const { ConexionWebSocket } = await import('../server/sesion/ConexionWebSocket');
  const { registrarEnlacesSesion } = await import('../server/sesion/EnlacesSesion');
  const { ResponseInterceptor } = await import('../server/rest/ResponseInterceptor');
  const { ServicioCore } = await import('../server/core/ServicioCore');
  const { registrarModulosServidor } = await import('./modulosServidor');
  registrarModulosServidor();
  storeRegistry.register(store);
  // After the modules: the REST layer's own module registers the real desktop box.
  const caja = CajaMensajesGrabada.instalar();

  const registro: string[] = [];
  const anotar =
    (nombre: string) =>
    (...args: unknown[]) => {
      registro.push(
        [nombre, ...args.map((arg) => (typeof arg === 'string' ? arg : JSON.stringify(arg)))].join(':'),
      );
      return Promise.resolve(undefined);
    };
  const enlaces: Partial<EnlacesSesion> = {
    inicializarAplicacion: anotar('inicializarAplicacion'),
    mostrarEspera: anotar('mostrarEspera'),
    restaurarSesion: async (yqid: string, rmt: string, locale: string): Promise<RespuestaLogin> => {
      registro.push(`restaurarSesion:${locale}`);
      return { uri: 'https://app.quorvia.example', yqid, rmt: `${rmt}+` };
    },
    actualizarEstadoFichaje: anotar('actualizarEstadoFichaje'),
    iniciarSalidaCierreSesion: () => void registro.push('iniciarSalidaCierreSesion'),
    actualizarSalidaCierreSesion: anotar('actualizarSalidaCierreSesion'),
    sincronizarStore: anotar('sincronizarStore'),
    aplicarAccionSincronizacion: (accion, idAccion) => {
      registro.push(`aplicarAccionSincronizacion:${accion.type}:${idAccion}`);
      store.dispatch({ ...accion });
    },
    aplicarAviso: (tipo) => {
      registro.push(`aplicarAviso:${tipo}`);
      store.dispatch({ type: tipo });
    },
    aplicarAvisosTrasReconectar: anotar('aplicarAvisosTrasReconectar'),
    removeCache: anotar('removeCache'),
    cerrarVentanasPanel: anotar('cerrarVentanasPanel'),
    recargarPagina: anotar('recargarPagina'),
  };
  registrarEnlacesSesion(enlaces);

  return {
    LogicaSesion,
    ConexionWebSocket,
    ResponseInterceptor,
    ServicioCore,
    registrarEnlacesSesion,
    caja,
    store,
    recordarme,
    registro,
  };
}

export type EntornoSesion = Awaited<ReturnType<typeof cargarEntornoSesion>>;
