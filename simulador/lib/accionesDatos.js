// A change pushed into the change log also changes the server's own data when it is one of the
// keyed-list store actions (add, update, remove, set) of a list the server keeps, so that a full
// load after the change reads the same as an incremental one. Other actions are only recorded.

import { copia } from './copia.js';

/**
 * Lists by slice: the entity name used by add/update/remove, the plural used by set, where the
 * list lives in the state, and its id field.
 * @type {Record<string, {singular: string, plural: string, lista: (e: any) => any[], asignar: (e: any, l: any[]) => void, id: string}[]>}
 */
const LISTAS = {
  organizacion: [
    ['CentroTrabajo', 'CentrosTrabajo', 'centrosTrabajo', 'idCentroTrabajo'],
    ['Departamento', 'Departamentos', 'departamentos', 'idDepartamento'],
    ['Perfil', 'Perfiles', 'perfiles', 'idPerfil'],
    ['TipoAusencia', 'TiposAusencia', 'tiposAusencia', 'idTipoAusencia'],
    ['TipoTrabajo', 'TipoTrabajos', 'tiposTrabajo', 'idTipoTrabajo'],
  ].map(([singular, plural, campo, id]) => ({
    singular,
    plural,
    id,
    lista: (e) => e.organizacion[campo],
    asignar: (e, l) => {
      e.organizacion[campo] = l;
    },
  })),
  tiempos: [
    ['Grupo', 'Grupos', 'grupos', 'idGrupo'],
    ['Cliente', 'Clientes', 'clientes', 'idCliente'],
    ['CentroCoste', 'CentrosCoste', 'centrosCoste', 'idCentroCoste'],
    ['Actividad', 'Actividades', 'actividades', 'idActividad'],
    ['GrupoActividad', 'GruposActividad', 'gruposActividad', 'idGrupoActividad'],
    ['Etiqueta', 'Etiquetas', 'etiquetas', 'idEtiqueta'],
    ['GrupoEtiqueta', 'GruposEtiqueta', 'gruposEtiqueta', 'idGrupoEtiqueta'],
  ].map(([singular, plural, campo, id]) => ({
    singular,
    plural,
    id,
    lista: (e) => e.tiempos[campo],
    asignar: (e, l) => {
      e.tiempos[campo] = l;
    },
  })),
};

/** Whole records replaced by a set action. */
const REGISTROS = {
  'core/setEmpresa': (/** @type {any} */ e, /** @type {any} */ v) => {
    e.empresa = v;
  },
  'organizacion/setConfiguracionOrganizacion': (/** @type {any} */ e, /** @type {any} */ v) => {
    e.organizacion.configuracion = v;
  },
  'tiempos/setConfiguracionTiempos': (/** @type {any} */ e, /** @type {any} */ v) => {
    e.tiempos.configuracion = v;
  },
};

/** People carry a server-side account that actions never bring; new people get an empty one. */
function aplicarPersonal(
  /** @type {any} */ estado,
  /** @type {string} */ operacion,
  /** @type {any} */ payload,
) {
  /** @param {any} p */
  const alta = (p) => {
    if (!p || estado.porId.has(p.idPersonal)) return;
    const persona = { ...p, cuenta: { clave: '', permisos: [], modulos: [], opciones: [] } };
    estado.personas.push(persona);
    estado.porId.set(persona.idPersonal, persona);
    estado.porEmail.set(String(persona.email ?? '').toLowerCase(), persona);
    estado.opciones.set(persona.idPersonal, []);
    estado.consejosPendientes.set(persona.idPersonal, new Set());
    estado.segundoFactor.set(persona.idPersonal, {
      activo: false,
      secreto: estado.servicio.secretoSegundoFactor,
      codigos: [],
      ultimoPaso: -1,
      altaIniciada: false,
    });
  };
  /** @param {number} id */
  const baja = (id) => {
    const persona = estado.porId.get(id);
    if (!persona) return;
    estado.personas = estado.personas.filter((/** @type {any} */ p) => p !== persona);
    estado.porId.delete(id);
    estado.porEmail.delete(persona.email.toLowerCase());
  };
  if (operacion === 'add') alta(payload);
  else if (operacion === 'remove') baja(Number(payload));
  else if (operacion === 'update') {
    const persona = estado.porId.get(payload?.idPersonal);
    if (persona) Object.assign(persona, { ...payload, cuenta: persona.cuenta });
  } else if (operacion === 'set' && Array.isArray(payload)) {
    const quedan = new Set(payload.map((p) => p.idPersonal));
    for (const p of [...estado.personas]) if (!quedan.has(p.idPersonal)) baja(p.idPersonal);
    for (const p of payload) {
      if (estado.porId.has(p.idPersonal)) aplicarPersonal(estado, 'update', p);
      else alta(p);
    }
  }
}

/**
 * @param {import('./EstadoSimulador.js').EstadoSimulador} estado
 * @param {string} tipo "slice/action"
 * @param {unknown} payload
 */
export function aplicarAccionADatos(estado, tipo, payload) {
  const registro = REGISTROS[/** @type {keyof typeof REGISTROS} */ (tipo)];
  if (registro) {
    if (payload && typeof payload === 'object') registro(estado, copia(payload));
    return;
  }
  const [slice, nombre = ''] = tipo.split('/');
  const partes = /^(add|update|remove|set)(\w+)$/.exec(nombre);
  if (!partes) return;
  const [, operacion, entidad] = partes;
  const valor = copia(payload);
  if (slice === 'core' && entidad === 'Personal') {
    aplicarPersonal(estado, operacion, valor);
    return;
  }
  if (slice === 'tiempos' && nombre === 'addCentrosCoste' && Array.isArray(valor)) {
    for (const c of valor) aplicarAccionADatos(estado, 'tiempos/addCentroCoste', c);
    return;
  }
  const definicion = (LISTAS[slice] ?? []).find((l) =>
    operacion === 'set' ? l.plural === entidad : l.singular === entidad,
  );
  if (!definicion) return;
  const lista = definicion.lista(estado);
  const id = definicion.id;
  if (operacion === 'add') {
    if (valor && !lista.some((x) => x[id] === /** @type {any} */ (valor)[id])) lista.push(valor);
  } else if (operacion === 'update') {
    const existente = lista.find((x) => x[id] === /** @type {any} */ (valor)?.[id]);
    if (existente) Object.assign(existente, valor);
  } else if (operacion === 'remove') {
    const clave = typeof valor === 'string' && /^\d+$/.test(valor) ? Number(valor) : valor;
    definicion.asignar(
      estado,
      lista.filter((x) => x[id] !== clave),
    );
  } else if (Array.isArray(valor)) {
    definicion.asignar(estado, valor);
  }
}
