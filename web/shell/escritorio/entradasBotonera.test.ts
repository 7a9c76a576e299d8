import { describe, expect, test } from 'vitest';
import {
  entradasBotonera,
  entradasSesion,
  tutorialDeAyuda,
  type AccesoBotonera,
  type AccesoSesion,
} from './entradasBotonera';

const nada: AccesoBotonera = {
  responsable: false,
  partes: false,
  gastos: false,
  jornada: false,
  modoSoporte: false,
  ia: false,
};

describe('main toolbar entries', () => {
  test.each<[string, Partial<AccesoBotonera>, string, string[]]>([
    ['a user without modules', {}, 'pts', ['INFORMES']],
    ['a manager without principal modules', { responsable: true }, 'pts', ['ADMINISTRAR', 'INFORMES']],
    [
      'an administrator with everything, in support mode',
      { responsable: true, partes: true, gastos: true, jornada: true, modoSoporte: true, ia: true },
      'pts',
      ['ADMINISTRAR', 'PARTES', 'GASTOS', 'JORNADA', 'INFORMES', 'ASISTENTE'],
    ],
    ['the workday register active with nothing more to show', {}, 'fich', ['JORNADA', 'INFORMES']],
    [
      'the workday register elsewhere with nothing to show',
      { partes: true },
      'ng_notas',
      ['PARTES', 'INFORMES'],
    ],
    ['the AI module outside support mode', { ia: true }, 'pts', ['INFORMES']],
    ['support mode without the AI module', { modoSoporte: true }, 'pts', ['INFORMES']],
  ])('%s', (_caso, acceso, activo, esperadas) => {
    expect(entradasBotonera({ ...nada, ...acceso }, activo)).toEqual(esperadas);
  });
});

describe('session menu entries', () => {
  const sinNada: AccesoSesion = { ausencias: false, supervisor: false, corregirPartes: false, salir: false };
  test.each<[string, Partial<AccesoSesion>, string[]]>([
    ['a plain user on a host that cannot exit', {}, ['MIS_AUSENCIAS', '-', 'CERRAR_SESION']],
    [
      'the absence permission',
      { ausencias: true },
      ['MIS_AUSENCIAS', 'ADMINISTRAR_AUSENCIAS', '-', 'CERRAR_SESION'],
    ],
    [
      'a supervisor without the permission',
      { supervisor: true },
      ['MIS_AUSENCIAS', 'ADMINISTRAR_AUSENCIAS', '-', 'CERRAR_SESION'],
    ],
    [
      'time-sheet correction and a host that can exit',
      { corregirPartes: true, salir: true },
      ['MIS_AUSENCIAS', 'SUPERVISAR_PARTES', '-', 'CERRAR_SESION', 'SALIR_DE_QUORVIA'],
    ],
  ])('%s', (_caso, acceso, esperadas) => {
    expect(entradasSesion({ ...sinNada, ...acceso })).toEqual(esperadas);
  });
});

test.each([
  ['ROOT', 'CONSEJO_PRIMER_ACCESO_QUORVIA_SADMIN'],
  ['SADMIN', 'CONSEJO_PRIMER_ACCESO_QUORVIA_SADMIN'],
  ['G_ADMIN', 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER'],
  ['USER', 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER'],
  [undefined, 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER'],
])('the help tour of %s is %s', (rol, tutorial) => {
  expect(tutorialDeAyuda(rol)).toBe(tutorial);
});
