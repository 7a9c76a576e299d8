// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { Modulo } from '../../server/acceso/Modulo';
import { registrarEnlacesRouter } from './EnlacesRouter';
import { principalDisponible } from './principales';
import { RouterDesktop } from './RouterDesktop';

const BASE = '/qvkelo-dev';

/** The desktop routes in registration order: code, panel element, and the module a principal route needs. */
const RUTAS: [string, string, Modulo | 'ventana'][] = [
  ['a', 'quorvia-panel_administrar', 'ventana'],
  ['acerca_de', 'quorvia-panel_acercade', 'ventana'],
  ['inf', 'quorvia-panel_informes', 'ventana'],
  ['inf_pre', 'quorvia-panel_previsualizar_informe', 'ventana'],
  ['org_empresa', 'quorvia-panel_empresa', 'ventana'],
  ['org_zh', 'quorvia-panel_seleccion_zona_horaria', 'ventana'],
  ['org_centro_trabajo', 'yq-panel_centro_trabajo', 'ventana'],
  ['org_departamento', 'quorvia-panel_departamento', 'ventana'],
  ['org_tipo_trabajo', 'quorvia-panel_tipo_trabajo', 'ventana'],
  ['org_perfiles', 'quorvia-panel_perfil', 'ventana'],
  ['org_personal', 'quorvia-panel_personal', 'ventana'],
  ['org_calendario', 'quorvia-panel_calendario', 'ventana'],
  ['org_horas_horario', 'quorvia-panel_horas_horario', 'ventana'],
  ['org_tipo_ausencia', 'quorvia-panel_tipo_ausencia', 'ventana'],
  ['org_ausencia', 'quorvia-panel_ausencia', 'ventana'],
  ['org_supervisar_ausencias', 'quorvia-panel_supervisar_ausencias', 'ventana'],
  ['pts', 'quorvia-panel_tiempos', Modulo.PARTE_TIEMPOS],
  ['fich', 'quorvia-panel_registro_jornada', Modulo.FICHAJE],
  ['pts_cfg', 'quorvia-panel_configuracion_tiempos', 'ventana'],
  ['pts_cc', 'quorvia-panel_centro_coste', 'ventana'],
  ['pts_presupuesto', 'quorvia-panel_presupuesto', 'ventana'],
  ['pts_detalle_presupuesto', 'quorvia-panel_detalle_presupuesto', 'ventana'],
  ['pts_act', 'quorvia-panel_actividad', 'ventana'],
  ['pts_acc', 'quorvia-panel_asignacion_centro_coste', 'ventana'],
  ['pts_aact', 'quorvia-panel_asignacion_actividad', 'ventana'],
  ['pts_gact', 'quorvia-panel_grupos_actividad', 'ventana'],
  ['pts_get', 'quorvia-panel_grupos_etiqueta', 'ventana'],
  ['cli', 'quorvia-panel_cliente', 'ventana'],
  ['grp', 'quorvia-panel_grupo', 'ventana'],
  ['pts_grp', 'quorvia-panel_grupos', 'ventana'],
  ['fich_usuarios', 'quorvia-panel_configuracion_usuario', 'ventana'],
  ['fich_grupos', 'quorvia-panel_grupos', 'ventana'],
  ['fich_ubicaciones', 'quorvia-panel_ubicaciones', 'ventana'],
  ['detalle_registro_jornada', 'quorvia-panel_detalle_jornada', 'ventana'],
  ['detalle_fichas_jornada', 'quorvia-panel_detalle_fichas_jornada', 'ventana'],
  ['permisos', 'quorvia-panel_permiso', 'ventana'],
  ['importar', 'quorvia-panel_hub_importar', 'ventana'],
  ['ng_configuracion', 'quorvia-panel_configuracion_gastos', 'ventana'],
  ['ng_gestion', 'quorvia-panel_gestion_gastos', 'ventana'],
  ['ng_notas', 'quorvia-panel_notas_gastos', Modulo.NOTA_GASTOS],
  ['api_documentacion', 'quorvia-panel_documentacion_api', 'ventana'],
  ['api_programa', 'quorvia-panel_programa_api', 'ventana'],
  ['api_power_bi', 'quorvia-panel_power_bi', 'ventana'],
];

let router: RouterDesktop;
let abiertas: [string, string | undefined][];

beforeEach(() => {
  history.replaceState(null, '', BASE);
  router = new RouterDesktop(BASE);
  abiertas = [];
  vi.spyOn(router, 'abrirPanel').mockImplementation(async (registro, estado) => {
    abiertas.push([registro.ruta, estado]);
    return undefined;
  });
});

afterEach(() => router.destruir());

/** Loads the page at a URL, as a start or a reload does, and lets the router match it. */
async function cargar(url: string): Promise<void> {
  history.replaceState(null, '', url);
  router.resolver();
  await Promise.resolve();
}

describe('the desktop route table', () => {
  test('holds the 43 routes in registration order, each with its panel; only three are principal', () => {
    expect(router.rutas.map(({ ruta, tipo, principal }) => [ruta, tipo, principal])).toEqual(
      RUTAS.map(([codigo, tipo, regla]) => [codigo, tipo, regla !== 'ventana']),
    );
  });

  test.each(RUTAS)('%s: its path with and without a state opens it', async (codigo) => {
    await cargar(`${BASE}/${codigo}/7?ventana=panel`);
    await cargar(`${BASE}/${codigo}`);
    await cargar(`${BASE}/${codigo}/a/b/`);
    expect(abiertas).toEqual([
      [codigo, '7'],
      [codigo, undefined],
      [codigo, 'a/b'],
    ]);
  });

  test('each panel writes its code into the URL; the groups panel of two routes writes the first, "pts_grp"', () => {
    const escrito = (codigo: string) => (codigo === 'fich_grupos' ? 'pts_grp' : codigo);
    expect(
      RUTAS.map(([codigo, tipo]) => [codigo, router.getRutaPanel(tipo), router.getCaminoPanel(tipo, '3')]),
    ).toEqual(RUTAS.map(([codigo]) => [codigo, escrito(codigo), `${escrito(codigo)}/3`]));
  });

  test.each(RUTAS)('%s: access rule', (codigo, _tipo, regla) => {
    const activos = new Set<Modulo>();
    registrarEnlacesRouter({ moduloActivadoUsuario: (modulo) => activos.has(modulo) });
    const todos = Object.values(Modulo);
    for (const modulo of todos) activos.add(modulo);
    // Only a principal route is gated, and only by its own module.
    expect(principalDisponible(codigo)).toBe(regla !== 'ventana');
    if (regla !== 'ventana') {
      activos.delete(regla);
      expect(principalDisponible(codigo)).toBe(false);
      activos.clear();
      activos.add(regla);
      expect(principalDisponible(codigo)).toBe(true);
    }
  });

  test('the router checks no right: with no module at all every window route still opens', async () => {
    registrarEnlacesRouter({ moduloActivadoUsuario: () => false });
    for (const [codigo, , regla] of RUTAS) if (regla === 'ventana') await router.abrir(codigo);
    expect(abiertas).toHaveLength(RUTAS.filter(([, , regla]) => regla === 'ventana').length);
  });

  test('the bare base path and paths outside it open nothing', async () => {
    await cargar(BASE);
    await cargar(`${BASE}/`);
    await cargar('/qvkelo/pts');
    await cargar('/index.html');
    await cargar(`${BASE}/no_existe/1`);
    expect(abiertas).toEqual([]);
  });
});
