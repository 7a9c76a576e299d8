import { KeloClock } from '../kelo/util/KeloClock';
import { KeloDate } from '../kelo/util/KeloDate';
import { coreSlice } from '../server/store/slices/coreSlice';
import { fichajeSlice } from '../server/store/slices/fichajeSlice';
import { sesionSlice } from '../server/store/slices/sesionSlice';
import { store } from '../server/store/store';
import { FetchGrabado, respuesta, type PeticionGrabada } from './FetchGrabado';

const RAIZ = 'https://app.quorvia.example/QuorviaWeb/restkelo/fich';

export type DatosJornada = Record<string, unknown> & { fichas?: Record<string, unknown>[] };

/**
 * The clock-in service of one user on a recording fetch, for the logic's tests: it keeps the workdays by
 * date, stamps marks sent without a time with the test clock, and answers the state changes. A failure set
 * for a request ("POST /validar") answers it instead; `respuestaJornadas` replaces the workdays' answer.
 */
export class ServidorFichajeGrabado {
  readonly fetch = new FetchGrabado((p) => this.responder(p));
  readonly jornadas = new Map<string, DatosJornada>();
  readonly fallos = new Map<string, Response>();
  /** The schedule of a date without a workday. */
  horarioPrevisto: Record<string, unknown>[] = [];
  respuestaJornadas: unknown;
  /** Whether a position sent for a mark lies at location 1, as the server recognises it by GPS. */
  reconocerPosicion: (posicion: { precision: number }) => boolean = () => false;
  private siguienteId = 100;

  constructor(readonly idPersonal = 2) {}

  /** The requests since the last call, as "METHOD path" under the service. */
  pedidas(): string[] {
    const rutas = this.fetch.peticiones.map(
      (p) => `${p.method} ${decodeURIComponent(p.url.replace(RAIZ, ''))}`,
    );
    this.fetch.peticiones.length = 0;
    return rutas;
  }

  /** Stores a workday; its marks as [minute, entry, id?] or as records. */
  jornada(
    fecha: string,
    datos: Omit<Partial<DatosJornada>, 'fichas'> & {
      fichas?: ([number, boolean, number?] | Record<string, unknown>)[];
    },
  ) {
    const idJornada = (datos.idJornada as number) ?? this.siguienteId++;
    const fichas = (datos.fichas ?? []).map((f) =>
      Array.isArray(f) ? { idFicha: f[2] ?? this.siguienteId++, idJornada, hora: f[0], esEntrada: f[1] } : f,
    );
    this.jornadas.set(fecha, { idPersonal: this.idPersonal, estado: 0, ...datos, idJornada, fecha, fichas });
  }

  private minuto(fecha: string): number {
    const ahora = KeloClock.now();
    return ahora.getHours() * 60 + ahora.getMinutes() + 1440 * KeloDate.diffDays(fecha, ahora);
  }

  private porId(idJornada: number): DatosJornada | undefined {
    return [...this.jornadas.values()].find((j) => j.idJornada === idJornada);
  }

  private responder(p: PeticionGrabada): Response {
    const ruta = decodeURIComponent(p.url.replace(RAIZ, ''));
    const fallo = [...this.fallos].find(([prefijo]) => `${p.method} ${ruta}`.startsWith(prefijo));
    if (fallo) return fallo[1].clone();
    const partes = ruta.split(/[/?]/).filter(Boolean);
    const cuerpo = p.body ? JSON.parse(p.body) : undefined;
    switch (`${p.method} ${partes[0]}`) {
      case 'GET jornada_detallada': {
        if (this.respuestaJornadas !== undefined) return respuesta(200, this.respuestaJornadas);
        const dias = [];
        for (
          let d = KeloDate.fromString(partes[2]) as Date;
          KeloDate.toString(d) <= partes[3];
          d = KeloDate.addDays(d, 1)
        ) {
          const fecha = KeloDate.toString(d);
          dias.push(
            this.jornadas.get(fecha) ?? {
              idJornada: 0,
              fecha,
              idPersonal: this.idPersonal,
              horarioPrevisto: this.horarioPrevisto,
            },
          );
        }
        return respuesta(200, dias);
      }
      case 'POST jornada_detallada': {
        const fecha = cuerpo.fecha as string;
        const idJornada = this.siguienteId++;
        const fichas = (cuerpo.fichas as DatosJornada[]).map((f) => ({
          ...f,
          idFicha: this.siguienteId++,
          idJornada,
          hora: f.hora === -1 ? this.minuto(fecha) : f.hora,
        }));
        this.jornadas.set(fecha, { ...cuerpo, idJornada, fichas });
        return respuesta(200, this.jornadas.get(fecha));
      }
      case 'POST ficha': {
        const jornada = this.jornadas.get(partes[1]);
        if (!jornada) return respuesta(400, { codigo: 206, mensaje: 'No existe la jornada' });
        const ficha = {
          ...cuerpo,
          idFicha: this.siguienteId++,
          hora: cuerpo.hora === -1 ? this.minuto(partes[1]) : cuerpo.hora,
        };
        jornada.fichas = [...(jornada.fichas ?? []), ficha];
        return respuesta(200, ficha);
      }
      case 'PUT ficha': {
        if (partes[1] !== 'geolocalizacion')
          return respuesta(404, { codigo: 200, mensaje: `Sin ruta ${p.method} ${ruta}` });
        const reconocida = this.reconocerPosicion(cuerpo);
        return respuesta(200, {
          ...cuerpo,
          idUbicacion: reconocida ? 1 : 0,
          metodoDeteccion: reconocida ? 'GPS' : 'IP_ESTATICA',
        });
      }
      case 'DELETE ficha': {
        const id = Number(partes[1]);
        for (const jornada of this.jornadas.values())
          jornada.fichas = jornada.fichas?.filter((f) => f.idFicha !== id);
        return respuesta(200, 'true');
      }
      case 'POST validar':
      case 'POST invalidar': {
        const jornada = this.porId(Number(partes[2]));
        if (!jornada) return respuesta(400, { codigo: 206, mensaje: 'No existe la jornada' });
        jornada.estado = partes[0] === 'validar' ? 1 : 0;
        return respuesta(200, String(jornada.estado));
      }
      case 'GET ficha': {
        const ahora = new Date(KeloClock.millis());
        return respuesta(200, {
          idFicha: 0,
          instante: ahora.toISOString().slice(0, 19),
          zonaHoraria: -ahora.getTimezoneOffset() / 60,
          hora: -1,
        });
      }
      default:
        return respuesta(404, { codigo: 200, mensaje: `Sin ruta ${p.method} ${ruta}` });
    }
  }
}

/** The signed-in user of the clock-in tests: ana (2), with the clock-in module, her settings and her group. */
export function prepararUsuarioFichaje({
  grupo = {} as Record<string, unknown>,
  personal = {} as Record<string, unknown>,
  validaciones = [] as Record<string, unknown>[],
} = {}): void {
  const f = fichajeSlice.actions;
  store.dispatch(sesionSlice.actions.setUsuario({ idPersonal: 2, email: 'ana@demo.test', rol: 'USER' }));
  store.dispatch(coreSlice.actions.setModulos([{ tipoModulo: 'FICHAJE', caracteristicas: [] }]));
  store.dispatch(f.setConfiguracionPersonalFichaje({ idPersonal: 2, idGrupo: 1, ...personal }));
  store.dispatch(
    f.setConfiguracionGrupoFichaje({ idGrupo: 1, nombre: 'Oficinas', esRegistro: false, ...grupo }),
  );
  store.dispatch(f.setMisValidaciones(validaciones));
}
