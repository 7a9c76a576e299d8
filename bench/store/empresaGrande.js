// A large company for the store benchmark, written as a fixtures folder of the simulator: the demo
// company grown to 5,000 people, 200 departments and 10,000 cost centres. Only the grown files are
// written; the simulator takes the other demo files as they are.

import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const DEMO = fileURLToPath(new URL('../../simulador/fixtures/', import.meta.url));
const leer = (/** @type {string} */ nombre) => JSON.parse(readFileSync(join(DEMO, `${nombre}.json`), 'utf8'));

export const PERSONAS = 5000;
export const DEPARTAMENTOS = 200;
export const CENTROS_COSTE = 10000;

/** A fixed sequence, so that every run loads the same company. */
function* aleatorio(semilla = 7) {
  let x = semilla;
  for (;;) {
    x = (x * 1103515245 + 12345) % 2147483648;
    yield x / 2147483648;
  }
}

/** @returns {string} the fixtures folder */
export function escribirEmpresaGrande() {
  const azar = aleatorio();
  const entre = (/** @type {number} */ n) => 1 + Math.floor(/** @type {number} */ (azar.next().value) * n);
  const carpeta = mkdtempSync(join(tmpdir(), 'quorvia-bench-store-'));

  const organizacion = leer('organizacion');
  const departamentos = [...organizacion.departamentos];
  for (let id = departamentos.length + 1; id <= DEPARTAMENTOS; id++) {
    departamentos.push({
      idDepartamento: id,
      nombre: `Departamento ${id}`,
      codigo: `D${id}`,
      responsable: 0,
      // Parents come before their children: a tree of a few levels.
      padre: id <= 10 ? 0 : entre(id - 1),
      habilitado: true,
      fechaDeshabilitado: '',
      idCentroTrabajo: entre(3),
    });
  }
  writeFileSync(join(carpeta, 'organizacion.json'), JSON.stringify({ ...organizacion, departamentos }));

  const personal = leer('personal');
  for (let id = personal.length + 1; id <= PERSONAS; id++) {
    personal.push({
      idPersonal: id,
      email: `persona${id}@demo.test`,
      nombre: `Nombre${id}`,
      apellido1: `Apellido${id % 97}`,
      apellido2: `Segundo${id % 53}`,
      dni: `${10000000 + id}X`,
      habilitado: id % 50 !== 0,
      idCentroTrabajo: entre(3),
      idDepartamento: entre(DEPARTAMENTOS),
      idEmpresa: 1,
      idPerfil: entre(5),
      rol: 'USER',
      fechaAlta: '2020-01-01',
      fechaBaja: '',
      tarifa: 30 + (id % 40),
      supervisor: 0,
      cuenta: { clave: 'demo', permisos: [], modulos: ['PARTE_TIEMPOS'], opciones: [] },
    });
  }
  writeFileSync(join(carpeta, 'personal.json'), JSON.stringify(personal));

  const tiempos = leer('tiempos');
  const centrosCoste = [...tiempos.centrosCoste];
  const plantilla = centrosCoste[0];
  for (let id = centrosCoste.length + 1; id <= CENTROS_COSTE; id++) {
    centrosCoste.push({
      ...plantilla,
      idCentroCoste: id,
      nombre: `Proyecto ${id}`,
      codigo: `P-${id}`,
      descripcion: `Centro de coste ${id}`,
      idDepartamento: entre(DEPARTAMENTOS),
      idCliente: entre(tiempos.clientes.length),
    });
  }
  writeFileSync(join(carpeta, 'tiempos.json'), JSON.stringify({ ...tiempos, centrosCoste }));
  return carpeta;
}
