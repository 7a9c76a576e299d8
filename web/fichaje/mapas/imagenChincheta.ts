const SVG = 'http://www.w3.org/2000/svg';

/**
 * A 4 rem location pin of that colour, with a short label (a mark's number) in its head. Built as
 * elements, not markup, so that the label is always text.
 */
export function imagenChincheta(color: string, etiqueta = ''): HTMLElement {
  const caja = document.createElement('div');
  caja.className = 'chincheta';
  caja.style.width = caja.style.height = '4rem';
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('width', '100%');
  svg.setAttribute('height', '100%');
  const forma = document.createElementNS(SVG, 'path');
  forma.setAttribute(
    'd',
    'M12 1.5a7.5 7.5 0 0 0-7.5 7.5c0 5.6 7.5 13.5 7.5 13.5s7.5-7.9 7.5-13.5A7.5 7.5 0 0 0 12 1.5z',
  );
  forma.setAttribute('fill', color);
  forma.setAttribute('stroke', '#ffffff');
  forma.setAttribute('stroke-width', '1');
  svg.append(forma);
  if (etiqueta) {
    const texto = document.createElementNS(SVG, 'text');
    Object.entries({
      x: '12',
      y: '11.5',
      'text-anchor': 'middle',
      'font-size': '7',
      'font-weight': '700',
    }).forEach(([k, v]) => texto.setAttribute(k, v));
    texto.setAttribute('fill', '#ffffff');
    texto.setAttribute('font-family', 'system-ui, sans-serif');
    texto.textContent = etiqueta;
    svg.append(texto);
  } else {
    const punto = document.createElementNS(SVG, 'circle');
    Object.entries({ cx: '12', cy: '9', r: '2.8', fill: '#ffffff' }).forEach(([k, v]) =>
      punto.setAttribute(k, v),
    );
    svg.append(punto);
  }
  caja.append(svg);
  return caja;
}
