// The calendar editor through the real binary against the service simulator on the development address:
// the administrator adds a local holiday to the Madrid calendar of 2026 (ana's, through the company), the
// editor's totals follow, and ana's workday register and time-sheet grid then show the day as a holiday
// with no working minutes. With QUORVIA_CAPTURAS set to a folder, the editor is captured there from the X
// display in the looks users choose. The simulator's clock is Monday 2 March 2026, 09:00 in Madrid.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { hasta } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, en, cerrar;

const RELOJ = '2026-03-02T08:00:00Z';
const FIESTA = '2026-03-04';

before(async () => {
  ({ sim, escritorio, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaCalendarios.js',
    'paginaCalendarios',
    RELOJ,
  ));
});

after(() => cerrar?.());

beforeEach(async () => {
  await control('reiniciar');
  await sinArranque(programa);
});

describe('the calendar editor through the real host', () => {
  test("a local holiday added to Madrid 2026 is a holiday without minutes on ana's screens", async () => {
    const antes = await en(
      `await P.entrar('ana@demo.test', args[0]);
       return { registro: await P.diaRegistro(args[1]), tiempos: await P.diaTiempos(args[1]) };`,
      RELOJ,
      FIESTA,
    );
    assert.equal(antes.registro.minutos, 510);
    assert.equal(antes.registro.clases.includes('FESTIVO'), false);
    assert.equal(antes.tiempos.minutos, 510);

    await sinArranque(programa);
    const totales = await en(
      `await P.entrar('admin@demo.test', args[0]);
       await P.abrirCalendario('Madrid 2026');
       const antes = P.totales();
       P.rejilla('fiestas').insertNewRow({ rowData: ['Fiesta local', args[1], '', false, null] });
       await P.panelCalendario().updateComplete;
       const despues = P.totales();
       await P.guardarCalendario();
       return { antes, despues };`,
      RELOJ,
      FIESTA,
    );
    // A Wednesday of the general schedule: one working day and 8.5 hours fewer.
    const horas = (texto) => Number(texto.replaceAll('.', '').replace(',', '.'));
    assert.equal(Number(totales.despues.dias), Number(totales.antes.dias) - 1);
    assert.equal(horas(totales.despues.horas), horas(totales.antes.horas) - 8.5);
    await hasta(
      () => (sim.simulador.estado.calendarios.fiestas.get(12026) ?? []).some((f) => f.fechaInicio === FIESTA),
      { que: 'the holiday on the server' },
    );

    await sinArranque(programa);
    const despues = await en(
      `await P.entrar('ana@demo.test', args[0]);
       return { registro: await P.diaRegistro(args[1]), tiempos: await P.diaTiempos(args[1]) };`,
      RELOJ,
      FIESTA,
    );
    assert.equal(despues.registro.minutos, 0);
    assert.ok(despues.registro.clases.includes('FESTIVO'), despues.registro.clases.join(' '));
    assert.equal(despues.tiempos.minutos, 0);
    assert.equal(despues.tiempos.especial, true);
    assert.match(despues.tiempos.titulo, /Fiesta local/);
  });

  test('the company default of 2026 moved to Barcelona after the question, and the other years kept', async () => {
    const antes = await en(
      `await P.entrar('admin@demo.test', args[0]);
       await P.abrirCalendario('Barcelona 2026');
       const dialogo = await P.abrirAsignaciones();
       const centros = [...dialogo.renderRoot.querySelectorAll('#centros li')].map((l) => Number(l.dataset.id));
       dialogo.renderRoot.querySelector('#empresa').click();
       return centros;`,
      RELOJ,
    );
    assert.deepEqual(antes, [2]);
    assert.match(await en("return await P.responder('YES');"), /Madrid 2026/);
    await hasta(() => sim.simulador.estado.asignaciones.empresa[2026] === 22026, { que: 'the new default' });
    assert.equal(sim.simulador.estado.asignaciones.empresa[2027], 12027);
  });

  test("ana's own calendar chosen in the people editor, then the inherited one again", async () => {
    const calendarioDeAna = () =>
      sim.simulador.estado.calendarioPersonal(sim.simulador.estado.persona(2), 2026);
    const opciones = await en(
      `await P.entrar('admin@demo.test', args[0]);
       await P.abrirPersona('ana@demo.test');
       return P.opcionesCalendario();`,
      RELOJ,
    );
    assert.equal(opciones.opciones[0], 'Madrid 2026 (Heredado)');
    assert.equal(opciones.elegida, 'H');
    assert.ok(!opciones.opciones.includes('Madrid 2026'), opciones.opciones.join(', '));
    await en(
      `await P.elegirCalendario('Barcelona 2026');
       const panel = document.querySelector('quorvia-panel_personal');
       if (!panel.existenCambios()) throw new Error('the choice is not a pending edit');
       await panel.guardar();`,
    );
    await hasta(() => calendarioDeAna()?.idCalendario === 22026, { que: "ana's own calendar" });
    await en(
      `await P.elegirCalendario('Madrid 2026 (Heredado)');
       await document.querySelector('quorvia-panel_personal').guardar();`,
    );
    await hasta(() => calendarioDeAna()?.idCalendario === 12026, { que: 'the inherited calendar again' });
    assert.equal(sim.simulador.estado.asignaciones.personal[2]?.[2026], undefined);
  });

  test('the vacation expiry on 31 February of the next year is saved as its last day', async () => {
    await en(
      `await P.entrar('admin@demo.test', args[0]);
       const panel = await P.abrirCalendario('Madrid 2026');
       panel.renderRoot.querySelector('#btnVacaciones').click();
       const dialogo = await P.esperarElemento('quorvia-panel_configuracion_vacaciones');
       const select = (id) => dialogo.renderRoot.querySelector('#' + id);
       select('dia').setValue(31);
       select('mes').setValue(2);
       select('tipo').setValue('NATURALES');
       dialogo.renderRoot.querySelector('#aceptar').click();
       await P.esperarElemento(() => !document.querySelector('quorvia-panel_configuracion_vacaciones'));
       await P.guardarCalendario();`,
      RELOJ,
    );
    assert.deepEqual(
      (({ fechaVacaciones, tipoVacaciones }) => ({ fechaVacaciones, tipoVacaciones }))(
        sim.simulador.estado.calendario(12026),
      ),
      { fechaVacaciones: '2027-02-28', tipoVacaciones: 'NATURALES' },
    );
  });

  test('Madrid 2026 duplicated into 2027 with its holidays and assignments', async () => {
    const nombre = await en(
      `await P.entrar('admin@demo.test', args[0]);
       const panel = await P.abrirCalendario('Madrid 2026');
       panel.renderRoot.querySelector('#btnDuplicar').click();
       const dialogo = await P.esperarElemento('quorvia-panel_duplicar');
       dialogo.renderRoot.querySelector('#anio').setValue(2027);
       await dialogo.updateComplete;
       dialogo.renderRoot.querySelector('#fiestas').setValue(0);
       dialogo.renderRoot.querySelector('#copiarAsignaciones').click();
       await dialogo.updateComplete;
       const nombre = dialogo.getNombre();
       dialogo.renderRoot.querySelector('#aceptar').click();
       await P.esperarElemento(() => panel.getEntidad(panel.idSeleccionada)?.calendario.nombre === nombre);
       return nombre;`,
      RELOJ,
    );
    assert.notEqual(nombre, 'Madrid 2026');
    const e = sim.simulador.estado;
    const copia = e.calendarios.calendarios.find((c) => c.nombre === nombre);
    assert.equal(copia.periodo, 2027);
    assert.equal(copia.fechaVacaciones, '2028-01-31');
    const fiestas = e.calendarios.fiestas.get(copia.idCalendario).map((f) => f.fechaInicio);
    assert.ok(fiestas.includes('2027-01-06') && fiestas.includes('2027-12-25'), fiestas.join(' '));
    assert.deepEqual(
      e.calendarios.horarios.get(copia.idCalendario).map((h) => [h.principal, h.fechaInicio, h.fechaFin]),
      [
        [true, '', ''],
        [false, '2027-07-01', '2027-08-31'],
      ],
    );
    assert.equal(e.asignaciones.empresa[2027], copia.idCalendario);
  });

  test('the holidays exported as an iCalendar file named after the calendar, and mailed to the user', async () => {
    const pedido = await en(
      `await P.entrar('admin@demo.test', args[0]);
       const panel = await P.abrirCalendario('Madrid 2026');
       const descargador = P.getPlatform().fileDownloader;
       const original = descargador.download;
       let pedido;
       descargador.download = async (r) => { pedido = r; };
       try {
         panel.renderRoot.querySelector('#btnDescargarFiestas').click();
         await P.esperarElemento(() => pedido);
       } finally {
         descargador.download = original;
       }
       panel.renderRoot.querySelector('#btnEnviarFiestas').click();
       return { ...pedido, content: String(pedido.content) };`,
      RELOJ,
    );
    assert.equal(pedido.filename, 'fiestas-Madrid 2026-2026.ics');
    assert.equal(pedido.mimeType, 'text/calendar;charset=utf-8');
    assert.match(pedido.content, /^BEGIN:VCALENDAR/);
    assert.match(pedido.content, /SUMMARY:Nuestra Señora de la Almudena/);
    assert.match(await en("return await P.responder('OK');"), /correo|email/i);
    const correos = await (await fetch(`${sim.url}/__sim/correos`)).json();
    assert.equal(correos.at(-1).para, 'admin@demo.test');
  });

  test("a new calendar takes Madrid's public holidays from the importer, not other regions'", async () => {
    const filas = await en(
      `await P.entrar('admin@demo.test', args[0]);
       const panel = await P.abrirCalendario('Madrid 2026');
       await panel.nuevo();
       panel.poner('nombre', 'Sede de Getafe');
       await panel.updateComplete;
       panel.renderRoot.querySelector('#btnImportarFiestas').click();
       const dialogo = await P.esperarElemento('quorvia-panel_importar_festivos');
       await P.esperarElemento(() => dialogo.regiones.length > 0);
       dialogo.renderRoot.querySelector('#pais').setValue('ES');
       dialogo.renderRoot.querySelector('#region').setValue('ES-MD');
       await dialogo.updateComplete;
       const filas = [...dialogo.renderRoot.querySelectorAll('tbody tr')].map((f) => f.dataset.fecha);
       dialogo.renderRoot.querySelector('#importar').click();
       await P.esperarElemento(() => P.rejilla('fiestas').getData().length === filas.length);
       await P.guardarCalendario();
       return filas;`,
      RELOJ,
    );
    assert.equal(filas.length, 12);
    assert.ok(filas.includes('2026-05-02') && filas.includes('2026-04-02'), filas.join(' '));
    assert.ok(!filas.includes('2026-06-24'), filas.join(' '));
    // The year had a company calendar: no question about the default.
    const e = sim.simulador.estado;
    const nuevo = e.calendarios.calendarios.find((c) => c.nombre === 'Sede de Getafe');
    assert.equal(nuevo.region, 'ES-MD');
    assert.deepEqual(
      e.calendarios.fiestas.get(nuevo.idCalendario).map((f) => f.fechaInicio),
      [...filas].sort(),
    );
    assert.equal(e.calendarios.horarios.get(nuevo.idCalendario).length, 1);
  });

  test('the editor in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    await en("await P.entrar('admin@demo.test', args[0]);", RELOJ);
    for (const [nombre, aspecto] of [
      ['claro', {}],
      ['oscuro', { tema: 'DARK' }],
      ['texto_maximo', { tamanio: '24px' }],
      ['aleman_oscuro', { tema: 'DARK', lengua: 'de' }],
    ]) {
      const capturar = (que) =>
        execFileSync('import', ['-window', 'root', join(carpeta, `calendario_${que}_${nombre}.png`)], {
          env: escritorio.env,
        });
      await en(
        `await P.aspecto(args[0]);
         await P.abrirCalendario('Madrid 2026');
         await new Promise((r) => setTimeout(r, 300));`,
        aspecto,
      );
      capturar('editor');
      for (const [boton, dialogo] of [
        ['#btnVacaciones', 'quorvia-panel_configuracion_vacaciones'],
        ['#btnDuplicar', 'quorvia-panel_duplicar'],
        ['#btnImportarFiestas', 'quorvia-panel_importar_festivos'],
        ['#btnAsignaciones', 'quorvia-panel_asignaciones'],
      ]) {
        await en(
          `P.panelCalendario().renderRoot.querySelector(args[0]).click();
           await P.esperarElemento(args[1]);
           await new Promise((r) => setTimeout(r, 400));`,
          boton,
          dialogo,
        );
        capturar(dialogo.replace('quorvia-panel_', ''));
        await en('document.querySelector(args[0]).owner.close();', dialogo);
      }
      // The schedule-hours sets, from the second schedule's button, with a split day chosen.
      await en(
        `P.rejilla('horarios').renderRoot.querySelectorAll('kelo-button.elegirConjunto')[1].click();
         const horas = await P.esperarElemento('quorvia-panel_horas_horario');
         await P.esperarElemento(() => horas.entidades.length > 0);
         horas.cargarEntidad(horas.entidades.find((h) => h.nombre === 'Jornada partida'));
         await P.esperarElemento(() => horas.recogerDatosCampos().marcas);
         await new Promise((r) => setTimeout(r, 400));`,
      );
      capturar('horas_horario');
      await en("document.querySelector('quorvia-panel_horas_horario').owner.close();");
    }
  });
});
