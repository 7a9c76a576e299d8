// The editing-panel base and the screens on it, in a real browser: a small list-plus-form panel over an
// in-page server the test steers, and the clock-in groups screen and the disable-with-dependants flow
// over the store loaded from the service simulator (`__fetchSimulador`, run in Node with a cookie jar).
import { css, html } from 'lit';
import { MODULOS } from '../../../web/app/modulos';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { AbsPanelEdicion } from '../../../web/compartido/edicion/AbsPanelEdicion';
import { cambiarSeleccionListaPreguntandoCambios } from '../../../web/compartido/edicion/cambiosPendientes';
import { AbsPanelEdicionArbol, ModoEdicionArbol } from '../../../web/compartido/edicion/AbsPanelEdicionArbol';
import { YqReasignacionEntidades } from '../../../web/compartido/reasignacion/YqReasignacionEntidades';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import '../../../web/kelo/input/KeloInputText';
import type { KeloInputText } from '../../../web/kelo/input/KeloInputText';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
import { Entidad } from '../../../web/server/registros/Entidad';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { coreSlice } from '../../../web/server/store/slices/coreSlice';
import { fichajeSlice } from '../../../web/server/store/slices/fichajeSlice';
import { store } from '../../../web/server/store/store';
import { httpSimulador } from './fetchSimulador';

registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
cargarTextosEs();
await initPlatform(
  { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true },
  crearPuenteFalso({}).puente,
);
getPlatform().http = httpSimulador();
// What the page hands to the downloader, for the tests to read.
const descargas: { filename?: string; mimeType?: string; content: string }[] = [];
Object.assign(window, { __descargas: descargas });
getPlatform().fileDownloader = {
  download: async (r) => void descargas.push({ ...r, content: String(r.content) }),
  cleanupTempDownloads: async () => {},
};
InfoServidorApp.guardarInfoServidor({
  entorno: 'PRODUCCION',
  urlBase: 'http://localhost:8020',
  debug: false,
});

class Registro extends Entidad {
  id = 0;
  nombre = '';
  nota = '';
  habilitado = true;
  fechaDeshabilitado = '';

  override getId(): number {
    return this.id;
  }

  override toString(): string {
    return this.nombre;
  }
}

/**
 * What the small panel's server does: its records, and the answer of the next save or deletion (true,
 * false, or a text: thrown as the server's error). Each request is recorded.
 */
const servidor = {
  registros: [] as Registro[],
  siguienteId: 100,
  respuestas: [] as (boolean | string)[],
  peticiones: [] as string[],
  responder(): Promise<boolean> {
    const r = servidor.respuestas.shift() ?? true;
    return typeof r === 'string' ? Promise.reject(new Error(r)) : Promise.resolve(r);
  },
};

/** The form both small screens show: a name and a note, kept in the panel's `formulario`. */
function camposPrueba(panel: { formulario: Registro }) {
  const campo = (nombre: 'nombre' | 'nota') =>
    html`<kelo-input_text
      id=${nombre}
      .value=${panel.formulario[nombre]}
      @input=${(e: Event) =>
        (panel.formulario = new Registro().update({
          ...panel.formulario,
          [nombre]: (e.currentTarget as KeloInputText).value,
        }))}
    ></kelo-input_text>`;
  return html`<div class="campos">${campo('nombre')} ${campo('nota')}</div>`;
}

const estilosCampos = css`
  .campos {
    display: grid;
    gap: 0.5rem;
  }
`;

/** The sends of both small screens, to the steered server. */
const envios = {
  async sendNewEntidad(registro: Registro): Promise<Registro | undefined> {
    servidor.peticiones.push(`new ${registro.nombre}`);
    if (!(await servidor.responder())) return undefined;
    const nuevo = new Registro().update({ ...registro, id: servidor.siguienteId++ });
    servidor.registros.push(nuevo);
    return nuevo;
  },
  sendSetEntidad(registro: Registro): Promise<boolean> {
    servidor.peticiones.push(`set ${registro.id} ${registro.nombre}`);
    return servidor.responder();
  },
  sendDelEntidad(id: number): Promise<boolean> {
    servidor.peticiones.push(`del ${id}`);
    return servidor.responder();
  },
};

/** The smallest editing screen: a name and a note. */
class PanelPrueba extends AbsPanelEdicion<Registro> {
  static override properties = { ...AbsPanelEdicion.properties, formulario: { state: true } };
  static override styles = [AbsPanelEdicion.styles, estilosCampos];

  protected readonly campoId = 'id';
  readonly default = new Registro();
  formulario = new Registro();
  /** Every data-changed notice heard. */
  avisos: unknown[] = [];

  constructor() {
    super();
    this.addEventListener('quorvia-kelo-data-changed', (e) => this.avisos.push((e as CustomEvent).detail));
  }

  getIcon = () => new KeloIcon('ico_info', '1rem');
  getTitle = () => 'Registros';
  getDefaultSize = () => ({ width: '50rem', height: '30rem' });

  async cargarEntidades(): Promise<void> {
    this.entidades = servidor.registros.map((r) => new Registro().update(r));
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  rellenarCamposFormulario(registro: Registro): void {
    this.formulario = new Registro().update(registro);
  }

  limpiarCampos(): void {
    this.formulario = new Registro();
  }

  recogerDatosCampos(): Registro {
    return new Registro().update(this.formulario);
  }

  newVacio(): Registro {
    return new Registro();
  }

  sendNewEntidad = envios.sendNewEntidad;
  sendSetEntidad = envios.sendSetEntidad;
  sendDelEntidad = envios.sendDelEntidad;

  protected renderFormulario() {
    return camposPrueba(this);
  }
}
customElements.define('prueba-panel_edicion', PanelPrueba);

/** The same screen over a tree. */
class PanelPruebaArbol extends AbsPanelEdicionArbol<Registro> {
  static override properties = { ...AbsPanelEdicionArbol.properties, formulario: { state: true } };
  static override styles = [AbsPanelEdicionArbol.styles, estilosCampos];

  readonly default = new Registro();
  formulario = new Registro();

  getIcon = () => new KeloIcon('ico_info', '1rem');
  getTitle = () => 'Árbol';
  getDefaultSize = () => ({ width: '50rem', height: '30rem' });

  async cargarEntidades(): Promise<void> {
    this.entidades = servidor.registros.map((r) => new Registro().update(r));
    await this.updateComplete;
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
  }

  rellenarCamposFormulario(registro: Registro): void {
    this.formulario = new Registro().update(registro);
  }

  limpiarCampos(): void {
    this.formulario = new Registro();
  }

  recogerDatosCampos(): Registro {
    return new Registro().update(this.formulario);
  }

  newVacio(): Registro {
    return new Registro();
  }

  sendNewEntidad = envios.sendNewEntidad;
  sendSetEntidad = envios.sendSetEntidad;
  sendDelEntidad = envios.sendDelEntidad;

  protected renderFormulario() {
    return camposPrueba(this);
  }
}
customElements.define('prueba-panel_edicion_arbol', PanelPruebaArbol);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);
await escritorio.updateComplete;

/** Opens the small panel over these records; answers it once its records are in the list. */
async function abrirPrueba(
  registros: Partial<Registro>[],
  { arbol = false, modo = ModoEdicionArbol.ESCRITURA } = {},
): Promise<PanelPrueba | PanelPruebaArbol> {
  servidor.registros = registros.map((r) => new Registro().update(r));
  const ventana = new KeloWindow();
  const panel = arbol ? Object.assign(new PanelPruebaArbol(), { modo }) : new PanelPrueba();
  ventana.setPanel(panel);
  await KeloCurrentDesktop.addWindow(ventana);
  await panel.updateComplete;
  await panel.cargarEntidades();
  await (panel instanceof PanelPrueba ? panel.lista : panel.arbol)?.updateComplete;
  return panel;
}

/** Opens a route's panel class in a window; answers the panel once rendered. */
async function abrirVentana(getWindow: () => KeloWindow): Promise<HTMLElement> {
  const ventana = getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  const panel = ventana.getPanel() as HTMLElement & { updateComplete: Promise<unknown> };
  await panel.updateComplete;
  return panel;
}

/** The store's full load for the session the test opened, on the simulator's day. */
async function iniciar(reloj: string): Promise<void> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
}

/** Runs an operation whose answer the test waits for later (`respondido`, `valor`). */
function iniciarOperacion(fn: () => Promise<unknown>) {
  const estado: { respondido: boolean; valor?: unknown; error?: string } = { respondido: false };
  fn().then(
    (valor) => Object.assign(estado, { respondido: true, valor }),
    (error) => Object.assign(estado, { respondido: true, error: String(error) }),
  );
  return estado;
}

Object.assign(window, {
  prueba: {
    servidor,
    Registro,
    abrirPrueba,
    abrirVentana,
    iniciar,
    iniciarOperacion,
    escritorio,
    store,
    /** What the server's notice of a change of the clock-in configuration does to the store. */
    avisarCambioFichaje: () => store.dispatch(fichajeSlice.actions.refreshConfiguracionFichaje()),
    /** What the store does once it has reloaded the calendars after the server's notice of a change. */
    avisarCambioCalendarios: () => store.dispatch(coreSlice.actions.calendariosRecargados()),
    YqReasignacionEntidades,
    cambiarSeleccionListaPreguntandoCambios,
    cargarUsuarios: () =>
      import('../../../web/fichaje/paneles/QuorviaPanelConfiguracionUsuario').then(
        (m) => m.QuorviaPanelConfiguracionUsuario,
      ),
    cargarMiembros: () =>
      import('../../../web/fichaje/paneles/QuorviaPanelMiembrosGrupo').then(
        (m) => m.QuorviaPanelMiembrosGrupo,
      ),
    cargarSeleccionPersonal: () =>
      import('../../../web/compartido/seleccion/YqPanelSeleccionPersonal').then(
        (m) => m.YqPanelSeleccionPersonal,
      ),
    cargarSeleccionCentro: () =>
      import('../../../web/compartido/seleccion/QuorviaPanelSeleccionCentroTrabajo').then(
        (m) => m.QuorviaPanelSeleccionCentroTrabajo,
      ),
    cargarEditorCampos: () =>
      import('../../../web/compartido/propiedadesExtra/YqPanelEdicionPropiedadesExtra').then(
        (m) => m.YqPanelEdicionPropiedadesExtra,
      ),
    /** An extra-field block in a window, for records of the kind. */
    abrirBloque: async (entidadCampoExtra: string | undefined) => {
      const { YqPanelPropiedadesExtra } =
        await import('../../../web/compartido/propiedadesExtra/YqPanelPropiedadesExtra');
      const bloque = Object.assign(new YqPanelPropiedadesExtra(), { entidadCampoExtra });
      document.body.append(bloque);
      await bloque.updateComplete;
      return bloque;
    },
    cargarGrupos: () =>
      import('../../../web/fichaje/paneles/QuorviaPanelGrupos').then((m) => m.QuorviaPanelGrupos),
    /** The administration hub, building its screens from the route table as the router has it do. */
    cargarAdministrar: async () => {
      const [hub, fabrica, rutas] = await Promise.all([
        import('../../../web/shell/administrar/QuorviaPanelAdministrar'),
        import('../../../web/shell/administrar/fabricaSubPaneles'),
        import('../../../web/shell/router/crearPanelDeRuta'),
      ]);
      fabrica.registrarFabricaSubPaneles(rutas.crearPanelDeRuta);
      return hub.QuorviaPanelAdministrar;
    },
    cargarPersonal: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelPersonal').then((m) => m.QuorviaPanelPersonal),
    cargarEmpresa: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelEmpresa').then((m) => m.QuorviaPanelEmpresa),
    /** The time-zone picker, and its shared base whose map address a test may point elsewhere. */
    cargarZonaHoraria: async () => {
      const [{ QuorviaPanelSeleccionZonaHoraria }, { YqPanelSeleccionZonaHoraria }] = await Promise.all([
        import('../../../web/organizacion/paneles/QuorviaPanelSeleccionZonaHoraria'),
        import('../../../web/compartido/zonaHoraria/YqPanelSeleccionZonaHoraria'),
      ]);
      return { QuorviaPanelSeleccionZonaHoraria, YqPanelSeleccionZonaHoraria };
    },

    cargarHorasHorario: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelHorasHorario').then(
        (m) => m.QuorviaPanelHorasHorario,
      ),
    cargarCalendario: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelCalendario').then(
        (m) => m.QuorviaPanelCalendario,
      ),
    cargarTipoAusencia: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelTipoAusencia').then(
        (m) => m.QuorviaPanelTipoAusencia,
      ),
    cargarAusencia: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelAusencia').then((m) => m.QuorviaPanelAusencia),
    cargarDepartamentos: () =>
      import('../../../web/organizacion/paneles/QuorviaPanelDepartamento').then(
        (m) => m.QuorviaPanelDepartamento,
      ),
  },
});
document.body.dataset.listo = 'si';
