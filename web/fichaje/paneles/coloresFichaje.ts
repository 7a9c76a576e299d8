/** The colours of presence, themable through the application's custom properties. */
export const COLOR_PRESENTE = 'var(--quorvia-presente, #16a34a)';
export const COLOR_AUSENTE = 'var(--quorvia-ausente, #dc2626)';
