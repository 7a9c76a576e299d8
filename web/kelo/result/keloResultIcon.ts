import mCancelFill from '@material-symbols/svg-400/rounded/cancel-fill.svg?raw';
import mCheckCircleFill from '@material-symbols/svg-400/rounded/check_circle-fill.svg?raw';
import { keloGlyph, material } from '../icon/keloIconDrawing';

const success = keloGlyph(material(mCheckCircleFill), 'var(--kelo-success, #06b025)');
const failure = keloGlyph(material(mCancelFill), 'var(--kelo-error, #e2574c)');

/** The result badge: Material Symbols' filled check or cross circle on the success or error colour. */
export const keloResultIcon = (ok: boolean) => (ok ? success : failure);
