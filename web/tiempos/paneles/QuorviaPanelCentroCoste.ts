import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import '../../kelo/button/KeloButton';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { lock, unlock } from '../../kelo/icon/keloGlyphs';
import '../../kelo/input/KeloInputSearch';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTextarea';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import { opcionesCentroTrabajo, opcionesDepartamento } from '../../organizacion/paneles/opcionesOrganizacion';
import { icots_bloquear, icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { Rol } from '../../server/acceso/Rol';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Personal } from '../../server/registros/organizacion/Personal';
import { textoError } from '../../server/login/textoError';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import {
  selectCentrosCoste,
  selectCentrosCosteVisibles,
  selectClientes,
  selectConfiguracionTiempos,
} from '../../server/store/selectores';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { CentroCoste, TipoCentroCoste } from '../entidades/CentroCoste';
import { UsarNS } from '../entidades/ConfiguracionTiempos';
import { definicionCentrosCoste, listasTiemposDelStore } from '../exportacionTiempos';
import { definicionImportacionPartes } from '../importacion/definicionesImportacionPartes';
import { definicionImportacionCentroCoste } from '../importacion/definicionesImportacionTiempos';
import { importarTiempos } from '../importacion/importarTiempos';

import { navegacion } from '../../compartido/navegacion/navegacion';
import { TipoEntidadLog } from '../../compartido/log/lecturaLog';
import { LogicaTiempos } from '../LogicaTiempos';
import { opcionVerLog } from './opcionVerLog';
import { BloqueCamposExtra } from './BloqueCamposExtra';
import {
  cambiosSobreActual,
  campoObligatorioQueFalta,
  centroTrabajoPorDefecto,
  guardarUnoAUno,
  nombreParaCopia,
} from '../reglasCentroCoste';
import { ServicioTiempos } from '../ServicioTiempos';
import { QuorviaPanelCentroCosteIcac } from './QuorviaPanelCentroCosteIcac';
import { QuorviaPanelEquipoCentroCoste } from './QuorviaPanelEquipoCentroCoste';
import { CentroCosteICAC } from '../entidades/CentroCosteICAC';

const acciones = tiemposSlice.actions;
/** A noun or an action inside a sentence. */
const minusculas = (texto: string) => texto.toLocaleLowerCase();
const MAXIMO_NOMBRE = 50;
const MAXIMO_CODIGO = 16;
const MAXIMO_CODIGO_EXTENDIDO = 1024;

interface Opcion {
  value: number | string;
  name: string;
}

/** What a run over the selected cost centres changes: blocking or closing, on or off. */
interface CambioEstado {
  accion: 'BLOQUEAR' | 'DESBLOQUEAR' | 'CERRAR' | 'ABRIR';
  /** The cost centre already has the state the run gives. */
  hecho(c: CentroCoste): boolean;
  aplicar(c: CentroCoste): void;
  /** The question before the run, when the run asks one. */
  pregunta?: string;
}

const CAMBIOS: Record<CambioEstado['accion'], CambioEstado> = {
  BLOQUEAR: {
    accion: 'BLOQUEAR',
    hecho: (c) => c.bloqueado,
    aplicar: (c) => (c.bloqueado = true),
    pregunta: 'SI_BLOQUEA_EL_X_EL_EQUIPO_NO_PODRA_APUNTAR_NUEVAS_HORAS_SOBRE_EL',
  },
  DESBLOQUEAR: { accion: 'DESBLOQUEAR', hecho: (c) => !c.bloqueado, aplicar: (c) => (c.bloqueado = false) },
  CERRAR: {
    accion: 'CERRAR',
    hecho: (c) => c.cerrado,
    aplicar: (c) => {
      c.cerrado = true;
      c.fechaCierre = KeloDate.formatDateWS(KeloDate.today());
    },
    pregunta: 'SI_CIERRA_EL_X_ESTE_SE_OCULTARA_Y_EL_EQUIPO_NO_PODRA_APUNTAR_NUEVAS_HORAS_SOBRE_EL',
  },
  ABRIR: {
    accion: 'ABRIR',
    hecho: (c) => !c.cerrado,
    aplicar: (c) => {
      c.cerrado = false;
      c.fechaCierre = '';
    },
  },
};

/**
 * The cost centres entries are booked on: their list (closed ones hidden unless asked for, searched by
 * name or code and by client), the form, and blocking, closing and duplicating from the list's menu.
 * Saving a stored cost centre sends only what the user changed over the current stored copy.
 */
export class QuorviaPanelCentroCoste extends AbsPanelEdicion<CentroCoste> {
  static readonly codigoRuta = 'pts_cc';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    ocultarCerrados: { state: true },
    codigoEditable: { state: true },
    sinEquipo: { state: true },
    icacReportado: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 30%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 50rem;
      }
      /* The form takes the room the list leaves, so that large text wraps its labels instead of hiding its fields. */
      .formulario {
        flex: 1 1 0;
      }
      kelo-input_text,
      kelo-input_textarea,
      kelo-select {
        min-width: 0;
      }
      .fila,
      .filtros {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
        min-width: 0;
      }
      .fila > kelo-select {
        flex: 1;
        min-width: 0;
      }
      .contador {
        opacity: 0.75;
      }
      .alerta {
        color: var(--kelo-warningText, #b45309);
      }
      kelo-button svg {
        width: 1rem;
        height: 1rem;
      }
    `,
  ];

  protected readonly campoId = 'idCentroCoste';
  protected formulario = new CentroCoste();
  /** The record as the form loaded it: what the user changed is what differs from it. */
  private cargado = new CentroCoste();
  protected ocultarCerrados = true;
  protected codigoEditable = false;
  /** The selected cost centre has nobody in its team. */
  protected sinEquipo = false;
  /** With the ICAC feature: the selected cost centre is reported. */
  protected icacReportado = false;
  private busqueda = '';
  private busquedaCliente = '';
  private dejarDeObservar: (() => void)[] = [];

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelCentroCoste());
  }

  get default(): CentroCoste {
    return this.newVacio();
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return LogicaTiempos.NombreCentroCoste;
  }

  getDefaultSize(): KeloSize {
    return { width: '95rem', height: '50rem' };
  }

  // ---- rights ----

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE);
  }

  /** A manager who is no local administrator needs the separate right to create, duplicate and delete. */
  puedeCrear(): boolean {
    if (!this.puedeModificar()) return false;
    const rol = LogicaSesion.getMiUsuario()?.rol;
    const soloResponsable = rol === Rol.MANAGER;
    return !soloResponsable || LogicaSesion.tienePermiso(Permiso.PT_ALTA_NUEVO_CENTRO_COSTE);
  }

  private get codigosAutomaticos(): boolean {
    return LogicaTiempos.getConfiguracionTiempos().usarNS !== UsarNS.NO;
  }

  // ---- records ----

  newVacio(): CentroCoste {
    const centro = new CentroCoste();
    const usuario = LogicaSesion.getMiUsuario();
    const propio = usuario ? (LogicaCore.getPersonal(usuario.idPersonal) as Personal | undefined) : undefined;
    centro.idCentroTrabajo = centroTrabajoPorDefecto(
      LogicaOrganizacion.getCentrosTrabajo().filter((c) => c.habilitado),
      usuario && {
        idCentroTrabajo: propio?.idCentroTrabajo ?? 0,
        gestionaSuCentro: usuario.rol === Rol.MANAGER || usuario.rol === Rol.L_ADMIN,
      },
    );
    return centro;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    const refrescar = () => this.actualizarEntidadesEnCaliente(this.leerEntidades());
    this.dejarDeObservar = [
      observarCambiosStore(selectCentrosCoste, refrescar),
      observarCambiosStore(selectCentrosCosteVisibles, refrescar),
      observarCambiosStore(selectClientes, () => this.requestUpdate()),
      observarCambiosStore(selectConfiguracionTiempos, () => this.requestUpdate()),
    ];
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
    this.dejarDeObservar = [];
  }

  /** The visible cost centres, plus the selected one when it is not among them. */
  private leerEntidades(): CentroCoste[] {
    const visibles = LogicaTiempos.getCentrosCosteVisibles();
    const id = this.idSeleccionada || this.idSeleccionInicial || 0;
    if (id > 0 && !visibles.some((c) => c.idCentroCoste === id)) {
      const seleccionada = LogicaTiempos.getCentroCoste(id);
      if (seleccionada) visibles.push(seleccionada);
    }
    return visibles;
  }

  /** A route may name a cost centre the cache does not hold yet: it is loaded, and the list then selects it. */
  override async setEstadoRuta(estado: string): Promise<void> {
    await super.setEstadoRuta(estado);
    const id = this.idSeleccionInicial ?? 0;
    if (id > 0 && !this.getEntidad(id)) await LogicaTiempos.asegurarCentrosCoste([id]);
  }

  /** While the route's cost centre is on its way, the route keeps naming it. */
  override getEstadoRuta(): string {
    const pendiente = this.idSeleccionada > 0 ? 0 : (this.idSeleccionInicial ?? 0);
    return pendiente > 0 ? String(pendiente) : super.getEstadoRuta();
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = this.leerEntidades();
    this.actualizarOrdenarEntidades(this.criterioOrden ?? { campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  override filtrarEntidades(): void {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    const textoCliente = KeloString.normalizeSimilarText(this.busquedaCliente);
    const clientes = textoCliente
      ? new Set(
          LogicaTiempos.getClientesVisibles()
            .filter((c) =>
              [c.nombre, c.codigo].some((x) => KeloString.normalizeSimilarText(x).includes(textoCliente)),
            )
            .map((c) => c.idCliente),
        )
      : undefined;
    this.entidadesFiltradas = this.entidades.filter(
      (c) =>
        (!this.ocultarCerrados || !c.cerrado || c.idCentroCoste === this.idSeleccionada) &&
        (!texto ||
          [c.nombre, c.codigo ?? ''].some((x) => KeloString.normalizeSimilarText(x).includes(texto))) &&
        (!clientes || clientes.has(c.idCliente)),
    );
  }

  rellenarCamposFormulario(centro: CentroCoste): void {
    this.cargado = new CentroCoste(centro.obj() as never);
    this.formulario = new CentroCoste(centro.obj() as never);
    this.codigoEditable = false;
    void this.comprobarEquipo(centro.idCentroCoste);
    void this.leerIcac(centro.idCentroCoste);
  }

  private get conIcac(): boolean {
    return LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.ICAC);
  }

  private async leerIcac(id: number): Promise<CentroCosteICAC | undefined> {
    this.icacReportado = false;
    if (id <= 0 || !this.conIcac) return undefined;
    const datos = await ServicioTiempos.getCentroCosteICAC(id, this.owner).catch(() => undefined);
    const icac = new CentroCosteICAC({ ...(datos ?? {}), idCentroCoste: id });
    if (this.formulario.idCentroCoste === id) this.icacReportado = icac.seReporta;
    return icac;
  }

  /** The ICAC data of the stored cost centre selected; read again once the dialog closes. */
  async abrirIcac(): Promise<void> {
    const id = this.formulario.idCentroCoste;
    const datos = await this.leerIcac(id);
    if (!datos) return;
    await QuorviaPanelCentroCosteIcac.show(datos, this.formulario.cerrado, this.owner);
    await this.leerIcac(id);
  }

  private async comprobarEquipo(id: number): Promise<void> {
    this.sinEquipo = false;
    if (id <= 0) return;
    const existe = await ServicioTiempos.equipoExiste(id, this.owner).catch(() => undefined);
    if (this.formulario.idCentroCoste === id) this.sinEquipo = existe === false;
  }

  /** The team of the one stored cost centre selected, once its pending changes are saved or dropped. */
  async abrirEquipo(): Promise<void> {
    const id = this.formulario.idCentroCoste;
    if (id <= 0 || !LogicaSesion.tienePermiso(Permiso.PT_ASIGNACION_EQUIPOS)) return;
    if (!(await this.guardarCambiosPreguntando())) return;
    await QuorviaPanelEquipoCentroCoste.show(id, this.owner);
    await this.comprobarEquipo(id);
  }

  private readonly camposExtra = new BloqueCamposExtra(
    this,
    'CENTRO_DE_COSTE',
    () => ({ id: this.formulario.idCentroCoste, texto: this.formulario.propiedadesExtra }),
    (texto) => this.poner('propiedadesExtra', texto),
  );

  private get puedeVerPresupuestos(): boolean {
    return (
      LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE) &&
      LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)
    );
  }

  /** The budgets of the one stored cost centre selected, once its pending changes are saved or dropped. */
  async abrirPresupuestos(): Promise<void> {
    const id = this.formulario.idCentroCoste;
    if (id <= 0 || !this.puedeVerPresupuestos) return;
    if (!(await this.guardarCambiosPreguntando())) return;
    await navegacion.abrir('pts_presupuesto', String(id));
  }

  /** New stored values arrived: the form keeps the user's edits, and what it compares with follows the store. */
  override refrescarFormularioEnCaliente(
    fusion: CentroCoste,
    _anterior: CentroCoste,
    nueva: CentroCoste,
  ): void {
    this.cargado = new CentroCoste(nueva.obj() as never);
    this.formulario = fusion;
  }

  limpiarCampos(): void {
    this.cargado = this.newVacio();
    this.formulario = this.newVacio();
    this.codigoEditable = false;
  }

  recogerDatosCampos(): CentroCoste {
    return new CentroCoste(this.formulario.obj() as never);
  }

  private poner<C extends keyof CentroCoste>(campo: C, valor: CentroCoste[C]): void {
    const copia = this.recogerDatosCampos();
    copia[campo] = valor;
    if (campo === 'idDepartamento') {
      const tipo = LogicaOrganizacion.getTipoTrabajo(copia.idTipoTrabajo);
      if (tipo && tipo.idDepartamento !== valor) copia.idTipoTrabajo = 0;
    }
    this.formulario = copia;
  }

  // ---- saving ----

  override async comprobarCamposObrigatorios(centro: CentroCoste): Promise<boolean> {
    const falta = campoObligatorioQueFalta(centro);
    if (!falta) return true;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate('EL_CAMPO_X_ES_OBLIGATORIO', translate(falta)),
      this.owner,
    );
    return false;
  }

  async sendNewEntidad(centro: CentroCoste): Promise<CentroCoste | undefined> {
    const envio = new CentroCoste(centro.obj() as never);
    envio.nombre = envio.nombre.trim();
    if (this.codigosAutomaticos) envio.codigo = '';
    return LogicaTiempos.nuevoCentroCoste(envio, this.owner);
  }

  async sendSetEntidad(formulario: CentroCoste): Promise<boolean> {
    const actual = LogicaTiempos.getCentroCoste(formulario.idCentroCoste) ?? this.cargado;
    const envio = cambiosSobreActual(this.cargado, formulario, actual);
    let codigoNuevo = false;
    if (this.codigosAutomaticos && formulario.idTipoTrabajo !== this.cargado.idTipoTrabajo) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ATENCION'),
        `${translate(
          'EL_CODIGO_DEL_X_YA_NO_SE_AJUSTA_SEGUN_EL_DEPARTAMENTO_Y_TIPO_DE_TRABAJO',
          minusculas(LogicaTiempos.NombreCentroCoste),
        )}.\n${translate('_DESEA_ASIGNAR_UN_NUEVO_CODIGO_AUTOMATICO_')}`,
        this.owner,
      );
      codigoNuevo = respuesta === KeloMessageResult.YES;
      if (codigoNuevo) envio.codigo = null;
    }
    return this.enviarCambio(envio, actual, codigoNuevo, true);
  }

  /** Sends a stored cost centre; on success the store takes it (a code asked for anew comes with the reload). */
  private async enviarCambio(
    envio: CentroCoste,
    actual: CentroCoste,
    codigoNuevo: boolean,
    lanzar: boolean,
  ): Promise<boolean> {
    const ok = await ServicioTiempos.setCentroCoste(envio, this.owner, lanzar);
    if (ok !== true) return false;
    store.dispatch(acciones.updateCentroCoste({ ...envio.obj(), codigo: envio.codigo ?? actual.codigo }));
    if (codigoNuevo) await LogicaTiempos.update('update/tiempos/loadCentrosCoste');
    return true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    return (await LogicaTiempos.eliminarCentroCoste(id, this.owner)) === true;
  }

  override async guardar(): Promise<boolean> {
    if (!this.puedeModificar()) return !this.existenCambios();
    return super.guardar();
  }

  override async nuevo(): Promise<void> {
    if (this.puedeCrear()) await super.nuevo();
  }

  override async eliminar(): Promise<boolean> {
    return this.puedeCrear() ? super.eliminar() : false;
  }

  override deshacer(): void {
    if (this.puedeModificar()) super.deshacer();
  }

  override guardarCambiosPreguntando(): Promise<boolean> {
    return this.puedeModificar() ? super.guardarCambiosPreguntando() : Promise.resolve(true);
  }

  // ---- duplicating ----

  async duplicar(): Promise<void> {
    if (!this.puedeCrear()) return;
    const ids = this.seleccionados();
    if (ids.length !== 1) return;
    const [id] = ids;
    const origen =
      id === this.idSeleccionada ? this.recogerDatosCampos() : (this.getEntidad(id!) ?? undefined);
    if (!origen) return;
    const propuesto = nombreParaCopia(
      origen.nombre,
      this.entidades.filter((c) => c.idCentroCoste !== 0),
    );
    const nombre = (
      await KeloTextBox.show(
        translate('NUEVO_NOMBRE'),
        translate('INDIQUE_UN_NUEVO_NOMBRE'),
        '',
        propuesto,
        MAXIMO_NOMBRE,
        this.owner,
      )
    )?.trim();
    if (!nombre) return;
    const copia = LogicaTiempos.getCopiaCentroCoste(origen, nombre);
    // Codes are unique: the copy gets an automatic one, or none until the user gives it one.
    copia.codigo = '';
    if (!(await this.comprobarCamposObrigatorios(copia))) return;
    if (!(await this.guardarCambiosPreguntando())) return;
    let nuevo: CentroCoste | undefined;
    try {
      nuevo = await ServicioTiempos.newCentroCoste(copia, this.owner, true).then((d) =>
        d ? new CentroCoste(d) : undefined,
      );
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return;
    }
    if (!nuevo) return;
    store.dispatch(acciones.addCentroCoste(nuevo.obj()));
    const visibles = store.getState().tiempos.centrosCosteVisibles;
    if (!visibles.includes(nuevo.idCentroCoste))
      store.dispatch(acciones.setCentrosCosteVisibles([...visibles, nuevo.idCentroCoste]));
    await this.updateComplete;
    this.cargarEntidad(this.getEntidad(nuevo.idCentroCoste) ?? nuevo);
    this.notifyDataChanged('new', nuevo.idCentroCoste);
    await LogicaTiempos.copiarEquipoYPresupuesto(origen.idCentroCoste, nuevo.idCentroCoste, async () => {
      const r = await getMessageBox().showQuestionYesNo(
        translate('ENVIO_DE_NOTIFICACIONES'),
        translate('_QUIERE_ENVIAR_UNA_NOTIFICACION_A_LOS_NUEVOS_MIEMBROS_DEL_EQUIPO_'),
        this.owner,
      );
      return r === KeloMessageResult.YES;
    });
  }

  // ---- blocking and closing ----

  private seleccionados(): number[] {
    return (this.lista?.selected ?? []).filter((id): id is number => typeof id === 'number' && id > 0);
  }

  /**
   * Blocks, unblocks, closes or opens the given cost centres one by one after the question; the first
   * the server refuses stops the run, and the user is told which one it was.
   */
  async cambiarEstado(accion: CambioEstado['accion'], ids = this.seleccionados()): Promise<void> {
    if (!this.puedeModificar()) return;
    const cambio = CAMBIOS[accion];
    if (!ids.length) {
      await getMessageBox().showWarning(
        translate(accion),
        translate('NINGUN_ELEMENTO_SELECCIONADO'),
        this.owner,
      );
      return;
    }
    if (!(await this.guardarCambiosPreguntando())) return;
    if (cambio.pregunta) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate(accion),
        `${translate(cambio.pregunta, minusculas(LogicaTiempos.NombreCentroCoste))}.\n${translate(
          '_ESTA_SEGURO_DE_QUERER_CONTINUAR_',
        )}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    const pendientes = ids
      .map((id) => LogicaTiempos.getCentroCoste(id))
      .filter((c): c is CentroCoste => !!c && !cambio.hecho(c))
      .map((c) => {
        const copia = new CentroCoste(c.obj() as never);
        cambio.aplicar(copia);
        return copia;
      });
    const fin = await guardarUnoAUno(
      pendientes,
      (c) => ServicioTiempos.setCentroCoste(c, this.owner, true),
      (c) => store.dispatch(acciones.updateCentroCoste(c.obj())),
    );
    if (accion === 'CERRAR') await LogicaTiempos.cargarCentrosCosteCerrados();
    if (fin.fin === 'hecho') return;
    // The run stops where the server refused: the user is told which cost centre it was.
    const motivo =
      fin.fin === 'error' ? `${fin.registro.nombre}: ${textoError(fin.error)}` : fin.registro.nombre;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      `${translate('NO_SE_HA_PODIDO_X', minusculas(translate(accion)))}.\n${motivo}`,
      this.owner,
    );
  }

  // ---- the list's menu ----

  /** The mass changes of entries, whose windows load when first asked for. */
  private anadirCambiosMasivos(items: KeloContextMenuItem[]): void {
    const abrir = (accion: (owner?: KeloWindow) => Promise<void>) => () => void accion(this.owner);
    if (items.length) items.push(new KeloContextMenuItem('-'));
    items.push(
      new KeloContextMenuItem(
        `${translate('MOVER_PARTES_DE_TIEMPO')}...`,
        undefined,
        [],
        abrir((o) => import('./QuorviaPanelMoverPartes').then((m) => m.QuorviaPanelMoverPartes.show(o))),
      ),
      new KeloContextMenuItem(
        `${translate('MODIFICAR_LAS_X_DE_LOS_PARTES_DE_TIEMPO', LogicaTiempos.NombreEtiquetas.toLocaleLowerCase())}...`,
        undefined,
        [],
        abrir((o) =>
          import('./QuorviaPanelEtiquetarPartes').then((m) => m.QuorviaPanelEtiquetarPartes.show(o)),
        ),
      ),
    );
  }

  private menuLista(evento: CustomEvent<MouseEvent>): void {
    const ids = this.seleccionados();
    const centros = ids.map((id) => this.getEntidad(id)).filter((c): c is CentroCoste => !!c);
    const items: KeloContextMenuItem[] = [];
    const item = (clave: string, accion: () => unknown) =>
      items.push(new KeloContextMenuItem(translate(clave), undefined, [], () => void accion()));
    if (this.puedeCrear() && ids.length === 1) {
      item('NUEVO', () => this.nuevo());
      item('DUPLICAR', () => this.duplicar());
    }
    if (this.puedeModificar()) {
      if (centros.some((c) => !c.bloqueado)) item('BLOQUEAR', () => this.cambiarEstado('BLOQUEAR'));
      if (centros.some((c) => c.bloqueado)) item('DESBLOQUEAR', () => this.cambiarEstado('DESBLOQUEAR'));
      if (centros.some((c) => !c.cerrado)) item('CERRAR', () => this.cambiarEstado('CERRAR'));
      if (centros.some((c) => c.cerrado)) item('ABRIR', () => this.cambiarEstado('ABRIR'));
    }
    if (this.puedeCrear()) {
      if (items.length) items.push(new KeloContextMenuItem('-'));
      item('ELIMINAR', () => this.eliminar());
    }
    if (this.puedeModificar()) this.anadirCambiosMasivos(items);
    if (items.length) new KeloContextMenu(items).showOnMouseEvent(evento.detail);
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    const lista = this.lista;
    if (!lista) return;
    lista.extendedSelectionMode = true;
    lista.addEventListener('kelo-contextmenu', (e) => this.menuLista(e as CustomEvent<MouseEvent>));
  }

  protected override updated(cambios: PropertyValues): void {
    const dibujado = this.formulario;
    super.updated(cambios);
    for (const id of ['btnGuardar', 'btnDeshacer'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', !this.puedeModificar());
    for (const id of ['btnNuevo', 'btnEliminar'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', !this.puedeCrear());
    // A record loaded just now (the one the editor opens on) is drawn in the next pass, with the options
    // its department gives: a value put in a select before that would not be among them.
    if (this.formulario !== dibujado) return;
    const f = this.formulario;
    const valores: Record<string, unknown> = {
      tipoCentroCoste: f.tipoCentroCoste,
      idDepartamento: f.idDepartamento,
      idTipoTrabajo: f.idTipoTrabajo,
      idCentroTrabajo: f.idCentroTrabajo,
      idCliente: f.idCliente,
      idGrupoActividad: f.idGrupoActividad,
      idGrupoEtiqueta: f.idGrupoEtiqueta,
    };
    for (const [id, valor] of Object.entries(valores)) {
      const select = this.renderRoot.querySelector<KeloSelect>(`kelo-select#${id}`);
      if (select && select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  // ---- drawing ----

  protected override renderCabeceraLista(): TemplateResult {
    const buscar = (campo: 'busqueda' | 'busquedaCliente') => (texto: string) => {
      this[campo] = texto;
      this.filtrarEntidades();
    };
    return html`<div class="filtros">
      ${campoBuscar(buscar('busqueda'))}
      ${campoBuscar(
        buscar('busquedaCliente'),
        'buscarCliente',
        translate('BUSCAR_POR_X', minusculas(LogicaTiempos.NombreCliente)),
      )}
      ${interruptorFiltro(
        'ocultarCerrados',
        this.ocultarCerrados,
        translate('OCULTAR_CERRADOS'),
        (activo) => void this.alOcultarCerrados(activo),
      )}
      <span class="contador" id="contador">(${this.entidadesFiltradas.length})</span>
      <kelo-button id="btnOpciones" @click=${(e: MouseEvent) => this.menuOpciones(e)}
        >${translate('OPCIONES')}</kelo-button
      >
    </div>`;
  }

  private menuOpciones(evento: MouseEvent): void {
    const exportar = new KeloContextMenuItem(
      translate('EXPORTAR_A_EXCEL'),
      undefined,
      [],
      () => void this.exportar(definicionCentrosCoste(listasTiemposDelStore())),
    );
    const importar = LogicaSesion.tienePermiso(Permiso.ORG_IMPORTAR)
      ? [
          new KeloContextMenuItem(
            translate('IMPORTAR'),
            undefined,
            [],
            () => void importarTiempos(definicionImportacionCentroCoste(this.owner), this.owner),
          ),
          new KeloContextMenuItem(
            translate('IMPORTAR_PARTES_DE_TIEMPO'),
            undefined,
            [],
            () => void importarTiempos(definicionImportacionPartes(this.owner), this.owner),
          ),
        ]
      : [];
    const log = opcionVerLog(
      TipoEntidadLog.CENTRO_DE_COSTE,
      LogicaTiempos.NombreCentroCoste,
      this.owner,
      this.formulario.idCentroCoste > 0
        ? { id: this.formulario.idCentroCoste, nombre: this.formulario.nombre }
        : undefined,
    );
    if (!this.puedeModificar())
      return new KeloContextMenu([exportar, ...importar, ...log]).showOnMouseEvent(evento);
    new KeloContextMenu([
      exportar,
      ...importar,
      ...log,
      new KeloContextMenuItem(
        translate('CERRAR_X_SIN_USO', minusculas(LogicaTiempos.NombreCentrosCoste)),
        undefined,
        [],
        () =>
          void import('./QuorviaPanelCerrarCentrosCoste').then((m) =>
            m.QuorviaPanelCerrarCentrosCoste.show(this.owner),
          ),
      ),
    ]).showOnMouseEvent(evento);
  }

  private async alOcultarCerrados(ocultar: boolean): Promise<void> {
    this.ocultarCerrados = ocultar;
    if (!ocultar) await LogicaTiempos.cargarCentrosCosteCerrados();
    this.filtrarEntidades();
  }

  protected override renderElementoLista(c: CentroCoste): TemplateResult {
    const icono = c.bloqueado || c.cerrado ? icots_bloquear : icots_centroCoste;
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${c.cerrado ? 'opacity: 0.5' : ''}"
      >${icono}${c.codigo ? html`<span style="opacity: 0.75">${c.codigo}</span>` : nothing}<span
        >${c.nombre}</span
      ></span
    >`;
  }

  private opcionesTipoTrabajo(): Opcion[] {
    const f = this.formulario;
    return LogicaOrganizacion.getTiposTrabajoDepatamento(f.idDepartamento)
      .filter((t) => t.habilitado !== false || t.idTipoTrabajo === f.idTipoTrabajo)
      .map((t) => ({ value: t.idTipoTrabajo, name: t.nombre }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
  }

  private opcionesCentroTrabajo(): Opcion[] {
    return opcionesCentroTrabajo(this.formulario.idCentroTrabajo).map((o) => {
      const provincia = LogicaOrganizacion.getCentroTrabajo(o.value)?.provincia;
      return provincia ? { value: o.value, name: `${o.name} - ${provincia}` } : o;
    });
  }

  private opcionesCliente(): Opcion[] {
    const actual = this.formulario.idCliente;
    const clientes = LogicaTiempos.getClientesVisibles();
    const extra =
      actual > 0 && !clientes.some((c) => c.idCliente === actual)
        ? LogicaTiempos.getCliente(actual)
        : undefined;
    return [
      { value: 0, name: translate('SIN_DEFINIR') },
      ...[...clientes, ...(extra ? [extra] : [])]
        .map((c) => ({ value: c.idCliente, name: c.nombre }))
        .sort((a, b) => KeloString.compare(a.name, b.name)),
    ];
  }

  private select(
    id: keyof CentroCoste,
    clave: string,
    opciones: Opcion[],
    disabled: boolean,
  ): TemplateResult {
    return html`<label for=${id}>${clave}</label
      ><kelo-select
        id=${id}
        ?disabled=${disabled}
        .data=${opciones}
        @kelo-change=${(e: Event) => {
          const select = e.currentTarget as KeloSelect;
          this.poner(id, (id === 'tipoCentroCoste' ? select.getValue() : select.getNumValue(0)) as never);
        }}
      ></kelo-select>`;
  }

  private texto(
    id: 'nombre' | 'codigo',
    clave: string,
    maximo: number,
    soloLectura: boolean,
  ): TemplateResult {
    const automatico = id === 'codigo' && this.codigosAutomaticos;
    const bloqueado = soloLectura || (automatico && !this.codigoEditable);
    return html`<label for=${id}>${translate(clave)}</label
      ><kelo-input_text
        id=${id}
        maxlength=${maximo}
        ?readonly=${bloqueado}
        ?disabled=${soloLectura}
        placeholder=${automatico && this.formulario.idCentroCoste <= 0 ? `<${translate('VALOR_AUTOMATICO')}>` : ''}
        .value=${String(this.formulario[id] ?? '')}
        @dblclick=${() => {
          if (automatico && !soloLectura && this.formulario.idCentroCoste > 0) this.codigoEditable = true;
        }}
        @input=${(e: Event) => this.poner(id, (e.currentTarget as KeloInputText).value)}
      ></kelo-input_text>`;
  }

  private textoEstado(c: CentroCoste): string {
    if (c.cerrado) return translate('CERRADO_EL_X', KeloDate.formatDate(c.fechaCierre));
    if (c.bloqueado) return translate('BLOQUEADO');
    return c.fechaAlta ? translate('ABIERTO_EL_X', KeloDate.formatDate(c.fechaAlta)) : translate('ABIERTO');
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const soloLectura = !this.puedeModificar();
    const configuracion = LogicaTiempos.getConfiguracionTiempos();
    const extendido = LogicaSesion.caracteristicaActivada(
      Modulo.FUNCIONALIDAD_EXTRA,
      Caracteristica.FE_CODIGO_CENTRO_COSTE_EXTENDIDO,
    );
    const guardado = f.idCentroCoste > 0;
    const tipos = Object.values(TipoCentroCoste).map((t) => ({ value: t, name: translate(t) }));
    const gruposActividad = [
      { value: 0, name: translate('DEL_DEPARTAMENTO') },
      ...LogicaTiempos.getGruposActividad().map((g) => ({ value: g.idGrupoActividad, name: g.nombre })),
    ];
    const gruposEtiqueta = [
      { value: 0, name: translate('TODAS_LAS_X', minusculas(LogicaTiempos.NombreEtiquetas)) },
      ...LogicaTiempos.getGruposEtiqueta().map((g) => ({ value: g.idGrupoEtiqueta, name: g.nombre })),
    ];
    const bloqueoTexto = f.bloqueado
      ? `${translate('BLOQUEADO')}: ${translate('NO_SE_PODRAN_IMPUTAR_HORAS_EN_EL_PARTE_DE_TIEMPOS_NI_COSTES_EN_EL_PARTE_DE_GASTOS')}`
      : translate('BLOQUEAR');
    return html`<div class="campos">
      ${this.texto('nombre', 'NOMBRE', MAXIMO_NOMBRE, soloLectura)}
      ${this.texto('codigo', 'CODIGO', extendido ? MAXIMO_CODIGO_EXTENDIDO : MAXIMO_CODIGO, soloLectura)}
      <label for="descripcion">${translate('DESCRIPCION')}</label
      ><kelo-input_textarea
        id="descripcion"
        maxlength="255"
        ?disabled=${soloLectura}
        .value=${f.descripcion}
        @input=${(e: Event) => this.poner('descripcion', (e.currentTarget as KeloInputText).value)}
      ></kelo-input_textarea>
      ${this.select('tipoCentroCoste', translate('TIPO'), tipos, soloLectura)}
      ${this.select('idDepartamento', translate('DEPARTAMENTO'), opcionesDepartamento(f.idDepartamento), soloLectura)}
      ${this.select('idTipoTrabajo', translate('TIPO_TRABAJO'), this.opcionesTipoTrabajo(), soloLectura || f.idDepartamento <= 0)}
      ${this.select(
        'idCentroTrabajo',
        translate('CENTRO_DE_TRABAJO'),
        this.opcionesCentroTrabajo(),
        soloLectura || LogicaOrganizacion.getCentrosTrabajo().length <= 1,
      )}
      ${this.select('idCliente', LogicaTiempos.NombreCliente, this.opcionesCliente(), soloLectura)}
      ${this.select(
        'idGrupoActividad',
        `${translate('GRUPO_DE')} ${minusculas(LogicaTiempos.NombreActividades)}`,
        gruposActividad,
        soloLectura,
      )}
      ${
        configuracion.usarEtiquetas
          ? this.select(
              'idGrupoEtiqueta',
              `${translate('GRUPO_DE')} ${minusculas(LogicaTiempos.NombreEtiquetas)}`,
              gruposEtiqueta,
              soloLectura,
            )
          : nothing
      }
      <label>${translate('ESTADO')}</label>
      <span class="fila">
        <span id="estado">${this.textoEstado(f)}</span>
        ${
          guardado
            ? html`<kelo-button
                  id="btnEstado"
                  ?disabled=${soloLectura}
                  @click=${() => void this.cambiarEstado(f.cerrado ? 'ABRIR' : 'CERRAR', [f.idCentroCoste])}
                  >${translate(f.cerrado ? 'ABRIR' : 'CERRAR')}</kelo-button
                >
                <kelo-button
                  id="btnBloqueo"
                  class="icon"
                  ?disabled=${soloLectura}
                  .tooltip=${bloqueoTexto}
                  @click=${() =>
                    void this.cambiarEstado(f.bloqueado ? 'DESBLOQUEAR' : 'BLOQUEAR', [f.idCentroCoste])}
                  >${f.bloqueado ? lock : unlock}</kelo-button
                >
                ${
                  this.conIcac
                    ? html`<kelo-button id="btnIcac" @click=${() => void this.abrirIcac()}
                        >${this.icacReportado ? '✓ ' : ''}${translate('ICAC')}</kelo-button
                      >`
                    : nothing
                }`
            : nothing
        }
      </span>
      <span></span>
      <span class="fila">
        <kelo-button
          id="btnEquipo"
          ?disabled=${!guardado || !LogicaSesion.tienePermiso(Permiso.PT_ASIGNACION_EQUIPOS)}
          @click=${() => void this.abrirEquipo()}
          >${translate('ASIGNAR_EQUIPO_DESDE_AQUI')}</kelo-button
        >
        ${
          this.sinEquipo
            ? html`<span
                id="alertaEquipo"
                class="alerta"
                title=${translate(
                  'EL_X_NO_TIENE_NINGUN_MIEMBRO_DEL_EQUIPO_ASIGNADO',
                  minusculas(LogicaTiempos.NombreCentroCoste),
                )}
                >⚠
                ${translate(
                  'EL_X_NO_TIENE_NINGUN_MIEMBRO_DEL_EQUIPO_ASIGNADO',
                  minusculas(LogicaTiempos.NombreCentroCoste),
                )}</span
              >`
            : nothing
        }
      </span>
      <span></span>
      <span class="fila">
        <kelo-button
          id="btnPresupuestos"
          ?disabled=${!guardado || !this.puedeVerPresupuestos}
          @click=${() => void this.abrirPresupuestos()}
          >${translate('GESTIONAR_PRESUPUESTOS_AQUI')}</kelo-button
        >
        ${
          guardado && f.impedirFueraPresupuesto
            ? html`<span id="alertaPresupuesto" class="alerta"
                >⚠
                ${translate(
                  'EL_X_NO_PERMITE_ASIGNAR_PARTES_FUERA_DE_PRESUPUESTO',
                  minusculas(LogicaTiempos.NombreCentroCoste),
                )}</span
              >`
            : nothing
        }
      </span>
      ${this.camposExtra.render(soloLectura, true)}
    </div>`;
  }
}

defineElement('quorvia-panel_centro_coste', QuorviaPanelCentroCoste);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_centro_coste': QuorviaPanelCentroCoste;
  }
}
