import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionImportacionPerfil } from '../importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { definicionPerfiles } from '../exportacion/definicionesExportacion';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_perfil } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { Perfil } from '../../server/registros/organizacion/Perfil';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectPerfiles } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import type { EstadoStore } from '../../server/store/store';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { preguntarFechaEfecto } from './fechaEfecto';
import { leerHistorico, textoHistorico, textoTarifa, type EntradaHistorico } from './historicos';
import {
  AbsPanelOrganizacion,
  type CampoOrden,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from './AbsPanelOrganizacion';

const acciones = organizacionSlice.actions;

const CAMPOS: readonly CampoOrganizacion<Perfil>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 250, tipo: 'area' },
  { campo: 'formacion', clave: 'FORMACION', maximo: 250, tipo: 'area' },
  { campo: 'otros', clave: 'OTROS', maximo: 250, tipo: 'area' },
];

const TARIFA: CampoOrganizacion<Perfil> = { campo: 'tarifa', clave: 'TARIFA', tipo: 'numero' };

const ENVIO: EnvioOrganizacion<Perfil> = {
  nuevo: (r, owner) => ServicioOrganizacion.newPerfil(r, owner, true),
  cambiar: (r, owner, fecha) => ServicioOrganizacion.setPerfil(r, fecha, owner, true),
  eliminar: (id, owner) => ServicioOrganizacion.delPerfil(id, owner, true),
  add: acciones.addPerfil,
  update: acciones.updatePerfil,
  remove: acciones.removePerfil,
  reasignacion: 'PERFIL',
  nombresUnicos: true,
};

/** The professional profiles people have, with their hourly rate for those who may see rates. */
export class QuorviaPanelPerfil extends AbsPanelOrganizacion<Perfil> {
  protected override definicionExportacion(): DefinicionExportacion {
    return definicionPerfiles();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionPerfil(this.owner);
  }

  static readonly codigoRuta = 'org_perfiles';

  protected readonly campoId = 'idPerfil';
  protected readonly envio = ENVIO;

  protected override get camposOrden(): readonly CampoOrden<Perfil>[] {
    const nombre: CampoOrden<Perfil> = { campo: 'nombre', clave: 'NOMBRE' };
    return LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)
      ? [nombre, { campo: 'tarifa', clave: 'TARIFA' }]
      : [nombre];
  }

  protected get campos(): readonly CampoOrganizacion<Perfil>[] {
    return LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS) ? [...CAMPOS, TARIFA] : CAMPOS;
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelPerfil());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_perfil, '1rem');
  }

  getTitle(): string {
    return translate('PERFILES');
  }

  newVacio(): Perfil {
    return new Perfil();
  }

  protected crear(datos: unknown): Perfil {
    return new Perfil(datos as Perfil);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectPerfiles(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CONFIGURACION);
  }

  /** A new rate applies from the day the user gives. */
  protected override fechaEfecto(anterior: Perfil, perfil: Perfil): Promise<string | null | false> {
    if (!LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS) || anterior.tarifa === perfil.tarifa)
      return Promise.resolve(null);
    return preguntarFechaEfecto('INDIQUE_LA_FECHA_DE_EFECTO_DEL_CAMBIO_DE_TARIFA', undefined, this.owner);
  }

  protected override async leerHistoricos(id: number): Promise<Record<string, string>> {
    if (!LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)) return {};
    const entradas = await leerHistorico(() =>
      ServicioOrganizacion.getHistoricoTarifasPerfil<EntradaHistorico>(id, undefined, true),
    );
    return { tarifa: textoHistorico('HISTORICO_DE_TARIFAS', entradas, textoTarifa) };
  }

  protected textosBusqueda(p: Perfil): readonly string[] {
    return [p.nombre, p.descripcion, p.formacion, p.otros];
  }

  protected override renderElementoLista(p: Perfil) {
    return this.renderFila(p, icots_perfil, p.descripcion);
  }
}

defineElement('quorvia-panel_perfil', QuorviaPanelPerfil);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_perfil': QuorviaPanelPerfil;
  }
}
