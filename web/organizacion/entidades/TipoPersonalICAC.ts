/** A person's kind in the auditors' register. */
export const TipoPersonalICAC = {
  AUDITOR: 'AUDITOR',
  NO_AUDITOR: 'NO_AUDITOR',
} as const;
export type TipoPersonalICAC = (typeof TipoPersonalICAC)[keyof typeof TipoPersonalICAC];
