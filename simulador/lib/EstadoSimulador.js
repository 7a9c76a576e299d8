// The in-memory state of the demo company: people and their accounts, organisation, calendars,
// the catalogues of the feature services, user options, tips, two-step state and the change log,
// with the server-side rules that decide who sees and may do what.

import { createHash, randomBytes, timingSafeEqual } from 'node:crypto';
import { asignacionesPorAnio, generarCalendarios } from './calendarios.js';
import { aplicarAccionADatos } from './accionesDatos.js';
import { copia } from './copia.js';

/** Roles from highest to lowest rank. */
export const ROLES = ['ROOT', 'SADMIN', 'G_ADMIN', 'L_ADMIN', 'MANAGER', 'USER'];

/** @param {string} texto */
const resumen = (texto) => createHash('sha256').update(texto, 'utf8').digest();

/** @param {string} email */
export const normalizarEmail = (email) => email.trim().toLowerCase();

/**
 * @typedef {object} Accion
 * @property {number} idAccion
 * @property {string} accion
 * @property {unknown} payload
 * @property {string} scope
 * @property {number} [idPersonal] addressee of a PRIVADO action
 */

export class EstadoSimulador {
  /** @param {import('./fixtures.js').DatosFixtures} datos */
  constructor(datos) {
    const d = copia({ ...datos, carpetasRecursos: undefined });
    this.carpetasRecursos = datos.carpetasRecursos;
    this.servicio = d.servicio;
    this.version = String(d.servicio.version);
    this.empresa = d.empresa.empresa;
    /** @type {string | null} */
    this.uriEmpresa = d.empresa.uri ?? null;
    this.modulosEmpresa = d.empresa.modulos;
    /** @type {any[]} */
    this.personas = d.personal.map((/** @type {any} */ p) => ({ idEmpresa: this.empresa.idEmpresa, ...p }));
    /** @type {Map<number, any>} */
    this.porId = new Map(this.personas.map((p) => [p.idPersonal, p]));
    /** @type {Map<string, any>} */
    this.porEmail = new Map(this.personas.map((p) => [normalizarEmail(p.email), p]));
    /** @type {Map<string, any>} by yqid, built on first use and rebuilt when people change */
    this.porYqid = new Map();
    /** @type {Map<string, any>} service staff, who enter a customer's company in support mode */
    this.personalServicio = new Map(
      (d.servicio.personalServicio ?? []).map((/** @type {any} */ s) => [normalizarEmail(s.email), s]),
    );
    this.organizacion = d.organizacion;
    this.organizacion.camposExtra ??= [];
    this.calendarios = generarCalendarios(d.calendarios);
    this.asignaciones = asignacionesPorAnio(d.calendarios.asignaciones, this.calendarios);
    this.horaHorarios = d.calendarios.horaHorarios ?? [];
    /** @type {Record<string, any[]>} public holidays offered for import, by country */
    this.festivosImportables = d.calendarios.festivosImportables ?? {};
    this.ausencias = d.ausencias;
    this.tiempos = d.tiempos;
    this.fichaje = d.fichaje;
    this.gastos = d.gastos;
    this.consejos = d.consejos.consejos;
    /** The AI service's contexts and the fixed readings of its stand-in (simulador/rutas/ia.js). */
    this.ia = d.ia;
    /** The API's client programs, the dates of the BI files and the connector's disposition header (a test sets it). */
    this.api = {
      programas: d.programas.programas,
      fechas: d.programas.fechas ?? {},
      disposicionConector: undefined,
    };
    /** @type {Map<number, any[]>} */
    this.opciones = new Map(this.personas.map((p) => [p.idPersonal, p.cuenta.opciones ?? []]));
    /** @type {Map<number, Set<string>>} */
    this.consejosPendientes = new Map(
      this.personas.map((p) => [
        p.idPersonal,
        new Set(
          this.consejos
            .filter(
              (/** @type {any} */ c) =>
                c.para === 'todos' || (Array.isArray(c.para) && c.para.includes(p.email)),
            )
            .map((/** @type {any} */ c) => c.codigo),
        ),
      ]),
    );
    /** @type {Map<number, {activo: boolean, secreto: string, codigos: {codigo: string, usado: boolean}[], ultimoPaso: number, altaIniciada: boolean}>} */
    this.segundoFactor = new Map(
      this.personas.map((p) => {
        const sf = p.cuenta.segundoFactor ?? {};
        return [
          p.idPersonal,
          {
            activo: Boolean(sf.activo),
            secreto: sf.secreto ?? this.servicio.secretoSegundoFactor,
            codigos: (sf.codigosRecuperacion ?? []).map((/** @type {string} */ codigo) => ({
              codigo,
              usado: false,
            })),
            ultimoPaso: -1,
            altaIniciada: false,
          },
        ];
      }),
    );
    /** @type {Accion[]} */
    this.acciones = [];
    this.ultimaAccion = Number(d.servicio.idUltimaAccion ?? 0);
    /** @type {{para: string, asunto: string, instante: string}[]} mails the server would have sent */
    this.correos = [];
  }

  // People and accounts

  /** @param {number} id */
  persona(id) {
    return this.porId.get(id);
  }

  /** @param {string} email */
  personaPorEmail(email) {
    return this.porEmail.get(normalizarEmail(email));
  }

  /** The person record as the client receives it: the account data never leaves the server. */
  publico(/** @type {any} */ persona) {
    const publico = copia(persona);
    delete publico.cuenta;
    return publico;
  }

  /** A stable public identifier of the person, the `yqid` of the remember-me record. */
  yqid(/** @type {any} */ persona) {
    return createHash('sha256')
      .update(`yqid:${persona.idEmpresa}:${persona.idPersonal}`)
      .digest('base64url')
      .slice(0, 22);
  }

  /** @param {string} yqid */
  personaPorYqid(yqid) {
    let persona = this.porYqid.get(yqid);
    if (!persona || !this.porId.has(persona.idPersonal)) {
      this.porYqid = new Map(this.personas.map((p) => [this.yqid(p), p]));
      persona = this.porYqid.get(yqid);
    }
    return persona;
  }

  /** Compares in constant time, so that the answer's timing tells nothing about the password. */
  claveCorrecta(/** @type {{clave: string}} */ cuenta, /** @type {string} */ clave) {
    // An account nobody has set a password for yet (a new person's) lets nobody in, an empty one neither.
    if (!cuenta.clave) return false;
    return timingSafeEqual(resumen(cuenta.clave), resumen(clave));
  }

  /** Enabled and not past the last day of employment. */
  activa(/** @type {any} */ persona, /** @type {string} */ hoy) {
    return persona.habilitado !== false && !(persona.fechaBaja && persona.fechaBaja < hoy);
  }

  // Rights

  /** The person's module entries, with the features the company has. */
  modulos(/** @type {any} */ persona) {
    const propios = new Set(persona.cuenta.modulos ?? []);
    return copia(this.modulosEmpresa.filter((/** @type {any} */ m) => propios.has(m.tipoModulo)));
  }

  tieneModulo(/** @type {any} */ persona, /** @type {string} */ modulo) {
    return (
      (persona.cuenta.modulos ?? []).includes(modulo) &&
      this.modulosEmpresa.some((/** @type {any} */ m) => m.tipoModulo === modulo)
    );
  }

  /** @returns {string[]} */
  permisos(/** @type {any} */ persona) {
    return copia(persona.cuenta.permisos ?? []);
  }

  /** A super-administrator holds every permission. */
  tienePermiso(/** @type {any} */ persona, /** @type {string} */ permiso) {
    return persona.rol === 'SADMIN' || (persona.cuenta.permisos ?? []).includes(permiso);
  }

  /** @param {string} rol @param {string} minimo */
  static rolCumple(rol, minimo) {
    if (minimo === 'USER') return true;
    const r = ROLES.indexOf(rol);
    const m = ROLES.indexOf(minimo);
    return r >= 0 && m >= 0 && r <= m;
  }

  /** The department and all its descendants. @param {number} id @returns {Set<number>} */
  arbolDepartamento(id) {
    const resultado = new Set([id]);
    let creciendo = true;
    while (creciendo) {
      creciendo = false;
      for (const d of this.organizacion.departamentos) {
        if (resultado.has(d.padre) && !resultado.has(d.idDepartamento)) {
          resultado.add(d.idDepartamento);
          creciendo = true;
        }
      }
    }
    return resultado;
  }

  /**
   * The people a user may administer: everybody for company administrators, the people of the
   * same work centre for a local administrator, and for a person in charge the people supervised
   * and those of the departments led (with their sub-departments).
   * @returns {number[]}
   */
  administrables(/** @type {any} */ persona) {
    if (EstadoSimulador.rolCumple(persona.rol, 'G_ADMIN')) return this.personas.map((p) => p.idPersonal);
    if (persona.rol === 'L_ADMIN') {
      return this.personas
        .filter((p) => p.idCentroTrabajo === persona.idCentroTrabajo)
        .map((p) => p.idPersonal);
    }
    if (persona.rol === 'MANAGER') {
      const departamentos = new Set();
      for (const d of this.organizacion.departamentos) {
        if (d.responsable === persona.idPersonal)
          for (const id of this.arbolDepartamento(d.idDepartamento)) departamentos.add(id);
      }
      return this.personas
        .filter(
          (p) =>
            p.idPersonal !== persona.idPersonal &&
            (p.supervisor === persona.idPersonal || departamentos.has(p.idDepartamento)),
        )
        .map((p) => p.idPersonal);
    }
    return [];
  }

  /** A user acts on their own records, or on those of the people they administer. */
  puedeActuarSobre(/** @type {any} */ persona, /** @type {number} */ idPersonal) {
    return idPersonal === persona.idPersonal || this.administrables(persona).includes(idPersonal);
  }

  // Calendars

  /** @param {number | undefined} idCalendario */
  calendarioDeId(idCalendario) {
    return idCalendario === undefined ? null : (this.calendario(idCalendario) ?? null);
  }

  /** @param {number} periodo */
  calendarioEmpresa(periodo) {
    return this.calendarioDeId(this.asignaciones.empresa?.[periodo]);
  }

  /** @param {number} idCentroTrabajo @param {number} periodo */
  calendarioCentroTrabajo(idCentroTrabajo, periodo) {
    return this.calendarioDeId(this.asignaciones.centrosTrabajo?.[idCentroTrabajo]?.[periodo]);
  }

  /** @param {number} idPersonal @param {number} periodo */
  calendarioAsignadoAPersonal(idPersonal, periodo) {
    return this.calendarioDeId(this.asignaciones.personal?.[idPersonal]?.[periodo]);
  }

  /** The calendar that applies to a person: direct, else the work centre's, else the company's. */
  calendarioPersonal(/** @type {any} */ persona, /** @type {number} */ periodo) {
    return (
      this.calendarioAsignadoAPersonal(persona.idPersonal, periodo) ??
      this.calendarioCentroTrabajo(persona.idCentroTrabajo, periodo) ??
      this.calendarioEmpresa(periodo)
    );
  }

  /** @param {number} idCalendario */
  calendario(idCalendario) {
    return this.calendarios.calendarios.find((c) => c.idCalendario === idCalendario);
  }

  // Two-step verification

  /** @param {any} persona */
  estadoSegundoFactor(persona) {
    const sf = this.segundoFactor.get(persona.idPersonal);
    const politica = this.organizacion.configuracion?.politicaSegundoFactor ?? 'DESACTIVADO';
    return {
      activo: Boolean(sf?.activo),
      politica,
      codigosRecuperacion: sf ? sf.codigos.filter((c) => !c.usado).length : 0,
      altaPendiente: politica === 'OBLIGATORIO' && !sf?.activo,
    };
  }

  /** Ten fresh recovery codes, replacing the old ones. @param {any} persona @returns {string[]} */
  nuevosCodigosRecuperacion(persona) {
    const sf = /** @type {NonNullable<ReturnType<typeof this.segundoFactor.get>>} */ (
      this.segundoFactor.get(persona.idPersonal)
    );
    const alfabeto = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';
    const codigos = Array.from({ length: 10 }, () => {
      const bytes = randomBytes(8);
      const letras = Array.from(bytes, (b) => alfabeto[b % alfabeto.length]).join('');
      return `${letras.slice(0, 4)}-${letras.slice(4)}`;
    });
    sf.codigos = codigos.map((codigo) => ({ codigo, usado: false }));
    return codigos;
  }

  // Change log

  /**
   * @param {{accion: string, payload?: unknown, scope?: string, idPersonal?: number}} accion
   * @returns {Accion}
   */
  agregarAccion({ accion, payload, scope = 'EMPRESA', idPersonal }) {
    aplicarAccionADatos(this, accion, payload);
    /** @type {Accion} */
    const registrada = { idAccion: ++this.ultimaAccion, accion, payload: payload ?? null, scope };
    if (scope === 'PRIVADO') registrada.idPersonal = idPersonal;
    this.acciones.push(registrada);
    return registrada;
  }

  /** The actions after an id that a person may see: the company's, and the private ones addressed to them. */
  accionesDesde(/** @type {any} */ persona, /** @type {number} */ idAccion) {
    return this.acciones
      .filter((a) => a.idAccion > idAccion && (a.scope !== 'PRIVADO' || a.idPersonal === persona.idPersonal))
      .map(({ accion, payload, idAccion: id }) => ({ accion, payload: copia(payload), idAccion: id }));
  }
}
