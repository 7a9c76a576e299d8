// The demo company's workday history, made when the company is loaded so that it always ends
// the day before: for each person of the fixture's "historial", their last working days clocked
// along their schedule with a few minutes of variation, validated by their validator except those
// of the current week (validated by the person only), with the exceptions the fixture gives
// (a rejected day, a day without exit, a day not yet validated).

import { createHash } from 'node:crypto';
import { sumarDias } from './fechas.js';
import { previsionDia } from './fichajeCalendario.js';

const MS_HORA = 3_600_000;

/** A few minutes of variation, the same for a person, date and mark at every load. */
function variacion(/** @type {string} */ clave, /** @type {number} */ maximo) {
  const byte = createHash('sha256').update(clave).digest()[0];
  return (byte % (2 * maximo + 1)) - maximo;
}

/** The Monday of the date's week. @param {string} fecha */
function lunesDe(fecha) {
  const dia = new Date(`${fecha}T00:00:00Z`).getUTCDay();
  return sumarDias(fecha, -((dia + 6) % 7));
}

/**
 * The instant (UTC, without zone) and the zone hours of a wall-clock time of the company's zone.
 * @param {string} fecha @param {number} hora minutes from the start of `fecha`
 * @param {(ms: number) => number} desfase
 */
function instanteDe(fecha, hora, desfase) {
  const pared = Date.parse(`${fecha}T00:00:00Z`) + hora * 60_000;
  const zonaHoraria = desfase(pared - desfase(pared) * MS_HORA);
  return { instante: new Date(pared - zonaHoraria * MS_HORA).toISOString().slice(0, 19), zonaHoraria };
}

/**
 * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
 * @param {string} hoy
 * @param {(ms: number) => number} desfase the company zone's hours at an instant
 * @returns {any[]} workday records without ids
 */
export function generarHistorial(estado, hoy, desfase) {
  const jornadas = [];
  const semana = lunesDe(hoy);
  for (const definicion of estado.fichaje.historial ?? []) {
    const persona = estado.persona(definicion.idPersonal);
    if (!persona) continue;
    let atras = 0;
    let fecha = hoy;
    for (let intentos = 0; atras < definicion.diasLaborables && intentos < 400; intentos++) {
      fecha = sumarDias(fecha, -1);
      const prevision = previsionDia(estado, persona, fecha);
      if (prevision.horasCalendario <= 0 || prevision.ausencia?.minutos === -1) continue;
      atras++;
      if (atras < (definicion.desde ?? 1)) continue;
      const excepcion = definicion.excepciones?.[String(atras)] ?? {};
      const marcas = prevision.horarioPrevisto.map((prevista, i) => ({
        hora: prevista.hora + variacion(`${persona.idPersonal}:${fecha}:${i}`, definicion.variacion ?? 6),
        esEntrada: prevista.esEntrada,
      }));
      if (excepcion.salidaAdelantada && marcas.length)
        marcas[marcas.length - 1].hora -= excepcion.salidaAdelantada;
      if (excepcion.sinSalida) marcas.splice(1);
      const validada = fecha < semana;
      const estadoJornada = excepcion.estado ?? (validada ? 10 : 1);
      jornadas.push({
        idJornada: 0,
        fecha,
        idPersonal: persona.idPersonal,
        esRegistro: false,
        comentario: excepcion.comentario ?? '',
        estado: estadoJornada,
        motivoRechazo: excepcion.motivoRechazo ?? '',
        idPersonalUltimoEstado:
          estadoJornada === 10 || estadoJornada === -1 ? definicion.validadoPor : persona.idPersonal,
        fechaUltimoEstado: estadoJornada === 0 ? '' : `${sumarDias(fecha, 1)} 09:30:00`,
        fichas: marcas.map((marca) => ({
          idFicha: 0,
          ...instanteDe(fecha, marca.hora, desfase),
          ...marca,
          idUbicacion: definicion.idUbicacion ?? 0,
          metodoDeteccion: definicion.idUbicacion ? 'IP_ESTATICA' : undefined,
          direccionRed: '127.0.0.1',
          latitud: 0,
          longitud: 0,
          precision: 0,
        })),
      });
    }
  }
  return jornadas;
}
