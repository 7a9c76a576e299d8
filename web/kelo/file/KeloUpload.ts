import { translate } from '../i18n/KeloI18n';
import { KeloFile } from './KeloFile';

/** An upload the server did not take; its message is meant for the user. */
export class KeloUploadRefusal extends Error {
  override name = 'KeloUploadRefusal';
}

function parse(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/** The message of a result record, when the value is one. */
function recordMessage(value: unknown): string {
  const message = (value as { mensaje?: unknown } | null)?.mensaje;
  return typeof message === 'string' ? message : '';
}

/**
 * Whether a successful answer's body says the file was taken. A boolean answer must be true, a result
 * record {codigo, mensaje} must carry a success code (100 to 199); an HTML page (a proxy's, or a login
 * page answered with 200) is no answer of the service; any other body (none, a name, an id) says
 * nothing against it. A refusal throws with the server's message.
 */
export function checkUploadAnswer(body: string): void {
  const text = body.trim();
  if (text.toLowerCase() === 'false' || text.startsWith('<')) {
    throw new KeloUploadRefusal(translate('THE_SERVER_DID_NOT_ACCEPT_THE_FILE'));
  }
  const value = parse(text);
  if (value === null || typeof value !== 'object' || !('codigo' in value)) return;
  const code = Number((value as { codigo: unknown }).codigo);
  if (code >= 100 && code < 200) return;
  const message = recordMessage(value);
  throw new KeloUploadRefusal(
    message ? `${code}: ${message}` : translate('THE_SERVER_DID_NOT_ACCEPT_THE_FILE'),
  );
}

/** A refused answer in words: the server's message, or its status, never an error page's markup. */
export function refusalText(status: number, body: string): string {
  const message = recordMessage(parse(body.trim()));
  return message || translate('THE_SERVER_ANSWERED_HTTP_X', status);
}

/** The body of a successful (2xx) answer; any other answer rejects with words the user can read. */
async function sendForm(url: string, form: FormData): Promise<string> {
  const answer = await KeloFile.fetch(url, { method: 'POST', body: form });
  const body = await answer.text().catch(() => '');
  if (!answer.ok) throw new KeloUploadRefusal(refusalText(answer.status, body));
  return body;
}

/** The one way the framework's panels upload a file: through the framework's fetch. */
export class KeloUpload {
  /** Resolves once the server has taken the form; rejects with what it said otherwise. */
  static async send(url: string, form: FormData): Promise<void> {
    checkUploadAnswer(await sendForm(url, form));
  }

  /** A form holding one file part named after the file's own name, then the fields in their order. */
  static buildForm(file: File, fields: Record<string, string> = {}): FormData {
    const form = new FormData();
    form.append(file.name, file, file.name);
    for (const [name, value] of Object.entries(fields)) form.append(name, value);
    return form;
  }
}
