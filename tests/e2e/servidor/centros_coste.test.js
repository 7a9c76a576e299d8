// Cost centres through the real binary against the service simulator on the development address: the
// administrator creates a client and a cost centre for it on the keyboard and gives it a team; ana logs
// an hour on it in her grid; once the administrator blocks it, her grid refuses a change. The
// simulator's clock is Monday 2 March 2026, 09:00 in Madrid. With QUORVIA_CAPTURAS set to a folder, the
// hub with these editors is captured there from the X display in the looks users choose.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { hasta, TECLAS } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';
import { sinArranque } from '../soporte/sinArranque.js';

let escritorio, programa, en, cerrar;

const RELOJ = '2026-03-02T08:00:00Z';
const HOY = '2026-03-02';
const ANA = 2;
/** The department, work type and work centre of ana's own projects; "Dirección de obra" is one of its activities. */
const DEPARTAMENTO = 4;
const TIPO_TRABAJO = 3;
const ACTIVIDAD = 3;

before(async () => {
  ({ escritorio, programa, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaCentrosCoste.js',
    'paginaCentrosCoste',
    RELOJ,
  ));
  await control('reiniciar');
  await sinArranque(programa);
});

after(() => cerrar?.());

describe('a cost centre from its creation to its blocking', () => {
  test('created with its client and team by the administrator, booked by ana, then refused once blocked', async () => {
    await en("await P.entrar('admin@demo.test', args[0]);", RELOJ);

    // the client, typed in its editor
    await en(
      "const e = await P.abrirClientes(); await P.pulsar(e, 'btnNuevo'); await P.enfocar(e, 'nombre');",
    );
    await programa.teclear('Talleres del Moncayo');
    await en("await P.pulsar(P.clientes(), 'btnGuardar');");
    const idCliente = await hasta(
      () =>
        en(
          "return (await P.ServicioTiempos.getClientes()).find((c) => c.nombre === 'Talleres del Moncayo')?.idCliente;",
        ),
      { que: 'the stored client' },
    );

    // the cost centre for it
    await en(
      "const e = await P.abrirCentrosCoste(); await P.pulsar(e, 'btnNuevo'); await P.enfocar(e, 'nombre');",
    );
    await programa.teclear('Nave de pintura');
    await en("await P.enfocar(P.centrosCoste(), 'codigo');");
    await programa.teclear('P-300');
    await en(
      `const e = P.centrosCoste();
       await P.elegir(e, 'idDepartamento', args[0]);
       await P.elegir(e, 'idTipoTrabajo', args[1]);
       await P.elegir(e, 'idCliente', args[2]);
       await P.pulsar(e, 'btnGuardar');`,
      DEPARTAMENTO,
      TIPO_TRABAJO,
      idCliente,
    );
    const centro = await hasta(
      () => en("return (await P.ServicioTiempos.getCentrosCoste(false)).find((c) => c.codigo === 'P-300');"),
      { que: 'the stored cost centre' },
    );
    assert.deepEqual(
      [centro.nombre, centro.idCliente, centro.idDepartamento, centro.idTipoTrabajo, centro.bloqueado],
      ['Nave de pintura', idCliente, DEPARTAMENTO, TIPO_TRABAJO, false],
    );

    // its team: ana, who is told nothing
    await en(
      `const e = P.centrosCoste();
       await e.updateComplete;
       void e.abrirEquipo();
       const equipo = await P.esperar('quorvia-panel_equipo_centro_coste');
       await new Promise((r) => setTimeout(r, 300));
       equipo.renderRoot.querySelector('#disponibles').setSelectedValue(args[0]);
       await P.pulsar(equipo, 'asignar');
       await P.pulsar(equipo, 'aceptar');
       await P.responder('NO');`,
      ANA,
    );
    const equipo = await hasta(
      async () => {
        const m = await en('return await P.ServicioTiempos.getEquipo(args[0], true);', centro.idCentroCoste);
        return m.length ? m : undefined;
      },
      { que: 'the stored team' },
    );
    assert.deepEqual(equipo, [{ idPersonal: ANA, idCentroCoste: centro.idCentroCoste, rol: 'USUARIO' }]);

    // ana books an hour on it today
    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    await en(
      "await P.elegirEnLineaNueva([['cliente', args[0]], ['centro', args[1]], ['actividad', args[2]]]);",
      idCliente,
      centro.idCentroCoste,
      ACTIVIDAD,
    );
    const claveLinea = await en(
      'return P.lineas().map((l) => l.clave).find((c) => c.startsWith(args[0]));',
      `${centro.idCentroCoste}|${ACTIVIDAD}|`,
    );
    assert.ok(claveLinea, 'a line of the new cost centre');
    await en('await P.enfocarCelda(args[0], args[1]);', claveLinea, HOY);
    await programa.teclear('1', TECLAS.TAB);
    await en('await P.guardados();');
    const minutos = () =>
      en(
        `return (await P.ServicioTiempos.getPartes(args[0], args[1], args[1]))
           .filter((p) => p.idCentroCoste === args[2]).map((p) => p.duracion);`,
        ANA,
        HOY,
        centro.idCentroCoste,
      );
    await hasta(async () => (await minutos()).length === 1, { que: "ana's entry" });
    assert.deepEqual(await minutos(), [60]);

    // the administrator blocks it with the padlock
    await sinArranque(programa);
    await en("await P.entrar('admin@demo.test', args[0]);", RELOJ);
    await en(
      `const e = await P.abrirCentrosCoste();
       e.cargarEntidad(e.getEntidad(args[0]));
       await P.pulsar(e, 'btnBloqueo');
       return await P.responder('YES');`,
      centro.idCentroCoste,
    );
    await hasta(
      () =>
        en(
          'return (await P.ServicioTiempos.getCentroCoste(args[0])).bloqueado === true;',
          centro.idCentroCoste,
        ),
      { que: 'the blocked cost centre' },
    );

    // ana's change of that entry is refused and the server keeps the hour
    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    await en('await P.enfocarCelda(args[0], args[1]);', claveLinea, HOY);
    await programa.teclear('2', TECLAS.TAB);
    const aviso = await en("return await P.responder('OK');");
    assert.match(aviso, /bloqueado/);
    await en('await P.guardados();');
    assert.deepEqual(await minutos(), [60]);
  });

  test("ana books an hour on a line chosen through the grid's pickers", async () => {
    await sinArranque(programa);
    await en("await P.entrar('ana@demo.test', args[0]); await P.abrirTiempos();", RELOJ);
    await en("P.panel().rejilla.renderRoot.querySelector('kelo-button.nueva').click();");
    // "Puente sobre el barranco de la Violada" offers its activity group, "Actividades de obra"
    const PUENTE = 7;
    const INSPECCION = 5;
    const TELETRABAJO = 2;
    await en("await P.buscarEnUltimaLinea('centro');");
    await en("await P.elegirEnSelector('quorvia-panel_seleccion_centro_coste', args[0]);", PUENTE);
    await en("await P.buscarEnUltimaLinea('actividad');");
    const actividades = await en(
      "return await P.elegirEnSelector('quorvia-panel_seleccion_actividad', args[0]);",
      INSPECCION,
    );
    assert.deepEqual(actividades, ['CAL - Cálculo', 'DOB - Dirección de obra', 'INS - Inspección']);
    await en("await P.buscarEnUltimaLinea('etiqueta');");
    await en("await P.elegirEnSelector('quorvia-panel_seleccion_etiqueta', args[0]);", TELETRABAJO);
    const clave = `${PUENTE}|${INSPECCION}|${TELETRABAJO}`;
    assert.ok((await en('return P.lineas().map((l) => l.clave);')).includes(clave), 'the chosen line');
    await en('await P.enfocarCelda(args[0], args[1]);', clave, HOY);
    await programa.teclear('1', TECLAS.TAB);
    await en('await P.guardados();');
    const guardados = () =>
      en(
        `return (await P.ServicioTiempos.getPartes(args[0], args[1], args[1]))
           .filter((p) => p.idCentroCoste === args[2] && p.idActividad === args[3] && p.idEtiqueta === args[4])
           .map((p) => p.duracion);`,
        ANA,
        HOY,
        PUENTE,
        INSPECCION,
        TELETRABAJO,
      );
    await hasta(async () => (await guardados()).length === 1, { que: "ana's entry" });
    assert.deepEqual(await guardados(), [60]);
  });

  test(
    'the hub with these editors in the looks users choose',
    { skip: !process.env.QUORVIA_CAPTURAS },
    async () => {
      const carpeta = process.env.QUORVIA_CAPTURAS;
      mkdirSync(carpeta, { recursive: true });
      await sinArranque(programa);
      await en("await P.entrar('admin@demo.test', args[0]);", RELOJ);
      for (const [nombre, aspecto] of [
        ['claro', {}],
        ['oscuro', { tema: 'DARK' }],
        ['texto_maximo', { tamanio: '24px' }],
        ['aleman_oscuro', { tema: 'DARK', lengua: 'de' }],
      ])
        for (const codigo of [
          'pts_cc',
          'pts_act',
          'pts_acc',
          'pts_aact',
          'pts_gact',
          'cli',
          'grp',
          'etq',
          'sel_etq',
          'sel_cc',
        ]) {
          await en(
            `await P.aspecto(args[0]);
             // clients, their groups and tags open from other forms, not from the hub
             const propios = { cli: P.abrirClientes, grp: P.abrirGruposClientes, etq: P.abrirEtiquetas };
             if (args[1] === 'sel_etq') P.abrirSelectorEtiquetas();
             // the cost-centre editor opened over the picker to choose one
             else if (args[1] === 'sel_cc') await P.editarDesdeSelectorCentros();
             else {
               const editor = propios[args[1]]
                 ? await propios[args[1]]()
                 : (await P.abrirAdministrar(args[1])).renderRoot.querySelector('.area > *');
               const primera = editor.entidadesFiltradas?.[0];
               if (primera) editor.cargarEntidad(primera);
             }
             await new Promise((r) => setTimeout(r, 400));`,
            aspecto,
            codigo,
          );
          execFileSync('import', ['-window', 'root', join(carpeta, `${codigo}_${nombre}.png`)], {
            env: escritorio.env,
          });
        }
    },
  );
});
