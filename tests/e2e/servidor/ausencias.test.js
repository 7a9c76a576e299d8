// Absences through the real binary against the service simulator: ana requests, javier grants or rejects
// (with his reason) on the supervision screen, an administrator changes a granted absence, the overlap
// refusal and its forced save, and the supervision calendar's colours. The screens are bundled from their
// sources and run in a document of the program's origin, their requests through the host's fetch service
// and cookie jar. With QUORVIA_CAPTURAS set to a folder, the screens are also captured there.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { enviarDesdeMovil } from '../soporte/movil.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque } from '../soporte/sinArranque.js';

let sim, escritorio, programa, codigo;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaAusencias) { ${codigo}; window.paginaAusencias = paginaAusencias; }
       const P = window.paginaAusencias;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

const ANA = 2;

/** Ana's absences as the server keeps them. */
const deAna = () =>
  sim.simulador.estado.ausencias
    .filter((a) => a.idPersonal === ANA)
    .map(({ idAusencia, fechaInicio, fechaFin, estado, motivoRechazo, minutos, idTipoAusencia }) => ({
      idAusencia,
      fechaInicio,
      fechaFin,
      estado,
      motivoRechazo,
      minutos,
      idTipoAusencia,
    }));

/** Fills the open editor's new absence: its type, its duration and dates, typed comment, then saves. */
const pedir = async ({ tipo, duracion, inicio, fin = '', horas, comentario }) => {
  await en(
    `const p = P.ausencias();
     p.renderRoot.querySelector('#btnNuevo').click();
     await p.updateComplete;
     p.renderRoot.querySelector('#tipo').setValue(args[0].tipo);
     await p.updateComplete;
     p.renderRoot.querySelector('#duracion_' + args[0].duracion).click();
     await p.updateComplete;
     const fecha = (id, valor) => {
       const picker = p.renderRoot.querySelector(id);
       picker.value = valor;
       picker.dispatchEvent(new CustomEvent('kelo-change'));
     };
     fecha('#fechaInicio', args[0].inicio);
     await p.updateComplete;
     if (args[0].fin) fecha('#fechaFin', args[0].fin);
     if (args[0].horas !== undefined) p.renderRoot.querySelector('#horas').dispatchEvent(new CustomEvent('kelo-change', { detail: { value: args[0].horas } }));
     await p.updateComplete;
     p.renderRoot.querySelector('#comentario').focus();`,
    { tipo, duracion, inicio, fin, horas },
  );
  await programa.teclear(comentario);
  await en("P.ausencias().renderRoot.querySelector('#btnGuardar').click();");
};

/** The supervision list's row of an absence: presses one of its buttons. */
const pulsarEnFila = (idAusencia, clase) =>
  en(
    `const p = P.supervision();
     await P.esperar(() => p.listaAusencias?.getData().some((a) => a.idAusencia === args[0]), 'la ausencia en la lista');
     await p.updateComplete;
     const lista = p.renderRoot.querySelector('#ausencias');
     await lista.updateComplete;
     const filas = [...lista.renderRoot.querySelectorAll('.row')];
     const fila = filas[lista.getData().findIndex((a) => a.idAusencia === args[0])];
     fila.querySelector('.' + args[1]).click();`,
    idAusencia,
    clase,
  );

/** Right-clicks the supervision list's row of an absence; answers the context menu's entries. */
const menuEnFila = (idAusencia) =>
  en(
    `const p = P.supervision();
     await P.esperar(() => p.listaAusencias?.getData().some((a) => a.idAusencia === args[0]), 'la ausencia en la lista');
     await p.updateComplete;
     const lista = p.renderRoot.querySelector('#ausencias');
     await lista.updateComplete;
     const fila = [...lista.renderRoot.querySelectorAll('.row')][lista.getData().findIndex((a) => a.idAusencia === args[0])];
     const caja = fila.getBoundingClientRect();
     fila.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, composed: true, cancelable: true, button: 2, clientX: caja.left + 5, clientY: caja.top + 5 }));
     await P.esperar(() => document.querySelector('kelo-context_menu')?.style.visibility === '', 'el menú');
     return [...document.querySelectorAll('kelo-context_menu kelo-context_menu_item')].map((i) => i.text);`,
    idAusencia,
  );

/** Chooses the entry of the open context menu. */
const elegirEnMenu = (texto) =>
  en(
    `[...document.querySelectorAll('kelo-context_menu kelo-context_menu_item')].find((i) => i.text === args[0]).click();`,
    texto,
  );

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaAusencias.js', 'paginaAusencias');
  sim = await iniciarSimulador({ port: 8020, reloj: '2026-03-02T08:00:00Z' });
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await dejarArranque(programa);
});

after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('absences through the real host', () => {
  let concedida;

  test('ana requests a week of vacation: it waits for javier, in her list, her cache and her balance', async () => {
    await en("await P.entrar('ana@demo.test'); await P.abrirAusencias();");
    await pedir({
      tipo: 1,
      duracion: 'VARIOS_DIAS',
      inicio: '2026-04-13',
      fin: '2026-04-17',
      comentario: 'Semana en la playa',
    });
    await hasta(async () => deAna().some((a) => a.fechaInicio === '2026-04-13'), { que: 'the request' });
    concedida = deAna().find((a) => a.fechaInicio === '2026-04-13');
    assert.deepEqual([concedida.fechaFin, concedida.estado], ['2026-04-17', 'SOLICITADO']);
    const r = await en(
      `const p = P.ausencias();
       await P.esperar(() => p.lista.getData().some((a) => a.idAusencia === args[0]), 'la fila');
       const cache = P.store.getState().core.ausencias.find((a) => a.idAusencia === args[0]);
       const resumen = p.renderRoot.querySelector('quorvia-resumen_vacaciones');
       await resumen.calcularValores();
       await resumen.updateComplete;
       return { cache: cache?.estado, comentario: cache?.comentario, asignados: resumen.renderRoot.querySelector('#asignados').textContent };`,
      concedida.idAusencia,
    );
    // The company's closing day on 24 December and her granted August, not yet this request.
    assert.deepEqual(r, { cache: 'SOLICITADO', comentario: 'Semana en la playa', asignados: '16' });
  });

  test('javier sees the request on his supervision screen and grants it', async () => {
    await en("await P.entrar('javier.ruiz@demo.test'); await P.abrirSupervision();");
    assert.equal(
      await en("return P.supervision().renderRoot.querySelector('#tituloAusencias').textContent;"),
      'Ausencias solicitadas',
    );
    await pulsarEnFila(concedida.idAusencia, 'btnValidar');
    await hasta(
      async () => deAna().find((a) => a.idAusencia === concedida.idAusencia).estado === 'CONCEDIDO',
      {
        que: 'the grant',
      },
    );
    assert.equal(
      await en(
        `const p = P.supervision(); await p.updateComplete;
         return p.ausenciasListadas().some((a) => a.idAusencia === args[0]);`,
        concedida.idAusencia,
      ),
      false,
    );
  });

  test('granted, the week is an absence in her calendar and has no working minutes; she may not edit it', async () => {
    await en("await P.entrar('ana@demo.test');");
    const r = await en(
      `const [tipo] = await P.LogicaCalendario.getTiposDia('2026-04-14', '2026-04-14');
       return { tipo: tipo.tipo, minutos: await P.LogicaCalendario.getMinutosTrabajoEnFecha('2026-04-14'), lunes: await P.LogicaCalendario.getMinutosTrabajoEnFecha('2026-04-20') };`,
    );
    assert.deepEqual(r, { tipo: 'AUSENCIA', minutos: 0, lunes: 510 });
    const antes = (await en('return P.cajas().resumen;')).length;
    await en(
      `const p = await P.abrirAusencias();
       p.cargarEntidad(p.getEntidad(args[0]));
       await p.updateComplete;
       p.lista.dispatchEvent(new CustomEvent('kelo-dblclick'));
       await P.esperar(() => P.cajas().resumen.length > ${antes}, 'el aviso');`,
      concedida.idAusencia,
    );
    assert.deepEqual((await en('return P.cajas().resumen;')).slice(antes), [
      'aviso: No se permite editar ausencias ya autorizadas',
    ]);
    assert.equal(await en("return P.ausencias().renderRoot.querySelector('#comentario').readOnly;"), true);
  });

  test('the administrator shortens her granted week; it stays granted', async () => {
    await en(
      `await P.entrar('admin@demo.test');
       const p = await P.abrirAusencias(${ANA});
       p.cargarEntidad(p.getEntidad(args[0]));
       await p.updateComplete;
       p.lista.dispatchEvent(new CustomEvent('kelo-dblclick'));
       await p.updateComplete;
       const fin = p.renderRoot.querySelector('#fechaFin');
       fin.value = '2026-04-16';
       fin.dispatchEvent(new CustomEvent('kelo-change'));
       await p.updateComplete;
       p.renderRoot.querySelector('#btnGuardar').click();`,
      concedida.idAusencia,
    );
    await hasta(
      async () => deAna().find((a) => a.idAusencia === concedida.idAusencia).fechaFin === '2026-04-16',
      {
        que: 'the change',
      },
    );
    assert.equal(deAna().find((a) => a.idAusencia === concedida.idAusencia).estado, 'CONCEDIDO');
  });

  test('javier rejects a request with his reason; her change makes it a request again', async () => {
    await en("await P.entrar('ana@demo.test'); await P.abrirAusencias();");
    await pedir({ tipo: 7, duracion: 'FRACCION', inicio: '2026-03-25', horas: 1.5, comentario: 'Notaría' });
    await hasta(async () => deAna().some((a) => a.fechaInicio === '2026-03-25'), { que: 'the request' });
    const pedida = deAna().find((a) => a.fechaInicio === '2026-03-25');
    assert.deepEqual([pedida.fechaFin, pedida.minutos, pedida.estado], ['2026-03-25', 90, 'SOLICITADO']);

    await en("await P.entrar('javier.ruiz@demo.test'); await P.abrirSupervision();");
    await pulsarEnFila(pedida.idAusencia, 'btnRechazar');
    await en("await P.esperar(() => document.querySelector('kelo-textbox_panel'), 'el diálogo');");
    await new Promise((r) => setTimeout(r, 300));
    await programa.teclear('Coincide con la auditoría');
    await en(
      "document.querySelector('kelo-textbox_panel').renderRoot.querySelector('kelo-button.confirm').click();",
    );
    await hasta(async () => deAna().find((a) => a.idAusencia === pedida.idAusencia).estado === 'RECHAZADO', {
      que: 'the rejection',
    });
    assert.equal(
      deAna().find((a) => a.idAusencia === pedida.idAusencia).motivoRechazo,
      'Coincide con la auditoría',
    );

    await en(
      `await P.entrar('ana@demo.test');
       const p = await P.abrirAusencias();
       p.cargarEntidad(p.getEntidad(args[0]));
       await p.updateComplete;
       p.lista.dispatchEvent(new CustomEvent('kelo-dblclick'));
       await p.updateComplete;
       p.renderRoot.querySelector('#horas').dispatchEvent(new CustomEvent('kelo-change', { detail: { value: 2 } }));
       await p.updateComplete;
       p.renderRoot.querySelector('#btnGuardar').click();
       await P.esperar(() => P.store.getState().core.ausencias.find((a) => a.idAusencia === args[0])?.minutos === 120, 'la caché');
       return P.store.getState().core.ausencias.find((a) => a.idAusencia === args[0]).estado;`,
      pedida.idAusencia,
    ).then((estado) => assert.equal(estado, 'SOLICITADO'));
    assert.deepEqual(
      (({ estado, motivoRechazo, minutos }) => [estado, motivoRechazo, minutos])(
        deAna().find((a) => a.idAusencia === pedida.idAusencia),
      ),
      ['SOLICITADO', '', 120],
    );
  });

  test("javier decides through the list's context menu and moves a vacation to the year of the row he right-clicks", async () => {
    const pedida = deAna().find((a) => a.fechaInicio === '2026-03-25');
    const agosto = deAna().find((a) => a.fechaInicio === '2026-08-03');
    await en(
      `await P.entrar('javier.ruiz@demo.test');
       const p = await P.abrirSupervision();
       const personas = p.renderRoot.querySelector('#personas');
       await P.esperar(() => personas.getData().some((x) => x.idPersonal === args[0]), 'ana en la lista');
       personas.setSelectedValues([args[0]]);`,
      ANA,
    );
    const periodo = (a) =>
      sim.simulador.estado.ausencias.find((x) => x.idAusencia === a.idAusencia).periodoVacacion;
    const PASOS = [
      { fila: pedida, entradas: ['Validar', 'Rechazar'], elegir: 'Validar', estado: 'CONCEDIDO' },
      {
        fila: pedida,
        entradas: ['Rechazar', 'A estado pendiente'],
        elegir: 'A estado pendiente',
        estado: 'SOLICITADO',
      },
      // her April week alone: its year is the start year, so the other choice is the year before
      {
        fila: concedida,
        elegir: 'Cambiar origen (calendario 2025)',
        periodos: [
          [concedida, 2025],
          [agosto, 2026],
        ],
      },
      // April (now of 2025) listed first and August right-clicked: the choice is August's
      {
        fila: agosto,
        con: [concedida, agosto],
        elegir: 'Cambiar origen (calendario 2025)',
        periodos: [
          [concedida, 2025],
          [agosto, 2025],
        ],
      },
      // both of 2025, April right-clicked: back to their start year, for both
      {
        fila: concedida,
        con: [concedida, agosto],
        elegir: 'Cambiar origen (calendario 2026)',
        periodos: [
          [concedida, 2026],
          [agosto, 2026],
        ],
      },
    ];
    for (const paso of PASOS) {
      if (paso.con)
        await en(
          "P.supervision().renderRoot.querySelector('#ausencias').setSelectedValues(args[0]);",
          paso.con.map((a) => a.idAusencia),
        );
      const entradas = await menuEnFila(paso.fila.idAusencia);
      if (paso.entradas) assert.deepEqual(entradas, paso.entradas);
      assert.ok(entradas.includes(paso.elegir), `${paso.elegir} in ${entradas}`);
      await elegirEnMenu(paso.elegir);
      if (paso.estado)
        await hasta(
          async () => deAna().find((a) => a.idAusencia === paso.fila.idAusencia).estado === paso.estado,
          {
            que: paso.estado,
          },
        );
      if (paso.periodos)
        await hasta(async () => paso.periodos.every(([a, anio]) => periodo(a) === anio), {
          que: paso.elegir,
        });
    }
    // the tests that follow go on as ana
    await en("await P.entrar('ana@demo.test');");
  });

  test('documents of her request: a small PDF goes up and is listed; a large PDF and an unknown file do not', async () => {
    const pedida = deAna().find((a) => a.fechaInicio === '2026-03-25');
    const r = await en(
      `const p = await P.abrirAusencias();
       p.cargarEntidad(p.getEntidad(args[0]));
       await p.updateComplete;
       p.lista.dispatchEvent(new CustomEvent('kelo-dblclick'));
       await p.updateComplete;
       const j = p.renderRoot.querySelector('quorvia-justificantes_ausencia');
       await j.updateComplete;
       const antes = P.cajas().resumen.length;
       const pdf = (bytes) => new File(['%PDF-1.4 ', new Uint8Array(bytes)], 'cita.pdf', { type: 'application/pdf' });
       await j.subirArchivo(pdf(700 * 1024));
       await j.subirArchivo(new File(['MZ'], 'programa.exe', { type: 'application/octet-stream' }));
       await j.subirArchivo(pdf(3000));
       await P.esperar(() => j.renderRoot.querySelectorAll('.fila').length === 1, 'el justificante');
       return { avisos: P.cajas().resumen.slice(antes), filas: [...j.renderRoot.querySelectorAll('.nombre')].map((n) => n.textContent) };`,
      pedida.idAusencia,
    );
    assert.deepEqual(r, {
      avisos: [
        'aviso: No se permite subir archivos PDF superiores a 0.5 MB',
        'aviso: No se ha podido subir el archivo\nprograma.exe',
      ],
      filas: ['cita.pdf'],
    });
    const [guardado] = sim.simulador.estado.justificantesAusencia;
    assert.deepEqual([guardado.idAusencia, guardado.tamanio], [pedida.idAusencia, 3009]);
  });

  test("a document sent from a phone through the editor's QR code is listed beside the first", async () => {
    const pedida = deAna().find((a) => a.fechaInicio === '2026-03-25');
    const url = await en(
      `const p = await P.abrirAusencias();
       p.cargarEntidad(p.getEntidad(args[0]));
       await p.updateComplete;
       p.lista.dispatchEvent(new CustomEvent('kelo-dblclick'));
       await p.updateComplete;
       const j = p.renderRoot.querySelector('quorvia-justificantes_ausencia');
       await j.updateComplete;
       j.renderRoot.querySelector('#btnSubirQR').click();
       return P.codigoQR(p);`,
      pedida.idAusencia,
    );
    await enviarDesdeMovil(url, {
      bytes: '%PDF-1.4\n%%EOF\n',
      tipo: 'application/pdf',
      nombre: 'parte medico.pdf',
    });
    const filas = await en(
      `const j = P.ausencias().renderRoot.querySelector('quorvia-justificantes_ausencia');
       await P.esperar(() => j.renderRoot.querySelectorAll('.fila').length === 2, 'el justificante del móvil', 15000);
       return [...j.renderRoot.querySelectorAll('.nombre')].map((n) => n.textContent);`,
    );
    assert.deepEqual(filas.sort(), ['cita.pdf', 'parte medico.pdf']);
    assert.equal(sim.simulador.estado.justificantesAusencia.length, 2);
  });

  test('a vacation over days with time-sheet entries: no keeps everything, yes clears them and saves', async () => {
    const partes = () =>
      sim.simulador.estado.tiempos.partes.filter(
        (p) => p.idPersonal === ANA && p.fecha >= '2026-02-23' && p.fecha <= '2026-02-27',
      ).length;
    assert.ok(partes() > 0);
    const antes = deAna().length;
    const semana = {
      tipo: 1,
      duracion: 'VARIOS_DIAS',
      inicio: '2026-02-23',
      fin: '2026-02-27',
      comentario: 'Puente',
    };
    await en('await P.abrirAusencias(); P.cajas().respuestaPregunta = "NO";');
    await pedir(semana);
    await en(
      "await P.esperar(() => P.cajas().resumen.some((c) => c.startsWith('pregunta')), 'la pregunta');",
    );
    const pregunta = await en(
      "const c = P.cajas().cajas.find((x) => x.tipo === 'pregunta'); return { titulo: c.titulo, texto: c.texto };",
    );
    assert.equal(pregunta.titulo, 'Imposible guardar');
    assert.deepEqual(pregunta.texto.split('\n'), [
      'No se ha podido guardar.',
      'La ausencia coincide con 19 partes de tiempo.',
      '¿Desea intentar borrar la información que coincide con la ausencia?',
    ]);
    assert.deepEqual([deAna().length, partes() > 0], [antes, true]);

    await en(
      'P.cajas().respuestaPregunta = "YES"; P.ausencias().renderRoot.querySelector("#btnGuardar").click();',
    );
    await hasta(async () => deAna().length === antes + 1, { que: 'the forced save' });
    assert.deepEqual(
      [deAna().find((a) => a.fechaInicio === '2026-02-23')?.estado, partes()],
      ['SOLICITADO', 0],
    );
  });

  test('the supervision calendar colours the days by the share of the people shown', async () => {
    await en("await P.entrar('javier.ruiz@demo.test'); await P.abrirSupervision();");
    const colores = (personas) =>
      en(
        `const p = P.supervision();
         p.seleccionPersonas = args[0];
         await p.updateComplete;
         await P.esperar(() => p.diasCalendario.length > 0, 'los días');
         await new Promise((r) => setTimeout(r, 300));
         const calendario = p.renderRoot.querySelector('kelo-interactive_calendar');
         const dia = (mes, n) => {
           const m = [...calendario.renderRoot.querySelectorAll('kelo-interactive_month')].find((x) => x.month === mes);
           const b = [...m.renderRoot.querySelectorAll('button')].find((x) => x.textContent.trim() === String(n) && x.getAttribute('aria-label'));
           return (b.getAttribute('style') || '').match(/#[0-9a-f]{6}/)?.[0] ?? '';
         };
         const tooltip = (fecha) => {
           const d = p.diasCalendario.find((x) => P.fecha(x.date) === fecha);
           return P.textoTooltip(d?.tooltip);
         };
         return { abr14: dia(4, 14), mar25: dia(3, 25), feb24: dia(2, 24), dom22: dia(3, 22), tip14: tooltip('2026-04-14'), tip25: tooltip('2026-03-25') };`,
        personas,
      );
    // [people selected, expected]: ana's granted week (14 April), her request (25 March), her forced
    // vacation request (24 February), a Sunday; with nobody selected both people of the work centre are shown.
    for (const [personas, esperado] of [
      [
        [],
        {
          abr14: '#ff7708',
          mar25: '#199b0b',
          feb24: '#199b0b',
          dom22: '#d3d3d3',
          tip14: 'Ana García Martín: Vacaciones (2026)',
          tip25: 'Ana García Martín: Gestiones y documentos',
        },
      ],
      [
        [ANA],
        {
          abr14: '#abd7e6',
          mar25: '#32ff10',
          feb24: '#32ff10',
          dom22: '#d3d3d3',
          tip14: 'Ana García Martín: Vacaciones (2026)',
          tip25: 'Ana García Martín: Gestiones y documentos',
        },
      ],
    ])
      assert.deepEqual(await colores(personas), esperado, `people ${JSON.stringify(personas)}`);
  });

  test('the screens in the looks users choose', { skip: !process.env.QUORVIA_CAPTURAS }, async () => {
    const carpeta = process.env.QUORVIA_CAPTURAS;
    mkdirSync(carpeta, { recursive: true });
    const capturar = (pantalla, nombre) =>
      execFileSync('import', ['-window', 'root', join(carpeta, `${pantalla}_${nombre}.png`)], {
        env: escritorio.env,
      });
    for (const [nombre, aspecto] of [
      ['claro', {}],
      ['oscuro', { tema: 'DARK' }],
      ['texto_maximo', { tamanio: '24px' }],
      ['aleman_oscuro', { tema: 'DARK', lengua: 'de' }],
    ]) {
      await en(
        `await P.entrar('javier.ruiz@demo.test');
         await P.aspecto(args[0]);
         await P.abrirSupervision();
         await new Promise((r) => setTimeout(r, 500));`,
        aspecto,
      );
      capturar('supervision', nombre);
      await en(
        `await P.entrar('ana@demo.test');
         await P.aspecto(args[0]);
         const p = await P.abrirAusencias();
         p.cargarEntidad(p.lista.getData()[0]);
         await new Promise((r) => setTimeout(r, 500));`,
        aspecto,
      );
      capturar('ausencias', nombre);
      await en(
        `const p = P.ausencias();
         p.renderRoot.querySelector('#btnNuevo').click();
         await P.esperar(() => p.renderRoot.querySelector('#tipo'), 'el selector de tipo');
         p.renderRoot.querySelector('#tipo').click();
         await new Promise((r) => setTimeout(r, 500));`,
      );
      capturar('ausencias_tipos', nombre);
    }
  });
});
