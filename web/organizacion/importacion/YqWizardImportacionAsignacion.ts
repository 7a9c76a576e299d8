import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import { KeloDateBox } from '../../kelo/calendar/KeloDateBox';
import '../../kelo/container/KeloSplitter';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { KeloNumberPanel } from '../../kelo/dialog/KeloNumberPanel';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { errorAsignaciones, esValorValido, texto } from './LogicaComprobacion';
import type { AsignacionCampo, CampoImportacion } from './tiposImportacion';
import { columnasMuestra, textoCuenta } from './YqWizardImportacionOrigen';
import type { YqWizardImportacion } from './YqWizardImportacion';

/**
 * The value a field keeps when its assignment changes: its own when still valid, else the cell's, else
 * the new assignment's first.
 */
export function valorSugerido(campo: CampoImportacion, nueva: AsignacionCampo, anterior: unknown) {
  if (esValorValido(nueva, campo.valorAsignacion?.valor)) return campo.valorAsignacion;
  if (esValorValido(nueva, anterior))
    return nueva.valoresAsignacion.find((v) => texto(v.valor) === texto(anterior));
  return nueva.tipo === 'NULO' ? undefined : nueva.valoresAsignacion[0];
}

/** The second step: which assignment and value fill each of the kind's fields. */
export class YqWizardImportacionAsignacion extends LitElement {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      height: 100%;
      min-height: 0;
    }
    kelo-splitter {
      flex: 1;
      min-height: 0;
    }
    .lado {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      height: 100%;
      min-height: 6rem;
      box-sizing: border-box;
    }
    kelo-dataview {
      flex: 1;
      min-height: 0;
    }
    .campos {
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
    table {
      width: 100%;
      table-layout: fixed;
      border-collapse: collapse;
    }
    th {
      position: sticky;
      top: 0;
      z-index: 1;
      text-align: start;
      background: var(--kelo-controlBackground);
      padding: 0.25rem 0.375rem;
    }
    td {
      padding: 0.125rem 0.375rem;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    kelo-select {
      width: 100%;
    }
    .valor {
      display: flex;
      align-items: center;
      gap: 0.375rem;
    }
    .valor span {
      flex: 1;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .vacio {
      opacity: 0.7;
    }
  `;

  wizardImportacion!: YqWizardImportacion;
  owner: KeloWindow | undefined;

  private get c() {
    return this.wizardImportacion.controlador;
  }

  /** Entered from the origin: fields built again for a new source, and the sample shown. */
  inicializar(): void {
    this.c.prepararAsignacion();
    this.requestUpdate();
    void this.updateComplete.then(() => {
      const vista = this.renderRoot.querySelector<KeloDataview>('kelo-dataview');
      vista?.setColumns(columnasMuestra(this.c.datos?.columns ?? []));
      vista?.setData(this.c.filas);
    });
  }

  completed(): boolean | Promise<boolean> {
    const error = errorAsignaciones(this.c.definicion.campos);
    if (!error) return true;
    return getMessageBox()
      .showWarning(translate('ATENCION'), error, this.owner)
      .then(() => false);
  }

  protected override updated(): void {
    for (const [posicion, campo] of this.c.definicion.campos.entries()) {
      const fila = this.renderRoot.querySelector(`tr[data-campo="${posicion}"]`);
      const asignacion = fila?.querySelector<KeloSelect>('.asignacion');
      const indice = campo.asignacionActual ? campo.asignaciones.indexOf(campo.asignacionActual) : -1;
      asignacion?.setValue(indice >= 0 ? `asignacion_${indice}` : '', true);
      fila?.querySelector<KeloSelect>('.valores')?.setValue(texto(campo.valorAsignacion?.valor), true);
    }
  }

  private cambiarAsignacion(campo: CampoImportacion, clave: string): void {
    const nueva = campo.asignaciones[Number(clave.replace('asignacion_', ''))];
    if (!nueva || nueva === campo.asignacionActual) return;
    const anterior = campo.valorAsignacion?.valor;
    const valor = valorSugerido(campo, nueva, anterior);
    campo.asignacionActual = nueva;
    campo.valorAsignacion = valor ? { nombre: valor.nombre, valor: valor.valor } : undefined;
    this.requestUpdate();
  }

  private cambiarValor(campo: CampoImportacion, valor: string): void {
    const opcion = campo.asignacionActual?.valoresAsignacion.find((v) => texto(v.valor) === valor);
    campo.valorAsignacion = opcion ? { nombre: opcion.nombre, valor: opcion.valor } : undefined;
    this.requestUpdate();
  }

  /** A fixed value typed with the control of the field's type. */
  private async editar(campo: CampoImportacion, asignacion: AsignacionCampo): Promise<void> {
    const actual = campo.valorAsignacion?.valor;
    const titulo = translate('VALOR_FIJO');
    const aceptar = translate('ACEPTAR');
    let valor: unknown;
    let nombre: string | undefined;
    switch (asignacion.tipoCampoImportacion) {
      case 'DATE': {
        const fecha = await KeloDateBox.show(
          titulo,
          campo.nombre,
          aceptar,
          texto(actual) || undefined,
          undefined,
          undefined,
          this.owner,
        );
        if (fecha === undefined) return;
        valor = KeloDate.formatDateWS(fecha);
        nombre = KeloDate.formatDate(fecha);
        break;
      }
      case 'INTEGER':
      case 'DECIMAL': {
        const decimal = asignacion.tipoCampoImportacion === 'DECIMAL';
        const numero = await KeloNumberPanel.show(
          titulo,
          campo.nombre,
          aceptar,
          Number(actual) || 0,
          this.owner,
          undefined,
          undefined,
          undefined,
          decimal ? 0.01 : 1,
          decimal,
          decimal,
        );
        if (numero === undefined) return;
        valor = numero;
        break;
      }
      default: {
        const escrito = await KeloTextBox.show(
          titulo,
          campo.nombre,
          aceptar,
          texto(actual),
          asignacion.longitudMaximaValorEditable ?? 0,
          this.owner,
        );
        if (escrito === undefined) return;
        valor = escrito;
      }
    }
    const vacio = texto(valor).trim() === '';
    asignacion.valoresAsignacion = vacio ? [] : [{ nombre: nombre ?? texto(valor), valor }];
    campo.valorAsignacion = vacio ? undefined : { nombre: nombre ?? texto(valor), valor };
    this.requestUpdate();
  }

  private celdaValor(campo: CampoImportacion) {
    const asignacion = campo.asignacionActual;
    if (!asignacion) return nothing;
    if (asignacion.valorEditable) {
      const mostrado = campo.valorAsignacion?.nombre ?? '';
      return html`<span class="valor">
        <span class=${mostrado ? '' : 'vacio'}>${mostrado || translate('VALOR_FIJO')}</span>
        <kelo-button class="editar" @click=${() => void this.editar(campo, asignacion)}
          >${translate('EDITAR')}</kelo-button
        >
      </span>`;
    }
    if (asignacion.tipo === 'NULO') return html``;
    if (asignacion.tipo === 'AUTOMATICO') return html`${translate('VALOR_AUTOMATICO')}`;
    const valido = esValorValido(asignacion, campo.valorAsignacion?.valor);
    const opciones = [
      ...(valido ? [] : [{ value: '', name: '' }]),
      ...asignacion.valoresAsignacion.map((v) => ({ value: texto(v.valor), name: v.nombre })),
    ];
    return html`<kelo-select
      class="valores"
      .data=${opciones}
      @kelo-change=${(e: Event) => this.cambiarValor(campo, (e.currentTarget as KeloSelect).getValue())}
    ></kelo-select>`;
  }

  protected override render() {
    const c = this.c;
    const definicion = c.definicion;
    return html`<kelo-splitter vertical start-size-panel1="25%" min-panel1="6rem" min-panel2="6rem">
      <div class="lado" slot="panel1">
        <strong
          >${translate('MUESTRA_DE_LOS_DATOS_A_IMPORTAR')}
          (${textoCuenta(c.filas.length, c.totalMostrado)})</strong
        >
        <kelo-dataview multiselect></kelo-dataview>
      </div>
      <div class="lado" slot="panel2">
        <strong>${translate('ASIGNE_VALORES_O_COLUMNAS_A_LOS_CAMPOS_DE_X', definicion.nombre)}</strong>
        <div class="campos">
          <table>
            <thead>
              <tr>
                <th>${translate('CAMPOS_X', definicion.nombre)}</th>
                <th>${translate('ASIGNAR_COMO')}...</th>
                <th>${translate('VALORES_Y_COLUMNAS')}</th>
              </tr>
            </thead>
            <tbody>
              ${definicion.campos.map(
                (campo, posicion) =>
                  html`<tr data-campo=${posicion} data-nombre=${campo.nombreInterno}>
                    <td title=${campo.tooltip ?? ''}>${campo.nombre}${campo.obligatorio ? '*' : ''}</td>
                    <td>
                      <kelo-select
                        class="asignacion"
                        .data=${campo.asignaciones.map((a, i) => ({ value: `asignacion_${i}`, name: a.nombre }))}
                        @kelo-change=${(e: Event) =>
                          this.cambiarAsignacion(campo, (e.currentTarget as KeloSelect).getValue())}
                      ></kelo-select>
                    </td>
                    <td>${this.celdaValor(campo)}</td>
                  </tr>`,
              )}
            </tbody>
          </table>
        </div>
      </div>
    </kelo-splitter>`;
  }
}

defineElement('yq-wizard_importacion_asignacion', YqWizardImportacionAsignacion);

declare global {
  interface HTMLElementTagNameMap {
    'yq-wizard_importacion_asignacion': YqWizardImportacionAsignacion;
  }
}
