// The expense notes panel in a real browser over the store loaded from the service simulator
// (`__fetchSimulador`, run in Node with a cookie jar), with the message box its flow asks through.
import { MODULOS } from '../../../web/app/modulos';
import { initPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { translate } from '../../../web/kelo/i18n/KeloI18n';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import type { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { gastosSlice } from '../../../web/server/store/slices/gastosSlice';
import { store } from '../../../web/server/store/store';
import { QuorviaPanelConfiguracionGastos } from '../../../web/gastos/paneles/QuorviaPanelConfiguracionGastos';
import { QuorviaPanelGestionGastos } from '../../../web/gastos/paneles/QuorviaPanelGestionGastos';
import type { QuorviaPanelNotasGastos } from '../../../web/gastos/paneles/QuorviaPanelNotasGastos';
import { QuorviaPanelNotasGastos as PanelNotas } from '../../../web/gastos/paneles/QuorviaPanelNotasGastos';
import { ServicioJustificantesGastos } from '../../../web/gastos/ServicioJustificantesGastos';
import { ServicioNotaGastos } from '../../../web/gastos/ServicioNotaGastos';
// the expense options come with the shell's toolbar in the program
import '../../../web/shell/escritorio/QuorviaOpcionesUsuarioGastos';
import '../../../web/shell/escritorio/QuorviaAviso';
import { conectarSimulador } from './fetchSimulador';

registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
cargarTextosEs();
// The host's bridge answers the save dialog with a path and records the files written.
const puente = crearPuenteFalso({
  'dialog|save': (args: unknown) => `/descargas/${(args as { defaultPath: string }).defaultPath}`,
  'fs|write_file': null,
});
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, puente.puente);
conectarSimulador(puente.puente);

const escritorio = KeloDesktopRaw.get();
escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
document.body.append(escritorio);
await escritorio.updateComplete;

async function iniciar(reloj: string): Promise<void> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
}

/** Opens the panel maximised; answers it once its list is loaded. */
async function abrir(ventana: KeloWindow): Promise<QuorviaPanelNotasGastos> {
  const cargado = new Promise((r) => ventana.addEventListener('quorvia-fin_carga', r, { once: true }));
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
  await cargado;
  const panel = ventana.getPanel() as QuorviaPanelNotasGastos;
  await panel.updateComplete;
  return panel;
}

const panel = () =>
  (document.querySelector('quorvia-panel_gestion_gastos') ??
    document.querySelector('quorvia-panel_notas_gastos'))!;

Object.assign(window, {
  prueba: {
    iniciar,
    translate,
    abrirNotas: () => abrir(PanelNotas.getVentanaPrincipal()),
    abrirGestion: () => abrir(QuorviaPanelGestionGastos.getWindow()),
    abrirConfiguracion: async () => {
      const ventana = QuorviaPanelConfiguracionGastos.getWindow();
      await KeloCurrentDesktop.addWindow(ventana);
      ventana.maximize();
      await (ventana.getPanel() as QuorviaPanelConfiguracionGastos).updateComplete;
    },
    configuracion: () => document.querySelector('quorvia-panel_configuracion_gastos')!,
    panel,
    /** The grid's rows as value lists. */
    filas: () =>
      panel()
        .rejilla!.getData()
        .map((f) => f.slice(0, 9)),
    /** The company's price per km changed, as the configuration's push leaves it in the store. */
    precioKm: (precio: number) => {
      const tipos = store
        .getState()
        .gastos.tiposGasto.map((t) => (t.tipoGasto === 'KILOMETRAJE' ? { ...t, costeUnitario: precio } : t));
      store.dispatch(gastosSlice.actions.setTiposGasto(tipos));
    },
    /** The company lets receipts be read by the AI, as the configuration's push leaves it in the store. */
    usarIA: () =>
      store.dispatch(
        gastosSlice.actions.setConfiguracionGastos({
          ...store.getState().gastos.configuracion,
          usarIa: true,
        }),
      ),
    /** The files written through the bridge: path and bytes in base64. */
    archivos: () =>
      puente.llamadas
        .filter(([cmd]) => cmd === 'fs|write_file')
        .map(([, args]) => args as { path: string; data: string }),
    ServicioNotaGastos,
    ServicioJustificantesGastos,
    store,
  },
});
document.body.dataset.listo = 'si';
