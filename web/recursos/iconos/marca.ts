import { lucide, strokes } from '../../kelo/icon/keloIconDrawing';
import { Shield } from 'lucide';

// The product's marks, drawings of our own: a hexagon holding the hands of a clock.

const hexagono = '<path d="M12 2.8l8 4.6v9.2l-8 4.6-8-4.6V7.4z"/><path d="M12 7.5v4.5l3.5 2"/>';

export const MARCA = strokes(`${hexagono}<circle cx="12" cy="12" r="0.6" fill="currentColor"/>`);
export const MARCA_LOGIN = strokes(`${hexagono}<path d="M2 12h1.5M20.5 12H22"/>`);
export const MARCA_ACERCA_DE = strokes(`${hexagono}<path d="M12 17.5v.1"/>`);
/** The audit service's mark: Lucide's shield with a P. */
export const MARCA_PAVEX = strokes(`${lucide(Shield).markup}<path d="M9.5 15.5v-7h3a2 2 0 0 1 0 4h-3"/>`);
