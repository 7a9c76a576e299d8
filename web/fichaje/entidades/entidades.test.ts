import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { ConfiguracionGrupoFichaje } from './ConfiguracionGrupoFichaje';
import { ConfiguracionPersonalFichaje } from './ConfiguracionPersonalFichaje';
import { claveEstadoJornada } from './EstadoJornada';
import { Ficha, fichasCoherentes } from './Ficha';
import { JornadaDetallada } from './JornadaDetallada';
import { PasoValidacion } from './PasoValidacion';
import { PruebaPresencia } from './PruebaPresencia';
import { textoMetodoDeteccion } from './TipoPruebaPresencia';
import { UbicacionDetallada } from './UbicacionDetallada';

beforeAll(() => cargarTextosEs());

const marcas = (...lista: [number, boolean][]) => lista.map(([hora, esEntrada]) => ({ hora, esEntrada }));

describe('records built from the server’s data', () => {
  test('defaults first, the data over them, nested records built', () => {
    expect(new Ficha({})).toMatchObject({ hora: -1, esEntrada: false, idUbicacion: 0, instante: '' });
    const vacia = new JornadaDetallada({ idJornada: 3, fecha: '2026-03-02', extra: 'se conserva' });
    expect([
      vacia.fichas,
      vacia.horarioPrevisto,
      vacia.ausencia,
      (vacia as unknown as { extra: string }).extra,
    ]).toEqual([[], [], null, 'se conserva']);
    const jornada = new JornadaDetallada({
      fecha: '2026-03-02',
      fichas: [{ idFicha: 1, hora: 1500, esEntrada: false }],
      horarioPrevisto: [{ hora: 540, esEntrada: true }],
      ausencia: { idAusencia: 4, minutos: 120 },
      horasCalendario: 480,
      esFiesta: true,
    });
    expect(jornada.fichas[0]).toBeInstanceOf(Ficha);
    expect(jornada.ausencia).toBeInstanceOf(Ausencia);
    expect([jornada.ausencia?.todoElDia, jornada.horasCalendario, jornada.esFiesta, `${jornada}`]).toEqual([
      false,
      480,
      true,
      'Jornada Detallada del 2026-03-02',
    ]);
    expect(JSON.parse(JSON.stringify(jornada.obj())).fichas[0]).toMatchObject({ idFicha: 1, hora: 1500 });
    const detallada = new UbicacionDetallada({ idUbicacion: 2, pruebasPresencia: [{ valor: '10.0.0.1' }] });
    expect(detallada.pruebasPresencia[0]).toBeInstanceOf(PruebaPresencia);
    expect(
      new ConfiguracionGrupoFichaje({ idGrupo: 1, nombre: 'Oficinas', pasos: [{ idPaso: 2 }] }),
    ).toMatchObject({
      toleranciaEntrada: 30,
      periodoRevision: 'MES',
      visibilidadEstadoFichaje: 'SOLO_AL_GRUPO',
      pasos: [expect.any(PasoValidacion)],
    });
  });

  test('keys, texts and equality of steps and settings', () => {
    const paso = new PasoValidacion({ idPaso: 7, paso: 2, nombre: ' Validar ' });
    paso.setId(-5);
    expect([
      paso.getId(),
      paso.toDisplay(),
      paso.equals(new PasoValidacion({ paso: 2, nombre: 'Validar' })),
    ]).toEqual([0, '2.  Validar ', true]);
    expect(PasoValidacion.nuevo().obj()).toEqual({
      idPaso: 0,
      idGrupo: 0,
      paso: 1,
      nombre: 'Validar',
      idPersonal: -1,
    });
    const grupo = new ConfiguracionGrupoFichaje({ idGrupo: 4, nombre: 'Taller' });
    expect([grupo.toDisplay(), `${grupo}`]).toEqual(['4: Taller', 'Taller']);
    const personal = new ConfiguracionPersonalFichaje({ idPersonal: 2, idGrupo: 1 });
    expect(personal.equals(new ConfiguracionPersonalFichaje({ idPersonal: 2, idGrupo: 1 }))).toBe(true);
    expect(
      personal.equals(new ConfiguracionPersonalFichaje({ idPersonal: 2, idGrupo: 1, notificaciones: true })),
    ).toBe(false);
  });

  test.each([
    [0, 0, false],
    [-90, 180, true],
    [91, 3, false],
    [40, -181, false],
  ])('a presence check at %d, %d has coordinates: %s', (latitud, longitud, definidas) => {
    expect(new PruebaPresencia({ latitud, longitud }).getCoordenadasDefinidas()).toBe(definidas);
  });

  test('state and detection texts', () => {
    expect([claveEstadoJornada(1, false), claveEstadoJornada(5, true), claveEstadoJornada(42, true)]).toEqual(
      ['PENDIENTE_DE_VALIDAR_POR_EL_SUPERVISOR', 'JORNADA_EN_PROCESO_DE_VALIDACION', undefined],
    );
    expect(['IP_DINAMICA', 'GPS', 'MAC', undefined].map(textoMetodoDeteccion)).toEqual([
      'Dirección IP dinámica',
      'GPS',
      'Desconocido',
      'Desconocido',
    ]);
  });
});

describe('coherent marks', () => {
  test.each([
    ['no marks', [], true],
    ['entry and exit', marcas([480, true], [900, false]), true],
    ['an exit past midnight', marcas([1320, true], [1740, false]), true],
    ['equal minutes', marcas([480, true], [480, false]), false],
    ['ending with an entry', marcas([480, true], [900, false], [960, true]), false],
    ['starting with an exit', marcas([480, false], [900, true]), false],
    ['two entries in a row', marcas([480, true], [500, true], [900, false], [960, false]), false],
    ['a mark without time', marcas([-1, true], [900, false]), false],
  ])('%s', (_caso, fichas, coherentes) => {
    expect(fichasCoherentes(fichas)).toBe(coherentes);
  });
});
