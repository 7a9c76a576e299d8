import { registrarModulosServidor } from '../../pruebas/modulosServidor';
// The time-sheet kinds' import definitions, built on the store of the administrator's session against
// the simulator (the company calls its cost centres "Proyecto" and its tags "Modalidad"): which column
// or value each field starts on for the names a company's files use.
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { errorAsignaciones } from '../../organizacion/importacion/LogicaComprobacion';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { lectorGastos } from '../../pruebas/LectoresModulosPrueba';
import { abrirSesionSimulador, usarSimuladorEn } from '../../pruebas/sesionSimulador';
import { iniciarSimulador, type Simulador } from '../../pruebas/simulador';
import { cargarTextosEs } from '../../pruebas/textos';
import { registrarModulos } from '../../server/modulos/registrarModulos';
import { extensionesStore } from '../../server/store/extensionesStore';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { SincronizacionStore } from '../../server/store/SincronizacionStore';
import { registrosTiempos } from '../registrosTiempos';
import {
  definicionImportacionActividad,
  definicionImportacionAsignacionCentroCoste,
  definicionImportacionCentroCoste,
  definicionImportacionCliente,
  definicionImportacionEtiqueta,
  definicionImportacionGrupo,
} from './definicionesImportacionTiempos';

registrarModulosServidor();
registrarModulos([{ nombre: 'tiempos, con la sesión', ...registrosTiempos }]);

let sim: Simulador;

beforeAll(async () => {
  sim = await iniciarSimulador('2026-03-02T08:00:00Z');
  usarSimuladorEn(sim.url);
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  Object.assign(extensionesStore, { aplicarPreferencias: () => undefined, servicioGastos: lectorGastos });
  await abrirSesionSimulador('admin@demo.test');
  await SincronizacionStore.loadStore(true);
});

afterAll(async () => {
  await sim?.close();
});

/** Each field's starting assignment and value, as "KIND:value". */
const elegidas = (definicion: DefinicionImportacion) =>
  Object.fromEntries(
    definicion.campos.map((c) => [
      c.nombreInterno,
      `${c.asignacionActual?.tipo}:${String(c.valorAsignacion?.valor ?? '')}`,
    ]),
  );

/** Sets the company's automatic numbering of cost-centre codes. */
function numeracion(usarNS: string) {
  const configuracion = store.getState().tiempos.configuracionTiempos ?? {};
  store.dispatch(tiemposSlice.actions.setConfiguracionTiempos({ ...configuracion, usarNS }));
}

describe('columns proposed from the names a company’s files use', () => {
  test.each([
    {
      tipo: 'client groups',
      construir: definicionImportacionGrupo,
      columnas: ['Grupos', 'Code', 'Comments'],
      esperado: { nombre: 'EN_ORIGEN:Grupos', codigo: 'EN_ORIGEN:Code', descripcion: 'EN_ORIGEN:Comments' },
    },
    {
      tipo: 'clients',
      construir: definicionImportacionCliente,
      columnas: ['Customer', 'NIF', 'Group', 'Codigo postal'],
      esperado: {
        nombre: 'EN_ORIGEN:Customer',
        codigo: 'NULO:',
        cif: 'EN_ORIGEN:NIF',
        idCentroTrabajo: 'EN_TABLA:Codigo postal',
        idGrupo: 'EN_TABLA:Group',
      },
    },
    {
      tipo: 'cost centres, named after the company’s noun',
      construir: definicionImportacionCentroCoste,
      columnas: [
        'Proyectos',
        'Código',
        'Tipo',
        'Sede',
        'Departamento',
        'Job type',
        'Cliente',
        'Fecha cierre',
      ],
      esperado: {
        nombre: 'EN_ORIGEN:Proyectos',
        codigo: 'EN_ORIGEN:Código',
        descripcion: 'NULO:',
        tipoCentroCoste: 'EN_ORIGEN:Tipo',
        idCentroTrabajo: 'EN_TABLA:Sede',
        idDepartamento: 'EN_TABLA:Departamento',
        idTipoTrabajo: 'EN_TABLA:Job type',
        fechaCierre: 'EN_ORIGEN:Fecha cierre',
        bloqueado: 'FIJO:false',
        idCliente: 'EN_TABLA:Cliente',
        idGrupoActividad: 'NULO:',
      },
    },
    {
      tipo: 'cost centres from a file without their kind: the first kind offered',
      construir: definicionImportacionCentroCoste,
      columnas: ['Nombre'],
      esperado: { nombre: 'EN_ORIGEN:Nombre', codigo: 'NULO:', tipoCentroCoste: 'FIJO:FACTURABLE' },
    },
    {
      tipo: 'team assignments',
      construir: definicionImportacionAsignacionCentroCoste,
      columnas: ['correo', 'Proyecto', 'Role'],
      esperado: { idPersonal: 'EN_TABLA:correo', idCentroCoste: 'EN_TABLA:Proyecto', rol: 'EN_ORIGEN:Role' },
    },
    {
      tipo: 'team assignments without a cost-centre or role column wait for the user’s choice',
      construir: definicionImportacionAsignacionCentroCoste,
      columnas: ['Email'],
      esperado: { idPersonal: 'EN_TABLA:Email', idCentroCoste: 'EN_TABLA:', rol: 'EN_ORIGEN:' },
    },
    {
      tipo: 'activities',
      construir: definicionImportacionActividad,
      columnas: ['Tareas', 'Codigo', 'Notas', 'Type', 'Hourly rate'],
      esperado: {
        nombre: 'EN_ORIGEN:Tareas',
        codigo: 'EN_ORIGEN:Codigo',
        descripcion: 'EN_ORIGEN:Notas',
        tipo: 'EN_ORIGEN:Type',
        tarifa: 'EN_ORIGEN:Hourly rate',
      },
    },
    {
      tipo: 'tags, named after the company’s noun',
      construir: definicionImportacionEtiqueta,
      columnas: ['Modalidad', 'Inactive'],
      esperado: { nombre: 'EN_ORIGEN:Modalidad', descripcion: 'NULO:', deshabilitada: 'EN_ORIGEN:Inactive' },
    },
  ])('$tipo', ({ construir, columnas, esperado }) => {
    expect(elegidas(construir(undefined, columnas))).toMatchObject(esperado);
  });
});

describe('the definitions as a whole', () => {
  test('named with the company’s nouns, source tables recognised by them', () => {
    const centros = definicionImportacionCentroCoste();
    const etiquetas = definicionImportacionEtiqueta();
    expect([centros.nombre, centros.nombrePlural, centros.nombresTablaOrigen?.slice(0, 2)]).toEqual([
      'Proyecto',
      'Proyectos',
      ['Proyecto', 'Proyectos'],
    ]);
    expect([etiquetas.nombre, etiquetas.nombresTablaOrigen?.[0]]).toEqual(['Modalidad', 'Modalidad']);
    expect(definicionImportacionCentroCoste().campos.map((c) => c.nombre)).toContain('Tipo Proyecto');
  });

  test('cost-centre codes start automatic when the company numbers them, else on the column or no value', () => {
    try {
      numeracion('SI');
      expect(elegidas(definicionImportacionCentroCoste(undefined, ['Código'])).codigo).toBe('AUTOMATICO:');
      numeracion('NO');
      expect(elegidas(definicionImportacionCentroCoste(undefined, ['Código'])).codigo).toBe(
        'EN_ORIGEN:Código',
      );
      expect(definicionImportacionCentroCoste().campos[1].asignaciones.map((a) => a.tipo)).toEqual([
        'NULO',
        'EN_ORIGEN',
      ]);
    } finally {
      numeracion('NO');
    }
  });

  test('roles are allowed by their shown names and aliases: partner is SOCIO', () => {
    const rol = definicionImportacionAsignacionCentroCoste().campos.find((c) => c.nombreInterno === 'rol');
    const fija = rol?.asignaciones.find((a) => a.tipo === 'FIJO');
    const socio = fija?.valoresAsignacion.find((v) => v.valor === 'SOCIO');
    expect(socio?.alias).toContain('Partner');
  });

  test.each([
    ['client groups', () => definicionImportacionGrupo(undefined, ['Nombre']), undefined],
    ['clients', () => definicionImportacionCliente(undefined, ['Nombre']), undefined],
    ['activities', () => definicionImportacionActividad(undefined, ['Nombre']), undefined],
    ['tags', () => definicionImportacionEtiqueta(undefined, ['Nombre']), undefined],
    // A cost centre's department, work type and work centre fall back to the first record offered; a
    // team assignment's cost centre never does.
    ['cost centres', () => definicionImportacionCentroCoste(undefined, ['Nombre']), undefined],
    ['team assignments', () => definicionImportacionAsignacionCentroCoste(undefined, ['Email']), 'Proyecto'],
  ])('%s: what a file with only the names can go on with', (_tipo, construir, bloqueante) => {
    const error = errorAsignaciones(construir().campos);
    if (bloqueante) expect(error).toContain(bloqueante);
    else expect(error).toBeUndefined();
  });
});
