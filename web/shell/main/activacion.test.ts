import { describe, expect, test } from 'vitest';
import type { RespuestaActivarSesion } from '../../server/core/ServicioCore';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { decidirActivacion, decidirErrorActivacion, type DecisionActivacion } from './activacion';

const ana = { idPersonal: 7, nombre: 'Ana', email: 'ana@demo.test' };

describe('the answer of the session activation', () => {
  test.each<[string, RespuestaActivarSesion | undefined, boolean, DecisionActivacion]>([
    ['502 waits for the server', { status: 502 }, false, { tipo: 'esperar', status: 502 }],
    ['503 waits for the server', { status: 503 }, true, { tipo: 'esperar', status: 503 }],
    ['504 waits for the server', { status: 504 }, false, { tipo: 'esperar', status: 504 }],
    [
      'a 400 warns with its status, then the login',
      { status: 400 },
      false,
      { tipo: 'login', statusAviso: 400 },
    ],
    [
      'a 500 warns with its status, then the login',
      { status: 500 },
      false,
      { tipo: 'login', statusAviso: 500 },
    ],
    [
      'a 400 that names the user warns, then goes on',
      { status: 400, personal: ana },
      false,
      { tipo: 'personal', personal: ana, statusAviso: 400 },
    ],
    [
      'a 500 that redirects warns, then activates there',
      { status: 500, redirect: 'https://eu2.quorvia.example/' },
      false,
      { tipo: 'redirigir', url: 'https://eu2.quorvia.example/', statusAviso: 500 },
    ],
    ['no answer shows the login', undefined, false, { tipo: 'login' }],
    ['an answer with neither user nor redirect shows the login', { status: 200 }, false, { tipo: 'login' }],
    [
      'the user of the session goes on',
      { status: 200, personal: ana },
      false,
      { tipo: 'personal', personal: ana },
    ],
    [
      'the user goes on after a redirect too',
      { status: 200, personal: ana },
      true,
      { tipo: 'personal', personal: ana },
    ],
    [
      'a redirect to a login page shows the login',
      { status: 200, redirect: 'https://app.quorvia.example/login/' },
      false,
      { tipo: 'login' },
    ],
    [
      'a redirect to another server activates there',
      { status: 302, redirect: 'https://eu2.quorvia.example/' },
      false,
      { tipo: 'redirigir', url: 'https://eu2.quorvia.example/' },
    ],
    [
      'a second redirect shows the login',
      { status: 302, redirect: 'https://eu2.quorvia.example/' },
      true,
      { tipo: 'login' },
    ],
    [
      'a relative redirect shows the login',
      { status: 302, redirect: '/QuorviaWeb/otra/' },
      false,
      { tipo: 'login' },
    ],
    [
      'a redirect of another scheme shows the login',
      { status: 302, redirect: 'javascript:alert(1)//' },
      false,
      { tipo: 'login' },
    ],
    [
      'a redirect without a host shows the login',
      { status: 302, redirect: 'https:///x' },
      false,
      { tipo: 'login' },
    ],
  ])('%s', (_caso, respuesta, reintento, esperada) => {
    expect(decidirActivacion(respuesta, reintento)).toEqual(esperada);
  });

  test.each<[string, unknown, DecisionActivacion]>([
    [
      'a network failure (type error) waits for the server',
      new TypeError('Failed to fetch'),
      { tipo: 'esperar', status: 0 },
    ],
    ['a REST error is no answer', new ResultadoRest().set(200, 'mal', 500), { tipo: 'login' }],
    ['any other exception is no answer', new Error('roto'), { tipo: 'login' }],
  ])('%s', (_caso, error, esperada) => {
    expect(decidirErrorActivacion(error)).toEqual(esperada);
  });
});
