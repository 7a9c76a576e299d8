import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import {
  AbsPanelOrganizacion,
  type CampoOrganizacion,
  type EnvioOrganizacion,
} from '../../organizacion/paneles/AbsPanelOrganizacion';
import { opcionesCentroTrabajo } from '../../organizacion/paneles/opcionesOrganizacion';
import { icots_cliente } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectClientes } from '../../server/store/selectores';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store, type EstadoStore } from '../../server/store/store';
import { Cliente } from '../entidades/Cliente';
import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionClientes, listasTiemposDelStore } from '../exportacionTiempos';
import { definicionImportacionCliente } from '../importacion/definicionesImportacionTiempos';
import { importarTiempos } from '../importacion/importarTiempos';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

const acciones = tiemposSlice.actions;

const CAMPOS: readonly CampoOrganizacion<Cliente>[] = [
  { campo: 'nombre', clave: 'NOMBRE', maximo: 80, obligatorio: true },
  { campo: 'codigo', clave: 'CODIGO', maximo: 15 },
  { campo: 'cif', clave: 'CIF', maximo: 15 },
  { campo: 'descripcion', clave: 'DESCRIPCION', maximo: 255, tipo: 'area' },
  {
    campo: 'idGrupo',
    clave: 'GRUPO',
    tipo: 'select',
    opciones: () => [
      { value: 0, name: translate('SIN_DEFINIR') },
      ...LogicaTiempos.getGrupos()
        .map((g) => ({ value: g.idGrupo, name: g.nombre }))
        .sort((a, b) => KeloString.compare(a.name, b.name)),
    ],
  },
  {
    campo: 'idCentroTrabajo',
    clave: 'CENTRO_DE_TRABAJO',
    tipo: 'select',
    opciones: (c) => [
      { value: 0, name: translate('CUALQUIERA') },
      ...opcionesCentroTrabajo(c.idCentroTrabajo),
    ],
  },
];

const ENVIO: EnvioOrganizacion<Cliente> = {
  // A new client is one the user sees from now on: the lists of cost centres offer it.
  nuevo: async (c, owner) => {
    const datos = await ServicioTiempos.newCliente(c, owner, true);
    const id = Number(datos?.idCliente ?? 0);
    const visibles = store.getState().tiempos.clientesVisibles;
    if (id > 0 && !visibles.includes(id)) store.dispatch(acciones.setClientesVisibles([...visibles, id]));
    return datos;
  },
  cambiar: (c, owner) => ServicioTiempos.setCliente(c, owner, true),
  eliminar: (id, owner) => ServicioTiempos.delCliente(id, owner, true),
  add: acciones.addCliente,
  update: acciones.updateCliente,
  remove: acciones.removeCliente,
  nombresUnicos: true,
};

/** The company's clients, which cost centres are for; names are made unique before they are stored. */
export class QuorviaPanelCliente extends AbsPanelOrganizacion<Cliente> {
  static readonly codigoRuta = 'cli';

  protected readonly campoId = 'idCliente';
  protected readonly campos = CAMPOS;
  protected readonly envio = ENVIO;
  protected override readonly conInterruptorHabilitado = false;
  protected override readonly conFiltroDeshabilitados = false;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelCliente());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_cliente, '1rem');
  }

  getTitle(): string {
    return LogicaTiempos.NombreCliente;
  }

  override getDefaultSize(): KeloSize {
    return { width: '60rem', height: '40rem' };
  }

  newVacio(): Cliente {
    return new Cliente();
  }

  protected crear(datos: unknown): Cliente {
    return new Cliente(datos as Cliente);
  }

  protected seleccionar(estado: EstadoStore) {
    return selectClientes(estado);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE);
  }

  protected textosBusqueda(c: Cliente): readonly string[] {
    return [c.nombre, c.codigo];
  }

  protected override definicionExportacion(): DefinicionExportacion {
    return definicionClientes(listasTiemposDelStore());
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionCliente(this.owner);
  }

  protected override importar(definicion: DefinicionImportacion): Promise<void> {
    return importarTiempos(definicion, this.owner);
  }

  protected override renderElementoLista(c: Cliente) {
    return this.renderFila(c, icots_cliente, c.codigo);
  }
}

defineElement('quorvia-panel_cliente', QuorviaPanelCliente);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_cliente': QuorviaPanelCliente;
  }
}
