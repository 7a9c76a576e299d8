import { parse } from 'csv-parse/sync';
import { beforeAll, describe, expect, test, vi } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import {
  asignacionAutomatica,
  asignacionEnOrigen,
  asignacionEnTabla,
  asignacionFija,
  asignacionFijaEditable,
  asignacionFijaEnumerada,
  asignacionNulo,
  campoImportacion,
} from './asignacionesImportacion';
import { detectarSeparador, elegirTablaPredeterminada } from './deteccionOrigen';
import { formatearFecha, formatearNumero, leerFecha, leerNumero } from './formatosTexto';
import {
  asignacionesGuardadas,
  errorAsignaciones,
  errorComprobacion,
  indexarBusquedas,
  type ContextoComprobacion,
} from './LogicaComprobacion';
import { LogicaImportador } from './LogicaImportador';
import { muestraCompletaSegunTotal, nombreMuestraEditada, textoMuestraEditada } from './muestraImportacion';
import { procesarPorBloques } from './procesamientoPorBloques';
import {
  DeteccionValoresNulos,
  type Importacion,
  type OperacionesImportacionPorBloques,
} from './tiposImportacion';

beforeAll(() => cargarTextosEs());

describe('preselection', () => {
  const columnas = ['Nombre completo', 'e-mail', 'Fecha (alta)', 'Sede'];

  test.each([
    ['an exact name, ignoring case', 'EMAIL', ['E-MAIL'], 'e-mail'],
    ['a name once accents, punctuation and blanks go', 'Fecha de alta', ['fecha_alta'], 'Fecha (alta)'],
    ['an alias in the field name’s place', 'Centro de trabajo', ['Sede'], 'Sede'],
  ])('proposes the column matching %s', (_caso, nombre, alias, esperada) => {
    const origen = asignacionEnOrigen(columnas, undefined, alias);
    const campo = campoImportacion(nombre, 'x', [origen, asignacionNulo()]);
    expect(LogicaImportador.preseleccionarValor(campo, origen)).toBe(true);
    expect(campo.asignacionActual).toBe(origen);
    expect(campo.valorAsignacion?.valor).toBe(esperada);
  });

  test('an empty column is never proposed, a partly empty one only after the full ones', () => {
    const origen = asignacionEnOrigen([], undefined, ['Mail', 'Correo']);
    origen.valoresAsignacion = [
      { nombre: 'mail', valor: 'mail', detectadosValoresNulos: DeteccionValoresNulos.TODOS },
      { nombre: 'correo', valor: 'correo', detectadosValoresNulos: DeteccionValoresNulos.ALGUNO },
      { nombre: 'Correo', valor: 'Correo2', detectadosValoresNulos: DeteccionValoresNulos.NINGUNO },
    ];
    const campo = campoImportacion('Email', 'email', [origen]);
    LogicaImportador.preseleccionarValor(campo, origen);
    expect(campo.valorAsignacion?.valor).toBe('Correo2');
    origen.valoresAsignacion.pop();
    LogicaImportador.preseleccionarValor(campo, origen);
    expect(campo.valorAsignacion?.valor).toBe('correo');
  });

  test('without a match: another lookup, then automatic, then null for optional fields, then a fixed value', () => {
    const origen = asignacionEnOrigen(['Otra'], undefined, []);
    const porCodigo = asignacionEnTabla(['Cod'], 'Departamento', 'Código', ['Cod']);
    const fija = asignacionFija(
      [{ id: 7, nombre: 'Ventas' }],
      (r) => r.id,
      (r) => r.nombre,
    );
    const conTabla = campoImportacion('Departamento', 'idDepartamento', [origen, porCodigo, fija], {
      obligatorio: true,
    });
    LogicaImportador.preseleccionarValor(conTabla, origen);
    expect([conTabla.asignacionActual, conTabla.valorAsignacion?.valor]).toEqual([porCodigo, 'Cod']);

    const automatica = asignacionAutomatica();
    const codigo = campoImportacion('Código', 'codigo', [asignacionNulo(), origen, automatica]);
    LogicaImportador.preseleccionarValor(codigo, origen);
    expect(codigo.asignacionActual).toBe(automatica);

    const nulo = asignacionNulo();
    const opcional = campoImportacion('Supervisor', 'supervisor', [origen, fija, nulo]);
    LogicaImportador.preseleccionarValor(opcional, nulo);
    expect(opcional.asignacionActual).toBe(nulo);

    const requerido = campoImportacion('Perfil', 'idPerfil', [origen, nulo, fija], { obligatorio: true });
    LogicaImportador.preseleccionarValor(requerido, origen);
    expect([requerido.asignacionActual, requerido.valorAsignacion?.valor]).toEqual([fija, 7]);
  });

  test('a required field with only a column and no matching one keeps it with no value, and cannot go on', () => {
    const origen = asignacionEnOrigen(['Otra'], undefined, []);
    const campo = campoImportacion('Nombre', 'nombre', [origen], { obligatorio: true });
    campo.asignacionActual = origen;
    expect(LogicaImportador.preseleccionarValor(campo, origen)).toBe(false);
    expect(campo.valorAsignacion).toBeUndefined();
    expect(errorAsignaciones([campo])).toBe('El campo Nombre no tiene ningún valor asignado.');
  });
});

describe('assignment page checks', () => {
  test.each([
    ['no assignment', campoImportacion('A', 'a', []), 'El campo A no tiene ninguna asignación.'],
    [
      'a required field set to null',
      (() => {
        const campo = campoImportacion('A', 'a', [asignacionNulo()], { obligatorio: true });
        campo.asignacionActual = campo.asignaciones[0];
        return campo;
      })(),
      'El campo A es obligatorio y no puede asignarse como nulo.',
    ],
    [
      'an editable fixed value left blank',
      (() => {
        const campo = campoImportacion('A', 'a', [asignacionFijaEditable('DATE')]);
        campo.asignacionActual = campo.asignaciones[0];
        return campo;
      })(),
      'El campo A no tiene ningún valor asignado.',
    ],
  ])('%s', (_caso, campo, mensaje) => {
    expect(errorAsignaciones([campo])).toBe(mensaje);
  });
});

describe('text formats', () => {
  test.each([
    ['31/02/2024', 'DMA', undefined],
    ['5-3-24', 'DMA', '05/03/2024'],
    ['29.02.2023', 'DMA', undefined],
    ['2024/12/31', 'AMD', '2024/12/31'],
    ['12/31/2024', 'MDA', '12/31/2024'],
    ['12/31/2024', 'DMA', undefined],
    ['1/2024/3', 'DAM', '01/2024/03'],
    ['2024-1-2', 'ADM', '2024/01/02'],
    ['1/2', 'DMA', undefined],
    ['3/2024/07', 'MAD', '03/2024/07'],
    ['ayer', 'DMA', undefined],
  ] as const)('%s read as %s gives %s', (texto, formato, esperado) => {
    const dia = leerFecha(texto, formato);
    expect(dia && formatearFecha(dia, formato)).toBe(esperado);
  });

  test.each([
    ['1.234,5', 'NUM_ES', 1234.5],
    ['1,234.5', 'NUM_ES', undefined],
    ['1,234.5', 'NUM_EN', 1234.5],
    ['1.234,5', 'NUM_EN', undefined],
    ['-12\u00a0345,75', 'NUM_ES', -12345.75],
    ['12.34', 'NUM_ES', undefined],
    ['1234', 'NUM_EN', 1234],
    ['+7', 'NUM_EN', 7],
    ['', 'NUM_ES', undefined],
  ] as const)('%s read as %s gives %s', (texto, formato, esperado) => {
    expect(leerNumero(texto, formato)).toBe(esperado);
  });

  test.each([
    [1234.5, 'NUM_ES', true, '1.234,5'],
    [-1234567.456, 'NUM_EN', true, '-1,234,567.46'],
    [12.004, 'NUM_ES', true, '12'],
    [999.6, 'NUM_ES', false, '1.000'],
  ] as const)('%s written as %s', (valor, formato, decimales, esperado) => {
    expect(formatearNumero(valor, formato, decimales)).toBe(esperado);
  });
});

describe('source detection', () => {
  test.each([
    ['a\tb\tc;d;e\n', 'PUNTO_Y_COMA'],
    ['\n  \nnombre\tapellido\temail\n', 'TABULADOR'],
    ['nombre;apellido\n', 'PUNTO_Y_COMA'],
    ['nombre,apellido,email\n', 'SIN_DETECTAR'],
    ['NOMBRE     APELLIDO\n', 'ANCHO_FIJO'],
  ])('%j is %s', (texto, esperado) => {
    expect(detectarSeparador(texto)).toBe(esperado);
  });

  const personas = { nombre: 'Personal', nombrePlural: 'Usuarios', tipo: 'PERSONAL' as const };
  test.each([
    [['Hoja1', 'Personal'], 'personas.xlsx', 'Personal'],
    [['Hoja1', 'Listado de usuarios 2026'], 'datos.xlsx', 'Listado de usuarios 2026'],
    [['Hoja1', 'Hoja2'], 'datos.xlsx', 'Hoja1'],
    [['Hoja1', 'altas'], 'Altas.csv', 'altas'],
  ])('from %j in %s the default table is %s', (tablas, archivo, esperada) => {
    expect(elegirTablaPredeterminada(tablas, personas, archivo)).toBe(esperada);
  });
});

describe('sample', () => {
  test.each([
    [1000, 1000, true],
    [1500, 1000, false],
    [0, 999, true],
    [0, 1000, undefined],
  ])('total %i with %i rows: complete %s', (total, filas, esperado) => {
    expect(muestraCompletaSegunTotal(total, filas)).toBe(esperado);
  });

  test('the edited sample is a semicolon file a CSV reader reads back, named after the source', () => {
    const columnas = ['Nombre', 'Nota; larga', 'Cita'];
    const filas = [
      { Nombre: 'Ñandú', 'Nota; larga': 'línea 1\nlínea 2', Cita: 'dijo "sí"' },
      { Nombre: 'Zoë', 'Nota; larga': '', Cita: '\r' },
    ];
    const texto = textoMuestraEditada(columnas, filas);
    expect(texto.charCodeAt(0)).not.toBe(0xfeff);
    expect(texto.split('\r\n')[0]).toBe('Nombre;"Nota; larga";Cita');
    expect(parse(texto, { delimiter: ';', columns: true, record_delimiter: '\r\n' })).toEqual(filas);
    expect([
      nombreMuestraEditada('altas.2026.xlsx'),
      nombreMuestraEditada(''),
      nombreMuestraEditada('datos'),
    ]).toEqual(['altas.2026_editado.csv', 'importacion_editado.csv', 'datos_editado.csv']);
  });
});

describe('check page', () => {
  function contexto(
    filas: Record<string, string>[],
    extra: Partial<ContextoComprobacion> = {},
  ): ContextoComprobacion {
    const nombre = campoImportacion('Nombre', 'nombre', [asignacionEnOrigen(['N'])], { obligatorio: true });
    const alta = campoImportacion('Fecha de alta', 'fechaAlta', [asignacionEnOrigen(['F'])], {
      tipo: 'DATE',
    });
    const tarifa = campoImportacion('Tarifa', 'tarifa', [asignacionEnOrigen(['T'])], { tipo: 'DECIMAL' });
    const centro = campoImportacion('Centro', 'idCentro', [asignacionEnTabla(['C'], 'Centro', 'Nombre')], {
      tipo: 'LIST',
      obligatorio: true,
      tipoPersonalizadoValoresVacios: 'Compruebe antes…',
    });
    const rol = campoImportacion('Rol', 'rol', [
      asignacionEnOrigen(['R']),
      asignacionFijaEnumerada('TEXT', [
        { nombre: 'Socio', valor: 'SOCIO' },
        { nombre: 'Usuario', valor: 'USUARIO', alias: ['User'] },
      ]),
    ]);
    const campos = [nombre, alta, tarifa, centro, rol];
    for (const campo of campos) {
      campo.asignacionActual = campo.asignaciones[0];
      campo.valorAsignacion = campo.asignaciones[0].valoresAsignacion[0];
    }
    return {
      campos,
      guardadas: asignacionesGuardadas(1, campos),
      filas,
      busquedas: indexarBusquedas([
        { campo: 'idCentro', valorOrigen: 'Madrid', valorEncontrado: 3 },
        { campo: 'idCentro', valorOrigen: 'Lugo' },
        { campo: 'rol', valorOrigen: 'user', valorEncontrado: 'USUARIO' },
      ]),
      nombreArchivo: 'altas.csv',
      formatoFecha: 'DMA',
      formatoNumero: 'NUM_ES',
      ...extra,
    };
  }
  const buena = { N: 'Ana', F: '1/2/2024', T: '1.234,5', C: 'Madrid', R: 'user' };

  test.each([
    ['a clean sample', [buena], {}, undefined],
    ['no rows', [], {}, 'No hay datos para importar.'],
    [
      'an unfound lookup',
      [buena, { ...buena, C: 'Lugo' }],
      {},
      'No se ha encontrado Centro con Nombre = "Lugo".',
    ],
    [
      'an empty required value',
      [{ ...buena, N: ' ' }],
      {},
      'El campo obligatorio Nombre tiene valores vacíos.',
    ],
    [
      'a date that does not exist',
      [buena, { ...buena, F: '30/02/2024' }],
      {},
      'El valor "30/02/2024" del campo Fecha de alta, registro 2, no tiene un formato válido',
    ],
    [
      'a number in the other format',
      [{ ...buena, T: '1,234.5' }],
      {},
      'El valor "1,234.5" del campo Tarifa, registro 1, no tiene un formato válido',
    ],
    [
      'the same number in its format',
      [{ ...buena, T: '1,234.5' }],
      { formatoNumero: 'NUM_EN' as const },
      undefined,
    ],
    [
      'a value outside the allowed ones',
      [buena, { ...buena, R: 'Jefe' }],
      {},
      'El valor "Jefe" del campo Rol, registro 2 de la muestra no coincide con ninguno de los valores permitidos: "Socio", "Usuario".',
    ],
  ])('%s', (_caso, filas, extra, mensaje) => {
    const resultado = errorComprobacion(contexto(filas, extra));
    expect(resultado).toBe(mensaje);
  });
});

describe('processing in blocks', () => {
  function operaciones(respuestas: (Importacion | Error)[]) {
    const cola = [...respuestas];
    return {
      buscarDuplicadosImportacion: vi.fn(),
      procesarImportacionAcumulando: vi.fn(),
      procesarSiguienteBloque: vi.fn(async () => {
        const siguiente = cola.shift();
        if (!siguiente || siguiente instanceof Error) throw siguiente ?? new Error('sin respuesta');
        return siguiente;
      }),
      cancelarProcesamientoPorBloques: vi.fn(async () => {
        throw new Error('ignored');
      }),
      finalizarProcesamientoPorBloques: vi.fn(async () => true),
    } satisfies OperacionesImportacionPorBloques;
  }

  test('runs until the server says done, retrying a failed call once, then finishes', async () => {
    const ops = operaciones([
      { estado: 'IMPORTANDO', pasoActual: 50, pasosTotales: 120 },
      new Error('timeout'),
      { estado: 'IMPORTANDO', pasoActual: 100, pasosTotales: 120 },
      { estado: 'IMPORTADO', pasoActual: 120, pasosTotales: 120 },
    ]);
    const progreso: string[] = [];
    const final = await procesarPorBloques(ops, 9, 120, (texto) => progreso.push(texto));
    expect(final.estado).toBe('IMPORTADO');
    expect(ops.procesarSiguienteBloque).toHaveBeenCalledTimes(4);
    expect(ops.procesarSiguienteBloque).toHaveBeenCalledWith(9, 120);
    expect(progreso).toEqual([
      'Importando... 0 / 120',
      'Importando... 50 / 120',
      'Importando... 100 / 120',
      'Importando... 120 / 120',
    ]);
    expect(ops.finalizarProcesamientoPorBloques).toHaveBeenCalledWith(9);
    expect(ops.cancelarProcesamientoPorBloques).not.toHaveBeenCalled();
  });

  test.each([
    [
      'a block that does not move forward',
      [
        { estado: 'IMPORTANDO', pasoActual: 10 },
        { estado: 'IMPORTANDO', pasoActual: 10 },
      ],
    ],
    ['two failures in a row', [{ estado: 'IMPORTANDO', pasoActual: 10 }, new Error('a'), new Error('b')]],
  ] as [string, (Importacion | Error)[]][])(
    '%s cancels on the server and rejects',
    async (_caso, respuestas) => {
      const ops = operaciones(respuestas);
      await expect(procesarPorBloques(ops, 9, 0, () => undefined)).rejects.toThrow();
      expect(ops.cancelarProcesamientoPorBloques).toHaveBeenCalledWith(9);
      expect(ops.finalizarProcesamientoPorBloques).not.toHaveBeenCalled();
    },
  );
});
