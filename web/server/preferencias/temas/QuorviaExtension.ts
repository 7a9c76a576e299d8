import { KeloThemeType } from '../../../kelo/theme/KeloTheme';

type Variables = Readonly<Record<string, string>>;

const CLARO: Variables = {
  brand: '#dd5757',
  brandHover: '#c94a4a',
  brandActive: '#b33f3f',
  info: '#00b1ff',
  infoHover: '#009ee5',
  neutral: '#b2b2b2',
  title: '#111827',
  // Day cells of the time-sheet grid; their text stays dark on every theme because the cells stay light.
  weekend: '#E8ECF0',
  holiday: '#FCA5A5',
  absence: '#FED7AA',
  partialAbsence: '#FFF3CD',
  outsideCalendar: '#C0E2FD',
  disabledCell: '#C0E2FD',
  dayText: '#1f2937',
  holidayStrong: '#dc2626',
  absenceStrong: '#ea580c',
  partialAbsenceStrong: '#ca8a04',
  outsideCalendarStrong: '#0284c7',
  scheduleShared: 'var(--quorvia-info)',
  scheduleExclusive: 'var(--quorvia-brand)',
  reportArrow: 'var(--quorvia-info)',
  // The login card: translucent over the background picture, in the theme's ground.
  loginCard: 'rgba(255, 255, 255, 0.72)',
  loginCardBorder: 'rgba(255, 255, 255, 0.6)',
  loginSeparator: 'rgba(15, 23, 42, 0.08)',
};

const OSCURO: Variables = {
  ...CLARO,
  brand: '#f87171',
  brandHover: '#ef4444',
  brandActive: '#dc2626',
  info: '#38bdf8',
  infoHover: '#0ea5e9',
  neutral: '#94a3b8',
  title: '#f3f4f6',
  loginCard: 'rgba(28, 28, 28, 0.8)',
  loginCardBorder: 'rgba(255, 255, 255, 0.12)',
  loginSeparator: 'rgba(255, 255, 255, 0.12)',
};

const hoja = (variables: Variables): string =>
  `:root {\n${Object.entries(variables)
    .map(([nombre, valor]) => `  --quorvia-${nombre}: ${valor};`)
    .join('\n')}\n}`;

/** The application's own colour variables ("--quorvia-"), by the framework theme they complete. */
export const QuorviaExtension: Readonly<
  Record<KeloThemeType.DEFAULT | KeloThemeType.BRIGHT | KeloThemeType.DARK, string>
> = {
  [KeloThemeType.DEFAULT]: hoja(CLARO),
  [KeloThemeType.BRIGHT]: hoja(CLARO),
  [KeloThemeType.DARK]: hoja(OSCURO),
};
