import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloDateInput } from '../../kelo/util/KeloDateText';
import { Formato } from '../../server/preferencias/Formato';
import type { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { diaDe } from '../../server/registros/organizacion/dias';
import type { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { store } from '../../server/store/store';
import { TipoDia } from './TipoDia';

const NOMBRES: Partial<Record<TipoDia, string>> = {
  [TipoDia.FIN_SEMANA]: 'FIN_DE_SEMANA',
  [TipoDia.FESTIVO]: 'FESTIVO',
  [TipoDia.AUSENCIA]: 'AUSENCIA',
  [TipoDia.AUSENCIA_PARCIAL]: 'AUSENCIA_PARCIAL',
  [TipoDia.FUERA_CALENDARIO]: 'FUERA_DE_CALENDARIO',
};

/** What one day is for a person: its type, with the holiday or absence that makes it so. */
export interface InfoTipoDia {
  tipo: TipoDia;
  /** The holiday's description or the absence type's name. */
  descripcion: string;
  fiesta?: Fiesta;
  ausencia?: Ausencia;
  /** Minutes that count as worked, when the absence type compensates hours. */
  minutosCompensados?: number;
}

export const InfoTipoDia = {
  /** The translated name of a type; nothing for a normal day. */
  getNombreTipo(tipo: TipoDia): string | undefined {
    const clave = NOMBRES[tipo];
    return clave ? translate(clave) : undefined;
  },

  /** A day's header: "today", what the day is, and the compensated time, joined by " · ". */
  getTextoCabecera(fecha: KeloDateInput, info: InfoTipoDia | null | undefined): string | undefined {
    const formato = store.getState().preferencias.tiempos?.formato_tiempo ?? 'HORAS';
    const partes = [
      diaDe(fecha) !== undefined && diaDe(fecha) === diaDe(KeloDate.today()) ? translate('HOY') : '',
      info ? info.descripcion || InfoTipoDia.getNombreTipo(info.tipo) : '',
      info?.minutosCompensados && info.minutosCompensados > 0
        ? Formato.partesConUnidad(info.minutosCompensados, formato)
        : '',
    ].filter(Boolean);
    return partes.length ? partes.join(' · ') : undefined;
  },
};
