import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// The login page and its panels over a test platform: requests go to the service simulator through a
// function the test exposes (`__fetchSimulador`, run in Node with a cookie jar, as the host's fetch
// service does), the remember-me record lives in memory, the store holds the preferences slice, and
// links and downloads are recorded (window.prueba).
import { InfoServidorApp, type iInfoServidor } from '../../../web/boot/InfoServidor';
import type { DesktopUrlOpener } from '../../../web/boot/DesktopUrlOpener';
import type { FileDownloadRequest, RememberMeData } from '../../../web/boot/Platform';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { AlmacenRecordarmeMemoria } from '../../../web/pruebas/AlmacenRecordarmeMemoria';
import { EVENTO_SESION_INICIADA, type QuorviaLogin } from '../../../web/shell/login/QuorviaLogin';
import '../../../web/shell/login/QuorviaLogin';
import { InicioSSO } from '../../../web/server/login/InicioSSO';
import { YqNuevaClave } from '../../../web/shell/login/YqNuevaClave';
import { YqSegundoFactor } from '../../../web/shell/login/YqSegundoFactor';
import { servicioCoreRegistry } from '../../../web/server/registros/registros';
import { instalarStorePruebas } from '../../../web/pruebas/storePruebas';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { httpSimulador } from './fetchSimulador';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
cargarTextosEs();

await initPlatform(
  { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: false },
  {
    invoke: async (cmd: string) => {
      if (cmd === 'app|version') return '1.1.6';
      throw `Command ${cmd} not found`;
    },
    listen: () => () => {},
  },
);

const estado = {
  sesiones: 0,
  abiertas: [] as { url: string; target?: string }[],
  descargas: [] as (Omit<FileDownloadRequest, 'content'> & { content: string })[],
};

const almacen = new AlmacenRecordarmeMemoria();
const plataforma = getPlatform();
plataforma.http = httpSimulador();
plataforma.rememberMeStore = almacen;
plataforma.urlOpener = {
  openUrl: async (o: { url: string; target?: string }) => void estado.abiertas.push(o),
} as unknown as DesktopUrlOpener;
plataforma.fileDownloader = {
  download: async (r) => void estado.descargas.push({ ...r, content: String(r.content) }),
  cleanupTempDownloads: async () => {},
};
servicioCoreRegistry.register(ServicioCore);

// The application store as far as the page needs it: the `preferencias` slice.
const store = instalarStorePruebas();

interface OpcionesMontar {
  info?: iInfoServidor;
  registro?: Partial<RememberMeData>;
  emails?: string[];
  localeInicio?: string;
}

/** The server the page talks to: the development server's address, which the test maps to the simulator. */
function prepararServidor(info?: iInfoServidor) {
  InfoServidorApp.guardarInfoServidor(
    info ?? { entorno: 'PRODUCCION', urlBase: 'http://localhost:8020', debug: false },
  );
}

/** Puts a login page on the body, after the state the test gives; answers once it is ready. */
async function montar({ info, registro, emails = [], localeInicio = 'es_ES' }: OpcionesMontar = {}) {
  prepararServidor(info);
  almacen.registro = registro;
  localStorage.setItem('qv_login_locale', JSON.stringify(localeInicio));
  localStorage.setItem('ultimoEmailLogin', JSON.stringify(emails[0] ?? ''));
  localStorage.setItem('ultimosEmailsLogin', JSON.stringify(emails));
  const login = document.createElement('quorvia-login') as QuorviaLogin;
  login.addEventListener(EVENTO_SESION_INICIADA, () => estado.sesiones++);
  document.body.append(login);
  await login.updateComplete;
}

Object.assign(window, {
  prueba: {
    estado,
    almacen,
    store,
    KeloI18n,
    montar,
    prepararServidor,
    InfoServidorApp,
    InicioSSO,
    YqNuevaClave,
    YqSegundoFactor,
  },
});
document.body.dataset.listo = 'si';
