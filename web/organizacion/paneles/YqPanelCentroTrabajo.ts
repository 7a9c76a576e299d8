import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionImportacionCentroTrabajo } from '../importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { definicionCentrosTrabajo } from '../exportacion/definicionesExportacion';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroTrabajo } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { Rol } from '../../server/acceso/Rol';
import { CentroTrabajo } from '../../server/registros/organizacion/CentroTrabajo';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectCentrosTrabajo } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import type { EstadoStore } from '../../server/store/store';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import {
  AbsPanelOrganizacion,
  type CampoOrden,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from './AbsPanelOrganizacion';

const acciones = organizacionSlice.actions;

const CAMPOS: readonly CampoOrganizacion<CentroTrabajo>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'direccion', clave: 'DIRECCION', maximo: 255, tipo: 'area' },
  { campo: 'CP', clave: 'CODIGO_POSTAL', maximo: 10 },
  { campo: 'pais', clave: 'PAIS', maximo: 50 },
  { campo: 'provincia', clave: 'PROVINCIA', maximo: 20 },
  { campo: 'telefono1', clave: 'TELEFONO_1', maximo: 20 },
  { campo: 'telefono2', clave: 'TELEFONO_2', maximo: 20 },
  { campo: 'email1', clave: 'EMAIL_1', maximo: 50 },
  { campo: 'email2', clave: 'EMAIL_2', maximo: 50 },
  { campo: 'url', clave: 'URL', maximo: 255 },
];

const ENVIO: EnvioOrganizacion<CentroTrabajo> = {
  nuevo: (r, owner) => ServicioOrganizacion.newCentroTrabajo(r, owner, true),
  cambiar: (r, owner) => ServicioOrganizacion.setCentroTrabajo(r, owner, true),
  eliminar: (id, owner) => ServicioOrganizacion.delCentroTrabajo(id, owner, true),
  add: acciones.addCentroTrabajo,
  update: acciones.updateCentroTrabajo,
  remove: acciones.removeCentroTrabajo,
  reasignacion: 'CENTRO_DE_TRABAJO',
  nombresUnicos: true,
};

/** The company's work centres: where people work, with their address and contact data. */
export class YqPanelCentroTrabajo extends AbsPanelOrganizacion<CentroTrabajo> {
  protected override definicionExportacion(): DefinicionExportacion {
    return definicionCentrosTrabajo();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionCentroTrabajo(this.owner);
  }

  static readonly codigoRuta = 'org_centro_trabajo';

  protected readonly campoId = 'idCentroTrabajo';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;
  protected override get camposOrden(): readonly CampoOrden<CentroTrabajo>[] {
    return [
      { campo: 'nombre', clave: 'NOMBRE' },
      { campo: 'pais', clave: 'PAIS' },
      { campo: 'CP', clave: 'CODIGO_POSTAL' },
    ];
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new YqPanelCentroTrabajo());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroTrabajo, '1rem');
  }

  getTitle(): string {
    return translate('CENTRO_DE_TRABAJO');
  }

  newVacio(): CentroTrabajo {
    return new CentroTrabajo();
  }

  protected crear(datos: unknown): CentroTrabajo {
    return new CentroTrabajo(datos as CentroTrabajo);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectCentrosTrabajo(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_EMPRESA) && LogicaSesion.cumpleRol(Rol.G_ADMIN);
  }

  protected textosBusqueda(c: CentroTrabajo): readonly string[] {
    return [c.nombre, c.pais];
  }

  protected override renderElementoLista(c: CentroTrabajo) {
    return this.renderFila(c, icots_centroTrabajo, [c.provincia, c.url].filter(Boolean).join(' · '));
  }
}

defineElement('yq-panel_centro_trabajo', YqPanelCentroTrabajo);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_centro_trabajo': YqPanelCentroTrabajo;
  }
}
