// The cost-centre picker over 10,000 cost centres assigned to the session user, in a company of 200
// departments with five work types each, bundled from the sources for the cost-centre benchmark
// (centros_coste.bench.js): the store is filled directly, as a session's load leaves it.
import { KeloDesktopRaw } from '../../web/kelo/desktop/KeloDesktopRaw';
import '../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../web/kelo/theme/KeloTheme';
import type { KeloInputSearch } from '../../web/kelo/input/KeloInputSearch';
import { cargarTextosEs } from '../../web/pruebas/textos';
import { coreSlice } from '../../web/server/store/slices/coreSlice';
import { organizacionSlice } from '../../web/server/store/slices/organizacionSlice';
import { sesionSlice } from '../../web/server/store/slices/sesionSlice';
import { tiemposSlice } from '../../web/server/store/slices/tiemposSlice';
import { store } from '../../web/server/store/store';
import { QuorviaPanelSeleccionCentroCoste } from '../../web/tiempos/paneles/QuorviaPanelSeleccionCentroCoste';

const CENTROS = 10000;
const DEPARTAMENTOS = 200;
const TIPOS_POR_DEPARTAMENTO = 5;
const CLIENTES = 300;

let escritorio: KeloDesktopRaw;

export function iniciar(): void {
  KeloTheme.initDefaultThemes();
  cargarTextosEs();
  const usuario = { idPersonal: 1, nombre: 'Admin', rol: 'SADMIN', idEmpresa: 1, habilitado: true };
  store.dispatch(sesionSlice.actions.setUsuario(usuario as never));
  store.dispatch(coreSlice.actions.setPersonal([usuario] as never));
  const departamentos = Array.from({ length: DEPARTAMENTOS }, (_, i) => ({
    idDepartamento: i + 1,
    nombre: `Departamento ${i + 1}`,
    codigo: `D${i + 1}`,
    padre: i < 10 ? 0 : 1 + (i % 10),
    habilitado: true,
  }));
  store.dispatch(organizacionSlice.actions.setDepartamentos(departamentos as never));
  const tipos = departamentos.flatMap((d) =>
    Array.from({ length: TIPOS_POR_DEPARTAMENTO }, (_, j) => ({
      idTipoTrabajo: (d.idDepartamento - 1) * TIPOS_POR_DEPARTAMENTO + j + 1,
      nombre: `Tipo ${j + 1}`,
      idDepartamento: d.idDepartamento,
      habilitado: true,
    })),
  );
  store.dispatch(organizacionSlice.actions.setTipoTrabajos(tipos as never));
  const clientes = Array.from({ length: CLIENTES }, (_, i) => ({
    idCliente: i + 1,
    nombre: `Cliente ${i + 1}`,
    codigo: `CL${i + 1}`,
    idGrupo: 0,
  }));
  store.dispatch(tiemposSlice.actions.setClientes(clientes as never));
  const centros = Array.from({ length: CENTROS }, (_, i) => {
    const tipo = tipos[i % tipos.length]!;
    return {
      idCentroCoste: i + 1,
      nombre: `Proyecto ${i + 1} de obra`,
      codigo: `P-${String(i + 1).padStart(5, '0')}`,
      descripcion: '',
      tipoCentroCoste: 'FACTURABLE',
      idDepartamento: tipo.idDepartamento,
      idTipoTrabajo: tipo.idTipoTrabajo,
      idCentroTrabajo: 1,
      idCliente: 1 + (i % CLIENTES),
      cerrado: i % 20 === 0,
      bloqueado: false,
    };
  });
  store.dispatch(tiemposSlice.actions.setCentrosCoste(centros as never));
  store.dispatch(tiemposSlice.actions.setCentrosCosteAsignados(centros.map((c) => c.idCentroCoste)));
  escritorio = KeloDesktopRaw.get();
  escritorio.style.cssText = 'display: block; width: 1280px; height: 800px';
  document.body.append(escritorio);
}

const pintado = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));

// A task of its own without the engines' clamping of nested timers (4 ms after five levels), which a
// wait for the tree would otherwise add to what is measured.
const canal = new MessageChannel();
const otraTarea = () =>
  new Promise<void>((r) => {
    canal.port1.onmessage = () => r();
    canal.port2.postMessage(0);
  });

/** Opening the picker until its tree is drawn, then three characters typed in its search, each narrowing it. */
export async function selector(veces: number) {
  const abrirMs: number[] = [];
  const filtrarMs: number[] = [];
  let filas = 0;
  let quedan = 0;
  for (let i = 0; i < veces; i++) {
    for (const v of [...escritorio.openedWindows]) v.close();
    await pintado();
    const inicio = performance.now();
    void QuorviaPanelSeleccionCentroCoste.show(1, 0);
    const dibujado = () => {
      const p = document.querySelector('quorvia-panel_seleccion_centro_coste');
      return p?.lista?.getData().length ? p : undefined;
    };
    let panel: QuorviaPanelSeleccionCentroCoste | undefined;
    while (!(panel = dibujado())) await otraTarea();
    await panel.updateComplete;
    await panel.lista!.updateComplete;
    abrirMs.push(performance.now() - inicio);
    filas = panel.lista!.getData().length;
    // the user sees the tree before typing
    await pintado();
    const caja = panel.renderRoot.querySelector('#buscar') as KeloInputSearch & { setValue(v: string): void };
    const desde = performance.now();
    for (const texto of ['1', '12', '123']) {
      caja.setValue(texto);
      caja.dispatchEvent(new Event('kelo-change'));
      await panel.updateComplete;
      await panel.lista!.updateComplete;
    }
    filtrarMs.push(performance.now() - desde);
    quedan = panel.lista!.getData().length;
  }
  return { abrirMs, filtrarMs, filas, quedan };
}
