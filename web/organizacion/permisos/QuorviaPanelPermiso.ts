import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import '../../kelo/button/KeloButton';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_permisos } from '../../recursos/iconos/iconosAplicacion';
import { Modulo } from '../../server/acceso/Modulo';
import { ORDEN_ROLES, Rol } from '../../server/acceso/Rol';
import type { Permiso } from '../../server/acceso/Permiso';
import { ServicioCore } from '../../server/core/ServicioCore';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import {
  selectCentrosTrabajo,
  selectDepartamentos,
  selectIdPersonalAdministrar,
  selectPersonal,
} from '../../server/store/selectores';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { store } from '../../server/store/store';
import { abrirVentanaUnica } from '../paneles/abrirVentanaUnica';
import { usosTiempos, type CentroDirigido } from '../../compartido/tiempos/usosTiempos';
import {
  ordenGrupo,
  permisoListado,
  permisosAlcanzados,
  permisosTrasCambioRol,
  TEXTOS_PERMISO,
  type PermisoExistente,
} from './catalogoPermisos';
import { opcionesCentroTrabajo } from '../paneles/opcionesOrganizacion';
import { PermisosPersona } from './PermisosPersona';
import { personasAdministradas, responsabilidades, type Responsabilidad } from './responsabilidades';

/** The module each permission group needs; ORG needs none. */
const MODULO_GRUPO: Readonly<Record<string, Modulo>> = {
  PT: Modulo.PARTE_TIEMPOS,
  NG: Modulo.NOTA_GASTOS,
  AUDI: Modulo.AUDITORIA,
  IA: Modulo.IA,
  FICH: Modulo.FICHAJE,
  API: Modulo.API,
};
/** The label key of each category of the filter; "*" is every category. */
const CLAVES_CATEGORIA: Readonly<Record<string, string>> = {
  '*': 'TODAS',
  ORG: 'ORGANIZACION',
  PT: 'PARTES',
  NG: 'NOTAS_DE_GASTOS',
  AUDI: 'AUDITORIA',
  IA: 'IA',
  FICH: 'REGISTRO_DE_JORNADA',
  API: 'API',
};
const ROLES = ORDEN_ROLES.filter((r) => r !== Rol.ROOT);
const grupoActivo = (grupo: string) =>
  !MODULO_GRUPO[grupo] || LogicaSesion.moduloActivadoUsuario(MODULO_GRUPO[grupo]);
/** The words some names are filled with: how cost centres, clients and activities are called. */
const ARGUMENTOS: Readonly<Record<string, readonly string[]>> = {
  PT_CENTRO_COSTE: ['CENTROS_DE_COSTE', 'CLIENTES'],
  PT_ALTA_NUEVO_CENTRO_COSTE: ['CENTRO_DE_COSTE'],
  PT_ASIGNACION_EQUIPOS: ['CENTROS_DE_COSTE'],
  PT_ACTIVIDAD: ['ACTIVIDADES'],
  PT_MOSTRAR_HORAS: ['CENTROS_DE_COSTE'],
};
const texto = (p: string, indice: 0 | 1) => {
  const claves = TEXTOS_PERMISO[p];
  if (!claves) return p;
  const args = (ARGUMENTOS[p] ?? []).map((a) => translate(a).toLowerCase());
  return translate(claves[indice], ...args);
};
const nombrePermiso = (p: string) => texto(p, 0);

/** A led cost centre: its name, the role and, when so, that it is closed or blocked. */
const textoCentroDirigido = (c: CentroDirigido) =>
  [
    `${c.nombre} (${c.rol})`,
    ...(c.cerrado ? [translate('CERRADO')] : []),
    ...(c.bloqueado ? [translate('BLOQUEADO')] : []),
  ].join(' · ');

/**
 * Each administered person's role and permissions: the role chosen sets which permissions may be held
 * and brings its defaults; the assigned and available ones in two lists, moved by buttons or a double
 * click.
 */
export class QuorviaPanelPermiso extends AbsPanelEdicion<PermisosPersona> {
  static readonly codigoRuta = 'permisos';
  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    categoria: { state: true },
    soloSupervisados: { state: true },
    responsabilidadesElegidas: { state: true },
    centrosDirigidos: { state: true },
  };
  static override styles = [
    AbsPanelEdicion.styles,
    css`
      /* The permission lists need the room more than the people's names do. */
      .izquierda {
        flex: 0 1 16rem;
        max-width: 25%;
      }
      /* The filters and the administered people's select take their column's width, whatever the text size. */
      .izquierda kelo-select,
      .izquierda kelo-input_search,
      #modoAdministrados {
        width: auto;
      }
      .formulario {
        flex: 1 1 0;
        display: flex;
        flex-direction: column;
        gap: 0.5rem;
        container-type: inline-size;
      }
      .fila {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.5rem;
      }
      /* Too narrow for both side by side (large text), the people go below the responsibilities. */
      .responsabilidades {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
        min-height: 9rem;
      }
      .responsabilidades > div {
        display: flex;
        flex-direction: column;
        flex: 1 1 20rem;
        min-width: 0;
        gap: 0.25rem;
      }
      .responsabilidades kelo-list {
        flex: 1;
        min-height: 6rem;
      }
      .listas {
        display: flex;
        flex: 1;
        min-height: 12rem;
        gap: 0.5rem;
      }
      .listas kelo-list {
        flex: 1 1 14rem;
        min-width: 10rem;
      }
      .botones {
        display: flex;
        flex-direction: column;
        justify-content: center;
        gap: 0.375rem;
      }
      /* Where the permission names would not fit side by side (large text), the lists go one above the other. */
      @container (max-width: 52rem) {
        .listas {
          flex: none;
          flex-direction: column;
        }
        .responsabilidades {
          flex: none;
        }
        .listas kelo-list {
          flex: 1 0 10rem;
        }
        .botones {
          flex-direction: row;
          flex-wrap: wrap;
        }
      }
    `,
  ];

  protected readonly campoId = 'idPersonal';
  protected override readonly conAltaYBaja = false;
  readonly isUnique = true;
  protected formulario = new PermisosPersona();
  protected categoria = '*';
  private catalogo: PermisoExistente[] = [];
  private busqueda = '';
  private filtroCentro = 0;
  private ocultarDeshabilitados = true;
  protected soloSupervisados = false;
  protected responsabilidadesElegidas: string[] = [];
  /** With the time sheets: the cost centres the chosen person is partner or in charge of. */
  protected centrosDirigidos: CentroDirigido[] = [];
  /** The person they were last asked for. */
  private centrosDe = 0;
  /** What the list shows, so that it is filled again only when either changes. */
  private pintados: { lista?: KeloList; centros?: CentroDirigido[] } = {};
  private readonly soporte = false;

  get default(): PermisosPersona {
    return new PermisosPersona();
  }

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelPermiso());
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_permisos, '1rem');
  }

  getTitle(): string {
    return translate('ASIGNAR_PERMISOS');
  }

  getDefaultSize(): KeloSize {
    return { width: '90rem', height: '55rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargarEntidades();
  }

  async cargarEntidades(): Promise<void> {
    const existentes = (await ServicioCore.getPermisosExistentes<PermisoExistente[]>(this.owner)) ?? [];
    this.catalogo = existentes
      .filter((p) => grupoActivo(p.codigoModulo))
      .sort(
        (a, b) =>
          ordenGrupo(a.codigoModulo) - ordenGrupo(b.codigoModulo) ||
          KeloString.compare(nombrePermiso(a.permiso), nombrePermiso(b.permiso)),
      );
    const administrables = new Set(selectIdPersonalAdministrar(store.getState()));
    this.entidades = selectPersonal(store.getState())
      .filter((p) => administrables.has(p.idPersonal))
      .map(
        (p) =>
          new PermisosPersona({
            idPersonal: p.idPersonal,
            nombre: LogicaCore.getNombreNatural(p),
            email: p.email ?? '',
            rol: p.rol ?? Rol.USER,
            habilitado: p.habilitado !== false,
            idCentroTrabajo: p.idCentroTrabajo ?? 0,
          }),
      );
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  override filtrarEntidades(): void {
    const texto = this.busqueda.trim();
    this.entidadesFiltradas = this.entidades.filter(
      (p) =>
        (!texto || KeloString.contains(p.nombre, texto) || KeloString.contains(p.email, texto)) &&
        (!this.filtroCentro || p.idCentroTrabajo === this.filtroCentro) &&
        (!this.ocultarDeshabilitados || p.habilitado || p.idPersonal === this.idSeleccionada),
    );
  }

  /** A person's permissions are read the first time the person is chosen. */
  override cargarEntidad(entidad?: PermisosPersona): void {
    if (entidad && !entidad.cargado) void this.leerPermisos(entidad);
    else super.cargarEntidad(entidad);
  }

  private async leerPermisos(entidad: PermisosPersona): Promise<void> {
    const permisos = (await ServicioCore.getPermisos(entidad.idPersonal, this.owner)) ?? [];
    const completa = new PermisosPersona({ ...entidad, permisos: [...permisos], cargado: true });
    this.entidades = this.entidades.map((e) => (e.idPersonal === completa.idPersonal ? completa : e));
    this.filtrarEntidades();
    super.cargarEntidad(completa);
  }

  rellenarCamposFormulario(p: PermisosPersona): void {
    this.formulario = new PermisosPersona(p);
  }

  limpiarCampos(): void {
    this.formulario = new PermisosPersona();
  }

  newVacio(): PermisosPersona {
    return new PermisosPersona();
  }

  /** What would be stored: the permissions the chosen role reaches. */
  recogerDatosCampos(): PermisosPersona {
    const f = this.formulario;
    return new PermisosPersona({ ...f, permisos: permisosAlcanzados(this.catalogo, f.permisos, f.rol) });
  }

  sendNewEntidad(): Promise<PermisosPersona | undefined> {
    return Promise.resolve(undefined);
  }

  sendDelEntidad(): Promise<boolean> {
    return Promise.resolve(false);
  }

  /** For oneself, after a warning; lowering to USER warns of the responsibilities that go. */
  async sendSetEntidad(p: PermisosPersona): Promise<boolean> {
    const guardada = this.getEntidad(p.idPersonal);
    if (!guardada) return false;
    const propio = LogicaSesion.esUsuarioSesion(p.idPersonal);
    const baja = !LogicaSesion.rolCumpleRol(p.rol, guardada.rol);
    const avisos: string[] = [];
    if (propio)
      avisos.push(
        baja
          ? translate('SI_SE_DEGRADA_SU_PROPIO_ROL_PODRIA_QUEDARSE_SIN_PERMISOS_DE_ADMINISTRACION')
          : `${translate('VA_A_MODIFICAR_SUS_PROPIOS_PERMISOS')}. ${translate('PODRIA_QUEDARSE_SIN_PERMISOS_DE_ADMINISTRACION')}`,
      );
    if (p.rol === Rol.USER && guardada.rol !== Rol.USER)
      avisos.push(
        translate(
          'SI_ESTE_USUARIO_ES_RESPONSABLE_DE_ALGUN_DEPARTAMENTO_O_X_O_SUPERVISOR_DE_ALGUN_USUARIO_SE_LE_ANULARAN_TODAS_LAS_RESPONSABILIDADES_QUE_TENGA_ASIGNADAS',
          translate('CENTRO_DE_COSTE').toLowerCase(),
        ),
      );
    if (avisos.length) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('GUARDAR'),
        `${avisos.join('\n')}\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return false;
    }
    if (p.rol !== guardada.rol) await ServicioCore.asignarRol(p.idPersonal, p.rol as Rol, this.owner, true);
    await ServicioCore.asignarPermiso(p.idPersonal, p.permisos as Permiso[], this.owner, true);
    store.dispatch(coreSlice.actions.updatePersonal({ idPersonal: p.idPersonal, rol: p.rol as Rol }));
    if (propio) store.dispatch(coreSlice.actions.setPermisos(p.permisos as Permiso[]));
    return true;
  }

  // ---- the form ----

  private async cambiarRol(rol: string): Promise<void> {
    const guardada = this.getEntidad(this.formulario.idPersonal);
    if (!guardada || rol === this.formulario.rol) return;
    if (rol === Rol.SADMIN && guardada.rol !== Rol.SADMIN) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('ROL_DE_USUARIO'),
        `${translate('VA_A_OTORGAR_PRIVILEGIOS_DE_SUPERADMINISTRADOR_A_OTRO_USUARIO')}. ${translate('ESTE_USUARIO_TENDRA_CONTROL_TOTAL_SOBRE_LOS_DATOS_DE_LA_EMPRESA')}\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) {
        this.requestUpdate();
        return;
      }
    }
    const permisos = permisosTrasCambioRol(this.catalogo, guardada.permisos, guardada.rol, rol, this.soporte);
    this.formulario = new PermisosPersona({ ...this.formulario, rol, permisos });
  }

  private listados(): PermisoExistente[] {
    return this.catalogo.filter((p) => permisoListado(p, this.formulario.rol, this.categoria, this.soporte));
  }

  private mover(codigos: readonly string[], asignar: boolean): void {
    if (this.formulario.rol === Rol.SADMIN) return;
    const actuales = new Set(this.formulario.permisos);
    for (const c of codigos) {
      if (asignar) actuales.add(c);
      else actuales.delete(c);
    }
    this.formulario = new PermisosPersona({ ...this.formulario, permisos: [...actuales] });
  }

  private seleccion(id: string): string[] {
    return (this.renderRoot.querySelector<KeloList>(`#${id}`)?.getSelectedValues() ?? []).map(String);
  }

  /** The cost centres the person leads; an answer for a person no longer chosen is dropped, a failure leaves none. */
  private async leerCentrosDirigidos(id: number): Promise<void> {
    this.centrosDe = id;
    this.centrosDirigidos = [];
    if (id <= 0 || !LogicaSesion.moduloActivadoUsuario(Modulo.PARTE_TIEMPOS)) return;
    const centros = await usosTiempos.getCentrosDirigidos(id, this.owner).catch(() => []);
    if (this.centrosDe === id) this.centrosDirigidos = centros;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    if (this.idSeleccionada !== this.centrosDe) void this.leerCentrosDirigidos(this.idSeleccionada);
    this.actualizarResponsabilidades();
    const centro = this.renderRoot.querySelector<KeloSelect>('#filtroCentro');
    if (centro && centro.getNumValue(-1) !== this.filtroCentro) centro.setValue(this.filtroCentro, true);
    const asignados = new Set(this.formulario.permisos);
    const listados = this.listados().map((p) => ({ valor: p.permiso, nombre: nombrePermiso(p.permiso) }));
    for (const [id, datos] of [
      ['asignados', listados.filter((p) => asignados.has(p.valor))],
      ['disponibles', listados.filter((p) => !asignados.has(p.valor))],
    ] as const) {
      const lista = this.renderRoot.querySelector<KeloList>(`#${id}`);
      if (!lista) continue;
      lista.setValueAtt('valor');
      lista.setItemRender(
        (item) =>
          html`<span title=${texto((item as { valor: string }).valor, 1)}
            >${(item as { nombre: string }).nombre}</span
          >`,
      );
      lista.setData([...datos]);
    }
    const rol = this.renderRoot.querySelector<KeloSelect>('#rol');
    if (rol && rol.getValue() !== this.formulario.rol) rol.setValue(this.formulario.rol, true);
    const categoria = this.renderRoot.querySelector<KeloSelect>('#categoria');
    if (categoria && categoria.getValue() !== this.categoria) categoria.setValue(this.categoria, true);
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<kelo-select
        id="filtroCentro"
        .data=${[{ value: 0, name: translate('TODOS') }, ...opcionesCentroTrabajo(0)]}
        @kelo-change=${(e: Event) => {
          this.filtroCentro = (e.currentTarget as KeloSelect).getNumValue(0);
          this.filtrarEntidades();
        }}
      ></kelo-select>
      ${campoBuscar((texto) => {
        this.busqueda = texto;
        this.filtrarEntidades();
      })}
      ${interruptorFiltro(
        'ocultarDeshabilitados',
        this.ocultarDeshabilitados,
        translate('OCULTAR_DESHABILITADOS'),
        (activo) => {
          this.ocultarDeshabilitados = activo;
          this.filtrarEntidades();
        },
      )}`;
  }

  /** The organisation as the responsibilities read it, with the role chosen in the form. */
  private organizacionResponsable() {
    const estado = store.getState();
    return {
      departamentos: selectDepartamentos(estado) ?? [],
      centrosTrabajo: selectCentrosTrabajo(estado) ?? [],
      personal: selectPersonal(estado),
    };
  }

  private personaDelFormulario() {
    const persona = selectPersonal(store.getState()).find((p) => p.idPersonal === this.idSeleccionada);
    return persona ? { ...persona, rol: this.formulario.rol || persona.rol } : undefined;
  }

  /** What the chosen person answers for and the people that gives, read only. */
  private renderResponsabilidades(): TemplateResult | typeof nothing {
    const persona = this.personaDelFormulario();
    if (!persona) return nothing;
    const org = this.organizacionResponsable();
    const cuantos = (soloSupervisados: boolean) =>
      personasAdministradas(persona, org, { elegidas: this.responsabilidadesElegidas, soloSupervisados })
        .length;
    return html`<div class="responsabilidades">
      <div>
        <label for="responsabilidades">${translate('RESPONSABLE_DE_CENTROS_Y_DEPARTAMENTOS')}</label>
        <kelo-list
          id="responsabilidades"
          extended-selection-mode
          @kelo-selection_change=${(e: Event) =>
            (this.responsabilidadesElegidas = (e.currentTarget as KeloList).getSelectedValues().map(String))}
        ></kelo-list>
      </div>
      <div>
        <kelo-select
          id="modoAdministrados"
          .data=${[
            { value: 'todos', name: `${translate('USUARIOS_ADMINISTRADOS')} (${cuantos(false)})` },
            { value: 'supervisados', name: `${translate('SOLO_USUARIOS_SUPERVISADOS')} (${cuantos(true)})` },
          ]}
          @kelo-change=${(e: Event) =>
            (this.soloSupervisados = (e.currentTarget as KeloSelect).getValue() === 'supervisados')}
        ></kelo-select>
        <kelo-list id="administrados"></kelo-list>
      </div>
      ${
        LogicaSesion.moduloActivadoUsuario(Modulo.PARTE_TIEMPOS)
          ? html`<div>
              <label for="centrosDirigidos"
                >${translate('SOCIO_O_RESPONSABLE_DE_X', translate('CENTROS_DE_COSTE').toLowerCase())}</label
              >
              <kelo-list id="centrosDirigidos"></kelo-list>
            </div>`
          : nothing
      }
    </div>`;
  }

  /** The read-only lists follow the person, the role chosen and the responsibilities picked. */
  private actualizarResponsabilidades(): void {
    const dirigidos = this.renderRoot.querySelector<KeloList>('#centrosDirigidos');
    if (dirigidos && (dirigidos !== this.pintados.lista || this.centrosDirigidos !== this.pintados.centros)) {
      dirigidos.setValueAtt('idCentroCoste');
      dirigidos.setItemRender((c) => textoCentroDirigido(c as CentroDirigido));
      dirigidos.setData(this.centrosDirigidos);
      this.pintados = { lista: dirigidos, centros: this.centrosDirigidos };
    }
    const persona = this.personaDelFormulario();
    const org = this.organizacionResponsable();
    const propias = persona ? responsabilidades(persona, org) : [];
    const lista = this.renderRoot.querySelector<KeloList>('#responsabilidades');
    if (lista) {
      lista.setValueAtt('clave');
      lista.setItemRender((r) => (r as Responsabilidad).nombre);
      const claves = propias.map((r) => r.clave).join();
      if (lista.dataset.claves !== claves) {
        lista.dataset.claves = claves;
        lista.setData(propias);
        this.responsabilidadesElegidas = [];
      }
    }
    const modo = this.renderRoot.querySelector<KeloSelect>('#modoAdministrados');
    const valor = this.soloSupervisados ? 'supervisados' : 'todos';
    if (modo && modo.getValue() !== valor) modo.setValue(valor, true);
    const administrados = this.renderRoot.querySelector<KeloList>('#administrados');
    if (administrados && persona) {
      administrados.setValueAtt('idPersonal');
      administrados.setItemRender((p) => LogicaCore.getNombreNatural(p as never));
      administrados.setData(
        personasAdministradas(persona, org, {
          elegidas: this.responsabilidadesElegidas,
          soloSupervisados: this.soloSupervisados,
        }).sort((a, b) =>
          KeloString.compare(
            LogicaCore.getNombreNatural(a as never),
            LogicaCore.getNombreNatural(b as never),
          ),
        ),
      );
    }
  }

  protected override renderElementoLista(p: PermisosPersona) {
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${p.habilitado ? '' : 'opacity: 0.5'}"
      >${LogicaCore.getSvgRol(p.rol, p.habilitado)}<span>${p.nombre}</span></span
    >`;
  }

  protected renderFormulario(): TemplateResult {
    const bloqueado = this.formulario.rol === Rol.SADMIN || this.idSeleccionada <= 0;
    const categorias = Object.entries(CLAVES_CATEGORIA).filter(([c]) => c === '*' || grupoActivo(c));
    return html`<div class="fila">
        <label for="rol">${translate('ROL_DE_USUARIO')}</label>
        <kelo-select
          id="rol"
          ?disabled=${this.idSeleccionada <= 0}
          .data=${ROLES.map((r) => ({ value: r, name: LogicaCore.getNombreRol(r) }))}
          @kelo-change=${(e: Event) => void this.cambiarRol((e.currentTarget as KeloSelect).getValue())}
        ></kelo-select>
        <label for="categoria">${translate('FILTRAR_POR_CATEGORIA')}</label>
        <kelo-select
          id="categoria"
          .data=${categorias.map(([value, clave]) => ({ value, name: translate(clave) }))}
          @kelo-change=${(e: Event) => (this.categoria = (e.currentTarget as KeloSelect).getValue())}
        ></kelo-select>
      </div>
      <div class="listas">
        <kelo-list
          id="asignados"
          ?disabled=${bloqueado}
          @kelo-dblclick=${(e: CustomEvent<{ valor: string }>) => this.mover([e.detail.valor], false)}
        ></kelo-list>
        <div class="botones">
          <kelo-button
            id="btnAsignarTodos"
            ?disabled=${bloqueado}
            @click=${() =>
              this.mover(
                this.listados().map((p) => p.permiso),
                true,
              )}
            >${translate('ASIGNAR_TODOS')}</kelo-button
          >
          <kelo-button
            id="btnAsignar"
            ?disabled=${bloqueado}
            @click=${() => this.mover(this.seleccion('disponibles'), true)}
            >◀</kelo-button
          >
          <kelo-button
            id="btnDesasignar"
            ?disabled=${bloqueado}
            @click=${() => this.mover(this.seleccion('asignados'), false)}
            >${translate('DESASIGNAR')}</kelo-button
          >
          <kelo-button
            id="btnDesasignarTodos"
            ?disabled=${bloqueado}
            @click=${() =>
              this.mover(
                this.listados().map((p) => p.permiso),
                false,
              )}
            >${translate('DESASIGNAR_TODOS')}</kelo-button
          >
        </div>
        <kelo-list
          id="disponibles"
          ?disabled=${bloqueado}
          @kelo-dblclick=${(e: CustomEvent<{ valor: string }>) => this.mover([e.detail.valor], true)}
        ></kelo-list>
      </div>
      ${this.renderResponsabilidades()}`;
  }
}

defineElement('quorvia-panel_permiso', QuorviaPanelPermiso);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_permiso': QuorviaPanelPermiso;
  }
}
