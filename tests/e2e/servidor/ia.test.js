// The AI assistant through the real binary against the simulator's scripted AI service, in a support
// session of the administrator's company: the toolbar's assistant opens the chat window, a question
// streams an answer with its text, a table and a chart through the host's fetch service; a stream the
// service cuts midway shows its error and the chat takes the next question; the floating assistant shows
// while the user's switch is on.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp } from '../soporte/paginaApp.js';
import { hasta, iniciarPrograma } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';

const RELOJ = '2026-03-02T08:00:00Z';
const CLIENTE = 'admin@demo.test';
const PERSONAL_SOPORTE = 'soporte@quorvia.test';

let sim, escritorio, programa;
const { en, hastaVista, conEntorno } = paginaApp(
  () => programa,
  () => escritorio,
);

// In the page: the toolbar, the chat window's conversation and what it shows.
const CHAT = `
  const botonera = () => buscarTodos('quorvia-botonera_principal')[0];
  const entradas = () => [...(botonera()?.shadowRoot?.querySelectorAll('[data-entrada]') ?? [])].map((b) => b.dataset.entrada);
  const flujo = () => buscarTodos('quorvia-panel_chat_ia varnokia-chat_flow')[0] ??
    buscarTodos('varnokia-chat_flow').find((f) => f.getRootNode().host?.localName === 'quorvia-panel_chat_ia');
  const raiz = () => flujo()?.shadowRoot;
  const vistaChat = () => {
    const r = raiz();
    if (!r) return null;
    return {
      mensajes: [...r.querySelectorAll('.columna > [data-id]')].map((e) =>
        e.matches('.pregunta') ? 'pregunta' : e.matches('.respuesta') ? 'respuesta:' + e.querySelector('.markdown').textContent.trim() : e.localName),
      estado: !!r.querySelector('.estado'),
      errores: [...r.querySelectorAll('.error .texto')].map((e) => e.textContent),
      libre: !r.querySelector('textarea').disabled,
    };
  };
  const preguntar = (texto) => {
    const caja = raiz().querySelector('textarea');
    caja.value = texto;
    caja.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }));
  };
`;
const enChat = (cuerpo, ...args) => en(`${CHAT}\n${cuerpo}`, ...args);
const vistaChat = () => enChat('return vistaChat();');
const hastaChat = (condicion, que) =>
  hasta(
    async () => {
      const v = await vistaChat().catch(() => null);
      return v && condicion(v) && v;
    },
    { plazo: 30000, que },
  );

before(async () => {
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  for (const pendientes of sim.simulador.estado.consejosPendientes.values()) pendientes.clear();
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
  await conEntorno('DESARROLLO');
  // The support staff's sign-in: the customer's e-mail and Ctrl+Alt+Enter, then the staff's own.
  await en(
    `await hastaPaso('login_0');
     const hoy = new Date().toLocaleDateString('sv');
     for (let id = 1; id <= 30; id++)
       localStorage.setItem('configuracion_fichaje_' + id, JSON.stringify({ ultimoDiaFichajeAutomatico: hoy, ultimoDiaCorregirJornada: hoy }));
     escribir('email', args[0]);
     caja('email').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', ctrlKey: true, altKey: true, bubbles: true, composed: true }));
     await esperar(() => login().querySelector('.soporte'), 'the support mode');
     escribir('email', args[1]);
     enter('email');
     await hastaPaso('login_1');
     escribir('clave', 'demo');
     caja('iniciar').click();
     return null;`,
    CLIENTE,
    PERSONAL_SOPORTE,
  );
  await hastaVista((v) => v.shell && !v.login, 'the shell');
  await hasta(async () => (await enChat('return entradas();')).includes('ASISTENTE'), {
    plazo: 30000,
    que: "the assistant's button",
  });
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the chat window of a support session', () => {
  test('the toolbar opens the chat; a question streams an answer with text, a table and a chart', async () => {
    await enChat(`botonera().shadowRoot.querySelector('[data-entrada="ASISTENTE"]').click(); return null;`);
    const abierta = await hastaChat(
      (v) => v.libre && v.mensajes.length === 1,
      "the context's opening answer",
    );
    assert.match(abierta.mensajes[0], /^respuesta:Hola, soy el asistente de Datos de la empresa/);
    const contextos = await enChat(
      `return [...raiz().querySelectorAll('button.contexto')].map((b) => [b.dataset.context, b.getAttribute('aria-pressed')]);`,
    );
    assert.deepEqual(contextos, [
      ['QUORVIA_MCP', 'true'],
      ['AYUDA_QUORVIA', 'false'],
    ]);

    await enChat(`preguntar('¿Cuántas horas hay imputadas?'); return null;`);
    const respondida = await hastaChat(
      (v) => v.libre && v.mensajes.includes('varnokia-response_chart'),
      'the answer',
    );
    assert.deepEqual(respondida.mensajes.slice(1), [
      'pregunta',
      'respuesta:Sobre «¿Cuántas horas hay imputadas?»: estas son las horas imputadas por departamento en el año, según los partes de tiempo.\nLos datos incluyen solo los partes validados.',
      'varnokia-response_table',
      'respuesta:En gráfico, el reparto queda así:',
      'varnokia-response_chart',
    ]);
    assert.deepEqual([respondida.estado, respondida.errores], [false, []]);
    const bloques = await enChat(`
      const tabla = raiz().querySelector('varnokia-response_table');
      const vista = tabla.shadowRoot.querySelector('kelo-dataview');
      const grafico = raiz().querySelector('varnokia-response_chart');
      const canvas = grafico.shadowRoot.querySelector('canvas');
      const pixeles = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      return {
        filas: vista.getData().map((f) => f.departamento),
        columnas: vista.columns.map((c) => c.label),
        grafico: grafico.shadowRoot.querySelector('h4').textContent,
        dibujado: canvas.width > 0 && pixeles.some((v) => v !== 0),
      };`);
    assert.deepEqual(bloques, {
      filas: ['Ingeniería', 'Administración', 'Obra'],
      columnas: ['Departamento', 'Personas', 'Horas'],
      grafico: 'Reparto de horas',
      dibujado: true,
    });
    // the question went as a multipart form with the session's cookie
    const { peticiones } = await (await fetch(`${sim.url}/__sim/peticiones`)).json();
    const pregunta = peticiones.filter((p) => p.ruta === '/yq_varnokia/preguntarStream').at(-1);
    assert.equal(pregunta.status, 200);
    assert.match(String(pregunta.cabeceras['content-type']), /^multipart\/form-data; boundary=/);
  });

  test('a stream cut midway shows the error and gives the input back; the next question is answered', async () => {
    await control('ia', { cortes: 1 });
    const antes = (await vistaChat()).mensajes.length;
    await enChat(`preguntar('Primera'); return null;`);
    const cortada = await hastaChat((v) => v.libre && v.errores.length > 0, 'the error');
    assert.equal(cortada.estado, false);
    assert.equal(cortada.mensajes[antes], 'pregunta');

    await enChat(`preguntar('Segunda'); return null;`);
    const siguiente = await hastaChat(
      (v) => v.libre && v.mensajes.filter((m) => m === 'varnokia-response_chart').length === 2,
      'the next answer',
    );
    assert.ok(
      siguiente.mensajes.some((m) => m.startsWith('respuesta:Sobre «Segunda»')),
      siguiente.mensajes.join(' | '),
    );
  });
});

describe('the floating assistant', () => {
  // The user options' switch stores the choice and tells the page, as VisibilidadAsistenteIA does.
  const cambiar = (mostrar) =>
    en(
      `localStorage.setItem('quorvia.mostrarAsistenteIA', String(args[0]));
       window.dispatchEvent(new CustomEvent('quorvia-mostrarAsistenteIA', { detail: args[0] }));
       return null;`,
      mostrar,
    );
  const widget = () => en(`return buscarTodos('quorvia-asistente_flotante').length;`);

  test("with the user's switch on, the desktop shows it with the assistant's chat; switching it off hides it at once", async () => {
    assert.equal(await widget(), 0);
    await cambiar(true);
    await hasta(async () => (await widget()) === 1, { plazo: 30000, que: 'the floating assistant' });
    const dentro = await en(`
      const w = buscarTodos('quorvia-asistente_flotante')[0].shadowRoot.querySelector('kelo-chat_widget');
      const panel = w.querySelector('quorvia-panel_chat_ia');
      return { titulo: w.widgetTitle, contexto: panel.context, publicados: panel.uploadPublished };`);
    assert.deepEqual(dentro, { titulo: 'Varnok IA', contexto: 'QUORVIA_MCP', publicados: true });
    await cambiar(false);
    await hasta(async () => (await widget()) === 0, { plazo: 10000, que: 'the floating assistant gone' });
  });
});
