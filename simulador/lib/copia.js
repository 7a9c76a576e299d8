// Deep copies of records, so that no answer or caller shares objects with the server's state.

/** @template T @param {T} valor @returns {T} */
export const copia = (valor) => globalThis.structuredClone(valor);
