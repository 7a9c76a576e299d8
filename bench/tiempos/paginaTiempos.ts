// The time-sheet grid of a month with 40 lines and 900 entries, bundled from the sources for the
// time-sheet benchmark (tiempos.bench.js). The store is filled as a session's load leaves it and the
// platform's HTTP answers from memory at once, so that what is measured is the client's work alone.
import { DesktopHttp, type FetchNativo } from '../../web/boot/http/DesktopHttp';
import { InfoServidorApp } from '../../web/boot/InfoServidor';
import { getPlatform, initPlatform } from '../../web/boot/plataforma';
import { crearPuenteFalso } from '../../web/boot/puenteFalso';
import '../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../web/kelo/util/KeloClock';
import { KeloDate } from '../../web/kelo/util/KeloDate';
import { Formato } from '../../web/server/preferencias/Formato';
import { cargarTextosEs } from '../../web/pruebas/textos';
import { sesionSlice } from '../../web/server/store/slices/sesionSlice';
import { tiemposSlice } from '../../web/server/store/slices/tiemposSlice';
import { store } from '../../web/server/store/store';
import '../../web/tiempos/paneles/QuorviaPartesTiempo';
import type { QuorviaPartesTiempo } from '../../web/tiempos/paneles/QuorviaPartesTiempo';

const LINEAS = 40;
const PARTES_MES = 900;
const ANA = 2;

/** The entries of a month: 900 spread over 40 lines (cost centre, activity) and the month's days. */
function partesDelMes(anio: number, mes: number, desdeId: number) {
  const dias = new Date(anio, mes, 0).getDate();
  return Array.from({ length: PARTES_MES }, (_, i) => {
    const linea = i % LINEAS;
    const dia = 1 + (Math.floor(i / LINEAS) % dias);
    return {
      idParteTiempo: desdeId + i,
      fecha: `${anio}-${String(mes).padStart(2, '0')}-${String(dia).padStart(2, '0')}`,
      idPersonal: ANA,
      idCentroCoste: 1 + linea,
      idActividad: 1 + Math.floor(i / (LINEAS * dias)),
      idEtiqueta: 0,
      duracion: 15,
      duracionExtra: 0,
      descripcion: '',
    };
  });
}

const PARTES = [...partesDelMes(2026, 3, 1), ...partesDelMes(2026, 4, 10001)];
let siguienteId = 20001;

/** The service's answers from memory: the period's entries, and a new entry stored as sent. */
class ServidorEnMemoria implements FetchNativo {
  fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const ruta = new URL(String(url)).pathname;
    const json = (cuerpo: unknown) =>
      Promise.resolve(
        new Response(JSON.stringify(cuerpo), {
          status: 200,
          headers: { 'Content-Type': 'application/json' },
        }),
      );
    const periodo = ruta.match(/\/partes\/\d+\/(\d{4}-\d\d-\d\d)\/(\d{4}-\d\d-\d\d)$/);
    if (periodo) return json(PARTES.filter((p) => p.fecha >= periodo[1]! && p.fecha <= periodo[2]!));
    if (ruta.endsWith('/partes') && init.method === 'POST') {
      const guardado = { ...JSON.parse(String(init.body)), idParteTiempo: siguienteId++ };
      PARTES.push(guardado);
      return json(guardado);
    }
    return json([]);
  }
}

let rejilla: QuorviaPartesTiempo;

/** Settles once the grid has loaded its first month. */
export let listo: Promise<void> = Promise.resolve();

export function iniciar(): void {
  listo = preparar();
}

/** A blank page of Chromium has no origin and so no storage; the platform keeps its settings there. */
function conAlmacen(): void {
  try {
    void globalThis.localStorage.length;
  } catch {
    const datos = new Map<string, string>();
    const almacen = {
      get length() {
        return datos.size;
      },
      key: (i: number) => [...datos.keys()][i] ?? null,
      getItem: (k: string) => datos.get(k) ?? null,
      setItem: (k: string, v: string) => void datos.set(k, String(v)),
      removeItem: (k: string) => void datos.delete(k),
      clear: () => datos.clear(),
    };
    Object.defineProperty(globalThis, 'localStorage', { value: almacen, configurable: true });
  }
}

async function preparar(): Promise<void> {
  conAlmacen();
  KeloTheme.initDefaultThemes();
  cargarTextosEs();
  KeloClock.set(new Date('2026-03-16T09:00:00'));
  await initPlatform(
    { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true },
    crearPuenteFalso({}).puente,
  );
  getPlatform().http = new DesktopHttp(new ServidorEnMemoria());
  InfoServidorApp.guardarInfoServidor({
    entorno: 'PRODUCCION',
    urlBase: 'http://localhost:8020',
    debug: false,
  });
  store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: ANA, nombre: 'Ana', rol: 'USER' } as never));
  const centros = Array.from({ length: LINEAS }, (_, i) => ({
    idCentroCoste: i + 1,
    nombre: `Proyecto ${i + 1}`,
    codigo: `P${i + 1}`,
    cerrado: false,
    bloqueado: false,
  }));
  store.dispatch(tiemposSlice.actions.addCentrosCoste(centros as never));
  store.dispatch(tiemposSlice.actions.setCentrosCosteAsignados(centros.map((c) => c.idCentroCoste)));
  rejilla = document.createElement('quorvia-partes_tiempo');
  rejilla.style.cssText = 'display: flex; width: 1280px; height: 800px';
  document.body.append(rejilla);
  await rejilla.setup(ANA, new Date(2026, 2, 1), new Date(2026, 2, 31));
}

const pintado = () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));

/** The month after and back again, each from the request until the grid is laid out; in ms. */
export async function navegar(veces: number) {
  const siguiente: number[] = [];
  const anterior: number[] = [];
  const lineas: number[] = [];
  for (let i = 0; i < veces; i++) {
    for (const [lista, desde, hasta] of [
      [siguiente, new Date(2026, 3, 1), new Date(2026, 3, 30)],
      [anterior, new Date(2026, 2, 1), new Date(2026, 2, 31)],
    ] as const) {
      await pintado();
      const inicio = performance.now();
      await rejilla.setup(ANA, desde, hasta);
      await rejilla.updateComplete;
      const filas = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
      await Promise.all(filas.map((f) => f.updateComplete));
      // the layout of the new month is part of the move
      void rejilla.renderRoot.querySelector<HTMLElement>('.tabla')?.offsetHeight;
      lista.push(performance.now() - inicio);
      lineas.push(filas.length);
    }
  }
  return { siguiente, anterior, lineas: Math.min(...lineas), partes: PARTES_MES };
}

/** A value typed in an empty cell and the cell left: from leaving it until the totals are laid out; in ms. */
export async function confirmarCelda(veces: number) {
  const ms: number[] = [];
  const filas = [...rejilla.renderRoot.querySelectorAll('quorvia-fila_partes_tiempo')];
  for (let i = 0; i < veces; i++) {
    const fila = filas[i % filas.length]!;
    const dia = fila.linea.celdas.findIndex((p) => p.idParteTiempo === 0 && p.duracion === 0);
    const celda = fila.celdas[dia]!;
    const caja = celda.input!.getInput()!;
    const total = rejilla.getLineas().reduce((s, l) => s + l.celdas.reduce((t, p) => t + p.duracion, 0), 0);
    caja.focus();
    caja.value = Formato.partes(60, celda.input!.formatoAplicado);
    await pintado();
    const inicio = performance.now();
    caja.blur();
    await celda.guardado;
    await rejilla.updateComplete;
    await fila.updateComplete;
    void rejilla.renderRoot.querySelector<HTMLElement>('.tabla')?.offsetHeight;
    ms.push(performance.now() - inicio);
    const ahora = rejilla.getLineas().reduce((s, l) => s + l.celdas.reduce((t, p) => t + p.duracion, 0), 0);
    if (ahora !== total + 60) throw new Error(`the totals did not take the cell: ${total} → ${ahora}`);
    if (KeloDate.today().getFullYear() !== 2026) throw new Error('the clock moved');
  }
  return { ms };
}
