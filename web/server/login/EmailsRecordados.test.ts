import { beforeEach, describe, expect, test } from 'vitest';
import { LocalStorageStore } from '../../boot/LocalStorageStore';
import { EmailsRecordados } from './EmailsRecordados';

/** A Storage over a map: what the web view's local storage holds, as raw texts. */
function almacenEnMemoria(): Storage {
  const datos = new Map<string, string>();
  return {
    get length() {
      return datos.size;
    },
    clear: () => datos.clear(),
    getItem: (k) => datos.get(k) ?? null,
    key: (i) => [...datos.keys()][i] ?? null,
    removeItem: (k) => void datos.delete(k),
    setItem: (k, v) => void datos.set(k, String(v)),
  };
}

let crudo: Storage;
let emails: EmailsRecordados;

beforeEach(() => {
  crudo = almacenEnMemoria();
  const almacen = new LocalStorageStore(crudo);
  emails = new EmailsRecordados(() => almacen, 'ultimoEmailLogin', 'ultimosEmailsLogin', 15);
});

describe('the remembered e-mails', () => {
  test('A, then B, then a lower-case A: the lower-case A first, B second, and A is the last one', () => {
    emails.setUltimoEmail('Ana@Demo.test');
    emails.setUltimoEmail('  bea@demo.test ');
    emails.setUltimoEmail('ana@demo.test');
    expect(emails.getUltimosEmails()).toEqual(['ana@demo.test', 'bea@demo.test']);
    expect(emails.getUltimoEmail()).toBe('ana@demo.test');
  });

  test('sixteen different e-mails keep the latest 15, the most recent first', () => {
    for (let n = 1; n <= 16; n++) emails.setUltimoEmail(`u${n}@demo.test`);
    const lista = emails.getUltimosEmails();
    expect(lista).toHaveLength(15);
    expect(lista[0]).toBe('u16@demo.test');
    expect(lista).not.toContain('u1@demo.test');
  });

  test('an empty e-mail becomes the last one and leaves the list alone', () => {
    emails.setUltimoEmail('ana@demo.test');
    emails.setUltimoEmail('   ');
    expect(emails.getUltimoEmail()).toBe('');
    expect(emails.getUltimosEmails()).toEqual(['ana@demo.test']);
  });

  test.each([
    ['not JSON', '[ana@demo.test'],
    ['an object', '{"a":1}'],
    ['a text', '"ana@demo.test"'],
  ])('a stored list that is %s counts as empty, and the next sign-in replaces it', (_, valor) => {
    crudo.setItem('ultimosEmailsLogin', valor);
    expect(emails.getUltimosEmails()).toEqual([]);
    emails.setUltimoEmail('bea@demo.test');
    expect(emails.getUltimosEmails()).toEqual(['bea@demo.test']);
  });
});

describe('proponerEmail', () => {
  beforeEach(() => {
    // The most recent first: anabel, then ana, then luis.
    for (const e of ['luis@demo.test', 'ana@demo.test', 'anabel@demo.test']) emails.setUltimoEmail(e);
  });

  test.each([
    ['', false, ''],
    ['', true, 'anabel@demo.test'],
    ['an', false, 'anabel@demo.test'],
    ['AN', false, 'anabel@demo.test'],
    ['ana@', false, 'ana@demo.test'],
    ['x', false, ''],
    ['x', true, ''],
    // Ctrl+Tab on a complete e-mail walks the list, the last wrapping to the first.
    ['anabel@demo.test', true, 'ana@demo.test'],
    ['ana@demo.test', true, 'luis@demo.test'],
    ['LUIS@demo.test', true, 'anabel@demo.test'],
    ['ana@demo.test', false, 'ana@demo.test'],
  ])('typed %j, next %s: %j', (tecleado, siguiente, propuesto) => {
    expect(emails.proponerEmail(tecleado, siguiente)).toBe(propuesto);
  });
});
