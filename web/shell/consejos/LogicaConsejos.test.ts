// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { storeRegistry } from '../../server/registros/registros';
import { crearStore, type StoreApp } from '../../server/store/store';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { preferenciasSlice } from '../../server/store/slices/preferenciasSlice';
import { sesionSlice } from '../../server/store/slices/sesionSlice';
import { RepeticionConsejo, type Consejo } from './Consejo';
import { LogicaConsejos } from './LogicaConsejos';

const DESCARGA = 'https://app.quorvia.example/QuorviaWeb/ext/gen/download';
const CORE = 'https://app.quorvia.example/QuorviaWeb/restkelo/core';

/** A local instant, as the user's calendar has it. */
const local = (anio: number, mes: number, dia: number, hora = 10, minuto = 0) =>
  new Date(anio, mes - 1, dia, hora, minuto);
/** "yyyy-MM-dd HH:mm" as a local instant. */
const enHora = (texto: string) => {
  const [anio, mes, dia, hora, minuto] = texto.split(/[- :]/).map(Number);
  return local(anio, mes, dia, hora, minuto);
};

describe('sePuedeRepetir', () => {
  afterEach(() => KeloClock.set());

  test.each([
    // [repetition, dismissed, now, shows again]
    [RepeticionConsejo.SEMANA, undefined, '2026-03-02 10:00', true],
    [RepeticionConsejo.NO_REPETIR, undefined, '2026-03-02 10:00', true],
    [RepeticionConsejo.DIARIO, '2026-03-02 10:00', '2026-03-03 09:59', false],
    [RepeticionConsejo.DIARIO, '2026-03-02 10:00', '2026-03-03 10:00', true],
    [RepeticionConsejo.SEMANA, '2026-03-02 10:00', '2026-03-09 09:59', false],
    [RepeticionConsejo.SEMANA, '2026-03-02 10:00', '2026-03-09 10:00', true],
    [RepeticionConsejo.SEMANA, '2026-03-02 10:00', '2026-04-20 10:00', true],
    // a week across the change to summer time is seven calendar days, not 168 hours
    [RepeticionConsejo.SEMANA, '2026-03-26 10:00', '2026-04-02 09:59', false],
    [RepeticionConsejo.SEMANA, '2026-03-26 10:00', '2026-04-02 10:00', true],
    [RepeticionConsejo.MENSUAL, '2026-01-31 10:00', '2026-02-28 09:59', false],
    [RepeticionConsejo.MENSUAL, '2026-01-31 10:00', '2026-02-28 10:00', true],
    [RepeticionConsejo.MENSUAL, '2026-03-15 10:00', '2026-04-14 10:00', false],
    [RepeticionConsejo.ANUAL, '2024-02-29 10:00', '2025-02-27 10:00', false],
    [RepeticionConsejo.ANUAL, '2024-02-29 10:00', '2025-02-28 10:00', true],
    [RepeticionConsejo.NO_REPETIR, '2020-01-01 10:00', '2026-03-02 10:00', false],
    ['CADA_HORA', '2020-01-01 10:00', '2026-03-02 10:00', false],
  ])('%s dismissed %s, at %s: %s', (repeticionNoEnterado, cancelado, ahora, esperado) => {
    KeloClock.set(enHora(ahora));
    const fecha = cancelado === undefined ? undefined : enHora(cancelado).toISOString();
    expect(LogicaConsejos.sePuedeRepetir({ repeticionNoEnterado }, fecha)).toBe(esperado);
  });

  test('an unreadable dismissal counts as none', () => {
    expect(LogicaConsejos.sePuedeRepetir({ repeticionNoEnterado: RepeticionConsejo.SEMANA }, 'ayer')).toBe(
      true,
    );
  });
});

/** Tip documents by "code.language"; any other resource is missing. */
const DOCUMENTOS: Record<string, string> = {
  'BIENVENIDA.es': `<consejo idioma="es"><imagenes><imagen codigo="B_1"/><imagen codigo="B_2" rol="L_ADMIN"/></imagenes>
    <vinculo><texto>Ver la ayuda</texto><url>https://ayuda.example/b</url></vinculo></consejo>`,
  'BIENVENIDA.en': '<consejo idioma="en"><imagenes><imagen codigo="B_1"/></imagenes></consejo>',
  'BIENVENIDA.fr': '<consejo idioma="en"><imagenes><imagen codigo="B_1"/></imagenes></consejo>',
  'SOLO_GASTOS.es':
    '<consejo idioma="es"><imagenes><imagen codigo="G_1" modulo="NOTA_GASTOS"/></imagenes></consejo>',
  'SIN_IDIOMA.es': '<consejo><imagenes><imagen codigo="S_1"/></imagenes></consejo>',
  'SIN_IDIOMA.de': '<consejo><imagenes><imagen codigo="S_1"/></imagenes></consejo>',
  'UNICO.es': '<consejo idioma="es"><imagenes><imagen codigo="U_1"/></imagenes></consejo>',
};

const CONSEJOS: Consejo[] = [
  { codigo: 'BIENVENIDA', dialogo: 'PRINCIPAL', repeticionNoEnterado: RepeticionConsejo.SEMANA },
  { codigo: 'SOLO_GASTOS', dialogo: 'GASTOS', repeticionNoEnterado: RepeticionConsejo.SEMANA },
  { codigo: 'UNICO', dialogo: 'UNICO', repeticionNoEnterado: RepeticionConsejo.NO_REPETIR },
  { codigo: 'SIN_IDIOMA', dialogo: 'PERSONAL', repeticionNoEnterado: RepeticionConsejo.DIARIO },
];

function servidor(peticion: PeticionGrabada): Response {
  const url = new URL(peticion.url);
  if (peticion.url.startsWith(DESCARGA)) {
    const documento = DOCUMENTOS[`${url.searchParams.get('res')}.${url.searchParams.get('i')}`];
    return documento ? respuesta(200, documento) : respuesta(404, 'no existe');
  }
  if (peticion.method === 'PUT' && url.pathname.endsWith('/enterado')) return respuesta(200, 'true');
  return respuesta(404, { codigo: 1, mensaje: 'no' });
}

let fetch: FetchGrabado;
let caja: CajaMensajesGrabada;
let store: StoreApp;

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado(servidor));
  caja = CajaMensajesGrabada.instalar();
  cargarTextosEs();
  store = crearStore();
  storeRegistry.register(store);
  store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 7, rol: 'USER' }));
  store.dispatch(coreSlice.actions.setModulos([{ tipoModulo: 'PARTE_TIEMPOS' }] as never));
  store.dispatch(coreSlice.actions.setConsejos(CONSEJOS));
  LogicaConsejos.mostrandoConsejo = false;
  document.body.replaceChildren();
});

afterEach(() => KeloClock.set());

const idioma = (locale: string) => store.dispatch(preferenciasSlice.actions.setLocale(locale));
/** The languages the tip documents were asked in, in order. */
const idiomasPedidos = () =>
  fetch.peticiones.filter((p) => p.url.startsWith(DESCARGA)).map((p) => new URL(p.url).searchParams.get('i'));
const enterados = () =>
  fetch.peticiones.filter((p) => p.method === 'PUT').map((p) => p.url.slice(CORE.length));
const pendientes = () => store.getState().core.consejosPendientes.map((c) => c.codigo);
// happy-dom's selectors do not take the "_" of the element names
const visores = () => [...document.getElementsByTagName('yq-panel_consejo')];

/** Ends the open viewer as the user would: acknowledged or closed. */
async function terminarVisor(tipo: 'yq-enterado' | 'yq-cerrar'): Promise<void> {
  const [visor] = visores();
  visor.dispatchEvent(new CustomEvent(tipo));
  visor.remove();
  await vi.waitFor(() => expect(LogicaConsejos.mostrandoConsejo).toBe(false));
}

describe('getDetalleConsejo', () => {
  test.each([
    // [user locale, tip, languages asked, pictures]
    ['es_ES', 'BIENVENIDA', ['es'], [`${DESCARGA}?res=B_1&i=es`]],
    ['en_GB', 'BIENVENIDA', ['en'], [`${DESCARGA}?res=B_1&i=en`]],
    ['de_DE', 'BIENVENIDA', ['de', 'en'], [`${DESCARGA}?res=B_1&i=en`]],
    // a French request answered with a document that says it is English is not French
    ['fr_FR', 'BIENVENIDA', ['fr', 'en'], [`${DESCARGA}?res=B_1&i=en`]],
    // without an `idioma` a document is Spanish, so it does not count as German
    ['de_AT', 'SIN_IDIOMA', ['de', 'en'], undefined],
    ['en_US', 'SIN_IDIOMA', ['en'], undefined],
  ])('locale %s, tip %s: asks %j', async (locale, codigo, pedidos, imagenes) => {
    idioma(locale);
    const detalle = await LogicaConsejos.getDetalleConsejo(codigo);
    expect(idiomasPedidos()).toEqual(pedidos);
    expect(detalle?.paginas.map((p) => p.imagen)).toEqual(imagenes);
  });

  test('the link comes with the pictures; a role above the user hides its picture', async () => {
    store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 1, rol: 'SADMIN' }));
    expect(await LogicaConsejos.getDetalleConsejo('BIENVENIDA')).toEqual({
      paginas: [{ imagen: `${DESCARGA}?res=B_1&i=es` }, { imagen: `${DESCARGA}?res=B_2&i=es` }],
      vinculo: { texto: 'Ver la ayuda', url: 'https://ayuda.example/b' },
    });
    store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 7, rol: 'MANAGER' }));
    expect((await LogicaConsejos.getDetalleConsejo('BIENVENIDA'))?.paginas).toHaveLength(1);
  });

  test('a lost connection gives no detail', async () => {
    fetch.responder(new Error('sin red'), new Error('sin red'));
    expect(await LogicaConsejos.getDetalleConsejo('BIENVENIDA')).toBeUndefined();
  });
});

describe('mostrarConsejo', () => {
  test('a tip whose only picture needs a module the user lacks is not shown and stays pending', async () => {
    expect(await LogicaConsejos.mostrarConsejo('GASTOS')).toBe(false);
    expect(visores()).toEqual([]);
    expect(LogicaConsejos.mostrandoConsejo).toBe(false);
    expect(pendientes()).toContain('SOLO_GASTOS');
  });

  test('two screens asking at once show one tip', async () => {
    store.dispatch(
      coreSlice.actions.setConsejos([...CONSEJOS, { ...CONSEJOS[0], codigo: 'UNICO', dialogo: 'OTRO' }]),
    );
    const respuestas = await Promise.all([
      LogicaConsejos.mostrarConsejo('PRINCIPAL'),
      LogicaConsejos.mostrarConsejo('OTRO'),
    ]);
    expect(respuestas).toEqual([true, false]);
    expect(visores().map((v) => v.getAttribute('codigo'))).toEqual(['BIENVENIDA']);
  });

  test('a screen without a pending tip shows nothing and asks the server nothing', async () => {
    expect(await LogicaConsejos.mostrarConsejo('ADMINISTRAR_PERMISOS')).toBe(false);
    expect(fetch.peticiones).toEqual([]);
  });

  test('acknowledged: off the pending list and sent to the server', async () => {
    expect(await LogicaConsejos.mostrarConsejo('PRINCIPAL')).toBe(true);
    await terminarVisor('yq-enterado');
    expect(caja.resumen).toEqual([]);
    expect(pendientes()).not.toContain('BIENVENIDA');
    expect(enterados()).toEqual(['/consejos/BIENVENIDA/enterado']);
  });

  test('closed, "show next time?" yes: postponed for a week, then shown again', async () => {
    KeloClock.set(local(2026, 3, 2));
    caja.respuestaPregunta = KeloMessageResult.YES;
    await LogicaConsejos.mostrarConsejo('PRINCIPAL');
    await terminarVisor('yq-cerrar');
    expect(caja.resumen).toEqual(['pregunta: ¿Mostrar la próxima vez?']);
    expect(store.getState().core.consejosCancelados).toEqual({ BIENVENIDA: local(2026, 3, 2).toISOString() });
    expect(enterados()).toEqual([]);

    KeloClock.set(local(2026, 3, 8));
    expect(await LogicaConsejos.mostrarConsejo('PRINCIPAL')).toBe(false);
    KeloClock.set(local(2026, 3, 9));
    expect(await LogicaConsejos.mostrarConsejo('PRINCIPAL')).toBe(true);
  });

  test.each([
    ['no: acknowledged', KeloMessageResult.NO, ['/consejos/BIENVENIDA/enterado'], false],
    ['without an answer: neither acknowledged nor postponed', undefined, [], true],
  ])('closed, "show next time?" %s', async (_caso, contestacion, esperados, sigue) => {
    caja.respuestaPregunta = contestacion;
    await LogicaConsejos.mostrarConsejo('PRINCIPAL');
    await terminarVisor('yq-cerrar');
    expect(enterados()).toEqual(esperados);
    expect(store.getState().core.consejosCancelados).toEqual({});
    expect(pendientes().includes('BIENVENIDA')).toBe(sigue);
  });

  test('a tip that does not repeat is acknowledged when closed, without a question', async () => {
    await LogicaConsejos.mostrarConsejo('UNICO');
    await terminarVisor('yq-cerrar');
    expect(caja.resumen).toEqual([]);
    expect(enterados()).toEqual(['/consejos/UNICO/enterado']);
  });

  test('a failed acknowledgement still takes the tip off the list', async () => {
    fetch.porDefecto = (p) =>
      p.method === 'PUT' ? respuesta(500, { codigo: 1, mensaje: 'fallo' }) : servidor(p);
    await LogicaConsejos.mostrarConsejo('UNICO');
    await terminarVisor('yq-enterado');
    expect(pendientes()).not.toContain('UNICO');
    expect(caja.resumen).toEqual([]);
  });
});

describe('mostrarTutorial', () => {
  test('shows the tour without acknowledgement, one at a time', async () => {
    expect(await LogicaConsejos.mostrarTutorial('UNICO')).toBe(true);
    expect(await LogicaConsejos.mostrarTutorial('UNICO')).toBe(false);
    await terminarVisor('yq-cerrar');
    expect(caja.resumen).toEqual([]);
    expect(enterados()).toEqual([]);
    expect(await LogicaConsejos.mostrarTutorial('NO_EXISTE')).toBe(false);
    expect(LogicaConsejos.mostrandoConsejo).toBe(false);
  });
});

describe('precargar', () => {
  test('stores the pending tips; a failure leaves the list as it was', async () => {
    fetch.responder(respuesta(200, [CONSEJOS[2]], { 'content-type': 'application/json' }));
    await LogicaConsejos.precargar();
    expect(pendientes()).toEqual(['UNICO']);
    fetch.responder(new Error('sin red'));
    await LogicaConsejos.precargar();
    expect(pendientes()).toEqual(['UNICO']);
    expect(caja.resumen).toEqual([]);
  });
});
