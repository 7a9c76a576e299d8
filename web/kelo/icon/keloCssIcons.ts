import { unsafeCSS, type CSSResult } from 'lit';
import { FileSpreadsheet, FileText, Image, Printer, Settings, ShieldCheck } from 'lucide';
import mArticleFill from '@material-symbols/svg-400/rounded/article-fill.svg?raw';
import mDescriptionFill from '@material-symbols/svg-400/rounded/description-fill.svg?raw';
import mErrorFill from '@material-symbols/svg-400/rounded/error-fill.svg?raw';
import mFolderFill from '@material-symbols/svg-400/rounded/folder-fill.svg?raw';
import mFolderOpenFill from '@material-symbols/svg-400/rounded/folder_open-fill.svg?raw';
import mHelpFill from '@material-symbols/svg-400/rounded/help-fill.svg?raw';
import mInfoFill from '@material-symbols/svg-400/rounded/info-fill.svg?raw';
import mInstallDesktop from '@material-symbols/svg-400/rounded/install_desktop.svg?raw';
import mPictureAsPdfFill from '@material-symbols/svg-400/rounded/picture_as_pdf-fill.svg?raw';
import mRestartAlt from '@material-symbols/svg-400/rounded/restart_alt.svg?raw';
import mWarningFill from '@material-symbols/svg-400/rounded/warning-fill.svg?raw';
import { keloGlyphDocument, lucide, material, type KeloGlyphDrawing } from './keloIconDrawing';

// Icons that message boxes, dialogs and the file browser name by a CSS class ("ico_question"): each a
// background image in colours of its own, since a background cannot take the text colour.

const BLUE = '#1e88e5';
const GREY = '#546e7a';

const CSS_ICONS: Record<string, [KeloGlyphDrawing, string]> = {
  ico_alert: [material(mWarningFill), '#f59e0b'],
  ico_exclamation: [material(mErrorFill), '#e53935'],
  ico_info: [material(mInfoFill), BLUE],
  ico_question: [material(mHelpFill), BLUE],
  ico_folder: [material(mFolderFill), '#f4b400'],
  ico_folderOpen: [material(mFolderOpenFill), '#f4b400'],
  ico_excel: [lucide(FileSpreadsheet), '#1d6f42'],
  ico_ods: [lucide(FileSpreadsheet), '#18a303'],
  ico_odt_file: [lucide(FileText), '#2a6099'],
  ico_odt_file_2: [material(mArticleFill), '#2a6099'],
  ico_word: [material(mDescriptionFill), '#2b579a'],
  ico_pdf: [material(mPictureAsPdfFill), '#d32f2f'],
  ico_picture: [lucide(Image), '#0288d1'],
  ico_print: [lucide(Printer), GREY],
  ico_install: [material(mInstallDesktop), GREY],
  ico_manage: [lucide(Settings), GREY],
  ico_reset: [material(mRestartAlt), GREY],
  ico_shield_check: [lucide(ShieldCheck), '#2e7d32'],
};

/** The names of the CSS icons. */
export const KELO_CSS_ICON_NAMES: readonly string[] = Object.keys(CSS_ICONS);

const rule = ([name, [drawing, color]]: [string, [KeloGlyphDrawing, string]]) =>
  `.${name} { background-image: url("data:image/svg+xml;base64,${btoa(keloGlyphDocument(drawing, color))}"); }`;

/** The style sheet of the CSS icons, which `kelo-icon` adopts the first time it shows one. */
export const keloCssIcons: CSSResult = unsafeCSS(Object.entries(CSS_ICONS).map(rule).join('\n'));
