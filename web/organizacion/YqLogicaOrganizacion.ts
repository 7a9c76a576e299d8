import type { CSSResult, TemplateResult } from 'lit';
import { estadoRegistrado } from '../server/store/estadoRegistrado';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { PoliticaSegundoFactor } from '../server/acceso/PoliticaSegundoFactor';
import { adaptadorClientesRegistry } from '../server/registros/registros';
import type { EstadoStore } from '../server/store/store';
import type { CentroTrabajo } from '../server/registros/organizacion/CentroTrabajo';
import type { ConfiguracionOrganizacion } from '../server/registros/organizacion/ConfiguracionOrganizacion';
import type { Departamento } from '../server/registros/organizacion/Departamento';
import { diaDe } from '../server/registros/organizacion/dias';
import type { Perfil } from '../server/registros/organizacion/Perfil';
import { Personal } from '../server/registros/organizacion/Personal';
import type { TipoTrabajo } from '../server/registros/organizacion/TipoTrabajo';
import { JerarquiaDepartamentos } from '../server/registros/organizacion/JerarquiaDepartamentos';
import {
  ESTILO_RENDER_ABSOLUTO_DEPARTAMENTO,
  FLECHA_DEPARTAMENTO,
  LogicaOrganizacion,
  renderAbsolutoDepartamento,
  type ElementoJerarquiaTipos,
} from './LogicaOrganizacion';

/** The store the shared layer's registry holds, when one is registered and it has the slices. */
function estado(): EstadoStore | undefined {
  const actual = estadoRegistrado();
  return actual?.organizacion && actual.core ? actual : undefined;
}

/** A read of the registered store, or the empty answer while none is registered. */
function leer<T>(lectura: (e: EstadoStore) => T, vacio: T): T {
  const e = estado();
  return e ? lectura(e) : vacio;
}

/**
 * The organisation reads of the shared business layer: the same as `LogicaOrganizacion`, over the store the
 * shared layer's registry gives; each answers an empty list or nothing while no store is registered.
 */
export class YqLogicaOrganizacion {
  /** Enabled, or no date given, or disabled on or after that date. */
  static visibleEnPeriodo(
    entidad: { habilitado?: boolean | null; fechaDeshabilitado?: string | null },
    fecha?: KeloDateInput,
  ): boolean {
    const dia = diaDe(fecha);
    if (entidad.habilitado !== false || !dia) return true;
    const deshabilitado = diaDe(entidad.fechaDeshabilitado);
    return !!deshabilitado && deshabilitado >= dia;
  }

  static getDepartamentos(): Departamento[] {
    return leer((e) => LogicaOrganizacion.getDepartamentos(false, e), []);
  }

  static getDepartamento(id: number): Departamento | undefined {
    return leer((e) => LogicaOrganizacion.getDepartamento(id, e), undefined);
  }

  static getNivelDepartamento(id: number): number {
    return leer((e) => LogicaOrganizacion.getNivelDepartamento(id, e), -1);
  }

  static enDepartamento(id: number, ancestro: number): boolean {
    return leer((e) => LogicaOrganizacion.enDepartamento(id, ancestro, e), ancestro === 0 || id === ancestro);
  }

  static getDepartamentosEnJerarquia(campo = 'nombre', ascendente = true): Departamento[] {
    return leer((e) => LogicaOrganizacion.getDepartamentosEnJerarquia(campo, ascendente, e), []);
  }

  static getPosiblesDepartamentosPadre(id: number): Departamento[] {
    return leer((e) => LogicaOrganizacion.getPosiblesDepartamentosPadre(id, e), []);
  }

  static getRenderAbsolutoDepartamento(
    departamento: Pick<Departamento, 'idDepartamento'> | null | undefined,
    separador: unknown = FLECHA_DEPARTAMENTO,
  ): TemplateResult {
    return leer(
      (e) => LogicaOrganizacion.getRenderAbsolutoDepartamento(departamento, separador, e),
      renderAbsolutoDepartamento([], separador),
    );
  }

  static getStyleRenderAbsolutoDepartamento(): CSSResult {
    return ESTILO_RENDER_ABSOLUTO_DEPARTAMENTO;
  }

  static getTiposTrabajo(): TipoTrabajo[] {
    return leer((e) => LogicaOrganizacion.getTiposTrabajo(e), []);
  }

  static getTiposTrabajoEnJerarquia(campo = 'nombre', ascendente = true): ElementoJerarquiaTipos[] {
    return leer((e) => LogicaOrganizacion.getTiposTrabajoEnJerarquia(campo, ascendente, e), []);
  }

  /** 0 for an id that is not found, else one more than the parent's: a top-level department has 1. */
  static getProfundidadDepartamento(id: number): number {
    return leer((e) => JerarquiaDepartamentos.de(e.organizacion.departamentos).niveles(id), 0);
  }

  /** The names of the ancestors and of the department, joined by the separator. */
  static getTextoAbsolutoDepartamento(
    departamento: Pick<Departamento, 'idDepartamento'> | null | undefined,
    separador = ' › ',
  ): string {
    if (!departamento) return '';
    return leer(
      (e) => LogicaOrganizacion.getNombreAbsolutoDepartamento(departamento.idDepartamento, separador, e),
      '',
    );
  }

  static getTodoPersonal(): Personal[] {
    return leer((e) => e.core.personal.map((p) => new Personal(p)), []);
  }

  static getPersonal(id: number): Personal | undefined {
    return leer((e) => {
      const datos = e.core.personal.find((p) => p.idPersonal === id);
      return datos ? new Personal(datos) : undefined;
    }, undefined);
  }

  /** The people whose ids are in the administrable list, or everybody when it is empty. */
  static getPersonalAdministrar(): Personal[] {
    return leer((e) => {
      const ids = new Set(e.core.idPersonalAdministrar);
      return e.core.personal
        .filter((p) => ids.size === 0 || ids.has(p.idPersonal))
        .map((p) => new Personal(p));
    }, []);
  }

  /** First name and first surname, blanks skipped. */
  static getNombrePersonal(persona: Pick<Personal, 'nombre' | 'apellido1'> | null | undefined): string {
    return [persona?.nombre, persona?.apellido1]
      .map((parte) => parte?.trim() ?? '')
      .filter((parte) => parte !== '')
      .join(' ');
  }

  static getConfiguracionOrganizacion(): ConfiguracionOrganizacion | undefined {
    return leer((e) => LogicaOrganizacion.getConfiguracionOrganizacion(e), undefined);
  }

  /** The company's policy lets people use two-step verification. */
  static usaSegundoFactor(): boolean {
    const politica = this.getConfiguracionOrganizacion()?.politicaSegundoFactor;
    return !!politica && politica !== PoliticaSegundoFactor.DESACTIVADO;
  }

  static getCentrosTrabajo(): CentroTrabajo[] {
    return leer((e) => LogicaOrganizacion.getCentrosTrabajo(e), []);
  }

  /** The client groups of the time-sheet slice. */
  static getGrupos(): readonly unknown[] {
    return leer((e) => adaptadorClientesRegistry.get().selectGrupos(e), []);
  }

  static getPerfiles(): Perfil[] {
    return leer((e) => LogicaOrganizacion.getPerfiles(e), []);
  }
}
