import { defineElement } from '../../kelo/element/defineElement';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import {
  AbsPanelOrganizacion,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from '../../organizacion/paneles/AbsPanelOrganizacion';
import { icots_actividad } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectActividades } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import type { EstadoStore } from '../../server/store/store';
import { Actividad, CategoriaActividad } from '../entidades/Actividad';
import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionActividades, listasTiemposDelStore } from '../exportacionTiempos';
import { definicionImportacionActividad } from '../importacion/definicionesImportacionTiempos';
import { importarTiempos } from '../importacion/importarTiempos';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<Actividad>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 16 },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 4096, tipo: 'area' },
  {
    campo: 'tipo',
    clave: 'TIPO',
    tipo: 'select',
    codigos: true,
    opciones: () => Object.values(CategoriaActividad).map((t) => ({ value: t, name: translate(t) })),
  },
];
const TARIFA: CampoOrganizacion<Actividad> = { campo: 'tarifa', clave: 'TARIFA', tipo: 'numero' };

const ENVIO: EnvioOrganizacion<Actividad> = {
  nuevo: (a, owner) => ServicioTiempos.newActividad(a, owner, true),
  cambiar: (a, owner) => ServicioTiempos.setActividad(a, owner, true),
  eliminar: (id, owner) => ServicioTiempos.delActividad(id, owner, true),
  add: acciones.addActividad,
  update: acciones.updateActividad,
  remove: acciones.removeActividad,
};

/** The activities entries are booked as; the rate is shown only to who may see rates. */
export class QuorviaPanelActividad extends AbsPanelOrganizacion<Actividad> {
  static readonly codigoRuta = 'pts_act';

  protected readonly campoId = 'idActividad';
  protected readonly envio = ENVIO;

  protected get campos(): readonly CampoOrganizacion<Actividad>[] {
    return LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS) ? [...CAMPOS, TARIFA] : CAMPOS;
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelActividad());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_actividad, '1rem');
  }

  getTitle(): string {
    return LogicaTiempos.NombreActividad;
  }

  override getDefaultSize(): KeloSize {
    return { width: '60rem', height: '50rem' };
  }

  newVacio(): Actividad {
    return new Actividad();
  }

  protected crear(datos: unknown): Actividad {
    return new Actividad(datos as Actividad);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectActividades(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_ACTIVIDAD);
  }

  protected textosBusqueda(a: Actividad): readonly string[] {
    return [a.nombre, a.codigo];
  }

  /**
   * A normal activity made common or of inactivity goes to every department and loses its own
   * departments: the user confirms it first.
   */
  protected override async comprobarReglas(actividad: Actividad): Promise<boolean> {
    const antes = this.getEntidad(actividad.idActividad);
    if (!antes || antes.tipo !== CategoriaActividad.NORMAL || actividad.tipo === CategoriaActividad.NORMAL)
      return true;
    const nombre = LogicaTiempos.NombreActividad.toLocaleLowerCase();
    const clave =
      actividad.tipo === CategoriaActividad.COMUN
        ? 'VA_A_GUARDAR_UNA_X_MARCADA_COMO_COMUN'
        : 'VA_A_GUARDAR_UNA_X_MARCADA_COMO_INACTIVIDAD';
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ATENCION'),
      `${translate(clave, nombre)}.\n${translate(
        'ESTAS_X_SE_ASIGNAN_A_TODOS_LOS_DEPARTAMENTOS_Y_SE_ELIMINAN_LAS_ASIGNACIONES_INDIVIDUALES_A_DEPARTAMENTO_SI_LAS_TUVIESE',
        LogicaTiempos.NombreActividades.toLocaleLowerCase(),
      )}.\n\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    return respuesta === KeloMessageResult.YES;
  }

  protected override definicionExportacion(): DefinicionExportacion {
    return definicionActividades(listasTiemposDelStore());
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionActividad(this.owner);
  }

  protected override importar(definicion: DefinicionImportacion): Promise<void> {
    return importarTiempos(definicion, this.owner);
  }

  protected override renderElementoLista(a: Actividad) {
    return this.renderFila(a, icots_actividad, a.codigo);
  }
}

defineElement('quorvia-panel_actividad', QuorviaPanelActividad);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_actividad': QuorviaPanelActividad;
  }
}
