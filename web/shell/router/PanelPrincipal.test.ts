// @vitest-environment happy-dom
import { LitElement } from 'lit';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../kelo/desktop/KeloDesktopRaw';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowState } from '../../kelo/window/KeloWindowTypes';
import { Modulo } from '../../server/acceso/Modulo';
import { registrarEnlacesRouter } from './EnlacesRouter';
import { tipoRutaDePanel } from './PanelConRuta';
import { PanelNoDisponible } from './PanelNoDisponible';
import { PanelPrincipal } from './PanelPrincipal';
import { registrarPanelRuta, type OpcionesVentanaPrincipal } from './PanelesRuta';

/** A window of the test: its panel may hold changes and answers the save question as told. */
class PanelPrueba extends LitElement {
  owner: KeloWindow | undefined = undefined;
  respuesta: boolean | undefined;
  preguntas = 0;
  constructor(readonly titulo = 'Prueba') {
    super();
  }
  getIcon = () => new KeloIcon('ico_info');
  getTitle = () => this.titulo;
  getMinSize = () => undefined;
  getMaxSize = () => undefined;
  getDefaultSize = () => ({ width: '10rem', height: '10rem' });
  guardarCambiosPreguntando = async () => {
    this.preguntas++;
    return this.respuesta ?? true;
  };
}
customElements.define('prueba-panel_principal', PanelPrueba);

/** The time-sheets panel: unique, so an open window of it is given again. */
class PanelTiemposPrueba extends PanelPrueba {
  isUnique = true;
}
customElements.define('quorvia-panel_tiempos', PanelTiemposPrueba);

/** Stands in for the workday register's window builder, noting what it was asked for. */
const pedidasJornada: OpcionesVentanaPrincipal[] = [];

let escritorio: KeloDesktopRaw;
let acceso: { modulos: Modulo[]; configurado: boolean; validaciones: boolean };

beforeAll(() => {
  escritorio = KeloDesktopRaw.get();
  document.body.append(escritorio);
  registrarEnlacesRouter({
    moduloActivadoUsuario: (modulo) => acceso.modulos.includes(modulo),
    fichajeConfigurado: () => acceso.configurado,
    tengoAsignadasValidaciones: () => acceso.validaciones,
  });
  registrarPanelRuta('quorvia-panel_tiempos', {
    codigoRuta: 'pts',
    getVentanaPrincipal: () => {
      const ventana = new KeloWindow();
      ventana.setPanel(new PanelTiemposPrueba('Partes'));
      return ventana;
    },
  });
  registrarPanelRuta('quorvia-panel_registro_jornada', {
    codigoRuta: 'fich',
    getVentanaPrincipal: (opciones) => {
      pedidasJornada.push(opciones);
      return PanelNoDisponible.nuevaVentana('quorvia-panel_registro_jornada');
    },
  });
  registrarPanelRuta('quorvia-panel_notas_gastos', {
    codigoRuta: 'ng_notas',
    getVentanaPrincipal: () => PanelNoDisponible.nuevaVentana('quorvia-panel_notas_gastos'),
  });
});

beforeEach(() => {
  for (const ventana of [...escritorio.openedWindows]) ventana.remove();
  escritorio.openedWindows = [];
  pedidasJornada.length = 0;
  acceso = { modulos: [], configurado: false, validaciones: false };
});

/** The route panel a principal window holds. */
const tipoDe = (ventana: KeloWindow | undefined) => {
  const panel = ventana?.getPanel();
  return panel ? tipoRutaDePanel(panel) : undefined;
};

async function abrirVentana(titulo: string): Promise<PanelPrueba> {
  const ventana = new KeloWindow();
  const panel = new PanelPrueba(titulo);
  ventana.setPanel(panel);
  await escritorio.addWindow(ventana);
  return panel;
}

describe('the first principal panel, by the user modules', () => {
  const { PARTE_TIEMPOS: PT, FICHAJE: F, NOTA_GASTOS: NG } = Modulo;
  // modules, own clock-in configuration, validations assigned -> the principal panel shown
  test.each([
    [[PT, F, NG], true, true, 'quorvia-panel_tiempos'],
    [[PT], false, false, 'quorvia-panel_tiempos'],
    [[F, NG], true, false, 'quorvia-panel_registro_jornada'],
    [[F, NG], false, true, 'quorvia-panel_registro_jornada'],
    [[F, NG], false, false, 'quorvia-panel_notas_gastos'],
    [[NG], true, true, 'quorvia-panel_notas_gastos'],
    // Nothing of its own to show, yet the workday register is the one module there is.
    [[F], false, false, 'quorvia-panel_registro_jornada'],
    [[], true, true, undefined],
    [[Modulo.IA, Modulo.API, Modulo.AUDITORIA], false, false, undefined],
  ] as const)('%j configured %s validations %s: %s', async (modulos, configurado, validaciones, tipo) => {
    acceso = { modulos: [...modulos], configurado, validaciones };
    const ventana = await PanelPrincipal.abrirInicial();
    expect(tipoDe(ventana)).toBe(tipo);
    expect(escritorio.openedWindows.map(tipoDe)).toEqual(tipo ? [tipo] : []);
    if (ventana) expect([ventana.state, ventana.isConnected]).toEqual([KeloWindowState.SMASHED, true]);
  });
});

describe('switching the principal panel', () => {
  // validations assigned, own configuration, route state -> validation mode
  test.each([
    [true, true, 'v', true],
    [true, true, 'v/2024-05', true],
    [true, true, '', false],
    [true, true, 'vv', false],
    [true, false, '', true],
    [false, false, 'v', false],
    [false, true, 'v', false],
  ])(
    'the workday register with validations %s, configured %s, state "%s": validation mode %s',
    async (validaciones, configurado, estado, modo) => {
      acceso = { modulos: [Modulo.FICHAJE], configurado, validaciones };
      await PanelPrincipal.irA('fich', estado || undefined);
      expect(pedidasJornada).toEqual([{ estado: estado || undefined, modoValidacion: modo }]);
    },
  );

  test('the same panel in the same mode is only brought forward; another mode builds it again', async () => {
    acceso = { modulos: [Modulo.FICHAJE], configurado: true, validaciones: true };
    const propia = await PanelPrincipal.irA('fich');
    const otra = await abrirVentana('Otra');
    expect(await PanelPrincipal.irA('fich', 'x')).toBe(propia);
    expect([escritorio.getActivedWindow() === propia, otra.isConnected]).toEqual([true, true]);
    const validacion = await PanelPrincipal.irA('fich', 'v');
    expect(validacion).not.toBe(propia);
    expect([pedidasJornada.map((p) => p.modoValidacion), otra.isConnected]).toEqual([[false, true], false]);
  });

  test('a window whose changes the user does not let go keeps everything as it was', async () => {
    acceso = { modulos: [Modulo.PARTE_TIEMPOS, Modulo.NOTA_GASTOS], configurado: false, validaciones: false };
    const tiempos = await PanelPrincipal.irA('pts');
    const limpia = await abrirVentana('Limpia');
    const conCambios = await abrirVentana('Con cambios');
    conCambios.respuesta = false;
    expect(await PanelPrincipal.irA('ng_notas')).toBeUndefined();
    expect(escritorio.openedWindows).toEqual([tiempos, limpia.owner, conCambios.owner]);
    expect([limpia.preguntas, conCambios.preguntas]).toEqual([1, 1]);
    conCambios.respuesta = true;
    const notas = await PanelPrincipal.irA('ng_notas');
    expect([tipoDe(notas), escritorio.openedWindows]).toEqual([
      'quorvia-panel_notas_gastos',
      [tiempos, notas],
    ]);
    expect([...escritorio.children].filter((hijo) => hijo instanceof KeloWindow)).toEqual([notas]);
  });

  test('the time-sheets window stays in the desktop list, off the page, and is the one that comes back', async () => {
    acceso = { modulos: [Modulo.PARTE_TIEMPOS, Modulo.NOTA_GASTOS], configurado: false, validaciones: false };
    const tiempos = await PanelPrincipal.irA('pts');
    await abrirVentana('Otra');
    const notas = await PanelPrincipal.irA('ng_notas');
    expect([escritorio.openedWindows, tiempos?.isConnected]).toEqual([[tiempos, notas], false]);
    expect(await PanelPrincipal.irA('pts')).toBe(tiempos);
    expect([escritorio.openedWindows, tiempos?.isConnected, tiempos?.state]).toEqual([
      [tiempos],
      true,
      KeloWindowState.SMASHED,
    ]);
  });

  test('without the module or without a desktop nothing changes', async () => {
    acceso = { modulos: [Modulo.PARTE_TIEMPOS], configurado: true, validaciones: true };
    const otra = await abrirVentana('Otra');
    expect(await PanelPrincipal.irA('ng_notas')).toBeUndefined();
    expect(await PanelPrincipal.irA('inf')).toBeUndefined();
    KeloCurrentDesktop.current = undefined;
    try {
      expect(await PanelPrincipal.irA('pts')).toBeUndefined();
    } finally {
      KeloCurrentDesktop.current = escritorio;
    }
    expect([otra.isConnected, otra.preguntas]).toEqual([true, 0]);
  });
});
