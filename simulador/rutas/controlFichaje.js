// Test controls of the clock-in service, under "/__sim/fichaje/": place a person's workday of a
// date with the marks and state given (as they are: a test may need data the service's rules
// would refuse), remove it, read the stored workdays, and change a person's clock-in settings or
// a group's options. JSON bodies; a person is named by `email`.

import { Enrutador } from '../lib/Enrutador.js';
import { copia } from '../lib/copia.js';
import { datosNoValidos, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

const FECHA = /^\d{4}-\d{2}-\d{2}$/;

/** @param {Contexto} ctx */
const fichajes = (ctx) => /** @type {import('../lib/Fichajes.js').Fichajes} */ (ctx.estado.fichajes);

/** @param {Contexto} ctx @returns {any} */
function cuerpo(ctx) {
  const c = ctx.peticion.cuerpo;
  if (!c || typeof c !== 'object' || Array.isArray(c))
    throw datosNoValidos('Los controles reciben un objeto JSON');
  return c;
}

/** @param {Contexto} ctx @param {any} datos */
function persona(ctx, datos) {
  const encontrada = ctx.estado.personaPorEmail(String(datos.email ?? ''));
  if (!encontrada) throw datosNoValidos(`No existe la persona ${datos.email}`);
  return encontrada;
}

/** @param {unknown} fecha */
function fecha(fecha) {
  if (typeof fecha !== 'string' || !FECHA.test(fecha)) throw datosNoValidos('fecha es yyyy-MM-dd');
  return fecha;
}

/**
 * Marks as [minute, entry] pairs or as records; a record's other fields (instante, idUbicacion…)
 * are kept.
 * @param {unknown} lista
 */
function marcas(lista) {
  if (!Array.isArray(lista)) throw datosNoValidos('fichas es una lista');
  return lista.map((f) => {
    const [hora, esEntrada, resto] = Array.isArray(f) ? [f[0], f[1], {}] : [f?.hora, f?.esEntrada, f];
    if (!Number.isInteger(hora) || typeof esEntrada !== 'boolean')
      throw datosNoValidos('Cada ficha: [hora, esEntrada]');
    return {
      idFicha: 0,
      instante: '',
      zonaHoraria: 0,
      idUbicacion: 0,
      direccionRed: '',
      latitud: 0,
      longitud: 0,
      precision: 0,
      ...resto,
      hora,
      esEntrada,
    };
  });
}

/** @param {Contexto} ctx */
function ponerJornada(ctx) {
  const d = cuerpo(ctx);
  const p = persona(ctx, d);
  const dia = fecha(d.fecha);
  const f = fichajes(ctx);
  const anterior = f.de(p.idPersonal, dia);
  if (anterior) f.eliminar(anterior.idJornada);
  const jornada = f.guardar({
    idJornada: 0,
    fecha: dia,
    idPersonal: p.idPersonal,
    esRegistro: Boolean(d.esRegistro ?? f.grupoDe(p.idPersonal)?.esRegistro),
    comentario: String(d.comentario ?? ''),
    estado: Number.isInteger(d.estado) ? d.estado : 0,
    motivoRechazo: String(d.motivoRechazo ?? ''),
    idPersonalUltimoEstado: 0,
    fechaUltimoEstado: '',
    fichas: marcas(d.fichas ?? []),
  });
  return json(copia(jornada));
}

/** @param {Contexto} ctx */
function quitarJornada(ctx) {
  const d = cuerpo(ctx);
  const jornada = fichajes(ctx).de(persona(ctx, d).idPersonal, fecha(d.fecha));
  if (jornada) fichajes(ctx).eliminar(jornada.idJornada);
  return json({ eliminada: Boolean(jornada) });
}

/** @param {Contexto} ctx */
function leerJornadas(ctx) {
  const q = ctx.peticion.query;
  const idPersonal = q.get('email') ? persona(ctx, { email: q.get('email') }).idPersonal : undefined;
  const desde = q.get('desde') ?? '0000-00-00';
  const hasta = q.get('hasta') ?? '9999-99-99';
  return json(
    [...fichajes(ctx).jornadas.values()]
      .filter(
        (j) =>
          (idPersonal === undefined || j.idPersonal === idPersonal) && j.fecha >= desde && j.fecha <= hasta,
      )
      .sort((a, b) => a.idPersonal - b.idPersonal || a.fecha.localeCompare(b.fecha)),
  );
}

/** @param {Contexto} ctx */
function cambiarConfiguracion(ctx) {
  const d = cuerpo(ctx);
  const p = persona(ctx, d);
  const f = fichajes(ctx);
  const campos = { ...d };
  delete campos.email;
  const actual = f.configuraciones.find((c) => c.idPersonal === p.idPersonal);
  const nueva = { ...f.configuracion(p.idPersonal), ...campos, idPersonal: p.idPersonal };
  if (actual) Object.assign(actual, nueva);
  else f.configuraciones.push(nueva);
  return json(nueva);
}

/** @param {Contexto} ctx */
function cambiarGrupo(ctx) {
  const d = cuerpo(ctx);
  const grupo = fichajes(ctx).grupo(Number(d.idGrupo));
  if (!grupo) throw datosNoValidos(`No existe el grupo ${d.idGrupo}`);
  Object.assign(grupo, d);
  return json(grupo);
}

export function rutasControlFichaje() {
  const publica = { publica: true };
  return new Enrutador('/__sim/fichaje')
    .post('/jornada', ponerJornada, publica)
    .delete('/jornada', quitarJornada, publica)
    .get('/jornadas', leerJornadas, publica)
    .post('/personal', cambiarConfiguracion, publica)
    .post('/grupo', cambiarGrupo, publica);
}
