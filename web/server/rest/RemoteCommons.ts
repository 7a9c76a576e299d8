import { translateSentence } from '../../kelo/i18n/KeloI18n';
import { HttpStatus } from './HttpStatus';

const NOMBRES = new Map<number, string>(Object.entries(HttpStatus).map(([nombre, valor]) => [valor, nombre]));

/** The statuses whose text is a sentence for the user rather than the status name. */
const TEXTOS: Record<number, [string, string]> = {
  504: ['GATEWAY TIMEOUT: ', 'EL_SERVIDOR_NO_RESPONDE'],
  503: ['SERVICE UNAVAILABLE: ', 'EL_SERVIDOR_NO_RESPONDE'],
  502: ['BAD GATEWAY: ', 'EL_SERVIDOR_NO_RESPONDE'],
  501: ['NOT IMPLEMENTED: ', 'FUNCIONALIDAD_NO_IMPLEMENTADA'],
  500: ['INTERNAL SERVER ERROR: ', 'ERROR_INTERNO_DEL_SERVIDOR'],
};

export class RemoteCommons {
  static esRedireccion(status: number): boolean {
    return status >= 300 && status <= 399;
  }

  /** "OK" for 200, a sentence for the server errors, otherwise the number and the status name. */
  static getHttpStatusText(status: number): string {
    if (status === HttpStatus.OK) return 'OK';
    const texto = TEXTOS[status];
    if (texto) return texto[0] + translateSentence(texto[1]);
    return `${status} ${NOMBRES.get(status) ?? ''}`;
  }
}
