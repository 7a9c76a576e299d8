import { KeloMessageType } from './KeloMessageTypes';

/** The CSS icon of a message type: information, question or warning; none for a box without a type. */
export function keloMessageIcon(type: KeloMessageType): string | undefined {
  switch (type) {
    case KeloMessageType.INFO:
      return 'ico_info';
    case KeloMessageType.QUESTION:
      return 'ico_question';
    case KeloMessageType.WARNING:
      return 'ico_alert';
    default:
      return undefined;
  }
}
