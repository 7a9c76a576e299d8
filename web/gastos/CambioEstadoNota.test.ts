// @vitest-environment happy-dom
import { registrarModulosServidor } from '../pruebas/modulosServidor';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloTextBox } from '../kelo/dialog/KeloTextBox';
import { KeloMessageResult } from '../kelo/messagebox/KeloMessageTypes';
import { CajaMensajesGrabada } from '../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta } from '../pruebas/FetchGrabado';
import { cargarTextosEs } from '../pruebas/textos';
import { cambiarEstado, eliminar, type PantallaNotaGastos } from './CambioEstadoNota';
import { NotaGastos } from './entidades/NotaGastos';
import { VentanaDeshacer } from './FlujoNotaGastos';

registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/gastos';
let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;

beforeEach(async () => {
  cargarTextosEs();
  cajas = CajaMensajesGrabada.instalar();
  fetch = await instalarFetch(
    new FetchGrabado((p) =>
      respuesta(200, { idNotaGastos: 7, estado: p.url.split('/estado/')[1]?.split('?')[0] }),
    ),
  );
});

afterEach(() => {
  vi.restoreAllMocks();
});

/** The screen of one selected note; what it was told afterwards. */
function pantalla(datos: object | null, cambios: Partial<PantallaNotaGastos> = {}) {
  const hechos: string[] = [];
  const p: PantallaNotaGastos = {
    nota: datos && new NotaGastos({ idNotaGastos: 7, idPersonal: 2, ...datos }),
    administrador: false,
    numeroDetalles: 2,
    ventana: new VentanaDeshacer(),
    guardarPendientes: async () => true,
    alCambiar: (nota) => hechos.push(nota ? `nota ${nota.estado}` : 'sin nota'),
    mostrarFlujo: () => hechos.push('flujo'),
    ...cambios,
  };
  return { p, hechos };
}

const enviadas = () => fetch.peticiones.map((r) => `${r.method} ${r.url.replace(ROOT, '')}`);

// [case, note, administrator, advance, answer to the questions, the boxes shown, the request sent]
const CASOS: [string, object, boolean, boolean, 'YES' | 'NO', string[], string[]][] = [
  [
    'the validator validates after the question',
    { estado: 'ENVIADO' },
    true,
    true,
    'YES',
    ['pregunta: Va a validar la nota de gastos.\n¿Está seguro?'],
    ['PUT /notas/7/estado/VALIDADO'],
  ],
  [
    'answering no sends nothing',
    { estado: 'VALIDADO' },
    true,
    true,
    'NO',
    ['pregunta: Va a autorizar la nota de gastos.\n¿Está seguro?'],
    [],
  ],
  [
    'undoing a settlement asks nothing',
    { estado: 'LIQUIDADO' },
    true,
    false,
    'NO',
    [],
    ['PUT /notas/7/estado/AUTORIZADO'],
  ],
  [
    'the employee sends a draft with lines',
    { estado: 'BORRADOR' },
    false,
    true,
    'YES',
    ['pregunta: Va a solicitar la validación de la nota de gastos.\n¿Está seguro?'],
    ['PUT /notas/7/estado/ENVIADO'],
  ],
  [
    'a rejected note is shown its reason and becomes a draft again',
    { estado: 'RECHAZADA_AUTORIZACION', motivo: 'Sin ticket' },
    false,
    true,
    'NO',
    ['aviso: La nota había sido rechazada debido a:\nSin ticket'],
    ['PUT /notas/7/estado/BORRADOR'],
  ],
  [
    'acknowledging warns that it cannot be undone',
    { estado: 'LIQUIDADO' },
    false,
    true,
    'YES',
    [
      'pregunta: Está confirmando que ha recibido el importe de la liquidación.\nEsta operación no se puede deshacer.\n¿Está seguro?',
    ],
    ['PUT /notas/7/estado/RECIBIDO'],
  ],
  [
    'a numbered draft’s delete archives it',
    { estado: 'BORRADOR', numeroSerie: '2026/0040' },
    false,
    false,
    'YES',
    ['pregunta: La nota quedará archivada con estado eliminado.\n¿Está seguro?'],
    ['PUT /notas/7/estado/BORRADO'],
  ],
  [
    'an unnumbered draft is deleted after the permanent-deletion question',
    { estado: 'BORRADOR', numeroSerie: ' ' },
    false,
    false,
    'YES',
    [
      'pregunta: Se va a eliminar de forma permanente toda la información de la nota. Se eliminarán también los detalles y sus adjuntos.\n¿Está seguro de querer eliminar el registro?',
    ],
    ['DELETE /notas'],
  ],
  ['a state the client does not know offers nothing', { estado: 'PAGADO' }, false, true, 'YES', [], []],
  [
    'a state the client does not know offers nothing to approvers',
    { estado: 'PAGADO' },
    true,
    false,
    'YES',
    [],
    [],
  ],
];

describe('the questions around a change of state', () => {
  test.each(CASOS)('%s', async (_caso, nota, administrador, avance, contestacion, vistas, peticiones) => {
    cajas.respuestaPregunta = KeloMessageResult[contestacion];
    const { p } = pantalla(nota, { administrador });
    await cambiarEstado(p, avance);
    expect(cajas.resumen).toEqual(vistas);
    expect(enviadas()).toEqual(peticiones);
  });

  test('a draft without lines is refused before any question; no selection, or unsaved edits kept, stop too', async () => {
    await cambiarEstado(pantalla({ estado: 'BORRADOR' }, { numeroDetalles: 0 }).p, true);
    await cambiarEstado(pantalla(null).p, true);
    await cambiarEstado(
      pantalla({ estado: 'ENVIADO' }, { administrador: true, guardarPendientes: async () => false }).p,
      true,
    );
    expect(cajas.resumen).toEqual([
      'aviso: No se permite enviar notas de gastos sin ningún detalle',
      'aviso: Seleccione antes un registro',
    ]);
    expect(enviadas()).toEqual([]);
  });

  test.each([
    ['cancelled, nothing is sent', undefined, []],
    ['accepted empty, it goes without a reason', '', ['PUT /notas/7/estado/RECHAZADA_VALIDACION']],
    [
      'with a reason, it goes encoded',
      'Falta el ticket',
      ['PUT /notas/7/estado/RECHAZADA_VALIDACION?motivo=Falta%20el%20ticket'],
    ],
  ])('a rejection’s reason box %s', async (_caso, motivo, peticiones) => {
    const caja = vi.spyOn(KeloTextBox, 'showMultiline').mockResolvedValue(motivo);
    await cambiarEstado(pantalla({ estado: 'ENVIADO' }, { administrador: true }).p, false);
    expect(caja).toHaveBeenCalledWith(
      'Motivo del rechazo',
      'Indique brevemente el motivo del rechazo',
      'Aceptar',
      '',
      512,
      undefined,
    );
    expect(enviadas()).toEqual(peticiones);
  });

  test('a refusal of the chain opens the flow information and shows the server’s reason; the note stays', async () => {
    fetch.responder(respuesta(409, { codigo: 207, mensaje: 'No es el validador asignado a esta nota' }));
    cajas.respuestaPregunta = KeloMessageResult.YES;
    const { p, hechos } = pantalla({ estado: 'ENVIADO' }, { administrador: true });
    await cambiarEstado(p, true);
    expect(hechos).toEqual(['flujo']);
    expect(cajas.resumen.at(-1)).toBe(
      'aviso: No se permite modificar el estado.\nNo es el validador asignado a esta nota',
    );
  });

  test('an authorisation tells the screen the new note and opens the undo window', async () => {
    cajas.respuestaPregunta = KeloMessageResult.YES;
    const { p, hechos } = pantalla({ estado: 'VALIDADO' }, { administrador: true });
    await cambiarEstado(p, true);
    expect([hechos, p.ventana.segundosPara(7)]).toEqual([['nota AUTORIZADO'], 30]);
    p.ventana.terminar();
  });
});

describe('the list’s delete button', () => {
  test.each([
    ['nothing selected', null, ['aviso: Ningún elemento seleccionado'], []],
    [
      'a note past its draft',
      { estado: 'ENVIADO' },
      ['aviso: No se permite eliminar notas de gastos que no estén en estado Borrador'],
      [],
    ],
  ])('%s: a warning and nothing sent', async (_caso, nota, vistas, peticiones) => {
    await eliminar(pantalla(nota).p);
    expect(cajas.resumen).toEqual(vistas);
    expect(enviadas()).toEqual(peticiones);
  });

  test('a numbered draft is archived, never deleted; an unnumbered one deleted, and the screen cleared', async () => {
    cajas.respuestaPregunta = KeloMessageResult.YES;
    const numerada = pantalla({ estado: 'BORRADOR', numeroSerie: '2026/0040' });
    await eliminar(numerada.p);
    const suelta = pantalla({ estado: 'BORRADOR' });
    await eliminar(suelta.p);
    expect(enviadas()).toEqual(['PUT /notas/7/estado/BORRADO', 'DELETE /notas']);
    expect([numerada.hechos, suelta.hechos]).toEqual([['nota BORRADO'], ['sin nota']]);
  });

  test('a failed deletion shows why and keeps the note', async () => {
    fetch.responder(
      respuesta(409, { codigo: 207, mensaje: 'Solo se modifican las notas de gastos en borrador' }),
    );
    cajas.respuestaPregunta = KeloMessageResult.YES;
    const { p, hechos } = pantalla({ estado: 'BORRADOR' });
    await eliminar(p);
    expect(hechos).toEqual([]);
    expect(cajas.resumen.at(-1)).toBe(
      'aviso: No se ha podido eliminar.\nSolo se modifican las notas de gastos en borrador',
    );
  });
});
