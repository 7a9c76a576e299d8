import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import ts from 'typescript';
import { describe, expect, test } from 'vitest';
import { keloMessagesEn } from '../../kelo/i18n/keloMessagesEn';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { modulosEstaticos } from '../../pruebas/grafoImports';
import {
  CLAVES_CALENDARIO,
  PARTES_CON_TEXTOS,
  TEXTOS_APLICACION,
  TEXTOS_GENERALES,
  textosEs,
} from '../../pruebas/textos';
import type { TablaMensajes } from './CargadorIdiomas';
import { textosInicio } from './cargadoresIdiomas';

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
/** The message tables themselves, and the test support, which loads fixtures of its own. */
/** Every general key, the start's and the session's. */
const GENERALES: TablaMensajes = Object.assign({}, ...TEXTOS_GENERALES.map((t) => t.es));
/**
 * What the page runs before the login paints, followed through its static imports: the entry, the main
 * element the start imports on demand, the update check it runs before asking for the session with the
 * boxes it shows when there is an update, and the wait screen for a server that does not answer.
 */
const ANTES_DE_LA_SESION = modulosEstaticos([
  'app/main.ts',
  'shell/main/QuorviaMain.ts',
  'boot/comprobarActualizaciones.ts',
  'boot/CajasActualizacion.ts',
  'kelo/gateway/KeloGateway.ts',
]);

const SIN_CLAVES_DE_CODIGO = [/\/textos\//, /\/i18n\//, /\/pruebas\//, /\/regiones\//];

/** A key held in a table: three characters at least, so that language and country codes are left out. */
const TABLA_FORM = /^[A-Z][A-Z0-9_]{2,194}$/;
/** The features' folders, each with its own tables. */
const CARPETAS_FUNCIONES = new Set(PARTES_CON_TEXTOS.map((parte) => parte.nombre));
const MOTOR = new Set(['translate', 'translateSentence', 'translateLower', 'translateWrapped', 'message']);
const COMPARACIONES = new Set([
  ts.SyntaxKind.EqualsEqualsEqualsToken,
  ts.SyntaxKind.ExclamationEqualsEqualsToken,
  ts.SyntaxKind.EqualsEqualsToken,
  ts.SyntaxKind.ExclamationEqualsToken,
]);

/** Names of the records every feature shows, general even while a single feature's screens show them. */
// HORAS and SIN_DEFINIR are also shown by the start (preferences, the sign-on choices), from its own table.
const VOCABULARIO_COMUN = new Set([
  'PERSONAL',
  'NOMBRE',
  'MINUTOS',
  'CENTRO_DE_TRABAJO',
  'DEPARTAMENTO',
  'HORAS',
  'SIN_DEFINIR',
]);

/** Key-shaped literals of translating files that are names, not texts: a theme id, programmes' own names, a file kind. */
const NO_SON_CLAVES = new Set(['QUORVIA_CLASSIC', 'H2020', 'FP7', 'PDF']);

function esLlamadaAlMotor(nodo: ts.Node): nodo is ts.CallExpression {
  if (!ts.isCallExpression(nodo)) return false;
  const llamada = nodo.expression;
  const nombre = ts.isIdentifier(llamada)
    ? llamada.text
    : ts.isPropertyAccessExpression(llamada)
      ? llamada.name.text
      : '';
  return MOTOR.has(nombre);
}

/** Whether a literal is a name of the code where it stands: a member, a compared value, a type, a property. */
function esNombre(literal: ts.StringLiteralLike): boolean {
  const padre = literal.parent;
  if (ts.isEnumMember(padre) || ts.isCaseClause(padre) || ts.isLiteralTypeNode(padre)) return true;
  if (ts.isElementAccessExpression(padre) || ts.isImportDeclaration(padre) || ts.isExportDeclaration(padre))
    return true;
  if (ts.isBinaryExpression(padre) && COMPARACIONES.has(padre.operatorToken.kind)) return true;
  // The values put into a text, after its key.
  if (esLlamadaAlMotor(padre) && padre.arguments.indexOf(literal as ts.Expression) > 0) return true;
  if (ts.isPropertyAssignment(padre)) {
    if (padre.name === literal) return true;
    // A member named after its own value (`ACTIVO: 'ACTIVO'`) is an enumeration.
    return ts.isIdentifier(padre.name) && padre.name.text === literal.text;
  }
  return false;
}

/**
 * The message keys a source file passes to the engine: the literal arguments of its calls, and, in a
 * file that also passes keys held elsewhere (a variable, a lookup), every key-shaped literal of its code
 * that is not a name of the code itself, since those are the tables it translates from.
 */
function clavesDelCodigo(texto: string, nombre: string): string[] {
  const fuente = ts.createSourceFile(nombre, texto, ts.ScriptTarget.Latest, true);
  const directas: string[] = [];
  const literales: ts.StringLiteralLike[] = [];
  // a table of keys by name (`CLAVES_…`) is read by other files: its values are the keys they show
  let indirectas = /\bconst CLAVES_[A-Z_]+\b/.test(texto);
  const visitar = (nodo: ts.Node) => {
    if (esLlamadaAlMotor(nodo) && nodo.arguments.length) {
      const [clave] = nodo.arguments;
      if (ts.isStringLiteralLike(clave)) directas.push(clave.text);
      else indirectas = true;
    } else if (ts.isStringLiteralLike(nodo) && TABLA_FORM.test(nodo.text)) {
      literales.push(nodo);
    }
    ts.forEachChild(nodo, visitar);
  };
  visitar(fuente);
  const deTablas = indirectas
    ? literales.filter((l) => !esNombre(l) && !NO_SON_CLAVES.has(l.text)).map((l) => l.text)
    : [];
  return [...new Set([...directas.filter((c) => KEY_FORM.test(c)), ...deTablas])];
}

/** Every key the application's code passes to the engine, with the files that pass it. */
function clavesUsadas(): Map<string, string[]> {
  const usadas = new Map<string, string[]>();
  for (const fichero of ficherosTs(web)) {
    if (SIN_CLAVES_DE_CODIGO.some((patron) => patron.test(fichero))) continue;
    for (const clave of clavesDelCodigo(readFileSync(fichero, 'utf8'), fichero)) {
      usadas.set(clave, [...(usadas.get(clave) ?? []), relative(web, fichero)]);
    }
  }
  return usadas;
}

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

    test('keeps every placeholder and line break of the Spanish text', () => {
      const forma = (texto: string) => `${placeholders(texto).join()}|${texto.split('\n').length}`;
      const distintos = esperadas.filter(
        (clave) => clave in tabla && forma(tabla[clave]) !== forma(es[clave]),
      );
      expect(distintos).toEqual([]);
    });
  });
});

describe('keys used in the code', () => {
  const usadas = clavesUsadas();
  const sinTexto = (tiene: (clave: string) => boolean) =>
    [...usadas].filter(([clave]) => !tiene(clave)).map(([clave, ficheros]) => `${ficheros[0]}: ${clave}`);

  test('every key passed to the engine, or held in a table the code translates from, has a Spanish text', () => {
    expect(sinTexto((clave) => clave in textosEs || clave in keloMessagesEs)).toEqual([]);
  });

  test('the framework keys the application shows are in the general tables, so every language has them', () => {
    // The answers of a message box are the texts of its buttons; the calendar keys are filled from the
    // application's own month and day names when a language is applied.
    for (const respuesta of Object.values(KeloMessageResult)) usadas.set(respuesta, ['the message box']);
    const generales = GENERALES;
    const faltan = sinTexto(
      (clave) => !(clave in keloMessagesEs) || clave in generales || CLAVES_CALENDARIO.includes(clave),
    );
    expect(faltan).toEqual([]);
  });

  test("a feature's own keys are in its table; a key shown by a lower layer or by several parts, in the general one", () => {
    const carpetaDe = new Map<string, string>();
    for (const { nombre, textos } of PARTES_CON_TEXTOS) {
      for (const clave of Object.keys(textos.es)) carpetaDe.set(clave, nombre);
    }
    const malPuestas: string[] = [];
    for (const [clave, ficheros] of usadas) {
      const carpetas = new Set(ficheros.map((fichero) => fichero.split('/')[0]));
      const propia = carpetaDe.get(clave);
      const unica = carpetas.size === 1 ? [...carpetas][0] : undefined;
      if (propia !== undefined && unica !== propia)
        malPuestas.push(`${clave}: in ${propia}, shown by ${[...carpetas].join(', ')}`);
      // Framework keys stay in the general tables whoever shows them, so that every language has them.
      else if (
        clave in GENERALES &&
        unica &&
        CARPETAS_FUNCIONES.has(unica) &&
        !VOCABULARIO_COMUN.has(clave) &&
        !(clave in keloMessagesEs)
      )
        malPuestas.push(`${clave}: in the general table, shown by ${unica} alone`);
    }
    expect(malPuestas).toEqual([]);
  });

  test("what the start shows before a session is in the start's built-in table, not in those loaded later", () => {
    const tarde = [...usadas].flatMap(([clave, ficheros]) =>
      clave in textosInicio.es || clave in keloMessagesEs
        ? []
        : ficheros.filter((f) => ANTES_DE_LA_SESION.has(f)).map((f) => `${f}: ${clave}`),
    );
    expect(tarde).toEqual([]);
    // the walk follows the start for real: the login and the session's logic are on it
    expect([...ANTES_DE_LA_SESION]).toEqual(
      expect.arrayContaining(['shell/login/QuorviaLogin.ts', 'server/sesion/LogicaSesion.ts']),
    );
  });

  test('the scan finds keys in the tables of the code, not only in literal calls', () => {
    const codigo = `const T = { a: 'CLAVE_DE_TABLA' } as const;
      enum E { UNO = 'UNO' }
      const nombre = { ACTIVO: 'ACTIVO' };
      if (x === 'COMPARADA') translate(T.a);
      translate('LITERAL', 'ARGUMENTO_NO');`;
    expect(clavesDelCodigo(codigo, 'ejemplo.ts').sort()).toEqual(['CLAVE_DE_TABLA', 'LITERAL']);
  });
});
