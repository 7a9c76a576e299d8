import { Entidad } from '../../server/registros/Entidad';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { PasoValidacion } from './PasoValidacion';

/** After which period the users are reminded of pending or wrong workdays. */
export const PeriodoRevision = { DIA: 'DIA', SEMANA: 'SEMANA', MES: 'MES' } as const;
export type PeriodoRevision = (typeof PeriodoRevision)[keyof typeof PeriodoRevision];

/** Who sees the group's members in the team activity list. */
export const VisibilidadEstadoFichaje = {
  SIEMPRE: 'SIEMPRE',
  SOLO_AL_GRUPO: 'SOLO_AL_GRUPO',
  SOLO_A_ADMINISTRADORES: 'SOLO_A_ADMINISTRADORES',
  NUNCA: 'NUNCA',
} as const;
export type VisibilidadEstadoFichaje =
  (typeof VisibilidadEstadoFichaje)[keyof typeof VisibilidadEstadoFichaje];

/** The scope of the presence state shown. */
export const MostrarEstadoFichaje = {
  NADA: 'NADA',
  GRUPO: 'GRUPO',
  DEPARTAMENTO_Y_CENTRO_TRABAJO: 'DEPARTAMENTO_Y_CENTRO_TRABAJO',
  DEPARTAMENTO: 'DEPARTAMENTO',
  CENTRO_TRABAJO: 'CENTRO_TRABAJO',
  TOTAL: 'TOTAL',
} as const;
export type MostrarEstadoFichaje = (typeof MostrarEstadoFichaje)[keyof typeof MostrarEstadoFichaje];

/**
 * A clock-in group: how its members keep their workdays (clocked marks, or a typed register), its
 * tolerances in minutes and its validation steps.
 */
export class ConfiguracionGrupoFichaje extends Entidad {
  idGrupo = 0;
  nombre = '';
  /** false: "FICHAJE_PRESENCIAL"; true: "REGISTRO_MANUAL". */
  esRegistro = false;
  toleranciaEntrada = 30;
  toleranciaSalida = 30;
  toleranciaDuracion = 15;
  periodoRevision: PeriodoRevision = PeriodoRevision.MES;
  /** Days after the period's end when the reminder is sent; 0 = none. */
  diasParaRevision = 3;
  visibilidadEstadoFichaje: VisibilidadEstadoFichaje = VisibilidadEstadoFichaje.SOLO_AL_GRUPO;
  mostrarEstado: MostrarEstadoFichaje = MostrarEstadoFichaje.TOTAL;
  registrarGeolocalizacion = true;
  registrarDireccionRed = true;
  /** A mark from an unknown location is an incident. */
  ubicacionDesconocida = true;
  /** The user may change the hour of clocked marks. */
  ajustarFichas = true;
  /** A typed register starts from the calendar's schedule. */
  sugerirHorario = true;
  comidaAutomatico = false;
  soloAppEscritorio = false;
  pasos?: PasoValidacion[];

  constructor(datos?: Datos<ConfiguracionGrupoFichaje> | object | null) {
    super();
    if (datos) this.update(datos);
  }

  override update(datos: object): this {
    super.update(datos);
    if (this.pasos) this.pasos = Entidad.hydrateList(this.pasos, PasoValidacion);
    return this;
  }

  override getId(): number {
    return this.idGrupo;
  }

  override setId(id: number): void {
    this.idGrupo = id;
  }

  override toString(): string {
    return this.nombre;
  }

  toDisplay(): string {
    return `${this.idGrupo}: ${this.nombre}`;
  }
}
