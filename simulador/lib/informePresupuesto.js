// The budget-detail report: the lines of one budget of one cost centre with the hours booked against
// each, from the demo data. The filter names the cost centre and the budget; a budget of another cost
// centre, or one the user does not manage, ends the report with an error, as the server does.

import { EstadoSimulador } from './EstadoSimulador.js';

/** A JSON pair of the filter as an object; anything else ends the report. @param {Map<string, string>} pares @param {string} nombre */
function objetoDe(pares, nombre) {
  const texto = pares.get(nombre);
  if (!texto) throw new Error(`Falta el parámetro ${nombre}`);
  let valor;
  try {
    valor = JSON.parse(texto);
  } catch {
    throw new Error(`El parámetro ${nombre} no es JSON`);
  }
  if (!valor || typeof valor !== 'object') throw new Error(`El parámetro ${nombre} no es un objeto`);
  return valor;
}

/** Two decimals with a comma, as the server's Spanish reports write amounts. @param {number} n */
const importe = (n) => (Math.round(n * 100) / 100).toFixed(2).replace('.', ',');

/** "h:mm" of a count of minutes. @param {number} minutos */
const horas = (minutos) => `${Math.floor(minutos / 60)}:${String(Math.round(minutos % 60)).padStart(2, '0')}`;

/**
 * The report's title lines and table.
 * @param {EstadoSimulador} estado
 * @param {any} usuario
 * @param {Map<string, string>} pares
 */
export function tablaDetallePresupuesto(estado, usuario, pares) {
  const reglas = /** @type {any} */ (estado).reglasTiempos;
  const t = reglas.t;
  const filtroCentro = objetoDe(pares, 'filtroCentroCoste');
  const filtroPresupuesto = objetoDe(pares, 'filtroPresupuesto');
  const centro = reglas.centro(Number(filtroCentro.centroCoste));
  if (!centro) throw new Error(`No existe el centro de coste ${filtroCentro.centroCoste}`);
  const b = reglas.presupuesto(Number(filtroPresupuesto.presupuesto));
  if (!b || b.idCentroCoste !== centro.idCentroCoste)
    throw new Error(`El presupuesto ${filtroPresupuesto.presupuesto} no es de ${centro.nombre}`);
  if (
    !EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN') &&
    !estado.tienePermiso(usuario, 'PT_CENTRO_COSTE') &&
    !reglas.dirigeEquipo(usuario, centro.idCentroCoste)
  )
    throw new Error('No puede generar informes de este presupuesto');

  const porActividad = b.tipoDetalle === 'POR_ACTIVIDAD' || b.tipoDetalle === 'POR_ACTIVIDAD_Y_PERSONA';
  const porPersona = b.tipoDetalle === 'POR_PERSONA' || b.tipoDetalle === 'POR_ACTIVIDAD_Y_PERSONA';
  const costes = b.tipoTarifa !== 'SIN_CALCULO_DE_COSTES';
  const nombreActividad = (/** @type {number} */ id) =>
    t.actividades.find((/** @type {any} */ a) => a.idActividad === id)?.nombre ?? '';
  const nombreQuien = (/** @type {any} */ d) => {
    if (b.usarPerfiles)
      return (
        estado.organizacion.perfiles.find((/** @type {any} */ p) => p.idPerfil === d.idPerfil)?.nombre ?? ''
      );
    const p = estado.persona(d.idPersonal);
    return p ? [p.nombre, p.apellido1, p.apellido2].filter(Boolean).join(' ') : '';
  };
  const partes = t.partes.filter(
    (/** @type {any} */ p) =>
      p.idCentroCoste === b.idCentroCoste && p.fecha >= b.fechaInicio && p.fecha <= b.fechaFin,
  );
  const totalImputado = partes.reduce(
    (/** @type {number} */ s, /** @type {any} */ p) => s + p.duracion + (p.duracionExtra ?? 0),
    0,
  );
  /** Booked minutes of the entries that fall on a line (a profile line counts its people's entries). */
  const imputados = (/** @type {any} */ d) =>
    partes
      .filter(
        (/** @type {any} */ p) =>
          (!porActividad || p.idActividad === d.idActividad) &&
          (!porPersona ||
            (b.usarPerfiles
              ? estado.persona(p.idPersonal)?.idPerfil === d.idPerfil
              : p.idPersonal === d.idPersonal)),
      )
      .reduce((/** @type {number} */ s, /** @type {any} */ p) => s + p.duracion + (p.duracionExtra ?? 0), 0);

  const lineas =
    porActividad || porPersona
      ? t.detallesPresupuesto.filter((/** @type {any} */ d) => d.idPresupuesto === b.idPresupuesto)
      : [{ idActividad: 0, idPersonal: 0, idPerfil: 0, minutos: b.minutos, tarifa: b.tarifa }];
  const filas = lineas.map((/** @type {any} */ d) => {
    const tarifa = b.tipoTarifa === 'TARIFA_HORA_FIJA' ? b.tarifa : d.tarifa;
    return [
      ...(porActividad ? [nombreActividad(d.idActividad)] : []),
      ...(porPersona ? [nombreQuien(d)] : []),
      horas(d.minutos),
      horas(porActividad || porPersona ? imputados(d) : totalImputado),
      ...(costes ? [importe(tarifa), importe((tarifa * d.minutos) / 60)] : []),
    ];
  });
  filas.sort((x, y) => x[0].localeCompare(y[0], 'es'));
  const total = lineas.reduce((/** @type {number} */ s, /** @type {any} */ d) => s + d.minutos, 0);
  const coste = lineas.reduce(
    (/** @type {number} */ s, /** @type {any} */ d) =>
      s + ((b.tipoTarifa === 'TARIFA_HORA_FIJA' ? b.tarifa : d.tarifa) * d.minutos) / 60,
    0,
  );
  const vacias = (porActividad ? 1 : 0) + (porPersona ? 1 : 0);
  filas.push([
    ...(vacias ? ['Total', ...Array(vacias - 1).fill('')] : []),
    horas(total),
    horas(totalImputado),
    ...(costes ? ['', importe(coste)] : []),
  ]);
  const cliente =
    pares.get('mostrarCliente') === 'TRUE'
      ? t.clientes.find((/** @type {any} */ c) => c.idCliente === centro.idCliente)?.nombre
      : undefined;
  return {
    titulo: 'Detalle de horas de presupuesto',
    subtitulos: [`Proyecto: ${centro.nombre}`, ...(cliente ? [`Cliente: ${cliente}`] : [])],
    periodo: `${b.fechaInicio} - ${b.fechaFin}`,
    columnas: [
      ...(porActividad ? ['Actividad'] : []),
      ...(porPersona ? [b.usarPerfiles ? 'Perfil' : 'Persona'] : []),
      'Presupuestadas',
      'Imputadas',
      ...(costes ? ['Tarifa', 'Coste'] : []),
    ],
    filas,
  };
}
