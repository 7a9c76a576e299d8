// The people editor and the department editor over the store of a company of 5,000 people and 200
// departments, bundled from the sources for the organisation benchmark (organizacion.bench.js): the
// store is filled directly, as a session's load leaves it, for a super-administrator.
import { KeloCurrentDesktop } from '../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../web/kelo/desktop/KeloDesktopRaw';
import '../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../web/kelo/theme/KeloTheme';
import type { KeloWindow } from '../../web/kelo/window/KeloWindow';
import { QuorviaPanelDepartamento } from '../../web/organizacion/paneles/QuorviaPanelDepartamento';
import { QuorviaPanelPersonal } from '../../web/organizacion/paneles/QuorviaPanelPersonal';
import { cargarTextosEs } from '../../web/pruebas/textos';
import { coreSlice } from '../../web/server/store/slices/coreSlice';
import { organizacionSlice } from '../../web/server/store/slices/organizacionSlice';
import { sesionSlice } from '../../web/server/store/slices/sesionSlice';
import { store } from '../../web/server/store/store';

const PERSONAS = 5000;
const DEPARTAMENTOS = 200;

let escritorio: KeloDesktopRaw;

/** A tree of a few levels: each department's parent comes before it. */
function departamentos() {
  return Array.from({ length: DEPARTAMENTOS }, (_, i) => {
    const id = i + 1;
    return {
      idDepartamento: id,
      nombre: `Departamento ${id}`,
      codigo: `D${id}`,
      responsable: 0,
      padre: id <= 10 ? 0 : id <= 60 ? 1 + (id % 10) : id <= 130 ? 11 + (id % 50) : 61 + (id % 70),
      habilitado: true,
      fechaDeshabilitado: '',
      idCentroTrabajo: 1 + (id % 3),
    };
  });
}

function personas() {
  return Array.from({ length: PERSONAS }, (_, i) => {
    const id = i + 1;
    return {
      idPersonal: id,
      email: `persona${id}@demo.test`,
      nombre: `Nombre${id}`,
      apellido1: `Apellido${id % 97}`,
      apellido2: `Segundo${id % 53}`,
      dni: `${10000000 + id}X`,
      habilitado: id % 50 !== 0,
      idCentroTrabajo: 1 + (id % 3),
      idDepartamento: 1 + (id % DEPARTAMENTOS),
      idEmpresa: 1,
      idPerfil: 1 + (id % 5),
      rol: id === 1 ? 'SADMIN' : id % 40 === 0 ? 'MANAGER' : 'USER',
      fechaAlta: '2020-01-01',
      fechaBaja: '',
      tarifa: 30,
      supervisor: 0,
    };
  });
}

export function iniciar(): void {
  KeloTheme.initDefaultThemes();
  cargarTextosEs();
  const gente = personas();
  store.dispatch(sesionSlice.actions.setUsuario(gente[0] as never));
  store.dispatch(coreSlice.actions.setPersonal(gente as never));
  store.dispatch(coreSlice.actions.setPersonalAdministrar(gente.map((p) => p.idPersonal)));
  store.dispatch(organizacionSlice.actions.setDepartamentos(departamentos() as never));
  store.dispatch(
    organizacionSlice.actions.setCentrosTrabajo(
      [1, 2, 3].map((id) => ({ idCentroTrabajo: id, nombre: `Centro ${id}`, habilitado: true })) as never,
    ),
  );
  store.dispatch(
    organizacionSlice.actions.setPerfiles(
      [1, 2, 3, 4, 5].map((id) => ({ idPerfil: id, nombre: `Perfil ${id}`, habilitado: true })) as never,
    ),
  );
  escritorio = KeloDesktopRaw.get();
  escritorio.style.cssText = 'display: block; width: 1280px; height: 800px';
  document.body.append(escritorio);
}

const pintado = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));

/** Opens the editor's window and waits until its list is drawn; answers the milliseconds. */
async function abrir(getWindow: () => KeloWindow): Promise<{ ms: number; panel: QuorviaPanelPersonal }> {
  for (const v of [...escritorio.openedWindows]) v.close();
  await pintado();
  const inicio = performance.now();
  const ventana = getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  const panel = ventana.getPanel() as unknown as QuorviaPanelPersonal;
  while (!panel.lista || panel.lista.getData().length === 0) await new Promise((r) => setTimeout(r, 0));
  await panel.updateComplete;
  await panel.lista.updateComplete;
  return { ms: performance.now() - inicio, panel };
}

/** Opening the people editor, then three characters typed in its search, each narrowing the list. */
export async function personal(veces: number) {
  const abrirMs: number[] = [];
  const filtrarMs: number[] = [];
  let listadas = 0;
  for (let i = 0; i < veces; i++) {
    const { ms, panel } = await abrir(() => QuorviaPanelPersonal.getWindow());
    abrirMs.push(ms);
    const caja = panel.renderRoot.querySelector('#buscar') as HTMLElement & { setValue(v: string): void };
    const inicio = performance.now();
    for (const texto of ['1', '12', '123']) {
      caja.setValue(texto);
      caja.dispatchEvent(new Event('kelo-change'));
      await panel.updateComplete;
      await panel.lista!.updateComplete;
    }
    filtrarMs.push(performance.now() - inicio);
    listadas = panel.lista!.getData().length;
  }
  return { abrirMs, filtrarMs, listadas };
}

/** Opening the department editor: the whole tree in order, every level shown and indented. */
export async function departamentosArbol(veces: number) {
  const abrirMs: number[] = [];
  let filas = 0;
  for (let i = 0; i < veces; i++) {
    const { ms, panel } = await abrir(() => QuorviaPanelDepartamento.getWindow());
    abrirMs.push(ms);
    filas = panel.lista!.getData().length;
  }
  return { abrirMs, filas };
}
