import { despliegue } from '../../boot/despliegue';
import { Entorno, InfoServidor } from '../../boot/InfoServidor';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import type { UbicacionDetallada } from '../entidades/UbicacionDetallada';
import { imagenChincheta } from './imagenChincheta';

const logger = new KeloLogger('logic.fichaje.MapasGoogle');

/** A position on a map, in degrees. */
export interface PosicionMapa {
  lat: number;
  lng: number;
}

const SIN_OBJETO = 'Google Maps no está disponible tras la carga del script.';
const SIN_SCRIPT = 'Error al cargar el script de Google Maps';
/** The provider's libraries may take a moment to define themselves after their script has run. */
const ESPERA_TRAS_CARGA_MS = 200;
const MARGEN_AJUSTE_PX = 64;

const dentro = (valor: number, minimo: number, maximo: number) => Math.min(Math.max(valor, minimo), maximo);

/**
 * Against the local development service, its maps stand-in; otherwise the provider the deployment names.
 * The same holds for the web pages opened in the browser.
 */
function origen(desplegado: string): string {
  return InfoServidor.getEntorno() === Entorno.DESARROLLO ? InfoServidor.getUrlBase() : desplegado;
}

/**
 * The maps of the clock-in screens over the provider's maps API for web pages: the script loaded once,
 * maps, pins, location circles, driving routes and geocoded addresses. One instance per page.
 */
export class MapasGoogle {
  private static instancia: MapasGoogle | undefined;
  /** The script has been loaded. */
  cargada = false;
  private carga: Promise<void> | undefined;

  static get(): MapasGoogle {
    return (MapasGoogle.instancia ??= new MapasGoogle());
  }

  /** 20 for no radius; else the natural logarithm of 591,657,550 over the radius (metres), within 1 and 20. */
  static getZoom(radio: number): number {
    if (!(radio > 0)) return 20;
    return dentro(Math.log(591_657_550 / radio), 1, 20);
  }

  /** The sum of the legs of the first route, in km; 0 without a route. */
  static getDistanciaKmRuta(resultado: google.maps.DirectionsResult | null | undefined): number {
    const tramos = resultado?.routes?.[0]?.legs ?? [];
    return tramos.reduce((total, tramo) => total + (tramo.distance?.value ?? 0), 0) / 1000;
  }

  /** The provider's web page searching for that position. */
  static generarUrlWebGoogleMaps(latitud: number, longitud: number): string {
    const consulta = `${latitud.toFixed(8)},${longitud.toFixed(8)}`;
    return `${origen(despliegue.urlWebMapas)}/maps/search/?api=1&query=${consulta}`;
  }

  /** The provider's web page of the route between two addresses (the addresses only when both are given). */
  static generarUrlWebRuta(desde: string, hasta: string): string {
    const tramo = desde && hasta ? `${encodeURIComponent(desde)}/${encodeURIComponent(hasta)}` : '';
    return `${origen(despliegue.urlWebMapas)}/maps/dir/${tramo}?force=lite`;
  }

  /**
   * Adds the maps script to the page once. A failed load is forgotten, so that the next map tries again
   * rather than every map of the page failing for good.
   */
  cargarLibreria(): Promise<void> {
    if (this.carga) return this.carga;
    const script = document.createElement('script');
    const parametros = new URLSearchParams({
      key: despliegue.claveMapas,
      loading: 'async',
      libraries: 'marker',
    });
    script.src = `${origen(despliegue.urlMapas)}/maps/api/js?${parametros}`;
    script.async = true;
    script.defer = true;
    const carga = new Promise<void>((resolve, reject) => {
      script.addEventListener('load', () => {
        this.cargada = true;
        setTimeout(() => {
          const mapas = globalThis.google?.maps;
          if (!mapas) return reject(new Error(SIN_OBJETO));
          // The asynchronous loading defines the libraries on request.
          Promise.all([mapas.importLibrary?.('maps'), mapas.importLibrary?.('marker')]).then(
            () => resolve(),
            () => reject(new Error(SIN_OBJETO)),
          );
        }, ESPERA_TRAS_CARGA_MS);
      });
      script.addEventListener('error', () => reject(new Error(SIN_SCRIPT)));
    });
    this.carga = carga;
    carga.catch(() => {
      if (this.carga === carga) this.carga = undefined;
      this.cargada = false;
      script.remove();
    });
    document.head.append(script);
    return carga;
  }

  /** A map in the element with the options; the deployment's map style applies, not a style list. */
  async generarMapa(elemento: HTMLElement, opciones: google.maps.MapOptions = {}): Promise<google.maps.Map> {
    await this.cargarLibreria();
    const sinEstilos = { ...opciones };
    delete sinEstilos.styles;
    return new google.maps.Map(elemento, {
      ...sinEstilos,
      streetViewControl: false,
      mapId: despliegue.idMapa,
    });
  }

  async generarMapaConChincheta(
    elemento: HTMLElement,
    posicion: PosicionMapa,
    titulo: string,
  ): Promise<{ mapa: google.maps.Map; chincheta: google.maps.marker.AdvancedMarkerElement }> {
    const mapa = await this.generarMapa(elemento, {
      center: posicion,
      zoom: 15,
      disableDefaultUI: true,
      clickableIcons: false,
    });
    const chincheta = new google.maps.marker.AdvancedMarkerElement({
      map: mapa,
      position: posicion,
      title: titulo,
    });
    return { mapa, chincheta };
  }

  moverChincheta(
    mapa: google.maps.Map,
    chincheta: google.maps.marker.AdvancedMarkerElement,
    posicion: PosicionMapa,
  ): void {
    chincheta.position = posicion;
    mapa.panTo(posicion);
  }

  /** A marker of a location's centre; the user drags it unless told otherwise. */
  generarMarcadorUbicacion(
    mapa: google.maps.Map,
    titulo = 'Posición central de la ubicación',
    arrastrable = true,
  ): google.maps.marker.AdvancedMarkerElement {
    return new google.maps.marker.AdvancedMarkerElement({
      map: mapa,
      title: titulo,
      content: imagenChincheta('#d93025'),
      gmpDraggable: arrastrable,
    });
  }

  /** Each location at its first positioned check, with that check's circle. */
  generarUbicaciones(mapa: google.maps.Map, ubicaciones: readonly UbicacionDetallada[]): void {
    for (const ubicacion of ubicaciones) {
      const prueba = ubicacion.pruebasPresencia.find((p) => p.latitud !== 0 || p.longitud !== 0);
      if (!prueba) continue;
      const centro = { lat: prueba.latitud, lng: prueba.longitud };
      this.generarMarcadorUbicacion(mapa, ubicacion.nombre, false).position = centro;
      this.generarPerimetroUbicacion(mapa, prueba.radio, centro);
    }
  }

  generarPerimetroUbicacion(mapa: google.maps.Map, radio: number, centro: PosicionMapa): google.maps.Circle {
    return new google.maps.Circle({
      map: mapa,
      center: centro,
      radius: radio,
      strokeColor: '#FF0000',
      strokeOpacity: 0.7,
      strokeWeight: 2,
      fillColor: '#FF0000',
      fillOpacity: 0.25,
    });
  }

  async calcularRuta(desde: string, hasta: string): Promise<google.maps.DirectionsResult> {
    await this.cargarLibreria();
    return new google.maps.DirectionsService().route({
      origin: desde,
      destination: hasta,
      travelMode: google.maps.TravelMode.DRIVING,
    });
  }

  generarRenderRutas(mapa: google.maps.Map): google.maps.DirectionsRenderer {
    return new google.maps.DirectionsRenderer({ map: mapa });
  }

  /** The position of an address by the provider's geocoding; none when it finds nothing or cannot be asked. */
  async getLocationDireccion(direccion: string): Promise<PosicionMapa | undefined> {
    if (!direccion.trim()) return undefined;
    const parametros = `address=${encodeURIComponent(direccion)}&key=${encodeURIComponent(despliegue.claveMapas)}`;
    try {
      const respuesta = await fetch(`${origen(despliegue.urlMapas)}/maps/api/geocode/json?${parametros}`);
      if (!respuesta.ok) throw new Error(`HTTP ${respuesta.status}`);
      const datos = (await respuesta.json()) as { status?: string; results?: google.maps.GeocoderResult[] };
      const primera = datos.status === 'OK' ? datos.results?.[0]?.geometry?.location : undefined;
      if (primera) {
        const { lat, lng } = primera as unknown as PosicionMapa;
        if (Number.isFinite(lat) && Number.isFinite(lng)) return { lat, lng };
      }
      logger.info('No se encontró ubicación para la dirección especificada');
    } catch (error) {
      logger.error('Error al obtener la ubicación:', error);
    }
    return undefined;
  }

  /**
   * Fits the map to the positions, never closer than the maximum zoom, with room around them for the
   * pins' heads (4 rem above their points).
   */
  ajustarMapaAMarcadores(mapa: google.maps.Map, posiciones: readonly PosicionMapa[], zoomMaximo = 17): void {
    if (!posiciones.length) return;
    const limites = new google.maps.LatLngBounds();
    for (const p of posiciones) limites.extend(p);
    google.maps.event.addListenerOnce(mapa, 'idle', () => {
      if ((mapa.getZoom() ?? 0) > zoomMaximo) mapa.setZoom(zoomMaximo);
    });
    mapa.fitBounds(limites, MARGEN_AJUSTE_PX);
  }
}
