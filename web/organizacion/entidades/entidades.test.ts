import { beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { cargarTextosEs } from '../../pruebas/textos';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { CalendarioCompleto } from './CalendarioCompleto';
import { CentroTrabajo } from '../../server/registros/organizacion/CentroTrabajo';
import { ConfiguracionOrganizacion } from '../../server/registros/organizacion/ConfiguracionOrganizacion';
import { Departamento } from '../../server/registros/organizacion/Departamento';
import { DetalleHoraHorario } from './DetalleHoraHorario';
import { Empresa } from '../../server/registros/organizacion/Empresa';
import { EstadoVacaciones } from './EstadoVacaciones';
import { FestivoImportable } from './FestivoImportable';
import { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { Perfil } from '../../server/registros/organizacion/Perfil';
import { Personal } from '../../server/registros/organizacion/Personal';
import { TipoTrabajo } from '../../server/registros/organizacion/TipoTrabajo';

beforeAll(() => {
  cargarTextosEs();
  KeloFormat.setFormat({ dateFormat: 'dd/MM/yyyy' });
});

describe('construction from data', () => {
  test('defaults, then the data over them; ids, texts and log names', () => {
    const empresa = new Empresa({ idEmpresa: 7, nombre: 'Acme' });
    expect(empresa).toMatchObject({ zonaHoraria: 1, ajustarHorarioVerano: true, tipoActividad: 'OTROS' });
    expect([empresa.getId(), `${empresa}`, empresa.nombreLog]).toEqual([7, 'Acme', '7: Acme']);
    const perfil = new Perfil({ idPerfil: 2, tarifa: 40 });
    perfil.setId(9);
    expect([perfil.getId(), perfil.habilitado, perfil.tarifa]).toEqual([9, true, 40]);
    expect(new ConfiguracionOrganizacion().obj()).toEqual({
      id: 0,
      habilitarAusencias: false,
      politicaSegundoFactor: 'DESACTIVADO',
    });
    expect(new EstadoVacaciones({ periodo: 2025, idPersonal: 3 })).toMatchObject({
      periodo: 2025,
      tipoVacaciones: 'LABORABLES',
      idPersonal: 3,
      ausenciasSolicitadas: 0,
    });
  });

  test.each([
    ['CentroTrabajo', (d?: object) => new CentroTrabajo(d), { habilitado: true, fechaDeshabilitado: '' }],
    ['Departamento', (d?: object) => new Departamento(d), { habilitado: true, fechaDeshabilitado: '' }],
    ['TipoTrabajo', (d?: object) => new TipoTrabajo(d), {}],
  ])('%s built from data carries only the data and its kept defaults', (_, crear, defectos) => {
    expect(crear({ nombre: 'X' }).obj()).toEqual({ ...defectos, nombre: 'X' });
    expect(crear().obj()).toMatchObject({ nombre: '', habilitado: true });
  });

  test('a person: names without blank parts, the log name and the extra fields of people', () => {
    const persona = new Personal({ idPersonal: 4, nombre: 'Ana', apellido1: 'García', apellido2: ' ' });
    expect(persona.getNombreNatural()).toBe('Ana García');
    expect(new Personal({ nombre: 'Ana' }).getNombrePorApellido()).toBe('Ana');
    expect(persona.getNombrePorApellido()).toBe('García, Ana');
    expect(persona.nombreLog).toBe('4: Ana García');
    expect(`${new Personal({ nombre: 'Ana', apellido2: 'Ruiz' })}`).toBe('Ana Ruiz');
    const anterior = Personal.serializarPropiedadesExtra;
    try {
      Personal.serializarPropiedadesExtra = (datos, campos) => ({ ...datos, campos: campos.length });
      expect(persona.obj()).toMatchObject({
        idPersonal: 4,
        campos: AbsLogicaCore.getCamposExtra('PERSONAL').length,
      });
    } finally {
      Personal.serializarPropiedadesExtra = anterior;
    }
  });

  test('CalendarioCompleto: parts empty for a new calendar, absent (not loaded) for a saved one', () => {
    const nuevo = new CalendarioCompleto();
    expect([nuevo.getId(), nuevo.fiestas, nuevo.horarios, nuevo.estaVinculado]).toEqual([0, [], [], false]);
    const guardado = new CalendarioCompleto({ calendario: { idCalendario: 5, nombre: 'Madrid' } });
    expect([guardado.getId(), `${guardado}`, guardado.fiestas, guardado.vinculaciones]).toEqual([
      5,
      'Madrid',
      undefined,
      undefined,
    ]);
    const vinculado = new CalendarioCompleto({
      calendario: { idCalendario: 5 },
      vinculaciones: { idCalendario: 5, idsPersonal: [3] },
    });
    expect(vinculado.estaVinculado).toBe(true);
    vinculado.setId(8);
    expect([vinculado.idCalendario, vinculado.calendario.idCalendario]).toEqual([8, 8]);
  });

  test('a holiday offered for import becomes a one-day public holiday of the calendar', () => {
    const festivo = new FestivoImportable({ fecha: '2025-05-02', nombre: 'Fiesta de la Comunidad' });
    expect(festivo.toFiesta(12).obj()).toEqual({
      idFiesta: 0,
      fechaInicio: '2025-05-02',
      fechaFin: '',
      descripcion: 'Fiesta de la Comunidad',
      idCalendario: 12,
      esVacacion: false,
    });
  });

  test('a schedule-hours line has hours when any weekday has a minute of 0 or more', () => {
    expect(new DetalleHoraHorario().conHoras).toBe(false);
    expect(new DetalleHoraHorario({ jueves: 0 }).conHoras).toBe(true);
  });
});

describe('field-by-field comparison of the editable organisation records', () => {
  test.each([
    ['the same fields', { nombre: 'Sede' }, { nombre: 'Sede' }, true],
    ['blank and null texts', { nombre: 'Sede', url: '' }, { nombre: 'Sede', url: null }, true],
    ['a different text', { nombre: 'Sede' }, { nombre: 'Oficina' }, false],
    ['null and 0 are not blank-equal', { nombre: 'Sede' }, { nombre: 'Sede', habilitado: null }, false],
    ['a field only the other has', { nombre: 'Sede' }, { nombre: 'Sede', CP: '28001' }, false],
  ])('%s', (_, a, b, iguales) => {
    expect(new CentroTrabajo(a).equals(new CentroTrabajo(b))).toBe(iguales);
  });
});

describe('roles', () => {
  test.each([
    ['SADMIN', 'L_ADMIN', true],
    ['MANAGER', 'L_ADMIN', false],
    ['OTRO', 'USER', true],
  ] as const)('a person of role %s meets %s: %s', (rol, minimo, cumple) => {
    expect(new Personal({ rol: rol as never }).cumpleRol(minimo)).toBe(cumple);
  });

  test('the shared layer builds people and the session company of these classes', () => {
    expect(new AbsLogicaCore.clasePersonal()).toBeInstanceOf(Personal);
    expect(new AbsLogicaSesion.claseEmpresa()).toBeInstanceOf(Empresa);
  });
});

describe('days', () => {
  test.each([
    ['2025-03-10', '2025-03-10', '', true],
    ['2025-03-11', '2025-03-10', '', false],
    ['2025-03-12', '2025-03-10', '2025-03-12', true],
    ['2025-03-13', '2025-03-10', '2025-03-12', false],
    ['2025-03-09', '2025-03-10', '2025-03-12', false],
    ['2025-03-10', '', '2025-03-12', false],
  ])('a holiday from %s: starts %s, ends %s: %s', (dia, inicio, fin, coincide) => {
    expect(new Fiesta({ fechaInicio: inicio, fechaFin: fin }).fechaCoincide(dia)).toBe(coincide);
  });

  test('a date with a time of day counts by its day', () => {
    expect(new Fiesta({ fechaInicio: '2025-03-10' }).fechaCoincide(new Date(2025, 2, 10, 23, 30))).toBe(true);
    expect(new Ausencia({ fechaInicio: '2025-03-10' }).fechaCoincide('2025-03-10 08:00:00')).toBe(true);
  });

  test.each([
    ['inside', { fechaInicio: '2025-03-10', fechaFin: '2025-03-14' }, '2025-03-12', undefined, true],
    [
      'touching the start',
      { fechaInicio: '2025-03-10', fechaFin: '2025-03-14' },
      '2025-03-01',
      '2025-03-10',
      true,
    ],
    ['before', { fechaInicio: '2025-03-10', fechaFin: '2025-03-14' }, '2025-03-01', '2025-03-09', false],
    ['one day, no end', { fechaInicio: '2025-03-10' }, '2025-03-11', '2025-03-20', false],
    [
      'open-ended',
      { fechaInicio: '2025-03-10', fechaFin: '2025-03-11', fechaFinIndefinida: true },
      '2026-01-01',
      undefined,
      true,
    ],
    [
      'open-ended, range before it',
      { fechaInicio: '2025-03-10', fechaFinIndefinida: true },
      '2025-01-01',
      '2025-03-09',
      false,
    ],
  ])('an absence overlapping: %s', (_, ausencia, desde, hasta, coincide) => {
    expect(Ausencia.fechaCoincide(new Ausencia(ausencia), desde, hasta)).toBe(coincide);
  });
});

describe('absences', () => {
  test.each([
    [-1, 480, 0, true],
    [120, 480, 360, false],
    [600, 480, 0, false],
    [0, 480, 480, false],
  ])('%i minutes of absence on a day of %i leave %i working minutes', (minutos, dia, quedan, todoElDia) => {
    const ausencia = new Ausencia({ minutos });
    expect([ausencia.getDescontarMinutosAusencia(dia), ausencia.todoElDia]).toEqual([quedan, todoElDia]);
  });

  test.each([
    ['no start date', {}, ''],
    [
      'one day of 90 minutes',
      { fechaInicio: '2025-03-10', fechaFin: '2025-03-10', minutos: 90 },
      '10/03/2025 - 1.50H',
    ],
    [
      'whole days',
      { fechaInicio: '2025-03-10', fechaFin: '2025-03-14', dias: 5 },
      '10/03/2025 - 14/03/2025 - 5D',
    ],
    [
      'open-ended',
      { fechaInicio: '2025-03-10', fechaFinIndefinida: true, dias: 2.4 },
      '10/03/2025 - indefinida - 2D',
    ],
    ['one whole day', { fechaInicio: '2025-03-10', fechaFin: '2025-03-10', dias: 0.5 }, '10/03/2025'],
  ])('the dates of %s', (_, datos, texto) => {
    expect(new Ausencia(datos).rangoFechas().toLowerCase()).toBe(texto.toLowerCase());
  });

  test('the type name comes from the lookup the calendar logic may replace', () => {
    const anterior = Ausencia.nombreTipoAusencia;
    try {
      Ausencia.nombreTipoAusencia = (id) => (id === 3 ? 'Vacaciones' : '');
      expect(new Ausencia({ idTipoAusencia: 3 }).getNombreTipoAusencia()).toBe('Vacaciones');
    } finally {
      Ausencia.nombreTipoAusencia = anterior;
    }
  });
});
