// @vitest-environment happy-dom
import { afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { KeloClock } from '../../kelo/util/KeloClock';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { instalarFetch } from '../../pruebas/FetchGrabado';
import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { prepararUsuarioFichaje, ServidorFichajeGrabado } from '../../pruebas/ServidorFichajeGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { fichajeSlice } from '../../server/store/slices/fichajeSlice';
import { estadoFichajeSlice, store } from '../../server/store/store';
import { QuorviaBotonFichaje } from './QuorviaBotonFichaje';

registrarModulosServidor();

const claves = (boton: QuorviaBotonFichaje) => boton.entradas.map((e) => e.clave);

beforeAll(async () => {
  cargarTextosEs();
  CajaMensajesGrabada.instalar();
  await instalarFetch(new ServidorFichajeGrabado().fetch);
});

beforeEach(() => {
  KeloClock.set(new Date(2026, 2, 2, 9));
  prepararUsuarioFichaje();
  store.dispatch(estadoFichajeSlice.actions.setFichas([]));
  store.dispatch(estadoFichajeSlice.actions.setPresente(false));
});

afterEach(() => document.body.replaceChildren());

describe('the clock button menu', () => {
  test('a clocking user, out: the quick entry to clock in, the history, the team, the empty day', () => {
    const boton = new QuorviaBotonFichaje();
    expect(claves(boton)).toEqual([
      'cabecera',
      'rapido',
      'editar',
      'historial',
      'equipo',
      '-',
      'jornada',
      'sin_fichas',
    ]);
    expect(boton.entradas[1]).toMatchObject({
      texto: 'Entrar',
      tooltip: 'Fichar entrada ahora sin dar más detalles',
    });
  });

  test('in, with a mark: the quick entry clocks out, the undo is offered and the mark is listed', () => {
    store.dispatch(estadoFichajeSlice.actions.setFichas([{ idFicha: 3, hora: 545, esEntrada: true }]));
    store.dispatch(estadoFichajeSlice.actions.setPresente(true));
    const boton = new QuorviaBotonFichaje();
    expect(claves(boton)).toContain('deshacer');
    expect(boton.entradas.find((e) => e.clave === 'rapido')?.texto).toBe('Salida');
    expect(boton.entradas.filter((e) => e.clave === 'ficha').map((e) => e.texto)).toEqual(['9:05 Entrada']);
  });

  test('no clock-in configuration and no validations: only the team activity', () => {
    store.dispatch(fichajeSlice.actions.setConfiguracionPersonalFichaje(null));
    const boton = new QuorviaBotonFichaje();
    expect(claves(boton).filter((c) => !['cabecera', '-', 'jornada', 'sin_fichas'].includes(c))).toEqual([
      'equipo',
    ]);
  });

  test('a register group: no quick clock-in, clock-and-edit or undo', () => {
    prepararUsuarioFichaje({ grupo: { esRegistro: true } });
    store.dispatch(estadoFichajeSlice.actions.setFichas([{ idFicha: 3, hora: 545, esEntrada: true }]));
    const boton = new QuorviaBotonFichaje();
    expect(claves(boton)).not.toContain('rapido');
    expect(claves(boton)).not.toContain('editar');
    expect(claves(boton)).not.toContain('deshacer');
  });

  test('on the register itself the history and the validation are left out', () => {
    prepararUsuarioFichaje({ validaciones: [{ idGrupo: 1, paso: 1 }] });
    const boton = new QuorviaBotonFichaje();
    expect(claves(boton)).toEqual(expect.arrayContaining(['historial', 'validar']));
    boton.deshabilitarHistorial = true;
    boton.deshabilitarValidacion = true;
    expect(claves(boton)).not.toContain('historial');
    expect(claves(boton)).not.toContain('validar');
  });
});
