// The simulator's clock. Every rule that depends on time (session expiry, tokens, tickets,
// two-step codes) reads it, so that tests can set and move time without waiting.

export class Reloj {
  /** @param {string | number} [inicio] a fixed instant; without it the clock follows real time */
  constructor(inicio) {
    /** @type {number} offset added to real time while running */
    this.desfase = 0;
    /** @type {number | null} the frozen instant, or null while running */
    this.fijo = null;
    if (inicio !== undefined) this.fijar(inicio, false);
  }

  /** @returns {number} milliseconds since the epoch */
  ahora() {
    return this.fijo ?? Date.now() + this.desfase;
  }

  /**
   * Sets the time. A frozen clock stays at that instant until moved; a running one goes on from it.
   * @param {string | number} instante ISO text or milliseconds
   * @param {boolean} corre
   */
  fijar(instante, corre) {
    const ms = typeof instante === 'number' ? instante : Date.parse(instante);
    if (!Number.isFinite(ms)) throw new Error(`Instante no válido: ${instante}`);
    if (corre) {
      this.fijo = null;
      this.desfase = ms - Date.now();
    } else {
      this.fijo = ms;
    }
  }

  /** @param {number} ms */
  avanzar(ms) {
    if (!Number.isFinite(ms)) throw new Error(`Avance no válido: ${ms}`);
    if (this.fijo !== null) this.fijo += ms;
    else this.desfase += ms;
  }

  /** Back to real time. */
  tiempoReal() {
    this.fijo = null;
    this.desfase = 0;
  }

  describir() {
    return { instante: new Date(this.ahora()).toISOString(), corre: this.fijo === null };
  }
}
