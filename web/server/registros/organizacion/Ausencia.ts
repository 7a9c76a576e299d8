import { translate } from '../../../kelo/i18n/KeloI18n';
import type { KeloDateInput } from '../../../kelo/util/KeloDateText';
import { KeloFormat } from '../../../kelo/util/KeloFormat';
import { Entidad } from '../Entidad';
import { storeRegistry } from '../registros';
import type { Datos } from './Datos';
import { diaDe, diaEnRango } from './dias';
import { EstadoAusencia } from './EstadoAusencia';

interface TipoAusenciaNombrado {
  idTipoAusencia: number;
  nombre?: string | null;
}

/** The name of an absence type held in the store's organisation slice, or an empty text. */
function nombreTipoAusenciaEnStore(idTipoAusencia: number): string {
  const estado = storeRegistry.get()?.getState() as
    { organizacion?: { tiposAusencia?: readonly TipoAusenciaNombrado[] } } | undefined;
  const tipo = estado?.organizacion?.tiposAusencia?.find((t) => t.idTipoAusencia === idTipoAusencia);
  return tipo?.nombre ?? '';
}

/** An absence or an absence request. */
export class Ausencia extends Entidad {
  /** The calendar logic puts its lookup here when it loads; until then the store's types are read. */
  static nombreTipoAusencia: (idTipoAusencia: number) => string = nombreTipoAusenciaEnStore;

  idAusencia = 0;
  idPersonal = 0;
  fechaInicio?: string | null;
  /** Equal to `fechaInicio` for one day or a fraction of a day. */
  fechaFin?: string | null;
  /** Open-ended: no known last day. */
  fechaFinIndefinida = false;
  /** -1 or less: whole days; otherwise the minutes of absence on the day. */
  minutos = -1;
  /** Days counted by the server. */
  dias = 0;
  /** The vacation year the days are charged to. */
  periodoVacacion = 0;
  idTipoAusencia = 0;
  estado: EstadoAusencia = EstadoAusencia.SOLICITADO;
  comentario = '';
  /** Who decided, or must decide, the request. */
  idResponsable = 0;
  /** When the state last changed. */
  fechaEstado?: string | null;
  motivoRechazo = '';

  constructor(datos?: Datos<Ausencia> | null) {
    super();
    if (datos) this.update(datos);
  }

  override getId(): number {
    return this.idAusencia;
  }

  override setId(id: number): void {
    this.idAusencia = id;
  }

  override toString(): string {
    return String(this.idAusencia);
  }

  get todoElDia(): boolean {
    return this.minutos <= -1;
  }

  /** The dates as lists show them: start, then the end, "open-ended" or the hours, then the days. */
  rangoFechas(): string {
    if (!this.fechaInicio) return '';
    let texto = KeloFormat.formatDate(this.fechaInicio);
    if (this.fechaFinIndefinida) texto += ` - ${translate('INDEFINIDA')}`;
    else if (this.fechaFin && diaDe(this.fechaFin) !== diaDe(this.fechaInicio))
      texto += ` - ${KeloFormat.formatDate(this.fechaFin)}`;
    else if (this.minutos >= 0) texto += ` - ${(this.minutos / 60).toFixed(2)}H`;
    if (this.dias >= 1) texto += ` - ${this.dias.toFixed(0)}D`;
    return texto;
  }

  getNombreTipoAusencia(): string {
    return Ausencia.nombreTipoAusencia(this.idTipoAusencia);
  }

  /** The day lies from the start to the end, or is the start day when there is no end. */
  fechaCoincide(fecha: KeloDateInput): boolean {
    return diaEnRango(fecha, this.fechaInicio, this.fechaFin);
  }

  /**
   * The absence overlaps the days from `desde` to `hasta` (to `desde` alone without `hasta`); an open-ended
   * absence has no end.
   */
  static fechaCoincide(
    ausencia: Pick<Ausencia, 'fechaInicio' | 'fechaFin' | 'fechaFinIndefinida'>,
    desde: KeloDateInput,
    hasta?: KeloDateInput,
  ): boolean {
    const inicio = diaDe(ausencia.fechaInicio);
    const primero = diaDe(desde);
    const ultimo = diaDe(hasta) ?? primero;
    if (!inicio || !primero || !ultimo) return false;
    const fin = ausencia.fechaFinIndefinida ? undefined : (diaDe(ausencia.fechaFin) ?? inicio);
    return inicio <= ultimo && (fin === undefined || fin >= primero);
  }

  /** The working minutes that remain on a day of this absence. */
  getDescontarMinutosAusencia(minutosDia: number): number {
    return this.minutos >= 0 ? Math.max(0, minutosDia - this.minutos) : 0;
  }
}
