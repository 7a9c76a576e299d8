import { describe, expect, test } from 'vitest';
import { KeloWeekDay } from '../../kelo/util/KeloFormat';
import { aplicarOpcionesUsuario } from './aplicarOpcionesUsuario';
import type { EstadoPreferencias } from './EstadoPreferencias';
import { preferenciasIniciales } from '../../pruebas/storePruebas';

function aplicar(opciones: [string, unknown][], movil = false): EstadoPreferencias {
  const estado = preferenciasIniciales();
  aplicarOpcionesUsuario(
    estado,
    opciones.map(([codigo, valor]) => ({ codigo, valor })),
    movil,
  );
  return estado;
}

describe('server options into the preferencias slice', () => {
  test('each key sets its field, false and 0 included', () => {
    const estado = aplicar([
      ['PRIMER_DIA_SEMANA', KeloWeekDay.SUNDAY],
      ['LOCALE', 'ca_ES'],
      ['QV_ESCRITORIO_TEMA', 'DARK'],
      ['QV_ESCRITORIO_TAMANIO', '14px'],
      ['EFECTOS_ANIMACION', false],
      ['PT_MOSTRAR_CLIENTE', false],
      ['PT_ACTIVIDADES_VINCULADAS_A', 'TODAS'],
      ['PT_FORMATO_TIEMPO', 'MINUTOS'],
      ['PT_TIPO_VISTA', 'MES'],
      ['PT_ALARMA', true],
      ['PT_ALARMA_HORA', 0],
      ['PT_ALARMA_MENSAJE', 'Partes'],
      ['FICH_TIPO_VISTA', 'SEMANA'],
    ]);
    expect(estado).toEqual({
      locale: { idioma: 'ca', pais: 'ES', primerDiaSemana: KeloWeekDay.SUNDAY },
      tema: 'DARK',
      tamanio: '14px',
      efectosAnimacion: false,
      general: { mostrar_cliente: false },
      tiempos: {
        vista: 'MES',
        formato_tiempo: 'MINUTOS',
        actividad: { propuesta: 'TODAS' },
        alarma: { activada: true, hora: 0, mensaje: 'Partes' },
      },
      fichaje: { vista: 'SEMANA' },
    });
  });

  test.each([
    ['PRIMER_DIA_SEMANA', 'domingo'],
    ['PRIMER_DIA_SEMANA', 8],
    ['LOCALE', ''],
    ['LOCALE', 42],
    ['QV_ESCRITORIO_TEMA', null],
    ['EFECTOS_ANIMACION', 'false'],
    ['PT_MOSTRAR_CLIENTE', 0],
    ['PT_ALARMA', 'true'],
    ['PT_ALARMA_HORA', '600'],
    ['PT_ALARMA_HORA', null],
    ['PT_FORMATO_TIEMPO', ''],
    ['PX_ESCRITORIO_TEMA', 'DARK'],
    ['DESCONOCIDA', 'x'],
  ])('%s = %j keeps the slice as it was', (codigo, valor) => {
    expect(aplicar([[codigo, valor]])).toEqual(preferenciasIniciales());
  });

  test('a message that is not a text empties it', () => {
    const estado = aplicar([
      ['PT_ALARMA_MENSAJE', 'Partes'],
      ['PT_ALARMA_MENSAJE', 5],
    ]);
    expect(estado.tiempos.alarma.mensaje).toBe('');
  });

  test('the first day also comes as its name; a locale with "-" splits too', () => {
    const estado = aplicar([
      ['PRIMER_DIA_SEMANA', 'SUNDAY'],
      ['LOCALE', 'pt-br'],
    ]);
    expect(estado.locale).toEqual({ idioma: 'pt', pais: 'BR', primerDiaSemana: KeloWeekDay.SUNDAY });
  });

  test.each([
    [false, 'DARK', '14px'],
    [true, 'BRIGHT', '18px'],
  ])('mobile %s: theme and size come from that mode only', (movil, tema, tamanio) => {
    const estado = aplicar(
      [
        ['QV_MOVIL_TEMA', 'BRIGHT'],
        ['QV_ESCRITORIO_TEMA', 'DARK'],
        ['QV_MOVIL_TAMANIO', '18px'],
        ['QV_ESCRITORIO_TAMANIO', '14px'],
      ],
      movil,
    );
    expect([estado.tema, estado.tamanio]).toEqual([tema, tamanio]);
  });

  test('anything but a list of options changes nothing', () => {
    const estado = preferenciasIniciales();
    aplicarOpcionesUsuario(estado, { codigo: 'LOCALE', valor: 'ca_ES' } as never, false);
    aplicarOpcionesUsuario(estado, [null, { valor: 'x' }] as never, false);
    expect(estado).toEqual(preferenciasIniciales());
  });
});
