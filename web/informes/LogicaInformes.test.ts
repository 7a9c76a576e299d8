// @vitest-environment happy-dom
// The catalogue each user sees, the named periods' dates and the preview's HTML clean-up.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { Entorno, InfoServidorApp } from '../boot/InfoServidor';
import { LocalStorageStore } from '../boot/LocalStorageStore';
import { getPlatform, initPlatform } from '../boot/plataforma';
import { KeloClock } from '../kelo/util/KeloClock';
import { KeloDate } from '../kelo/util/KeloDate';
import { AlmacenMemoria } from '../pruebas/sesionSimulador';
import { cargarTextosEs } from '../pruebas/textos';
import { Caracteristica, Modulo } from '../server/acceso/Modulo';
import { Permiso } from '../server/acceso/Permiso';
import { storeRegistry } from '../server/registros/registros';
import type { EstadoCompartido } from '../server/registros/StoreCompartido';
import { TipoElementoInforme } from './entidades/ElementoInforme';
import { inicializarInforme } from './catalogoInformes';
import { LogicaInformes, type PeriodoPredefinido } from './LogicaInformes';

let estado: unknown;
const usuario = (rol: string, permisos: string[], modulos: [Modulo, Caracteristica[]][]) => {
  estado = {
    sesion: { usuario: { idPersonal: 2, email: 'u@demo.test', rol } },
    core: {
      permisos,
      modulos: modulos.map(([tipoModulo, caracteristicas]) => ({ tipoModulo, caracteristicas })),
    },
  };
};

beforeAll(async () => {
  cargarTextosEs();
  await initPlatform(
    { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: false },
    { invoke: async () => null, listen: () => () => {} },
  );
  getPlatform().storage = new LocalStorageStore(new AlmacenMemoria());
  InfoServidorApp.setEntorno(Entorno.DESARROLLO);
  storeRegistry.register({ getState: () => estado as EstadoCompartido, dispatch: () => undefined } as never);
});
afterAll(() => KeloClock.set());

/** The catalogue as "header: type type …" lines. */
function catalogo(modoAdministracion: boolean): string[] {
  const lineas: string[] = [];
  for (const e of LogicaInformes.getElementosInformes(modoAdministracion)) {
    if (e.tipo === TipoElementoInforme.CABECERA) lineas.push(`${e.nombre}:`);
    else lineas[lineas.length - 1] += ` ${e.tipoInforme.replace(/^INFORME_(TIEMPOS_|ORGANIZACION_)?/, '')}`;
  }
  return lineas;
}

describe('the catalogue', () => {
  test('a user with time sheets, expenses and clock-in, in their own mode', () => {
    usuario(
      'USER',
      [],
      [
        [Modulo.PARTE_TIEMPOS, []],
        [Modulo.NOTA_GASTOS, []],
        [Modulo.FICHAJE, []],
      ],
    );
    expect(catalogo(false)).toEqual([
      'Gestión de tiempos: HORAS_POR_CENTRO_DE_COSTE HORAS_POR_CENTRO_DE_COSTE_DETALLADO HORAS_POR_ACTIVIDAD HORAS_POR_PERSONA CUMPLIMIENTO_DEL_CALENDARIO PARTES_DE_TIEMPO_INCOMPLETOS INACTIVIDAD_ABSENTISMO',
      'Administrativos: CENTROS_DE_COSTE CENTROS_DE_COSTE_ASIGNADOS ACTIVIDADES CALENDARIO',
      'Exportación: EXPORTACION_PARTES_DE_TIEMPO',
      'Registro de jornada: FICHAJE_REGISTRO_JORNADA',
    ]);
  });

  test('an administrator with budgets, rates, ICAC, audits and special reports', () => {
    usuario(
      'SADMIN',
      [],
      [
        [Modulo.PARTE_TIEMPOS, [Caracteristica.PRESUPUESTOS, Caracteristica.ICAC, Caracteristica.PAVEX_2008]],
        [Modulo.NOTA_GASTOS, []],
        [Modulo.INFORMES_ESPECIALES, [Caracteristica.IE_FP7]],
      ],
    );
    expect(catalogo(true)).toEqual([
      'Gestión de tiempos: HORAS_POR_CENTRO_DE_COSTE HORAS_POR_CENTRO_DE_COSTE_DETALLADO HORAS_POR_ACTIVIDAD HORAS_POR_PERSONA CUMPLIMIENTO_DEL_CALENDARIO PARTES_DE_TIEMPO_INCOMPLETOS INACTIVIDAD_ABSENTISMO',
      'Presupuestos: HORAS_PRESUPUESTADAS COSTES_PRESUPUESTADOS HORAS_Y_COSTES_PRESUPUESTADOS DESVIACION_PRESUPUESTO_DETALLE',
      'Administrativos: CENTROS_DE_COSTE CENTROS_DE_COSTE_ASIGNADOS ACTIVIDADES LISTA_DE_PERSONAL',
      'Exportación: EXPORTACION_PARTES_DE_TIEMPO NOTA_DE_GASTOS_EXPORTACION EXPORTACION_PARTES_DE_TIEMPO_ICAC',
      'Pavex: PAVEX_2008_PROGRESO_TRABAJOS_DE_AUDITORIA',
      'Notas de gastos: NOTA_DE_GASTOS_POR_CENTRO_DE_COSTE',
      'Informes especiales: ESPECIAL_FP7',
    ]);
  });

  test('administration mode without the hours permission hides the hours and the budgets', () => {
    usuario(
      'MANAGER',
      [Permiso.ORG_MOSTRAR_TARIFAS],
      [[Modulo.PARTE_TIEMPOS, [Caracteristica.PRESUPUESTOS]]],
    );
    expect(catalogo(true)).toEqual([
      'Gestión de tiempos: CUMPLIMIENTO_DEL_CALENDARIO PARTES_DE_TIEMPO_INCOMPLETOS INACTIVIDAD_ABSENTISMO',
      'Administrativos: CENTROS_DE_COSTE CENTROS_DE_COSTE_ASIGNADOS ACTIVIDADES LISTA_DE_PERSONAL',
      'Exportación:',
    ]);
  });

  test('rows: ids by position, the person filter only in administration mode, CSV of incomplete sheets only there', () => {
    usuario('USER', [], [[Modulo.PARTE_TIEMPOS, []]]);
    const lista = LogicaInformes.getElementosInformes(false);
    expect(lista.map((e) => e.id)).toEqual(lista.map((_, i) => -i));
    for (const modo of [false, true]) {
      const incompletos = inicializarInforme('INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS', modo);
      expect([
        incompletos.requierePersonal,
        incompletos.requiereSeleccionPersonal,
        incompletos.permiteCsv,
      ]).toEqual([true, modo, modo]);
    }
    expect(
      inicializarInforme('INFORME_ORGANIZACION_LISTA_DE_PERSONAL', false).requiereSeleccionPersonal,
    ).toBe(true);
    const calendario = inicializarInforme('INFORME_ORGANIZACION_CALENDARIO', false, true);
    expect([calendario.tipo, calendario.excluirFormatoWORD, calendario.excluirFormatoEXCEL]).toEqual([
      0,
      true,
      true,
    ]);
    expect(inicializarInforme('INFORME_TIEMPOS_HORAS_POR_PERSONA', true, true).tipo).toBe(
      TipoElementoInforme.PROGRAMADO,
    );
    expect(() => inicializarInforme('INFORME_X', true)).toThrow('TipoInforme no reconocido: INFORME_X');
  });
});

describe('named periods', () => {
  const dias = (p: PeriodoPredefinido) => {
    const f = LogicaInformes.getFechasPredefinidas(p);
    return `${KeloDate.toString(f.fechaInicio)} ${KeloDate.toString(f.fechaFin)}`;
  };

  test.each([
    ['2026-03-31', 'ULTIMO_MES', '2026-02-28 2026-03-31'],
    ['2024-03-31', 'ULTIMO_MES', '2024-02-29 2024-03-31'],
    ['2026-03-31', 'MES_ANTERIOR2', '2026-01-01 2026-01-31'],
    ['2026-01-15', 'MES_ANTERIOR', '2025-12-01 2025-12-31'],
    ['2026-03-02', 'ULTIMA_QUINCENA', '2026-02-15 2026-03-02'],
    ['2026-03-02', 'AYER', '2026-03-01 2026-03-01'],
    ['2026-08-31', 'ULTIMO_SEMESTRE', '2026-02-28 2026-08-31'],
    ['2024-02-29', 'ULTIMO_ANIO', '2023-02-28 2024-02-29'],
    ['2026-03-02', 'ANIO_ANTERIOR', '2025-01-01 2025-12-31'],
  ] as const)('on %s, %s covers %s', (hoy, periodo, esperado) => {
    KeloClock.set(new Date(`${hoy}T10:00:00`));
    expect(dias(periodo)).toBe(esperado);
  });

  test('the lists: whole months and years first, labelled with their month or year; audit years newest first', () => {
    KeloClock.set(new Date('2026-03-02T10:00:00'));
    const lista = LogicaInformes.getPeriodosPredefinidos(true, true);
    expect(lista.slice(0, 5).map((p) => p.name)).toEqual([
      'Mes actual (Marzo 2026)',
      'Mes anterior (Febrero 2026)',
      'Hace 2 meses (Enero 2026)',
      'Año actual (2026)',
      'Año anterior (2025)',
    ]);
    expect(lista).toHaveLength(13);
    expect(LogicaInformes.getPeriodosPredefinidos(true, false)[0].value).toBe('HOY');
    expect(LogicaInformes.getPeriodosAuditoria(3)).toEqual([
      { value: '2026', name: 'Auditoría del 2026' },
      { value: '2025', name: 'Auditoría del 2025' },
      { value: '2024', name: 'Auditoría del 2024' },
    ]);
  });
});

describe("the preview's HTML", () => {
  const base = () => `${InfoServidorApp.getUrlBase()}/QuorviaWeb/rest/birt-report/images/imagenesInformes/`;

  test('report images come from the server, SVG embeds become images, hidden page breaks separators', () => {
    const html = LogicaInformes.normalizarHtmlInforme(
      '<html><body><img src=" imagenesInformes/logo.png"><img src="otras/a.png">' +
        '<embed type="IMAGE/SVG+XML" src="imagenesInformes/g.svg" onresize="x()" style="width:3px">' +
        '<div style="page-break-after: always; VISIBILITY:hidden">texto</div><div style="page-break-after: always">b</div></body></html>',
    );
    expect(html).toBe(
      `<img src="${base()}logo.png"><img src="otras/a.png">` +
        `<img src="${base()}g.svg" style="width:3px;display:block;">` +
        '<div class="separadorPagina"></div><div style="page-break-after: always">b</div>',
    );
  });

  test.each([[''], ['   '], [undefined]])('a blank text %j is answered unchanged', (texto) => {
    expect(LogicaInformes.normalizarHtmlInforme(texto)).toBe(texto);
  });
});
