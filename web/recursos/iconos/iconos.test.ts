// @vitest-environment happy-dom
import { render } from 'lit';
import { describe, expect, test } from 'vitest';
import type { Icono } from './dibujarIcono';
import { IconosApp } from './IconosApp';
import { IconosEntidades } from './IconosEntidades';
import { IconosRoles } from './IconosRoles';

function dibujo(icono: Icono): SVGSVGElement {
  const contenedor = document.createElement('div');
  render(icono, contenedor);
  const elemento = contenedor.querySelector('svg');
  if (!elemento) throw new Error('the icon renders no svg element');
  return elemento;
}

describe.each([
  ['IconosApp', IconosApp],
  ['IconosRoles', IconosRoles],
  ['IconosEntidades', IconosEntidades],
])('%s', (_nombre, iconos) => {
  test('every icon is a drawn svg on the shared 24 × 24 grid', () => {
    for (const [clave, icono] of Object.entries(iconos)) {
      const elemento = dibujo(icono);
      expect(elemento.getAttribute('viewBox'), clave).toBe('0 0 24 24');
      expect(elemento.querySelectorAll('path, circle, rect').length, clave).toBeGreaterThan(0);
    }
  });

  test('no two icons of the set are drawn the same', () => {
    const porDibujo = new Map<string, string>();
    const repetidos: string[] = [];
    for (const [clave, icono] of Object.entries(iconos)) {
      const marcado = dibujo(icono).outerHTML.replace(/<!--.*?-->/g, '');
      const anterior = porDibujo.get(marcado);
      if (anterior) repetidos.push(`${anterior} = ${clave}`);
      porDibujo.set(marcado, clave);
    }
    expect(repetidos).toEqual([]);
  });
});

test('application icons are named "icots_" and every state has its workflow variant', () => {
  const claves = Object.keys(IconosApp);
  expect(claves.filter((clave) => !/^icots_[A-Za-z0-9_]+$/.test(clave))).toEqual([]);
  const estados = claves.filter((clave) => clave.startsWith('icots_estado') && !clave.endsWith('_wf'));
  expect(estados).toContain('icots_estadoValidado');
  expect(estados.filter((clave) => !(`${clave}_wf` in IconosApp))).toEqual([]);
});

test.each(['sadmin', 'g_admin', 'l_admin', 'manager', 'usuario'])(
  'role %s has enabled and disabled icons for desktop and mobile',
  (rol) => {
    for (const variante of ['', '_deshabilitado', '_movil', '_movil_deshabilitado']) {
      expect(IconosRoles, `rol_${rol}${variante}`).toHaveProperty(`rol_${rol}${variante}`);
    }
    expect(dibujo(IconosRoles[`rol_${rol}_deshabilitado`]).getAttribute('style')).toContain(
      '--kelo-textDisabled',
    );
  },
);
