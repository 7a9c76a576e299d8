import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateLower } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { definicionImportacionPersonal } from '../../organizacion/importacion/definicionesImportacion';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { icots_ayuda, icots_importar } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { definicionImportacionPartes } from '../importacion/definicionesImportacionPartes';
import {
  definicionImportacionDetallesPresupuesto,
  definicionImportacionPresupuestos,
} from '../importacion/definicionesImportacionPresupuestos';
import {
  definicionImportacionActividad,
  definicionImportacionAsignacionCentroCoste,
  definicionImportacionCentroCoste,
  definicionImportacionCliente,
  definicionImportacionEtiqueta,
  definicionImportacionGrupo,
} from '../importacion/definicionesImportacionTiempos';
import { recargarTrasImportar } from '../importacion/importarTiempos';
import { LogicaTiempos } from '../LogicaTiempos';

type Constructor = (owner: KeloWindow | undefined) => DefinicionImportacion;

interface Accion {
  texto?: string;
  definicion: Constructor;
}

/** A kind of record the centre imports: its name, the rights it needs with their shown names, and its actions. */
export interface FilaImportacion {
  id: string;
  nombre: string;
  permisos: [Permiso, string][];
  acciones: Accion[];
}

/** The rows in their order; a row whose kind is off (tags, budgets) is left out. */
export function filasImportacion(): FilaImportacion[] {
  const IMPORTAR: [Permiso, string] = [Permiso.ORG_IMPORTAR, translate('IMPORTAR')];
  const centros = LogicaTiempos.NombreCentrosCoste;
  const clientes = LogicaTiempos.NombreClientes;
  const costes: [Permiso, string][] = [
    IMPORTAR,
    [Permiso.PT_CENTRO_COSTE, translate('ADMINISTRAR_X_Y_Y', centros, clientes)],
  ];
  const filas: FilaImportacion[] = [
    {
      id: 'personal',
      nombre: translate('PERSONAL'),
      permisos: [IMPORTAR, [Permiso.ORG_PERSONAL, translate('ADMINISTRAR_USUARIOS')]],
      acciones: [{ definicion: (owner) => definicionImportacionPersonal(owner) }],
    },
    {
      id: 'gruposClientes',
      nombre: `${translate('GRUPOS')} ${clientes.toLowerCase()}`,
      permisos: costes,
      acciones: [{ definicion: definicionImportacionGrupo }],
    },
    {
      id: 'clientes',
      nombre: clientes,
      permisos: costes,
      acciones: [{ definicion: definicionImportacionCliente }],
    },
    {
      id: 'centrosCoste',
      nombre: centros,
      permisos: costes,
      acciones: [{ definicion: definicionImportacionCentroCoste }],
    },
    {
      id: 'actividades',
      nombre: LogicaTiempos.NombreActividades,
      permisos: [
        IMPORTAR,
        [Permiso.PT_ACTIVIDAD, translate('ADMINISTRAR_X', LogicaTiempos.NombreActividades)],
      ],
      acciones: [{ definicion: definicionImportacionActividad }],
    },
  ];
  if (LogicaTiempos.getConfiguracionTiempos()?.usarEtiquetas)
    filas.push({
      id: 'etiquetas',
      nombre: LogicaTiempos.NombreEtiquetas,
      permisos: [IMPORTAR, [Permiso.PT_CONFIGURACION, translate('CONFIGURACION')]],
      acciones: [{ definicion: definicionImportacionEtiqueta }],
    });
  filas.push(
    {
      id: 'asignacionCentroCoste',
      nombre: translate('ASIGNACION_DE_X_A_PERSONAL', centros.toLowerCase()),
      permisos: [IMPORTAR, [Permiso.PT_ASIGNACION_EQUIPOS, translate('ASIGNACION_DE_EQUIPOS')]],
      acciones: [{ definicion: definicionImportacionAsignacionCentroCoste }],
    },
    {
      id: 'partesTiempo',
      nombre: translate('PARTES_DE_TIEMPO'),
      permisos: [IMPORTAR],
      acciones: [{ definicion: (owner) => definicionImportacionPartes(owner) }],
    },
  );
  if (LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PRESUPUESTOS))
    filas.push({
      id: 'presupuestos',
      nombre: translate('PRESUPUESTOS'),
      permisos: [IMPORTAR, [Permiso.ORG_MOSTRAR_TARIFAS, translate('MOSTRAR_LAS_TARIFAS')]],
      acciones: [
        {
          texto: `${translate('IMPORTAR')} ${translateLower('PRESUPUESTOS')}`,
          definicion: definicionImportacionPresupuestos,
        },
        {
          texto: translate('IMPORTAR_DETALLES_DE_PRESUPUESTO'),
          definicion: definicionImportacionDetallesPresupuesto,
        },
      ],
    });
  return filas;
}

/** Every import the user may run, one row per kind of record. */
export class QuorviaPanelHubImportar extends LitElement {
  static readonly codigoRuta = 'importar';

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.75rem 1rem;
      overflow: auto;
      color: var(--kelo-text);
    }
    h2 {
      margin: 0 0 0.5rem;
      text-align: center;
      font-size: 1.125rem;
    }
    .fila {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      flex-wrap: wrap;
    }
    .nombre {
      width: 22rem;
      max-width: 100%;
      display: flex;
      align-items: center;
      gap: 0.375rem;
    }
    .ayuda {
      display: inline-flex;
      color: var(--kelo-textSecondary, inherit);
    }
  `;

  readonly isUnique = true;
  owner: KeloWindow | undefined;

  static getWindow(owner?: KeloWindow): KeloWindow {
    const ventana = new KeloWindow(owner);
    const panel = new QuorviaPanelHubImportar();
    panel.owner = ventana;
    ventana.setPanel(panel);
    ventana.disableMinimize = true;
    ventana.startPosition = owner ? KeloWindowPosition.CENTER_OWNER : KeloWindowPosition.CENTER;
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_importar, '1rem');
  }

  getTitle(): string {
    return translate('CENTRO_DE_IMPORTACION_DE_DATOS');
  }

  getDefaultSize(): KeloSize {
    return { width: '48rem', height: '38rem' };
  }

  getMinSize(): KeloSize {
    return { width: '38rem', height: '28rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getEstadoRuta(): string {
    return '';
  }

  private async ejecutar(accion: Accion): Promise<void> {
    const { YqWizardImportacion } = await import('../../organizacion/importacion/YqWizardImportacion');
    const definicion = accion.definicion(this.owner);
    const resultado = await YqWizardImportacion.show(definicion, this.owner);
    if (resultado !== KeloMessageResult.OK) return;
    await recargarTrasImportar(definicion.tipo, this.owner);
    this.dispatchEvent(new CustomEvent('quorvia-kelo-data-changed', { bubbles: true, composed: true }));
  }

  protected override render() {
    return html`<h2>${translate('CENTRO_DE_IMPORTACION_DE_DATOS')}</h2>
      ${filasImportacion().map((fila) => {
        const ayuda = `${translate('PERMISOS_NECESARIOS')}: ${fila.permisos.map(([, nombre]) => nombre).join(' + ')}`;
        const permitida = fila.permisos.every(([permiso]) => LogicaSesion.tienePermiso(permiso));
        return html`<div class="fila" data-id=${fila.id}>
          <span class="nombre"
            >${fila.nombre}<span class="ayuda" ${keloTooltip(ayuda)}>${icots_ayuda}</span></span
          >
          ${fila.acciones.map(
            (accion) =>
              html`<kelo-button
                ?disabled=${!permitida}
                title=${permitida ? '' : ayuda}
                @click=${() => void this.ejecutar(accion)}
                >${accion.texto ?? translate('IMPORTAR')}</kelo-button
              >`,
          )}
        </div>`;
      })}`;
  }
}

defineElement('quorvia-panel_hub_importar', QuorviaPanelHubImportar);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_hub_importar': QuorviaPanelHubImportar;
  }
}
