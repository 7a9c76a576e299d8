import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../pruebas/textos';
import { coreSlice } from '../server/store/slices/coreSlice';
import { gastosSlice } from '../server/store/slices/gastosSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { tiemposSlice } from '../server/store/slices/tiemposSlice';
import { store } from '../server/store/store';
import { DetalleNotaGastos } from './entidades/DetalleNotaGastos';
import { NotaGastos } from './entidades/NotaGastos';
import { LogicaNotasGastos as L } from './LogicaNotasGastos';

registrarModulosServidor();

/** The simulator's own amount rule, plain JavaScript outside the typed tree, imported by its address. */
type CentimosServidor = (detalle: object) => number;
let centimosServidor: CentimosServidor;

beforeAll(async () => {
  cargarTextosEs();
  const modulo = new URL('../../simulador/lib/Gastos.js', import.meta.url).href;
  ({ centimosDetalle: centimosServidor } = (await import(/* @vite-ignore */ modulo)) as {
    centimosDetalle: CentimosServidor;
  });
});

const km = (distancia: number, costeUd: number) =>
  new DetalleNotaGastos({ tipo: 'KILOMETRAJE', distancia, costeUd });
const linea = (importe: number, medioPago = 'EFECTIVO') =>
  new DetalleNotaGastos({ tipo: 'DIETAS', importe, medioPago });

describe('amounts in cents, the same on the client and on the server', () => {
  // Products and values that binary floating point holds just below a half cent.
  test.each([
    ['12.5 km at 0.19 (2.375 upwards)', km(12.5, 0.19), 2.38],
    ['16.5 km at 0.27 (4.455 upwards)', km(16.5, 0.27), 4.46],
    ['10.1 km at 0.35 (3.5349999… in floating point)', km(10.1, 0.35), 3.54],
    ['115 km at 0.26', km(115, 0.26), 29.9],
    ['a distance of 0', km(0, 0.26), 0],
    ['an amount of 1.005 (100.49999… cents in floating point)', linea(1.005), 1.01],
    ['an amount of 2.675', linea(2.675), 2.68],
    ['an amount of 0.004 (below half a cent)', linea(0.004), 0],
    ['a whole amount', linea(412), 412],
    ['a tiny amount written with an exponent', linea(1e-7), 0],
  ])('%s', (_caso, detalle, esperado) => {
    expect(L.importeDetalle(detalle)).toBe(esperado);
    expect(centimosServidor(detalle.obj())).toBe(Math.round(esperado * 100));
  });

  test('a non-number counts as 0; a mileage line stores its distance and no amount, any other the reverse', () => {
    expect(L.importeDetalle(new DetalleNotaGastos({ importe: Number.NaN }))).toBe(0);
    expect(L.importesAGuardar(km(12.5, 0.19))).toEqual({ importe: 0, distancia: 12.5 });
    expect(
      L.importesAGuardar(new DetalleNotaGastos({ tipo: 'TRANSPORTE', importe: 7.5, distancia: 30 })),
    ).toEqual({ importe: 7.5, distancia: 0 });
    expect(L.importesAGuardar(new DetalleNotaGastos({ importe: 'x' as never }))).toEqual({
      importe: 0,
      distancia: 0,
    });
  });

  test('the totals equal the sum of the amounts shown and leave out what the card paid and the advance', () => {
    const lineas = [linea(10), linea(25.5, 'TARJETA_EMPRESA'), km(16.85, 0.26)];
    expect(lineas.map((d) => L.importeDetalle(d))).toEqual([10, 25.5, 4.38]);
    expect(L.totalesNota(lineas, 5)).toEqual({ total: 39.88, tarjeta: 25.5, anticipo: 5, liquidar: 9.38 });
    // Three half cents that each round up: the total is the sum of the three amounts shown, not of the products.
    const medias = [km(12.5, 0.19), km(12.5, 0.19), km(12.5, 0.19)];
    expect(L.totalesNota(medias, 0.005).total).toBe(7.14);
    expect(L.totalesNota(medias, 0.005).liquidar).toBe(7.13);
  });

  test('two lines are equal by type, trimmed text, cost centre, stored amounts in cents, date, payment and pass-on', () => {
    const base = new DetalleNotaGastos({
      tipo: 'DIETAS',
      descripcion: 'Comida',
      importe: 12.5,
      fecha: '2026-02-24',
    });
    const igual = (cambio: object) =>
      L.detallesIguales(base, new DetalleNotaGastos({ ...base.obj(), ...cambio }));
    expect(igual({ descripcion: ' Comida ', idCentroCoste: null, importe: 12.500000001 })).toBe(true);
    expect(igual({ distancia: 8 })).toBe(true);
    for (const cambio of [
      { importe: 12.51 },
      { fecha: '2026-02-25' },
      { medioPago: 'TARJETA_EMPRESA' },
      { repercutible: true },
      { idCentroCoste: 4 },
    ])
      expect(igual(cambio)).toBe(false);
  });
});

describe('records', () => {
  test('a line built from {} is of type OTROS, paid by the employee, without receipt; null fields keep their defaults', () => {
    expect(new DetalleNotaGastos({}).obj()).toMatchObject({
      tipo: 'OTROS',
      medioPago: 'EFECTIVO',
      tieneJustificante: false,
    });
    const nota = new NotaGastos({ idNotaGastos: 3, numeroSerie: null, motivo: null, descripcion: 'Viaje' });
    expect([nota.numeroSerie, nota.motivo, nota.estado, String(nota)]).toEqual(['', '', 'BORRADOR', 'Viaje']);
  });
});

describe('states', () => {
  test.each([
    ['VALIDADO', 'ENVIADO', true],
    ['ENVIADO', 'VALIDADO', false],
    ['BORRADOR', 'BORRADO', true],
    ['RECIBIDO', 'LIQUIDADO', true],
    ['RECHAZADA_VALIDACION', 'BORRADOR', false],
    ['BORRADOR', 'RECHAZADA_VALIDACION', false],
    ['ESTADO_NUEVO', 'BORRADOR', false],
    ['VALIDADO', 'VALIDADO', false],
  ])('%s has passed %s: %s', (estado, otro, esperado) => {
    expect(L.estadoSuperado(estado, otro)).toBe(esperado);
  });

  test('texts of the states; one the client does not know shows as a draft', () => {
    expect(['ENVIADO', 'LIQUIDADO', 'BORRADO', 'ESTADO_NUEVO'].map((e) => L.getTextoEstado(e))).toEqual([
      'Pdte. validación',
      'Pdte. acusar recibo',
      'Eliminado',
      'Borrador',
    ]);
    expect(L.getIconoEstado('ESTADO_NUEVO')).toBe(L.getIconoEstado('BORRADOR'));
    expect(L.getIconoEstado('RECHAZADA_VALIDACION')).not.toBe(L.getIconoEstado('BORRADOR'));
  });
});

describe('the store’s chain, types and rights', () => {
  beforeEach(() => {
    store.dispatch(gastosSlice.actions.resetGastos());
    store.dispatch(
      gastosSlice.actions.setTiposGasto([
        { tipoGasto: 'DIETAS', nombre: 'Dietas y manutención' },
        { tipoGasto: 'KILOMETRAJE', nombre: '', costeUnitario: 0.26 },
      ]),
    );
    store.dispatch(coreSlice.actions.setModulos([{ tipoModulo: 'NOTA_GASTOS', caracteristicas: [] }]));
    store.dispatch(coreSlice.actions.setPermisos([]));
    store.dispatch(tiemposSlice.actions.resetTiempos());
  });

  test('texts of types and payments: the company’s name first, empty for unknown ones; the price per km', () => {
    expect(['DIETAS', 'KILOMETRAJE', 'OTROS', 'GASOLINA'].map((t) => L.getTextoTipoGasto(t))).toEqual([
      'Dietas y manutención',
      'Kilometraje',
      'Otros',
      '',
    ]);
    expect(['EFECTIVO', 'TARJETA_EMPRESA', 'BIZUM'].map((m) => L.getTextoMedioPago(m))).toEqual([
      'Pago empleado',
      'Tarjeta de empresa',
      '',
    ]);
    expect(L.getCosteUnitarioKilometraje()).toBe(0.26);
    store.dispatch(gastosSlice.actions.setTiposGasto([]));
    expect(L.getCosteUnitarioKilometraje()).toBe(0);
  });

  const cadena = (cambios: object = {}) => ({
    tipoValidador: 'USUARIO',
    tipoAutorizador: 'USUARIO',
    tipoLiquidador: 'USUARIO',
    idValidador: 4,
    idAutorizador: 1,
    idLiquidador: 5,
    ...cambios,
  });

  test.each([
    ['a named approver', cadena(), { idPersonal: 5, rol: 'L_ADMIN' }, [], true],
    ['a manager outside a chain of named people', cadena(), { idPersonal: 8, rol: 'MANAGER' }, [], false],
    [
      'a manager when the supervisor validates, without NG_GESTIONAR',
      cadena({ tipoValidador: 'SUPERVISOR_USUARIO', idValidador: 0 }),
      { idPersonal: 8, rol: 'MANAGER' },
      [],
      true,
    ],
    [
      'a user when the supervisor validates',
      cadena({ tipoValidador: 'SUPERVISOR_USUARIO', idValidador: 0 }),
      { idPersonal: 2, rol: 'USER' },
      [],
      false,
    ],
    [
      'a holder of NG_GESTIONAR outside the chain',
      cadena(),
      { idPersonal: 6, rol: 'USER' },
      ['NG_GESTIONAR'],
      true,
    ],
    ['nobody without a chain', null, { idPersonal: 5, rol: 'L_ADMIN' }, [], false],
  ])('%s manages notes: %s', (_caso, equipo, usuario, permisos, esperado) => {
    store.dispatch(gastosSlice.actions.setEquipoGastos(equipo));
    store.dispatch(sesionSlice.actions.setUsuario(usuario as never));
    store.dispatch(coreSlice.actions.setPermisos(permisos as never));
    expect(L.puedeGestionar()).toBe(esperado);
    store.dispatch(coreSlice.actions.setModulos([]));
    expect(L.puedeGestionar()).toBe(false);
  });

  test('names of the kinds of approver, with the company’s noun of cost centre', () => {
    store.dispatch(tiemposSlice.actions.setConfiguracionTiempos({ nombreCentroCoste: 'Proyecto' } as never));
    expect(
      [
        'USUARIO',
        'SUPERVISOR_USUARIO',
        'RESPONSABLE_CENTRO_COSTE',
        'SOCIO_CENTRO_COSTE',
        'RESPOSNABLE_DEPARTAMENTO_CENTRO_COSTE',
        'X',
      ].map((t) => L.getNombreTipoResponsable(t)),
    ).toEqual([
      'Usuario asignado',
      'Responsable del departamento (Usuario)',
      'Responsable de proyecto',
      'Socio del proyecto',
      'Responsable del departamento (Proyecto)',
      '',
    ]);
  });

  test('chargeable cost centres: the open ones of the visible (administrator) or assigned (user) lists', () => {
    const t = tiemposSlice.actions;
    store.dispatch(
      t.addCentrosCoste([
        { idCentroCoste: 1, nombre: 'A', cerrado: false },
        { idCentroCoste: 2, nombre: 'B', cerrado: true },
        { idCentroCoste: 3, nombre: 'C', cerrado: false },
      ] as never),
    );
    store.dispatch(t.setCentrosCosteVisibles([1, 2, 3]));
    store.dispatch(t.setCentrosCosteAsignados([2, 3]));
    expect(L.getCentrosCosteImputables(true).map((c) => c.idCentroCoste)).toEqual([1, 3]);
    expect(L.getCentrosCosteImputables(false).map((c) => c.idCentroCoste)).toEqual([3]);
  });
});

test('notes order: missing first, undated next, newest first, equal dates by description', () => {
  const n = (descripcion: string, fecha: string) => new NotaGastos({ descripcion, fecha });
  const notas = [n('b', '2026-02-01'), null, n('z', ''), n('a', '2026-02-01'), n('c', '2026-02-20')];
  expect(notas.sort((a, b) => L.ordenarNotas(a, b)).map((x) => x?.descripcion ?? null)).toEqual([
    null,
    'z',
    'c',
    'a',
    'b',
  ]);
});
