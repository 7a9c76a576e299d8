// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest';
import { KeloLabel } from './KeloLabel';

afterEach(() => (document.body.innerHTML = ''));

test.each(['for', 'bind'] as const)(
  'a click on a label naming its control by %s focuses and clicks it',
  (way) => {
    document.body.innerHTML = '<input id="nombre" type="checkbox">';
    const control = document.getElementById('nombre') as HTMLInputElement;
    const label = new KeloLabel('Nombre');
    if (way === 'for') label.for = 'nombre';
    else label.bind = control;
    document.body.append(label);
    label.click();
    expect(document.activeElement).toBe(control);
    expect(control.checked).toBe(true);
    label.disabled = true;
    label.click();
    expect(control.checked).toBe(true);
  },
);
