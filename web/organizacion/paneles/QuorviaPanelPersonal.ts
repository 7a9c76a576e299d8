import type { DefinicionExportacion } from '../../compartido/exportacion/DefinicionExportacion';
import { definicionImportacionPersonal } from '../importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../importacion/tiposImportacion';
import { definicionPersonal } from '../exportacion/definicionesExportacion';
import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateLower } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { usosTiempos } from '../../compartido/tiempos/usosTiempos';
import { PersonalICAC } from '../entidades/PersonalICAC';
import { ServicioCore } from '../../server/core/ServicioCore';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Personal } from '../../server/registros/organizacion/Personal';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { YqPanelSeleccionPersonal } from '../../compartido/seleccion/YqPanelSeleccionPersonal';
import {
  selectConfiguracionOrganizacion,
  selectCentrosTrabajo,
  selectDepartamentos,
  selectIdPersonalAdministrar,
  selectPerfiles,
  selectPersonal,
} from '../../server/store/selectores';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { store, type EstadoStore } from '../../server/store/store';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { editorSeleccion } from './editoresSeleccion';
import { preguntarFechaEfecto } from './fechaEfecto';
import { leerHistorico, textoHistorico, textoTarifa, type EntradaHistorico } from './historicos';
import {
  AbsPanelOrganizacion,
  type CampoOrden,
  type CampoOrganizacion,
  type Duplicado,
  type EnvioOrganizacion,
} from './AbsPanelOrganizacion';
import '../../compartido/propiedadesExtra/YqPanelPropiedadesExtra';
import type {
  CampoBloque,
  YqPanelPropiedadesExtra,
} from '../../compartido/propiedadesExtra/YqPanelPropiedadesExtra';
import { cambiarClave, restablecerSegundoFactor } from './enlaceClave';
import './QuorviaSelectorCalendarioPersonal';
import type { QuorviaSelectorCalendarioPersonal } from './QuorviaSelectorCalendarioPersonal';
import {
  opcionesCentroTrabajo,
  opcionesDepartamento,
  opcionesPerfil,
  opcionesPersona,
} from './opcionesOrganizacion';

const acciones = coreSlice.actions;

/** The kind of the people's extra fields. */
const TIPO_EXTRA = 'PERSONAL';

const CAMPOS: readonly CampoOrganizacion<Personal>[] = [
  { campo: 'email', clave: 'EMAIL', maximo: 100, obligatorio: true },
  { campo: 'nombre', clave: 'NOMBRE', maximo: 50, obligatorio: true },
  { campo: 'apellido1', clave: 'APELLIDO_1', maximo: 50 },
  { campo: 'apellido2', clave: 'APELLIDO_2', maximo: 50 },
  { campo: 'dni', clave: 'DNI', maximo: 20 },
  {
    campo: 'idPerfil',
    clave: 'PERFIL',
    tipo: 'select',
    obligatorio: true,
    opciones: (p) => opcionesPerfil(p.idPerfil),
    editor: editorSeleccion('perfil'),
  },
  {
    campo: 'idCentroTrabajo',
    clave: 'CENTRO_DE_TRABAJO',
    tipo: 'select',
    obligatorio: true,
    opciones: (p) => opcionesCentroTrabajo(p.idCentroTrabajo),
    editor: editorSeleccion('centroTrabajo'),
  },
  {
    campo: 'idDepartamento',
    clave: 'DEPARTAMENTO',
    tipo: 'select',
    obligatorio: true,
    opciones: (p) => opcionesDepartamento(p.idDepartamento),
    editor: editorSeleccion('departamento'),
  },
  {
    campo: 'supervisor',
    clave: 'SUPERVISOR',
    tipo: 'select',
    opciones: (p) =>
      opcionesPersona('SIN_DEFINIR', p.supervisor, true).filter((o) => o.value !== p.idPersonal),
  },
];

const TARIFA: CampoOrganizacion<Personal> = { campo: 'tarifa', clave: 'TARIFA', tipo: 'numero' };

/** Whether the e-mail step of a new person's creation asked for the automatic password. */
let conClaveAutomatica = false;

const ENVIO: EnvioOrganizacion<Personal> = {
  nuevo: (r, owner) => ServicioCore.newPersonal(r.obj(), conClaveAutomatica, owner, true),
  cambiar: (r, owner, fecha) => ServicioCore.setPersonal(r.obj(), fecha, owner, true),
  eliminar: (id, owner) => ServicioCore.delPersonal(id, owner, true),
  add: acciones.addPersonal,
  update: acciones.updatePersonal,
  remove: acciones.removePersonal,
};

/**
 * The people the user administers, filtered by work centre, department and a search on e-mail, code
 * and names, beside the selected person's form. A new person is given a password (generated and
 * mailed, or set now) so that they can sign in.
 */
export class QuorviaPanelPersonal extends AbsPanelOrganizacion<Personal> {
  protected override definicionExportacion(): DefinicionExportacion {
    return definicionPersonal();
  }

  protected override definicionImportacion(): DefinicionImportacion {
    return definicionImportacionPersonal(this.owner);
  }

  static readonly codigoRuta = 'org_personal';
  static override properties = {
    ...AbsPanelOrganizacion.properties,
    filtroCentro: { state: true },
    filtroDepartamento: { state: true },
    icacReportado: { state: true },
  };
  static override styles = [
    AbsPanelOrganizacion.styles,
    css`
      .filtros kelo-select {
        flex: 1 1 8rem;
        min-width: 0;
      }
    `,
  ];

  protected readonly campoId = 'idPersonal';
  protected readonly envio = ENVIO;
  protected override get camposOrden(): readonly CampoOrden<Personal>[] {
    return [
      { campo: 'nombre', clave: 'NOMBRE' },
      { campo: 'apellido1', clave: 'APELLIDO_1' },
      { campo: 'email', clave: 'EMAIL' },
    ];
  }
  protected override readonly duplicado: Duplicado<Personal> = {
    campo: 'email',
    titulo: 'NUEVO_EMAIL',
    mensaje: 'INDIQUE_UN_NUEVO_EMAIL',
    maximo: 100,
  };
  protected override readonly conInterruptorHabilitado = false;
  protected filtroCentro = 0;
  protected filtroDepartamento = 0;

  protected get campos(): readonly CampoOrganizacion<Personal>[] {
    return LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS) ? [...CAMPOS, TARIFA] : CAMPOS;
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelPersonal());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  getTitle(): string {
    return translate('PERSONAL');
  }

  newVacio(): Personal {
    return new Personal();
  }

  protected crear(datos: unknown): Personal {
    return new Personal(datos as Personal);
  }

  private administrados: { de: unknown[]; ids: unknown[]; lista: unknown[] } = { de: [], ids: [], lista: [] };

  /** The people the user administers: the same list while neither the people nor that set change. */
  protected seleccionar(estado: EstadoStore) {
    const personal = selectPersonal(estado);
    const ids = selectIdPersonalAdministrar(estado);
    if (personal !== this.administrados.de || ids !== this.administrados.ids) {
      const administrables = new Set(ids);
      this.administrados = {
        de: personal,
        ids,
        lista: personal.filter((p) => administrables.has(p.idPersonal)),
      };
    }
    return this.administrados.lista;
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_PERSONAL);
  }

  protected textosBusqueda(p: Personal): readonly string[] {
    return [p.email, p.dni, p.nombre, p.apellido1, p.apellido2];
  }

  override filtrarEntidades(): void {
    super.filtrarEntidades();
    this.entidadesFiltradas = this.entidadesFiltradas.filter(
      (p) =>
        (!this.filtroCentro || p.idCentroTrabajo === this.filtroCentro) &&
        (!this.filtroDepartamento || p.idDepartamento === this.filtroDepartamento),
    );
  }

  /** E-mail and its shape first, then the name and the profile, work centre and department. */
  override async comprobarCamposObrigatorios(p: Personal): Promise<boolean> {
    const email = p.email.trim();
    if (email && !KeloString.isValidEmail(email)) {
      await getMessageBox().showWarning(
        translate('GUARDAR'),
        translate('EL_EMAIL_INDICADO_NO_TIENE_UN_FORMATO_CORRECTO_'),
        this.owner,
      );
      return false;
    }
    return super.comprobarCamposObrigatorios(p);
  }

  /** A new person: the automatic password and its mail, or a password set now; closing the question cancels. */
  override async sendNewEntidad(p: Personal): Promise<Personal | undefined> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ENVIAR_EMAIL'),
      translate('_DESEA_GENERARLE_UNA_CLAVE_AUTOMATICA_AL_NUEVO_USUARIO_Y_ENVIARLE_UN_EMAIL_CON_SUS_DATOS_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES && respuesta !== KeloMessageResult.NO) return undefined;
    conClaveAutomatica = respuesta === KeloMessageResult.YES;
    const nueva = await super.sendNewEntidad(p);
    if (!nueva) return undefined;
    const administrables = selectIdPersonalAdministrar(store.getState());
    if (administrables.length)
      store.dispatch(acciones.setPersonalAdministrar([...administrables, nueva.idPersonal]));
    await this.selectorCalendario?.guardar(nueva.idPersonal);
    if (!conClaveAutomatica) void this.ofrecerClave(nueva.idPersonal);
    return nueva;
  }

  // ---- the person's calendar ----

  private get selectorCalendario(): QuorviaSelectorCalendarioPersonal | null {
    return this.renderRoot?.querySelector('quorvia-selector_calendario_personal') ?? null;
  }

  override existenCambios(): boolean {
    return super.existenCambios() || (!this.cargandoEntidad && !!this.selectorCalendario?.cambiado);
  }

  override async sendSetEntidad(p: Personal): Promise<boolean> {
    if (!(await super.sendSetEntidad(p))) return false;
    await this.selectorCalendario?.guardar(p.idPersonal);
    return true;
  }

  private async ofrecerClave(idPersonal: number): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('CLAVE'),
      `${translate('PARA_QUE_EL_USUARIO_PUEDA_INICIAR_SESION_ES_NECESARIO_CONFIGURARLE_UNA_CLAVE')}. ${translate('_DESEA_HACERLO_AHORA_')}`,
      this.owner,
    );
    if (respuesta === KeloMessageResult.YES) await cambiarClave(idPersonal, this.owner);
  }

  /**
   * A move to another work centre or department, a new profile or a new rate applies from a day the user
   * gives (the first of those that changed names the question); someone hired today changes today.
   */
  protected override fechaEfecto(anterior: Personal, p: Personal): Promise<string | null | false> {
    const clave =
      anterior.idCentroTrabajo !== p.idCentroTrabajo || anterior.idDepartamento !== p.idDepartamento
        ? 'INDIQUE_LA_FECHA_DE_EFECTO_DEL_CAMBIO'
        : anterior.idPerfil !== p.idPerfil
          ? 'INDIQUE_LA_FECHA_DE_EFECTO_DEL_CAMBIO_DE_PERFIL'
          : anterior.tarifa !== p.tarifa
            ? 'INDIQUE_LA_FECHA_DE_EFECTO_DEL_CAMBIO_DE_TARIFA'
            : undefined;
    if (!clave) return Promise.resolve(null);
    const hoy = KeloDate.formatDateWS(KeloDate.today());
    const alta = anterior.fechaAlta ? KeloDate.formatDateWS(anterior.fechaAlta) : '';
    if (alta === hoy) return Promise.resolve(hoy);
    return preguntarFechaEfecto(clave, alta, this.owner);
  }

  /** Rates (for those who see them), profiles, work centres and departments, each with its record's name. */
  protected override async leerHistoricos(id: number): Promise<Record<string, string>> {
    const estado = store.getState();
    const nombre =
      (lista: readonly unknown[], campo: string) =>
      (e: EntradaHistorico): string =>
        String(
          (lista as Record<string, unknown>[]).find((r) => r[campo] === e.idEntidad)?.nombre ??
            e.idEntidad ??
            '',
        );
    const leer = (
      fn: (id: number, owner: undefined, lanzar: boolean) => Promise<EntradaHistorico[] | undefined>,
    ) => leerHistorico(() => fn.call(ServicioCore, id, undefined, true));
    const [tarifas, perfiles, centros, departamentos] = await Promise.all([
      LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)
        ? leer(ServicioCore.getHistoricoTarifas<EntradaHistorico[]>)
        : undefined,
      leer(ServicioCore.getHistoricoPerfil<EntradaHistorico[]>),
      leer(ServicioCore.getHistoricoCentroTrabajo<EntradaHistorico[]>),
      leer(ServicioCore.getHistoricoDepartamento<EntradaHistorico[]>),
    ]);
    return {
      tarifa: textoHistorico('HISTORICO_DE_TARIFAS', tarifas, textoTarifa),
      idPerfil: textoHistorico('HISTORICO_DE_PERFILES', perfiles, nombre(selectPerfiles(estado), 'idPerfil')),
      idCentroTrabajo: textoHistorico(
        'HISTORICO_DE_CENTROS_DE_TRABAJO',
        centros,
        nombre(selectCentrosTrabajo(estado), 'idCentroTrabajo'),
      ),
      idDepartamento: textoHistorico(
        'HISTORICO_DE_DEPARTAMENTOS',
        departamentos,
        nombre(selectDepartamentos(estado), 'idDepartamento'),
      ),
    };
  }

  /** The people chosen in the list, or the one in the form. */
  private personasSeleccionadas(): number[] {
    const ids = (this.lista?.getSelectedValues() ?? []).map(Number).filter((id) => id > 0);
    return ids.length ? ids : this.idSeleccionada > 0 ? [this.idSeleccionada] : [];
  }

  // ---- actions over the chosen people ----

  protected override addOpcionesContextuales(items: KeloContextMenuItem[]): void {
    const entrada = (clave: string, accion: () => Promise<void>) =>
      new KeloContextMenuItem(translate(clave), undefined, [], () => void accion());
    const elegidas = this.personasSeleccionadas().map((id) => this.getEntidad(id));
    if (elegidas.some((p) => p?.habilitado)) items.push(entrada('DAR_DE_BAJA', () => this.darDeBaja()));
    if (elegidas.some((p) => p && !p.habilitado)) items.push(entrada('DAR_DE_ALTA', () => this.darDeAlta()));
    items.push(
      entrada('ASIGNAR_SUPERVISOR', () => this.asignarSupervisor()),
      entrada('QUITAR_SUPERVISOR', () => this.quitarSupervisor()),
    );
    const ausencias =
      selectConfiguracionOrganizacion(store.getState())?.habilitarAusencias === true &&
      LogicaSesion.tienePermiso(Permiso.ORG_AUSENCIA);
    if (ausencias && this.personasSeleccionadas().length === 1)
      items.push(entrada('AUSENCIAS', () => this.abrirAusencias()));
    items.push(entrada('RESTABLECER_CLAVE', () => this.claveAutomatica()));
  }

  /** One person picked as the supervisor of the chosen ones, none of whom may supervise themselves. */
  private async asignarSupervisor(): Promise<void> {
    const ids = this.personasSeleccionadas();
    if (!ids.length || !(await this.guardarCambiosPreguntando())) return;
    const [supervisor] =
      (await YqPanelSeleccionPersonal.show(
        translate('ASIGNAR_SUPERVISOR'),
        translate('SUPERVISOR'),
        ids,
        false,
        this.owner,
      )) ?? [];
    if (supervisor) await this.ponerSupervisor(ids, supervisor);
  }

  private async quitarSupervisor(): Promise<void> {
    const ids = this.personasSeleccionadas();
    if (!ids.length || !(await this.guardarCambiosPreguntando())) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('QUITAR_SUPERVISOR'),
      `${translate('SE_VA_A_QUITAR_EL_SUPERVISOR_ASIGNADO')}. ${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta === KeloMessageResult.YES) await this.ponerSupervisor(ids, 0);
  }

  /** The chosen people still enabled lose their access today, after the question. */
  private async darDeBaja(): Promise<void> {
    const ids = this.personasSeleccionadas().filter((id) => this.getEntidad(id)?.habilitado);
    if (!ids.length || !(await this.guardarCambiosPreguntando())) return;
    const cuantos = ids.length > 1 ? ` (${ids.length})` : '';
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('DAR_DE_BAJA'),
      `${translate('ESTA_A_PUNTO_DE_DAR_DE_BAJA_A_ESTE_USUARIO_CON_LO_QUE_YA_NO_PODRA_ACCEDER_AL_SISTEMA')}${cuantos}. ${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    const hoy = KeloDate.formatDateWS(KeloDate.today());
    await this.guardarCadaUna(ids, (p) => ({ ...p, habilitado: false, fechaBaja: hoy }));
  }

  /** The chosen people who are disabled get their access back; several are asked about first. */
  private async darDeAlta(): Promise<void> {
    const ids = this.personasSeleccionadas().filter((id) => this.getEntidad(id)?.habilitado === false);
    if (!ids.length || !(await this.guardarCambiosPreguntando())) return;
    if (ids.length > 1) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('DAR_DE_ALTA'),
        translate('_ESTA_SEGURO_DE_QUERER_X_LOS_X_REGISTROS_', translateLower('DAR_DE_ALTA'), ids.length),
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    await this.guardarCadaUna(ids, (p) => ({ ...p, habilitado: true, fechaBaja: '' }));
  }

  /** Each person who has another supervisor is saved with this one. */
  private ponerSupervisor(ids: readonly number[], supervisor: number): Promise<void> {
    return this.guardarCadaUna(ids, (p) => (p.supervisor === supervisor ? undefined : { ...p, supervisor }));
  }

  /** Each person saved as `cambio` gives (nothing: left as is), one after another; the first failure is shown and stops. */
  private async guardarCadaUna(
    ids: readonly number[],
    cambio: (persona: Personal) => Partial<Personal> | undefined,
  ): Promise<void> {
    for (const id of ids) {
      const persona = this.getEntidad(id);
      const datos = persona && cambio(persona);
      if (!datos) continue;
      const copia = this.crear(datos);
      try {
        if (!(await this.sendSetEntidad(copia))) return;
      } catch (error) {
        await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
        return;
      }
      if (this.idSeleccionada === id) this.cargarEntidad(this.getEntidad(id) ?? copia);
    }
  }

  private async abrirAusencias(): Promise<void> {
    const [id] = this.personasSeleccionadas();
    if (!id) return;
    const { QuorviaPanelAusencia } = await import('./QuorviaPanelAusencia');
    await QuorviaPanelAusencia.show(id, '', this.owner);
  }

  /** A password generated and mailed to each chosen person, after the question. */
  private async claveAutomatica(): Promise<void> {
    const ids = this.personasSeleccionadas();
    if (!ids.length || !this.puedeModificar()) return;
    const cuantos = ids.length > 1 ? ` (${ids.length})` : '';
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('CLAVE_AUTOMATICA'),
      `${translate('SE_GENERARA_UNA_NUEVA_CLAVE_DE_FORMA_AUTOMATICA_QUE_SE_ENVIARA_AL_EMAIL_DEL_USUARIO_JUNTO_CON_LA_INFORMACION_NECESARIA_PARA_EMPEZAR_A_USAR_QUORVIA')}${cuantos}. ${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    let todas = true;
    for (const id of ids)
      todas =
        (await ServicioCore.setClaveAutomatica(id, this.owner, true).catch(() => false)) === true && todas;
    const caja = getMessageBox();
    if (todas)
      await caja.showInfo(translate('CAMBIO_DE_CLAVE'), translate('CLAVE_CAMBIADA_CON_EXITO'), this.owner);
    else
      await caja.showWarning(
        translate('CAMBIO_DE_CLAVE'),
        translate('NO_SE_HA_PODIDO_MODIFICAR_LA_CLAVE'),
        this.owner,
      );
  }

  /** Disabling asks first and ends the person's employment today; enabling saves at once. */
  private async darDeBajaOAlta(): Promise<void> {
    const persona = this.getEntidad(this.idSeleccionada);
    if (!persona || !this.puedeModificar() || !(await this.guardarCambiosPreguntando())) return;
    if (persona.habilitado) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('DAR_DE_BAJA'),
        `${translate('ESTA_A_PUNTO_DE_DAR_DE_BAJA_A_ESTE_USUARIO_CON_LO_QUE_YA_NO_PODRA_ACCEDER_AL_SISTEMA')}. ${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return;
    }
    const habilitar = !persona.habilitado;
    this.rellenarCamposFormulario(
      this.crear({
        ...persona,
        habilitado: habilitar,
        fechaBaja: habilitar ? '' : KeloDate.formatDateWS(KeloDate.today()),
      }),
    );
    await this.guardar();
  }

  /** The filters show "all" until one is chosen. */
  /** The kind's extra fields, once their definitions are read. */
  private camposExtra: CampoBloque[] = [];
  /** The record text the extra-field block was last given or gave: another one is loaded into it. */
  private propiedadesEnBloque: { id: number; texto: string | null | undefined } | undefined;

  override connectedCallback(): void {
    super.connectedCallback();
    void LogicaCore.cargarCamposExtra(false, this.owner)
      .then(() => {
        this.camposExtra = LogicaCore.getCamposExtra(TIPO_EXTRA) as CampoBloque[];
        this.propiedadesEnBloque = undefined;
        this.requestUpdate();
      })
      .catch(() => undefined);
  }

  private get bloqueExtra(): YqPanelPropiedadesExtra | null {
    return this.renderRoot.querySelector('yq-panel_propiedades_extra');
  }

  /** The block holds the person's stored extra values; a change typed in it goes into the form. */
  private sincronizarBloqueExtra(): void {
    const bloque = this.bloqueExtra;
    if (!bloque) return;
    const { idPersonal, propiedadesExtra } = this.formulario;
    const mostradas = this.propiedadesEnBloque;
    if (mostradas && mostradas.id === idPersonal && mostradas.texto === propiedadesExtra) return;
    if (!mostradas) bloque.definirCampos(this.camposExtra);
    if (idPersonal > 0) bloque.setPropiedades(propiedadesExtra);
    else bloque.limpiarCampos();
    this.propiedadesEnBloque = { id: idPersonal, texto: propiedadesExtra };
  }

  private alCambiarExtra(): void {
    const texto = this.bloqueExtra?.getPropiedades();
    this.propiedadesEnBloque = { id: this.formulario.idPersonal, texto };
    this.poner('propiedadesExtra', texto);
  }

  protected override renderFormulario(): TemplateResult {
    return html`${super.renderFormulario()}
      <div class="campos" style="margin-top: 0.5rem">
        <label for="calendario">${translate('CALENDARIO')}</label>
        <quorvia-selector_calendario_personal
          .idPersonal=${this.formulario.idPersonal}
          .idCentroTrabajo=${this.formulario.idCentroTrabajo}
        ></quorvia-selector_calendario_personal>
      </div>
      ${
        this.camposExtra.length
          ? html`<yq-panel_propiedades_extra
              id="propiedadesExtra"
              .owner=${this.owner}
              .entidadCampoExtra=${TIPO_EXTRA}
              ?disabled=${!this.puedeModificar()}
              @kelo-change=${() => this.alCambiarExtra()}
            ></yq-panel_propiedades_extra>`
          : nothing
      }`;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    this.sincronizarBloqueExtra();
    if (this.idSeleccionada !== this.icacDe) void this.leerIcac(this.idSeleccionada);
    for (const [id, valor] of [
      ['#filtroCentro', this.filtroCentro],
      ['#filtroDepartamento', this.filtroDepartamento],
    ] as const) {
      const select = this.renderRoot.querySelector<KeloSelect>(id);
      if (select && select.getNumValue(-1) !== valor) select.setValue(valor, true);
    }
  }

  // ---- auditors' register ----

  /** With the ICAC feature: the selected person is reported. */
  protected icacReportado = false;
  /** The person whose ICAC data was last asked for. */
  private icacDe = 0;

  private get conIcac(): boolean {
    return LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.ICAC);
  }

  /** The person's ICAC data; an answer for a person no longer selected does not change the button. */
  private async leerIcac(id: number): Promise<PersonalICAC | undefined> {
    this.icacDe = id;
    this.icacReportado = false;
    if (id <= 0 || !this.conIcac) return undefined;
    const datos = await usosTiempos.getPersonalICAC(id, this.owner).catch(() => undefined);
    const icac = new PersonalICAC({ ...(datos ?? {}), idPersonal: id } as never);
    if (this.icacDe === id) this.icacReportado = icac.seReporta;
    return icac;
  }

  /** The selected person's ICAC data; read again once the dialog closes. */
  async abrirIcac(): Promise<void> {
    const id = this.idSeleccionada;
    const datos = await this.leerIcac(id);
    if (!datos) return;
    const { QuorviaPanelPersonalIcac } = await import('./QuorviaPanelPersonalIcac');
    await QuorviaPanelPersonalIcac.show(datos, this.owner);
    await this.leerIcac(id);
  }

  protected override renderBotonesExtra(): TemplateResult {
    const persona = this.getEntidad(this.idSeleccionada);
    const sinPersona = !persona || !this.puedeModificar();
    return html`<kelo-button id="btnBaja" ?disabled=${sinPersona} @click=${() => void this.darDeBajaOAlta()}
        >${translate(persona && !persona.habilitado ? 'DAR_DE_ALTA' : 'DAR_DE_BAJA')}</kelo-button
      >
      <kelo-button
        id="btnClave"
        ?disabled=${sinPersona}
        @click=${() => void cambiarClave(this.idSeleccionada, this.owner)}
        >${translate('CLAVE')}...</kelo-button
      >
      <kelo-button id="btnClaveAutomatica" ?disabled=${sinPersona} @click=${() => void this.claveAutomatica()}
        >${translate('CLAVE_AUTOMATICA')}</kelo-button
      >
      <kelo-button
        id="btnSegundoFactor"
        ?disabled=${sinPersona || persona.idPersonal === LogicaSesion.getMiUsuario()?.idPersonal}
        @click=${() => void restablecerSegundoFactor(this.idSeleccionada, this.owner)}
        >${translate('RESTABLECER_2_PASOS')}</kelo-button
      >${
        this.conIcac
          ? html`<kelo-button
              id="btnIcac"
              ?disabled=${!persona || !this.puedeModificar()}
              @click=${() => void this.abrirIcac()}
              >${this.icacReportado ? '✓ ' : ''}${translate('ICAC')}</kelo-button
            >`
          : nothing
      }`;
  }

  protected override renderCabeceraLista(): TemplateResult {
    const filtro = (id: string, opciones: { value: number; name: string }[], poner: (v: number) => void) =>
      html`<kelo-select
        id=${id}
        .data=${[{ value: 0, name: translate('TODOS') }, ...opciones]}
        @kelo-change=${(e: Event) => {
          poner((e.currentTarget as KeloSelect).getNumValue(0));
          this.filtrarEntidades();
        }}
      ></kelo-select>`;
    return html`<div class="filtros">
        ${filtro('filtroCentro', opcionesCentroTrabajo(0), (v) => (this.filtroCentro = v))}
        ${filtro('filtroDepartamento', opcionesDepartamento(0), (v) => (this.filtroDepartamento = v))}
      </div>
      ${super.renderCabeceraLista()}
      <span id="cuenta">(${this.entidadesFiltradas.length})</span>`;
  }

  protected override renderElementoLista(p: Personal) {
    const fila = { ...p, nombre: LogicaCore.getNombreNatural(p) } as Personal;
    return this.renderFila(fila, LogicaCore.getSvgRol(p.rol, p.habilitado), p.email);
  }
}

defineElement('quorvia-panel_personal', QuorviaPanelPersonal);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_personal': QuorviaPanelPersonal;
  }
}
