/** How a calendar counts vacation days. */
export const TipoVacaciones = {
  /** Calendar days. */
  NATURALES: 'NATURALES',
  /** Working days. */
  LABORABLES: 'LABORABLES',
} as const;
export type TipoVacaciones = (typeof TipoVacaciones)[keyof typeof TipoVacaciones];
