import { css, html, LitElement, nothing } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import '../../kelo/dataview/KeloDataview';
import type { KeloDataview } from '../../kelo/dataview/KeloDataview';
import { KeloDataviewColumn } from '../../kelo/dataview/KeloDataviewColumn';
import { defineElement } from '../../kelo/element/defineElement';
import { KeloColumnType } from '../../kelo/grid/KeloColumnType';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloAlign } from '../../kelo/util/KeloAlign';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_actualizar } from '../../recursos/iconos/iconosAplicacion';
import type { FilaMuestra } from './muestraImportacion';
import type { YqWizardImportacion } from './YqWizardImportacion';

export const EXTENSIONES_ORIGEN = '.xls, .xlsx, .xlsb, .txt, .csv, .mdb, .accdb, .smn, .smp';

const TIPOS_COLUMNA: Record<string, KeloColumnType> = {
  INTEGER: KeloColumnType.INTEGER,
  DECIMAL: KeloColumnType.DECIMAL,
  DATE: KeloColumnType.DATE,
};

/** The source columns as data-view columns: numbers and dates right-aligned in the user's format. */
export function columnasMuestra(columnas: readonly { name: string; type?: string }[]): KeloDataviewColumn[] {
  return columnas.map(
    (columna) =>
      new KeloDataviewColumn<FilaMuestra>({
        label: columna.name,
        field: columna.name,
        sortable: true,
        width: '10rem',
        columnType: TIPOS_COLUMNA[columna.type ?? ''],
        ...(TIPOS_COLUMNA[columna.type ?? ''] ? { textAlign: KeloAlign.RIGHT } : {}),
      }),
  );
}

/** "25 / 1.200": the rows shown and, when known, all of them. */
export function textoCuenta(filas: number, total: number): string {
  const n = (valor: number) => KeloFormat.formatNum(valor, 'N0');
  return total > 0 ? `${n(filas)} / ${n(total)}` : n(filas);
}

const CODIFICACIONES = [
  { value: '', name: () => translate('AUTOMATICO') },
  { value: 'UTF-8', name: () => 'UTF-8' },
  { value: 'windows-1252', name: () => 'ANSI (Windows-1252)' },
  { value: 'UTF-16LE', name: () => 'UTF-16 LE' },
];

/** The first step: a file or pasted text, its table, encoding and header, and a sample of its rows. */
export class YqWizardImportacionOrigen extends LitElement {
  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      height: 100%;
      min-height: 0;
    }
    h3 {
      margin: 0;
      font-size: 1rem;
    }
    .cabecera,
    .opcion {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      flex-wrap: wrap;
    }
    .cabecera h3 {
      flex: 1;
    }
    .opciones {
      display: grid;
      grid-template-columns: max-content minmax(0, 1fr);
      gap: 0.375rem 0.75rem;
      align-items: center;
    }
    .archivo {
      min-width: 8rem;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
      color: var(--kelo-textSecondary, inherit);
    }
    kelo-select {
      width: 18rem;
      max-width: 100%;
    }
    kelo-dataview {
      flex: 1;
      min-height: 8rem;
    }
    input[type='file'] {
      display: none;
    }
  `;

  wizardImportacion!: YqWizardImportacion;
  owner: KeloWindow | undefined;

  private get c() {
    return this.wizardImportacion.controlador;
  }

  private get vista(): KeloDataview | null {
    return this.renderRoot.querySelector('kelo-dataview');
  }

  /** The sample and choices drawn again from the wizard's state. */
  refrescar(): void {
    this.requestUpdate();
    void this.updateComplete.then(() => {
      const vista = this.vista;
      if (!vista) return;
      vista.setColumns(columnasMuestra(this.c.datos?.columns ?? []));
      vista.setData(this.c.filas);
      this.renderRoot.querySelector<KeloSelect>('#tabla')?.setValue(this.c.tabla, true);
      this.renderRoot.querySelector<KeloSelect>('#codificacion')?.setValue(this.c.codificacion, true);
    });
  }

  completed(): boolean | Promise<boolean> {
    const error = this.c.errorOrigen();
    if (!error) return true;
    return getMessageBox()
      .showWarning(translate('ATENCION'), error, this.owner)
      .then(() => false);
  }

  private async tras(paso: Promise<unknown>): Promise<void> {
    await paso;
    this.refrescar();
  }

  private plantilla(): Promise<void> {
    const definicion = this.c.definicion;
    return getPlatform().fileDownloader.download({
      content: definicion.campos.map((campo) => campo.nombre).join(';'),
      filename: `${definicion.nombre}.csv`,
      mimeType: 'text/csv;charset=utf-8',
      open: true,
    });
  }

  private async reiniciar(): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('REINICIAR_IMPORTACION'),
      translate('_DESEA_REINICIAR_LA_IMPORTACION_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await this.tras(this.c.reiniciar());
    const selector = this.renderRoot.querySelector<HTMLInputElement>('input[type="file"]');
    if (selector) selector.value = '';
  }

  private elegido(evento: Event): void {
    const archivo = (evento.currentTarget as HTMLInputElement).files?.[0];
    if (archivo) void this.tras(this.c.elegirArchivo(archivo));
  }

  private async pegar(): Promise<void> {
    let texto: string;
    try {
      texto = await navigator.clipboard.readText();
    } catch (error) {
      const nombre = (error as { name?: string })?.name;
      if (nombre === 'NotAllowedError') await this.wizardImportacion.aviso('PERMISO_PORTAPAPELES_BLOQUEADO');
      else if (nombre === 'AbortError')
        await this.wizardImportacion.aviso('LECTURA_DEL_PORTAPAPELES_CANCELADA_POR_EL_USUARIO');
      else await this.wizardImportacion.aviso('ALGO_SALIO_MAL', error);
      return;
    }
    if (texto.trim() === '') {
      await this.wizardImportacion.aviso('EL_PORTAPAPELES_NO_CONTIENE_TEXTO');
      return;
    }
    await this.tras(this.c.elegirTexto(texto));
  }

  private cambiarTabla(evento: Event): void {
    const tabla = (evento.currentTarget as KeloSelect).getValue();
    if (tabla === this.c.tabla) return;
    this.c.tabla = tabla;
    void this.tras(this.c.recogerMuestra());
  }

  private cambiarCodificacion(evento: Event): void {
    const codificacion = (evento.currentTarget as KeloSelect).getValue();
    if (codificacion === (this.c.importacion?.codificacion ?? '')) return;
    this.c.codificacion = codificacion;
    void this.tras(this.c.recogerMuestra());
  }

  private cambiarCabecera(conCabecera: boolean): void {
    const antes = this.c.importacion?.conCabecera !== false;
    this.c.conCabecera = conCabecera;
    if (conCabecera !== antes) void this.tras(this.c.recogerMuestra());
  }

  /** Deletions on the check page leave the origin's sample as edited: it is shown as it is now. */
  protected override render() {
    const c = this.c;
    const tablas = c.tablas.map((tabla) => ({ value: tabla, name: tabla }));
    return html`<div class="cabecera">
        <h3>${translate('SELECCIONE_UN_ARCHIVO_O_PEGUE_LOS_DATOS_DEL_PORTAPAPELES')}</h3>
        <kelo-button id="plantilla" @click=${() => void this.plantilla()}
          >${translate('OBTENER_PLANTILLA')}</kelo-button
        >
        <kelo-button
          id="reiniciar"
          title=${translate('REINICIAR_IMPORTACION')}
          @click=${() => void this.reiniciar()}
          >${icots_actualizar}</kelo-button
        >
      </div>
      <div class="opciones">
        <span>${translate('OPCION_X', 1)}: ${translate('ARCHIVO')}</span>
        <span class="opcion">
          <kelo-button
            id="local"
            @click=${() => this.renderRoot.querySelector<HTMLInputElement>('input[type="file"]')?.click()}
            >${translate('LOCAL')}</kelo-button
          >
          <span class="archivo" id="archivo" title=${c.archivoMostrado}>${c.archivoMostrado}</span>
          <input type="file" accept=${EXTENSIONES_ORIGEN} @change=${this.elegido} />
        </span>
        <label for="tabla">${translate('TABLA')}</label>
        <kelo-select id="tabla" .data=${tablas} @kelo-change=${this.cambiarTabla}></kelo-select>
        ${
          c.esTexto
            ? html`<label for="codificacion">${translate('CODIFICACION')}</label>
                <kelo-select
                  id="codificacion"
                  .data=${CODIFICACIONES.map((o) => ({ value: o.value, name: o.name() }))}
                  @kelo-change=${this.cambiarCodificacion}
                ></kelo-select>`
            : nothing
        }
        <span>${translate('OPCION_X', 2)}: ${translate('PORTAPAPELES')}</span>
        <span class="opcion">
          <kelo-button id="pegar" @click=${() => void this.pegar()}>${translate('PEGAR')}</kelo-button>
        </span>
      </div>
      <div class="opcion">
        <strong>${translate('MUESTRA_DE_DATOS_A_IMPORTAR')}</strong>
        <span id="cuenta">${textoCuenta(c.filas.length, c.totalMostrado)}</span>
        <label
          ><kelo-switch
            id="cabecera"
            .checked=${c.conCabecera}
            @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.cambiarCabecera(e.detail.checked)}
          ></kelo-switch>
          ${translate('INCLUYE_CABECERA')}</label
        >
      </div>
      <kelo-dataview multiselect></kelo-dataview>`;
  }
}

defineElement('yq-wizard_importacion_origen', YqWizardImportacionOrigen);

declare global {
  interface HTMLElementTagNameMap {
    'yq-wizard_importacion_origen': YqWizardImportacionOrigen;
  }
}
