import { css } from 'lit';
import type { KeloThemeSheet } from './KeloTheme';
import { keloThemeDefault } from './keloThemeDefault';

/** The framework's BRIGHT theme (white, high-contrast light): the DEFAULT custom properties with its own colours laid over them. */
export const keloThemeBright: KeloThemeSheet = [
  keloThemeDefault,
  css`
    :root {
      --kelo-text: #0f172a;
      --kelo-textDisabled: #94a3b8;
      --kelo-backgroundDesktop: #ffffff;
      --kelo-backgroundStartBar: #f8fafc;
      --kelo-headerBackground: #ffffff;
      --kelo-controlBorder: #d1d5db;
      --kelo-groupBoxText: #1e293b;
      --kelo-textSecondary: #475569;
      --kelo-controlBackgroundAlt1: #f8fafc;
      --kelo-controlBackgroundAlt2: #f1f5f9;
      --kelo-controlBackgroundReadonly: #f1f5f9;
      --kelo-selectedItemBackground: #e0f2fe;
      --kelo-itemBackgroundHover: #f0f9ff;
      --kelo-itemBorderHover: #7dd3fc;
      --kelo-itemBackgroundActive: #e0f2fe;
      --kelo-itemBorderActive: #38bdf8;
      --kelo-chatWidget-accent: #00b1ff;
      --kelo-chatBubbleText: #0f172a;
      --kelo-chatBubbleOwnBackground: #00b1ff;
      --kelo-chatWidgetHeaderButtonBackgroundHover: rgba(255, 255, 255, 0.2);
      --kelo-progressbarbackground: #e2e8f0;
      --kelo-statusBarText: #334155;
      --kelo-statusBarBackground: #ffffff;
      --kelo-menuBarText: #0f172a;
      --kelo-menuBarBackground: #ffffff;
      --kelo-buttonText: #0f172a;
      --kelo-buttonBackgroundHover: #f8fafc;
      --kelo-buttonBackgroundActive: #f1f5f9;
      --kelo-commitButtonBorder: #0096d6;
      --kelo-commitButtonBackground: #00b1ff;
      --kelo-commitButtonBackgroundHover: #0096d6;
      --kelo-commitButtonBackgroundActive: #007bb0;
      --kelo-commitButtonBorderHover: #007bb0;
      --kelo-cancelButtonText: #334155;
      --kelo-switch-activeColor: #00b1ff;
      --kelo-switch-inactiveColor: #cbd5e1;
      --kelo-windowBorder: #d1d5db;
      --kelo-windowShadow: 0 10px 30px rgba(15, 23, 42, 0.12);
      --kelo-floatingShadow: 0 8px 24px rgba(15, 23, 42, 0.14);
      --kelo-overlayBackground: rgba(15, 23, 42, 0.3);
      --kelo-windowBackground1: #ffffff;
      --kelo-windowBackground2: #f8fafc;
      --kelo-windowTitleBackground: #ffffff;
      --kelo-windowTitleText: #0f172a;
      --kelo-windowMacInactiveControlBackground: #e2e8f0;
      --kelo-windowMacInactiveControlBorder: #cbd5e1;
      --kelo-info: #00b1ff;
      --kelo-svg-textColor: #0f172a;
      --kelo-svg-infoBackground: #00b1ff;
      --kelo-datagridHeaderBackground: #f8fafc;
      --kelo-datagridHeaderBackgroundHover: #f1f5f9;
      --kelo-datagridHeaderBackgroundActive: #e2e8f0;
      --kelo-datagridHeaderText: #1e293b;
      --kelo-datagridBorder: #e2e8f0;
      --kelo-datagridBorderSoft: #f1f5f9;
      --kelo-datagridRowBackgroundAlt: #fbfdff;
      --kelo-datagridRowBackgroundHover: #f0f9ff;
      --kelo-datagridDisabledBackground: #f1f5f9;
      --kelo-datagridActionIconColor: #64748b;
      --kelo-datagridActionIconColorHover: #0f172a;
      --kelo-treegridTotalDepth0Background: #e0f2fe;
      --kelo-treegridTotalDepth1Background: #eef8fe;
      --kelo-treegridTotalDepth2Background: #f7fbff;
      --kelo-buttonBorderHover: #94a3b8;
      --kelo-controlShadowFocus: 0 0 0 3px rgba(0, 177, 255, 0.3);
      --kelo-selectDropdownBorder: #d1d5db;
      --kelo-listaFondoHover: #f0f9ff;
      --kelo-listaFondoSeleccion: #e0f2fe;
      --kelo-listaFondoSeleccionHover: #d3edfd;
      --kelo-listaFondoActivo: #bae6fd;
      --kelo-clock-bg: #0f172a;
    }
  `,
];
