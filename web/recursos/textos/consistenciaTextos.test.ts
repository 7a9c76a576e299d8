import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, test } from 'vitest';
import { keloMessagesEn } from '../../kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import type { TablaMensajes } from './CargadorIdiomas';
import { textosEs } from './textosEs';

// Consistency of the message tables with each other and with the code that uses them.

const KEY_FORM = /^[A-Z0-9_]{1,195}$/;
/** Deployment settings (web addresses), the same in every language: held only by the Spanish table. */
const esAjuste = (clave: string) => clave.startsWith('URL_QV_');

const traducciones = Object.entries(
  import.meta.glob<Record<string, TablaMensajes>>('./i18n-*.ts', { eager: true }),
).map(([ruta, modulo]) => {
  const idioma = ruta.slice('./i18n-'.length, -'.ts'.length);
  return { idioma, tabla: modulo[`mensajes_${idioma}`] };
});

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
    ...traducciones.map(({ idioma, tabla }): [string, TablaMensajes] => [`mensajes_${idioma}`, tabla]),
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

  describe.each(traducciones)('mensajes_$idioma', ({ tabla }) => {
    const esperadas = Object.keys(textosEs).filter((clave) => !esAjuste(clave));

    test('has exactly the keys of the Spanish table', () => {
      expect(esperadas.filter((clave) => !(clave in tabla))).toEqual([]);
      expect(Object.keys(tabla).filter((clave) => !esperadas.includes(clave))).toEqual([]);
    });

    test('keeps every placeholder of the Spanish text', () => {
      const distintos = esperadas.filter(
        (clave) =>
          clave in tabla && placeholders(tabla[clave]).join() !== placeholders(textosEs[clave]).join(),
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
