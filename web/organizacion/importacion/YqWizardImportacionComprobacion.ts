import { css, html, LitElement, nothing } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../kelo/dataview/KeloDataviewColumn';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloAlign } from '../../kelo/util/KeloAlign';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { FORMATOS_FECHA, formatearFecha, formatearNumero, leerFecha, leerNumero } from './formatosTexto';
import {
  avisoValoresVacios,
  errorComprobacion,
  esValorPermitido,
  admiteDecimales,
  indexarBusquedas,
  necesitaBusqueda,
  valorCalculado,
  valoresPermitidos,
  type Busquedas,
  texto,
  vacio,
  type ContextoComprobacion,
} from './LogicaComprobacion';
import type { FilaMuestra } from './muestraImportacion';
import type { CampoImportacion, FormatoFecha, FormatoNumero } from './tiposImportacion';
import { textoCuenta } from './YqWizardImportacionOrigen';
import type { YqWizardImportacion } from './YqWizardImportacion';

/** A row of the preview: the sample row it comes from and each field's value by its internal name. */
interface FilaVista {
  origen: FilaMuestra;
  valores: Record<string, unknown>;
  nombres: Record<string, string>;
}

const FORMATOS_NUMERO: { value: FormatoNumero; name: string }[] = [
  { value: 'NUM_ES', name: '#.###,##' },
  { value: 'NUM_EN', name: '#,###.##' },
];

/** The third step: the records as they will be created, checked, with the text formats to read them. */
export class YqWizardImportacionComprobacion extends LitElement {
  static override properties = {
    acumular: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      height: 100%;
      min-height: 0;
    }
    .fila {
      display: flex;
      align-items: center;
      gap: 0.5rem 0.75rem;
      flex-wrap: wrap;
    }
    kelo-select {
      width: 9rem;
    }
    kelo-dataview {
      flex: 1;
      min-height: 8rem;
    }
    .permitido {
      color: var(--kelo-success);
    }
    .no-permitido {
      color: var(--kelo-error);
      font-weight: 600;
    }
  `;

  wizardImportacion!: YqWizardImportacion;
  owner: KeloWindow | undefined;
  acumular = false;
  private busquedas: Busquedas = new Map();
  private comprobando = false;
  private fallida = false;
  private buscados = false;
  private avisados = new Set<string>();

  private get c() {
    return this.wizardImportacion.controlador;
  }

  private get vista(): KeloDataview | null {
    return this.renderRoot.querySelector('kelo-dataview');
  }

  private get formatoFecha(): FormatoFecha {
    return this.c.importacion?.formatoFecha ?? 'DMA';
  }

  private get formatoNumero(): FormatoNumero {
    return this.c.importacion?.formatoNumero ?? 'NUM_ES';
  }

  private contexto(): ContextoComprobacion {
    return {
      campos: this.c.definicion.campos,
      guardadas: this.c.guardadas,
      filas: this.c.filas,
      busquedas: this.busquedas,
      nombreArchivo: this.c.importacion?.nombreArchivo,
      formatoFecha: this.formatoFecha,
      formatoNumero: this.formatoNumero,
    };
  }

  async inicializar(): Promise<void> {
    this.buscados = false;
    this.acumular = false;
    const importacion = this.c.importacion;
    if (importacion) {
      importacion.formatoFecha = this.formatoFecha;
      importacion.formatoNumero = this.formatoNumero;
    }
    await this.comprobarBusquedas();
    await this.construir();
    await this.avisarVacios();
  }

  private async comprobarBusquedas(): Promise<void> {
    this.busquedas = new Map();
    this.fallida = false;
    const necesarias = this.c.definicion.campos.some((campo) =>
      necesitaBusqueda(
        campo,
        this.c.guardadas.find((g) => g.campo === campo.nombreInterno),
      ),
    );
    const id = this.c.importacion?.idImportacion;
    if (!necesarias || id === undefined) return;
    this.comprobando = true;
    try {
      this.busquedas = indexarBusquedas(
        await this.c.definicion.operaciones.comprobarValoresEnTablaImportacion(id),
      );
    } catch (error) {
      this.fallida = true;
      await this.wizardImportacion.aviso('NO_SE_HAN_PODIDO_COMPROBAR_LOS_VALORES_DE_LA_IMPORTACION', error);
    } finally {
      this.comprobando = false;
    }
  }

  /** A cell shown as it will be read: text dates and numbers in the chosen formats. */
  private mostrado(campo: CampoImportacion, valor: unknown): string {
    const crudo = texto(valor);
    if (crudo === '') return '';
    const deTexto = this.c.esTexto;
    if (campo.tipo === 'DATE') {
      if (!deTexto) return KeloFormat.formatDate(crudo) || crudo;
      const dia = leerFecha(crudo, this.formatoFecha);
      return dia ? formatearFecha(dia, this.formatoFecha) : crudo;
    }
    if (campo.tipo === 'DECIMAL' || campo.tipo === 'INTEGER') {
      if (!deTexto) return crudo;
      const numero = leerNumero(crudo, this.formatoNumero);
      return numero === undefined
        ? crudo
        : formatearNumero(numero, this.formatoNumero, admiteDecimales(campo));
    }
    return crudo;
  }

  private filasVista(): FilaVista[] {
    const campos = this.c.definicion.campos;
    return this.c.filas.map((origen) => {
      const valores: Record<string, unknown> = {};
      const nombres: Record<string, string> = {};
      for (const campo of campos) {
        const guardada = this.c.guardadas.find((g) => g.campo === campo.nombreInterno);
        const valor = valorCalculado(guardada, origen, this.busquedas);
        valores[campo.nombreInterno] = valor;
        nombres[campo.nombreInterno] =
          campo.tipo === 'LIST' && guardada?.tipo === 'EN_TABLA'
            ? vacio(valor)
              ? ''
              : texto(origen[texto(guardada.valor)]).trim()
            : campo.tipo === 'LIST' && guardada?.tipo === 'FIJO'
              ? (campo.valorAsignacion?.nombre ?? texto(valor))
              : this.mostrado(campo, valor);
      }
      return { origen, valores, nombres };
    });
  }

  private columnas(): KeloDataviewColumn<FilaVista>[] {
    return this.c.definicion.campos.flatMap((campo) => {
      const permitidos = valoresPermitidos(campo);
      const alineada = campo.tipo === 'DATE' || campo.tipo === 'DECIMAL' || campo.tipo === 'INTEGER';
      const visible = new KeloDataviewColumn<FilaVista>({
        label: campo.nombre,
        width: '9rem',
        sortable: true,
        ...(alineada ? { textAlign: KeloAlign.RIGHT } : {}),
        render: (fila) => {
          const mostrado = fila.nombres[campo.nombreInterno];
          if (alineada) return mostrado;
          const bien =
            !permitidos || mostrado === '' || esValorPermitido(fila.valores[campo.nombreInterno], permitidos);
          return html`<span class=${bien ? 'permitido' : 'no-permitido'}>${mostrado}</span>`;
        },
        sort: (a, b) => a.nombres[campo.nombreInterno].localeCompare(b.nombres[campo.nombreInterno]),
      });
      if (campo.tipo !== 'LIST') return [visible];
      const id = new KeloDataviewColumn<FilaVista>({
        label: `ID ${campo.nombre}`,
        visible: false,
        render: (fila) => texto(fila.valores[campo.nombreInterno]),
      });
      return [visible, id];
    });
  }

  private async construir(): Promise<void> {
    this.requestUpdate();
    await this.updateComplete;
    const vista = this.vista;
    vista?.setColumns(this.columnas());
    vista?.setData(this.filasVista());
  }

  /** The warning about looked-up values, said once per text while the page lives. */
  private async avisarVacios(): Promise<void> {
    const mensaje = avisoValoresVacios(this.contexto());
    if (mensaje === undefined || this.avisados.has(mensaje)) return;
    this.avisados.add(mensaje);
    await getMessageBox().showWarning(translate('ATENCION'), mensaje, this.owner);
  }

  completed(): boolean | Promise<boolean> {
    if (this.comprobando) return false;
    const error = this.fallida
      ? translate('NO_SE_HAN_PODIDO_COMPROBAR_LOS_VALORES_DE_LA_IMPORTACION')
      : errorComprobacion(this.contexto());
    if (!error) return true;
    return getMessageBox()
      .showWarning(translate('ATENCION'), error, this.owner)
      .then(() => false);
  }

  private cambiarFormato(campo: 'formatoFecha' | 'formatoNumero', valor: string): void {
    const importacion = this.c.importacion;
    if (!importacion || !valor || importacion[campo] === valor) return;
    Object.assign(importacion, { [campo]: valor });
    this.buscados = false;
    this.acumular = false;
    void this.construir();
  }

  private async recargar(): Promise<void> {
    const importacion = this.c.importacion;
    if (!importacion) return;
    this.wizardImportacion.mostrarProgreso(`${translate('RECOGIENDO_MUESTRA')}...`);
    try {
      await this.c.definicion.operaciones.setImportacion(importacion);
    } catch (error) {
      this.wizardImportacion.mostrarProgreso();
      await this.wizardImportacion.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
      return;
    }
    this.wizardImportacion.mostrarProgreso();
    await this.inicializar();
  }

  private async teclaVista(evento: KeyboardEvent): Promise<void> {
    if (evento.key !== 'Delete' || !this.c.completa) return;
    const elegidas = (this.vista?.getSelectedItems() ?? []) as FilaVista[];
    if (elegidas.length === 0) return;
    const pregunta =
      elegidas.length > 1
        ? translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_LOS_X_REGISTROS_', elegidas.length)
        : translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_');
    const respuesta = await getMessageBox().showQuestionYesNo(translate('ELIMINAR'), pregunta, this.owner);
    if (respuesta !== KeloMessageResult.YES) return;
    this.c.eliminarFilas(elegidas.map((fila) => fila.origen));
    this.buscados = false;
    this.acumular = false;
    await this.construir();
  }

  private async buscarDuplicados(): Promise<void> {
    const bloques = this.c.definicion.porBloques;
    const id = this.c.importacion?.idImportacion;
    if (!bloques || id === undefined || !(await this.completed())) return;
    this.buscados = false;
    this.acumular = false;
    this.wizardImportacion.mostrarProgreso(`${translate('BUSCAR_DUPLICADOS')}...`);
    try {
      // the server searches what would be processed: the chosen formats and the kept rows
      await this.c.prepararProcesamiento();
      const resultado = await bloques.buscarDuplicadosImportacion(id);
      this.buscados = true;
      this.wizardImportacion.mostrarProgreso();
      if (resultado.numeroDuplicados > 0 && resultado.csv) {
        await getPlatform().fileDownloader.download({
          content: resultado.csv,
          filename: 'duplicados.csv',
          mimeType: 'text/csv;charset=utf-8',
          open: true,
        });
      }
      await getMessageBox().showInfo(
        translate('BUSCAR_DUPLICADOS'),
        resultado.numeroDuplicados > 0
          ? translate('SE_HAN_ENCONTRADO_X_PARTES_DE_TIEMPO_DUPLICADOS', resultado.numeroDuplicados)
          : translate('NO_SE_HAN_ENCONTRADO_PARTES_DE_TIEMPO_DUPLICADOS'),
        this.owner,
      );
    } catch (error) {
      this.wizardImportacion.mostrarProgreso();
      await this.wizardImportacion.aviso('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error);
    }
    this.requestUpdate();
  }

  protected override updated(): void {
    this.renderRoot.querySelector<KeloSelect>('#fechas')?.setValue(this.formatoFecha, true);
    this.renderRoot.querySelector<KeloSelect>('#numeros')?.setValue(this.formatoNumero, true);
  }

  protected override render() {
    const c = this.c;
    const duplicados = c.definicion.admiteBuscarDuplicados && c.definicion.porBloques;
    return html`<div class="fila">
        <strong>${translate('COMPRUEBE_LOS_DATOS_A_IMPORTAR')}</strong>
        <span id="cuenta">${textoCuenta(c.filas.length, c.totalMostrado)}</span>
      </div>
      <div class="fila">
        <span>${translate('FORMATO_DE_DATOS_EN_TEXTO')}</span>
        <label for="fechas">${translate('FECHAS')}</label>
        <kelo-select
          id="fechas"
          .data=${FORMATOS_FECHA.map((f) => ({ value: f, name: f }))}
          @kelo-change=${(e: Event) => this.cambiarFormato('formatoFecha', (e.currentTarget as KeloSelect).getValue())}
        ></kelo-select>
        <label for="numeros">${translate('NUMEROS')}</label>
        <kelo-select
          id="numeros"
          .data=${FORMATOS_NUMERO}
          @kelo-change=${(e: Event) => this.cambiarFormato('formatoNumero', (e.currentTarget as KeloSelect).getValue())}
        ></kelo-select>
        <kelo-button id="recargar" @click=${() => void this.recargar()}>${translate('RECARGAR')}</kelo-button>
        ${
          duplicados
            ? html`<kelo-button id="duplicados" @click=${() => void this.buscarDuplicados()}
                  >${translate('BUSCAR_DUPLICADOS')}</kelo-button
                >
                <label
                  ><kelo-switch
                    id="acumular"
                    ?disabled=${!this.buscados}
                    .checked=${this.acumular}
                    @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.acumular = e.detail.checked)}
                  ></kelo-switch>
                  ${translate('ACUMULAR_SI_DUPLICADO')}:
                  ${this.acumular ? translate('ACTIVADO') : translate('DESACTIVADO')}</label
                >`
            : nothing
        }
      </div>
      <kelo-dataview multiselect @keydown=${(e: KeyboardEvent) => void this.teclaVista(e)}></kelo-dataview>`;
  }
}

defineElement('yq-wizard_importacion_comprobacion', YqWizardImportacionComprobacion);

declare global {
  interface HTMLElementTagNameMap {
    'yq-wizard_importacion_comprobacion': YqWizardImportacionComprobacion;
  }
}
