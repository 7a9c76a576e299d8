export enum KeloMessageType {
  INFO = 'INFO',
  WARNING = 'WARNING',
  QUESTION = 'QUESTION',
  NONE = 'NONE',
}

export enum KeloMessageButtons {
  OK = 'OK',
  OK_CANCEL = 'OK_CANCEL',
  YES_NO = 'YES_NO',
  YES_NO_CANCEL = 'YES_NO_CANCEL',
}

/** The answer of a box; nothing when it was closed without pressing a button. */
export enum KeloMessageResult {
  OK = 'OK',
  CANCEL = 'CANCEL',
  YES = 'YES',
  NO = 'NO',
}

export type KeloMessageAnswer = KeloMessageResult | undefined;
