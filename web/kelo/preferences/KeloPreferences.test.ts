// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeScreen, TOUCH } from '../device/testEnvironment';

async function load() {
  vi.resetModules();
  return {
    ...(await import('./KeloPreferences')),
    ...(await import('../theme/KeloTheme')),
    ...(await import('../util/KeloFormat')),
    ...(await import('../device/KeloErgonomics')),
    ...(await import('../text/KeloSpellcheck')),
  };
}

const root = document.documentElement;
const saved = () => JSON.parse(localStorage.getItem('preferences') ?? 'null');

beforeEach(() => {
  localStorage.clear();
  root.removeAttribute('style');
  vi.spyOn(console, 'log').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('saving', () => {
  test('lays the record over the saved one with version 2; an empty record stores nothing', async () => {
    const { KeloPreferences } = await load();
    KeloPreferences.saveLocalPreferences({});
    expect(localStorage.getItem('preferences')).toBeNull();
    KeloPreferences.saveLocalPreferences({ theme: 'DARK', fontSize: '14px', version: 1 });
    KeloPreferences.saveLocalPreferences({ fontSize: '16px', spellcheck: true });
    expect(saved()).toEqual({ theme: 'DARK', fontSize: '16px', spellcheck: true, version: 2 });
    expect(KeloPreferences.getSavedPreferences()).toEqual(saved());
  });

  test.each(['{not json', '"DARK"', '[1,2]', 'null'])(
    'stored text %j is ignored and replaced on save',
    async (text) => {
      localStorage.setItem('preferences', text);
      const { KeloPreferences } = await load();
      expect(KeloPreferences.getSavedPreferences()).toBeUndefined();
      KeloPreferences.saveLocalPreferences({ theme: 'BRIGHT' });
      expect(saved()).toEqual({ theme: 'BRIGHT', version: 2 });
    },
  );
});

describe('applying', () => {
  test('applies every part and waits for the language', async () => {
    fakeScreen(1280, 800);
    const p = await load();
    let finishLoading: () => void = () => {};
    const loader = vi.fn(() => new Promise<void>((resolve) => (finishLoading = resolve)));
    const applying = p.KeloPreferences.applyPreferences(
      {
        theme: 'DARK',
        fontSize: '16px',
        language: 'CA',
        format: {
          locale: 'ca-ES',
          decimalsSeparator: ',',
          thousandsSeparator: '.',
          dateFormat: 'dd/MM/yyyy',
        },
        ergonomics: { handedness: p.KeloHandedness.LEFT },
        spellcheck: true,
      },
      loader,
    );
    let done = false;
    void applying.then(() => (done = true));
    await Promise.resolve();
    expect(loader).toHaveBeenCalledWith('CA');
    expect(done).toBe(false);
    expect(root.getAttribute('data-kelo-theme')).toBe('dark');
    expect(root.style.fontSize).toBe('16px');
    expect(p.KeloFormat.get().locale).toBe('ca-ES');
    expect(p.KeloErgonomics.isLeftHanded()).toBe(true);
    expect(p.KeloSpellcheck.enabled).toBe(true);
    finishLoading();
    await expect(applying).resolves.toBe(true);
  });

  test('unset parts take the browser format, default ergonomics and keep the spell-check switch', async () => {
    fakeScreen(1280, 800);
    const p = await load();
    p.KeloSpellcheck.enabled = true;
    p.KeloFormat.setFormat({ locale: 'xx' });
    await expect(p.KeloPreferences.applyPreferences({ theme: 'BRIGHT' }, async () => {})).resolves.toBe(true);
    expect(p.KeloFormat.get().locale).toBe(p.KeloFormat.getBrowserLocale());
    expect(p.KeloErgonomics.get()).toMatchObject({ handedness: 'RIGHT', touchSize: 'DEFAULT' });
    expect(p.KeloSpellcheck.enabled).toBe(true);
    expect(root.style.fontSize).toBe('13px');
  });

  test('no record answers false and changes nothing', async () => {
    const p = await load();
    const loader = vi.fn();
    await expect(p.KeloPreferences.applyPreferences(undefined, loader)).resolves.toBe(false);
    expect(loader).not.toHaveBeenCalled();
  });
});

describe('loading at start', () => {
  test('saved preferences are applied without waiting', async () => {
    fakeScreen(1280, 800);
    localStorage.setItem(
      'preferences',
      JSON.stringify({ theme: 'DARK', language: 'EN', fontSize: '14px', version: 2 }),
    );
    const p = await load();
    const loader = vi.fn(() => new Promise(() => {}));
    expect(p.KeloPreferences.loadPreferences(loader, 'ES')).toBe(true);
    expect(loader).toHaveBeenCalledWith('EN');
    expect(root.getAttribute('data-kelo-theme')).toBe('dark');
    expect(root.style.fontSize).toBe('14px');
  });

  test.each([
    ['a desktop', 1280, 800, {}, '13px'],
    ['a tablet', 800, 1280, TOUCH, '16px'],
  ])('without saved preferences %s gets the defaults', async (_, width, height, pointer, fontSize) => {
    fakeScreen(width, height, pointer);
    localStorage.setItem('preferences', '{broken');
    const p = await load();
    p.KeloSpellcheck.enabled = true;
    const loader = vi.fn(async () => {});
    expect(p.KeloPreferences.loadPreferences(loader, 'ES')).toBe(false);
    expect(loader).toHaveBeenCalledWith('ES');
    expect(root.getAttribute('data-kelo-theme')).toBe('default');
    expect(root.style.fontSize).toBe(fontSize);
    expect(p.KeloPreferences.getCurrentFontSize()).toBe(parseFloat(fontSize));
    expect(p.KeloSpellcheck.enabled).toBe(false);
    expect(root.getAttribute('data-kelo-hand')).toBe('right');
  });

  test('a language loader that fails is reported, not thrown', async () => {
    fakeScreen(1280, 800);
    const p = await load();
    const logged = vi.spyOn(console, 'log').mockImplementation(() => {});
    expect(
      p.KeloPreferences.loadPreferences(() => {
        throw new Error('chunk missing');
      }, 'ES'),
    ).toBe(false);
    await Promise.resolve();
    await Promise.resolve();
    expect(logged.mock.calls.some((call) => String(call[1]).includes('could not be applied'))).toBe(true);
  });
});
