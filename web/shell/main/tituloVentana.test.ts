import { expect, test } from 'vitest';
import { tituloVentana } from './tituloVentana';

test.each([
  ['nobody signed in', undefined, '(LOCAL!)', 'Quorvia'],
  ['a store without user', null, '(EU)', 'Quorvia'],
  [
    'the server, the natural name and the e-mail',
    { nombre: 'Ana', apellido1: 'García', apellido2: 'López', email: 'ana@demo.test' },
    '(LOCAL!)',
    'Quorvia (LOCAL!) - Ana García López - ana@demo.test',
  ],
  [
    'empty parts of the name are left out',
    { nombre: 'Javier', apellido1: '', apellido2: null, email: 'javier@demo.test' },
    '(APP)',
    'Quorvia (APP) - Javier - javier@demo.test',
  ],
  ['a user without e-mail', { nombre: 'Luz' }, '(EU)', 'Quorvia (EU) - Luz - '],
])('%s', (_caso, usuario, servidor, esperado) => {
  expect(tituloVentana(usuario, servidor)).toBe(esperado);
});
