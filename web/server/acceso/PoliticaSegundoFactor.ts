/** The company's policy on two-step verification. */
export const PoliticaSegundoFactor = {
  /** No one may enrol. */
  DESACTIVADO: 'DESACTIVADO',
  /** Each user chooses. */
  OPCIONAL: 'OPCIONAL',
  /** Every user must enrol and cannot turn it off. */
  OBLIGATORIO: 'OBLIGATORIO',
} as const;
export type PoliticaSegundoFactor = (typeof PoliticaSegundoFactor)[keyof typeof PoliticaSegundoFactor];
