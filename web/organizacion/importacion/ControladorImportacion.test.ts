// @vitest-environment happy-dom
import { beforeAll, describe, expect, test, vi } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import { ControladorImportacion } from './ControladorImportacion';
import type {
  DatosImportacion,
  DefinicionImportacion,
  Importacion,
  OperacionesImportacion,
} from './tiposImportacion';

beforeAll(() => cargarTextosEs());

const datos = (filas: number, total: number): DatosImportacion => ({
  columns: [{ name: 'Nombre' }],
  data: Array.from({ length: filas }, (_, i) => [`p${i}`]),
  total,
});

/** A server whose sample answers wait until the test releases them, in any order. */
function servidor(importacion: Importacion | undefined, tablas = ['Hoja1', 'Personal']) {
  const pendientes: { tabla: string; desde: number; soltar: () => void }[] = [];
  const muestras = new Map<string, DatosImportacion>([
    ['Hoja1', datos(3, 3)],
    ['Personal', datos(1000, 0)],
  ]);
  const ops: OperacionesImportacion = {
    getImportacion: vi.fn(async () => importacion),
    newImportacion: vi.fn(async (nombreArchivo) => ({
      idImportacion: 7,
      nombreArchivo,
      estado: 'VACIA' as const,
    })),
    setImportacion: vi.fn(async (i) => i),
    resetImportacion: vi.fn(async () => true),
    uploadImportacionUrl: 'http://servidor/uploadImportacion',
    getTablasImportacion: vi.fn(async () => tablas),
    getDatosImportacion: vi.fn(
      (_id, tabla, desde) =>
        new Promise<DatosImportacion>((resolve) =>
          pendientes.push({
            tabla,
            desde,
            soltar: () => resolve(desde > 0 ? datos(0, 0) : (muestras.get(tabla) as DatosImportacion)),
          }),
        ),
    ),
    comprobarValoresEnTablaImportacion: vi.fn(async () => []),
    setAsignacionesImportacion: vi.fn(async () => true),
    procesarImportacion: vi.fn(async () => ({ estado: 'IMPORTADO' as const })),
  };
  return { ops, pendientes };
}

function controlador(ops: OperacionesImportacion) {
  const definicion = {
    tipo: 'PERSONAL',
    nombre: 'Personal',
    admiteBuscarDuplicados: false,
    desdeCliente: true,
    campos: [],
    actualizar: () => definicion,
    operaciones: ops,
  } as DefinicionImportacion;
  const avisos = { aviso: vi.fn(async () => undefined), progreso: vi.fn() };
  return { c: new ControladorImportacion(definicion, avisos), avisos };
}

const esperarPedidos = async (pendientes: unknown[], n: number) => {
  await vi.waitFor(() => expect(pendientes.length).toBeGreaterThanOrEqual(n));
};

describe('the wizard’s conversation with the server', () => {
  test('an import left uploaded is taken up with its table, header and encoding', async () => {
    const { ops, pendientes } = servidor({
      idImportacion: 3,
      nombreArchivo: 'altas.csv',
      estado: 'SUBIDO',
      tabla: 'Hoja1',
      conCabecera: false,
      codificacion: 'windows-1252',
    });
    const { c } = controlador(ops);
    const inicio = c.iniciar();
    await esperarPedidos(pendientes, 1);
    pendientes[0].soltar();
    await inicio;
    expect([c.tabla, c.conCabecera, c.codificacion, c.filas.length, c.completa]).toEqual([
      'Hoja1',
      false,
      'windows-1252',
      3,
      true,
    ]);
    expect(ops.getDatosImportacion).toHaveBeenCalledWith(3, 'Hoja1', 0, 1000, false);
  });

  test.each(['IMPORTADO', 'TERMINADO', 'CANCELADO'] as const)(
    'an import %s starts afresh',
    async (estado) => {
      const { ops } = servidor({ idImportacion: 3, estado });
      const { c } = controlador(ops);
      await c.iniciar();
      expect(c.importacion).toBeUndefined();
      expect(ops.getTablasImportacion).not.toHaveBeenCalled();
    },
  );

  test('a slow sample answer of an earlier table never replaces the newer one', async () => {
    const { ops, pendientes } = servidor({ idImportacion: 3, estado: 'SUBIDO', nombreArchivo: 'libro.xlsx' });
    const { c } = controlador(ops);
    const inicio = c.iniciar();
    await esperarPedidos(pendientes, 1);
    expect(pendientes[0].tabla).toBe('Personal');
    c.tabla = 'Hoja1';
    const segunda = c.recogerMuestra();
    await esperarPedidos(pendientes, 2);
    pendientes[1].soltar();
    await segunda;
    pendientes[0].soltar();
    await inicio;
    expect([c.tabla, c.filas.length]).toEqual(['Hoja1', 3]);
    expect(ops.getDatosImportacion).toHaveBeenCalledTimes(2);
  });

  test('1000 rows with no total need one more row asked to know the sample is whole', async () => {
    const { ops, pendientes } = servidor({ idImportacion: 3, estado: 'SUBIDO', nombreArchivo: 'libro.xlsx' });
    const { c } = controlador(ops);
    const inicio = c.iniciar();
    await esperarPedidos(pendientes, 1);
    pendientes[0].soltar();
    await esperarPedidos(pendientes, 2);
    expect([pendientes[1].desde]).toEqual([1000]);
    pendientes[1].soltar();
    await inicio;
    expect([c.filas.length, c.completa]).toEqual([1000, true]);
  });

  test('a reset the server refuses keeps everything; an accepted one clears it', async () => {
    const { ops, pendientes } = servidor({ idImportacion: 3, estado: 'SUBIDO', tabla: 'Hoja1' });
    const { c, avisos } = controlador(ops);
    const inicio = c.iniciar();
    await esperarPedidos(pendientes, 1);
    pendientes[0].soltar();
    await inicio;
    vi.mocked(ops.resetImportacion).mockRejectedValueOnce(new Error('ocupado'));
    expect(await c.reiniciar()).toBe(false);
    expect(avisos.aviso).toHaveBeenCalledWith('NO_SE_HA_PODIDO_REINICIAR_LA_IMPORTACION', expect.any(Error));
    expect(c.filas).toHaveLength(3);
    expect(await c.reiniciar()).toBe(true);
    expect([c.importacion, c.tablas, c.filas]).toEqual([undefined, [], []]);
  });

  test('a table list the server cannot read empties the shown file name', async () => {
    const { ops } = servidor({ idImportacion: 3, estado: 'SUBIDO', nombreArchivo: 'altas.csv' });
    vi.mocked(ops.getTablasImportacion).mockRejectedValueOnce(new Error('no es un texto'));
    const { c, avisos } = controlador(ops);
    await c.iniciar();
    expect(c.archivoMostrado).toBe('');
    expect(avisos.aviso).toHaveBeenCalledWith(
      'NO_SE_PUEDEN_RECUPERAR_LAS_TABLAS_DEL_ARCHIVO_DE_IMPORTACION',
      expect.any(Error),
    );
  });
});
