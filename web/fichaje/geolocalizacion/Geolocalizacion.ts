import { ResultadoRest } from '../../server/rest/ResultadoRest';

/** A position read from the device. */
export interface Posicion {
  latitud: number;
  longitud: number;
  /** Metres. */
  precision: number;
  altitud: number | null;
  precisionAltitud: number | null;
  rumbo: number | null;
  velocidad: number | null;
  timestamp: number;
}

/** The options of a single reading. */
export interface ConfiguracionGps {
  timeoutMs: number;
  enableHighAccuracy: boolean;
  maximumAgeMs: number;
  /** A fix this accurate (metres) or better ends the reading at once. */
  precisionObjetivo: number;
}

export const configuracionGpsPorDefecto: Readonly<ConfiguracionGps> = {
  timeoutMs: 5000,
  enableHighAccuracy: false,
  maximumAgeMs: 0,
  precisionObjetivo: 10,
};

const SIN_GEOLOCALIZACION = 208;
const FALLO_GEOLOCALIZACION = 200;
const SIN_POSICION_VALIDA = 'No se pudo obtener una posición GPS válida dentro del tiempo máximo';

const error = (codigo: number, mensaje: string) => new ResultadoRest().set(codigo, mensaje);

/**
 * A fix the program can use: coordinates on the globe and an accuracy above 0. Some location services
 * report NaN or a zero accuracy when they have nothing; such fixes are not positions.
 */
function fixValido(fix: GeolocationPosition): boolean {
  const { latitude, longitude, accuracy } = fix.coords;
  return Math.abs(latitude) <= 90 && Math.abs(longitude) <= 180 && Number.isFinite(accuracy) && accuracy > 0;
}

/** The device's position through the web view's geolocation interface: once, or continuously. */
export class Geolocalizacion {
  /** The interface read; the web view's unless a test gives another. */
  static fuente: () => Geolocation | undefined = () => globalThis.navigator?.geolocation;

  static convertirPosicion(fix: GeolocationPosition): Posicion {
    const c = fix.coords;
    return {
      latitud: c.latitude,
      longitud: c.longitude,
      precision: c.accuracy,
      altitud: c.altitude,
      precisionAltitud: c.altitudeAccuracy,
      rumbo: c.heading,
      velocidad: c.speed,
      timestamp: fix.timestamp,
    };
  }

  static getMensajeError(fallo: Pick<GeolocationPositionError, 'code'>): string {
    switch (fallo.code) {
      case 1:
        return 'El usuario ha denegado el permiso de geolocalización';
      case 2:
        return 'La posición no está disponible';
      case 3:
        return 'Se ha superado el tiempo máximo de espera para obtener el GPS';
      default:
        return 'Error desconocido al obtener la geolocalización';
    }
  }

  private static errorDe(fallo: Pick<GeolocationPositionError, 'code'>): ResultadoRest {
    return error(FALLO_GEOLOCALIZACION, Geolocalizacion.getMensajeError(fallo));
  }

  private static sinGeolocalizacion(): ResultadoRest {
    return error(SIN_GEOLOCALIZACION, 'El navegador no soporta geolocalización');
  }

  /**
   * Watches the position and keeps the most accurate fix: one at the target accuracy ends at once; when
   * the time is up, the best seen, or the no-fix error. A watch error ends it with its own error.
   */
  static obtenerCoordenadasGps(opciones: ConfiguracionGps = configuracionGpsPorDefecto): Promise<Posicion> {
    const geo = Geolocalizacion.fuente();
    if (!geo) return Promise.reject(Geolocalizacion.sinGeolocalizacion());
    return new Promise((resolve, reject) => {
      let mejor: GeolocationPosition | undefined;
      // The watch may answer before `watchPosition` returns its id: the id is kept once known.
      const vigilancia: { id?: number; terminada: boolean } = { terminada: false };
      const terminar = (accion: () => void) => {
        if (vigilancia.terminada) return;
        vigilancia.terminada = true;
        if (vigilancia.id !== undefined) geo.clearWatch(vigilancia.id);
        clearTimeout(temporizador);
        accion();
      };
      const temporizador = setTimeout(
        () =>
          terminar(() =>
            mejor
              ? resolve(Geolocalizacion.convertirPosicion(mejor))
              : reject(error(FALLO_GEOLOCALIZACION, SIN_POSICION_VALIDA)),
          ),
        opciones.timeoutMs,
      );
      vigilancia.id = geo.watchPosition(
        (fix) => {
          if (vigilancia.terminada || !fixValido(fix)) return;
          if (!mejor || fix.coords.accuracy < mejor.coords.accuracy) mejor = fix;
          const elegida = mejor;
          if (elegida.coords.accuracy <= opciones.precisionObjetivo)
            terminar(() => resolve(Geolocalizacion.convertirPosicion(elegida)));
        },
        (fallo) => terminar(() => reject(Geolocalizacion.errorDe(fallo))),
        { enableHighAccuracy: opciones.enableHighAccuracy, maximumAge: opciones.maximumAgeMs },
      );
      if (vigilancia.terminada) geo.clearWatch(vigilancia.id);
    });
  }

  /** The geolocation permission is denied; false when the question cannot be asked. */
  static async permisoDenegado(): Promise<boolean> {
    try {
      const estado = await globalThis.navigator?.permissions?.query({ name: 'geolocation' });
      return estado?.state === 'denied';
    } catch {
      return false;
    }
  }

  /** A continuous high-accuracy watch; the answer stops it. Unusable fixes are left out. */
  static vigilarPosicion(
    alPosicionar: (posicion: Posicion) => void,
    alFallar: (fallo: ResultadoRest) => void,
  ): () => void {
    const geo = Geolocalizacion.fuente();
    if (!geo) {
      alFallar(Geolocalizacion.sinGeolocalizacion());
      return () => undefined;
    }
    const id = geo.watchPosition(
      (fix) => {
        if (fixValido(fix)) alPosicionar(Geolocalizacion.convertirPosicion(fix));
      },
      (fallo) => alFallar(Geolocalizacion.errorDe(fallo)),
      { enableHighAccuracy: true, maximumAge: 0 },
    );
    return () => geo.clearWatch(id);
  }
}
