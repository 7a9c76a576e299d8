import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { textoError } from '../../server/login/textoError';
import { AccesoFichaje } from '../AccesoFichaje';
import { Ficha } from '../entidades/Ficha';
import { TipoPruebaPresencia } from '../entidades/TipoPruebaPresencia';
import { ServicioFichaje } from '../ServicioFichaje';
import { Geolocalizacion, type Posicion } from './Geolocalizacion';

const logger = new KeloLogger('logic.fichaje.AfinadoGpsFichaje');

/** Where the refinement of a mark stands: still refining, and the mark as the server last stored it. */
export interface EstadoAfinado {
  idFicha: number;
  afinando: boolean;
  ficha?: Ficha;
}

type Oyente = (estado: EstadoAfinado) => void;

/**
 * Improves the position of a mark just made: for a while it watches the device's position and sends each
 * better fix, one request at a time, until the server recognises the mark at a known location by GPS or a
 * fix is accurate enough. One mark at a time.
 */
export class AfinadoGpsFichaje {
  static readonly DURACION_MS = 30_000;
  static readonly PRECISION_OBJETIVO = 10;

  private static ultimo: EstadoAfinado | undefined;
  private static readonly oyentes = new Set<Oyente>();
  private static detener: (() => void) | undefined;

  static escuchar(oyente: Oyente): () => void {
    AfinadoGpsFichaje.oyentes.add(oyente);
    return () => AfinadoGpsFichaje.oyentes.delete(oyente);
  }

  static getEstado(idFicha: number): EstadoAfinado | undefined {
    return AfinadoGpsFichaje.ultimo?.idFicha === idFicha ? AfinadoGpsFichaje.ultimo : undefined;
  }

  private static avisar(estado: EstadoAfinado): void {
    AfinadoGpsFichaje.ultimo = estado;
    for (const oyente of [...AfinadoGpsFichaje.oyentes]) oyente(estado);
  }

  /** Stops any refinement in progress, then refines this mark when the user's group records positions. */
  static afinar(idFicha: number, alTerminar?: () => void): void {
    AfinadoGpsFichaje.detener?.();
    AfinadoGpsFichaje.detener = undefined;
    if (!(idFicha > 0) || !AccesoFichaje.grupo()?.registrarGeolocalizacion) return;
    AfinadoGpsFichaje.avisar({ idFicha, afinando: true });
    void AfinadoGpsFichaje.empezar(idFicha, alTerminar);
  }

  private static async empezar(idFicha: number, alTerminar?: () => void): Promise<void> {
    let terminado = false;
    // Until a first start has set it, a stop asked meanwhile only marks the run as ended.
    AfinadoGpsFichaje.detener = () => (terminado = true);
    const propio = AfinadoGpsFichaje.detener;
    if (await Geolocalizacion.permisoDenegado()) {
      if (terminado) return;
      logger.info('Afinado GPS del fichaje omitido: permiso de geolocalización denegado');
      AfinadoGpsFichaje.detener = undefined;
      AfinadoGpsFichaje.avisar({ idFicha, afinando: false });
      return;
    }
    if (terminado || AfinadoGpsFichaje.detener !== propio) return;

    let aceptada = false;
    let mejorAceptada = Infinity;
    let candidata: Posicion | undefined;
    let enviando = false;
    let ficha: Ficha | undefined;
    let pararVigilancia: () => void = () => undefined;

    const terminar = () => {
      if (terminado) return;
      terminado = true;
      pararVigilancia();
      clearTimeout(temporizador);
      if (AfinadoGpsFichaje.detener === detener) AfinadoGpsFichaje.detener = undefined;
      AfinadoGpsFichaje.avisar({ idFicha, afinando: false, ficha });
      if (aceptada) alTerminar?.();
    };
    // Stopped by a new refinement: it is over without telling or calling back.
    const detener = () => {
      terminado = true;
      pararVigilancia();
      clearTimeout(temporizador);
    };
    AfinadoGpsFichaje.detener = detener;

    const enviar = async (): Promise<void> => {
      if (enviando || terminado || !candidata) return;
      enviando = true;
      const posicion = candidata;
      candidata = undefined;
      try {
        const { latitud, longitud, precision } = posicion;
        const respuesta = await ServicioFichaje.setGeolocalizacionFicha(
          new Ficha({ idFicha, latitud, longitud, precision }),
          undefined,
          true,
        );
        if (terminado) return;
        aceptada = true;
        mejorAceptada = precision;
        ficha = respuesta ? new Ficha(respuesta) : ficha;
        AfinadoGpsFichaje.avisar({ idFicha, afinando: true, ficha });
        const reconocida = ficha?.metodoDeteccion === TipoPruebaPresencia.GPS && ficha.idUbicacion > 0;
        if (reconocida || precision <= AfinadoGpsFichaje.PRECISION_OBJETIVO) return terminar();
      } catch (error) {
        logger.info(`Afinado GPS del fichaje detenido. ${textoError(error)}`);
        return terminar();
      } finally {
        enviando = false;
      }
      await enviar();
    };

    const temporizador = setTimeout(terminar, AfinadoGpsFichaje.DURACION_MS);
    pararVigilancia = Geolocalizacion.vigilarPosicion(
      (posicion) => {
        if (terminado || !(posicion.precision < mejorAceptada)) return;
        if (!candidata || posicion.precision < candidata.precision) candidata = posicion;
        void enviar();
      },
      (fallo) => {
        logger.info(`Afinado GPS del fichaje detenido. ${fallo.mensaje}`);
        terminar();
      },
    );
    if (terminado) pararVigilancia();
  }
}
