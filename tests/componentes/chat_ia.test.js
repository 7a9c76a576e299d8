// The AI assistant's conversation in a real browser, over a scripted AI service: hostile Markdown from the
// service rendered harmless, an answer streamed with its status line, table and chart, a stream cut
// midway that shows its error and gives the input back, links opened only through the platform, and the
// attachment rules.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/chatIA.html';
const enPagina = (fn) => conPagina(fn, { ruta: RUTA });

const linea = (m) => `${JSON.stringify(m)}\n`;
const APERTURA = [linea({ tipo: 'texto', mensaje: 'Hola, ¿qué quieres saber?' }), linea({ tipo: 'break' })];
const TABLA = {
  titulo: 'Horas por departamento',
  columnas: [
    { label: 'Departamento', field: 'd', columnType: 'TEXT' },
    { label: 'Horas', field: 'h', columnType: 'DECIMAL' },
  ],
  filas: [
    { d: 'Ingeniería', h: 1520.5 },
    { d: 'Obra', h: 1210.25 },
  ],
};
const GRAFICO = {
  titulo: 'Reparto',
  chart: { type: 'pie', data: { labels: ['Ingeniería', 'Obra'], datasets: [{ data: [1520.5, 1210.25] }] } },
};

describe('Markdown of an answer', () => {
  // Each case: the Markdown, and texts the result must (+) or must not (-) contain besides the general
  // rules checked for all: no active or overlaying markup, and links only to web and mail addresses.
  const CASOS = [
    ['a script tag', '<script>alert(1)</script>Hola', ['+Hola', '-alert']],
    ['a javascript: link', '[pulsa](javascript:alert(1))', ['+pulsa', '-javascript']],
    ['a link in mixed case with a tab', '<a href="JaVa\tScRiPt:alert(1)">x</a>', ['-alert']],
    ['a data: link', '[d](data:text/html;base64,PHNjcmlwdD4=)', ['-data:']],
    ['an event attribute on an image', '<img src="x" onerror="alert(1)">', ['-onerror']],
    [
      'an event attribute on a kept link',
      '<a href="https://ok.example" onclick="alert(1)">ok</a>',
      ['+https://ok.example', '-onclick'],
    ],
    [
      'a remote image',
      '![logo](https://evil.example/t.png)',
      ['+href="https://evil.example/t.png"', '+logo', '-<img'],
    ],
    [
      'an overlaying style',
      '<div style="position:fixed;inset:0;z-index:9999">cubre</div>',
      ['+cubre', '-style', '-fixed'],
    ],
    ['a style sheet', '<style>*{display:none}</style>texto', ['+texto', '-display']],
    [
      'a frame and an object',
      '<iframe src="https://x.example"></iframe><object data="x"></object>',
      ['-iframe', '-object'],
    ],
    [
      'a form with a focus handler',
      '<form action="https://x.example"><input autofocus onfocus="alert(1)"></form>',
      ['-form', '-input', '-onfocus'],
    ],
    [
      'nested SVG and MathML',
      '<svg><g onload="alert(1)"><script>alert(2)</script></g></svg><math><mtext><table><mglyph><style><img src=x onerror=alert(3)>',
      ['-alert', '-<svg', '-<math'],
    ],
    ['a toggle handler', '<details open ontoggle="alert(1)"><summary>s</summary></details>', ['-ontoggle']],
    [
      'a mail link and a table',
      '[escríbenos](mailto:ayuda@quorvia.example)\n\n| a | b |\n|---|--:|\n| 1 | 2 |',
      ['+mailto:ayuda@quorvia.example', '+<table>', '+<td align="right">2</td>'],
    ],
  ];

  test('hostile markup comes out harmless, and nothing of it runs in the page', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate(() => {
        window.ejecutado = [];
        window.alert = (v) => window.ejecutado.push(v);
      });
      for (const [caso, markdown, esperado] of CASOS) {
        const r = await pagina.evaluate((md) => {
          const html = window.prueba.markdownSeguro(md);
          const caja = document.createElement('div');
          caja.innerHTML = html;
          document.body.append(caja);
          const elementos = [...caja.querySelectorAll('*')];
          return {
            html,
            prohibidos: elementos
              .filter((e) =>
                /^(script|style|iframe|object|embed|form|input|img|svg|math|details|div)$/i.test(e.localName),
              )
              .map((e) => e.localName),
            atributos: elementos.flatMap((e) =>
              [...e.attributes].map((a) => a.name).filter((n) => n.startsWith('on') || n === 'style'),
            ),
            enlaces: [...caja.querySelectorAll('a[href]')].map((a) => [
              a.getAttribute('href'),
              a.target,
              a.rel,
            ]),
          };
        }, markdown);
        assert.deepEqual(r.prohibidos, [], `${caso}: ${r.html}`);
        assert.deepEqual(r.atributos, [], `${caso}: ${r.html}`);
        for (const [href, target, rel] of r.enlaces) {
          assert.match(href, /^(https?:|mailto:)/i, caso);
          assert.deepEqual([target, rel], ['_blank', 'noopener noreferrer'], caso);
        }
        for (const e of esperado) {
          if (e[0] === '+') assert.ok(r.html.includes(e.slice(1)), `${caso}: ${r.html} lacks ${e.slice(1)}`);
          else
            assert.ok(
              !r.html.toLowerCase().includes(e.slice(1).toLowerCase()),
              `${caso}: ${r.html} has ${e.slice(1)}`,
            );
        }
      }
      // handlers that would run later (a failed image, a focus) have had their chance
      await pagina.waitForTimeout(300);
      assert.deepEqual(await pagina.evaluate(() => window.ejecutado), []);
    }));
});

/** The conversation as the user sees it. */
const vista = (pagina) =>
  pagina.evaluate(async () => {
    const chat = document.getElementById('chat');
    await chat.updateComplete;
    const raiz = chat.shadowRoot;
    return {
      mensajes: [...raiz.querySelectorAll('.columna > [data-id]')].map((e) =>
        e.matches('.pregunta')
          ? `pregunta:${e.textContent.trim()}`
          : e.matches('.respuesta')
            ? `respuesta:${e.querySelector('.markdown').textContent.trim()}`
            : e.localName,
      ),
      estado: raiz.querySelector('.estado span:not(.punto):not(.tiempo)')?.textContent ?? null,
      errores: [...raiz.querySelectorAll('.error .texto')].map((e) => e.textContent),
      deshabilitada: raiz.querySelector('textarea').disabled,
    };
  });

async function preguntar(pagina, texto, guion) {
  await pagina.evaluate((g) => window.prueba.guiones.push(g), guion);
  const entrada = pagina.locator('#chat textarea');
  await entrada.fill(texto);
  await entrada.press('Enter');
}

const esperarEntrada = (pagina) =>
  pagina.waitForFunction(
    () => !document.getElementById('chat').shadowRoot.querySelector('textarea').disabled,
  );

describe('the conversation', () => {
  test('an answer streams in pieces split inside its lines: status, text, table, text, chart; the input waits for its end', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate((a) => window.prueba.crearChat(a), APERTURA);
      await esperarEntrada(pagina);
      assert.deepEqual((await vista(pagina)).mensajes, ['respuesta:Hola, ¿qué quieres saber?']);

      const cuerpo =
        linea({ tipo: 'estado', mensaje: 'Pensando' }) +
        linea({ tipo: 'texto', mensaje: 'Las **horas** ' }) +
        linea({ tipo: 'texto', mensaje: 'del año:' }) +
        linea({ tipo: 'tabla', tabla: TABLA }) +
        linea({ tipo: 'info', mensaje: 'En gráfico:' }) +
        linea({ tipo: 'grafico', grafico: GRAFICO }) +
        linea({ tipo: 'token', uploadedTokens: 10, downloadedTokens: 5 });
      const primera = cuerpo.indexOf('\n') + 1;
      // A first question answered with its status line alone: the line shows, and goes at the end.
      await preguntar(pagina, '¿Cuántas horas?', [cuerpo.slice(0, primera)]);
      await esperarEntrada(pagina);
      assert.equal((await vista(pagina)).estado, null);

      await preguntar(pagina, 'Y el reparto', [
        cuerpo.slice(0, 37),
        cuerpo.slice(37, 150),
        cuerpo.slice(150),
      ]);
      await esperarEntrada(pagina);
      const fin = await vista(pagina);
      assert.deepEqual(fin.mensajes, [
        'respuesta:Hola, ¿qué quieres saber?',
        'pregunta:¿Cuántas horas?',
        'pregunta:Y el reparto',
        'respuesta:Las horas del año:',
        'varnokia-response_table',
        'respuesta:En gráfico:',
        'varnokia-response_chart',
      ]);
      assert.equal(fin.estado, null);
      assert.deepEqual(fin.errores, []);
      const tabla = await pagina.evaluate(async () => {
        const t = document.getElementById('chat').shadowRoot.querySelector('varnokia-response_table');
        await t.updateComplete;
        const vistaDatos = t.shadowRoot.querySelector('kelo-dataview');
        return {
          titulo: t.shadowRoot.querySelector('h4').textContent,
          columnas: vistaDatos.columns.map((c) => [c.label, c.textAlign]),
          filas: vistaDatos.getData().length,
          alto: vistaDatos.getBoundingClientRect().height,
        };
      });
      assert.deepEqual(
        { ...tabla, alto: tabla.alto > 40 },
        {
          titulo: 'Horas por departamento',
          columnas: [
            ['Departamento', 'LEFT'],
            ['Horas', 'RIGHT'],
          ],
          filas: 2,
          alto: true,
        },
      );
      const grafico = await pagina.evaluate(async () => {
        const g = document.getElementById('chat').shadowRoot.querySelector('varnokia-response_chart');
        await g.updateComplete;
        const canvas = g.shadowRoot.querySelector('canvas');
        // drawn: the canvas holds pixels that are not blank
        const pixeles = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        return {
          titulo: g.shadowRoot.querySelector('h4').textContent,
          dibujado: pixeles.some((v) => v !== 0),
        };
      });
      assert.deepEqual(grafico, { titulo: 'Reparto', dibujado: true });
      const llamadas = await pagina.evaluate(() => window.prueba.llamadas.map((l) => l.operacion));
      assert.deepEqual(llamadas, [
        'abrirSesion',
        'getContexto',
        'setSesionContextoStream',
        'preguntarStream',
        'preguntarStream',
      ]);
    }));

  test('a stream cut midway shows its error, leaves no status and takes the next question', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate((a) => window.prueba.crearChat(a), APERTURA);
      await esperarEntrada(pagina);
      await preguntar(pagina, 'Primera', [
        linea({ tipo: 'estado', mensaje: 'Consultando' }),
        linea({ tipo: 'texto', mensaje: 'Empieza' }) + '{"tipo":"tex',
        null,
      ]);
      await pagina.waitForFunction(() => document.getElementById('chat').shadowRoot.querySelector('.error'));
      await esperarEntrada(pagina);
      const cortada = await vista(pagina);
      assert.equal(cortada.estado, null);
      assert.equal(cortada.errores.length, 1);
      assert.match(cortada.errores[0], /conexión cortada/);

      await preguntar(pagina, 'Segunda', [linea({ tipo: 'texto', mensaje: 'Entera' })]);
      await pagina.waitForFunction(() =>
        document.getElementById('chat').shadowRoot.textContent.includes('Entera'),
      );
      await esperarEntrada(pagina);
      const mensajes = (await vista(pagina)).mensajes;
      assert.deepEqual(mensajes.slice(1), [
        'pregunta:Primera',
        'respuesta:Empieza',
        'pregunta:Segunda',
        'respuesta:Entera',
      ]);
    }));

  test('a broken line and an error message are shown and the answer goes on; Shift+Enter and a blank question send nothing', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate((a) => window.prueba.crearChat(a), APERTURA);
      await esperarEntrada(pagina);
      const entrada = pagina.locator('#chat textarea');
      await entrada.fill('   ');
      await entrada.press('Enter');
      await entrada.press('Shift+Enter');
      assert.equal(
        await pagina.evaluate(
          () => window.prueba.llamadas.filter((l) => l.operacion === 'preguntarStream').length,
        ),
        0,
      );
      await preguntar(pagina, 'Algo', [
        linea({ tipo: 'texto', mensaje: 'a' }) +
          '{roto\n' +
          linea({ tipo: 'error', mensaje: 'Cuota agotada' }),
        linea({ tipo: 'texto', mensaje: 'b' }),
      ]);
      await pagina.waitForFunction(() =>
        [...document.getElementById('chat').shadowRoot.querySelectorAll('.markdown')].some(
          (m) => m.textContent.trim() === 'ab',
        ),
      );
      await esperarEntrada(pagina);
      const v = await vista(pagina);
      assert.deepEqual(v.mensajes.slice(-1), ['respuesta:ab']);
      assert.equal(v.errores.length, 2);
      assert.match(v.errores[0], /^Error procesando línea del stream: /);
      assert.equal(v.errores[1], 'Cuota agotada');
    }));

  test('bad input never sticks the chat: mismatched and malformed charts, a malformed table, a 10 MB answer', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate((a) => window.prueba.crearChat(a), APERTURA);
      await esperarEntrada(pagina);
      const grande = 'x'.repeat(10 * 1024 * 1024);
      await preguntar(pagina, 'Datos raros', [
        linea({
          tipo: 'grafico',
          grafico: {
            chart: { type: 'line', data: { labels: ['a'], datasets: [{ data: [1, 2, 3] }, { data: [4] }] } },
          },
        }),
        linea({
          tipo: 'grafico',
          grafico: { chart: { type: 'radar', data: { labels: 'a', datasets: 'b' }, options: 7 } },
        }),
        linea({
          tipo: 'tabla',
          tabla: {
            columnas: [null, { field: 'a', columnType: 'RARO', width: '3*' }],
            filas: [null, { a: 1 }],
          },
        }),
        linea({ tipo: 'texto', mensaje: grande }),
      ]);
      await esperarEntrada(pagina);
      const v = await vista(pagina);
      assert.deepEqual(
        v.mensajes.slice(1).map((m) => (m.length > 100 ? `${m.slice(0, 12)}…${m.length}` : m)),
        [
          'pregunta:Datos raros',
          'varnokia-response_chart',
          'varnokia-response_chart',
          'varnokia-response_table',
          `respuesta:xx…${grande.length + 10}`,
        ],
      );
      assert.deepEqual(v.errores, []);
      // and the next question is taken
      await preguntar(pagina, 'Otra', [linea({ tipo: 'texto', mensaje: 'bien' })]);
      await esperarEntrada(pagina);
      assert.equal((await vista(pagina)).mensajes.at(-1), 'respuesta:bien');
    }));

  test('a link of an answer opens through the platform; one the sanitiser left without an address opens nothing', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate(
        (a) => window.prueba.crearChat(a),
        [
          linea({
            tipo: 'texto',
            mensaje: '[ayuda](https://quorvia.example/ayuda) y [mal](javascript:alert(1))',
          }),
        ],
      );
      await esperarEntrada(pagina);
      await pagina.locator('#chat .markdown a', { hasText: 'ayuda' }).click();
      await pagina.locator('#chat .markdown a', { hasText: 'mal' }).click();
      assert.deepEqual(await pagina.evaluate(() => window.prueba.enlaces()), [
        { url: 'https://quorvia.example/ayuda' },
      ]);
      assert.equal(pagina.url().endsWith('chatIA.html'), true);
    }));

  test('files: twelve chosen keep the first ten with the maximum error; a PDF above the limit is refused, a large image is reduced', () =>
    enPagina(async (pagina) => {
      await pagina.evaluate((a) => window.prueba.crearChat(a), APERTURA);
      await esperarEntrada(pagina);
      const input = pagina.locator('#chat input[type=file]');
      const archivos = Array.from({ length: 12 }, (_, i) => ({
        name: `f${i + 1}.pdf`,
        mimeType: 'application/pdf',
        buffer: Buffer.from('%PDF-1.4'),
      }));
      await input.setInputFiles(archivos);
      await pagina.waitForFunction(() => document.getElementById('chat').shadowRoot.querySelector('.error'));
      const nombres = () =>
        pagina.evaluate(() =>
          [...document.getElementById('chat').shadowRoot.querySelectorAll('.entrada .archivo span')].map(
            (s) => s.textContent,
          ),
        );
      assert.deepEqual(
        await nombres(),
        archivos.slice(0, 10).map((a) => a.name),
      );
      assert.deepEqual((await vista(pagina)).errores, ['La cantidad máxima de archivos a subir es 10.']);

      // remove all but one, then a PDF of 12 MB and a photograph of 12 MB
      for (let i = 2; i <= 10; i++)
        await pagina.locator(`#chat .entrada .archivo[title="f${i}.pdf"] button`).click();
      const foto = await pagina.evaluate(async () => {
        const c = document.createElement('canvas');
        c.width = 3000;
        c.height = 2000;
        const g = c.getContext('2d');
        // noise, so that the photograph does not compress below the limit by itself
        const datos = g.createImageData(c.width, c.height);
        for (let i = 0; i < datos.data.length; i += 65536)
          window.crypto.getRandomValues(datos.data.subarray(i, Math.min(i + 65536, datos.data.length)));
        for (let i = 3; i < datos.data.length; i += 4) datos.data[i] = 255;
        g.putImageData(datos, 0, 0);
        const blob = await new Promise((r) => c.toBlob(r, 'image/png'));
        return [...new Uint8Array(await blob.arrayBuffer())];
      });
      assert.ok(foto.length > 10_485_760, `the photograph has ${foto.length} bytes`);
      await input.setInputFiles([
        { name: 'grande.pdf', mimeType: 'application/pdf', buffer: Buffer.alloc(12 * 1024 * 1024) },
        { name: 'foto.png', mimeType: 'image/png', buffer: Buffer.from(foto) },
      ]);
      await pagina.waitForFunction(
        () => document.getElementById('chat').shadowRoot.querySelectorAll('.entrada .archivo').length === 2,
      );
      const errores = (await vista(pagina)).errores;
      assert.ok(
        errores.includes('El archivo grande.pdf supera los 10,00 MB y no se subirá.'),
        errores.join(' | '),
      );

      await preguntar(pagina, 'Con archivos', [linea({ tipo: 'texto', mensaje: 'Recibidos' })]);
      await pagina.waitForFunction(() =>
        document.getElementById('chat').shadowRoot.textContent.includes('Recibidos'),
      );
      const [, enviados] = await pagina.evaluate(() => window.prueba.llamadas.at(-1).args);
      assert.equal(enviados.length, 2);
      assert.equal(enviados[0][0], 'f1.pdf');
      assert.equal(enviados[1][0], 'foto.png');
      assert.ok(enviados[1][1] <= 10_485_760, `reduced to ${enviados[1][1]} bytes`);
      // the question shows its files, without remove buttons; the input has none left
      const pregunta = await pagina.evaluate(() => {
        const raiz = document.getElementById('chat').shadowRoot;
        return {
          archivos: raiz.querySelectorAll('.pregunta .archivo').length,
          botones: raiz.querySelectorAll('.pregunta .archivo button').length,
          pendientes: raiz.querySelectorAll('.entrada .archivo').length,
        };
      });
      assert.deepEqual(pregunta, { archivos: 2, botones: 0, pendientes: 0 });
    }));
});
