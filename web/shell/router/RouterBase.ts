import type Navigo from 'navigo';
import type { Match } from 'navigo';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { actualizadorRuta } from './actualizadorRuta';
import { esPanelConRuta } from './PanelConRuta';
import type { RegistroRuta } from './RegistroRuta';

const logger = new KeloLogger('logic.router.RouterBase');
const BARRAS_EXTREMOS = /^\/+|\/+$/g;

const sinBarrasExtremas = (texto: string) => texto.replace(BARRAS_EXTREMOS, '');

/** A path split at its first "/" into the code and the state, without "/" at the state's ends. */
function partirCamino(camino: string): [string, string | undefined] {
  const barra = camino.indexOf('/');
  if (barra < 0) return [camino, undefined];
  return [camino.slice(0, barra), sinBarrasExtremas(camino.slice(barra + 1)) || undefined];
}

/** URL text as typed; a malformed escape stays as it came. */
function decodificar(texto: string): string {
  try {
    return decodeURIComponent(texto);
  } catch {
    return texto;
  }
}

/** Waits for a Lit element's pending render; any other element has none. */
async function esperarRender(elemento: Element): Promise<void> {
  await (elemento as { updateComplete?: Promise<unknown> }).updateComplete;
}

/**
 * Routes: a code in the URL path, optionally followed by "/" and a panel state, under the engine's base
 * path. A URL that changes (start, back and forward, deep links) opens its route; while rewriting is on,
 * the panel in front rewrites the URL.
 */
export abstract class RouterBase {
  readonly rutas: RegistroRuta[] = [];
  /** The last path navigated to or resolved, relative to the base path. */
  ultimoCamino = '';
  /** URL rewriting is on. */
  escuchando = false;
  readonly motor: Navigo;
  readonly metodoHistorial = 'pushState';

  /** Openings under way; rewriting is off during each, so an opening panel's own state changes push nothing. */
  private aperturas = 0;
  private readonly alActualizarRuta = (tipo: string, estado?: string) => this.setRutaDePanel(tipo, estado);

  constructor(motor: Navigo) {
    this.motor = motor;
    motor.on('/', (match) => this.recordar(match));
    motor.on('/:panel', (match) => {
      this.recordar(match);
      void this.abrir(match?.data?.panel ?? '');
    });
    motor.on('/:panel/*', (match) => {
      const [codigo, estado] = partirCamino(this.recordar(match));
      void this.abrir(codigo, estado);
    });
    actualizadorRuta.setActualizarRuta(this.alActualizarRuta);
  }

  /** Opens the route's panel; answers the panel when one came back. */
  abstract abrirPanel(
    registro: RegistroRuta,
    estado: string | undefined,
  ): Promise<KeloIGeneralPanel | undefined>;

  /** Tells the user that the route could not be opened. */
  abstract avisarRutaIncorrecta(codigo: string, error: unknown): void;

  registrarRuta(registro: RegistroRuta): void {
    this.rutas.push(registro);
  }

  registrarRutas(lista: readonly RegistroRuta[]): void {
    for (const registro of lista) this.registrarRuta(registro);
  }

  getRutaPorCodigo(codigo: string): RegistroRuta | undefined {
    return this.rutas.find((registro) => registro.ruta === codigo);
  }

  getRutaPorTipo(tipo: string): RegistroRuta | undefined {
    return this.rutas.find((registro) => registro.tipo === tipo);
  }

  /** The panel's code; empty for a blank name and, logged, for an element without a route. */
  getRutaPanel(tipo: string): string {
    if (!tipo.trim()) return '';
    const registro = this.getRutaPorTipo(tipo);
    if (!registro) logger.info(`Ruta de panel no registrada: ${tipo}`);
    return registro?.ruta ?? '';
  }

  /** The code, and "/" and the state when there is one; nothing for an element without a route. */
  getCaminoPanel(tipo: string, estado?: string): string | undefined {
    const registro = this.getRutaPorTipo(tipo);
    if (!registro) return undefined;
    return estado ? `${registro.ruta}/${estado}` : registro.ruta;
  }

  escucharRutas(): void {
    this.escuchando = true;
  }

  /** Matches the current URL, which opens its route. */
  resolver(): void {
    this.motor.resolve();
  }

  destruir(): void {
    this.escuchando = false;
    this.motor.destroy();
    if (actualizadorRuta.esActual(this.alActualizarRuta)) actualizadorRuta.setActualizarRuta(undefined);
  }

  /** Opens a route; a failure is shown to the user and leaves the rest as it was. */
  async abrir(codigo: string, estado?: string): Promise<void> {
    const registro = codigo.trim() ? this.getRutaPorCodigo(codigo) : undefined;
    if (!registro) return;
    this.aperturas++;
    try {
      const panel = await this.abrirPanel(registro, estado);
      if (panel && estado) {
        await esperarRender(panel);
        if (esPanelConRuta(panel)) panel.setEstadoRuta(estado);
        await esperarRender(panel);
      }
    } catch (error) {
      this.avisarRutaIncorrecta(codigo, error);
    } finally {
      this.aperturas--;
    }
    if (this.aperturas === 0) await this.escribirRutaEnFrente();
  }

  /**
   * Once the openings are over, the URL names what is in front: a screen opened by the program (a
   * toolbar button, a menu) comes back after a reload, as one opened from its URL does.
   */
  protected escribirRutaEnFrente(): Promise<void> {
    return Promise.resolve();
  }

  /**
   * Opens a path made of a code, "/" and a state (deep links). Before the routes are listened to, the
   * path is only written into the URL, and `resolver` opens it later.
   */
  abrirCamino(camino: string): void {
    const limpio = sinBarrasExtremas(camino);
    if (!this.escuchando) {
      this.navegar(limpio, 'replaceState', false);
      return;
    }
    const [codigo, estado] = partirCamino(limpio);
    void this.abrir(codigo, estado);
  }

  /** Writes the URL of the panel in front; nothing while rewriting is off or when it already names it. */
  setRutaDePanel(tipo: string, estado?: string, reemplazar = false): void {
    if (!this.escuchando || this.aperturas > 0) return;
    let camino = '';
    if (tipo.trim()) {
      const delPanel = this.getCaminoPanel(tipo, estado);
      if (delPanel === undefined) {
        logger.info(`Ruta de panel no registrada: ${tipo}`);
        return;
      }
      camino = delPanel;
    }
    if (camino === this.ultimoCamino) return;
    this.ultimoCamino = camino;
    this.navegar(camino, reemplazar ? 'replaceState' : this.metodoHistorial, true);
  }

  /**
   * Back to the bare base path, replacing the history entry without opening anything: at logout, so
   * that the next session does not reopen the screens of this one.
   */
  volverABase(): void {
    this.ultimoCamino = '';
    this.navegar('', 'replaceState', true);
  }

  /** The path relative to the base, remembered as the last one. */
  private recordar(match: Match | undefined): string {
    this.ultimoCamino = decodificar(sinBarrasExtremas(match?.url ?? ''));
    return this.ultimoCamino;
  }

  /**
   * Changes the URL without opening its route. The page's query stays (a panel window keeps its marker
   * across a reload). A path only recorded is left unresolved, so that `resolver` still opens it.
   */
  private navegar(camino: string, metodo: string, resuelto: boolean): void {
    this.motor.navigate(`${camino}${globalThis.location?.search ?? ''}`, {
      callHandler: false,
      updateState: resuelto,
      historyAPIMethod: metodo,
    });
  }
}
