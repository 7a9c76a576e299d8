// The time-sheet and budget import definitions over the store as the administrator's sign-in loads it
// from the service simulator: which assignment and value each field starts on for a source's columns,
// and what the assignment step then lets through.
import { afterAll, beforeAll, describe, expect, test, vi } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { errorAsignaciones, tieneFormatoValido } from '../../organizacion/importacion/LogicaComprobacion';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { valorSugerido } from '../../organizacion/importacion/YqWizardImportacionAsignacion';
import { lectorGastos } from '../../pruebas/LectoresModulosPrueba';
import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { abrirSesionSimulador, usarSimuladorEn } from '../../pruebas/sesionSimulador';
import { iniciarSimulador, type Simulador } from '../../pruebas/simulador';
import { cargarTextosEs } from '../../pruebas/textos';
import { registrarModulos } from '../../server/modulos/registrarModulos';
import { extensionesStore } from '../../server/store/extensionesStore';
import { SincronizacionStore } from '../../server/store/SincronizacionStore';
import { LogicaTiempos } from '../LogicaTiempos';
import { registrosTiempos } from '../registrosTiempos';
import { filasImportacion } from '../paneles/QuorviaPanelHubImportar';
import { definicionImportacionPartes } from './definicionesImportacionPartes';
import {
  definicionImportacionDetallesPresupuesto,
  definicionImportacionPresupuestos,
} from './definicionesImportacionPresupuestos';

registrarModulosServidor();
registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);

const INICIO = Date.parse('2026-03-02T08:00:00Z');
let sim: Simulador;

beforeAll(async () => {
  sim = await iniciarSimulador(new Date(INICIO).toISOString());
  usarSimuladorEn(sim.url);
  KeloClock.set(INICIO);
  cargarTextosEs();
  Object.assign(extensionesStore, { aplicarPreferencias: () => undefined, servicioGastos: lectorGastos });
  await abrirSesionSimulador('admin@demo.test');
  await SincronizacionStore.loadStore(true);
});

afterAll(async () => {
  KeloClock.set();
  await sim?.close();
});

/** Each field's assignment, with the unit of a duration column, and its value. */
const elegidas = (definicion: DefinicionImportacion) =>
  Object.fromEntries(
    definicion.campos.map((c) => {
      const a = c.asignacionActual;
      return [
        c.nombreInterno,
        `${a?.tipo}${a?.unidad ? `/${a.unidad}` : ''}:${c.valorAsignacion?.valor ?? ''}`,
      ];
    }),
  );

describe('time sheets', () => {
  test("a spreadsheet's usual names, and the company's own nouns, each proposed for its field", () => {
    const columnas = ['Día', 'E-mail', 'Proyecto', 'Tarea', 'Horas', 'Horas extra', 'Modalidad', 'Notas'];
    const definicion = definicionImportacionPartes(undefined, columnas);
    expect([
      definicion.tipo,
      definicion.nombre,
      definicion.nombrePlural,
      definicion.admiteBuscarDuplicados,
    ]).toEqual(['PARTE_TIEMPO', 'Parte de tiempo', 'Partes de tiempo', true]);
    expect(definicion.porBloques).toBeDefined();
    expect(elegidas(definicion)).toEqual({
      fecha: 'EN_ORIGEN:Día',
      idPersonal: 'EN_TABLA:E-mail',
      idCentroCoste: 'EN_TABLA:Proyecto',
      idActividad: 'EN_TABLA:Tarea',
      idEtiqueta: 'EN_TABLA:Modalidad',
      duracion: 'EN_ORIGEN/HORAS:Horas',
      duracionExtra: 'EN_ORIGEN/HORAS:Horas extra',
      descripcion: 'EN_ORIGEN:Notas',
      fechaEntrada: 'NULO:',
      fechaModificacion: 'NULO:',
    });
    expect(errorAsignaciones(definicion.campos)).toBeUndefined();
    const centro = definicion.campos.find((c) => c.nombreInterno === 'idCentroCoste');
    expect([centro?.nombre, centro?.tipoPersonalizadoValoresVacios]).toEqual([
      'Proyecto',
      'Compruebe antes que ha dado de alta estos Proyectos y que tienen el nombre correcto',
    ]);
    const fijos = centro?.asignaciones.find((a) => a.tipo === 'FIJO')?.valoresAsignacion ?? [];
    expect(fijos.length).toBe(LogicaTiempos.getCentrosCoste().length);
    expect(fijos[0]).toEqual({ nombre: 'Pasarela peatonal sobre el Gállego', valor: 1 });
  });

  test('choosing the minutes column for the duration keeps the column chosen', () => {
    const duracion = definicionImportacionPartes(undefined, ['Fecha', 'Horas', 'Otra']).campos.find(
      (c) => c.nombreInterno === 'duracion',
    )!;
    const minutos = duracion.asignaciones.find((a) => a.unidad === 'MINUTOS')!;
    expect(valorSugerido(duracion, minutos, duracion.valorAsignacion?.valor)?.valor).toBe('Horas');
  });

  test('hours may carry decimals, kept in minutes; a minutes column takes whole numbers only', () => {
    const duracion = definicionImportacionPartes(undefined, ['Horas']).campos.find(
      (c) => c.nombreInterno === 'duracion',
    )!;
    const contexto = {
      campos: [duracion],
      guardadas: [],
      filas: [],
      busquedas: new Map(),
      nombreArchivo: 'partes.csv',
      formatoFecha: 'DMA' as const,
      formatoNumero: 'NUM_ES' as const,
    };
    expect(['1,5', '2', '1.5'].map((v) => tieneFormatoValido(duracion, v, contexto))).toEqual([
      true,
      true,
      false,
    ]);
    duracion.asignacionActual = duracion.asignaciones.find((a) => a.unidad === 'MINUTOS');
    expect(['1,5', '90'].map((v) => tieneFormatoValido(duracion, v, contexto))).toEqual([false, true]);
  });

  test('a source without a duration column stops at the assignment step, the field named', () => {
    const definicion = definicionImportacionPartes(undefined, ['Fecha', 'Email']);
    // a required look-up without a column falls back on its first fixed record
    expect(elegidas(definicion)).toMatchObject({
      idCentroCoste: 'FIJO:1',
      duracion: 'EN_ORIGEN/HORAS:',
      idEtiqueta: 'NULO:',
    });
    expect(errorAsignaciones(definicion.campos)).toBe('El campo Duración no tiene ningún valor asignado.');
  });
});

describe('budgets and their lines', () => {
  test('budgets: switches on, the first level and rate kind, hours read from an hours column', () => {
    const definicion = definicionImportacionPresupuestos().actualizar([
      'Proyecto',
      'Inicio',
      'Fin',
      'Horas',
      'Tarifa',
    ]);
    expect(definicion.campos.map((c) => c.nombreInterno)).toEqual([
      'idCentroCoste',
      'fechaInicio',
      'fechaFin',
      'bloquearPorHoras',
      'minutos',
      'bloqueado',
      'limiteAviso',
      'tipoDetalle',
      'tipoTarifa',
      'presupuestoAcordado',
      'tarifa',
      'buscarTarifa',
      'usarTarifaMediaNoPresupuestados',
      'tarifaNoPresupuestados',
      'recargoHorasExtra',
    ]);
    expect(elegidas(definicion)).toMatchObject({
      idCentroCoste: 'EN_TABLA:Proyecto',
      fechaInicio: 'EN_ORIGEN:Inicio',
      fechaFin: 'EN_ORIGEN:Fin',
      bloquearPorHoras: 'FIJO:true',
      minutos: 'EN_ORIGEN/HORAS:Horas',
      bloqueado: 'FIJO:true',
      limiteAviso: 'NULO:',
      tipoDetalle: 'FIJO:SIN_DETALLE',
      tipoTarifa: 'FIJO:SIN_CALCULO_DE_COSTES',
      tarifa: 'EN_ORIGEN:Tarifa',
    });
    expect(definicion.campos[0].tooltip).toBe('El centro de coste al que pertenece el presupuesto');
    expect(
      definicion.campos.find((c) => c.nombreInterno === 'tipoDetalle')?.asignaciones[0].valoresAsignacion,
    ).toEqual([
      { nombre: 'Sin detalle', valor: 'SIN_DETALLE' },
      { nombre: 'Por actividad', valor: 'POR_ACTIVIDAD' },
      { nombre: 'Por persona', valor: 'POR_PERSONA' },
      { nombre: 'Por actividad y persona', valor: 'POR_ACTIVIDAD_Y_PERSONA' },
    ]);
    expect(errorAsignaciones(definicion.campos)).toBeUndefined();
  });

  test('lines start on the first activity, person and profile; without activities the step refuses to go on', () => {
    const definicion = definicionImportacionDetallesPresupuesto().actualizar([
      'Proyecto',
      'Presupuesto',
      'Horas',
    ]);
    expect(elegidas(definicion)).toMatchObject({
      idPresupuesto: 'EN_ORIGEN:Presupuesto',
      idActividad: `FIJO:${LogicaTiempos.getActividades()[0].idActividad}`,
      idPersonal: 'FIJO:1',
      idPerfil: 'FIJO:1',
      minutos: 'EN_ORIGEN/HORAS:Horas',
    });
    expect(errorAsignaciones(definicion.campos)).toBeUndefined();
    vi.spyOn(LogicaTiempos, 'getActividades').mockReturnValue([]);
    try {
      const sinActividades = definicionImportacionDetallesPresupuesto().actualizar([
        'Proyecto',
        'Presupuesto',
        'Horas',
      ]);
      expect(elegidas(sinActividades).idActividad).toBe('FIJO:');
      expect(errorAsignaciones(sinActividades.campos)).toMatch(/Actividad/);
    } finally {
      vi.restoreAllMocks();
    }
  });

  test('the import centre offers the time-sheet and budget imports', () => {
    const filas = Object.fromEntries(filasImportacion().map((f) => [f.id, f]));
    expect(filas.partesTiempo.acciones[0].definicion?.(undefined).tipo).toBe('PARTE_TIEMPO');
    expect(filas.presupuestos.acciones.map((a) => a.definicion?.(undefined).tipo)).toEqual([
      'PRESUPUESTO',
      'DETALLE_PRESUPUESTO',
    ]);
  });
});
