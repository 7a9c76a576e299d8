import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { describe, expect, test } from 'vitest';
import { CentroCoste } from './CentroCoste';
import { Cliente } from './Cliente';
import { ConfiguracionTiempos } from './ConfiguracionTiempos';
import { GrupoClientes } from './GrupoClientes';
import { ParteTiempo } from './ParteTiempo';

registrarModulosServidor();

describe('time-sheet records', () => {
  test('an entry built from null values keeps its defaults and passes on what the server stamped', () => {
    const parte = new ParteTiempo({
      idParteTiempo: 4,
      horaInicio: null,
      descripcion: null,
      tarifa: 42.5,
      idAutor: 9,
    } as never);
    expect(parte.obj()).toMatchObject({
      idParteTiempo: 4,
      horaInicio: -1,
      descripcion: '',
      tarifa: 42.5,
      idAutor: 9,
    });
    expect(String(parte)).toBe('Parte de tiempo4 - ');
  });

  test('an entry of more than a day or an unknown cost centre travels back as it came', () => {
    const datos = {
      idParteTiempo: 5,
      idCentroCoste: 987654,
      duracion: 1500,
      duracionExtra: 30,
      fecha: '2026-03-02',
    };
    expect(new ParteTiempo(datos).obj()).toMatchObject(datos);
  });

  test('the configuration: null nouns read as empty, an empty blocking date is sent as null, unknown fields travel back', () => {
    const configuracion = new ConfiguracionTiempos({
      nombreCentroCoste: null,
      formatoNS: null,
      fechaBloqueoGlobal: '',
      fechaPrebloqueo: '2026-01-31',
      campoNuevo: 3,
    } as never);
    expect([configuracion.nombreCentroCoste, configuracion.formatoNS]).toEqual(['', '']);
    expect(configuracion.obj()).toMatchObject({
      fechaBloqueoGlobal: null,
      fechaPrebloqueo: '2026-01-31',
      campoNuevo: 3,
    });
  });

  test('a configuration with fields missing shows the defaults and sends back only what it had or the user set', () => {
    const configuracion = new ConfiguracionTiempos({ id: 1, usarHoraInicio: false });
    expect([configuracion.obligatorioNS, configuracion.tipoBloqueo, configuracion.redondeo]).toEqual([
      true,
      'SIN_DEFINIR',
      0,
    ]);
    configuracion.redondeo = 15;
    expect(configuracion.obj()).toEqual({ id: 1, usarHoraInicio: false, redondeo: 15 });
    expect(new ConfiguracionTiempos().obj()).toMatchObject({
      id: 0,
      obligatorioNS: true,
      fechaBloqueoGlobal: null,
    });
  });

  test('clients compare field by field: an empty and a missing code are equal, names by the text comparison', () => {
    const a = new Cliente({ idCliente: 1, nombre: 'Metalúrgica', codigo: '' });
    expect(a.equals(new Cliente({ idCliente: 1, nombre: 'Metalúrgica' }))).toBe(true);
    expect(a.equals(new Cliente({ idCliente: 1, nombre: 'Otra', codigo: '' }))).toBe(false);
    expect(new Cliente({ idCliente: 1 }).obj()).not.toHaveProperty('cif');
    expect(
      new GrupoClientes({ idGrupo: 2, nombre: 'Industria' }).equals(
        new GrupoClientes({ idGrupo: 2, nombre: 'Industria', codigo: '' }),
      ),
    ).toBe(true);
  });

  test('a cost centre sent with a null code asks for an automatic one', () => {
    expect(new CentroCoste({ idCentroCoste: 0, nombre: 'Nave', codigo: null }).obj()).toMatchObject({
      codigo: null,
    });
  });
});
