import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_tipoTrabajo } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { TipoTrabajo } from '../../server/registros/organizacion/TipoTrabajo';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectTiposTrabajo } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import type { EstadoStore } from '../../server/store/store';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { AbsPanelOrganizacion, type CampoOrganizacion, type EnvioOrganizacion } from './AbsPanelOrganizacion';
import { opcionesDepartamento } from './opcionesOrganizacion';

const acciones = organizacionSlice.actions;

const CAMPOS: readonly CampoOrganizacion<TipoTrabajo>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 20 },
  {
    campo: 'idDepartamento',
    clave: 'DEPARTAMENTO',
    tipo: 'select',
    obligatorio: true,
    opciones: (t) => opcionesDepartamento(t.idDepartamento),
  },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 250, tipo: 'area' },
];

const ENVIO: EnvioOrganizacion<TipoTrabajo> = {
  nuevo: (r, owner) => ServicioOrganizacion.newTipoTrabajo(r, owner, true),
  cambiar: (r, owner) => ServicioOrganizacion.setTipoTrabajo(r, owner, true),
  eliminar: (id, owner) => ServicioOrganizacion.delTipoTrabajo(id, owner, true),
  add: acciones.addTipoTrabajo,
  update: acciones.updateTipoTrabajo,
  remove: acciones.removeTipoTrabajo,
};

/** The kinds of work each department does, which cost centres are classified by. */
export class QuorviaPanelTipoTrabajo extends AbsPanelOrganizacion<TipoTrabajo> {
  static readonly codigoRuta = 'org_tipo_trabajo';

  protected readonly campoId = 'idTipoTrabajo';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelTipoTrabajo());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_tipoTrabajo, '1rem');
  }

  getTitle(): string {
    return translate('TIPO_DE_TRABAJO');
  }

  newVacio(): TipoTrabajo {
    return new TipoTrabajo();
  }

  protected crear(datos: unknown): TipoTrabajo {
    return new TipoTrabajo(datos as TipoTrabajo);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectTiposTrabajo(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CONFIGURACION);
  }

  protected textosBusqueda(t: TipoTrabajo): readonly string[] {
    return [t.nombre, t.codigo];
  }

  protected override renderElementoLista(t: TipoTrabajo) {
    return this.renderFila(
      t,
      icots_tipoTrabajo,
      LogicaOrganizacion.getNombreAbsolutoDepartamento(t.idDepartamento),
    );
  }
}

defineElement('quorvia-panel_tipo_trabajo', QuorviaPanelTipoTrabajo);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_tipo_trabajo': QuorviaPanelTipoTrabajo;
  }
}
