/** What a day is for a person, as the calendar logic decides it. */
export const TipoDia = {
  NORMAL: 'NORMAL',
  FIN_SEMANA: 'FIN_SEMANA',
  FESTIVO: 'FESTIVO',
  AUSENCIA: 'AUSENCIA',
  AUSENCIA_PARCIAL: 'AUSENCIA_PARCIAL',
  FUERA_CALENDARIO: 'FUERA_CALENDARIO',
} as const;
export type TipoDia = (typeof TipoDia)[keyof typeof TipoDia];
