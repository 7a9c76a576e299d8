// The reports screen through the real binary against the service simulator: the catalogue as the
// administrator and as ana; a report of hours by person for last month generated as PDF, with the
// progress the server reports while it works, saved and read back by pdftotext, and as a spreadsheet
// read back by exceljs; its preview, whose report HTML shows in a frame that runs no script; the
// filters each report asks for and what they send; a period that cannot be one refused before anything
// is sent; a report that fails halfway and a file that never arrives, each told once, the screen usable
// again; a schedule saved, renamed and deleted, and ana's own schedule listed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import ExcelJS from 'exceljs';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, codigo, carpeta;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaInformes) { ${codigo}; window.paginaInformes = paginaInformes; }
       const P = window.paginaInformes;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const control = (ruta, cuerpo) =>
  fetch(`${sim.url}/__sim${ruta}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(cuerpo),
  });

const pulsar = (selector) =>
  en(
    `const p = P.informes(); p.renderRoot.querySelector(args[0]).click(); await p.updateComplete;`,
    selector,
  );

/** Chooses a report of the list by its type and sets its period's pairs. */
const elegir = (tipo, pares) =>
  en(
    `const p = P.informes();
     p.renderRoot.querySelector('.fila[data-tipo="' + args[0] + '"]').click();
     await p.updateComplete;
     const periodo = p.renderRoot.querySelector('quorvia-filtro_periodo');
     periodo.setFiltro(args[1]);
     await periodo.updateComplete;
     return [periodo.fechaInicio, periodo.fechaFin];`,
    tipo,
    pares,
  );

const generaciones = () =>
  sim.simulador.registro.entradas.filter((e) => e.ruta.endsWith('/birt-report/generate')).length;

const guardados = () => readdirSync(carpeta);

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaInformes.js', 'paginaInformes');
  sim = await iniciarSimulador({ port: 8020 });
  escritorio = await crearEscritorio();
  // The host writes files only where its scopes allow: the temporary downloads folder is one.
  carpeta = join('/tmp', 'quorvia-downloads', `e2e-informes-${process.pid}`);
  mkdirSync(carpeta, { recursive: true });
  programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
  await en(
    "await P.entrar('admin@demo.test'); P.guardarDescargasEn(args[0]); await P.abrirInformes();",
    carpeta,
  );
});

after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
  rmSync(carpeta, { recursive: true, force: true });
});

describe('reports', () => {
  test('the administrator starts in administration mode, with the list of people and the mode button', async () => {
    const r = await en(`const p = P.informes();
      return [p.renderRoot.querySelector('#titulo').textContent, !!p.renderRoot.querySelector('#modo'), P.filas()];`);
    assert.equal(r[0], 'Informes de administración');
    assert.equal(r[1], true);
    assert.ok(r[2].includes('INFORME_ORGANIZACION_LISTA_DE_PERSONAL'));
    assert.ok(!r[2].includes('INFORME_ORGANIZACION_CALENDARIO'));
    assert.deepEqual(r[2].slice(0, 2), ['# Gestión de tiempos', 'INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE']);
  });

  test('a PDF of last month: the server progress shown, the file saved under the report name and read back', async () => {
    const [inicio, fin] = await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [
      { nombre: 'periodo', valor: 'MES_ANTERIOR' },
    ]);
    await pulsar('#abrir');
    await pulsar('#pdf');
    const progreso = await en('return await P.progresoHastaElFinal();');
    // The first state is asked at once, so the cover's own text may be replaced before it is seen.
    assert.deepEqual(
      progreso.filter((t) => t !== 'Preparando informe...'),
      ['Consultando los datos...', 'Componiendo el informe...', 'Escribiendo el documento...'],
    );
    const archivo = join(carpeta, 'Horas por persona.pdf');
    await hasta(async () => existsSync(archivo), { que: 'the saved PDF' });
    const texto = execFileSync('pdftotext', ['-layout', archivo, '-']).toString();
    const minutos = sim.simulador.estado.tiempos.partes
      .filter((p) => p.idPersonal === 2 && p.fecha >= inicio && p.fecha <= fin)
      .reduce((s, p) => s + p.duracion, 0);
    assert.ok(minutos > 0, 'ana has entries last month');
    assert.match(texto, /Ingeniería Demo Ebro S\.L\./);
    assert.match(texto, new RegExp(`Periodo: ${inicio} - ${fin}`));
    assert.match(
      texto,
      new RegExp(`Ana García Martín\\s+${Math.floor(minutos / 60)}:${String(minutos % 60).padStart(2, '0')}`),
    );
  });

  test('a spreadsheet of last month, saved as .xlsx and read back by exceljs', async () => {
    await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
    await pulsar('#excel');
    await en('await P.progresoHastaElFinal();');
    const archivo = join(carpeta, 'Horas por persona.xlsx');
    await hasta(async () => existsSync(archivo), { que: 'the saved workbook' });
    const libro = new ExcelJS.Workbook();
    await libro.xlsx.readFile(archivo);
    const filas = [];
    libro.getWorksheet('Informe').eachRow((f) => filas.push(f.values.slice(1)));
    assert.deepEqual(filas[0], ['Ingeniería Demo Ebro S.L.']);
    assert.ok(filas.some(([persona]) => persona === 'Ana García Martín'));
  });

  test('the preview shows the report HTML in a frame that runs no script', async () => {
    await pulsar('#previsualizar');
    const r = await en(`
      const hasta = Date.now() + 20000;
      let marco;
      while (!(marco = P.previsualizacion()?.renderRoot.querySelector('iframe')) || !marco.contentDocument?.body?.textContent.trim()) {
        if (Date.now() > hasta) throw new Error('sin vista previa');
        await new Promise((r) => setTimeout(r, 100));
      }
      const ventana = P.previsualizacion().owner;
      return [ventana.windowTitle, marco.getAttribute('sandbox'), marco.contentDocument.body.textContent,
        marco.contentDocument.querySelectorAll('.separadorPagina').length];`);
    assert.equal(r[0], 'Informe: Horas por persona');
    assert.equal(r[1], 'allow-same-origin', 'no allow-scripts');
    assert.match(r[2], /Ingeniería Demo Ebro S\.L\..*Ana García Martín/s);
    assert.equal(r[3], 1);
    await en('P.previsualizacion().owner.close();');
  });

  test('a period ending before it starts is refused before anything is sent', async () => {
    const antes = generaciones();
    await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [
      { nombre: 'fechaInicio', valor: '2026-03-10' },
      { nombre: 'fechaFin', valor: '2026-03-01' },
    ]);
    await pulsar('#pdf');
    assert.match(
      await en("return await P.responder('OK');"),
      /La fecha de inicio de periodo no puede ser posterior/,
    );
    assert.equal(generaciones(), antes);
  });

  test('a report failing halfway and a file that never arrives are told; the screen works again', async () => {
    await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
    await control('/informes/siguiente', { fallarEnPaso: 2 });
    await pulsar('#pdf');
    assert.match(
      await en("return await P.responder('OK');"),
      /Se ha producido un error generando el informe/,
    );
    await control('/informes/siguiente', { archivoAusente: true });
    const antes = guardados().length;
    await pulsar('#pdf');
    assert.match(await en("return await P.responder('OK');"), /Error al generar el informe.*\n.*HTTP 404/s);
    assert.equal(guardados().length, antes);
    // No cover stays over the screen: the next report goes through.
    assert.equal(await en("return !!P.informes().owner.querySelector('quorvia-generar_informe');"), false);
    rmSync(join(carpeta, 'Horas por persona.pdf'));
    await pulsar('#pdf');
    await hasta(async () => existsSync(join(carpeta, 'Horas por persona.pdf')), {
      que: 'the PDF after the failures',
    });
  });

  test('the filters a report asks for show in order and go into its filter; an empty one stops it', async () => {
    const mostrados = (tipo) =>
      en(
        `const p = P.informes();
         p.renderRoot.querySelector('.fila[data-tipo="' + args[0] + '"]').click();
         await p.updateComplete;
         await new Promise((r) => setTimeout(r, 200));
         return [...p.renderRoot.querySelectorAll('.detalle > *')].map((e) => e.localName);`,
        tipo,
      );
    assert.deepEqual(await mostrados('INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS'), [
      'quorvia-filtro_periodo',
      'quorvia-filtro_personal',
      'quorvia-filtro_partes_incumplidos',
      'quorvia-filtro_informes_programados',
      'div',
    ]);
    const pares = () =>
      en(`return JSON.parse(P.informes().getParametros('PDF').filtro).map((p) => p.nombre + '=' + p.valor);`);
    // the label on the right moves the slider to "hours missing"
    await en(`const f = P.informes().renderRoot.querySelector('quorvia-filtro_partes_incumplidos');
      f.renderRoot.querySelector('#faltanHoras').click(); await f.updateComplete;`);
    assert.ok((await pares()).includes('filtroPartesIncompletos=100'));
    assert.deepEqual(await mostrados('INFORME_FICHAJE_REGISTRO_JORNADA'), [
      'quorvia-filtro_periodo',
      'quorvia-filtro_personal',
      'quorvia-filtro_estado_registro_jornada',
      'quorvia-filtro_informes_programados',
      'div',
    ]);
    assert.ok((await pares()).includes('filtroEstadoRegistroJornada=VALIDADO_POR_SUPERVISOR'));
    // the cost centres follow the department chosen (with those below it), and the choice goes into the filter
    assert.deepEqual((await mostrados('INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE')).slice(0, 3), [
      'quorvia-filtro_periodo',
      'quorvia-filtro_centro_coste',
      'quorvia-filtro_personal',
    ]);
    const ofrecidos =
      await en(`const f = P.informes().renderRoot.querySelector('quorvia-filtro_centro_coste');
      f.renderRoot.querySelector('#departamento').setValue(2); await f.updateComplete;
      return f.renderRoot.querySelector('#centroCoste').data.map((o) => o.value);`);
    // department 2 with those below it
    const arbol = sim.simulador.estado.arbolDepartamento(2);
    const deAdministracion = sim.simulador.estado.tiempos.centrosCoste
      .filter((c) => arbol.has(c.idDepartamento))
      .map((c) => c.idCentroCoste);
    assert.deepEqual(ofrecidos.slice(1).sort(), deAdministracion.sort());
    assert.equal(ofrecidos[0], 0);
    assert.ok(
      (await pares()).includes(
        'filtroCentroCoste={"centroCoste":0,"centroTrabajo":0,"cliente":0,"grupo":0,"departamento":2,"tipoTrabajo":0,"cerrados":true}',
      ),
    );
    const antes = generaciones();
    await elegir('INFORME_TIEMPOS_DESVIACION_PRESUPUESTO_DETALLE', [
      { nombre: 'periodo', valor: 'MES_ANTERIOR' },
    ]);
    await pulsar('#pdf');
    assert.match(
      await en("return await P.responder('OK');"),
      /Es necesario indicar un tipo de detalle\.\nNo se puede generar el informe/,
    );
    await en(`const f = P.informes().renderRoot.querySelector('quorvia-filtro_tipo_detalle_presupuesto');
      f.setFiltro([{ nombre: 'filtroTipoDetallePresupuesto', valor: JSON.stringify({ tipoDetalle: 'POR_ACTIVIDAD', usaPerfiles: true }) }]);
      await f.updateComplete;`);
    // profiles never stand for people in a detail by activity alone
    assert.ok(
      (await pares()).includes(
        'filtroTipoDetallePresupuesto={"tipoDetalle":"POR_ACTIVIDAD","usaPerfiles":false,"mostrarTodos":false}',
      ),
    );
    assert.equal(generaciones(), antes);
  });

  test('a schedule saved for every working day early in the morning, renamed, then deleted', async () => {
    const esquema = () => sim.simulador.estado.informesProgramados ?? [];
    const deAdmin = () => esquema().filter((p) => p.mensajeProgramado.idPersonal === 1);
    await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
    // a period of dates alone cannot be scheduled
    await en(
      `const p = P.programacion(); p.renderRoot.querySelector('#nuevo').click(); await p.updateComplete;`,
    );
    await en(`const p = P.programacion();
      p.renderRoot.querySelector('#frecuencia').setValue(2);
      p.renderRoot.querySelector('#hora').setValue(120);
      await p.updateComplete;`);
    await en(`const f = P.informes().renderRoot.querySelector('quorvia-filtro_periodo');
      f.setFiltro([{ nombre: 'fechaInicio', valor: '2026-03-01' }, { nombre: 'fechaFin', valor: '2026-03-31' }]);
      await f.updateComplete;
      P.programacion().renderRoot.querySelector('#guardar').click();`);
    assert.match(await en("return await P.responder('OK');"), /Es necesario indicar un periodo de fechas/);
    assert.equal(deAdmin().length, 0);
    await en(`const f = P.informes().renderRoot.querySelector('quorvia-filtro_periodo');
      f.setFiltro([{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
      await f.updateComplete;
      P.programacion().renderRoot.querySelector('#guardar').click();`);
    await hasta(async () => deAdmin().length === 1, { que: 'the saved schedule' });
    const [guardado] = deAdmin();
    assert.deepEqual(
      [
        guardado.mensajeProgramado.frecuenciaMensajeProgramado,
        guardado.mensajeProgramado.longitudFrecuencia,
        guardado.mensajeProgramado.repeticion,
        guardado.mensajeProgramado.hora,
        guardado.mensajeProgramado.descripcion,
        guardado.mensajeInforme.deAdministrador,
      ],
      ['SEMANA', 1, '1,2,3,4,5', 120, 'Horas por persona', true],
    );
    assert.ok(
      JSON.parse(guardado.mensajeInforme.filtro).some(
        (p) => p.nombre === 'periodo' && p.valor === 'MES_ANTERIOR',
      ),
    );
    const id = guardado.mensajeProgramado.idMensajeProgramado;
    await hasta(async () => (await en('return P.programados();')).some(([i]) => i === id), {
      que: 'the schedule listed',
    });
    // selected, it shows its schedule: the period as a named one only
    const vista = await en(`const p = P.informes(); await p.updateComplete;
      const f = p.renderRoot.querySelector('quorvia-filtro_periodo');
      return [P.programacion().estado, f.soloPredefinidos, p.renderRoot.querySelector('.fila[aria-selected="true"]').dataset.id];`);
    assert.deepEqual(vista, [2, true, String(id)]);
    // a blank new name changes nothing; a real one is saved
    const fila = `.fila[data-id="${id}"]`;
    await en(
      `P.informes().renderRoot.querySelector(args[0]).dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
      await P.escribirEnDialogo('   ');`,
      fila,
    );
    assert.equal(deAdmin()[0].mensajeProgramado.descripcion, 'Horas por persona');
    await en(
      `P.informes().renderRoot.querySelector(args[0]).dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
      await P.escribirEnDialogo('Horas del equipo');`,
      fila,
    );
    await hasta(async () => deAdmin()[0].mensajeProgramado.descripcion === 'Horas del equipo', {
      que: 'the new name',
    });
    await hasta(
      async () =>
        (await en('return P.programados();')).some(([i, n]) => i === id && n === 'Horas del equipo'),
      {
        que: 'the list renamed',
      },
    );
    // e-mail off: saved, the row dimmed
    await en(`const p = P.programacion(); const s = p.renderRoot.querySelector('#habilitado');
      s.dispatchEvent(new CustomEvent('kelo-change', { detail: { checked: false } })); await p.updateComplete;
      p.renderRoot.querySelector('#guardar').click();`);
    await hasta(async () => deAdmin()[0].mensajeProgramado.habilitado === false, { que: 'the switch saved' });
    await hasta(
      async () => (await en('return P.programados();')).some(([i, , apagado]) => i === id && apagado),
      {
        que: 'the row dimmed',
      },
    );
    // deleted after the question
    await en("P.programacion().renderRoot.querySelector('#eliminar').click();");
    assert.match(await en("return await P.responder('YES');"), /eliminar el registro/);
    await hasta(async () => deAdmin().length === 0, { que: 'the schedule deleted' });
    assert.deepEqual(await en('return P.programados();'), []);
  });

  test('ana sees her own reports only, without the mode button', async () => {
    const r = await en(`await P.entrar('ana@demo.test'); const p = await P.abrirInformes();
      return [p.renderRoot.querySelector('#titulo').textContent, !!p.renderRoot.querySelector('#modo'), P.filas()];`);
    assert.equal(r[0], 'Informes de Ana García Martín');
    assert.equal(r[1], false);
    assert.ok(r[2].includes('INFORME_ORGANIZACION_CALENDARIO'));
    assert.ok(!r[2].includes('INFORME_ORGANIZACION_LISTA_DE_PERSONAL'));
    assert.ok(!r[2].includes('INFORME_NOTA_DE_GASTOS_EXPORTACION'));
    // her demo schedule follows the catalogue, under its header
    await hasta(async () => (await en('return P.programados();')).length === 1, { que: "ana's schedule" });
    assert.deepEqual(await en('return [P.filas().at(-2), P.programados()];'), [
      '# Informes programados',
      [[1, 'Mis horas de la semana', false]],
    ]);
  });
});

describe('captures', { skip: !process.env.QUORVIA_CAPTURAS }, () => {
  test('the reports screen and the preview in the looks users choose', async () => {
    const destino = process.env.QUORVIA_CAPTURAS;
    mkdirSync(destino, { recursive: true });
    await en("await P.entrar('admin@demo.test');");
    for (const [nombre, aspecto] of [
      ['claro-es', { tema: 'DEFAULT', tamanio: '13px', lengua: 'es' }],
      ['oscuro-en-grande', { tema: 'DARK', tamanio: '18px', lengua: 'en' }],
      ['oscuro-de', { tema: 'DARK', tamanio: '13px', lengua: 'de' }],
    ]) {
      await en('await P.aspecto(args[0]); await P.abrirInformes();', aspecto);
      await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
      await new Promise((r) => setTimeout(r, 600));
      const captura = (cual) =>
        execFileSync('import', ['-window', 'root', join(destino, `informes-${cual}-${nombre}.png`)], {
          env: escritorio.env,
        });
      captura('pantalla');
      await elegir('INFORME_TIEMPOS_HORAS_POR_CENTRO_DE_COSTE', [
        { nombre: 'periodo', valor: 'MES_ANTERIOR' },
      ]);
      await new Promise((r) => setTimeout(r, 600));
      captura('filtros');
      await en(
        `const p = P.programacion(); p.renderRoot.querySelector('#nuevo').click(); await p.updateComplete;`,
      );
      await new Promise((r) => setTimeout(r, 600));
      captura('programacion');
      await elegir('INFORME_TIEMPOS_HORAS_POR_PERSONA', [{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]);
      await en("await P.responder('NO');");
      await pulsar('#pdf');
      await new Promise((r) => setTimeout(r, 1500));
      captura('progreso');
      await en('await P.progresoHastaElFinal();');
      await pulsar('#previsualizar');
      await new Promise((r) => setTimeout(r, 6000));
      captura('vista-previa');
      await en('P.previsualizacion()?.owner.close();');
    }
  });
});
