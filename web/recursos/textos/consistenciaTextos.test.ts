import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, test } from 'vitest';
import { keloMessagesEn } from '../../kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { TEXTOS_APLICACION, textosEs } from '../../pruebas/textos';
import type { TablaMensajes } from './CargadorIdiomas';

// Consistency of the message tables with each other and with the code that uses them.

const KEY_FORM = /^[A-Z0-9_]{1,195}$/;
/** Deployment settings (web addresses), the same in every language: held only by the Spanish table. */
const esAjuste = (clave: string) => clave.startsWith('URL_QV_');

/** Each part's Spanish table with the translations of it, read as the start adds them. */
const partes = await Promise.all(
  TEXTOS_APLICACION.map(async ({ es, traducciones }, indice) => ({
    indice,
    es,
    traducciones: await Promise.all(
      Object.entries(traducciones).map(async ([idioma, cargar]) => ({ idioma, tabla: await cargar() })),
    ),
  })),
);
const traducciones = partes.flatMap(({ indice, traducciones }) =>
  traducciones.map((t) => ({ ...t, nombre: `part ${indice}: mensajes_${t.idioma}`, es: partes[indice].es })),
);

function placeholders(texto: string): string[] {
  return [...new Set(texto.match(/\{\d+\}/g) ?? [])].sort();
}

function ficherosTs(carpeta: string): string[] {
  return readdirSync(carpeta).flatMap((nombre) => {
    const ruta = join(carpeta, nombre);
    if (statSync(ruta).isDirectory()) return ficherosTs(ruta);
    return nombre.endsWith('.ts') && !nombre.endsWith('.test.ts') ? [ruta] : [];
  });
}

const web = join(import.meta.dirname, '..', '..');
const ENGINE_CALL =
  /\b(?:translate|translateSentence|translateLower|translateWrapped|message)\(\s*(['"`])([^'"`]+)\1/g;

describe('message tables', () => {
  const todas: [string, TablaMensajes][] = [
    ['textosEs', textosEs],
    ['keloMessagesEs', keloMessagesEs],
    ['keloMessagesEn', keloMessagesEn],
    ...traducciones.map(({ nombre, tabla }): [string, TablaMensajes] => [nombre, tabla]),
  ];
  test.each(todas)('%s: keys have the agreed form and texts are not empty', (_nombre, tabla) => {
    expect(Object.keys(tabla).filter((clave) => !KEY_FORM.test(clave))).toEqual([]);
    expect(Object.keys(tabla).filter((clave) => !tabla[clave].trim())).toEqual([]);
  });

  test('the framework tables have the same keys in the same order and the same placeholders', () => {
    expect(Object.keys(keloMessagesEs)).toEqual(Object.keys(keloMessagesEn));
    const distintos = Object.keys(keloMessagesEs).filter(
      (clave) => placeholders(keloMessagesEs[clave]).join() !== placeholders(keloMessagesEn[clave]).join(),
    );
    expect(distintos).toEqual([]);
  });

  test('a key the framework table holds is not redefined differently by the Spanish table', () => {
    const distintos = Object.keys(textosEs).filter(
      (clave) => clave in keloMessagesEs && keloMessagesEs[clave] !== textosEs[clave],
    );
    expect(distintos).toEqual([]);
  });

  test('no key is held by the Spanish tables of two parts', () => {
    const vistas = new Set<string>();
    const repetidas = partes.flatMap(({ es }) =>
      Object.keys(es).filter((clave) => vistas.has(clave) || !vistas.add(clave)),
    );
    expect(repetidas).toEqual([]);
  });

  describe.each(traducciones)('$nombre', ({ tabla, es }) => {
    const esperadas = Object.keys(es).filter((clave) => !esAjuste(clave));

    test('has exactly the keys of the Spanish table', () => {
      expect(esperadas.filter((clave) => !(clave in tabla))).toEqual([]);
      expect(Object.keys(tabla).filter((clave) => !esperadas.includes(clave))).toEqual([]);
    });

    test('keeps every placeholder of the Spanish text', () => {
      const distintos = esperadas.filter(
        (clave) => clave in tabla && placeholders(tabla[clave]).join() !== placeholders(es[clave]).join(),
      );
      expect(distintos).toEqual([]);
    });
  });
});

describe('keys used in the code', () => {
  test('every key passed to the engine has a Spanish text', () => {
    const faltan: string[] = [];
    for (const fichero of ficherosTs(web)) {
      for (const [, , clave] of readFileSync(fichero, 'utf8').matchAll(ENGINE_CALL)) {
        if (KEY_FORM.test(clave) && !(clave in textosEs) && !(clave in keloMessagesEs)) {
          faltan.push(`${relative(web, fichero)}: ${clave}`);
        }
      }
    }
    expect(faltan).toEqual([]);
  });
});
