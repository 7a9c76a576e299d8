import { css, html, type CSSResult, type TemplateResult } from 'lit';
import { chevronRight } from '../kelo/icon/keloGlyphs';
import type { Icono } from '../recursos/iconos/dibujarIcono';
import { store, type EstadoStore } from '../server/store/store';
import { CentroTrabajo } from '../server/registros/organizacion/CentroTrabajo';
import { ConfiguracionOrganizacion } from '../server/registros/organizacion/ConfiguracionOrganizacion';
import { Departamento } from '../server/registros/organizacion/Departamento';
import { IconoTipoAusencia } from '../server/registros/organizacion/IconoTipoAusencia';
import { Perfil } from '../server/registros/organizacion/Perfil';
import { TipoTrabajo } from '../server/registros/organizacion/TipoTrabajo';
import { IconosTiposAusencia } from './IconosTiposAusencia';
import { campoDe, compararPorCampo, JerarquiaDepartamentos } from './JerarquiaDepartamentos';

type Estado = Pick<EstadoStore, 'organizacion'>;

/** The small arrow between the departments of a path. */
export const FLECHA_DEPARTAMENTO: Icono = chevronRight;

/** A department or a work type of the mixed tree list; departments carry their id negated. */
export type ElementoJerarquiaTipos = (Departamento | TipoTrabajo) & { id: number };

const organizacion = (state?: Estado) => (state ?? store.getState()).organizacion;
const jerarquia = (state?: Estado) => JerarquiaDepartamentos.de(organizacion(state).departamentos);

/** The departments, each sorted by the field, then listed depth first. */
export function departamentosEnJerarquia(
  departamentos: readonly Departamento[],
  campo = 'nombre',
  ascendente = true,
): Departamento[] {
  return new JerarquiaDepartamentos(departamentos).enJerarquia(
    compararPorCampo(campo || 'nombre', ascendente),
  );
}

/** The mixed tree list of departments, each followed by its work types. */
export function tiposTrabajoEnJerarquia(
  departamentos: readonly Departamento[],
  tipos: readonly TipoTrabajo[],
  campo: string,
  ascendente: boolean,
): ElementoJerarquiaTipos[] {
  const orden = compararPorCampo(campo?.trim() ? campo : 'nombre', ascendente);
  const porDepartamento = new Map<number, TipoTrabajo[]>();
  for (const tipo of [...tipos].sort(orden)) {
    const lista = porDepartamento.get(tipo.idDepartamento) ?? [];
    lista.push(tipo);
    porDepartamento.set(tipo.idDepartamento, lista);
  }
  const resultado: ElementoJerarquiaTipos[] = [];
  for (const d of departamentosEnJerarquia(departamentos, campo?.trim() ? campo : 'nombre', ascendente)) {
    const id = d.idDepartamento;
    resultado.push(Object.assign(d, { id: -id, idDepartamento: -id }));
    for (const tipo of porDepartamento.get(id) ?? [])
      resultado.push(Object.assign(tipo, { id: tipo.idTipoTrabajo }));
  }
  return resultado;
}

/** The department's path as a line of a list: ancestors, separator, name. */
export function renderAbsolutoDepartamento(
  cadena: readonly Departamento[],
  separador: unknown = FLECHA_DEPARTAMENTO,
): TemplateResult {
  return html`<span class="departamento-absoluto"
    >${cadena.map(
      (d, i) =>
        html`${i > 0 ? html`<span class="separador">${separador}</span>` : ''}<span>${d.nombre}</span>`,
    )}</span
  >`;
}

export const ESTILO_RENDER_ABSOLUTO_DEPARTAMENTO: CSSResult = css`
  .departamento-absoluto {
    display: inline-flex;
    align-items: center;
    height: 1.5rem;
    line-height: 1.5rem;
    white-space: nowrap;
  }
  .departamento-absoluto .separador {
    display: inline-flex;
    font-size: 0.75rem;
    margin: 0 0.25rem;
  }
`;

/**
 * The organisation records of the application store, read as new record instances. Each read takes a
 * state, or reads the store's current one.
 */
export class LogicaOrganizacion {
  static getIconoTipoAusencia(icono: IconoTipoAusencia | null | undefined): Icono {
    return IconosTiposAusencia[icono ?? IconoTipoAusencia.VACACION] ?? IconosTiposAusencia.VACACION;
  }

  static getConfiguracionOrganizacion(state?: Estado): ConfiguracionOrganizacion | undefined {
    const datos = organizacion(state).configuracionOrganizacion;
    return datos ? new ConfiguracionOrganizacion(datos) : undefined;
  }

  static getCentrosTrabajo(state?: Estado): CentroTrabajo[] {
    return organizacion(state).centrosTrabajo.map((c) => new CentroTrabajo(c));
  }

  static getCentroTrabajo(id: number, state?: Estado): CentroTrabajo | undefined {
    const datos = organizacion(state).centrosTrabajo.find((c) => c.idCentroTrabajo === id);
    return datos ? new CentroTrabajo(datos) : undefined;
  }

  static getPerfiles(state?: Estado): Perfil[] {
    return organizacion(state).perfiles.map((p) => new Perfil(p));
  }

  static getPerfil(id: number, state?: Estado): Perfil | undefined {
    const datos = organizacion(state).perfiles.find((p) => p.idPerfil === id);
    return datos ? new Perfil(datos) : undefined;
  }

  static getTiposTrabajo(state?: Estado): TipoTrabajo[] {
    return organizacion(state).tiposTrabajo.map((t) => new TipoTrabajo(t));
  }

  static getTipoTrabajo(id: number, state?: Estado): TipoTrabajo | undefined {
    const datos = organizacion(state).tiposTrabajo.find((t) => t.idTipoTrabajo === id);
    return datos ? new TipoTrabajo(datos) : undefined;
  }

  static getDepartamento(id: number, state?: Estado): Departamento | undefined {
    const datos = jerarquia(state).get(id);
    return datos ? new Departamento(datos) : undefined;
  }

  /** All departments; with `nombreAbsoluto`, each named by its path from the top. */
  static getDepartamentos(nombreAbsoluto = false, state?: Estado): Departamento[] {
    const j = jerarquia(state);
    return j.departamentos.map((d) => {
      const departamento = new Departamento(d);
      if (nombreAbsoluto) departamento.nombre = j.nombreAbsoluto(d.idDepartamento, ' > ');
      return departamento;
    });
  }

  static getNombreAbsolutoDepartamento(id: number, separador = ' > ', state?: Estado): string {
    return jerarquia(state).nombreAbsoluto(id, separador);
  }

  static getRenderAbsolutoDepartamento(
    departamento: Pick<Departamento, 'idDepartamento'> | null | undefined,
    separador: unknown = FLECHA_DEPARTAMENTO,
    state?: Estado,
  ): TemplateResult {
    const cadena = departamento ? jerarquia(state).cadena(departamento.idDepartamento).reverse() : [];
    return renderAbsolutoDepartamento(
      cadena.map((d) => new Departamento(d)),
      separador,
    );
  }

  static getStyleRenderAbsolutoDepartamento(): CSSResult {
    return ESTILO_RENDER_ABSOLUTO_DEPARTAMENTO;
  }

  /** -1 for an id that is not found, 0 for a top-level department, else one more than the parent's. */
  static getNivelDepartamento(id: number, state?: Estado): number {
    return jerarquia(state).nivel(id);
  }

  /** 0 for a department that is not found or at the top level, else one more than the parent's. */
  static getProfundidadDepartamento(id: number, state?: Estado): number {
    return jerarquia(state).profundidad(id);
  }

  static getDepartamentosEnJerarquia(campo = 'nombre', ascendente = true, state?: Estado): Departamento[] {
    return departamentosEnJerarquia(this.getDepartamentos(false, state), campo, ascendente);
  }

  /** The id followed by the ids of all its descendants, depth first; [] for a negative id. */
  static getDepartamentosHijoEnJerarquia(id: number, state?: Estado): number[] {
    return jerarquia(state).descendientes(id);
  }

  static getIDsDepartamentosSuperiores(id: number, incluir = false, state?: Estado): number[] {
    return jerarquia(state).superiores(id, incluir);
  }

  /** The second id is 0, the first one, or one of its ancestors. */
  static enDepartamento(id: number, ancestro: number, state?: Estado): boolean {
    return jerarquia(state).enDepartamento(id, ancestro);
  }

  /** The hierarchy without the department and its descendants (all departments for 0). */
  static getPosiblesDepartamentosPadre(id: number, state?: Estado): Departamento[] {
    const fuera = new Set(id === 0 ? [] : jerarquia(state).descendientes(id));
    return this.getDepartamentosEnJerarquia('nombre', true, state).filter(
      (d) => !fuera.has(d.idDepartamento),
    );
  }

  /** The department's work types, and those of its descendants with `incluirHijos`. */
  static getTiposTrabajoDepatamento(
    idDepartamento: number,
    soloHabilitados = false,
    incluirHijos = false,
    state?: Estado,
  ): TipoTrabajo[] {
    if (idDepartamento < 0) return [];
    const departamentos = new Set(
      incluirHijos ? jerarquia(state).descendientes(idDepartamento) : [idDepartamento],
    );
    return this.getTiposTrabajo(state).filter(
      (t) => departamentos.has(t.idDepartamento) && (!soloHabilitados || t.habilitado !== false),
    );
  }

  static getTiposTrabajoEnJerarquia(
    campo = 'nombre',
    ascendente = true,
    state?: Estado,
  ): ElementoJerarquiaTipos[] {
    return tiposTrabajoEnJerarquia(
      this.getDepartamentos(false, state),
      this.getTiposTrabajo(state),
      campo,
      ascendente,
    );
  }

  /** The path of a field from the top, each element after the separator; empty for an id that is not found. */
  static getRutaDepratamento(id: number, campo = 'nombre', separador = '/', state?: Estado): string {
    return jerarquia(state)
      .cadena(id)
      .reverse()
      .map((d) => `${separador}${String(campoDe(d, campo) ?? '')}`)
      .join('');
  }
}
