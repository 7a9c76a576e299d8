// People and their rights in the core service "/QuorviaWeb/restkelo/core": a new person (ORG_PERSONAL;
// a unique, well-formed e-mail, a name and an existing profile, work centre and department, the work
// centre one the user administers), the permission catalogue, and a person's role and permissions
// (ORG_PERMISO over the people the user administers, never above the user's own role).

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador, ROLES } from '../lib/EstadoSimulador.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { PERMISOS_EXISTENTES } from '../lib/permisos.js';
import { cambios, publicar } from '../lib/publicar.js';
import { Codigo, ErrorServidor, bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The shape the server accepts: something before and after one @, a dot in the domain, no blanks. */
const FORMATO_EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** The modules a new account gets: those of the company that every employee uses. */
const MODULOS_NUEVA_CUENTA = ['PARTE_TIEMPOS', 'FICHAJE', 'NOTA_GASTOS'];

/** @param {Contexto} ctx */
function nuevaPersona(ctx) {
  const usuario = ctx.usuario;
  if (!ctx.estado.tienePermiso(usuario, 'ORG_PERSONAL') || !EstadoSimulador.rolCumple(usuario.rol, 'L_ADMIN'))
    throw sinPermiso();
  const persona = crearPersona(ctx, cuerpoJson(ctx.peticion, 'objeto'));
  if (ctx.peticion.params.enviarEmail === 'true')
    ctx.estado.correos.push({
      para: persona.email,
      asunto: 'Bienvenido: su clave de acceso',
      instante: new Date(ctx.sim.reloj.ahora()).toISOString(),
    });
  return json(persona);
}

/**
 * What a new person must bring, as the server checks it: the first fault, or nothing.
 * @param {Contexto} ctx @param {any} datos @param {Set<string>} [emailsNuevos] e-mails taken by the same batch
 * @returns {string | undefined}
 */
export function faltaPersona(ctx, datos, emailsNuevos = new Set()) {
  const email = typeof datos.email === 'string' ? datos.email.trim() : '';
  if (!email) return 'El campo Email es obligatorio';
  if (!FORMATO_EMAIL.test(email) || email.length > 100)
    return 'El email indicado no tiene un formato correcto';
  if (ctx.estado.personaPorEmail(email) || emailsNuevos.has(email.toLowerCase()))
    return `Ya existe un usuario con el email ${email}`;
  if (!(typeof datos.nombre === 'string' && datos.nombre.trim())) return 'El campo Nombre es obligatorio';
  for (const [lista, campo, nombre] of REFERENCIAS_PERSONA) {
    const id = Number(datos[campo]);
    if (!ctx.estado.organizacion[lista].some((/** @type {any} */ r) => r[campo] === id))
      return `El campo ${nombre} es obligatorio`;
  }
  if (ctx.usuario.rol === 'L_ADMIN' && Number(datos.idCentroTrabajo) !== ctx.usuario.idCentroTrabajo)
    return 'No tiene permiso sobre ese centro de trabajo';
  const supervisor = Number(datos.supervisor ?? 0);
  if (supervisor && !ctx.estado.persona(supervisor)) return `No existe la persona ${supervisor}`;
  return undefined;
}

/** @type {[string, string, string][]} */
const REFERENCIAS_PERSONA = [
  ['perfiles', 'idPerfil', 'Perfil'],
  ['centrosTrabajo', 'idCentroTrabajo', 'Centro de trabajo'],
  ['departamentos', 'idDepartamento', 'Departamento'],
];

/**
 * Adds the person after the server's checks, with the modules every employee uses, pushed and logged.
 * @param {Contexto} ctx @param {any} datos
 */
export function crearPersona(ctx, datos) {
  const falta = faltaPersona(ctx, datos);
  if (falta?.startsWith('Ya existe')) throw new ErrorServidor(Codigo.ERROR_CONFLICTO, falta);
  if (falta?.startsWith('No tiene permiso')) throw sinPermiso();
  if (falta) throw datosNoValidos(falta);
  const idPersonal = ctx.estado.personas.reduce((m, p) => Math.max(m, p.idPersonal), 0) + 1;
  const persona = {
    idPersonal,
    idEmpresa: ctx.estado.empresa.idEmpresa,
    email: datos.email.trim(),
    nombre: datos.nombre.trim(),
    apellido1: String(datos.apellido1 ?? '').trim(),
    apellido2: String(datos.apellido2 ?? '').trim(),
    dni: String(datos.dni ?? '').trim(),
    habilitado: datos.habilitado !== false,
    idCentroTrabajo: Number(datos.idCentroTrabajo),
    idDepartamento: Number(datos.idDepartamento),
    idPerfil: Number(datos.idPerfil),
    rol: 'USER',
    fechaAlta: /^\d{4}-\d{2}-\d{2}$/.test(datos.fechaAlta ?? '') ? datos.fechaAlta : ctx.sim.hoy(),
    fechaBaja: /^\d{4}-\d{2}-\d{2}$/.test(datos.fechaBaja ?? '') ? datos.fechaBaja : '',
    tarifa: Number(datos.tarifa) || 0,
    supervisor: Number(datos.supervisor ?? 0),
    propiedadesExtra: datos.propiedadesExtra ?? null,
  };
  publicar(ctx, 'core/addPersonal', persona);
  const cuenta = ctx.estado.persona(idPersonal).cuenta;
  cuenta.modulos = MODULOS_NUEVA_CUENTA.filter((m) =>
    ctx.estado.modulosEmpresa.some((/** @type {any} */ e) => e.tipoModulo === m),
  );
  cambios(ctx).anotar({
    tipoEntidad: 'PERSONAL',
    idEntidad: idPersonal,
    idPersonal: ctx.usuario.idPersonal,
    antes: undefined,
    despues: persona,
    nombre: { nombre: persona.nombre, apellido1: persona.apellido1 },
  });
  return persona;
}

/** Someone whose rights the user may change: ORG_PERMISO over a person the user administers. @param {Contexto} ctx */
function personaConPermisos(ctx) {
  const id = parametroEntero(ctx.peticion, 'idPersonal');
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${id}`);
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_PERMISO') || !ctx.estado.puedeActuarSobre(ctx.usuario, id))
    throw sinPermiso();
  return persona;
}

/** @param {Contexto} ctx */
function asignarRol(ctx) {
  const persona = personaConPermisos(ctx);
  const rol = ctx.peticion.params.rol;
  if (!ROLES.includes(rol) || rol === 'ROOT') throw datosNoValidos(`Rol desconocido: ${rol}`);
  if (!EstadoSimulador.rolCumple(ctx.usuario.rol, rol))
    throw sinPermiso('No puede otorgar un rol superior al suyo');
  if (persona.rol === 'SADMIN' && ctx.usuario.rol !== 'SADMIN') throw sinPermiso();
  persona.cuenta.permisos = persona.cuenta.permisos.filter((/** @type {string} */ p) => {
    const definido = PERMISOS_EXISTENTES.find((e) => e.permiso === p);
    return definido && rol !== 'USER' && EstadoSimulador.rolCumple(rol, definido.rolMinimo);
  });
  if (rol === 'USER') {
    // A person who is no longer in charge stops leading departments and supervising people.
    for (const d of ctx.estado.organizacion.departamentos)
      if (d.responsable === persona.idPersonal)
        publicar(ctx, 'organizacion/updateDepartamento', { ...d, responsable: 0 });
    for (const p of ctx.estado.personas)
      if (p.supervisor === persona.idPersonal)
        publicar(ctx, 'core/updatePersonal', { ...ctx.estado.publico(p), supervisor: 0 });
  }
  publicar(ctx, 'core/updatePersonal', { ...ctx.estado.publico(persona), rol });
  return bool(true);
}

/** The whole list, each permission known and within the person's role. @param {Contexto} ctx */
function asignarPermisos(ctx) {
  const persona = personaConPermisos(ctx);
  const lista = cuerpoJson(ctx.peticion, 'lista');
  for (const p of lista) {
    const definido = PERMISOS_EXISTENTES.find((e) => e.permiso === p);
    if (!definido) throw datosNoValidos(`Permiso desconocido: ${String(p)}`);
    if (persona.rol === 'USER' || !EstadoSimulador.rolCumple(persona.rol, definido.rolMinimo))
      throw new ErrorServidor(Codigo.ERROR_LOGICA, `El rol del usuario no admite el permiso ${p}`);
  }
  persona.cuenta.permisos = [...new Set(lista.map(String))].sort();
  return bool(true);
}

export function rutasCorePersonal() {
  return new Enrutador('/QuorviaWeb/restkelo/core')
    .post('/personal/{enviarEmail}', nuevaPersona)
    .get('/permisosExistentes', () => json(PERMISOS_EXISTENTES))
    .put('/rol/{idPersonal}/{rol}', asignarRol)
    .put('/permisos/{idPersonal}', asignarPermisos);
}
