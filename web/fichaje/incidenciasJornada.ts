import { translate } from '../kelo/i18n/KeloI18n';
import type { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import { EstadoJornada } from './entidades/EstadoJornada';
import { MINUTOS_DIA, type Ficha } from './entidades/Ficha';
import type { FichaPrevista } from './entidades/FichaPrevista';
import type { JornadaDetallada } from './entidades/JornadaDetallada';

type MarcaRegistrada = Pick<Ficha, 'instante' | 'zonaHoraria'>;
type Marca = Pick<Ficha, 'hora' | 'esEntrada'>;
type Tolerancias = Pick<
  ConfiguracionGrupoFichaje,
  'idGrupo' | 'toleranciaEntrada' | 'toleranciaSalida' | 'toleranciaDuracion' | 'ubicacionDesconocida'
>;

const MS_DIA = 86_400_000;

/**
 * When the server stamped a mark, on the wall clock of the person's zone: its date and its minute of the
 * day. None for typed marks (no instant) or an instant that cannot be read.
 */
export function momentoRegistrado(ficha: MarcaRegistrada): { fecha: string; minuto: number } | undefined {
  if (!ficha.instante) return undefined;
  const instante = new Date(`${ficha.instante}Z`);
  if (Number.isNaN(instante.getTime())) return undefined;
  const local = new Date(instante.getTime() + Number(ficha.zonaHoraria || 0) * 3_600_000);
  return {
    fecha: local.toISOString().slice(0, 10),
    minuto: local.getUTCHours() * 60 + local.getUTCMinutes(),
  };
}

/**
 * The registered time on the workday's own axis: a mark stamped on a later date than the workday's counts
 * on from 1440 per day, as the typed hours of a night shift do. 0 for a mark without instant.
 */
export function minutoRegistradoEnJornada(ficha: MarcaRegistrada, fechaJornada: string): number {
  const momento = momentoRegistrado(ficha);
  if (!momento) return 0;
  const dias = Math.round((Date.parse(momento.fecha) - Date.parse(fechaJornada)) / MS_DIA);
  return momento.minuto + (Number.isFinite(dias) ? dias * MINUTOS_DIA : 0);
}

/** Worked minutes: each exit closes the last entry before it (0 when none); marks without time are left out. */
export function minutosEntreMarcas(marcas: readonly Marca[]): number {
  let total = 0;
  let entrada = 0;
  for (const marca of marcas) {
    if (marca.hora < 0) continue;
    if (marca.esEntrada) entrada = marca.hora;
    else total += marca.hora - entrada;
  }
  return total;
}

const conHora = <T extends Marca>(marcas: readonly T[]) => marcas.filter((m) => m.hora >= 0);
const minimo = (horas: number[]) => (horas.length ? Math.min(...horas) : undefined);
const maximo = (horas: number[]) => (horas.length ? Math.max(...horas) : undefined);
const fuera = (a: number | undefined, b: number | undefined, tolerancia: number) =>
  a !== undefined && b !== undefined && Math.abs(a - b) > tolerancia;

/** Entry and exit against the schedule, then the duration; only for an even number of marks. */
function contraHorario(jornada: JornadaDetallada, grupo: Tolerancias): string[] {
  const fichas = jornada.fichas;
  if (fichas.length % 2 !== 0) return [];
  const previstas: readonly FichaPrevista[] = jornada.horarioPrevisto ?? [];
  const textos: string[] = [];
  const primera = fichas[0]?.hora;
  const entrada = fuera(
    primera !== undefined && primera >= 0 ? primera : undefined,
    minimo(conHora(previstas).map((p) => p.hora)),
    grupo.toleranciaEntrada,
  );
  const salida = fuera(
    maximo(conHora(fichas.filter((f) => !f.esEntrada)).map((f) => f.hora)),
    maximo(conHora(previstas.filter((p) => !p.esEntrada)).map((p) => p.hora)),
    grupo.toleranciaSalida,
  );
  if (entrada && salida) textos.push('NO_COINCIDEN_LAS_HORAS_DE_ENTRADA_Y_SALIDA_CON_EL_HORARIO_TEORICO');
  else if (entrada) textos.push('NO_COINCIDE_LA_HORA_DE_ENTRADA_CON_EL_HORARIO_TEORICO');
  else if (salida) textos.push('NO_COINCIDE_LA_HORA_DE_SALIDA_CON_EL_HORARIO_TEORICO');
  // A schedule whose marks carry no time says nothing of the day's length: the calendar's hours do.
  const previsto = conHora(previstas).length
    ? minutosEntreMarcas(previstas)
    : Number(jornada.horasCalendario ?? 0);
  const exceso = minutosEntreMarcas(fichas) - previsto;
  if (exceso > grupo.toleranciaDuracion) textos.push('SE_HA_SUPERADO_LA_DURACION_TEORICA_DE_LA_JORNADA');
  else if (exceso < -grupo.toleranciaDuracion)
    textos.push('LA_DURACION_DE_LA_JORNADA_ES_INFERIOR_A_LA_TEORICA');
  return textos;
}

/** Where and when clocked marks were made. */
function deFichaje(jornada: JornadaDetallada, grupo: Tolerancias): string[] {
  if (jornada.esRegistro) return [];
  const textos: string[] = [];
  if (grupo.ubicacionDesconocida && jornada.fichas.some((f) => !(f.idUbicacion > 0)))
    textos.push('FICHAJE_DESDE_UBICACION_DESCONOCIDA');
  const registradas = jornada.fichas.map((f) => [f, momentoRegistrado(f)] as const);
  if (registradas.some(([, m]) => m && m.fecha !== jornada.fecha))
    textos.push('FICHAS_GENERADAS_EN_FECHA_DISTINTA_A_LA_DE_LA_JORNADA');
  else if (registradas.some(([f, m]) => m && m.minuto !== f.hora))
    textos.push(
      'LA_HORA_REGISTRADA_MEDIANTE_FICHAJE_NO_COINCIDE_CON_LA_REGISTRADA_MANUALMENTE_POR_EL_USUARIO',
    );
  return textos;
}

/**
 * What in a workday does not match its schedule and its group's tolerances, as translated sentences; none
 * when all matches or there is nothing to compare (no stored workday, fully validated, no group). A part-day
 * absence is noted first, even without a group.
 */
export function analizarIncidencias(
  jornada: JornadaDetallada | null | undefined,
  grupo: Tolerancias | null | undefined,
): string[] | undefined {
  const textos: string[] = [];
  const ausencia = jornada?.ausencia;
  if (jornada && ausencia && !ausencia.todoElDia && jornada.estado < EstadoJornada.VALIDADA)
    textos.push(
      `${translate('PARTE_DE_LA_JORNADA_MARCADA_COMO_AUSENCIA')} (${ausencia.getNombreTipoAusencia()}).`,
    );
  const analizable =
    jornada && jornada.idJornada > 0 && jornada.estado < EstadoJornada.VALIDADA && grupo && grupo.idGrupo > 0;
  if (analizable)
    for (const clave of [...contraHorario(jornada, grupo), ...deFichaje(jornada, grupo)])
      textos.push(`${translate(clave)}.`);
  return textos.length ? textos : undefined;
}

/**
 * The incidents of one mark row of a clocked workday: an unknown location the group warns of, and an hour
 * in the row other than the one the server stamped (on the workday's axis, so that exits after midnight
 * compare with their own day).
 */
export function incidenciasFicha(
  ficha: Pick<Ficha, 'instante' | 'zonaHoraria' | 'idUbicacion'>,
  horaFila: number,
  fechaJornada: string,
  grupo: Tolerancias | null | undefined,
): string[] {
  if (!grupo) return [];
  const textos: string[] = [];
  if (grupo.ubicacionDesconocida && !(ficha.idUbicacion > 0))
    textos.push(translate('FICHAJE_DESDE_UBICACION_DESCONOCIDA'));
  if (horaFila !== minutoRegistradoEnJornada(ficha, fechaJornada))
    textos.push(
      `${translate('LA_HORA_REGISTRADA_MEDIANTE_FICHAJE_NO_COINCIDE_CON_LA_REGISTRADA_MANUALMENTE_POR_EL_USUARIO')}. ${translate('POR_FAVOR_INDIQUE_UN_MOTIVO')}`,
    );
  return textos;
}
