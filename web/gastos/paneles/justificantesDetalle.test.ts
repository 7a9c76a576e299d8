import { beforeAll, describe, expect, test } from 'vitest';
import { cargarTextosEs } from '../../pruebas/textos';
import { claseArchivoJustificante } from './justificantesDetalle';

beforeAll(() => cargarTextosEs());

const MB = 1024 * 1024;

describe('what a chosen receipt file is', () => {
  test.each<[string, { name: string; type: string; size: number }, string]>([
    ['a PDF of exactly 800 KB', { name: 'a.pdf', type: 'application/pdf', size: 819200 }, 'pdf'],
    [
      'a PDF one byte larger',
      { name: 'a.pdf', type: 'application/pdf', size: 819201 },
      'ARCHIVO_DEMASIADO_GRANDE',
    ],
    ['a PDF known by its name only', { name: 'A.PDF', type: '', size: 10 }, 'pdf'],
    [
      'a 3 MB PNG goes to the editor, which reduces it',
      { name: 'a.png', type: 'image/png', size: 3 * MB },
      'imagen',
    ],
    ['a JPEG known by its name only', { name: 'foto.JPEG', type: '', size: 10 }, 'imagen'],
    [
      'a 40 MB photograph',
      { name: 'foto.jpg', type: 'image/jpeg', size: 40 * MB },
      'ARCHIVO_DEMASIADO_GRANDE',
    ],
    ['a program', { name: 'programa.exe', type: 'application/octet-stream', size: 2 }, 'ARCHIVO_NO_VALIDO'],
    ['a text file', { name: 'nota.txt', type: 'text/plain', size: 2 }, 'ARCHIVO_NO_VALIDO'],
  ])('%s', (_, archivo, esperado) => {
    const clase = claseArchivoJustificante(archivo);
    expect(typeof clase === 'string' ? clase : clase.titulo).toBe(esperado);
  });

  test('a refused PDF says what is allowed', () => {
    const clase = claseArchivoJustificante({ name: 'a.pdf', type: 'application/pdf', size: MB });
    expect(clase).toEqual({
      titulo: 'ARCHIVO_DEMASIADO_GRANDE',
      texto:
        'No se ha podido subir el archivo justificante.\nNo se permite subir archivos PDF superiores a 800 KB',
    });
  });
});
