import { MODULOS } from '../../../web/app/modulos';
import '../../../web/kelo/calendar/KeloCalendar';
import '../../../web/kelo/calendar/KeloDatePicker';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// The preferences logic over a test store and a recording fetch (no host), for the component tests
// (window.prueba). The page starts as the program does: configurarApp before anything is shown.
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { KeloI18n, translate } from '../../../web/kelo/i18n/KeloI18n';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';
import { FetchGrabado, instalarFetch, respuesta } from '../../../web/pruebas/FetchGrabado';
import { LogicaPreferencias } from '../../../web/server/preferencias/LogicaPreferencias';
import { instalarStorePruebas } from '../../../web/pruebas/storePruebas';
import { estiloCampoObligatorio } from '../../../web/server/preferencias/temas/estiloCampoObligatorio';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

const fetch = await instalarFetch(new FetchGrabado((peticion) => respuesta(200, peticion.body)));
// The dev server has no deployment settings: the server address is given here.
InfoServidorApp.guardarInfoServidor({
  entorno: 'PRUEBAS',
  urlBase: 'https://pruebas.quorvia.example',
  debug: false,
});
const store = instalarStorePruebas();
document.adoptedStyleSheets = [estiloCampoObligatorio.styleSheet!];
await LogicaPreferencias.configurarApp();

/** The option saves sent so far, as "code=value". */
const guardadas = () =>
  fetch.peticiones.map((p) => {
    const opcion = JSON.parse(p.body ?? '{}') as { codigo: string; valor: unknown };
    return `${p.method} ${opcion.codigo}=${JSON.stringify(opcion.valor)}`;
  });

const idioma = () => ({
  idioma: KeloI18n.getLoadedLanguage(),
  abril: translate('ABRIL'),
  formato: KeloFormat.get().locale,
});

Object.assign(window, { prueba: { LogicaPreferencias, store, guardadas, idioma }, listo: true });
