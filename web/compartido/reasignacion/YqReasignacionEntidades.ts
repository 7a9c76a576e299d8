import { KeloDateBox } from '../../kelo/calendar/KeloDateBox';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import {
  icots_centroTrabajo,
  icots_departamento,
  icots_perfil,
} from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import type { DependenciasOrganizacion } from '../../server/registros/AbsServicioOrganizacion';
import { JerarquiaDepartamentos } from '../../server/registros/organizacion/JerarquiaDepartamentos';
import { servicioOrganizacionRegistry } from '../../server/registros/registros';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { selectCentrosTrabajo, selectDepartamentos, selectPerfiles } from '../../server/store/selectores';
import { YqPanelOpciones } from './YqPanelOpciones';
import { YqPanelSeleccionElemento, type ElementoSeleccionable } from './YqPanelSeleccionElemento';

export type TipoReasignacion = 'CENTRO_DE_TRABAJO' | 'DEPARTAMENTO' | 'PERFIL';

const OPCION_DESHABILITAR_TODO = 0;
const OPCION_REASIGNAR = 1;

/** The server's refusal, with its text. */
async function avisar(error: unknown, owner: KeloWindow | undefined): Promise<void> {
  await getMessageBox().showWarning(translate('ATENCION'), textoError(error), owner);
}

const porNombre = (a: ElementoSeleccionable, b: ElementoSeleccionable) =>
  KeloString.compare(a.nombre, b.nombre);

/**
 * Disabling a work centre, department or profile that enabled records depend on: the user chooses to
 * disable them too or to move them to another record, and the server does either in one call.
 */
export class YqReasignacionEntidades {
  private static nombreCentroCoste: (() => string) | undefined;

  /** How cost centres are called in this company (a setting of the time sheets). */
  static registrarNombreCentroCoste(fn: () => string): void {
    YqReasignacionEntidades.nombreCentroCoste = fn;
  }

  static getNombreTipo(tipo: TipoReasignacion): string {
    return translate(tipo === 'CENTRO_DE_TRABAJO' || tipo === 'DEPARTAMENTO' ? tipo : 'PERFIL');
  }

  /** Whether the record may be disabled: true with no dependants; otherwise what the user chose, done by the server. */
  static async prepararDeshabilitado(
    tipo: TipoReasignacion,
    id: number,
    nombre: string,
    owner?: KeloWindow,
  ): Promise<boolean> {
    const servicio = servicioOrganizacionRegistry.get();
    let dependencias: DependenciasOrganizacion | undefined;
    try {
      dependencias = await (tipo === 'CENTRO_DE_TRABAJO'
        ? servicio.getDependenciasCentroTrabajo(id, owner, true)
        : tipo === 'DEPARTAMENTO'
          ? servicio.getDependenciasDepartamento(id, owner, true)
          : servicio.getDependenciasPerfil(id, owner, true));
    } catch (error) {
      await avisar(error, owner);
      return false;
    }
    if (!dependencias) return false;
    const { usuarios = 0, centrosCoste = 0, tiposTrabajo = 0, subdepartamentos = 0 } = dependencias;
    if (usuarios + centrosCoste + tiposTrabajo === 0) return true;
    const nombreTipo = YqReasignacionEntidades.getNombreTipo(tipo);
    const lineas = [
      [translate('USUARIOS'), usuarios],
      [YqReasignacionEntidades.nombreCentroCoste?.() || translate('CENTRO_DE_COSTE'), centrosCoste],
      [translate('TIPOS_DE_TRABAJO'), tiposTrabajo],
    ]
      .filter(([, cuenta]) => Number(cuenta) > 0)
      .map(([texto, cuenta]) => `· ${texto}: ${cuenta}\n`)
      .join('');
    let mensaje = translate('PREGUNTA_DESHABILITAR_CON_VINCULADOS', nombre, lineas, nombreTipo.toLowerCase());
    if (subdepartamentos > 0)
      mensaje += `\n\n${translate('LOS_SUBDEPARTAMENTOS_SE_DESHABILITAN_EN_CUALQUIER_CASO', subdepartamentos)}`;
    const opcion = await YqPanelOpciones.show(
      translate('DESHABILITAR'),
      mensaje,
      [translate('DESHABILITAR_TODO'), translate('REASIGNAR')],
      owner,
    );
    if (opcion !== OPCION_DESHABILITAR_TODO && opcion !== OPCION_REASIGNAR) return false;
    let destino = 0;
    let fecha: string | undefined;
    if (opcion === OPCION_REASIGNAR) {
      const elegido = await YqReasignacionEntidades.seleccionarEntidadReasignar(tipo, id, nombreTipo, owner);
      if (elegido === undefined) return false;
      destino = elegido;
      if (tipo === 'PERFIL') {
        fecha = await KeloDateBox.show(
          translate('FECHA_DE_EFECTO'),
          translate('INDIQUE_DESDE_QUE_FECHA_TIENEN_LOS_USUARIOS_EL_NUEVO_PERFIL'),
          translate('ACEPTAR'),
          KeloDate.today(),
          undefined,
          undefined,
          owner,
        );
        if (!fecha) return false;
      }
    }
    try {
      const hecho = await (tipo === 'CENTRO_DE_TRABAJO'
        ? servicio.deshabilitarCentroTrabajo(id, destino, owner, true)
        : tipo === 'DEPARTAMENTO'
          ? servicio.deshabilitarDepartamento(id, destino, owner, true)
          : servicio.deshabilitarPerfil(id, destino, fecha, owner, true));
      return hecho === true;
    } catch (error) {
      await avisar(error, owner);
      return false;
    }
  }

  /** The record the dependants move to, chosen among the enabled ones they may go to; nothing when none or cancelled. */
  static async seleccionarEntidadReasignar(
    tipo: TipoReasignacion,
    id: number,
    nombreTipo: string,
    owner?: KeloWindow,
  ): Promise<number | undefined> {
    const candidatos = YqReasignacionEntidades.candidatos(tipo, id);
    if (candidatos.length === 0) {
      await getMessageBox().showWarning(
        translate('DESHABILITAR'),
        translate('NO_HAY_NINGUN_X_HABILITADO_AL_QUE_REASIGNAR', nombreTipo.toLowerCase()),
        owner,
      );
      return undefined;
    }
    const icono =
      tipo === 'CENTRO_DE_TRABAJO'
        ? icots_centroTrabajo
        : tipo === 'DEPARTAMENTO'
          ? icots_departamento
          : icots_perfil;
    return YqPanelSeleccionElemento.show(
      translate('SELECCION_DE_X', nombreTipo.toLowerCase()),
      translate('SELECCIONE_EL_X_AL_QUE_SE_REASIGNAN', nombreTipo.toLowerCase()),
      candidatos,
      icono,
      owner,
    );
  }

  private static candidatos(tipo: TipoReasignacion, id: number): ElementoSeleccionable[] {
    const estado = estadoRegistrado();
    if (!estado) return [];
    if (tipo === 'DEPARTAMENTO') {
      const jerarquia = JerarquiaDepartamentos.de(selectDepartamentos(estado));
      const fuera = new Set([id, ...jerarquia.descendientes(id)]);
      return jerarquia
        .enJerarquia()
        .filter((d) => d.habilitado && !fuera.has(d.idDepartamento))
        .map((d) => ({ id: d.idDepartamento, nombre: jerarquia.nombreAbsoluto(d.idDepartamento, ' > ') }));
    }
    const lista =
      tipo === 'CENTRO_DE_TRABAJO'
        ? selectCentrosTrabajo(estado).map((c) => ({
            id: c.idCentroTrabajo,
            nombre: c.nombre ?? '',
            habilitado: c.habilitado,
          }))
        : selectPerfiles(estado).map((p) => ({
            id: p.idPerfil,
            nombre: p.nombre ?? '',
            habilitado: p.habilitado,
          }));
    return lista
      .filter((e) => e.habilitado && e.id !== id)
      .map(({ id: idElemento, nombre }) => ({ id: idElemento, nombre }))
      .sort(porNombre);
  }
}
