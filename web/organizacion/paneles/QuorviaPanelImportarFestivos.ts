import { css, html, LitElement, type TemplateResult } from 'lit';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_importar } from '../../recursos/iconos/iconosAplicacion';
import { getCountryName, getLocaleCountry, getPaisesSoportados } from '../../server/preferencias/locales';
import { cargarNombresRegiones, getRegionName } from '../../server/preferencias/regiones';
import type { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import type { CalendarioCompleto } from '../entidades/CalendarioCompleto';
import { FestivoImportable } from '../entidades/FestivoImportable';
import { usosIA } from '../../compartido/ia/usosIA';
import {
  festivosDeRegion,
  fiestasAImportar,
  paisYRegionIniciales,
  regionesDe,
} from '../LogicaImportarFestivos';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

/** What the importer gives back: the chosen holidays, the region code used and the town typed. */
export interface ResultadoImportacion {
  fiestas: Fiesta[];
  region: string;
  localidad: string;
}

/** A holiday offered, with the name the user may edit and whether it is imported. */
interface Fila {
  festivo: FestivoImportable;
  nombre: string;
  importar: boolean;
}

/** A country's public holidays of the calendar's year, by region, chosen to become the calendar's holidays. */
export class QuorviaPanelImportarFestivos extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    pais: { state: true },
    region: { state: true },
    filas: { state: true },
    regiones: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      padding: 0.75rem;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    .campos {
      display: grid;
      grid-template-columns: max-content minmax(0, 1fr);
      gap: 0.5rem 0.75rem;
      align-items: center;
    }
    .tabla {
      flex: 1;
      min-height: 8rem;
      overflow: auto;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.25rem;
    }
    table {
      width: 100%;
      border-collapse: collapse;
    }
    th,
    td {
      padding: 0.125rem 0.375rem;
      text-align: start;
    }
    th {
      position: sticky;
      top: 0;
      background: var(--kelo-controlBackground);
    }
    td.fecha {
      white-space: nowrap;
      font-variant-numeric: tabular-nums;
    }
    kelo-input_text {
      width: 100%;
    }
    .localidad {
      display: flex;
      gap: 0.375rem;
      align-items: center;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      gap: 0.375rem;
    }
  `;

  owner: KeloWindow | undefined;
  calendario!: CalendarioCompleto;
  protected pais = '';
  protected region = '';
  protected regiones: string[] = [];
  protected filas: Fila[] = [];
  private festivos: FestivoImportable[] = [];
  private preseleccionada = '';
  private localidad = '';
  private carga = 0;
  /** The local holidays proposed for the town confirmed last. */
  private locales: FestivoImportable[] = [];
  private cargaLocales = 0;
  private preguntaLocales = '';

  /** Resolves the chosen holidays with the region and town; an empty list when cancelled. */
  static async show(calendario: CalendarioCompleto, owner?: KeloWindow): Promise<ResultadoImportacion> {
    const panel = new QuorviaPanelImportarFestivos();
    panel.calendario = calendario;
    const inicio = paisYRegionIniciales(
      calendario.calendario.region,
      getLocaleCountry(LogicaSesion.getLocale()),
    );
    panel.pais = inicio.pais;
    panel.preseleccionada = panel.region = inicio.region;
    panel.localidad = calendario.calendario.localidad ?? '';
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    await cargarNombresRegiones();
    void panel.cargar();
    await showDialogWindow(ventana);
    return (ventana.result as ResultadoImportacion | undefined) ?? { fiestas: [], region: '', localidad: '' };
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_importar, '1rem');
  }

  getTitle(): string {
    const c = this.calendario.calendario;
    return `${translate('IMPORTAR_FIESTAS')} - ${c.nombre} (${c.periodo})`;
  }

  getDefaultSize(): KeloSize {
    return { width: '40rem', height: '34rem' };
  }

  getMinSize(): KeloSize {
    return { width: '26rem', height: '20rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  /** The country's holidays of the year; a newer request supersedes an older one. */
  async cargar(): Promise<void> {
    const carga = ++this.carga;
    try {
      const datos = await ServicioOrganizacion.getFestivosImportables(
        this.calendario.calendario.periodo,
        this.pais,
        this.owner,
        true,
      );
      if (carga !== this.carga) return;
      this.festivos = (datos ?? []).map((f) => new FestivoImportable(f));
      this.regiones = regionesDe(
        this.festivos,
        this.preseleccionada.startsWith(`${this.pais}-`) ? this.preseleccionada : '',
      );
      this.mostrar();
    } catch (error) {
      if (carga === this.carga)
        await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
    }
  }

  /**
   * The town's local holidays, asked of the AI assistant when a town is confirmed; a newer question
   * supersedes an older one, and those of the previous town go at once.
   */
  async buscarLocales(otraVez = false): Promise<void> {
    const lugar = this.localidad.trim();
    const pregunta = `${this.pais}|${lugar}`;
    // Enter and then leaving the field confirm the same town once.
    if (!lugar || (!otraVez && pregunta === this.preguntaLocales)) return;
    this.preguntaLocales = pregunta;
    const carga = ++this.cargaLocales;
    this.locales = [];
    this.mostrar();
    try {
      const propuestos = await usosIA.getFestivosLocalesImportables(
        this.calendario.calendario.periodo,
        this.pais,
        lugar,
      );
      if (carga !== this.cargaLocales) return;
      this.locales = propuestos.map((f) => new FestivoImportable(f));
      this.mostrar();
    } catch (error) {
      if (carga === this.cargaLocales)
        await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
    }
  }

  private mostrar(): void {
    this.filas = festivosDeRegion([...this.festivos, ...this.locales], this.region).map((festivo) => ({
      festivo,
      nombre: festivo.nombre,
      importar: true,
    }));
  }

  private get elegidas(): Fila[] {
    return this.filas.filter((f) => f.importar);
  }

  private marcarTodas(marcar: boolean): void {
    this.filas = this.filas.map((f) => ({ ...f, importar: marcar }));
  }

  private async importar(): Promise<void> {
    const elegidas = this.elegidas;
    if (!elegidas.length) {
      await getMessageBox().showWarning(
        translate('IMPORTAR_FIESTAS'),
        translate('NO_HAY_FESTIVOS_SELECCIONADOS'),
        this.owner,
      );
      return;
    }
    const festivos = elegidas.map(
      (f) => new FestivoImportable({ ...f.festivo, nombre: f.nombre.trim() || f.festivo.nombre }),
    );
    const resultado: ResultadoImportacion = {
      fiestas: fiestasAImportar(festivos, this.calendario.fiestas ?? [], this.calendario.getId()),
      region: this.region || this.pais,
      localidad: this.localidad.trim(),
    };
    // Closing with nothing would read as a cancel: the user is told why nothing would be added.
    if (!resultado.fiestas.length) {
      await getMessageBox().showWarning(
        translate('IMPORTAR_FIESTAS'),
        translate('LOS_FESTIVOS_SELECCIONADOS_YA_EXISTEN_EN_EL_CALENDARIO'),
        this.owner,
      );
      return;
    }
    if (!this.owner) return;
    this.owner.result = resultado;
    this.owner.requestClose();
  }

  protected override updated(): void {
    const poner = (id: string, valor: string) => {
      const select = this.renderRoot.querySelector<KeloSelect>(`#${id}`);
      if (select && select.getValue() !== valor) select.setValue(valor, true);
    };
    poner('pais', this.pais);
    poner('region', this.region);
  }

  private origen(f: FestivoImportable): string {
    if (f.local) return translate('ORIGEN_LOCAL');
    return translate(f.region?.length ? 'REGIONAL' : 'NACIONAL');
  }

  protected override render(): TemplateResult {
    const paises = getPaisesSoportados()
      .map((p) => ({ value: p, name: getCountryName(p) }))
      .sort((a, b) => a.name.localeCompare(b.name));
    const regiones = [
      { value: '', name: translate('SIN_DEFINIR') },
      ...this.regiones
        .map((r) => ({ value: r, name: getRegionName(r) }))
        .sort((a, b) => a.name.localeCompare(b.name)),
    ];
    const todas = this.filas.length > 0 && this.filas.every((f) => f.importar);
    const cuantas = this.elegidas.length;
    return html`<div class="campos">
        <label for="pais">${translate('PAIS')}</label>
        <kelo-select
          id="pais"
          .data=${paises}
          @kelo-change=${(e: Event) => {
            const pais = (e.currentTarget as KeloSelect).getValue();
            if (!pais || pais === this.pais) return;
            this.pais = pais;
            this.region = '';
            void this.cargar();
          }}
        ></kelo-select>
        <label for="region">${translate('REGION')}</label>
        <kelo-select
          id="region"
          .data=${regiones}
          @kelo-change=${(e: Event) => {
            this.region = (e.currentTarget as KeloSelect).getValue();
            this.mostrar();
          }}
        ></kelo-select>
        <label for="localidad">${translate('LOCALIDAD')}</label>
        <div class="localidad">
          <kelo-input_text
            id="localidad"
            maxlength="100"
            .value=${this.localidad}
            @input=${(e: Event) => (this.localidad = (e.currentTarget as KeloInputText).value)}
            @keydown=${(e: KeyboardEvent) => {
              if (e.key === 'Enter') void this.buscarLocales();
            }}
            @focusout=${() => void this.buscarLocales()}
          ></kelo-input_text>
          <kelo-button id="buscarLocales" @click=${() => void this.buscarLocales(true)}
            >${translate('BUSCAR')}</kelo-button
          >
        </div>
      </div>
      <div class="tabla">
        <table>
          <thead>
            <tr>
              <th>${translate('FECHA')}</th>
              <th>${translate('NOMBRE')}</th>
              <th>${translate('ORIGEN')}</th>
              <th>
                <input
                  id="todas"
                  type="checkbox"
                  title=${translate(todas ? 'DESELECCIONAR_TODO' : 'SELECCIONAR_TODO')}
                  .checked=${todas}
                  @change=${(e: Event) => this.marcarTodas((e.currentTarget as HTMLInputElement).checked)}
                />
                ${translate('IMPORTAR')}
              </th>
            </tr>
          </thead>
          <tbody>
            ${this.filas.map(
              (fila, i) =>
                html`<tr data-fecha=${fila.festivo.fecha}>
                  <td class="fecha">${KeloDate.formatDate(fila.festivo.fecha)}</td>
                  <td>
                    <kelo-input_text
                      maxlength="50"
                      .value=${fila.nombre}
                      @input=${(e: Event) => (this.filas[i] = { ...fila, nombre: (e.currentTarget as KeloInputText).value })}
                    ></kelo-input_text>
                  </td>
                  <td>${this.origen(fila.festivo)}</td>
                  <td>
                    <input
                      type="checkbox"
                      .checked=${fila.importar}
                      @change=${(e: Event) =>
                        (this.filas = this.filas.map((f, j) =>
                          j === i ? { ...f, importar: (e.currentTarget as HTMLInputElement).checked } : f,
                        ))}
                    />
                  </td>
                </tr>`,
            )}
          </tbody>
        </table>
      </div>
      <div class="botones">
        <kelo-button
          id="importar"
          class="confirm"
          ?disabled=${cuantas === 0}
          @click=${() => void this.importar()}
          >${translate('IMPORTAR_FIESTAS')} (${cuantas})</kelo-button
        >
        <kelo-button id="cancelar" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_importar_festivos', QuorviaPanelImportarFestivos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_importar_festivos': QuorviaPanelImportarFestivos;
  }
}
