import { describe, expect, test } from 'vitest';
import { checkUploadAnswer, refusalText } from './KeloUpload';

describe('the answer of an upload', () => {
  test.each([
    ['true'],
    [' TRUE\n'],
    [''],
    ['{"codigo":100,"mensaje":""}'],
    ['{"codigo":101,"mensaje":"incompatible"}'],
    ['{"codigo":"199"}'],
    ['42'],
    ['{"id":7}'],
  ])('%j is taken', (body) => {
    expect(() => checkUploadAnswer(body)).not.toThrow();
  });

  test.each([
    ['false', 'THE_SERVER_DID_NOT_ACCEPT_THE_FILE'],
    ['{"codigo":206,"mensaje":"Archivo demasiado grande"}', '206: Archivo demasiado grande'],
    ['{"codigo":99}', 'THE_SERVER_DID_NOT_ACCEPT_THE_FILE'],
    ['{"codigo":200,"mensaje":null}', 'THE_SERVER_DID_NOT_ACCEPT_THE_FILE'],
    ['<!DOCTYPE html><html><body>Sign in</body></html>', 'THE_SERVER_DID_NOT_ACCEPT_THE_FILE'],
  ])('%j is refused with %j', (body, message) => {
    expect(() => checkUploadAnswer(body)).toThrow(message);
  });

  test("a refusal shows the server's message, or its status instead of an error page", () => {
    expect(refusalText(409, '{"codigo":207,"mensaje":"Parte bloqueado"}')).toBe('Parte bloqueado');
    expect(refusalText(502, '<html><body><h1>502 Bad Gateway</h1></body></html>')).toBe(
      'THE_SERVER_ANSWERED_HTTP_X',
    );
  });
});
