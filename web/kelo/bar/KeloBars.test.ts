// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { KeloFileInfo, KeloFileType } from '../file/KeloFileInfo';
import { KeloIconBar } from './KeloIconBar';
import { KeloIconBarItem } from './KeloIconBarItem';
import { KeloPathBar } from './KeloPathBar';
import { KeloStatusBar } from './KeloStatusBar';
import { KeloTreeBar, type KeloTreeBarItem } from './KeloTreeBar';

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

const crumbs = (element: HTMLElement) =>
  [...element.shadowRoot!.querySelectorAll('.crumb')].map((button) => button.textContent!.trim());

describe('path bar', () => {
  test.each([
    ['/home/ana/docs', undefined, ['root', 'home', 'ana', 'docs'], '/home/ana/'],
    ['C:\\Users\\ana\\', undefined, ['C:', 'Users', 'ana'], 'C:\\Users\\'],
    ['D:\\obra\\planos', { name: 'Obra (D:)', tag: 'D:\\' }, ['Obra (D:)', 'obra', 'planos'], 'D:\\obra\\'],
    ['D:\\', { name: 'Obra (D:)', tag: 'D:\\' }, ['Obra (D:)'], undefined],
  ])('%s with drive %o shows %o', async (path, drive, names, secondToLast) => {
    const bar = new KeloPathBar();
    bar.path = path;
    bar.drive = drive && new KeloFileInfo({ ...drive, fileType: KeloFileType.DRIVE });
    document.body.append(bar);
    await bar.updateComplete;
    expect(crumbs(bar)).toEqual(names);
    expect(bar.folders().at(-2)?.fullPath).toBe(secondToLast);
    const chosen: KeloFileInfo[] = [];
    bar.addEventListener('kelo-change', (event) => chosen.push((event as CustomEvent).detail));
    bar.shadowRoot!.querySelector<HTMLElement>('.crumb')!.click();
    expect(chosen[0].fileType).toBe(KeloFileType.DIRECTORY);
    expect(chosen[0].name).toBe(names[0]);
  });

  test('a click on the free space edits the path; Enter sends the typed folder unless it is the same', async () => {
    const bar = new KeloPathBar();
    bar.path = '/srv/datos';
    document.body.append(bar);
    await bar.updateComplete;
    const chosen: KeloFileInfo[] = [];
    bar.addEventListener('kelo-change', (event) => chosen.push((event as CustomEvent).detail));
    for (const typed of ['/srv/datos', '/srv/copias/2024/']) {
      bar.click();
      await bar.updateComplete;
      const input = bar.shadowRoot!.querySelector('input')!;
      expect(input.value).toBe('/srv/datos');
      input.value = typed;
      input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }));
      await bar.updateComplete;
      expect(bar.shadowRoot!.querySelector('input')).toBeNull();
    }
    expect(chosen.map(({ name, fullPath }) => ({ name, fullPath }))).toEqual([
      { name: '2024', fullPath: '/srv/copias/2024/' },
    ]);
  });
});

describe('tree bar', () => {
  test('shows the chain below the root down to the current item; a click sends that item', async () => {
    const root: KeloTreeBarItem = { name: 'Empresa' };
    const area: KeloTreeBarItem = { name: 'Ventas', parentItem: root };
    const team: KeloTreeBarItem = { name: 'Norte', parentItem: area };
    const bar = new KeloTreeBar();
    document.body.append(bar);
    bar.setCurrentItem(team);
    await bar.updateComplete;
    expect(crumbs(bar)).toEqual(['Ventas', 'Norte']);
    expect(bar.getItemsGerarchy(root)).toEqual([]);
    const chosen: unknown[] = [];
    bar.addEventListener('kelo-change', (event) => chosen.push((event as CustomEvent).detail));
    bar.shadowRoot!.querySelector<HTMLElement>('.crumb')!.click();
    expect(chosen).toEqual([area]);
  });
});

describe('status bar', () => {
  test('cells take CSS widths or flexible shares; values show as text, nothing clears', async () => {
    const bar = new KeloStatusBar();
    document.body.append(bar);
    bar.configure(['10rem', '2*', '*']);
    bar.setValue(0, 42.5);
    bar.setText(1, '<b>Listo</b>');
    bar.setValue(2, 'x');
    bar.setValue(2, undefined);
    await bar.updateComplete;
    expect(bar.style.gridTemplateColumns).toBe('10rem 2fr 1fr');
    expect([0, 1, 2].map((index) => bar.getItem(index)!.textContent!.trim())).toEqual([
      '42.5',
      '<b>Listo</b>',
      '',
    ]);
    expect(bar.getItem(1)!.querySelector('b')).toBeNull();
  });
});

describe('icon bar', () => {
  test('runs the first matching registered shortcut unless disabled, and warns about reserved ones', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const ran: string[] = [];
    const save = new KeloIconBarItem('ico_save', () => ran.push('save'), 'Guardar').setShortcut('Mod+G');
    const shown = new KeloIconBarItem('ico_copy', () => ran.push('copy')).setShortcut('Mod+G', false);
    const reserved = new KeloIconBarItem('ico_new', () => ran.push('new')).setShortcut('Mod+N');
    const bar = new KeloIconBar([shown, save, reserved]);
    document.body.append(bar);
    const press = () => new KeyboardEvent('keydown', { key: 'g', ctrlKey: true });
    expect(bar.findShortcutTarget(press())?.shortcut).toBe(save.shortcut);
    bar.findShortcutTarget(press())!.execute();
    save.disabled = true;
    expect(bar.findShortcutTarget(press())?.disabled).toBe(true);
    expect(ran).toEqual(['save']);
    expect(warn).toHaveBeenCalledWith(
      'KeloIconBarItem: the shortcut Ctrl+N is reserved by the browser and will never reach the page',
    );
  });
});
