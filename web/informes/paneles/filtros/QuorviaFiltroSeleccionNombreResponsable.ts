import { html } from 'lit';
import { PropiedadesExtra } from '../../../compartido/propiedadesExtra/PropiedadesExtra';
import { defineElement } from '../../../kelo/element/defineElement';
import { translate } from '../../../kelo/i18n/KeloI18n';
import '../../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../../kelo/select/KeloSelect';
import { KeloString } from '../../../kelo/util/KeloString';
import { AbsLogicaCore } from '../../../server/registros/AbsLogicaCore';
import type { Datos } from '../../../server/registros/organizacion/Datos';
import { Personal } from '../../../server/registros/organizacion/Personal';
import { estadoRegistrado } from '../../../server/store/estadoRegistrado';
import { selectPerfiles, selectPersonal } from '../../../server/store/selectores';
import { LogicaTiempos } from '../../../tiempos/LogicaTiempos';
import type { ParFiltro } from '../../entidades/ParametrosInforme';
import { AbsFiltroInforme, valorPar } from './AbsFiltroInforme';

/** The people's extra field that marks those who sign the reports. */
const CONSTANTE_FIRMA = 'FIRMA';

const comparar = KeloString.textComparer(true);

/**
 * The manager or supervisor named on a special report: a person of the list, or a name typed in.
 * When the people have a signing field, only those who sign are offered; the time-sheet settings
 * may ask for each name to show its profile.
 */
export class QuorviaFiltroSeleccionNombreResponsable extends AbsFiltroInforme {
  nombre = '';

  protected cabecera(): string {
    return translate('MANAGER___SUPERVISOR');
  }

  /** The names offered, sorted, each with its profile when the settings ask for it. */
  nombresOfrecidos(): string[] {
    const firma = AbsLogicaCore.getCamposExtra('PERSONAL').find(
      (c) => String(c['constante'] ?? '').toUpperCase() === CONSTANTE_FIRMA,
    );
    const estado = estadoRegistrado();
    const perfiles = new Map((estado ? selectPerfiles(estado) : []).map((p) => [p.idPerfil, p.nombre ?? '']));
    // The settings of the store the people come from (the application's one store).
    const conPerfil = LogicaTiempos.getConfiguracionTiempos(
      estado as Parameters<typeof LogicaTiempos.getConfiguracionTiempos>[0],
    ).ie_mostrarPerfilSupervisor;
    const personal = (estado ? selectPersonal(estado) : []).map((d) => new Personal(d as Datos<Personal>));
    return personal
      .filter(
        (p) =>
          !firma?.nombre ||
          PropiedadesExtra.getBoolean(PropiedadesExtra.parse(p.propiedadesExtra), firma.nombre),
      )
      .map((p) => {
        const nombre = AbsLogicaCore.getNombreNatural(p);
        const perfil = conPerfil ? perfiles.get(p.idPerfil) : undefined;
        return perfil ? `${nombre} (${perfil})` : nombre;
      })
      .sort(comparar);
  }

  getFiltro(): ParFiltro[] {
    return [{ nombre: 'nombreResponsable', valor: KeloString.textToBase64(this.nombre) }];
  }

  setFiltro(pares: ParFiltro[]): void {
    const texto = valorPar(pares, 'nombreResponsable');
    if (texto === undefined) return;
    try {
      this.nombre = new TextDecoder('utf-8', { fatal: true }).decode(
        Uint8Array.from(atob(texto), (c) => c.charCodeAt(0)),
      );
    } catch {
      // A value that is not Base64 of UTF-8 leaves the name as it was.
    }
    this.requestUpdate();
  }

  protected override updated(): void {
    this.renderRoot.querySelector<KeloSelect>('#responsable')?.setValue(this.nombre, true);
  }

  protected campos() {
    return html`<label for="responsable">${translate('PERSONAL')}</label>
      <kelo-select
        id="responsable"
        free-value
        .data=${this.nombresOfrecidos().map((n) => ({ value: n, name: n }))}
        @kelo-change=${(e: Event) => {
          e.stopPropagation();
          this.nombre = (e.currentTarget as KeloSelect).getValue().trim();
          this.cambio();
        }}
      ></kelo-select>`;
  }
}

defineElement('quorvia-filtro_seleccion_nombre_responsable', QuorviaFiltroSeleccionNombreResponsable);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-filtro_seleccion_nombre_responsable': QuorviaFiltroSeleccionNombreResponsable;
  }
}
