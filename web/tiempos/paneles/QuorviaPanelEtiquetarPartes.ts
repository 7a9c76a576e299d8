import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { opcionesDepartamento } from '../../organizacion/paneles/opcionesOrganizacion';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import {
  AJUSTES_ETIQUETADO,
  avisoEtiquetado,
  datosEtiquetado,
  type AjustesEtiquetado,
} from '../etiquetadoPartes';
import { LogicaTiempos } from '../LogicaTiempos';
import { periodoValido } from '../movimientoPartes';
import { ServicioTiempos } from '../ServicioTiempos';
import {
  campoFecha,
  estilosCambioMasivo,
  opcionesCentroCoste,
  opcionExclusiva,
} from './controlesCambioMasivo';
import { comprobarCambio, ejecutarCambio } from './flujoCambioMasivo';

const minusculas = (texto: string) => texto.toLocaleLowerCase();

/**
 * Sets (or removes) the tag of a cost centre's entries, for a period or all of them, for a department,
 * a person or everybody, only where there is no tag yet or everywhere. A dry run must succeed first.
 */
export class QuorviaPanelEtiquetarPartes extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    ajustes: { state: true },
    mostrarCerrados: { state: true },
    comprobado: { state: true },
  };

  static override styles = [
    estilosCambioMasivo,
    css`
      kelo-select {
        min-width: 0;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  protected ajustes: AjustesEtiquetado = AJUSTES_ETIQUETADO;
  protected mostrarCerrados = false;
  protected comprobado = false;

  /** Resolves once the window has closed. */
  static async show(owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelEtiquetarPartes();
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('MODIFICAR_LAS_X_DE_LOS_PARTES_DE_TIEMPO', minusculas(LogicaTiempos.NombreEtiquetas));
  }

  getMinSize(): KeloSize {
    return { width: '35rem', height: '38rem' };
  }

  getMaxSize(): KeloSize {
    return { width: '80rem', height: '70rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '40rem', height: '42rem' };
  }

  private poner(cambios: Partial<AjustesEtiquetado>): void {
    this.ajustes = { ...this.ajustes, ...cambios };
    this.comprobado = false;
  }

  /** The people the user administers in the department or below, by name; a person outside it leaves. */
  private personas(idDepartamento: number): { value: number; name: string }[] {
    return LogicaCore.getPersonalAdministrar(false)
      .filter(
        (p) =>
          idDepartamento <= 0 ||
          LogicaOrganizacion.enDepartamento(LogicaTiempos.getIdDepartamentoDe(p.idPersonal), idDepartamento),
      )
      .map((p) => ({ value: p.idPersonal, name: LogicaCore.getNombrePersonal(p) }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
  }

  private cambiarDepartamento(idDepartamento: number): void {
    const sigue = this.personas(idDepartamento).some((p) => p.value === this.ajustes.idPersonal);
    this.poner({ idDepartamento, idPersonal: sigue ? this.ajustes.idPersonal : 0 });
  }

  async comprobar(): Promise<void> {
    const aviso = avisoEtiquetado(this.ajustes);
    if (aviso) {
      const [clave, nombre] = aviso;
      const noun = nombre === 'centro' ? LogicaTiempos.NombreCentroCoste : LogicaTiempos.NombreEtiqueta;
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate(clave, minusculas(noun)),
        this.owner,
      );
      return;
    }
    const datos = datosEtiquetado(this.ajustes);
    this.comprobado = await comprobarCambio(
      this,
      'TODO_LISTO_PARA_EMPEZAR_A_ETIQUETAR_PARTES_DE_TIEMPO',
      () => ServicioTiempos.comprobarEtiquetadoPartes(datos, this.owner, true),
    );
  }

  async ejecutar(): Promise<void> {
    if (!this.comprobado) return;
    const datos = datosEtiquetado(this.ajustes);
    if (
      await ejecutarCambio(this, 'ETIQUETANDO_PARTES_DE_TIEMPO', () =>
        ServicioTiempos.etiquetarPartes(datos, this.owner, true),
      )
    )
      this.comprobado = false;
  }

  private cerrar(): void {
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.CANCEL;
    this.owner.requestClose();
  }

  protected override updated(): void {
    const a = this.ajustes;
    const valores: [string, unknown][] = [
      ['centro', a.idCC || undefined],
      ['departamento', a.idDepartamento],
      ['persona', a.idPersonal],
      ['etiqueta', a.idEtiqueta],
    ];
    for (const [id, valor] of valores) {
      const select = this.renderRoot.querySelector<KeloSelect>(`kelo-select#${id}`);
      if (select && select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  private select(
    id: string,
    opciones: { value: number; name: string }[],
    alCambiar: (v: number) => void,
    disabled = false,
  ) {
    return html`<kelo-select
      id=${id}
      ?disabled=${disabled}
      .data=${opciones}
      @kelo-change=${(e: Event) => alCambiar((e.currentTarget as KeloSelect).getNumValue(0))}
    ></kelo-select>`;
  }

  protected override render(): TemplateResult {
    const a = this.ajustes;
    const cc = minusculas(LogicaTiempos.NombreCentroCoste);
    const etiqueta = minusculas(LogicaTiempos.NombreEtiqueta);
    const todos = { value: 0, name: translate('TODOS') };
    const personas = [todos, ...this.personas(a.idDepartamento)];
    const etiquetas = [
      { value: 0, name: translate('SIN_X', etiqueta) },
      ...LogicaTiempos.getEtiquetas()
        .map((e) => ({ value: e.idEtiqueta, name: e.nombre }))
        .sort((x, y) => KeloString.compare(x.name, y.name)),
    ];
    const fecha = (id: 'desde' | 'hasta') =>
      campoFecha(id, a[id], (valor) => this.poner({ [id]: valor, todasLasFechas: false }));
    return html`<fieldset>
        <legend>${LogicaTiempos.NombreCentroCoste}</legend>
        <label class="fila"
          ><kelo-switch
            id="mostrarCerrados"
            .checked=${this.mostrarCerrados}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
              if (e.detail.checked === this.mostrarCerrados) return;
              void (e.detail.checked ? LogicaTiempos.cargarCentrosCosteCerrados() : Promise.resolve()).then(
                () => {
                  this.mostrarCerrados = e.detail.checked;
                  this.comprobado = false;
                },
              );
            }}
          ></kelo-switch
          >${translate('MOSTRAR_CERRADOS')}</label
        >
        ${this.select('centro', opcionesCentroCoste(this.mostrarCerrados), (v) => {
          if (v !== this.ajustes.idCC) this.poner({ idCC: v });
        })}
      </fieldset>
      <fieldset>
        <legend>${translate('FECHAS')}</legend>
        <span class="fila"
          >${opcionExclusiva('fechas', 'periodo', !a.todasLasFechas, translate('DESDE'), () =>
            this.poner({ todasLasFechas: false }),
          )}${fecha('desde')}
          ${translate('HASTA')} ${fecha('hasta')}
          ${
            periodoValido({ ...a, todasLasFechas: false })
              ? nothing
              : html`<span
                  id="periodoNoValido"
                  class="aviso"
                  ${keloTooltip(translate('NO_SE_HA_INDICADO_UN_PERIODO_DE_FECHAS_VALIDO'))}
                  >⚠</span
                >`
          }</span
        >
        ${opcionExclusiva(
          'fechas',
          'todasLasFechas',
          a.todasLasFechas,
          translate('TODOS_LOS_PARTES_DEL_X', cc),
          () => this.poner({ todasLasFechas: true }),
        )}
      </fieldset>
      <fieldset>
        <legend>${translate('PERSONAL')}</legend>
        <div class="campos">
          <label for="departamento">${translate('DEPARTAMENTO')}</label>
          ${this.select('departamento', [todos, ...opcionesDepartamento(a.idDepartamento)], (v) => {
            if (v !== this.ajustes.idDepartamento) this.cambiarDepartamento(v);
          })}
          <label for="persona">${translate('PERSONAL')}</label>
          ${this.select(
            'persona',
            personas,
            (v) => {
              if (v !== this.ajustes.idPersonal) this.poner({ idPersonal: v });
            },
            personas.length <= 1,
          )}
        </div>
      </fieldset>
      <fieldset>
        <legend>${translate('PARTES_DE_TIEMPO')}</legend>
        ${opcionExclusiva(
          'partes',
          'sinEtiquetar',
          a.sinEtiquetar,
          translate('MODIFICAR_LOS_PARTES_QUE_AUN_NO_TIENEN_X', etiqueta),
          () => this.poner({ sinEtiquetar: true }),
        )}
        ${opcionExclusiva(
          'partes',
          'todos',
          !a.sinEtiquetar,
          translate('MODIFICAR_AUNQUE_YA_TENGAN_X', etiqueta),
          () => this.poner({ sinEtiquetar: false }),
        )}
        ${this.select('etiqueta', etiquetas, (v) => {
          if (v !== this.ajustes.idEtiqueta) this.poner({ idEtiqueta: v });
        })}
      </fieldset>
      <div class="botones">
        <kelo-button id="btnComprobar" @click=${() => void this.comprobar()}
          >${translate('COMPROBAR')}</kelo-button
        >
        <span>&gt;</span>
        <kelo-button
          id="btnEjecutar"
          class="confirm"
          ?disabled=${!this.comprobado}
          @click=${() => void this.ejecutar()}
          >${translate('EJECUTAR')}</kelo-button
        >
        <kelo-button id="btnCancelar" class="cancel" @click=${() => this.cerrar()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_etiquetar_partes', QuorviaPanelEtiquetarPartes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_etiquetar_partes': QuorviaPanelEtiquetarPartes;
  }
}
