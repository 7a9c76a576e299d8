// Reads of the organisation service "/QuorviaWeb/restkelo/org": configuration, work centres,
// departments, profiles, work types, absence types, calendars with their holidays, schedules
// and assignments, and absences.

import { Enrutador } from '../lib/Enrutador.js';
import { festivosImportables } from '../lib/calendarios.js';
import { copia } from '../lib/copia.js';
import { parametroEntero, parametroFecha } from '../lib/peticion.js';
import { rangosSeSolapan } from '../lib/fechas.js';
import { datosNoValidos, json, jsonOpcional, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** A person whose calendar or absences the user may read: themself, or someone they administer. @param {Contexto} ctx */
function personaDeRuta(ctx) {
  const id = parametroEntero(ctx.peticion, 'idPersonal');
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${id}`);
  if (!ctx.estado.puedeActuarSobre(ctx.usuario, id)) throw sinPermiso();
  return persona;
}

/** @param {Contexto} ctx */
function perfiles(ctx) {
  const verTarifas = ctx.estado.tienePermiso(ctx.usuario, 'ORG_MOSTRAR_TARIFAS');
  return json(
    ctx.estado.organizacion.perfiles.map((/** @type {any} */ p) => (verTarifas ? p : { ...p, tarifa: 0 })),
  );
}

/** @param {Contexto} ctx */
function ausencias(ctx) {
  const persona = personaDeRuta(ctx);
  const desde = parametroFecha(ctx.peticion, 'desde');
  const hasta = parametroFecha(ctx.peticion, 'hasta');
  if (desde > hasta) throw datosNoValidos('El rango de fechas está invertido');
  return json(
    ctx.estado.ausencias.filter(
      (/** @type {any} */ a) =>
        a.idPersonal === persona.idPersonal &&
        rangosSeSolapan(
          a.fechaInicio,
          a.fechaFinIndefinida ? undefined : a.fechaFin || a.fechaInicio,
          desde,
          hasta,
        ),
    ),
  );
}

/** @param {Contexto} ctx */
function calendariosEmpresa(ctx) {
  const periodos = ctx.peticion.params.periodos.split(',');
  if (!periodos.every((p) => /^\d{4}$/.test(p)))
    throw datosNoValidos('Los periodos son años separados por comas');
  const anios = new Set(periodos.map(Number));
  return json(ctx.estado.calendarios.calendarios.filter((c) => anios.has(c.periodo)));
}

/** Who uses a calendar: the company, work centres and people it is assigned to for its year. @param {Contexto} ctx */
function asignacionesCalendario(ctx) {
  const idCalendario = parametroEntero(ctx.peticion, 'idCalendario');
  const calendario = ctx.estado.calendario(idCalendario);
  if (!calendario) throw datosNoValidos(`No existe el calendario ${idCalendario}`);
  const { empresa, centrosTrabajo = {}, personal = {} } = ctx.estado.asignaciones;
  const anio = calendario.periodo;
  const usan = (/** @type {Record<number, Record<number, number>>} */ mapa) =>
    Object.entries(mapa)
      .filter(([, anios]) => anios[anio] === idCalendario)
      .map(([id]) => Number(id));
  return json({
    idCalendario,
    aEmpresa: empresa?.[anio] === idCalendario,
    idsCentroTrabajo: usan(centrosTrabajo),
    idsPersonal: usan(personal),
  });
}

export function rutasOrganizacion() {
  const o = (/** @type {Contexto} */ ctx) => ctx.estado.organizacion;
  return new Enrutador('/QuorviaWeb/restkelo/org')
    .get('/configuracionOrg', (/** @type {Contexto} */ ctx) => json(o(ctx).configuracion))
    .get('/centroTrabajo', (/** @type {Contexto} */ ctx) => json(o(ctx).centrosTrabajo))
    .get('/departamento', (/** @type {Contexto} */ ctx) => json(o(ctx).departamentos))
    .get('/tipoTrabajo', (/** @type {Contexto} */ ctx) => json(o(ctx).tiposTrabajo))
    .get('/perfil', perfiles)
    .get('/tipoAusencia', (/** @type {Contexto} */ ctx) => json(o(ctx).tiposAusencia))
    .get('/calendarioPersonal/{idPersonal}/{periodo}', (/** @type {Contexto} */ ctx) =>
      jsonOpcional(
        ctx.estado.calendarioPersonal(personaDeRuta(ctx), parametroEntero(ctx.peticion, 'periodo')),
      ),
    )
    .get('/calendario/empresa/{periodos}', calendariosEmpresa)
    .get('/fiestas/{idCalendario}', (/** @type {Contexto} */ ctx) =>
      json(copia(ctx.estado.calendarios.fiestas.get(parametroEntero(ctx.peticion, 'idCalendario')) ?? [])),
    )
    .get('/horarios/{idCalendario}', (/** @type {Contexto} */ ctx) =>
      json(copia(ctx.estado.calendarios.horarios.get(parametroEntero(ctx.peticion, 'idCalendario')) ?? [])),
    )
    .get('/horaHorarios', (/** @type {Contexto} */ ctx) => {
      const id = Number(ctx.peticion.query.get('idCalendario') ?? 0);
      return json(
        ctx.estado.horaHorarios
          .filter((/** @type {any} */ h) => !(id > 0) || h.idCalendario === id || h.idCalendario === 0)
          .map(({ detalles: _detalles, ...conjunto }) => conjunto),
      );
    })
    .get('/horaHorariosDetalle/{idHoraHorario}', (/** @type {Contexto} */ ctx) => {
      const id = parametroEntero(ctx.peticion, 'idHoraHorario');
      const conjunto = ctx.estado.horaHorarios.find((/** @type {any} */ h) => h.idHoraHorario === id);
      if (!conjunto) throw datosNoValidos(`No existe el horario ${id}`);
      return json(
        copia(conjunto.detalles ?? []).map((/** @type {any} */ d) => ({ ...d, idHoraHorario: id })),
      );
    })
    .get('/asignacionesCalendario/empresa/{periodo}', (/** @type {Contexto} */ ctx) =>
      jsonOpcional(ctx.estado.calendarioEmpresa(parametroEntero(ctx.peticion, 'periodo'))),
    )
    .get('/asignacionesCalendario/centroTrabajo/{idCentroTrabajo}/{periodo}', (/** @type {Contexto} */ ctx) =>
      jsonOpcional(
        ctx.estado.calendarioCentroTrabajo(
          parametroEntero(ctx.peticion, 'idCentroTrabajo'),
          parametroEntero(ctx.peticion, 'periodo'),
        ),
      ),
    )
    .get('/asignacionesCalendario/personal/{idPersonal}/{periodo}', (/** @type {Contexto} */ ctx) =>
      jsonOpcional(
        ctx.estado.calendarioAsignadoAPersonal(
          personaDeRuta(ctx).idPersonal,
          parametroEntero(ctx.peticion, 'periodo'),
        ),
      ),
    )
    .get('/asignacionesCalendario/{idCalendario}', asignacionesCalendario)
    .get('/festivos/importables/{anio}/{region}', (/** @type {Contexto} */ ctx) => {
      const anio = parametroEntero(ctx.peticion, 'anio');
      const pais = ctx.peticion.params.region.split('-')[0].toUpperCase();
      return json(festivosImportables(ctx.estado.festivosImportables[pais] ?? [], pais, anio));
    })
    .get('/ausencias/{idPersonal}/{desde}/{hasta}', ausencias);
}
