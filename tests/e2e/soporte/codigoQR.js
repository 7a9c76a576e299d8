// The page side of an upload from a phone: the address the QR layer of a panel shows, once it is drawn.

/** Waits for the panel's QR layer to show its code; answers the address the code holds. */
export async function codigoQR(panel, ms = 10000) {
  const hasta = Date.now() + ms;
  for (;;) {
    const capa = panel.renderRoot.querySelector('quorvia-subida_qr');
    const dibujado = capa?.renderRoot?.querySelector('quorvia-qr')?.renderRoot?.querySelector('svg');
    if (capa?.hasAttribute('visible') && capa.url && dibujado) return capa.url;
    if (Date.now() > hasta) throw new Error('sin código QR');
    await new Promise((r) => setTimeout(r, 50));
  }
}
