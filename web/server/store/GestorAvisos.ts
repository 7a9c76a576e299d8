import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloDate } from '../../kelo/util/KeloDate';
import { Modulo } from '../acceso/Modulo';
import { Permiso } from '../acceso/Permiso';
import { Rol } from '../acceso/Rol';
import { AbsLogicaSesion } from '../sesion/AbsLogicaSesion';
import { observarStore } from './observarStore';
import { RecargaCoalescida } from './RecargaCoalescida';
import { extensionesStore } from './extensionesStore';
import { coreSlice, TipoAviso, type Aviso } from './slices/coreSlice';
import { store, type EstadoStore } from './store';

const logger = new KeloLogger('logic.store.GestorAvisos');

export const AVISO_CALENDARIOS = 'calendariosPendientes';
export const AVISO_GASTOS_USUARIO = 'notasGastosUsuarioPendientes';
export const AVISO_GASTOS_RESPONSABLE = 'notasGastosResponsablePendientes';

const MS_COMPROBAR_MES = 3_600_000;

const mes = () => {
  const hoy = KeloDate.today();
  return hoy.getFullYear() * 12 + hoy.getMonth();
};

/**
 * The user's standing notices, derived from the store: the company calendars not yet defined (for those
 * who manage calendars) and the pending expense notes. A notice is dispatched only when its level or text
 * changes.
 */
export class GestorAvisos {
  private static instancia: GestorAvisos | undefined;

  private readonly calendarios = new RecargaCoalescida(
    () => this.comprobarCalendarios(),
    logger,
    'No se han podido comprobar los calendarios de la empresa.',
  );
  private mesComprobado = mes();

  static getInstance(): GestorAvisos {
    GestorAvisos.instancia ??= new GestorAvisos();
    return GestorAvisos.instancia;
  }

  private constructor() {
    const calendarios = () => void this.calendarios.solicitar();
    const gastos = () => this.comprobarGastos(store.getState());
    observarStore(store, (e) => e.core.calendariosEmpresa, calendarios);
    observarStore(store, (e) => e.gastos.tareasPendientes, gastos);
    const selectores: ((e: EstadoStore) => unknown)[] = [
      (e: EstadoStore) => e.sesion.usuario,
      (e: EstadoStore) => e.core.permisos,
      (e: EstadoStore) => e.core.modulos,
    ];
    for (const selector of selectores) {
      observarStore(store, selector, calendarios, true);
      observarStore(store, selector, gastos, true);
    }
    setInterval(() => {
      if (mes() === this.mesComprobado) return;
      this.mesComprobado = mes();
      calendarios();
    }, MS_COMPROBAR_MES);
  }

  private async comprobarCalendarios(): Promise<void> {
    const estado = store.getState();
    const gestiona =
      AbsLogicaSesion.cumpleRol(Rol.L_ADMIN, estado) &&
      AbsLogicaSesion.tienePermiso(Permiso.ORG_CALENDARIO, estado);
    if (!gestiona) return this.avisar(AVISO_CALENDARIOS, null);
    const hoy = KeloDate.today();
    const anios = [hoy.getFullYear(), ...(hoy.getMonth() === 11 ? [hoy.getFullYear() + 1] : [])];
    const faltan: number[] = [];
    for (const anio of anios) if (!(await this.calendarioEmpresa(anio))) faltan.push(anio);
    this.avisar(
      AVISO_CALENDARIOS,
      faltan.length
        ? {
            nivel: TipoAviso.WARNING,
            mensaje: translate('LA_EMPRESA_AUN_NO_TIENE_DEFINIDO_UN_CALENDARIO_PARA_X', faltan.join(', ')),
          }
        : null,
    );
  }

  /** The company's calendar of a year, from the calendar logic's cache. */
  private calendarioEmpresa(periodo: number): Promise<unknown> {
    const logica = extensionesStore.logicaCalendario;
    if (!logica) throw new Error('Lógica de calendarios no registrada.');
    return logica.getCalendarioEmpresa(periodo);
  }

  private comprobarGastos(estado: EstadoStore): void {
    const conGastos = AbsLogicaSesion.moduloActivadoUsuario(Modulo.NOTA_GASTOS, estado);
    const tareas = estado.gastos.tareasPendientes;
    const aviso = (clave: string, cuenta: unknown): Aviso | null =>
      conGastos && typeof cuenta === 'number' && cuenta > 0
        ? { nivel: TipoAviso.WARNING, mensaje: `${translate(clave)}: ${cuenta}` }
        : null;
    this.avisar(
      AVISO_GASTOS_USUARIO,
      aviso('AVISO_NOTAS_DE_GASTOS_PROPIAS_PENDIENTES', tareas?.notasPendientesUsuario),
    );
    this.avisar(
      AVISO_GASTOS_RESPONSABLE,
      aviso('AVISO_NOTAS_DE_GASTOS_POR_GESTIONAR', tareas?.notasPendientesResponsable),
    );
  }

  private avisar(clave: string, aviso: Aviso | null): void {
    const actual = store.getState().core.avisos[clave] ?? null;
    if (actual?.nivel === aviso?.nivel && actual?.mensaje === aviso?.mensaje) return;
    store.dispatch(coreSlice.actions.setAvisos({ [clave]: aviso }));
  }
}
