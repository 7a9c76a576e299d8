import { KeloTheme, KeloThemeType } from '../../../kelo/theme/KeloTheme';
import { keloThemeBright } from '../../../kelo/theme/keloThemeBright';
import { keloThemeDark } from '../../../kelo/theme/keloThemeDark';
import { keloThemeDefault } from '../../../kelo/theme/keloThemeDefault';
import { QuorviaExtension } from './QuorviaExtension';

/** The application's default theme: the framework's default colours with the classic overrides. */
export const TEMA_QUORVIA_CLASSIC = 'QUORVIA_CLASSIC';

const raiz = (propiedades: Readonly<Record<string, string>>): string =>
  `:root {\n${Object.entries(propiedades)
    .map(([nombre, valor]) => `  --kelo-${nombre}: ${valor};`)
    .join('\n')}\n}`;

const CLASICO = raiz({
  backgroundDesktop: '#f3f4f6',
  backgroundStartBar: 'var(--quorvia-info)',
  headerBackground: '#f8fafc',
  text: '#111827',
  textDisabled: '#94a3b8',
  controlBorder: '#d5dbe4',
  windowBorder: '#d5dbe4',
  windowTitleBackground: '#f8fafc',
  datagridBorder: '#d5dbe4',
});

/**
 * Registers the application's four themes: its classic theme and the framework's DEFAULT, BRIGHT and DARK
 * completed with the application's variables and its control border. Registering again replaces them.
 */
export function registrarTemasQuorvia(): void {
  const { DEFAULT, BRIGHT, DARK } = KeloThemeType;
  KeloTheme.registerTheme(TEMA_QUORVIA_CLASSIC, [keloThemeDefault, QuorviaExtension[DEFAULT], CLASICO]);
  KeloTheme.registerTheme(DEFAULT, [
    keloThemeDefault,
    QuorviaExtension[DEFAULT],
    raiz({ controlBorder: '#d5dbe4' }),
  ]);
  KeloTheme.registerTheme(BRIGHT, [
    keloThemeBright,
    QuorviaExtension[BRIGHT],
    raiz({ controlBorder: '#d5dbe4' }),
  ]);
  KeloTheme.registerTheme(DARK, [keloThemeDark, QuorviaExtension[DARK], raiz({ controlBorder: '#555d6b' })]);
}
