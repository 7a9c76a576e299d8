// The expense notes screen through the real binary against the service simulator (its clock Monday
// 2 March 2026): ana writes a note with two lines and saves it, attaches a PDF receipt to one through the
// host's fetch service (a file that is neither an image nor a PDF, and a 40 MB photograph, are refused
// with a message and change nothing), has a third line read by the AI from a taxi receipt, sends it, and
// javier finds it in his administrator view, with its lines and receipts, ready for him to validate.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { hasta } from '../soporte/programa.js';

let sim, en, cerrar;

before(async () => {
  ({ sim, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaNotasGastos.js',
    'paginaNotasGastos',
    '2026-03-02T08:00:00Z',
  ));
});

after(() => cerrar?.());

const gastos = () => sim.simulador.estado.gastos;
const notaDe = (descripcion) => gastos().notas.find((n) => n.descripcion === descripcion);
const lineasDe = (id) => gastos().detalles.filter((d) => d.idNotaGastos === id);

describe('an expense note through the notes screen', () => {
  let nota;

  test('ana writes a note with two lines and saves it', async () => {
    await en(
      `P.KeloClock.set(new Date('2026-03-02T08:00:00Z'));
       await P.entrar('ana@demo.test');
       const p = await P.abrir();
       p.renderRoot.querySelector('#btnNuevo').click();
       await p.updateComplete;
       const d = p.renderRoot.querySelector('#descripcionNota');
       d.value = 'Visita a la obra de Huesca';
       d.dispatchEvent(new Event('input'));
       P.nuevaLinea({ 1: 'Comida con el equipo', 3: 23.4 });
       P.nuevaLinea({ 0: 'KILOMETRAJE', 1: 'Zaragoza - Huesca', 3: 0, 4: 72 });
       await p.updateComplete;
       p.renderRoot.querySelector('#btnGuardar').click();
       await P.esperar(() => p.idSeleccionada > 0 && p.rejilla.getData().length === 2 && p.rejilla.getData().every((f) => f[9]?.idDetalle > 0), 'la nota guardada');`,
    );
    nota = notaDe('Visita a la obra de Huesca');
    assert.ok(nota, 'the note is stored');
    assert.deepEqual(
      lineasDe(nota.idNotaGastos).map((l) => [l.tipo, l.importe, l.distancia, l.costeUd]),
      [
        ['DIETAS', 23.4, 0, 0],
        ['KILOMETRAJE', 0, 72, 0.26],
      ],
    );
    assert.equal(nota.total, 42.12);
  });

  test('a receipt from a file: bad files are refused with a message, a PDF is attached', async () => {
    const [comida] = lineasDe(nota.idNotaGastos);
    const avisos = await en(
      `const antes = P.cajas().length;
       await P.elegirJustificante(args[0], new File(['MZ'], 'programa.exe', { type: 'application/octet-stream' }));
       await P.esperar(() => P.cajas().length === antes + 1, 'el aviso del archivo no válido');
       await P.elegirJustificante(args[0], new File([new Uint8Array(40 * 1024 * 1024)], 'foto.jpg', { type: 'image/jpeg' }));
       await P.esperar(() => P.cajas().length === antes + 2, 'el aviso de la foto grande');
       return P.cajas().slice(antes);`,
      comida.idDetalle,
    );
    assert.deepEqual(avisos, [
      'aviso: Tiene que ser imagen o PDF',
      'aviso: No se ha podido subir el archivo justificante.\nNo se permite subir archivos Imagen superiores a 20 MB',
    ]);
    assert.equal(lineasDe(nota.idNotaGastos)[0].tieneJustificante, false);

    await en(
      `await P.elegirJustificante(args[0], new File(['%PDF-1.4 ticket de la comida'], 'ticket.pdf', { type: 'application/pdf' }));
       const p = P.panel();
       await P.esperar(() => p.rejilla.getData()[0]?.[8] === true, 'el justificante en la línea');`,
      comida.idDetalle,
    );
    assert.equal(lineasDe(nota.idNotaGastos)[0].tieneJustificante, true);
  });

  test('a third line read by the AI from a taxi receipt, with the receipt attached', async () => {
    await en(
      `const p = P.panel();
       const { configuracion } = P.store.getState().gastos;
       P.store.dispatch({ type: 'gastos/setConfiguracionGastos', payload: { ...configuracion, usarIa: true } });
       await P.esperar(() => p.renderRoot.querySelector('#archivosIA'), 'el botón de la lectura con IA');
       P.elegirParaIA([new File(['%PDF-1.4 taxi'], 'taxi.pdf', { type: 'application/pdf' })]);
       await P.esperar(() => p.rejilla.getData().length === 3 && p.rejilla.getData()[2]?.[8] === true, 'la línea leída');`,
    );
    const [, , taxi] = lineasDe(nota.idNotaGastos);
    assert.deepEqual(
      [taxi.tipo, taxi.descripcion, taxi.importe, taxi.medioPago, taxi.tieneJustificante],
      ['TRANSPORTE', 'Taxi al aeropuerto', 23.4, 'TARJETA_EMPRESA', true],
    );
    assert.equal(gastos().justificantes[taxi.idDetalle].nombre, 'taxi.pdf');
    assert.equal(notaDe('Visita a la obra de Huesca').total, 65.52);
  });

  test('ana sends it; javier sees it in his administrator view with its lines, ready to validate', async () => {
    await en(
      `const p = P.panel();
       await P.esperar(() => p.renderRoot.querySelector('#btnAvance') && !p.renderRoot.querySelector('#btnAvance').disabled, 'enviar');
       p.renderRoot.querySelector('#btnAvance').click();`,
    );
    await hasta(async () => notaDe('Visita a la obra de Huesca').estado === 'ENVIADO', {
      que: 'the note sent',
    });
    const vista = await en(
      `await P.entrar('javier.ruiz@demo.test');
       const p = await P.abrir(true);
       const nota = p.entidadesFiltradas.find((n) => n.idNotaGastos === args[0]);
       p.cargarEntidad(nota);
       await P.esperar(() => p.responsables && p.rejilla.getData().length === 3, 'la nota de ana');
       await p.updateComplete;
       const avance = p.renderRoot.querySelector('#btnAvance');
       return {
         titulo: p.renderRoot.querySelector('#empleado').textContent,
         lineas: p.rejilla.getData().map((f) => [f[1], f[3], f[8]]),
         editable: p.rejilla.isEditModeActive(),
         validar: !avance.disabled,
         abrir: p.rejilla.renderRoot.querySelectorAll('.abrir').length,
         subir: p.rejilla.renderRoot.querySelectorAll('.subir').length,
       };`,
      nota.idNotaGastos,
    );
    assert.match(vista.titulo, /Ana/);
    assert.deepEqual(vista, {
      titulo: vista.titulo,
      lineas: [
        ['Comida con el equipo', 23.4, true],
        ['Zaragoza - Huesca', 18.72, false],
        ['Taxi al aeropuerto', 23.4, true],
      ],
      editable: false,
      validar: true,
      abrir: 2,
      subir: 0,
    });
  });

  test("the administrator raises the price per km; ana's new mileage line takes it, her stored ones keep theirs", async () => {
    const ejemplo = await en(
      `await P.entrar('admin@demo.test');
       const p = await P.abrirConfiguracion();
       const precio = p.renderRoot.querySelector('#costeKilometraje');
       precio.value = 0.31;
       precio.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: 0.31 } }));
       await p.updateComplete;
       p.renderRoot.querySelector('#btnGuardar').click();
       return p.renderRoot.querySelector('#ejemplo').textContent;`,
    );
    assert.equal(ejemplo, '2026/0038');
    const km = () => gastos().tiposGasto.find((t) => t.tipoGasto === 'KILOMETRAJE');
    await hasta(async () => km().costeUnitario === 0.31, { que: 'the new price stored' });
    await en(
      `await P.entrar('ana@demo.test');
       const p = await P.abrir();
       p.renderRoot.querySelector('#btnNuevo').click();
       await p.updateComplete;
       const d = p.renderRoot.querySelector('#descripcionNota');
       d.value = 'Visita a la obra de Jaca';
       d.dispatchEvent(new Event('input'));
       P.nuevaLinea({ 0: 'KILOMETRAJE', 1: 'Zaragoza - Jaca', 4: 145 });
       p.renderRoot.querySelector('#btnGuardar').click();
       await P.esperar(() => p.idSeleccionada > 0 && p.rejilla.getData()[0]?.[9]?.idDetalle > 0, 'la nota guardada');`,
    );
    const jaca = notaDe('Visita a la obra de Jaca');
    assert.deepEqual(
      lineasDe(jaca.idNotaGastos).map((l) => [l.distancia, l.costeUd]),
      [[145, 0.31]],
    );
    assert.equal(jaca.total, 44.95);
    assert.equal(lineasDe(nota.idNotaGastos)[1].costeUd, 0.26);
  });
});
