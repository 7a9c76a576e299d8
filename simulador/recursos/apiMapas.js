// The maps stand-in a page loads from "/maps/api/js": the few parts of the maps API for web pages the
// client uses (a map, advanced markers and pins, circles, bounds, events, and a directions service
// whose route between two known places is always the same length), drawn into the map's element with
// plain elements on a Web Mercator projection. Every element it draws carries a `data-mapa` name, so
// that tests can find the markers, circles and routes, and the map its centre and zoom.
/* global HTMLElement, ResizeObserver */
(() => {
  const origen = new URL(document.currentScript?.src ?? location.href).origin;
  const clave = new URL(document.currentScript?.src ?? location.href).searchParams.get('key') ?? '';
  const TESELA = 256;
  const radianes = (g) => (g * Math.PI) / 180;

  const proyectar = (lat, lng, zoom) => {
    const escala = TESELA * 2 ** zoom;
    const seno = Math.min(Math.max(Math.sin(radianes(lat)), -0.9999), 0.9999);
    return {
      x: ((lng + 180) / 360) * escala,
      y: (0.5 - Math.log((1 + seno) / (1 - seno)) / (4 * Math.PI)) * escala,
    };
  };
  const desproyectar = (x, y, zoom) => {
    const escala = TESELA * 2 ** zoom;
    const n = Math.PI - (2 * Math.PI * y) / escala;
    return { lat: (180 / Math.PI) * Math.atan(Math.sinh(n)), lng: (x / escala) * 360 - 180 };
  };

  class LatLng {
    constructor(lat, lng) {
      const p = typeof lat === 'object' && lat ? literal(lat) : { lat, lng };
      this.latitud = Number(p.lat);
      this.longitud = Number(p.lng);
    }
    lat() {
      return this.latitud;
    }
    lng() {
      return this.longitud;
    }
    equals(otra) {
      return !!otra && otra.lat() === this.latitud && otra.lng() === this.longitud;
    }
    toJSON() {
      return { lat: this.latitud, lng: this.longitud };
    }
  }
  function literal(p) {
    if (!p) return { lat: 0, lng: 0 };
    return typeof p.lat === 'function' ? { lat: p.lat(), lng: p.lng() } : { lat: p.lat, lng: p.lng };
  }

  /** Listeners by event name, the way the API's objects keep them. */
  class Objeto {
    constructor() {
      this.oyentes = new Map();
    }
    addListener(nombre, funcion) {
      return event.addListener(this, nombre, funcion);
    }
    avisar(nombre, ...args) {
      for (const f of [...(this.oyentes.get(nombre) ?? [])]) f(...args);
    }
  }
  const event = {
    addListener(objeto, nombre, funcion) {
      const lista = objeto.oyentes.get(nombre) ?? new Set();
      objeto.oyentes.set(nombre, lista);
      lista.add(funcion);
      return { remove: () => lista.delete(funcion) };
    },
    addListenerOnce(objeto, nombre, funcion) {
      const h = event.addListener(objeto, nombre, (...args) => {
        h.remove();
        funcion(...args);
      });
      return h;
    },
    removeListener(h) {
      h?.remove();
    },
    trigger(objeto, nombre, ...args) {
      objeto.avisar(nombre, ...args);
    },
    clearInstanceListeners(objeto) {
      objeto.oyentes.clear();
    },
  };

  class LatLngBounds {
    constructor(so, ne) {
      this.vacio = true;
      if (so) this.extend(so);
      if (ne) this.extend(ne);
    }
    extend(p) {
      const { lat, lng } = literal(p);
      if (this.vacio) Object.assign(this, { s: lat, n: lat, o: lng, e: lng, vacio: false });
      else
        Object.assign(this, {
          s: Math.min(this.s, lat),
          n: Math.max(this.n, lat),
          o: Math.min(this.o, lng),
          e: Math.max(this.e, lng),
        });
      return this;
    }
    isEmpty() {
      return this.vacio;
    }
    getCenter() {
      return new LatLng((this.s + this.n) / 2, (this.o + this.e) / 2);
    }
    getNorthEast() {
      return new LatLng(this.n, this.e);
    }
    getSouthWest() {
      return new LatLng(this.s, this.o);
    }
    contains(p) {
      const { lat, lng } = literal(p);
      return !this.vacio && lat >= this.s && lat <= this.n && lng >= this.o && lng <= this.e;
    }
  }

  /** Something drawn on a map: it is placed again whenever the map moves. */
  class Capa extends Objeto {
    constructor() {
      super();
      this.mapaActual = null;
    }
    ponerEnMapa(mapa) {
      this.mapaActual?.capas.delete(this);
      this.elemento?.remove();
      this.mapaActual = mapa ?? null;
      if (mapa) {
        mapa.capas.add(this);
        mapa.lienzo.append(this.elemento);
        this.colocar();
      }
    }
  }

  class MapaStandIn extends Objeto {
    constructor(div, opciones = {}) {
      super();
      this.div = div;
      this.opciones = {};
      this.centro = new LatLng(0, 0);
      this.zoom = 2;
      this.capas = new Set();
      div.replaceChildren();
      this.lienzo = document.createElement('div');
      this.lienzo.dataset.mapa = 'mapa';
      Object.assign(this.lienzo.style, {
        position: 'relative',
        width: '100%',
        height: '100%',
        overflow: 'hidden',
        background:
          'repeating-linear-gradient(0deg, #dfe7d8 0 1px, transparent 1px 48px), ' +
          'repeating-linear-gradient(90deg, #dfe7d8 0 1px, transparent 1px 48px), #eef3ea',
      });
      div.append(this.lienzo);
      this.setOptions(opciones);
      new ResizeObserver(() => this.redibujar()).observe(div);
    }
    setOptions(opciones) {
      Object.assign(this.opciones, opciones);
      if (opciones.center) this.centro = new LatLng(opciones.center);
      if (typeof opciones.zoom === 'number') this.zoom = opciones.zoom;
      this.lienzo.dataset.mapId = this.opciones.mapId ?? '';
      this.redibujar();
    }
    get(nombre) {
      return this.opciones[nombre];
    }
    getDiv() {
      return this.div;
    }
    getCenter() {
      return this.centro;
    }
    setCenter(p) {
      this.centro = new LatLng(p);
      this.redibujar();
    }
    panTo(p) {
      this.setCenter(p);
    }
    getZoom() {
      return this.zoom;
    }
    setZoom(z) {
      this.zoom = Math.min(Math.max(Number(z), 0), 22);
      this.redibujar();
      this.avisar('zoom_changed');
    }
    tamano() {
      return { ancho: this.div.clientWidth || 640, alto: this.div.clientHeight || 480 };
    }
    fitBounds(limites, margen = 40) {
      if (!limites || limites.isEmpty()) return;
      const { ancho, alto } = this.tamano();
      const borde = 2 * (typeof margen === 'number' ? margen : 40);
      let zoom = 21;
      for (; zoom > 0; zoom--) {
        const a = proyectar(limites.n, limites.o, zoom);
        const b = proyectar(limites.s, limites.e, zoom);
        if (b.x - a.x <= ancho - borde && b.y - a.y <= alto - borde) break;
      }
      this.centro = limites.getCenter();
      this.setZoom(zoom);
    }
    /** A position's pixel in the map's element. */
    pixel(p) {
      const { lat, lng } = literal(p);
      const { ancho, alto } = this.tamano();
      const c = proyectar(this.centro.lat(), this.centro.lng(), this.zoom);
      const q = proyectar(lat, lng, this.zoom);
      return { x: q.x - c.x + ancho / 2, y: q.y - c.y + alto / 2 };
    }
    posicion(x, y) {
      const { ancho, alto } = this.tamano();
      const c = proyectar(this.centro.lat(), this.centro.lng(), this.zoom);
      return new LatLng(desproyectar(c.x + x - ancho / 2, c.y + y - alto / 2, this.zoom));
    }
    redibujar() {
      this.lienzo.dataset.centro = `${this.centro.lat().toFixed(6)},${this.centro.lng().toFixed(6)}`;
      this.lienzo.dataset.zoom = String(this.zoom);
      for (const capa of this.capas) capa.colocar();
      clearTimeout(this.espera);
      this.espera = setTimeout(() => this.avisar('idle'), 0);
    }
  }

  function pinPorDefecto(fondo = '#EA4335') {
    const pin = document.createElement('div');
    Object.assign(pin.style, {
      width: '1.5rem',
      height: '1.5rem',
      borderRadius: '50% 50% 50% 0',
      transform: 'rotate(-45deg)',
      background: fondo,
      border: '2px solid #fff',
    });
    return pin;
  }

  class AdvancedMarkerElement extends Capa {
    constructor(opciones = {}) {
      super();
      this.elemento = document.createElement('div');
      this.elemento.dataset.mapa = 'marcador';
      Object.assign(this.elemento.style, { position: 'absolute', transform: 'translate(-50%, -100%)' });
      this.posicionActual = opciones.position ? new LatLng(opciones.position) : null;
      this.title = opciones.title ?? '';
      this.content = opciones.content ?? pinPorDefecto();
      this.gmpDraggable = !!opciones.gmpDraggable;
      this.elemento.addEventListener('pointerdown', (e) => this.arrastrar(e));
      this.elemento.addEventListener('click', () => this.avisar('click', { latLng: this.posicionActual }));
      if (opciones.map) this.map = opciones.map;
    }
    get title() {
      return this.elemento.title;
    }
    set title(t) {
      this.elemento.title = t ?? '';
    }
    get content() {
      return this.contenido;
    }
    set content(c) {
      this.contenido = c instanceof HTMLElement ? c : pinPorDefecto();
      this.elemento.replaceChildren(this.contenido);
    }
    get map() {
      return this.mapaActual;
    }
    set map(m) {
      this.ponerEnMapa(m);
    }
    get position() {
      return this.posicionActual ? this.posicionActual.toJSON() : null;
    }
    set position(p) {
      this.posicionActual = p ? new LatLng(p) : null;
      this.colocar();
    }
    colocar() {
      const mapa = this.mapaActual;
      this.elemento.hidden = !mapa || !this.posicionActual;
      if (!mapa || !this.posicionActual) return;
      const { x, y } = mapa.pixel(this.posicionActual);
      Object.assign(this.elemento.style, { left: `${x}px`, top: `${y}px` });
      this.elemento.dataset.posicion = `${this.posicionActual.lat().toFixed(6)},${this.posicionActual.lng().toFixed(6)}`;
    }
    arrastrar(inicio) {
      const mapa = this.mapaActual;
      if (!this.gmpDraggable || !mapa) return;
      inicio.preventDefault();
      const caja = mapa.lienzo.getBoundingClientRect();
      const mover = (e) => {
        this.position = mapa.posicion(e.clientX - caja.left, e.clientY - caja.top);
        this.avisar('drag', { latLng: this.posicionActual });
      };
      const soltar = (e) => {
        window.removeEventListener('pointermove', mover);
        window.removeEventListener('pointerup', soltar);
        mover(e);
        this.avisar('dragend', { latLng: this.posicionActual });
      };
      window.addEventListener('pointermove', mover);
      window.addEventListener('pointerup', soltar);
    }
  }

  class PinElement {
    constructor(opciones = {}) {
      this.element = pinPorDefecto(opciones.background);
    }
  }

  class Circle extends Capa {
    constructor(opciones = {}) {
      super();
      this.elemento = document.createElement('div');
      this.elemento.dataset.mapa = 'circulo';
      this.elemento.style.position = 'absolute';
      this.elemento.style.borderRadius = '50%';
      this.elemento.style.pointerEvents = 'none';
      this.setOptions(opciones);
    }
    setOptions(o) {
      this.opciones = { ...this.opciones, ...o };
      if (o.center) this.centro = new LatLng(o.center);
      if (typeof o.radius === 'number') this.radio = o.radius;
      const {
        strokeColor = '#000',
        strokeOpacity = 1,
        strokeWeight = 1,
        fillColor = '#000',
        fillOpacity = 0.3,
      } = this.opciones;
      Object.assign(this.elemento.style, {
        border: `${strokeWeight}px solid color-mix(in srgb, ${strokeColor} ${strokeOpacity * 100}%, transparent)`,
        background: `color-mix(in srgb, ${fillColor} ${fillOpacity * 100}%, transparent)`,
      });
      if ('map' in o) this.ponerEnMapa(o.map);
      else this.colocar();
    }
    setMap(m) {
      this.ponerEnMapa(m);
    }
    getMap() {
      return this.mapaActual;
    }
    setCenter(p) {
      this.setOptions({ center: p });
    }
    getCenter() {
      return this.centro;
    }
    setRadius(r) {
      this.setOptions({ radius: r });
    }
    getRadius() {
      return this.radio;
    }
    colocar() {
      const mapa = this.mapaActual;
      if (!mapa || !this.centro) return;
      const { x, y } = mapa.pixel(this.centro);
      const metrosPixel = (156543.03392 * Math.cos(radianes(this.centro.lat()))) / 2 ** mapa.zoom;
      const r = (this.radio ?? 0) / metrosPixel;
      Object.assign(this.elemento.style, {
        left: `${x - r}px`,
        top: `${y - r}px`,
        width: `${2 * r}px`,
        height: `${2 * r}px`,
      });
      this.elemento.dataset.radio = String(this.radio ?? 0);
      this.elemento.dataset.centro = `${this.centro.lat().toFixed(6)},${this.centro.lng().toFixed(6)}`;
    }
  }

  async function geocodificar(direccion) {
    const url = `${origen}/maps/api/geocode/json?address=${encodeURIComponent(direccion)}&key=${clave}`;
    const respuesta = await (await fetch(url)).json();
    return respuesta.status === 'OK' ? respuesta.results[0].geometry.location : undefined;
  }

  class DirectionsService {
    async route(peticion) {
      const [a, b] = await Promise.all([geocodificar(peticion.origin), geocodificar(peticion.destination)]);
      if (!a || !b) throw new Error('DIRECTIONS_ROUTE: NOT_FOUND: an address could not be found');
      const metros = /*METROS_RUTA*/ 0;
      return {
        request: peticion,
        status: 'OK',
        routes: [
          {
            legs: [
              {
                distance: { value: metros, text: `${metros / 1000} km` },
                start_location: a,
                end_location: b,
              },
            ],
          },
        ],
      };
    }
  }

  class DirectionsRenderer extends Capa {
    constructor(opciones = {}) {
      super();
      this.elemento = document.createElement('div');
      this.elemento.dataset.mapa = 'ruta';
      Object.assign(this.elemento.style, {
        position: 'absolute',
        height: '4px',
        background: '#1a73e8',
        transformOrigin: '0 50%',
      });
      if (opciones.map) this.ponerEnMapa(opciones.map);
    }
    setMap(m) {
      this.ponerEnMapa(m);
    }
    setDirections(resultado) {
      this.tramo = resultado?.routes?.[0]?.legs?.[0];
      this.elemento.dataset.metros = String(this.tramo?.distance?.value ?? 0);
      const mapa = this.mapaActual;
      if (mapa && this.tramo)
        mapa.fitBounds(new LatLngBounds(this.tramo.start_location, this.tramo.end_location));
      this.colocar();
    }
    colocar() {
      const mapa = this.mapaActual;
      this.elemento.hidden = !mapa || !this.tramo;
      if (!mapa || !this.tramo) return;
      const a = mapa.pixel(this.tramo.start_location);
      const b = mapa.pixel(this.tramo.end_location);
      Object.assign(this.elemento.style, {
        left: `${a.x}px`,
        top: `${a.y}px`,
        width: `${Math.hypot(b.x - a.x, b.y - a.y)}px`,
        transform: `rotate(${Math.atan2(b.y - a.y, b.x - a.x)}rad)`,
      });
    }
  }

  window.google = {
    maps: {
      Map: MapaStandIn,
      LatLng,
      LatLngBounds,
      Circle,
      DirectionsService,
      DirectionsRenderer,
      TravelMode: { DRIVING: 'DRIVING', WALKING: 'WALKING', BICYCLING: 'BICYCLING', TRANSIT: 'TRANSIT' },
      MapTypeId: { ROADMAP: 'roadmap', SATELLITE: 'satellite', HYBRID: 'hybrid', TERRAIN: 'terrain' },
      ControlPosition: { TOP_RIGHT: 3, RIGHT_BOTTOM: 9 },
      event,
      marker: { AdvancedMarkerElement, PinElement },
      importLibrary: async () => window.google.maps,
    },
  };
})();
